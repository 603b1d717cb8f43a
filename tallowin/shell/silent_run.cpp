#include "shell/silent_run.h"

#include <algorithm>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/calendar.h"
#include "app/exit_codes.h"
#include "app/failure_guard.h"
#include "app/file_operations.h"
#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "app/ui.h"
#include "corvessa/error.h"
#include "corvessa/owner.h"
#include "reports/calculation.h"
#include "reports/report_table.h"
#include "reports/results_json.h"
#include "reports/routing.h"
#include "reports/run_reports.h"
#include "reports/sensitivity_csv.h"
#include "reports/yearly_csv.h"
#include "shared_utility/file_io.h"
#include "shell/silent_analysis.h"
#include "views/dashboard.h"

namespace tallowin {
namespace {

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

// A file a silent run gives whole new content (/csv, /json, /sensitivity): a file replaced,
// or the standard output for the name "-".
class NewContent {
 public:
  // Opens it, before anything is calculated; false, said, when it cannot be written.
  bool Open(const std::string& name) {
    to_standard_output_ = name == shared_utility::kStandardOutputName;
    const shared_utility::FileWriteFailure failure =
        to_standard_output_ ? standard_output_.Open() : replaced_.Open(name);
    if (failure) SayAbout(file().name(), failure.what);
    return !failure;
  }
  shared_utility::OutputFile& file() {
    if (to_standard_output_) return standard_output_;
    return replaced_;
  }
  // The rows streamed into the new content; a failure raises error 75 (csv_text.h).
  void WriteRows(const CsvRows& rows, const std::string& source, const std::string& what) {
    if (to_standard_output_) {
      WriteCsvRows(standard_output_, rows, source, what);
    } else {
      WriteCsvRows(replaced_, rows, source, what);
    }
  }
  // The whole new content at once; 0 or the errno of a failure.
  int Write(std::string_view text) {
    return shared_utility::WriteAll(to_standard_output_ ? standard_output_.fd() : replaced_.fd(),
                                    text);
  }

