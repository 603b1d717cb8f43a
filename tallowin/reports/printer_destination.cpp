/*
 * The paper destination. Begin saves the printer's font and sets the report font; each Emit
 * reserves the block's lines with PrnManager2 before printing the block through OnPaper. Finish
 * restores the saved font only when Begin set it.
 */
#include "reports/printer_destination.h"

#include "app/run_options.h"
#include "app/settings.h"
#include "reports/printer.h"
#include "reports/printer_font.h"
#include "reports/printer_pages.h"

namespace tallowin {

void PrinterDestination::Begin(const std::string&, const std::string&) {
  // In a silent run `font_set_` stays false, so Finish restores nothing.
  if (Options().SilentMode) return;
  const Settings& settings = ProgramSettings();
  SetNewFont(settings.ReportFontName, PrintedReportFontSize(), false, saved_);
  font_set_ = true;
}

void PrinterDestination::Emit(const std::string& block, int16_t lines,
                              const ReportHeadings& headings) {
  PrnManager2(lines, headings.heading1, headings.heading2, headings.heading3);
  CurrentPrinter().Print(OnPaper(block));
}

void PrinterDestination::EndPage() {
  PrnManager2(PageCommand::kEndReportPage);
}

bool PrinterDestination::BreakPage(const ReportHeadings& headings) {
  // A table already continued on a new page gets no break, and false tells the caller not to
  // repeat its headings.
  if (TableContinued()) return false;
  PrnManager2(PageCommand::kBreakWithHeadings, headings.heading1, headings.heading2,
              headings.heading3);
  return true;
}

void PrinterDestination::SetLandscape(bool landscape) {
  CurrentPrinter().SetOrientation(landscape ? PageOrientation::kLandscape
                                            : PageOrientation::kPortrait);
}

void PrinterDestination::SetTableHeading(const std::string& text, int16_t lines) {
  // The qualified name calls the page layer's free function rather than this member.
  tallowin::SetTableHeading(text, lines);
}

void PrinterDestination::Finish() {
  if (font_set_) SetOldFont(saved_);
  // Cleared so that a second Finish does not restore the font again.
  font_set_ = false;
}

}  // namespace tallowin
