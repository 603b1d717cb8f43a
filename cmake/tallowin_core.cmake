# The program's windowless core (state, command line, file commands, checks, reports) for
# builds without the windows: the fuzz targets and the benchmarks. With the windows,
# tallowin/CMakeLists.txt defines it.
if(NOT TARGET tallowin_core)
  set(tallowin_dir ${PROJECT_SOURCE_DIR}/tallowin)
  file(GLOB tallowin_core_sources CONFIGURE_DEPENDS ${tallowin_dir}/shell/*.cpp
       ${tallowin_dir}/input/*.cpp ${tallowin_dir}/reports/*.cpp)
  add_library(tallowin_core STATIC ${tallowin_core_sources})
  target_include_directories(tallowin_core PUBLIC ${tallowin_dir})
  target_link_libraries(tallowin_core PUBLIC corvessa shared_utility)
endif()
