#include "shell/silent_analysis.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stop_token>
#include <system_error>
#include <thread>

#include "app/exit_codes.h"
#include "app/ui.h"
#include "corvessa/batch.h"
#include "corvessa/error.h"
#include "corvessa/task_pool.h"
#include "input/chk_data.h"
#include "reports/batch_csv.h"
#include "shared_utility/file_io.h"
#include "shared_utility/text.h"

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
    if (!names.empty()) names += ", ";
    names += input.property;
  }
  return names;
}

// One axis from its four words; why not when a word cannot be read.
std::optional<std::string> ParseAxis(const std::string* words, corvessa::GridAxis& axis) {
  const corvessa::WhatIfInput* input = corvessa::FindWhatIfInput(words[0]);
  if (!input) {
    return Quoted(words[0]) + " is not an input the map can vary (" + InputNames() + ")";
  }
  const std::optional<int64_t> from = corvessa::ParseWhatIfValue(*input, words[1]);
  const std::optional<int64_t> to = corvessa::ParseWhatIfValue(*input, words[2]);
  for (const auto& [value, word] : {std::pair{from, &words[1]}, std::pair{to, &words[2]}}) {
    if (!value) return Quoted(*word) + " is not a value of " + std::string(input->property);
  }
  int32_t steps = 0;
  const std::string& count = words[3];
  const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), steps);
  if (error != std::errc() || end != count.data() + count.size()) {
    return Quoted(count) + " is not a whole number of values for " + std::string(input->property);
  }
  axis = {std::string(input->property), *from, *to, steps};
  return std::nullopt;
}

// Why a batch entry that could not be read is not a file to read, or "" when it is one.
std::string NotRegularReason(const fs::path& path) {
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
      return fs::is_symlink(path, ec) ? "Not a regular file: a link to a missing file." : "";
    default:
      return "Not a regular file.";
  }
}

// Whether `file` would be written in `folder` or a folder below it.
bool LiesUnder(const fs::path& file, const fs::path& folder) {
  std::error_code ec;
  for (fs::path at = fs::weakly_canonical(fs::absolute(file, ec), ec).parent_path(); !at.empty();
       at = at.parent_path()) {
    if (fs::equivalent(at, folder, ec)) return true;
    if (at == at.root_path()) break;
  }
  return false;
}

// Ctrl+C while it lives stops the analysis it hands its token to, instead of the process: the
// signal sets a flag, and a thread of its own passes the flag on as a stop request.
std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

class InterruptStop {
 public:
  InterruptStop() {
    g_interrupted = false;
    struct sigaction action {};
    action.sa_handler = [](int) { g_interrupted = true; };
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &previous_);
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
    watcher_.request_stop();
    watcher_.join();
    ::sigaction(SIGINT, &previous_, nullptr);
  }
  InterruptStop(const InterruptStop&) = delete;
  InterruptStop& operator=(const InterruptStop&) = delete;

  std::stop_token token() const { return source_.get_token(); }

 private:
  struct sigaction previous_ {};
  std::stop_source source_;
  std::jthread watcher_;
};

}  // namespace

void SilentWarning(const std::string& text) {
  CurrentUi().MessageBox("WARNING", text, Icon::kCritical, Buttons::kOk);
}

bool OpenOutputFile(shared_utility::ReplacedFile& file, const std::string& name) {
  if (const auto failure = file.Open(name)) {
    SilentWarning(failure.what);
    return false;
  }
  return true;
}

bool NamedTwice(const std::vector<shared_utility::OutputFile*>& files) {
  for (size_t i = 0; i < files.size(); ++i) {
    for (size_t j = i + 1; j < files.size(); ++j) {
      if (files[i]->key() == files[j]->key()) {
        const std::string& first = files[i]->name();
        const std::string& second = files[j]->name();
        SilentWarning((first == second ? first + " is named for two outputs"
                                       : first + " and " + second + " are the same file") +
                      ": give each output a file of its own.");
        return true;
      }
    }
  }
  return false;
}

