# The manual manqvl.pdf, made from docs/manual.md by a small Qt tool at build time and put
# beside the program, where Help > Contents looks for it first.
find_package(Qt6 6.4 REQUIRED COMPONENTS Gui)
add_executable(manual_pdf ${PROJECT_SOURCE_DIR}/tools/manual_pdf.cpp)
target_link_libraries(manual_pdf PRIVATE Qt6::Gui)
set(vantrell_manual_pdf ${CMAKE_BINARY_DIR}/tallowin/manqvl.pdf)
add_custom_command(OUTPUT ${vantrell_manual_pdf}
  # A sanitizer build's leak report on Qt's own start-up allocations must not fail the build.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:manual_pdf> ${PROJECT_SOURCE_DIR}/docs/manual.md ${vantrell_manual_pdf}
  DEPENDS manual_pdf ${PROJECT_SOURCE_DIR}/docs/manual.md ${PROJECT_SOURCE_DIR}/docs/images/sensitivity_map.png
          ${PROJECT_SOURCE_DIR}/docs/images/what_matters_most.png
          ${PROJECT_SOURCE_DIR}/docs/images/dashboard.png
  COMMENT "Making the manual manqvl.pdf")
add_custom_target(manual ALL DEPENDS ${vantrell_manual_pdf})

# The manual's pictures of the dashboard and the what-if windows, drawn offscreen by the program's own windows.
# After a change to their look, run
#   render_manual_pictures examples/rollover_ira_funds_penalty.qvl docs/images
# and check the PNG files in.
add_executable(render_manual_pictures ${PROJECT_SOURCE_DIR}/tools/render_manual_pictures.cpp)
target_link_libraries(render_manual_pictures PRIVATE tallowin_gui)
