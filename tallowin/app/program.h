#pragma once
// The program's life: its state (the scenario in use, the run options, the settings and the
// window hooks), the error reporter it holds, and the one way it ends, EndProgram.
#include <functional>
#include <memory>

#include "app/exit_codes.h"

namespace shared_utility {
class ErrorReporter;
}

namespace tallowin {

// Thrown by a terminate hook that ends the program by unwinding (the silent run's Main and
// the tests install one); every failure handler lets it pass.
struct ProgramExit {
  int status;
};

// How EndProgram stops the process once it has done its steps: std::exit when unset.
std::function<void(int status)>& TerminateHook();

// The error reporter, created by Main and released by EndProgram.
std::unique_ptr<shared_utility::ErrorReporter>& ProgramReporter();

// Ends the program: writes the report font to the settings file (when there is one), gives
// the printer its font back, offers Save As when `save_first`, releases the scenario and
// stops the process with `status` (through the terminate hook when set). Each step ignores
// its own failure.
[[noreturn]] void EndProgram(bool save_first, int status = kExitOk);

// Everything as at process start (tests).
void ResetProgramState();

}  // namespace tallowin
