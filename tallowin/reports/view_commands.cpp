#include "reports/view_commands.h"

#include <filesystem>

#include "corvessa/error.h"
#include "input/chk_data.h"
#include "reports/routing.h"
#include "reports/yearly_csv.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/file_operations.h"
#include "shell/ui.h"

namespace tallowin {

bool CalculateCurrentScenario(const std::string& location) {
  AppState& app = App();
  try {
    if (!ChkData(*app.CurrentOwner)) return false;
    app.CurrentOwner->Calculate();
    return true;
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    // The "Notice" for a scenario without data; any other failure ends the program.
    HandleReportFailure(location);
    return false;
  }
}

bool ExportYearlyResults() {
  AppState& app = App();
  if (!CalculateCurrentScenario("frmMain.ExportYearlyResults")) return false;
  std::string proposed;
  std::string folder = DataFolder();
  if (!app.CurrentFile.empty()) {
    std::filesystem::path scenario(app.CurrentFile);
    proposed = scenario.replace_extension(".csv").string();
    folder = scenario.parent_path().string();
  }
  const std::string file_name = CurrentUi().SaveFileNameOfType(
      "Export Yearly Results", folder, proposed, "CSV Files (*.csv);;All Files (*)", "csv");
  if (file_name.empty()) return false;
  try {
    WriteYearlyResultsCsv(*app.CurrentOwner, file_name);
  } catch (const corvessa::Error& e) {
    CurrentUi().MessageBox("Export Yearly Results", e.description(), Icon::kCritical, Buttons::kOk);
    return false;
  }
  return true;
}

}  // namespace tallowin
