/*
 * Writes settings entries to the file named by App().IniFile. A write failure becomes a message,
 * shown at most once per run because of the SettingsWarned flag in the shared app state.
 */
#include "shell/settings.h"

#include "shell/app_state.h"
#include "shell/ui.h"

namespace tallowin {

void WarnSettingsProblem(const std::string& why) {
  AppState& app = App();
  if (app.SettingsWarned) return;
  // The flag is set before the message box, so a call made while the box is open stays silent.
  app.SettingsWarned = true;
  CurrentUi().MessageBox("Settings",
                         "The settings file " + app.IniFile + " cannot be used: " + why +
                             "\n\nThe program carries on with the settings it has; changes to "
                             "them may not be kept for the next start.",
                         Icon::kExclamation, Buttons::kOk);
}

void WriteSettings(const std::vector<shared_utility::ProfileEntry>& entries) {
  // Without an IniFile name the write is skipped with no warning.
  if (App().IniFile.empty()) return;
  try {
    shared_utility::ProfileFile(App().IniFile).WriteEntries(entries);
  } catch (const shared_utility::ProfileFileError& e) {
    // Only ProfileFileError is caught; other exceptions reach the caller.
    WarnSettingsProblem(e.what());
  }
}

void WriteSetting(const std::string& section, const std::string& key, const std::string& value) {
  WriteSettings({{section, key, value}});
}

}  // namespace tallowin
