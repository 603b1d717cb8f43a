#pragma once
// Where report text goes: the destination of each report run (screen, printer, or the silent
// run's output text file), the file destination and the spool that appends a run's reports
// whole.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "reports/report_writer.h"
#include "shared_utility/file_io.h"

namespace tallowin {

using OutputMode = int16_t;
inline constexpr OutputMode kOutputScreen = 1;
inline constexpr OutputMode kOutputPrinter = 2;
inline constexpr OutputMode kOutputFile = 3;

// The report text of a silent run, collected until every report is complete and then
// appended to the output text file where `>>` would put it (shared_utility::AppendedFile: the
// same file, whole reports under a lock on the file, the file as it was after a failure), or
// written to standard output for the name "-" (shared_utility::StandardOutput). The file is
// opened when the spool is made, before anything is calculated.
class ReportSpool {
 public:
  explicit ReportSpool(std::string file_name);
  // Why the output file cannot be written; nothing when it can.
  const shared_utility::FileWriteFailure& OpenFailure() const { return open_failure_; }
  void Write(std::string_view text) {
    if (to_standard_output_) {
      standard_output_.Write(text);
    } else {
      file_.Write(text);
    }
  }
  // The output file, to be put in place together with the run's other files
  // (shared_utility::CommitFiles).
  shared_utility::OutputFile& file() {
    if (to_standard_output_) return standard_output_;
    return file_;
  }
  // Appends everything written so far to the output file. A failure raises error 75
  // (path/file access) with the file name and the reason, and leaves the file as it was.
  void AppendToFile();

 private:
  std::string file_name_;
  bool to_standard_output_;
  shared_utility::AppendedFile file_;
  shared_utility::StandardOutput standard_output_;
  shared_utility::FileWriteFailure open_failure_;
};

// While one lives, the reports of mode 3 go to its spool instead of each being appended to
// the output file by itself.
class ActiveReportSpool {
 public:
  explicit ActiveReportSpool(ReportSpool& spool);
  ~ActiveReportSpool();
  ActiveReportSpool(const ActiveReportSpool&) = delete;
  ActiveReportSpool& operator=(const ActiveReportSpool&) = delete;
};

// Mode 3: the report's blocks, then CR LF, go to a spool: the active one of the run, or one
// of its own that Finish appends to `file_name` (a failure raises error 75, path/file
// access, with the file name and the reason, and leaves the file as it was).
class FileDestination : public ReportDestination {
 public:
  explicit FileDestination(std::string file_name);
  void Emit(const std::string& block, int16_t lines, const ReportHeadings& headings) override;
  void Finish() override;

 private:
  std::unique_ptr<ReportSpool> own_;
  ReportSpool* spool_;
};

// The destination of one report run in `mode`: a FileDestination on the run's output file
// for mode 3; for the screen and the printer, what the windows install with
// SetDestinationFactory.
using DestinationFactory = std::function<std::unique_ptr<ReportDestination>(OutputMode mode)>;
void SetDestinationFactory(DestinationFactory factory);
std::unique_ptr<ReportDestination> MakeDestination(OutputMode mode);

}  // namespace tallowin
