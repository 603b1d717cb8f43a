#include "reports/printer_destination.h"

#include "reports/printer.h"
#include "shell/app_state.h"

namespace tallowin {

void PrinterDestination::Begin(const std::string&) {
  if (App().SilentMode) return;
  SetNewFont(App().ReportFontName, App().ReportFontSize, false, saved_);
  font_set_ = true;
}

void PrinterDestination::PrnManager2(int16_t n, const std::string& heading1,
                                     const std::string& heading2, const std::string& heading3) {
  tallowin::PrnManager2(n, heading1, heading2, heading3);
}

void PrinterDestination::PrintText(const std::string& text) {
  CurrentPrinter().Print(text);
}

void PrinterDestination::SetLandscape(bool landscape) {
  CurrentPrinter().SetOrientation(landscape ? PageOrientation::kLandscape
                                            : PageOrientation::kPortrait);
}

void PrinterDestination::SetTableHeading(const std::string& text, int16_t lines) {
  tallowin::SetTableHeading(text, lines);
}

bool PrinterDestination::TableContinued() const {
  return tallowin::TableContinued();
}

void PrinterDestination::Finish(const std::string&) {
  if (font_set_) SetOldFont(saved_);
  font_set_ = false;
}

}  // namespace tallowin
