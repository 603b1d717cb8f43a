// Placeholder until the windows are built: the program runs only silently.
#include "shell/qt/interactive.h"

#include <iostream>

namespace tallowin {
int RunInteractive(int, char**) {
  std::cerr << "The windowed program is not available in this build; use /silent.\n";
  return 1;
}
}  // namespace tallowin
