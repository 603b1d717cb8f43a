# The install tree: `cmake --install` into a scratch DESTDIR with prefix /usr, then every file
# in its XDG place, the desktop entry and the metainfo through their validators, the scenario
# file type through update-mime-database, and the installed program started from there.
#   cmake -DBUILD=<build dir> -DSCRATCH=<scratch dir> -P install_tree.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${SCRATCH}
                        ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
set(root ${SCRATCH}/usr)
set(id org.vantrell.Tallowin)

# The library in Debian's multiarch folder (lib/x86_64-linux-gnu).
file(GLOB libraries ${root}/lib/*-linux-*/libcorvessa.so.*)
if(NOT libraries)
  message(FATAL_ERROR "libcorvessa is not installed under ${root}/lib/<multiarch>")
endif()
# The program's core and its windows in the private folder under it, each finding every
# library it needs in the install tree.
foreach(name libtallowin_core.so libtallowin_windows.so)
  file(GLOB private ${root}/lib/*-linux-*/vantrell/${name})
  if(NOT private)
    message(FATAL_ERROR "${name} is not installed under ${root}/lib/<multiarch>/vantrell")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ldd ${private}
                  OUTPUT_VARIABLE needs RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR needs MATCHES "not found" OR NOT needs MATCHES "libcorvessa[^\n]*${root}")
    message(FATAL_ERROR "${name} does not find its libraries in the install tree:\n${needs}")
  endif()
endforeach()
foreach(path bin/tallowin share/applications/${id}.desktop
        share/doc/vantrell/copyright share/doc/vantrell/changelog.gz
        share/man/man1/tallowin.1.gz
        share/icons/hicolor/scalable/apps/${id}.svg share/mime/packages/${id}.xml
        share/metainfo/${id}.metainfo.xml share/doc/vantrell/manqvl.pdf
        share/doc/vantrell/manual.md)
  if(NOT EXISTS ${root}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# Every picture the installed manual links to lies beside it.
file(READ ${root}/share/doc/vantrell/manual.md manual)
string(REGEX MATCHALL "\\(images/[^)]+\\)" links "${manual}")
if(NOT links)
  message(FATAL_ERROR "the installed manual links to no picture")
endif()
foreach(link ${links})
  string(REGEX REPLACE "^\\((.*)\\)$" "\\1" picture "${link}")
  if(NOT EXISTS ${root}/share/doc/vantrell/${picture})
    message(FATAL_ERROR "the manual links to ${picture}, which is not installed beside it")
  endif()
endforeach()

# Validators: each must be present and pass.
function(must_pass)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}):\n${out}")
  endif()
endfunction()
find_program(desktop_file_validate desktop-file-validate REQUIRED)
find_program(appstreamcli appstreamcli REQUIRED)
find_program(update_mime_database update-mime-database REQUIRED)
must_pass(${desktop_file_validate} ${root}/share/applications/${id}.desktop)
must_pass(${appstreamcli} validate --no-net ${root}/share/metainfo/${id}.metainfo.xml)

# The desktop entry opens a file it is given and names the scenario file type.
file(READ ${root}/share/applications/${id}.desktop entry)
if(NOT entry MATCHES "\nExec=tallowin %f\n" OR
   NOT entry MATCHES "\nMimeType=application/x-vantrell-scenario;\n")
  message(FATAL_ERROR "the desktop entry does not open scenario files:\n${entry}")
endif()

# The MIME database built from the installed package file knows both spellings.
must_pass(${update_mime_database} ${root}/share/mime)
file(READ ${root}/share/mime/globs2 globs)
foreach(glob "*.qvl" "*.QVL")
  string(FIND "${globs}" "application/x-vantrell-scenario:${glob}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${glob} is not in the MIME globs:\n${globs}")
  endif()
endforeach()

# The installed program runs from the install tree and finds its library there.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${root}/bin/tallowin --help
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "/csv RESULTS.csv")
  message(FATAL_ERROR "the installed program did not start (${rc}):\n${out}${err}")
endif()
# It needs no Qt library: those are the windows library's alone.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ldd ${root}/bin/tallowin
                OUTPUT_VARIABLE needs RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR needs MATCHES "libQt6" OR NOT needs MATCHES "libtallowin_core[^\n]*${root}")
  message(FATAL_ERROR "the installed program's libraries:\n${needs}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
