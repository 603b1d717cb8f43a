#pragma once
// The Summary report: Roth IRA against the regular IRA on net cash flow and net present
// value, with the saving (or cost) of the Roth and two sentences stating the outcome.
#include "corvessa/owner.h"
#include "reports/report_writer.h"

namespace tallowin {

inline constexpr const char* kSummaryTitle = "Roth Vs. Regular IRA Analysis Summary";

// The report of the calculated `owner` on `destination`. An amount out of range, or no
// data, is told (HandleReportFailure); any other failure ends the program through the error
// reporter ("SummaryReport.RunSummReport").
void RunSummReport(const corvessa::Owner& owner, ReportDestination& destination);

}  // namespace tallowin
