#include "shell/silent_run.h"

#include <functional>
#include <future>
#include <optional>
#include <utility>
#include <vector>

#include "app/exit_codes.h"
#include "app/failure_guard.h"
#include "app/file_operations.h"
#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "corvessa/error.h"
#include "corvessa/owner.h"
#include "reports/calculation.h"
#include "reports/report_table.h"
#include "reports/routing.h"
#include "reports/run_reports.h"
#include "reports/sensitivity_csv.h"
#include "reports/yearly_csv.h"
#include "shared_utility/file_io.h"
#include "shell/silent_analysis.h"

namespace tallowin {
namespace {

void Usage(const std::string& text) {
  SilentWarning(text);
}

// Without /output the scenario is checked and calculated here, as the reports would.
int CheckAndCalculateSilently() {
  switch (CheckAndCalculate("MainMod.RunSilent")) {
    case Calculation::kDone:
      return kExitOk;
    case Calculation::kChecksFailed:
      return kExitChecksFailed;
    case Calculation::kRefused:
      break;
  }
  return kExitCalcFailed;
}

// A CSV file of a silent run (/csv, /sensitivity), written whole or not at all.
int WriteSilentCsv(const std::function<void()>& write) {
  try {
    write();
  } catch (const corvessa::Error& e) {
    Usage(e.description());
    return e.number() == corvessa::err::kPathFileAccess ? kExitOutputFailed : kExitCalcFailed;
  }
  return kExitOk;
}

}  // namespace

int RunSilent() {
  return ReportErrorLoggedGuard("MainMod.RunSilent", [] {
    RunOptions& options = Options();
    options.ReportsChosen.clear();
    for (const ReportKind& report : Reports()) options.ReportsChosen.push_back(report.silent);
    if (!options.BatchFolder.empty()) return RunSilentBatch(options.BatchFolder, options.CsvFile);
    if (Scenario().CurrentFile.empty()) {
      Usage("No scenario file: give /input followed by a file name ending in .qvl.");
      return kExitUsage;
    }
    if (options.OutputFile.empty() && options.CsvFile.empty() && options.SensitivityFile.empty()) {
      Usage("No report file: give /output followed by a file name ending in .txt.");
      return kExitUsage;
    }
    // Every file is opened before anything is calculated: one that cannot be written ends the
    // run here, at no cost, and so does one file given for two outputs.
    std::vector<shared_utility::OutputFile*> files;  // in the order they are put in place
    shared_utility::ReplacedFile csv_file;
    shared_utility::ReplacedFile map_file;
    std::optional<ReportSpool> spool;
    if (!options.CsvFile.empty()) {
      if (!OpenOutputFile(csv_file, options.CsvFile)) return kExitOutputFailed;
      files.push_back(&csv_file);
    }
    if (!options.SensitivityFile.empty()) {
      if (!OpenOutputFile(map_file, options.SensitivityFile)) return kExitOutputFailed;
      files.push_back(&map_file);
    }
    if (!options.OutputFile.empty()) {
      spool.emplace(options.OutputFile);
      if (const auto& failure = spool->OpenFailure()) {
        Usage(failure.what);
        return kExitOutputFailed;
      }
      files.push_back(&spool->file());
    }
    if (NamedTwice(files)) return kExitUsage;
    switch (OpenFile(Scenario().CurrentFile)) {
      case OpenResult::kLoaded:
        break;
      case OpenResult::kOldVersion:
      case OpenResult::kUnreadable:
        return kExitLoadFailed;
      default:
        return kExitInputMissing;
    }
    const corvessa::Owner& owner = *Scenario().CurrentOwner;
    // The map's axes are read before anything is calculated: a usage error changes nothing.
    std::optional<std::pair<corvessa::GridAxis, corvessa::GridAxis>> axes;
    if (!options.SensitivityFile.empty()) {
      axes = SilentGridAxes(owner, options.SensitivityAxes);
      if (!axes) return kExitUsage;
    }
    // The CSV file's break-even row calculates the scenario some thirty times: begun now, on a
    // copy, it runs while the reports are made.
    std::future<corvessa::BreakEven> break_even;
    if (!options.CsvFile.empty()) break_even = StartBreakEvenSearch(owner);
    // Everything is calculated before the first file is changed: the reports in full (into a
    // spool), the map, and the CSV file as it is streamed into its new content. A failure on
    // the way leaves every file as it was.
    if (spool) {
      ReportRun run;
      {
        ActiveReportSpool active(*spool);
        run = RouteOutput(kOutputFile);
      }
      switch (run) {
        case ReportRun::kDone:
          break;
        case ReportRun::kChecksFailed:
          return kExitChecksFailed;
        case ReportRun::kRefused:
          return kExitCalcFailed;
        case ReportRun::kNothingChosen:
          return kExitFailure;
      }
    } else if (const int status = CheckAndCalculateSilently(); status != kExitOk) {
      return status;
    }
    std::optional<corvessa::SensitivityGrid> grid;
    if (axes) {
      grid = SilentSensitivityGrid(owner, *axes);
      if (!grid) return kExitInterrupted;
    }
    if (!options.CsvFile.empty()) {
      const corvessa::BreakEven found = break_even.get();
      const int status = WriteSilentCsv([&] {
        WriteCsvRows(
            csv_file, [&](const CsvSink& sink) { YearlyResultsCsv(owner, sink, found); },
            "Reports.YearlyResultsCsv", "The yearly results");
      });
      if (status != kExitOk) return status;
    }
    if (grid) {
      const int status = WriteSilentCsv([&] {
        WriteCsvRows(
            map_file, [&](const CsvSink& sink) { SensitivityGridCsv(*grid, sink); },
            "Reports.SensitivityGridCsv", "The sensitivity map");
      });
      if (status != kExitOk) return status;
    }
    // The files go in together: every turn taken and every check made before the first one
    // changes (the CSV files, then the reports appended).
    if (const auto failure = shared_utility::CommitFiles(files)) {
      Usage(failure.what);
      return kExitOutputFailed;
    }
    return kExitOk;
  });
}

}  // namespace tallowin
