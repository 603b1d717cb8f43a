#pragma once
// Start-up: program-wide state, command line, silent run.
#include <functional>
#include <string>
#include <vector>

namespace tallowin {

// Process entry. `args` are the program's arguments (without its own name); they are joined
// with single blanks into the command line. A silent run returns its exit status; otherwise
// `interactive` runs the windows and its result is returned.
int Main(const std::vector<std::string>& args, const std::function<int()>& interactive);

}  // namespace tallowin
