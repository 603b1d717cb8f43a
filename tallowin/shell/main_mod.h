#pragma once
// The program's entry: the command line decides between the windows and a silent run;
// --help, a usage error and a run without a display are answered here.
#include <functional>
#include <string>
#include <vector>

namespace tallowin {

// Process entry. `args` are the program's arguments (without its own name). --help and
// --version print on standard output; a usage error is said on standard error in one line,
// with a pointer to --help, and returns 2 ("/?" and "/help" print the usage there); a silent run
// returns its exit status; otherwise `interactive` runs the windows and its result is returned.
int Main(const std::vector<std::string>& args, const std::function<int()>& interactive);

// True when the windows can open: a display is named (DISPLAY or WAYLAND_DISPLAY), or Qt is
// told which platform to use (QT_QPA_PLATFORM, for example offscreen).
bool HasDisplay();
// What the program says on standard error when it has no display for its windows.
std::string NoDisplayMessage();

// The program's exit status once what it wrote to standard output and standard error has
// been flushed: a write that failed there (a full disk, `--help > /dev/full`, a closed
// stream) is said on standard error and turns a status of 0 into 1.
int CheckedExitStatus(int status);

}  // namespace tallowin
