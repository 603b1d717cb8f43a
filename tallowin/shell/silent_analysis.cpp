/*
 * Runs the analyses without windows. It reads sensitivity-map axes from command-line words,
 * calculates the map with Ctrl+C turned into a stop request, and runs a batch over a folder's .qvl
 * files into a CSV summary and optional per-scenario report files. Outcomes are mapped to exit
 * statuses, and problems are told through the current UI's message box; notes go to standard
 * error. A batch checks every output before calculating anything: no output may lie in the batch
 * folder, be another output, or be one of its scenario files. Files are then calculated
 * kBatchShare at a time, and the summary is committed last.
 */
#include "shell/silent_analysis.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <stop_token>
#include <system_error>
#include <thread>

#include "app/calendar.h"
#include "app/exit_codes.h"
#include "app/file_operations.h"
#include "app/run_options.h"
#include "app/ui.h"
#include "corvessa/batch.h"
#include "corvessa/error.h"
#include "corvessa/task_pool.h"
#include "input/chk_data.h"
#include "reports/batch_csv.h"
#include "reports/routing.h"
#include "reports/run_reports.h"
#include "reports/sensitivity_csv.h"
#include "shared_utility/file_io.h"
#include "shared_utility/text.h"
#include "views/dashboard.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;

// The files of a batch are calculated this many at a time, so that memory holds the rows of
// one share whatever the folder holds.
constexpr size_t kBatchShare = 256;

std::string Quoted(const std::string& word) {
  return "\"" + word + "\"";
}

// The property names of the inputs a map can vary, for a message.
std::string InputNames() {
  std::string names;
  for (const corvessa::WhatIfInput& input : corvessa::WhatIfInputs()) {
    // The separator goes before every name but the first, so three inputs give "A, B, C" with no
    // trailing comma.
    if (!names.empty()) names += ", ";
    names += input.property;
  }
  return names;
}

// One axis from its four words; why not when a word cannot be read.
std::optional<std::string> ParseAxis(const std::string* words, corvessa::GridAxis& axis) {
  // words points at four consecutive strings: input name, from, to, steps.
  const corvessa::WhatIfInput* input = corvessa::FindWhatIfInput(words[0]);
  if (!input) {
    return Quoted(words[0]) + " is not an input the map can vary (" + InputNames() + ")";
  }
  const std::optional<int64_t> from = corvessa::ParseWhatIfValue(*input, words[1]);
  const std::optional<int64_t> to = corvessa::ParseWhatIfValue(*input, words[2]);
  // The two ends are checked in order, so when both are unreadable the from word is the one named.
  for (const auto& [value, word] : {std::pair{from, &words[1]}, std::pair{to, &words[2]}}) {
    if (!value) return Quoted(*word) + " is not a value of " + std::string(input->property);
  }
  int32_t steps = 0;
  const std::string& count = words[3];
  // from_chars rejects a sign-less mismatch and an int32 overflow through error; the end check
  // rejects trailing text, so "10x" fails while "10" passes.
  const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), steps);
  if (error != std::errc() || end != count.data() + count.size()) {
    return Quoted(count) + " is not a whole number of values for " + std::string(input->property);
  }
  // The axis keeps the input's property name as found, not the word typed. Whether steps is in
  // range is left to CheckGridAxes in SilentGridAxes.
  axis = {std::string(input->property), *from, *to, steps};
  return std::nullopt;
}

// Why a batch entry that could not be read is not a file to read, or "" when it is one.
std::string NotRegularReason(const fs::path& path) {
  // Errors go into ec, so status never throws. Any error other than not-found gives a type that
  // falls to the default message.
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  switch (status.type()) {
    case fs::file_type::regular:
      return "";
    case fs::file_type::directory:
      return "Not a regular file: a folder.";
    case fs::file_type::fifo:
      return "Not a regular file: a FIFO.";
    case fs::file_type::not_found:
      // fs::status follows links, so not_found together with an existing symlink means a dangling
      // link. A plainly missing file gives "", and the batch's own message stands.
      return fs::is_symlink(path, ec) ? "Not a regular file: a link to a missing file." : "";
    default:
      return "Not a regular file.";
  }
}

