/*
 * Turns the exception in flight into a Failure and ends the program along one of three routes:
 * ErrorShutdown's own box, or the shared error reporter, with or without logging. Each route lets
 * ProgramExit pass, so an ending already under way is not reported as a new failure. The reporter
 * comes from App() when there is one; otherwise a temporary one serves a single call.
 */
#include "shell/error_routes.h"

#include <exception>
#include <memory>
#include <new>

#include "build_version.h"
#include "corvessa/error.h"
#include "shared_utility/error_reporter.h"
#include "shared_utility/profile_file.h"
#include "shell/app_state.h"
#include "shell/file_operations.h"
#include "shell/main_mod.h"
#include "shell/ui.h"

namespace tallowin {
namespace {

// Source text of failures that arise in the program itself.
constexpr const char* kProgramSource = "Tallowin";

std::string Describe(int32_t number) {
  return std::string(corvessa::StandardDescription(number));
}

// The reporter created by Main; a fresh one when it is gone (after EndProgram released it,
// or in a test that never made one).
shared_utility::ErrorReporter& Reporter(std::unique_ptr<shared_utility::ErrorReporter>& spare) {
  // spare owns the new reporter and has to outlive the returned reference; each caller keeps it as
  // a local for the whole report.
  if (App().Reporter) return *App().Reporter;
  spare = std::make_unique<shared_utility::ErrorReporter>();
  return *spare;
}

}  // namespace

Failure CurrentFailure() {
  try {
    // Rethrowing the exception in flight is how it is classified; with none in flight, throw;
    // calls std::terminate. bad_alloc is caught before std::exception, from which it derives, so
    // that it gets number 7.
    throw;
  } catch (const corvessa::Error& e) {
    return {e.number(), e.description(), e.source()};
  } catch (const shared_utility::ProfileFileError& e) {
    return {e.number(), e.what(), kProgramSource};
  } catch (const std::bad_alloc&) {
    return {7, Describe(7), kProgramSource};
  } catch (const std::exception& e) {
    // Any other failure gets the number corvessa::err::kInvalidCall; a standard exception keeps
    // its what() text.
    return {corvessa::err::kInvalidCall, e.what(), kProgramSource};
  } catch (...) {
    return {corvessa::err::kInvalidCall, Describe(corvessa::err::kInvalidCall), kProgramSource};
  }
}

std::string ErrorShutdownMessage(int32_t number, const std::string& location, bool ask_to_save) {
  const std::string lf = "\n";
  std::string text = std::string("An error has occurred in the ") + build_version::kProgramTitle +
                     "." + lf + lf + "Error Number:   " + std::to_string(number) + lf +
                     "Error Type:        " + Describe(number) + lf +
                     "Location:           " + location;
  if (ask_to_save) text += lf + lf + "Do you want to save your data before the program shuts down?";
  return text;
}

void ErrorShutdown(int32_t number, const std::string& location, int status) {
  // In silent mode the box has only OK and no save is offered; EndProgram must not return here, as
  // ErrorShutdown is declared [[noreturn]].
  if (App().SilentMode) {
    // A silent run has nobody to answer a question, and no scenario edits to save.
    CurrentUi().MessageBox("WARNING!", ErrorShutdownMessage(number, location, false),
                           Icon::kCritical, Buttons::kOk);
    EndProgram(false, status);
  }
  Answer answer = CurrentUi().MessageBox("WARNING!", ErrorShutdownMessage(number, location),
                                         Icon::kCritical, Buttons::kYesNo);
  if (answer == Answer::kYes) {
    try {
      SaveAs();
    } catch (const ProgramExit&) {
      throw;
    } catch (...) {
      // The program ends in any case; a failed save is not reported a second time.
    }
  }
  EndProgram(false, status);
}

void ErrorShutdownRoute(const std::string& location, int status) {
  try {
    throw;
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ErrorShutdown(CurrentFailure().number, location, status);
  }
}

void ReportErrorRoute(const std::string& location, int status) {
  Failure f = CurrentFailure();
  std::unique_ptr<shared_utility::ErrorReporter> spare;
  bool save_first = false;
  // The location and the failure's source go as one text joined by a carriage return; the reporter
  // fills save_first, which is handed to EndProgram.
  Reporter(spare).ReportError(f.number, f.description, location + "\r" + f.source,
                              build_version::kProgramTitle, save_first);
  EndProgram(save_first, status);
}

void ReportErrorLoggedRoute(const std::string& location, int status) {
  Failure f = CurrentFailure();
  std::unique_ptr<shared_utility::ErrorReporter> spare;
  bool save_first = false;
  // Also passes the silent mode and the log file, so the reporter can log without a window.
  Reporter(spare).ReportErrorLogged(f.number, f.description, location + "\r" + f.source,
                                    App().SilentMode, App().ErrLogFile,
                                    build_version::kProgramTitle, save_first);
  EndProgram(save_first, status);
}

}  // namespace tallowin
