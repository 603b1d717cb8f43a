#pragma once
// The program's routes for unexpected failures. Each ends the program through EndProgram
// after offering to save: ErrorShutdown with the program's own message, or the error
// reporter's ReportError / ReportErrorLogged with the reporter's answer. Procedures reach
// them through the guards of app/failure_guard.h.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/exit_codes.h"
#include "app/program.h"

namespace tallowin {

// A failure as the reporting routes see it.
struct Failure {
  int32_t number = 0;
  std::string description;
  std::string source;
  // What exactly went wrong, as a sentence for the person, when the failure says so
  // ("a.qvl is not a scenario file."); empty otherwise.
  std::string detail;
};
// Call only inside a catch block: number, description and source trail of the failure in
// flight (the program's own name "Tallowin" as source when it arose outside the library).
Failure CurrentFailure();

// Call only inside a catch block: the exit status the failure in flight gives a silent run:
// a file that cannot be written, an amount out of range (the calculation), or anything else.
int FailureExitStatus();

// Call only inside a catch block. In a silent run, a failure of the calculation itself (an
// amount or a year out of range, a division by zero: the statuses FailureExitStatus gives
// kExitCalcFailed) comes from the scenario's figures, not from the program: it is said in
// one line, as a batch's row says it ("The calculation fails: Overflow."), and the program
// ends with the calculation's status. Otherwise (with windows, or any other failure) nothing
// happens.
void EndOnSilentCalculationFailure();

// "An error has occurred in the Vantrell." ... "Do you want to save your data before the
// program shuts down?" (the question left out when nobody can answer it).
std::string ErrorShutdownMessage(int32_t number, const std::string& location,
                                 bool ask_to_save = true);

// Shows the message in a "WARNING!" box with Yes and No; Yes offers Save As; then
// EndProgram(false, status). A silent run shows the message without the question.
[[noreturn]] void ErrorShutdown(int32_t number, const std::string& location,
                                int status = kExitFailure);

// The routes a guard hands the failure in flight to.
enum class Route {
  kErrorShutdown,      // ErrorShutdown with the failure's number
  kReportError,        // the reporter's ReportError, then EndProgram with its answer
  kReportErrorLogged,  // the same with the error log (and the silent flag)
};
// A status that the failure's number gives (FailureExitStatus).
inline constexpr int kStatusOfFailure = -1;

// Call only inside a catch block: the failure in flight through `route`, with `location`
// (the reporter's routes pass location + CR + the failure's source, and the program's title).
// A silent run's calculation failure is said in one line first (EndOnSilentCalculationFailure)
// where `status` is the calculation's or the failure's own.
[[noreturn]] void EndThroughRoute(Route route, std::string_view location, int status);

}  // namespace tallowin
