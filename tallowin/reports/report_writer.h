#pragma once
// Where a report's text goes, and the one writer the reports build it with. A report builds
// its text a block of lines at a time and hands each block to its destination: a viewer
// window (screen), the printer's pages, or the silent run's output text file. The report
// procedures are the same for all three; what differs is the destination's business.
#include <cstdint>
#include <string>
#include <string_view>

namespace tallowin {

// A report's three page-heading lines: the owner's name, the second line, the title.
struct ReportHeadings {
  std::string heading1;
  std::string heading2;
  std::string heading3;
};

// Where one run of one report goes (each run has a destination of its own). The run: Begin,
// a block at a time, Finish. What only the printer has (pages, orientation) does nothing
// elsewhere.
class ReportDestination {
 public:
  virtual ~ReportDestination() = default;
  // The screen opens a new viewer with `caption` and `title` (the heading lines) at the top
  // of its text; the printer applies the report font; the file does nothing.
  virtual void Begin(const std::string& caption, const std::string& title) {
    (void)caption, (void)title;
  }
  // A block of `lines` lines, each ending in CR LF: the screen adds it to the viewer's text;
  // the printer reserves its lines on the page (a block is never split across two pages, and
  // a new page begins with `headings`) and prints it; the file adds it to the report.
  virtual void Emit(const std::string& block, int16_t lines, const ReportHeadings& headings) = 0;
  // Printer: the last page of the report, or of a section, ends with its number.
  virtual void EndPage() {}
  // Printer: a new page under `headings` here, unless the table being printed has already
  // gone on to a new page by itself. True when the page was broken.
  virtual bool BreakPage(const ReportHeadings& headings) {
    (void)headings;
    return false;
  }
  // Printer: page orientation for the wide cash-flow sections.
  virtual void SetLandscape(bool landscape) { (void)landscape; }
  // Printer: the column headings of the table now printed, repeated on each page it goes on
  // to.
  virtual void SetTableHeading(const std::string& text, int16_t lines) { (void)text, (void)lines; }
  // The screen shows the viewer; the printer gives back its own font; the file ends the
  // report with one CR LF.
  virtual void Finish() {}
};

// The largest block a report hands on at once.
inline constexpr int16_t kLargestBlock = 40;

// Appends `line` and CR LF to `text`.
void AddLine(std::string& text, const std::string& line);

// The writer of one report run: the block being built, the destination and the headings.
class ReportWriter {
 public:
  ReportWriter(ReportDestination& destination, ReportHeadings headings)
      : destination_(destination), headings_(std::move(headings)) {}

  const ReportHeadings& headings() const { return headings_; }

  // Begins the run; on screen the heading lines stand above the report.
  void Begin(const std::string& caption);
  // A line (CR LF added), or lines that already end in CR LF, into the block.
  void Line(const std::string& text) { AddLine(block_, text); }
  void Append(const std::string& lines) { block_ += lines; }
  // Hands the block, `lines` lines long, to the destination (PrintOrDisplay).
  void Emit(int16_t lines);
  void EndPage() { destination_.EndPage(); }
  bool BreakPage() { return destination_.BreakPage(headings_); }
  void SetLandscape(bool landscape) { destination_.SetLandscape(landscape); }
  void SetTableHeading(const std::string& text, int16_t lines) {
    destination_.SetTableHeading(text, lines);
  }
  void Finish() { destination_.Finish(); }

 private:
  ReportDestination& destination_;
  ReportHeadings headings_;
  std::string block_;
};

// Hands a block of `lines` lines to `destination`. A failure goes to the error reporter
// ("Reports.PrintOrDisplay") and ends the program.
void PrintOrDisplay(ReportDestination& destination, const std::string& block, int16_t lines,
                    const ReportHeadings& headings);

// The reports' horizontal rule: `n` em dashes (U+2014); "" for 0 or less.
std::string GetPrintLine(int n);

// `text` right-aligned in a field of exactly `width` characters, blanks on the left; a longer
// text is cut to its first `width` characters. AppendRightAligned adds that field to `line`.
std::string RightAlign(const std::string& text, size_t width);
void AppendRightAligned(std::string& line, std::string_view text, size_t width);

}  // namespace tallowin
