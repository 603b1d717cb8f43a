# Installation in the XDG places and the Debian package.
#
#   cmake --install BUILD [--prefix /usr]      program, library, desktop entry, icon,
#                                              scenario file type, AppStream metainfo
#   cpack --config BUILD/CPackConfig.cmake     vantrell_VERSION_ARCH.deb
include(GNUInstallDirs)

# The installed program finds the library beside it in any prefix.
set_target_properties(tallowin PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")

install(TARGETS tallowin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS corvessa LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_SKIP)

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
# The program looks for its manual in <prefix>/share/doc/vantrell.
install(FILES ${vantrell_manual_pdf} ${PROJECT_SOURCE_DIR}/docs/manual.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrell)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrell)
set(CPACK_PACKAGE_VENDOR "Vantrell")
set(CPACK_PACKAGE_CONTACT "Vantrell maintainers <maintainers@vantrell.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vantrell)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The Qt libraries from the shared objects' needs; the platform plugins and the report
# font are not linked, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/corvessa)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
include(CPack)
