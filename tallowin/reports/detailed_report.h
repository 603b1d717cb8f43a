#pragma once
// The Detailed Analysis report: for the Roth IRA and then the traditional IRA the yearly
// account activity, then the cash flows of each, then, when a tax falls due at death, the
// estate and beneficiary taxes with the assumptions behind them.
#include <string>

#include "corvessa/results.h"
#include "reports/routing.h"

namespace tallowin {

inline constexpr const char* kDetailTitle = "Roth Vs. Traditional IRA Analysis";

// The report's page headings: owner name, second line, title.
struct ReportHeadings {
  std::string heading1;
  std::string heading2;
  std::string heading3;
};

// Runs the report for CurrentOwner in `mode`, on a destination of its own.
void RunDetailReport(OutputMode mode);
// The same, on a given destination.
void RunDetailReport(OutputMode mode, ReportDestination& destination);

// The section procedures, each for one alternative; each returns the new line buffer.
std::string DispActivityByYr(OutputMode mode, const corvessa::IraAnnualResults& results,
                             ReportDestination& destination, const ReportHeadings& headings,
                             std::string buffer);
std::string DisplayCashflows(OutputMode mode, const corvessa::IraAnnualResults& results,
                             const corvessa::IraSummary& summary, ReportDestination& destination,
                             const ReportHeadings& headings, std::string buffer);
std::string DispEstateTaxes(OutputMode mode, const corvessa::TaxOnEstate& estate,
                            ReportDestination& destination, const ReportHeadings& headings,
                            std::string buffer);

}  // namespace tallowin