// Whether `file` would be written in `folder` or a folder below it.
bool LiesUnder(const fs::path& file, const fs::path& folder) {
  std::error_code ec;
  // weakly_canonical resolves links and ".." in the part of the path that exists, so a name
  // reaching the folder through a link is still caught. The walk starts at the file's folder and
  // climbs toward the root.
  for (fs::path at = fs::weakly_canonical(fs::absolute(file, ec), ec).parent_path(); !at.empty();
       at = at.parent_path()) {
    // equivalent compares file identity, so another spelling of the same folder matches; a folder
    // that does not exist sets ec and compares false.
    if (fs::equivalent(at, folder, ec)) return true;
    // At the root, parent_path() gives the root again, so without this break the loop would never
    // end.
    if (at == at.root_path()) break;
  }
  return false;
}

// Ctrl+C while it lives stops the analysis it hands its token to, instead of the process: the
// signal sets a flag, and a thread of its own passes the flag on as a stop request.
std::atomic<bool> g_interrupted{false};
// Only a lock-free atomic may be written from a signal handler.
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

class InterruptStop {
 public:
  // Clears any flag left from an earlier run, installs the handler and keeps the previous action
  // for the destructor.
  InterruptStop() {
    g_interrupted = false;
    struct sigaction action {};
    // The lambda captures nothing, so it converts to the plain function pointer that sa_handler
    // needs.
    action.sa_handler = [](int) { g_interrupted = true; };
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &previous_);
    // The handler only sets the flag. This thread polls it every 50 ms, passes it on as one stop
    // request, and ends.
    watcher_ = std::jthread([this](std::stop_token done) {
      while (!done.stop_requested()) {
        if (g_interrupted) {
          source_.request_stop();
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
  }
  ~InterruptStop() {
    // The watcher is stopped and joined before the earlier handler is restored, so it is no longer
    // reading the flag or source_ when the object goes.
    watcher_.request_stop();
    watcher_.join();
    ::sigaction(SIGINT, &previous_, nullptr);
  }
  InterruptStop(const InterruptStop&) = delete;
  InterruptStop& operator=(const InterruptStop&) = delete;

  std::stop_token token() const { return source_.get_token(); }

 private:
  // The SIGINT action in place before construction, put back by the destructor.
  struct sigaction previous_ {};
  // Source of the token handed to the analysis; only the watcher requests a stop on it.
  std::stop_source source_;
  std::jthread watcher_;
};

// A count with its thousands grouped, "1,681".
std::string Count(size_t n) {
  return corvessa::NumberForm(corvessa::Currency::FromUnits(static_cast<int64_t>(n)));
}

// The reports of one scenario of a batch appended to `report_file` as a single run appends
// them: both made in full, then appended whole under the file's lock. Answers the exit
// status; what went wrong is said.
int AppendScenarioReports(const std::string& scenario_file, const std::string& report_file) {
  // OutputFile names this scenario's report file for the report run that follows.
  Options().OutputFile = report_file;
  ReportSpool spool(report_file);
  if (const auto& failure = spool.OpenFailure()) {
    SayAbout(report_file, failure.what);
    return kExitOutputFailed;
  }
  const SilentSubject subject(scenario_file);
  // A scenario that does not load ends with OpenStatus's code before anything is spooled.
  if (const int status = OpenStatus(OpenFile(scenario_file)); status != kExitOk) return status;
  ReportRun run;
  {
    // The spool is active only within this block, and it is released before the run's status is
    // judged or the file committed.
    ActiveReportSpool active(spool);
    run = RouteOutput(kOutputFile);
  }
  if (const int status = ReportRunStatus(run); status != kExitOk) return status;
  // The spooled reports reach the file only after a run that answered kDone.
  if (const auto failure = shared_utility::CommitFiles({&spool.file()})) {
    SayAbout(report_file, failure.what);
    return kExitOutputFailed;
  }
  return kExitOk;
}

}  // namespace

// Old and unreadable files count as load failures; every other result that is not kLoaded counts
// as missing input.
int OpenStatus(OpenResult result) {
  switch (result) {
    case OpenResult::kLoaded:
      return kExitOk;
    case OpenResult::kOldVersion:
    case OpenResult::kUnreadable:
      return kExitLoadFailed;
    default:
      return kExitInputMissing;
  }
}

// kNothingChosen, like any value not listed, falls through to kExitFailure.
int ReportRunStatus(ReportRun run) {
  switch (run) {
    case ReportRun::kDone:
      return kExitOk;
    case ReportRun::kChecksFailed:
      return kExitChecksFailed;
    case ReportRun::kRefused:
      return kExitCalcFailed;
    case ReportRun::kNothingChosen:
      break;
  }
  return kExitFailure;
}

void SayAbout(const std::string& file, const std::string& text) {
  const SilentSubject about(file);
  CurrentUi().MessageBox("WARNING", text, Icon::kCritical, Buttons::kOk);
}

// Notes skip the UI and go to standard error, one "NOTE:" line each.
void SayNotes(const std::string& file, const std::vector<std::string>& notes) {
  for (const std::string& note : notes) std::cerr << "NOTE: " << SilentLine(file, note) << '\n';
}

bool OpenOutputFile(shared_utility::ReplacedFile& file, const std::string& name) {
  if (const auto failure = file.Open(name)) {
    SayAbout(name, failure.what);
    return false;
  }
  return true;
}

// Inputs are indexed by file key first. Each output is then checked against the outputs before it
// and against every input, and the first clash found is said. For example, /csv and a report file
// that are one file through a link give "is the same file as …", while the same name given twice
// gives "is named for two outputs".
bool OutputsClash(const std::vector<NamedOutput>& outputs, const std::vector<ReadFile>& inputs,
                  const std::string& inputs_are) {
  // By key, so that a batch of thousands of files is compared in one pass.
  std::map<shared_utility::FileKey, const ReadFile*> read;
  for (const ReadFile& input : inputs) read.emplace(input.key, &input);
  std::map<shared_utility::FileKey, const NamedOutput*> written;
  const std::string own = ": give each output a file of its own.";
  for (const NamedOutput& output : outputs) {
    // The key is already present, so two outputs are one file; the earlier output is the one
    // named.
    if (const auto [at, added] = written.emplace(output.key, &output); !added) {
      const NamedOutput& first = *at->second;
      const std::string both = " (" + first.switch_name + " and " + output.switch_name + ")";
      SayAbout(first.name, first.name == output.name
                               ? "is named for two outputs" + both + own
                               : "is the same file as " + output.name + both + own);
      return true;
    }
    if (const auto at = read.find(output.key); at != read.end()) {
      SayAbout(output.name, "is " + inputs_are + " " + at->second->name +
                                " (by another name or through a link), which " +
                                output.switch_name + " would overwrite" + own);
      return true;
    }
  }
  return false;
}

std::optional<std::string> ParseGridAxes(const std::vector<std::string>& words,
                                         corvessa::GridAxis& across, corvessa::GridAxis& down) {
  // With no words, the axes passed in are left as they are.
  if (words.empty()) return std::nullopt;
  // Exactly eight words are needed, two axes of four; five words, say, answer "(5 given)".
  if (words.size() != 8) {
    return "/sensitivity takes the file name alone, or followed by eight words: INPUT FROM TO "
           "STEPS INPUT FROM TO STEPS (" +
           std::to_string(words.size()) + " given)";
  }
  // Both axes are read into locals, so across and down change only when both parse.
  corvessa::GridAxis first;
  corvessa::GridAxis second;
  if (auto why = ParseAxis(&words[0], first)) return why;
  if (auto why = ParseAxis(&words[4], second)) return why;
  across = first;
  down = second;
  return std::nullopt;
}

std::optional<std::pair<corvessa::GridAxis, corvessa::GridAxis>> SilentGridAxes(
    const corvessa::Owner& scenario, const std::vector<std::string>& words) {
  // The defaults go in first, and ParseGridAxes leaves them in place when no words were given.
  std::pair axes{corvessa::DefaultAcrossAxis(), corvessa::DefaultDownAxis()};
  std::optional<std::string> why = ParseGridAxes(words, axes.first, axes.second);
  // Axes are checked against the scenario only once they parse; otherwise the parse reason is what
  // is shown.
  if (!why) why = corvessa::CheckGridAxes(scenario, axes.first, axes.second);
  if (!why) return axes;
  CurrentUi().MessageBox("WARNING", "The sensitivity map cannot be made: " + *why, Icon::kCritical,
                         Buttons::kOk);
  return std::nullopt;
}

std::optional<corvessa::SensitivityGrid> SilentSensitivityGrid(
    const corvessa::Owner& scenario,
    const std::pair<corvessa::GridAxis, corvessa::GridAxis>& axes) {
  // Lives through the whole calculation; its destructor restores the earlier Ctrl+C handling on
  // every return path.
  const InterruptStop interrupt;
  corvessa::WhatIfRun run;
  run.check = ProgramInputCheck();
  run.stop = interrupt.token();
  // Progress is drawn only on a terminal, where "\r" rewrites one line in place.
  const bool show_progress = ::isatty(STDERR_FILENO) == 1;
  int shown_percent = -1;
  if (show_progress) {
    run.progress = [&](size_t done, size_t total) {
      // Whole percents: with 1681 cells, done = 17 gives 1700 / 1681 = 1 %. A line is printed only
      // when the percent changes.
      const int percent = static_cast<int>(done * 100 / total);
      if (percent == shown_percent) return;
      shown_percent = percent;
      std::fprintf(stderr, "\rSensitivity map: %zu of %zu scenarios calculated (%d %%)", done,
                   total, percent);
      std::fflush(stderr);
    };
  }
  corvessa::SensitivityGrid grid =
      corvessa::RunSensitivityGrid(scenario, axes.first, axes.second, run);
  // shown_percent stays -1 unless a line was printed, so the newline ends only a progress line
  // that was drawn.
  if (shown_percent >= 0) std::fputs("\n", stderr);
  // Any grid that is not complete is taken as stopped, and no partial map is returned.
  if (grid.complete) return grid;
  CurrentUi().MessageBox(
      "WARNING", "Stopped (Ctrl+C) before the sensitivity map was complete: no file was written.",
      Icon::kCritical, Buttons::kOk);
  return std::nullopt;
}

std::optional<std::string> FailedCellsSummary(const corvessa::SensitivityGrid& grid) {
  // Cells are grouped by status text and reason together, so the same reason under two statuses
  // counts twice.
  std::map<std::string, size_t> reasons;
  size_t failed = 0;
  for (const corvessa::WhatIfResult& cell : grid.cells) {
    if (cell.Calculated()) continue;
    ++failed;
    ++reasons[std::string(WhatIfStatusText(cell.status)) + ": " + cell.reason];
  }
  if (failed == 0) return std::nullopt;
  // On a tie max_element keeps the first, so among the most common reasons the one whose key sorts
  // first is named.
  const auto most =
      std::max_element(reasons.begin(), reasons.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  // For example, 12 failed of 1681 gives "12 of 1,681 cells have no figures; the most common
  // reason (9 cells): …".
  return Count(failed) + " of " + Count(grid.cells.size()) +
         " cells have no figures; the most common reason (" + Count(most->second) +
         " cells): " + most->first;
}

int RunSilentBatch(const std::string& folder, const std::string& summary_file,
                   const std::string& report_folder) {
  std::error_code ec;
  // Errors fold into ec, so a missing path and a path that is not a folder answer alike.
  if (!fs::is_directory(folder, ec)) {
    SayAbout(folder, "is not an existing folder.");
    return kExitInputMissing;
  }
  shared_utility::ReplacedFile summary;
  // The summary is opened before the checks because its key is needed in the clash test.
  if (!OpenOutputFile(summary, summary_file)) return kExitOutputFailed;
  // (A report file in the report folder stands for the folder.)
  for (const auto& [output, written] :
       {std::pair{summary_file, summary_file},
        std::pair{report_folder, (fs::path(report_folder) / "NAME.txt").string()}}) {
    // An empty output, such as no report folder, is skipped.
    if (!output.empty() && LiesUnder(written, folder)) {
      SayAbout(output, "would be written in the batch folder " + folder +
                           ", which a batch only reads: give one outside it.");
      return kExitUsage;
    }
  }
  if (!report_folder.empty() && !fs::is_directory(report_folder, ec)) {
    SayAbout(report_folder,
             "is not an existing folder: with /batch, /output names the folder of the report "
             "files.");
    return kExitOutputFailed;
  }
  std::vector<fs::path> files;
  // Listing stops at the first error, which is said below.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // At least one character must come before ".qvl". Names starting with a dot are skipped, and
    // the extension matches in any case.
    if (name.size() > 4 && name[0] != '.' && shared_utility::EndsWithNoCase(name, ".qvl")) {
      files.push_back(it->path());
    }
  }
  if (ec) {
    SayAbout(folder, "cannot be read: " + ec.message() + ".");
    return kExitLoadFailed;
  }
  if (files.empty()) {
    SayAbout(folder, "holds no scenario files (*.qvl); nothing was written.");
    return kExitInputMissing;
  }
  // Sorting by file name fixes the order of rows and report files whatever order the directory
  // gives.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  // Every report file is tried before anything is calculated, and no output may be another
  // output or a scenario file of the folder.
  std::vector<std::string> report_files;
  if (!report_folder.empty()) {
    for (const fs::path& file : files) {
      const std::string name = file.filename().string();
      report_files.push_back(
          (fs::path(report_folder) / (name.substr(0, name.size() - 4) + ".txt")).string());
    }
  }
  std::vector<NamedOutput> outputs = {{"/csv", summary_file, summary.key()}};
  for (size_t i = 0; i < report_files.size(); ++i) {
    shared_utility::AppendedFile report;
    // Every report file is opened now, so an unusable one stops the batch before anything is
    // calculated.
    if (const auto failure = report.Open(report_files[i])) {
      SayAbout(report_files[i], failure.what);
      return kExitOutputFailed;
    }
    outputs.push_back(
        {"/output for " + files[i].filename().string(), report_files[i], report.key()});
  }
  std::vector<ReadFile> inputs;
  for (const fs::path& file : files) {
    // A scenario whose key cannot be read is left out of the clash test.
    if (const auto key = shared_utility::FileKeyOf(file.string())) {
      inputs.push_back({file.string(), *key});
    }
  }
  if (OutputsClash(outputs, inputs, "a scenario file of the batch folder,")) return kExitUsage;

  size_t failed = 0;
  int reports_status = kExitOk;
  corvessa::TaskPool pool;
  corvessa::WhatIfRun run;
  run.pool = &pool;
  run.check = ProgramInputCheck();
  // The year is read once, and every scenario's notes are made against it.
  const corvessa::ScenarioNotes notes = [current_year = SystemYear()](const corvessa::Owner& o) {
    return PlausibilityNotes(o, current_year);
  };
  try {
    WriteCsvRows(
        summary,
        [&](const CsvSink& sink) {
          sink(CsvRow(BatchCsvColumns()));
          // With 600 files the shares are 0–255, 256–511 and 512–599.
          for (size_t first = 0; first < files.size(); first += kBatchShare) {
            const size_t last = std::min(files.size(), first + kBatchShare);
            std::vector<std::string> share;
            for (size_t i = first; i < last; ++i) share.push_back(files[i].string());
            std::vector<corvessa::BatchRow> rows = corvessa::RunBatch(share, run, notes);
            for (size_t i = 0; i < rows.size(); ++i) {
              corvessa::BatchRow& row = rows[i];
              // Notes are said for every file, whether it was calculated or not.
              SayNotes(share[i], row.notes);
              if (row.status == corvessa::BatchStatus::kNotRead) {
                // A file that was not read gets a plainer reason when it is a folder, a FIFO or a
                // dangling link; otherwise RunBatch's message stays.
                if (std::string why = NotRegularReason(files[first + i]); !why.empty()) {
                  row.message = why;
                }
              }
              // Reports are made only for calculated scenarios; failed ones are counted and still
              // get a summary row.
              if (row.status != corvessa::BatchStatus::kCalculated) {
                ++failed;
              } else if (!report_files.empty()) {
                reports_status = AppendScenarioReports(share[i], report_files[first + i]);
                // Returning ends the row writer at once, before this file's row, and the status is
                // checked after WriteCsvRows.
                if (reports_status != kExitOk) return;
              }
              sink(BatchCsvRow(files[first + i].filename().string(), row));
            }
          }
        },
        "MainMod.RunBatch", "The batch summary");
  } catch (const corvessa::Error& e) {
    // An error raised while the rows are written is said about the summary file.
    SayAbout(summary_file, e.description());
    return kExitOutputFailed;
  }
  // A report file that could not be written stops the batch: the summary is not written.
  if (reports_status != kExitOk) return reports_status;
  // The summary's turn on its file comes only now: nothing waits on it while the batch is
  // calculated.
  if (const auto failure = shared_utility::CommitFiles({&summary})) {
    SayAbout(summary_file, "The batch summary could not be written: " + failure.what);
    return kExitOutputFailed;
  }
  // When some scenarios fail, the summary is still written but the answer is kExitSomeFailed, for
  // example "3 of 600 scenario files have no figures".
  if (failed == 0) return kExitOk;
  SayAbout(folder, Count(failed) + " of " + Count(files.size()) +
                       " scenario files have no figures; " + summary_file + " says why.");
  return kExitSomeFailed;
}

}  // namespace tallowin
