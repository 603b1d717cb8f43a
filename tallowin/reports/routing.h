#pragma once
// Report output routing. Every report builds its text a block of lines at a time and hands
// each block to PrintOrDisplay; where the text goes is the business of a ReportDestination:
// a viewer window (screen, mode 1), the printer's pages (mode 2) or the silent run's output
// text file (mode 3). The report procedures are the same for all three.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "shared_utility/file_io.h"

namespace tallowin {

using OutputMode = int16_t;
inline constexpr OutputMode kOutputScreen = 1;
inline constexpr OutputMode kOutputPrinter = 2;
inline constexpr OutputMode kOutputFile = 3;

// Page manager commands (PrnManager2), besides a count of 1 to 40 lines to reserve.
inline constexpr int16_t kPageBreakWithHeadings = -300;
inline constexpr int16_t kEndReportPage = -200;
inline constexpr int16_t kEndPrintDocument = -100;
inline constexpr int16_t kLargestBlock = 40;

// Where one run of one report goes. Each report run gets a destination of its own; the
// report calls only what its mode uses (the run protocol: begin, emit blocks, finish).
class ReportDestination {
 public:
  virtual ~ReportDestination() = default;
  // Begin: the screen opens a new viewer with this caption; the printer applies the report
  // font; the file does nothing.
  virtual void Begin(const std::string& caption) { (void)caption; }
  // Screen: replaces the viewer's text (the title lines only the screen shows).
  virtual void SetText(const std::string& text) { (void)text; }
  // Screen: appends a block to the viewer's text.
  virtual void AppendText(const std::string& text) { (void)text; }
  // Printer: the page manager; `n` lines to reserve (1 to 40) or a command (-300, -200,
  // -100).
  virtual void PrnManager2(int16_t n, const std::string& heading1, const std::string& heading2,
                           const std::string& heading3) {
    (void)n, (void)heading1, (void)heading2, (void)heading3;
  }
  // Printer: prints a block as it stands (its own CR LF pairs end its lines).
  virtual void PrintText(const std::string& text) { (void)text; }
  // Printer: page orientation for the wide cash-flow sections.
  virtual void SetLandscape(bool landscape) { (void)landscape; }
  // Printer: the column headings of the table now printed, repeated on each page it goes
  // on to; and whether it has gone on to a new page by itself.
  virtual void SetTableHeading(const std::string& text, int16_t lines) { (void)text, (void)lines; }
  virtual bool TableContinued() const { return false; }
  // Finish: the screen shows the viewer; the printer restores its font; the file appends
  // `buffer` (the whole report, or what is left of it) and one CR LF.
  virtual void Finish(const std::string& buffer) { (void)buffer; }
  // File: true when the blocks are handed on as they come (AppendText) instead of collected
  // in the buffer, so that memory holds one block, not the whole report.
  virtual bool Streams() const { return false; }
};

// The report text of a silent run, collected in an unnamed file beside the output text file
// until every report is complete; then appended to the output file in one whole-file
// replacement: the file holds its old bytes, or its old bytes followed by all of this run's
// reports, never a part of one, even when the program is killed. Runs appending to one file
// at the same time take turns, and none loses another's reports.
class ReportSpool {
 public:
  explicit ReportSpool(std::string file_name);
  void Write(std::string_view text) { spool_.Write(text); }
  // Appends everything written so far to the output file. A failure raises error 75
  // (path/file access) with the file name and the reason, and leaves the file as it was.
  void AppendToFile();

 private:
  std::string file_name_;
  shared_utility::SpoolFile spool_;
};

// While one lives, the reports of mode 3 go to its spool instead of each being appended to
// OutputFile by itself.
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
  void AppendText(const std::string& text) override;
  void Finish(const std::string& buffer) override;
  bool Streams() const override { return true; }

 private:
  std::unique_ptr<ReportSpool> own_;
  ReportSpool* spool_;
};

// The destination of one report run in `mode`: a FileDestination on OutputFile for mode 3;
// for the screen and the printer, what the windows install with SetDestinationFactory.
using DestinationFactory = std::function<std::unique_ptr<ReportDestination>(OutputMode mode)>;
void SetDestinationFactory(DestinationFactory factory);
std::unique_ptr<ReportDestination> MakeDestination(OutputMode mode);

// Hands a block of `n_lines` lines to the destination. Screen: appended to the viewer,
// returns "". Printer: lines reserved with the page manager, then printed, returns "".
// File (any other mode): handed on and "" returned when the destination streams; otherwise
// `buffer` comes back unchanged, so that it collects the whole report.
std::string PrintOrDisplay(ReportDestination& destination, OutputMode mode, std::string buffer,
                           int16_t n_lines, const std::string& heading1,
                           const std::string& heading2, const std::string& heading3);

// The reports' horizontal rule: `n` em dashes (U+2014); "" for 0 or less.
std::string GetPrintLine(int n);

// Rn(s): `text` right-aligned in a field of exactly `width` characters, blanks on the left;
// a longer text is cut to its first `width` characters.
std::string RightAlign(const std::string& text, size_t width);

// How a report run through RunReports ended.
enum class ReportRun { kDone, kChecksFailed, kNothingChosen };

// Entry of the report commands: runs the chosen reports for the current scenario in
// `mode`. A failure goes to the error reporter ("Reports.RouteOutput").
ReportRun RouteOutput(OutputMode mode);

// The shared handler of the report procedures, for the failure in flight (call only inside
// a catch block): a scenario with no data (error 10005) outside a silent run gets the
// "Notice" box, the main window is shown and the call returns; so does an amount or year out
// of range (TellOverflow); every other failure goes to the error reporter with `location`
// and ends the program.
void HandleReportFailure(const std::string& location);

// Outside a silent run, for the failure in flight (call only inside a catch block): an
// amount or a year that left its range (error 6) is the scenario's problem, not the
// program's. Says so and answers true; the command then returns to the window with the
// inputs as they are.
bool TellOverflow();

// Exit status for a report failure in flight: a failed write of the output file, an amount
// out of range (the calculation), or any other failure. Call only inside a catch block.
int ReportFailureStatus();

}  // namespace tallowin
