#pragma once
// The common driver of every report command: checks, report choice, calculation, copies,
// then the chosen reports in the requested mode.
#include "reports/routing.h"

namespace tallowin {

// Runs the chosen reports (ReportsChosen) for the scenario in use in `mode`, in the order
// the reports' table gives for the screen and a file, or for paper (each copy a print
// document of its own). Outside a silent run the report
// choice is asked first. The calculation is that of CalculateScenario ("RunReports"); any
// other unexpected failure ends the program through ErrorShutdown ("RunReports").
ReportRun RunReports(OutputMode mode);

}  // namespace tallowin
