// Process entry: a silent batch run or the windows.
#include <string>
#include <vector>

#include "shell/main_mod.h"
#include "shell/qt/interactive.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tallowin::Main(args, [&] { return tallowin::RunInteractive(argc, argv); });
}
