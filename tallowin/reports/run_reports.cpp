#include "reports/run_reports.h"

#include <algorithm>
#include <optional>
#include <utility>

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

// The size each report is printed at, by table position: `chosen`, or for a chosen report
// whose widest lines do not fit the page at that size, the largest size at which they do.
// Each report is measured on its own, so that a wide one leaves the others at `chosen`.
std::vector<float> PrintedSizes(float chosen) {
  std::vector<float> sizes(Reports().size(), chosen);
  for (size_t index = 0; index < Reports().size(); ++index) {
    if (!Chosen(index)) continue;
    WidthProbe probe;
    Reports()[index].run(*Scenario().CurrentOwner, Scenario().CurrentFile, probe);
    sizes[index] = FittingFontSize(chosen, probe.widest());
  }
  return sizes;
}

// "a", "a and b", "a, b and c".
std::string JoinedWithAnd(const std::vector<std::string>& words) {
  std::string text;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += i + 1 == words.size() ? " and " : ", ";
    text += words[i];
  }
  return text;
}

// The status bar's line when some report is printed smaller than `chosen`: the size of
// every chosen report (those of one size together, in print order) and the reports whose
// lines do not fit at `chosen`; "" when every report is printed at `chosen`.
std::string PrintedSizesMessage(float chosen, const std::vector<float>& sizes) {
  std::vector<std::pair<float, std::vector<std::string>>> by_size;
  std::vector<std::string> smaller;
  for (const size_t index : ReportsInOrder(&ReportKind::print_order)) {
    if (!Chosen(index)) continue;
    const std::string name = std::string("the ") + Reports()[index].name;
    auto group = std::find_if(by_size.begin(), by_size.end(),
                              [&](const auto& entry) { return entry.first == sizes[index]; });
    if (group == by_size.end()) group = by_size.insert(by_size.end(), {sizes[index], {}});
    group->second.push_back(name);
    if (sizes[index] < chosen) smaller.push_back(name);
  }
  if (smaller.empty()) return "";
  std::vector<std::string> parts;
  for (const auto& [size, names] : by_size) {
    parts.push_back(JoinedWithAnd(names) + " at " + FontSizeText(size) + " point");
  }
  std::string text = "Printed ";
  for (size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? ", " : "") + parts[i];
  return text + ": at " + FontSizeText(chosen) + " point the widest lines of " +
         JoinedWithAnd(smaller) + " do not fit the page.";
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
    // The printer has the report font for the whole print run, each report at a size at
    // which none of its lines is cut at the right edge of the page: the size chosen, or the
    // largest smaller one that fits that report, said once.
    FontInfo saved;
    float chosen = 0;
    std::vector<float> sizes;
    if (mode == kOutputPrinter) {
      copies = GetCopies();
      const Settings& settings = ProgramSettings();
      SetNewFont(settings.ReportFontName, settings.ReportFontSize, settings.ReportFontBold, saved);
      chosen = CurrentPrinter().FontSize();
      sizes = PrintedSizes(chosen);
      if (const std::string said = PrintedSizesMessage(chosen, sizes); !said.empty()) {
        Windows().ShowStatusMessage(said);
      }
    }
    {
      const Hourglass busy(!options.SilentMode);
      const std::vector<size_t> order = ReportsInOrder(
          mode == kOutputPrinter ? &ReportKind::print_order : &ReportKind::screen_order);
      for (; copies > 0; --copies) {
        for (const size_t index : order) {
          if (!Chosen(index)) continue;
          std::optional<PrintRunFontSize> size;
          if (mode == kOutputPrinter && sizes[index] < chosen) size.emplace(sizes[index]);
          RunReport(index, mode);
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
