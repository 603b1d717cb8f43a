#pragma once
// The program's settings: the settings file Tallowin.ini (sections "Data Files", "User
// Preferences" and "Hide Error Msg") and the per-user store (the main window's placement in
// "Settings", the date format in "intl"). This class is the only code that knows their keys.
//
// The settings file is not the person's work: when it cannot be read or written (an
// unwritable configuration folder, a folder or FIFO in its place, a read-only or damaged file)
// the person is told once per run and the program carries on with the settings it has; such
// a failure never ends the program. A silent run has no settings file (IniFile is empty) and
// no per-user store: nothing is read or written then.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shared_utility {
struct ProfileEntry;
}

namespace tallowin {

// The per-user settings store, keys "group/key": QSettings in the windowed program.
class UserStore {
 public:
  virtual ~UserStore() = default;
  // The stored value as a number; empty when it is missing or not a number.
  virtual std::optional<float> Number(const std::string& key) const = 0;
  virtual void SetText(const std::string& key, const std::string& value) = 0;
};

// The main window's placement, in twips (1/1440 inch).
struct WindowPlacement {
  float left = 1000;
  float top = 1000;
  float width = 6500;
  float height = 6500;
  bool stored = false;  // an earlier run kept some of it; false the first time
};

class Settings {
 public:
  std::string IniFile;          // the settings file; empty in a silent run
  std::string DataPath;         // "Data File Path": the folder the file dialogs offer
  bool HideErrMsg = false;      // "380" of "Hide Error Msg": the font warnings silenced
  std::string ReportFontName;   // "Font Name": the font of printed reports
  float ReportFontSize = 0;     // "Font Size", in points
  bool ReportFontBold = false;  // reports are never printed bold
  // The printer's font as found at start; EndProgram gives it back.
  std::string PrinterFontName;
  float PrinterFontSize = 0;
  bool PrinterFontBold = false;
  std::array<std::string, 5> MRUFiles;  // recent scenario files, newest first

  // Reads the settings file `ini_file`, which becomes IniFile: HideErrMsg, DataPath (default
  // `default_data_folder`, written back so that the key exists after the first start) and
  // the report font ("Courier New", 10 when missing; a size that is not a number is told).
  void Load(const std::string& ini_file, const std::string& default_data_folder);
  // DataPath := `folder`, kept in the settings file.
  void SaveDataPath(const std::string& folder);
  // The report font into the settings file; a failure is raised, not told (the program is
  // ending).
  void SaveReportFont() const;
  // The remembered report choice, each report chosen when its key is missing or there is no
  // settings file; a value no box can take is told and taken as chosen.
  // Check boxes remembered in "User Preferences" under `keys` (the report choice): 0 clear,
  // 1 ticked, 2 greyed. A missing key, or a run without a settings file, gives 1; a damaged
  // value 1, said once.
  std::vector<int16_t> ReadChoiceBoxes(const std::vector<std::string>& keys);
  void SaveChoiceBoxes(const std::vector<std::string>& keys, const std::vector<int16_t>& boxes);
  // The recent files ("File 1", newest, to "File 5"), and all five written back.
  std::array<std::string, 5> ReadRecentFiles() const;
  void SaveRecentFiles(const std::array<std::string, 5>& files);

  // The per-user store; none until the windows install one.
  void SetUserStore(UserStore* store) { store_ = store; }
  // Dates typed into the input form are read month first: "intl/sShortDate" = "M/d/yyyy".
  void SaveShortDateFormat();
  WindowPlacement ReadPlacement() const;
  void SavePlacement(int left, int top, int width, int height);

  // Tells the person, the first time in this run, that the settings file cannot be used and
  // why; later calls say nothing.
  void WarnProblem(const std::string& why);

 private:
  // Writes the entries in one replacement of the file; a failure goes to WarnProblem.
  void Write(const std::vector<shared_utility::ProfileEntry>& entries);

  bool warned_ = false;
  UserStore* store_ = nullptr;
};

Settings& ProgramSettings();

}  // namespace tallowin
