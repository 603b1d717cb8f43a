#include "shell/qt/get_ini.h"

#include <QSettings>

#include "corvessa/error.h"
#include "corvessa/money.h"
#include "shared_utility/profile_file.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/mru.h"
#include "shell/qt/program_paths.h"
#include "shell/settings.h"

namespace tallowin {
namespace {

// A value as the profile call gives it: at most 254 characters, cut at its first NUL.
std::string ProfileText(const shared_utility::ProfileFile& ini, const char* section,
                        const char* key, const std::string& default_value) {
  std::string value = ini.WinGetPrivateProfileString(section, key, default_value);
  if (value.size() > 254) value.resize(254);
  if (auto nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
  return value;
}

}  // namespace

void GetIni() {
  try {
    AppState& app = App();
    app.IniFile = (SettingsFolder() + "/Tallowin.ini").toStdString();
    // Dates typed into the input form are read month first.
    QSettings("Vantrell", "Vantrell").setValue("intl/sShortDate", "M/d/yyyy");
    // Read once; a settings file that cannot be read leaves every setting at its default.
    shared_utility::ProfileFile ini(app.IniFile);
    try {
      ini.Read();
    } catch (const shared_utility::ProfileFileError& e) {
      if (e.number() != corvessa::err::kFileNotFound) WarnSettingsProblem(e.what());
    }
    app.HideErrMsg = ini.GetPrivateProfileInt("Hide Error Msg", "380", 0) != 0;
    app.DataPath =
        ProfileText(ini, "Data Files", "Data File Path", DefaultDataFolder().toStdString());
    WriteSetting("Data Files", "Data File Path", app.DataPath);
    if (app.ReadPrinterFont) {
      try {
        app.ReadPrinterFont();
      } catch (const corvessa::Error& e) {
        if (e.number() != corvessa::err::kInvalidProperty) throw;
      }
    }
    std::string font = ProfileText(ini, "User Preferences", "Font Name", "Courier New");
    while (!font.empty() && font.back() == ' ') font.pop_back();
    app.ReportFontName = font;
    const std::string size = ProfileText(ini, "User Preferences", "Font Size", "10");
    try {
      app.ReportFontSize = corvessa::TextToFloat(size);
    } catch (const corvessa::Error&) {
      WarnSettingsProblem("its Font Size \"" + size + "\" is not a number; 10 is used.");
      app.ReportFontSize = 10;
    }
    if (app.MaintMRUList) {
      app.MaintMRUList("");
    } else {
      MaintMRUList("", nullptr);
    }
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ErrorShutdown(CurrentFailure().number, "GetIni");
  }
}

}  // namespace tallowin
