/*
 * Turns the exception in flight into a Failure and ends the program through one of three routes.
 * CurrentFailure rethrows that exception and sorts it by type. FailureExitStatus maps the
 * failure's number to an exit status. EndThroughRoute first lets a silent calculation failure end
 * with a one-line box. Then it hands the failure either to ErrorShutdown or to the error reporter,
 * whose save_first answer goes to EndProgram.
 */
#include "app/error_routes.h"

#include <exception>
#include <memory>
#include <new>

#include "app/failure_guard.h"
#include "app/file_operations.h"
#include "app/run_options.h"
#include "app/ui.h"
#include "build_version.h"
#include "corvessa/error.h"
#include "corvessa/what_if.h"
#include "shared_utility/error_reporter.h"
#include "shared_utility/profile_file.h"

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
  // The spare is owned by the caller, so the returned reference stays valid for the caller's whole
  // scope.
  if (ProgramReporter()) return *ProgramReporter();
  spare = std::make_unique<shared_utility::ErrorReporter>();
  return *spare;
}

}  // namespace

Failure CurrentFailure() {
  try {
    // Rethrowing lets the catch clauses below sort the failure by type; outside a catch block a
    // bare throw calls std::terminate.
    throw;
  } catch (const corvessa::Error& e) {
    return {e.number(), e.description(), e.source(), e.detail()};
  } catch (const shared_utility::ProfileFileError& e) {
    // The message serves as both description and detail, so ReadScenario shows it to the person as
    // is.
    return {e.number(), e.what(), kProgramSource, e.what()};
  } catch (const std::bad_alloc&) {
    return {7, Describe(7), kProgramSource, {}};
  } catch (const std::exception& e) {
    return {corvessa::err::kInvalidCall, e.what(), kProgramSource, {}};
  } catch (...) {
    return {corvessa::err::kInvalidCall, Describe(corvessa::err::kInvalidCall), kProgramSource, {}};
  }
}

int FailureExitStatus() {
  switch (CurrentFailure().number) {
    case corvessa::err::kPathFileAccess:
      return kExitOutputFailed;
    case corvessa::err::kOverflow:
    case corvessa::err::kDivisionByZero:
      return kExitCalcFailed;
    default:
      return kExitFailure;
  }
}

void EndOnSilentCalculationFailure() {
  // Both must hold: a silent run, and a failure number that maps to kExitCalcFailed. For example,
  // kDivisionByZero in a silent run shows its reason and exits with status 6.
  if (!Options().SilentMode || FailureExitStatus() != kExitCalcFailed) return;
  CurrentUi().MessageBox("WARNING",
                         corvessa::CalculationFailureReason(CurrentFailure().number) + ".",
                         Icon::kCritical, Buttons::kOk);
  EndProgram(false, kExitCalcFailed);
}

std::string ErrorShutdownMessage(int32_t number, const std::string& location, bool ask_to_save) {
  const std::string lf = "\n";
  // For number 11 at "Save", the block lists "Error Number:   11", the standard description of 11,
  // and "Location:" followed by Save.
  std::string text = std::string("An error has occurred in the ") + build_version::kProgramTitle +
                     "." + lf + lf + "Error Number:   " + std::to_string(number) + lf +
                     "Error Type:        " + Describe(number) + lf +
                     "Location:           " + location;
  if (ask_to_save) text += lf + lf + "Do you want to save your data before the program shuts down?";
  return text;
}

void ErrorShutdown(int32_t number, const std::string& location, int status) {
  if (Options().SilentMode) {
    // A silent run has nobody to answer a question, and no scenario edits to save. The
    // message is the program's own block, not a line about the scenario.
    const SilentSubject no_file("");
    CurrentUi().MessageBox("WARNING!", ErrorShutdownMessage(number, location, false),
                           Icon::kCritical, Buttons::kOk);
    EndProgram(false, status);
  }
  Answer answer = CurrentUi().MessageBox("WARNING!", ErrorShutdownMessage(number, location),
                                         Icon::kCritical, Buttons::kYesNo);
  // The program ends in any case; a failed save is not reported a second time.
  if (answer == Answer::kYes) Guarded([] { SaveAs(); }, [] {});
  EndProgram(false, status);
}

void EndThroughRoute(Route route, std::string_view location, int status) {
  // This check runs before any route is taken, so it happens whichever guard caught the failure.
  // Even with kExitCalcFailed passed in, it is the failure's own number that decides whether the
  // program ends here.
  if (status == kStatusOfFailure || status == kExitCalcFailed) EndOnSilentCalculationFailure();
  const Failure f = CurrentFailure();
  // Replaces kStatusOfFailure (-1) with the number's own status; for example, kPathFileAccess
  // gives kExitOutputFailed (7).
  if (status == kStatusOfFailure) status = FailureExitStatus();
  // ErrorShutdown is declared noreturn, so only the two reporter routes reach the code below.
  if (route == Route::kErrorShutdown) ErrorShutdown(f.number, std::string(location), status);
  std::unique_ptr<shared_utility::ErrorReporter> spare;
  bool save_first = false;
  // The location and the source trail are joined by a CR, for example "Save\rTallowin".
  const std::string where = std::string(location) + "\r" + f.source;
  if (route == Route::kReportError) {
    Reporter(spare).ReportError(f.number, f.description, where, build_version::kProgramTitle,
                                save_first);
  } else {
    // The logged route also passes the silent flag and the error log file. Like ReportError, it
    // leaves its answer in save_first for EndProgram.
    Reporter(spare).ReportErrorLogged(f.number, f.description, where, Options().SilentMode,
                                      Options().ErrLogFile, build_version::kProgramTitle,
                                      save_first);
  }
  EndProgram(save_first, status);
}

}  // namespace tallowin
