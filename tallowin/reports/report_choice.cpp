#include "reports/report_choice.h"

#include "app/failure_guard.h"
#include "app/run_options.h"
#include "app/settings.h"
#include "corvessa/error.h"
#include "reports/report_dialogs.h"

namespace tallowin {
namespace {

void SetChosen(const ReportChoice& choice) {
  RunOptions& options = Options();
  options.RptInput = choice.input;
  options.RptSummary = choice.summary;
  options.RptDetail = choice.detail;
}

}  // namespace

void GetReports(OutputMode mode) {
  ShutdownGuard("GetReports", [&] {
    const std::string title =
        mode == kOutputScreen ? "Select Reports (View)" : "Select Reports (Print)";
    Settings& settings = ProgramSettings();
    ReportChoice choice = settings.ReadReportChoice();
    SetChosen(choice);
    switch (CurrentReportDialogs().ReportChoices(title, choice)) {
      case ChoiceEnd::kOk:
        SetChosen(choice);
        break;
      case ChoiceEnd::kCancel:
        SetChosen({0, 0, 0});
        break;
      case ChoiceEnd::kClosed:
        break;
    }
    const RunOptions& options = Options();
    settings.SaveReportChoice({options.RptInput, options.RptSummary, options.RptDetail});
  });
}

int16_t GetCopies() {
  return Guarded(
      [] {
        const int16_t copies = CurrentReportDialogs().PrintDialog("Print Reports");
        return copies > 0 ? copies : int16_t{0};
      },
      [] {
        const int32_t number = CurrentFailure().number;
        if (number != corvessa::err::kCancel) ErrorShutdown(number, "GetCopies");
        return int16_t{0};
      });
}

}  // namespace tallowin
