#pragma once
// The windows live in a library of their own (libtallowin_windows.so), opened only when the
// windows are wanted: --help, a usage error and a silent run never load Qt.
#include <string>
#include <vector>

namespace tallowin {

// The C name of the one function the windows library exports:
//   extern "C" int tallowin_run_windows(int argc, char** argv)
// It runs the windowed program and returns the process exit status.
inline constexpr const char* kWindowsEntry = "tallowin_run_windows";
using WindowsEntry = int (*)(int argc, char** argv);

// Where the windows library is looked for, in order: the private library folder of an
// install (relative to the folder of `program`, the running program's file), then the folder
// of the program itself (the build tree).
std::vector<std::string> WindowsLibraryPlaces(const std::string& program);

// Opens the windows library and runs the windows. When the library cannot be found, opened
// or lacks its entry, says why on standard error (with the loader's own text) and returns
// kExitFailure. `program` is the running program's file ("" to take /proc/self/exe).
int RunWindowsLibrary(int argc, char** argv, const std::string& program = "");

}  // namespace tallowin
