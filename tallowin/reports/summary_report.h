#pragma once
// The Summary report: Roth IRA against the regular IRA on net cash flow and net present
// value, with the saving (or cost) of the Roth and two sentences stating the outcome.
#include "reports/routing.h"

namespace tallowin {

inline constexpr const char* kSummaryTitle = "Roth Vs. Regular IRA Analysis Summary";

// Runs the report for CurrentOwner in `mode`, on a destination of its own.
void RunSummReport(OutputMode mode);
// The same, on a given destination.
void RunSummReport(OutputMode mode, ReportDestination& destination);

}  // namespace tallowin
