#include "reports/view_commands.h"

#include <filesystem>

#include "app/file_operations.h"
#include "app/scenario_in_use.h"
#include "app/ui.h"
#include "app/window_hooks.h"
#include "corvessa/error.h"
#include "reports/calculation.h"
#include "reports/saved_file.h"
#include "reports/yearly_csv.h"

namespace tallowin {

bool ExportYearlyResults() {
  if (CheckAndCalculate("frmMain.ExportYearlyResults") != Calculation::kDone) return false;
  const ScenarioInUse& scenario = Scenario();
  std::string proposed;
  std::string folder = DataFolder();
  if (!scenario.CurrentFile.empty()) {
    std::filesystem::path file(scenario.CurrentFile);
    proposed = file.replace_extension(".csv").string();
    folder = file.parent_path().string();
  }
  const std::string file_name = CurrentUi().SaveFileNameOfType(
      "Export Yearly Results", folder, proposed, "CSV Files (*.csv);;All Files (*)", "csv");
  if (file_name.empty()) return false;
  try {
    // The last row's break-even search runs some thirty calculations: seconds for a span of
    // thousands of years.
    CurrentUi().RunBusy("Exporting Yearly Results",
                        [&] { WriteYearlyResultsCsv(*scenario.CurrentOwner, file_name); });
  } catch (const corvessa::Error& e) {
    CurrentUi().MessageBox("Export Yearly Results", e.description(), Icon::kCritical, Buttons::kOk);
    return false;
  }
  // Under the header, a row per year of each alternative, their two summaries and the
  // break-even row.
  const corvessa::Owner& owner = *scenario.CurrentOwner;
  const uint64_t rows = static_cast<uint64_t>(owner.colAnnualResultsRegular()->Count()) +
                        static_cast<uint64_t>(owner.colAnnualResultsRoth()->Count()) + 3;
  Windows().ShowStatusMessage(
      SavedFileMessage("Exported the yearly results to", file_name, CountText(rows) + " rows"));
  return true;
}

}  // namespace tallowin
