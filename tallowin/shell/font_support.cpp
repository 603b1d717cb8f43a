/*
 * Lets the person choose the report font: a warning about fonts that may not align comes first,
 * then the font dialog opens on the current report font and the choice is stored, with defaults
 * for an empty or tiny answer.
 */
#include "shell/font_support.h"

#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/ui.h"

namespace tallowin {

void GetFonts() {
  try {
    Ui& ui = CurrentUi();
    ui.MessageBox("WARNING!",
                  "We strongly recommend the use of "
                  "either the COURIER NEW or the COURIER "
                  "font. Other fonts might not align "
                  "properly, or may cause an error 380.",
                  Icon::kExclamation, Buttons::kOk);
    AppState& app = App();
    // The dialog opens in the report font's own style: reports are never printed bold.
    FontChoice chosen = ui.FontDialog({app.ReportFontName, app.ReportFontSize, app.ReportFontBold});
    // An empty name becomes Courier New, and any size under 5 (say 3) becomes 10; the bold flag is
    // never written back.
    app.ReportFontName = chosen.name.empty() ? "Courier New" : chosen.name;
    app.ReportFontSize = chosen.size >= 5 ? chosen.size : 10;
  } catch (const ProgramExit&) {
    // ProgramExit passes through so an ending already asked for still unwinds; any other failure
    // ends the program through ErrorShutdown.
    throw;
  } catch (...) {
    ErrorShutdown(CurrentFailure().number, "GetFonts");
  }
}

}  // namespace tallowin