std::optional<std::string> ParseGridAxes(const std::vector<std::string>& words,
                                         corvessa::GridAxis& across, corvessa::GridAxis& down) {
  if (words.empty()) return std::nullopt;
  if (words.size() != 8) {
    return "/sensitivity takes the file name alone, or followed by eight words: INPUT FROM TO "
           "STEPS INPUT FROM TO STEPS (" +
           std::to_string(words.size()) + " given)";
  }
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
  std::pair axes{corvessa::DefaultAcrossAxis(), corvessa::DefaultDownAxis()};
  std::optional<std::string> why = ParseGridAxes(words, axes.first, axes.second);
  if (!why) why = corvessa::CheckGridAxes(scenario, axes.first, axes.second);
  if (!why) return axes;
  SilentWarning("The sensitivity map cannot be made: " + *why);
  return std::nullopt;
}

std::optional<corvessa::SensitivityGrid> SilentSensitivityGrid(
    const corvessa::Owner& scenario,
    const std::pair<corvessa::GridAxis, corvessa::GridAxis>& axes) {
  const InterruptStop interrupt;
  corvessa::WhatIfRun run;
  run.check = ProgramInputCheck();
  run.stop = interrupt.token();
  const bool show_progress = ::isatty(STDERR_FILENO) == 1;
  int shown_percent = -1;
  if (show_progress) {
    run.progress = [&](size_t done, size_t total) {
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
  if (shown_percent >= 0) std::fputs("\n", stderr);
  if (grid.complete) return grid;
  SilentWarning("Stopped (Ctrl+C) before the sensitivity map was complete: no file was written.");
  return std::nullopt;
}

int RunSilentBatch(const std::string& folder, const std::string& summary_file) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    SilentWarning("The batch folder " + folder + " is not an existing folder.");
    return kExitInputMissing;
  }
  shared_utility::ReplacedFile summary;
  if (!OpenOutputFile(summary, summary_file)) return kExitOutputFailed;
  if (LiesUnder(summary_file, folder)) {
    SilentWarning("The summary " + summary_file + " would be written in the batch folder " +
                  folder + ": give a file outside it.");
    return kExitUsage;
  }
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > 4 && shared_utility::EndsWithNoCase(name, ".qvl")) {
      files.push_back(it->path());
    }
  }
  if (ec) {
    SilentWarning("The batch folder " + folder + " cannot be read: " + ec.message() + ".");
    return kExitLoadFailed;
  }
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });

  size_t failed = 0;
  corvessa::TaskPool pool;
  corvessa::WhatIfRun run;
  run.pool = &pool;
  run.check = ProgramInputCheck();
  try {
    WriteCsvRows(
        summary,
        [&](const CsvSink& sink) {
          sink(CsvRow(BatchCsvColumns()));
          for (size_t first = 0; first < files.size(); first += kBatchShare) {
            const size_t last = std::min(files.size(), first + kBatchShare);
            std::vector<std::string> share;
            for (size_t i = first; i < last; ++i) share.push_back(files[i].string());
            std::vector<corvessa::BatchRow> rows = corvessa::RunBatch(share, run);
            for (size_t i = 0; i < rows.size(); ++i) {
              corvessa::BatchRow& row = rows[i];
              if (row.status == corvessa::BatchStatus::kNotRead) {
                if (std::string why = NotRegularReason(files[first + i]); !why.empty()) {
                  row.message = why;
                }
              }
              if (row.status != corvessa::BatchStatus::kCalculated) ++failed;
              sink(BatchCsvRow(files[first + i].filename().string(), row));
            }
          }
        },
        "MainMod.RunBatch", "The batch summary");
  } catch (const corvessa::Error& e) {
    SilentWarning(e.description());
    return kExitOutputFailed;
  }
  // The summary's turn on its file comes only now: nothing waits on it while the batch is
  // calculated.
  if (const auto failure = shared_utility::CommitFiles({&summary})) {
    SilentWarning("The batch summary could not be written to " + summary_file + ": " +
                  failure.what);
    return kExitOutputFailed;
  }
  if (failed == 0) return kExitOk;
  SilentWarning(std::to_string(failed) + " of " + std::to_string(files.size()) +
                " scenario files have no figures; " + summary_file + " says why.");
  return kExitSomeFailed;
}

}  // namespace tallowin
