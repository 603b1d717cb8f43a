/*
 * Decides how the program runs: --help and --version are answered at once, otherwise the command
 * line fills the shared run options and either the silent run or the interactive windows take
 * over. While Main's own steps run, a terminate hook that throws ProgramExit is installed when
 * none is set, so any step can end the program by unwinding to Main's catch; the previous hook is
 * restored on every way out. CheckedExitStatus belongs at the very end, after all output has been
 * written.
 */
#include "shell/main_mod.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "app/exit_codes.h"
#include "app/program.h"
#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "corvessa/owner.h"
#include "shared_utility/error_reporter.h"
#include "shell/command_line.h"
#include "shell/silent_run.h"

namespace tallowin {
namespace {

// Why standard output could not be written, when that was seen as it happened (the reason is
// gone by the time the program ends).
int& OutputError() {
  // A function-local static kept across calls; 0 means no write failure was recorded.
  static int error_number = 0;
  return error_number;
}

}  // namespace

bool HasDisplay() {
  // One non-empty variable is enough; a variable set to "" counts as unset.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

std::string NoDisplayMessage() {
  return "no display: start the windows from a desktop, or use /silent to compute without "
         "windows:\n"
         "  tallowin /silent /input SCENARIO.qvl /output REPORT.txt\n"
         "(tallowin --help tells more).\n";
}

int CheckedExitStatus(int status) {
  // Cleared so that a value found after the flushes comes from them, not from an earlier call.
  errno = 0;
  std::cout.flush();
  const bool output_failed = !std::cout.good() || std::fflush(stdout) != 0 || std::ferror(stdout);
  // An error Main recorded while writing --help or --version wins over errno from these flushes.
  const int output_error = OutputError() != 0 ? OutputError() : errno;
  if (output_failed) {
    std::cerr << "tallowin: the standard output could not be written"
              << (output_error != 0 ? std::string(": ") + std::strerror(output_error) : "")
              << ".\n";
  }
  std::cerr.flush();
  const bool error_failed = !std::cerr.good() || std::fflush(stderr) != 0 || std::ferror(stderr);
  // Only a success status is changed; a failing one such as kExitUsage is returned as it is.
  if ((output_failed || error_failed) && status == kExitOk) return kExitFailure;
  return status;
}

int Main(const std::vector<std::string>& args, const std::function<int()>& interactive) {
  // --help, -h or --version anywhere in the arguments wins over every other argument, even an
  // invalid one.
  for (const auto& arg : args) {
    const bool help = arg == "--help" || arg == "-h";
    if (help || arg == "--version") {
      std::cout << (help ? UsageText() : VersionText()) << std::flush;
      if (!std::cout) OutputError() = errno;
      return kExitOk;
    }
  }
  RunOptions& options = Options();
  // Main's own steps end the program by unwinding to here; the windows install their own.
  std::function<void(int status)>& terminate = TerminateHook();
  const auto previous_terminate = terminate;
  // An already installed hook is left in place, so the windows keep their own way of ending.
  if (!terminate) terminate = [](int status) { throw ProgramExit{status}; };
  try {
    ProgramReporter() = std::make_unique<shared_utility::ErrorReporter>();
    Scenario().CurrentOwner = std::make_shared<corvessa::Owner>();
    options.VersionShort = MakeVersionShort();
    options.VersionLong = MakeVersionLong();
    options.SilentMode = false;
    // A scenario file alone, as a file manager passes it: the windows open with it.
    options.StartFile = ScenarioFileArgument(args);
    if (!options.StartFile.empty()) {
      // Restored before interactive() so the windows never run with Main's throwing hook.
      terminate = previous_terminate;
      return interactive();
    }
    const CommandLine line = ParseCommandLine(args);
    if (!line.error.empty()) {
      std::cerr << (line.help ? UsageText() : UsageErrorText(line.error));
      terminate = previous_terminate;
      return kExitUsage;
    }
    options.SilentMode = line.silent;
    Scenario().CurrentFile = line.input;
    options.OutputFile = line.output;
    options.CsvFile = line.csv;
    options.JsonFile = line.json;
    options.SensitivityFile = line.sensitivity;
    options.SensitivityAxes = line.sensitivity_axes;
    options.BatchFolder = line.batch;
    if (options.SilentMode) {
      const int status = RunSilent();
      terminate = previous_terminate;
      return status;
    }
  } catch (const ProgramExit& exit) {
    // The status is the one the step passed to the terminate hook.
    terminate = previous_terminate;
    return exit.status;
  }
  terminate = previous_terminate;
  return interactive();
}

}  // namespace tallowin
