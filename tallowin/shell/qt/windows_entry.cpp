// The one entry of the windows library, opened by the program with dlopen.
#include "shell/qt/interactive.h"
#include "shell/windows_library.h"

extern "C" __attribute__((visibility("default"))) int tallowin_run_windows(int argc, char** argv) {
  return tallowin::RunInteractive(argc, argv);
}
