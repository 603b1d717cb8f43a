/*
 * Loads the settings at an interactive start, inside ShutdownGuard. It saves the short date
 * format, reads Tallowin.ini from the settings folder given the default data folder, and then
 * reads the printer font and the recent-files list.
 */
#include "shell/qt/get_ini.h"

#include "app/failure_guard.h"
#include "app/mru.h"
#include "app/qt/program_paths.h"
#include "app/settings.h"
#include "app/window_hooks.h"
#include "corvessa/error.h"

namespace tallowin {

void GetIni() {
  ShutdownGuard("GetIni", [] {
    Settings& settings = ProgramSettings();
    settings.SaveShortDateFormat();
    settings.Load((SettingsFolder() + "/Tallowin.ini").toStdString(),
                  DefaultDataFolder().toStdString());
    try {
      Windows().ReadPrinterFont();
    } catch (const corvessa::Error& e) {
      // Only the invalid-property error is passed over; any other error is rethrown to the guard.
      if (e.number() != corvessa::err::kInvalidProperty) throw;
    }
    const WindowHooks& windows = Windows();
    // The window hook is used when one is installed; otherwise the plain MaintMRUList runs with no
    // window.
    if (windows.maint_mru_list) {
      windows.MaintMRUList("");
    } else {
      MaintMRUList("", nullptr);
    }
  });
}

}  // namespace tallowin
