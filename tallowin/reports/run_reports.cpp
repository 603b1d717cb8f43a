#include "reports/run_reports.h"

#include "corvessa/error.h"
#include "input/chk_data.h"
#include "reports/detailed_report.h"
#include "reports/summary_report.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/ui.h"

namespace tallowin {

ReportRunHooks& RunHooks() {
  static ReportRunHooks hooks;
  return hooks;
}

ReportRun RunReports(OutputMode mode) {
  AppState& app = App();
  ReportRunHooks& hooks = RunHooks();
  bool busy = false;
  try {
    if (!ChkData(*app.CurrentOwner)) return ReportRun::kChecksFailed;
    if (!app.SilentMode && hooks.GetReports) hooks.GetReports(mode);
    if (app.RptInput != 1 && app.RptSummary != 1 && app.RptDetail != 1) {
      return ReportRun::kNothingChosen;
    }
    if (app.RptSummary == 1 || app.RptDetail == 1) {
      try {
        app.CurrentOwner->Calculate();
      } catch (const ProgramExit&) {
        throw;
      } catch (...) {
        // A scenario never saved or loaded is the user's expected problem, not a failure:
        // the "Notice" box, and no report.
        if (CurrentFailure().number == corvessa::err::kIncompleteInformation && !app.SilentMode) {
          HandleReportFailure("RunReports");
          return ReportRun::kNothingChosen;
        }
        // A scenario that cannot be calculated: told, and nothing is produced.
        if (TellOverflow()) return ReportRun::kChecksFailed;
        const int32_t number = CurrentFailure().number;
        // Without a window the fatal message alone names only the number: say what failed.
        if (app.SilentMode) {
          CurrentUi().MessageBox("WARNING",
                                 "The calculation of " + app.CurrentFile + " failed: " +
                                     std::string(corvessa::StandardDescription(number)) + ".",
                                 Icon::kCritical, Buttons::kOk);
        }
        ErrorShutdown(number, "RunReports", kExitCalcFailed);
      }
    }
    int copies = 1;
    if (mode == kOutputPrinter) {
      copies = hooks.GetCopies ? hooks.GetCopies() : 1;
      if (hooks.BeginPrintRun) hooks.BeginPrintRun();
    }
    if (!app.SilentMode && hooks.SetBusy) {
      hooks.SetBusy(true);
      busy = true;
    }
    for (; copies > 0; --copies) {
      if (mode == kOutputPrinter) {
        if (app.RptInput == 1 && hooks.RunIPReport) hooks.RunIPReport(mode);
        if (app.RptSummary == 1) RunSummReport(mode);
        if (app.RptDetail == 1) RunDetailReport(mode);
        if (hooks.EndPrintDocument) hooks.EndPrintDocument();
      } else {
        if (app.RptDetail == 1) RunDetailReport(mode);
        if (app.RptSummary == 1) RunSummReport(mode);
        if (app.RptInput == 1 && hooks.RunIPReport) hooks.RunIPReport(mode);
      }
    }
    if (busy) hooks.SetBusy(false);
    busy = false;
    if (mode == kOutputPrinter && hooks.EndPrintRun) hooks.EndPrintRun();
    return ReportRun::kDone;
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    if (busy) hooks.SetBusy(false);
    ErrorShutdown(CurrentFailure().number, "RunReports");
  }
}

}  // namespace tallowin
