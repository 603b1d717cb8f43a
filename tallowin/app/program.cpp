#include "app/program.h"

#include <cstdlib>
#include <iostream>

#include "app/failure_guard.h"
#include "app/file_operations.h"
#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "app/settings.h"
#include "app/window_hooks.h"
#include "build_version.h"
#include "shared_utility/error_reporter.h"

namespace tallowin {
namespace {

// The program-wide state in one place, so that it can be made fresh at once.
struct ProgramState {
  ScenarioInUse scenario;
  RunOptions options;
  Settings settings;
  WindowHooks windows;
  std::function<void(int status)> terminate;
  std::unique_ptr<shared_utility::ErrorReporter> reporter;
};

ProgramState& State() {
  static ProgramState state;
  return state;
}

}  // namespace

ScenarioInUse& Scenario() {
  return State().scenario;
}
RunOptions& Options() {
  return State().options;
}
Settings& ProgramSettings() {
  return State().settings;
}
WindowHooks& Windows() {
  return State().windows;
}
std::function<void(int status)>& TerminateHook() {
  return State().terminate;
}
std::unique_ptr<shared_utility::ErrorReporter>& ProgramReporter() {
  return State().reporter;
}

void ResetProgramState() {
  State() = ProgramState{};
}

std::string MakeVersionShort() {
  return "QVL" + std::to_string(build_version::kMajor) + "." +
         std::to_string(build_version::kMinor);
}

std::string MakeVersionLong() {
  return MakeVersionShort() + "." + std::to_string(build_version::kRevision);
}

void EndProgram(bool save_first, int status) {
  IgnoringFailure([] { ProgramReporter().reset(); });
  IgnoringFailure([] { ProgramSettings().SaveReportFont(); });
  IgnoringFailure([] { Windows().RestorePrinterFont(); });
  // The scenario is released only after the offered save, so that the save has it.
  if (save_first) IgnoringFailure([] { SaveAs(); });
  IgnoringFailure([] { Scenario().CurrentOwner.reset(); });
  std::cout.flush();
  std::cerr.flush();
  if (TerminateHook()) {
    auto terminate = TerminateHook();
    terminate(status);  // a test's or the silent run's hook throws ProgramExit
  }
  std::exit(status);
}

}  // namespace tallowin
