#pragma once
// The report commands: their entry (RouteOutput), the common driver (checks, report choice,
// calculation, copies, then the chosen reports in the requested mode), and the handling of
// the failures the report procedures meet.
#include <string>

#include "reports/routing.h"

namespace tallowin {

// How a report run through RunReports ended.
enum class ReportRun {
  kDone,
  kChecksFailed,   // an input check failed; its message was shown
  kNothingChosen,  // no report chosen
  kRefused,        // the scenario cannot be calculated as it stands; the person was told
};

// Entry of the report commands: runs the chosen reports for the scenario in use in `mode`.
// A failure goes to the error reporter ("Reports.RouteOutput").
ReportRun RouteOutput(OutputMode mode);

// Runs the chosen reports (ReportsChosen) for the scenario in use in `mode`, in the order
// the reports' table gives for the screen and a file, or for paper (each copy a print
// document of its own). Outside a silent run the report
// choice is asked first. The calculation is that of CalculateScenario ("RunReports"); any
// other unexpected failure ends the program through ErrorShutdown ("RunReports").
ReportRun RunReports(OutputMode mode);

// "The calculation of FILE failed: " and `why`, FILE the scenario in use.
std::string CalculationFailed(const std::string& why);

// Call only inside a catch block. Outside a silent run, an amount or a year that left its
// range (error 6) is the scenario's problem, not the program's: says so and answers true;
// the command then returns to the window with the inputs as they are.
bool TellOverflow();

// Outside a silent run: the "Notice" that no data was entered, and the main window shown.
void TellNoData();

// The shared handler of the report procedures, for the failure in flight (call only inside
// a catch block): an amount or year out of range (TellOverflow) or, outside a silent run, a
// scenario with no data (error 10005, TellNoData) is told and the call returns; every other
// failure goes to the error reporter with `location` and ends the program.
void HandleReportFailure(const std::string& location);

}  // namespace tallowin
