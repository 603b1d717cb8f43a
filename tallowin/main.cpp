// Process entry: a silent batch run or the windows. Everything that needs no window (--help,
// a usage error, the silent run, no display) is decided here without loading Qt; the windows
// are a library of their own, opened only when they are wanted.
#include <iostream>
#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "shell/main_mod.h"
#include "shell/windows_library.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tallowin::Main(args, [&] {
    // Without a display the windows cannot open: say so instead of aborting.
    if (!tallowin::HasDisplay()) {
      std::cerr << tallowin::NoDisplayMessage();
      return tallowin::kExitFailure;
    }
    return tallowin::RunWindowsLibrary(argc, argv);
  });
}
