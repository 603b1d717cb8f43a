/*
 * Runs the two dialogs of a report command and records their answers. GetReports loads the
 * remembered boxes from the settings and makes them the chosen reports. It then opens the choice
 * dialog and saves whatever ReportsChosen holds afterwards. GetCopies asks the Print dialog for a
 * copy count. A cancel error counts as 0 copies, and any other failure goes to ErrorShutdown.
 */
#include "reports/report_choice.h"

#include "app/failure_guard.h"
#include "app/run_options.h"
#include "app/settings.h"
#include "corvessa/error.h"
#include "reports/report_dialogs.h"
#include "reports/report_table.h"

namespace tallowin {
namespace {

void SetChosen(const ReportChoice& choice) {
  Options().ReportsChosen = choice;
}

}  // namespace

void GetReports(OutputMode mode) {
  ShutdownGuard("GetReports", [&] {
    const std::string title =
        mode == kOutputScreen ? "Select Reports (View)" : "Select Reports (Print)";
    Settings& settings = ProgramSettings();
    ReportChoice choice = settings.ReadChoiceBoxes(ReportSettingsKeys());
    // Set before the dialog opens, so leaving by the close box keeps the boxes read from the
    // settings.
    SetChosen(choice);
    switch (CurrentReportDialogs().ReportChoices(title, choice)) {
      case ChoiceEnd::kOk:
        SetChosen(choice);
        break;
      case ChoiceEnd::kCancel:
        // One clear box per table report: with three reports, {0, 0, 0}.
        SetChosen(ReportChoice(Reports().size(), 0));
        break;
      case ChoiceEnd::kClosed:
        break;
    }
    settings.SaveChoiceBoxes(ReportSettingsKeys(), Options().ReportsChosen);
  });
}

int16_t GetCopies() {
  return Guarded(
      [] {
        const int16_t copies = CurrentReportDialogs().PrintDialog("Print Reports");
        // A negative answer becomes 0 copies, the same as a cancelled dialog.
        return copies > 0 ? copies : int16_t{0};
      },
      [] {
        const int32_t number = CurrentFailure().number;
        if (number != corvessa::err::kCancel) ErrorShutdown(number, "GetCopies");
        return int16_t{0};
      });
}

}  // namespace tallowin
