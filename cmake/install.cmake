# Installation in the XDG places and the Debian package.
#
#   cmake --install BUILD [--prefix /usr]      program, libraries, desktop entry, icon,
#                                              scenario file type, AppStream metainfo
#   cpack --config BUILD/CPackConfig.cmake     vantrell_VERSION_ARCH.deb
include(GNUInstallDirs)

# The installed program finds its libraries in any prefix: the calculation library in the
# multiarch folder, the program's own core and its windows in a private folder under it
# (lib/<multiarch>/vantrell), which the program opens only when windows are wanted.
set_target_properties(tallowin PROPERTIES INSTALL_RPATH
                      "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}:$ORIGIN/../${vantrell_private_libdir}")
set_target_properties(tallowin_core tallowin_windows PROPERTIES INSTALL_RPATH "$ORIGIN:$ORIGIN/..")

install(TARGETS tallowin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS corvessa LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_SKIP)
install(TARGETS tallowin_core tallowin_windows LIBRARY DESTINATION ${vantrell_private_libdir}
        NAMELINK_SKIP)

set(vantrell_app_id org.vantrell.Tallowin)
set(vantrell_desktop ${PROJECT_SOURCE_DIR}/desktop)
install(FILES ${vantrell_desktop}/${vantrell_app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${vantrell_desktop}/${vantrell_app_id}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${vantrell_desktop}/${vantrell_app_id}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${vantrell_app_id}.xml)
install(FILES ${vantrell_desktop}/${vantrell_app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The program looks for its manual in <prefix>/share/doc/vantrell, beside the licence
# (machine-readable copyright file) and the changelog; the manual page in man1.
find_program(vantrell_gzip gzip REQUIRED)
set(vantrell_packaging ${PROJECT_SOURCE_DIR}/packaging)
configure_file(${vantrell_packaging}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${CMAKE_BINARY_DIR}/packaging/tallowin.1.gz
  COMMAND ${vantrell_gzip} -9nc ${CMAKE_BINARY_DIR}/packaging/changelog
          > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${vantrell_gzip} -9nc ${vantrell_packaging}/tallowin.1
          > ${CMAKE_BINARY_DIR}/packaging/tallowin.1.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog ${vantrell_packaging}/tallowin.1
  COMMENT "Compressing the changelog and the manual page")
add_custom_target(vantrell_packaging_files ALL
                  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz
                          ${CMAKE_BINARY_DIR}/packaging/tallowin.1.gz)
install(FILES ${vantrell_manual_pdf} ${PROJECT_SOURCE_DIR}/docs/manual.md
              ${vantrell_packaging}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrell)
# The manual's pictures, where its links ("images/...") point.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrell/images FILES_MATCHING PATTERN "*.png")
install(FILES ${CMAKE_BINARY_DIR}/packaging/tallowin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrell)
set(CPACK_PACKAGE_VENDOR "Vantrell")
set(CPACK_PACKAGE_CONTACT "Vantrell maintainers <maintainers@vantrell.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "A calculator for people deciding whether to convert traditional IRA
savings to a Roth IRA, or to contribute to one instead. It works out
both alternatives year by year, to the dollar, through to the estate and
beneficiary taxes, and compares their net present values. Inputs,
Summary and Detailed Analysis reports on screen, on paper or as PDF; a
chart with the break-even tax rate in retirement; yearly results as CSV;
and a silent run without windows.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vantrell)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The Qt libraries from the shared objects' needs; the platform plugins and the report
# font are not linked, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/corvessa
                                                ${CMAKE_BINARY_DIR}/tallowin)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
# Binaries without their debugging information, as Debian ships them.
set(CPACK_STRIP_FILES ON)
# The library in the multiarch folder: its shlibs entry, and the linker cache refreshed
# through the ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${vantrell_packaging}/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
