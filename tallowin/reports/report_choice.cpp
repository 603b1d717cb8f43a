#include "reports/report_choice.h"

#include "corvessa/error.h"
#include "corvessa/money.h"
#include "reports/inputs_report.h"
#include "reports/printer_pages.h"
#include "reports/run_reports.h"
#include "shared_utility/profile_file.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/settings.h"
#include "shell/ui.h"

namespace tallowin {
namespace {

constexpr const char* kSection = "User Preferences";
constexpr const char* kInputKey = "Input Report";
constexpr const char* kSummaryKey = "Summary Report";
constexpr const char* kDetailKey = "Detailed Report";

// A remembered choice as a check box takes it: 0 clear, 1 ticked, 2 greyed.
int16_t BoxValue(const shared_utility::ProfileFile& ini, const char* key) {
  int32_t value = ini.GetPrivateProfileInt(kSection, key, 1);
  // A damaged setting is not the person's fault: the report stays chosen.
  if (value < 0 || value > 2) {
    WarnSettingsProblem(std::string("its ") + key + " value is not 0, 1 or 2; 1 is used.");
    return 1;
  }
  return static_cast<int16_t>(value);
}

}  // namespace

void GetReports(OutputMode mode) {
  try {
    AppState& app = App();
    const std::string title =
        mode == kOutputScreen ? "Select Reports (View)" : "Select Reports (Print)";
    shared_utility::ProfileFile ini(app.IniFile);
    const bool has_ini = !app.IniFile.empty();
    ReportChoice choice{1, 1, 1};
    if (has_ini) {
      choice.input = BoxValue(ini, kInputKey);
      choice.summary = BoxValue(ini, kSummaryKey);
      choice.detail = BoxValue(ini, kDetailKey);
    }
    app.RptInput = choice.input;
    app.RptSummary = choice.summary;
    app.RptDetail = choice.detail;

    switch (CurrentUi().ReportChoices(title, choice)) {
      case ChoiceEnd::kOk:
        app.RptInput = choice.input;
        app.RptSummary = choice.summary;
        app.RptDetail = choice.detail;
        break;
      case ChoiceEnd::kCancel:
        app.RptInput = app.RptSummary = app.RptDetail = 0;
        break;
      case ChoiceEnd::kClosed:
        break;
    }

    WriteSettings({{kSection, kInputKey, corvessa::ShortDecimalForm(app.RptInput)},
                   {kSection, kSummaryKey, corvessa::ShortDecimalForm(app.RptSummary)},
                   {kSection, kDetailKey, corvessa::ShortDecimalForm(app.RptDetail)}});
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ErrorShutdown(CurrentFailure().number, "GetReports");
  }
}

int16_t GetCopies() {
  try {
    int16_t copies = CurrentUi().PrintDialog("Print Reports");
    return copies > 0 ? copies : 0;
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    if (CurrentFailure().number == corvessa::err::kCancel) return 0;
    ErrorShutdown(CurrentFailure().number, "GetCopies");
  }
}

void InstallReportRunHooks() {
  static FontInfo run_font;
  ReportRunHooks& hooks = RunHooks();
  hooks.GetReports = GetReports;
  hooks.GetCopies = GetCopies;
  hooks.BeginPrintRun = [] {
    SetNewFont(App().ReportFontName, App().ReportFontSize, App().ReportFontBold, run_font);
  };
  hooks.EndPrintDocument = [] { PrnManager2(kEndPrintDocument, "", "", ""); };
  hooks.EndPrintRun = [] { SetOldFont(run_font); };
  hooks.RunIPReport = [](OutputMode mode) { RunIPReport(mode); };
}

}  // namespace tallowin
