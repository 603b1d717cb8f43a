#pragma once
namespace tallowin {
// The windowed program: creates the QApplication, shows the start-up windows and runs the
// main window until the program ends. Returns the process exit status.
int RunInteractive(int argc, char** argv);
}  // namespace tallowin
