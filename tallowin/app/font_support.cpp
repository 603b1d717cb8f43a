/*
 * Shows a warning box, then opens the Font dialog at the report font stored in the settings, and
 * writes the chosen name and size back into those settings, all under ShutdownGuard.
 */
#include "app/font_support.h"

#include "app/failure_guard.h"
#include "app/settings.h"
#include "app/ui.h"

namespace tallowin {

void GetFonts() {
  ShutdownGuard("GetFonts", [] {
    Ui& ui = CurrentUi();
    ui.MessageBox("WARNING!",
                  "We strongly recommend the use of "
                  "either the COURIER NEW or the COURIER "
                  "font. Other fonts might not align "
                  "properly, or may cause an error 380.",
                  Icon::kExclamation, Buttons::kOk);
    Settings& settings = ProgramSettings();
    // The dialog opens in the report font's own style: reports are never printed bold.
    const FontChoice chosen =
        ui.FontDialog({settings.ReportFontName, settings.ReportFontSize, settings.ReportFontBold});
    settings.ReportFontName = chosen.name.empty() ? "Courier New" : chosen.name;
    // The size may be fractional: 4.5 becomes 10, while 5 and 12.5 stay as chosen.
    settings.ReportFontSize = chosen.size >= 5 ? chosen.size : 10;
  });
}

}  // namespace tallowin
