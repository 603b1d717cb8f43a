#include "reports/report_table.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "reports/detailed_report.h"
#include "reports/inputs_report.h"
#include "reports/summary_report.h"

namespace tallowin {
namespace {

void RunSummary(const corvessa::Owner& owner, const std::string&, ReportDestination& destination) {
  RunSummReport(owner, destination);
}

// On screen and in a silent run's file the Detailed Analysis comes first; on paper the
// Inputs; the choice dialog lists Input, Detailed Analysis, Summary.
constexpr std::array<ReportKind, kReportCount> kReports = {{
    {"Inputs", "Input Report", "chkRptInput", "Input Report", 1, 1, 3, false, false, &RunIPReport},
    {"Summary", "Summary Report", "chkRptSummary", "Summary Report", 3, 2, 2, true, true,
     &RunSummary},
    {"Detailed Analysis", "Detailed Analysis Report", "chkRptDetail", "Detailed Report", 2, 3, 1,
     true, true, &RunDetailReport},
}};

}  // namespace

std::span<const ReportKind> Reports() {
  return kReports;
}

std::vector<size_t> ReportsInOrder(int ReportKind::*order_of) {
  std::vector<size_t> order(kReports.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return kReports[a].*order_of < kReports[b].*order_of; });
  return order;
}

std::vector<std::string> ReportSettingsKeys() {
  std::vector<std::string> keys;
  for (const ReportKind& report : kReports) keys.emplace_back(report.settings_key);
  return keys;
}

}  // namespace tallowin