 private:
  bool to_standard_output_ = false;
  shared_utility::ReplacedFile replaced_;
  shared_utility::StandardOutput standard_output_;
};

// A CSV file of a silent run (/csv, /sensitivity), written whole or not at all.
int WriteSilentCsv(NewContent& content, const CsvRows& rows, const std::string& source,
                   const std::string& what) {
  try {
    content.WriteRows(rows, source, what);
  } catch (const corvessa::Error& e) {
    SayAbout(e.number() == corvessa::err::kPathFileAccess ? content.file().name()
                                                          : Scenario().CurrentFile,
             e.description());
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
    if (!options.BatchFolder.empty()) {
      return RunSilentBatch(options.BatchFolder, options.CsvFile, options.OutputFile);
    }
    const std::string scenario_file = Scenario().CurrentFile;
    // Every output is opened before anything is calculated: one that cannot be written ends
    // the run here, at no cost, and so does one file given for two outputs, or an output that
    // is the scenario file itself. An output added to the run is added to this table.
    NewContent csv_file;
    NewContent map_file;
    NewContent json_file;
    const struct {
      const char* switch_name;
      const std::string& name;
      NewContent& content;
    } kContents[] = {{"/csv", options.CsvFile, csv_file},
                     {"/sensitivity", options.SensitivityFile, map_file},
                     {"/json", options.JsonFile, json_file}};
    std::vector<shared_utility::OutputFile*> files;  // in the order they are put in place
    std::vector<NamedOutput> outputs;
    for (const auto& output : kContents) {
      if (output.name.empty()) continue;
      if (!output.content.Open(output.name)) return kExitOutputFailed;
      files.push_back(&output.content.file());
      outputs.push_back({output.switch_name, files.back()->name(), files.back()->key()});
    }
    std::optional<ReportSpool> spool;
    if (!options.OutputFile.empty()) {
      spool.emplace(options.OutputFile);
      if (const auto& failure = spool->OpenFailure()) {
        SayAbout(spool->file().name(), failure.what);
        return kExitOutputFailed;
      }
      files.push_back(&spool->file());
      outputs.push_back({"/output", files.back()->name(), files.back()->key()});
    }
    std::vector<ReadFile> inputs;
    if (const auto key = shared_utility::FileKeyOf(scenario_file)) {
      inputs.push_back({scenario_file, *key});
    }
    if (OutputsClash(outputs, inputs, "the scenario file")) return kExitUsage;

    // From here on every message is about the scenario file.
    const SilentSubject subject(scenario_file);
    if (const int status = OpenStatus(OpenFile(scenario_file)); status != kExitOk) return status;
    const corvessa::Owner& owner = *Scenario().CurrentOwner;
    const std::vector<std::string> notes = PlausibilityNotes(owner, SystemYear());
    SayNotes(scenario_file, notes);
    // The map's axes are read before anything is calculated: a usage error changes nothing.
    std::optional<std::pair<corvessa::GridAxis, corvessa::GridAxis>> axes;
    if (!options.SensitivityFile.empty()) {
      axes = SilentGridAxes(owner, options.SensitivityAxes);
      if (!axes) return kExitUsage;
    }
    // The break-even rate (of the CSV file's last row and the JSON document) calculates the
    // scenario some thirty times: begun now, on a copy, it runs while the reports are made.
    std::future<corvessa::BreakEven> break_even;
    if (!options.CsvFile.empty() || !options.JsonFile.empty()) {
      break_even = StartBreakEvenSearch(owner);
    }
    // Everything is calculated before the first file is changed: the reports in full (into a
    // spool), the map, and the CSV file as it is streamed into its new content. A failure on
    // the way leaves every file as it was.
    if (spool) {
      ReportRun run;
      {
        ActiveReportSpool active(*spool);
        run = RouteOutput(kOutputFile);
      }
      if (const int status = ReportRunStatus(run); status != kExitOk) return status;
    } else if (const int status = CheckAndCalculateSilently(); status != kExitOk) {
      return status;
    }
    std::optional<corvessa::SensitivityGrid> grid;
    if (axes) {
      grid = SilentSensitivityGrid(owner, *axes);
      if (!grid) return kExitInterrupted;
    }
    const corvessa::BreakEven found = break_even.valid() ? break_even.get() : corvessa::BreakEven{};
    if (!options.CsvFile.empty()) {
      const int status = WriteSilentCsv(
          csv_file, [&](const CsvSink& sink) { YearlyResultsCsv(owner, sink, found); },
          "Reports.YearlyResultsCsv", "The yearly results");
      if (status != kExitOk) return status;
    }
    if (grid) {
      const int status = WriteSilentCsv(
          map_file, [&](const CsvSink& sink) { SensitivityGridCsv(*grid, sink); },
          "Reports.SensitivityGridCsv", "The sensitivity map");
      if (status != kExitOk) return status;
    }
    if (!options.JsonFile.empty()) {
      if (const int failure = json_file.Write(ResultsJson(owner, {scenario_file, found, notes}))) {
        SayAbout(json_file.file().name(),
                 "cannot be written: " + shared_utility::WriteFailureReason(failure) +
                     "; it was left as it was.");
        return kExitOutputFailed;
      }
    }
    // The files go in together: every turn taken and every check made before the first one
    // changes (the CSV and JSON files, then the reports appended).
    if (const auto failure = shared_utility::CommitFiles(files)) {
      // The sentence starts with the name of the file that failed.
      const auto failed = std::find_if(outputs.begin(), outputs.end(), [&](const NamedOutput& o) {
        return failure.what.rfind(o.name, 0) == 0;
      });
      SayAbout(failed != outputs.end() ? failed->name : outputs.front().name, failure.what);
      return kExitOutputFailed;
    }
    if (grid) {
      if (const std::optional<std::string> failed = FailedCellsSummary(*grid)) {
        SayAbout(options.SensitivityFile, *failed);
      }
    }
    return kExitOk;
  });
}

}  // namespace tallowin
