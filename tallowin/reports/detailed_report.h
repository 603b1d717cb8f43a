#pragma once
// The Detailed Analysis report: for the Roth IRA and then the traditional IRA the yearly
// account activity, then the cash flows of each, then, when a tax falls due at death, the
// estate and beneficiary taxes with the assumptions behind them.
#include <string>

#include "corvessa/owner.h"
#include "corvessa/results.h"
#include "reports/report_writer.h"

namespace tallowin {

inline constexpr const char* kDetailTitle = "Roth Vs. Traditional IRA Analysis";

// The report of the calculated `owner`, saved as `file_name`, on `destination`. An amount
// out of range, or no data, is told (HandleReportFailure); any other failure ends the program
// through the error reporter ("DetailedReport.RunDetailReport").
void RunDetailReport(const corvessa::Owner& owner, const std::string& file_name,
                     ReportDestination& destination);

// The section procedures, each for one alternative of `owner`. A failure ends the program
// through the error reporter with the procedure's name.
void DispActivityByYr(const corvessa::Owner& owner, const corvessa::IraAnnualResults& results,
                      ReportWriter& report);
void DisplayCashflows(const corvessa::Owner& owner, const corvessa::IraAnnualResults& results,
                      const corvessa::IraSummary& summary, ReportWriter& report);
void DispEstateTaxes(const corvessa::TaxOnEstate& estate, ReportWriter& report);

}  // namespace tallowin
