#include "reports/run_reports.h"

#include <optional>

#include "app/error_routes.h"
#include "app/failure_guard.h"
#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "app/settings.h"
#include "app/ui.h"
#include "app/window_hooks.h"
#include "corvessa/error.h"
#include "input/chk_data.h"
#include "reports/calculation.h"
#include "reports/printer.h"
#include "reports/printer_font.h"
#include "reports/printer_pages.h"
#include "reports/report_choice.h"
#include "reports/report_table.h"

namespace tallowin {
namespace {

// Whether the report at `index` of the table is chosen for this run.
bool Chosen(size_t index) {
  const std::vector<int16_t>& chosen = Options().ReportsChosen;
  return index < chosen.size() && chosen[index] == 1;
}

// The report at `index` of the scenario in use, on a destination of its own in `mode`.
void RunReport(size_t index, OutputMode mode) {
  const auto destination = MakeDestination(mode);
  Reports()[index].run(*Scenario().CurrentOwner, Scenario().CurrentFile, *destination);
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
  WidthProbe probe;
  for (const size_t index : ReportsInOrder(&ReportKind::print_order)) {
    if (Chosen(index))
      Reports()[index].run(*Scenario().CurrentOwner, Scenario().CurrentFile, probe);
  }
  return probe.widest();
}

}  // namespace

ReportRun RunReports(OutputMode mode) {
  return ShutdownGuard("RunReports", [&] {
    const RunOptions& options = Options();
    if (!ChkData(*Scenario().CurrentOwner)) return ReportRun::kChecksFailed;
    if (!options.SilentMode) GetReports(mode);
    bool any = false;
    bool calculate = false;
    for (size_t i = 0; i < Reports().size(); ++i) {
      any |= Chosen(i);
      calculate |= Chosen(i) && Reports()[i].needs_results;
    }
    if (!any) return ReportRun::kNothingChosen;
    if (calculate && CalculateScenario("RunReports") != Calculation::kDone) {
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
      const std::vector<size_t> order = ReportsInOrder(
          mode == kOutputPrinter ? &ReportKind::print_order : &ReportKind::screen_order);
      for (; copies > 0; --copies) {
        for (const size_t index : order) {
          if (Chosen(index)) RunReport(index, mode);
        }
        // Each printed copy a print document.
        if (mode == kOutputPrinter) PrnManager2(PageCommand::kEndPrintDocument);
      }
    }
    if (mode == kOutputPrinter) SetOldFont(saved);
    return ReportRun::kDone;
  });
}

ReportRun RouteOutput(OutputMode mode) {
  return ReportErrorGuard(
      "Reports.RouteOutput", [&] { return RunReports(mode); }, kStatusOfFailure);
}

std::string CalculationFailed(const std::string& why) {
  return "The calculation of " + Scenario().CurrentFile + " failed: " + why;
}

bool TellOverflow() {
  if (Options().SilentMode || CurrentFailure().number != corvessa::err::kOverflow) return false;
  CurrentUi().MessageBox(
      "WARNING",
      CalculationFailed("an amount or a year is out of range (Overflow). Please check the inputs."),
      Icon::kCritical, Buttons::kOk);
  return true;
}

void TellNoData() {
  CurrentUi().MessageBox("Notice",
                         "No data was entered. Please either use menu "
                         "choice File - New to enter new information or "
                         "File - Open to retrieve data that was "
                         "previously saved.",
                         Icon::kExclamation, Buttons::kOk);
  Windows().ShowMainWindow();
}

void HandleReportFailure(const std::string& location) {
  if (TellOverflow()) return;
  if (CurrentFailure().number == corvessa::err::kIncompleteInformation && !Options().SilentMode) {
    return TellNoData();
  }
  EndThroughRoute(Route::kReportErrorLogged, location, kStatusOfFailure);
}

}  // namespace tallowin
