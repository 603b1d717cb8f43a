#pragma once
#include <functional>
#include <memory>

namespace tallowin {

class FrmMain;

// The windowed program: creates the QApplication, shows the start-up windows and runs the
// main window until the program ends. Returns the process exit status.
int RunInteractive(int argc, char** argv);

// The two modal windows of the start-up; RunInteractive shows the real ones, tests answer
// them.
struct StartupWindows {
  std::function<void()> show_about;        // the about window, "Run Program"
  std::function<void()> ask_start_choice;  // "Startup Options": sets StartChoice
};

// The interactive start after the command line: help and log file names, the about window,
// the main window created hidden, the start-up choice, the settings file, the status bar, the
// main window shown, then a new or opened scenario as chosen (its input form over the main
// window); the main window is returned.
std::unique_ptr<FrmMain> StartInteractive(const StartupWindows& windows);

}  // namespace tallowin
