#pragma once
// The report font on the printer: set for a print run and put back after it, with a warning
// and the font dialog when the printer lacks it; and the size it is printed at, made small
// enough for the widest lines of the reports to fit the page.
#include <string>

#include "reports/report_writer.h"

namespace tallowin {

// A printer font saved by SetNewFont and given back to SetOldFont.
struct FontInfo {
  std::string FontName;
  float FontSize = 0;
  bool FontBold = false;
};

// Saves the printer's font into `saved` and sets the given one. A font the printer refuses
// brings the warning window (unless HideErrMsg) and the font dialog, and is tried again with
// the report font chosen there, for as long as the printer refuses it. When the dialog gives
// back the refused font unchanged (cancelled), the printer keeps the font it has.
void SetNewFont(const std::string& name, float size, bool bold, FontInfo& saved);
// Puts the saved font back; a refused font leaves the rest, with the warning window when it
// is the report font (the person's choice).
void SetOldFont(const FontInfo& saved);

// A font size as the warning texts show it: 10, 10.5.
std::string FontSizeText(float size);

// The widest line of some reports on each kind of page, in characters from the left margin
// (the heading lines counted from their column).
struct WidestLines {
  int portrait = 0;
  int landscape = 0;
};

// A destination that prints nothing and measures: the widest line of every report run into
// it, by the orientation its section is printed in.
class WidthProbe : public ReportDestination {
 public:
  void Emit(const std::string& block, int16_t lines, const ReportHeadings& headings) override;
  void SetLandscape(bool landscape) override { landscape_ = landscape; }
  const WidestLines& widest() const { return widest_; }

 private:
  void Measure(const std::string& text, int first_column);
  bool landscape_ = false;
  WidestLines widest_;
};

// The largest report font size, at most `size` and in steps of half a point, at which lines
// as wide as `widest` fit the printable width of the page in their orientation, measured on
// the printer in force with its current font face; `size` when they fit (or nothing was
// measured). The printer's font size and orientation are as they were afterwards.
float FittingFontSize(float size, const WidestLines& widest);

// The size the report font is printed at: the size chosen (Settings), or while a report
// whose widest lines do not fit the page at that size is printed, the size that fits it.
float PrintedReportFontSize();
// Sets the printed size while it lives (the printing of one report).
class PrintRunFontSize {
 public:
  explicit PrintRunFontSize(float size);
  ~PrintRunFontSize();
  PrintRunFontSize(const PrintRunFontSize&) = delete;
  PrintRunFontSize& operator=(const PrintRunFontSize&) = delete;
};

}  // namespace tallowin
