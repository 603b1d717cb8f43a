#include "reports/run_reports.h"

#include <optional>

#include "app/failure_guard.h"
#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "app/settings.h"
#include "app/window_hooks.h"
#include "input/chk_data.h"
#include "reports/calculation.h"
#include "reports/detailed_report.h"
#include "reports/inputs_report.h"
#include "reports/printer.h"
#include "reports/printer_font.h"
#include "reports/printer_pages.h"
#include "reports/report_choice.h"
#include "reports/summary_report.h"

namespace tallowin {
namespace {

// Each report of a run in `mode` on a destination of its own, for the scenario in use.
void RunIPReport(OutputMode mode) {
  ShutdownGuard("RunIPReport", [&] {
    const auto destination = MakeDestination(mode);
    RunIPReport(*Scenario().CurrentOwner, Scenario().CurrentFile, *destination);
  });
}

void RunSummReport(OutputMode mode) {
  Guarded(
      [&] {
        const auto destination = MakeDestination(mode);
        RunSummReport(*Scenario().CurrentOwner, *destination);
      },
      [] { HandleReportFailure("SummaryReport.RunSummReport"); });
}

void RunDetailReport(OutputMode mode) {
  Guarded(
      [&] {
        const auto destination = MakeDestination(mode);
        RunDetailReport(*Scenario().CurrentOwner, Scenario().CurrentFile, *destination);
      },
      [] { HandleReportFailure("DetailedReport.RunDetailReport"); });
}

// The main window's hourglass while the reports are made, when there are windows; the
// pointer is back before any message about a failure.
class Hourglass {
 public:
  explicit Hourglass(bool on) : on_(on) {
    if (on_) Windows().SetBusy(true);
  }
  ~Hourglass() {
    if (on_) Windows().SetBusy(false);
  }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;

 private:
  bool on_;
};

// The widest lines of the chosen reports on paper, as the print run will print them.
WidestLines ChosenReportsWidth() {
  const RunOptions& options = Options();
  const corvessa::Owner& owner = *Scenario().CurrentOwner;
  WidthProbe probe;
  if (options.RptInput == 1) RunIPReport(owner, Scenario().CurrentFile, probe);
  if (options.RptSummary == 1) RunSummReport(owner, probe);
  if (options.RptDetail == 1) RunDetailReport(owner, Scenario().CurrentFile, probe);
  return probe.widest();
}

}  // namespace

ReportRun RunReports(OutputMode mode) {
  return ShutdownGuard("RunReports", [&] {
    const RunOptions& options = Options();
    if (!ChkData(*Scenario().CurrentOwner)) return ReportRun::kChecksFailed;
    if (!options.SilentMode) GetReports(mode);
    if (options.RptInput != 1 && options.RptSummary != 1 && options.RptDetail != 1) {
      return ReportRun::kNothingChosen;
    }
    if ((options.RptSummary == 1 || options.RptDetail == 1) &&
        CalculateScenario("RunReports") != Calculation::kDone) {
      return ReportRun::kRefused;
    }
    int copies = 1;
    // The printer has the report font for the whole print run, at a size at which no line is
    // cut at the right edge of the page: the size chosen, or the largest smaller one that
    // fits, said once.
    FontInfo saved;
    std::optional<PrintRunFontSize> run_size;
    if (mode == kOutputPrinter) {
      copies = GetCopies();
      const Settings& settings = ProgramSettings();
      SetNewFont(settings.ReportFontName, settings.ReportFontSize, settings.ReportFontBold, saved);
      const float chosen = CurrentPrinter().FontSize();
      const float fitting = FittingFontSize(chosen, ChosenReportsWidth());
      if (fitting < chosen) {
        run_size.emplace(fitting);
        CurrentPrinter().SetFontSize(fitting);
        Windows().ShowStatusMessage("Printed at " + FontSizeText(fitting) + " point: at " +
                                    FontSizeText(chosen) +
                                    " point the widest report lines do not fit the page.");
      }
    }
    {
      const Hourglass busy(!options.SilentMode);
      for (; copies > 0; --copies) {
        if (mode == kOutputPrinter) {
          if (options.RptInput == 1) RunIPReport(mode);
          if (options.RptSummary == 1) RunSummReport(mode);
          if (options.RptDetail == 1) RunDetailReport(mode);
          PrnManager2(kEndPrintDocument, "", "", "");  // each copy a print document
        } else {
          if (options.RptDetail == 1) RunDetailReport(mode);
          if (options.RptSummary == 1) RunSummReport(mode);
          if (options.RptInput == 1) RunIPReport(mode);
        }
      }
    }
    if (mode == kOutputPrinter) SetOldFont(saved);
    return ReportRun::kDone;
  });
}

}  // namespace tallowin
