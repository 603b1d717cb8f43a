/*
 * Keeps the program's settings in two places. The profile-format settings file holds the data
 * path, the report font, the hide flag, the report choice boxes and the recent files. The optional
 * per-user store holds the window placement and the date format. Writes through Write put all
 * their entries in one call and send any failure to WarnProblem, which speaks once per run, while
 * SaveReportFont lets its failure raise. The file is opened afresh on each call; an empty IniFile
 * skips file writes, and a null store skips the store.
 */
#include "app/settings.h"

#include "app/ui.h"
#include "corvessa/error.h"
#include "corvessa/money.h"
#include "shared_utility/profile_file.h"

namespace tallowin {
namespace {

using shared_utility::ProfileFile;

constexpr const char* kDataFiles = "Data Files";
constexpr const char* kDataFilePath = "Data File Path";
constexpr const char* kPreferences = "User Preferences";
constexpr const char* kFontName = "Font Name";
constexpr const char* kFontSize = "Font Size";
constexpr const char* kHideErrMsg = "Hide Error Msg";
// Used as a key name inside the "Hide Error Msg" section.
constexpr const char* kHideFontWarning = "380";
constexpr const char* kShortDate = "intl/sShortDate";

// One table pairs each store key with its member, so that reading and saving walk the same order:
// left, top, width, height.
struct PlacementKey {
  const char* name;
  float WindowPlacement::*twips;
};
constexpr PlacementKey kPlacement[] = {{"Settings/MainLeft", &WindowPlacement::left},
                                       {"Settings/MainTop", &WindowPlacement::top},
                                       {"Settings/MainWidth", &WindowPlacement::width},
                                       {"Settings/MainHeight", &WindowPlacement::height}};

// n runs from 1 to 5, giving "File 1" to "File 5".
std::string RecentFileKey(size_t n) {
  return "File " + std::to_string(n);
}

// A value as the profile call gives it: at most 254 characters (the call's buffer of 255),
// cut at its first NUL.
std::string ProfileValue(const ProfileFile& ini, const char* section, const std::string& key,
                         const std::string& default_value) {
  std::string value = ini.WinGetPrivateProfileString(section, key, default_value);
  if (value.size() > 254) value.resize(254);
  // The value is cut to 254 characters before the NUL is looked for; "abc\0def" gives "abc".
  if (auto nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
  return value;
}

}  // namespace

void Settings::WarnProblem(const std::string& why) {
  // warned_ is never reset, so only the first reason in a run is shown and later ones are dropped.
  if (warned_) return;
  warned_ = true;
  CurrentUi().MessageBox("Settings",
                         "The settings file " + IniFile + " cannot be used: " + why +
                             "\n\nThe program carries on with the settings it has; changes to "
                             "them may not be kept for the next start.",
                         Icon::kExclamation, Buttons::kOk);
}

void Settings::Write(const std::vector<shared_utility::ProfileEntry>& entries) {
  if (IniFile.empty()) return;
  try {
    // Only ProfileFileError is caught here; other exceptions pass to the caller.
    ProfileFile(IniFile).WriteEntries(entries);
  } catch (const shared_utility::ProfileFileError& e) {
    WarnProblem(e.what());
  }
}

void Settings::Load(const std::string& ini_file, const std::string& default_data_folder) {
  IniFile = ini_file;
  // Read once; a settings file that cannot be read leaves every setting at its default.
  ProfileFile ini(IniFile);
  try {
    ini.Read();
  } catch (const shared_utility::ProfileFileError& e) {
    // A missing file is normal at a first start and is not told; `ini` then holds nothing, so
    // every read below gives its default.
    if (e.number() != corvessa::err::kFileNotFound) WarnProblem(e.what());
  }
  // Any nonzero value counts as hidden.
  HideErrMsg = ini.GetPrivateProfileInt(kHideErrMsg, kHideFontWarning, 0) != 0;
  // This goes through SaveDataPath, so every load writes the path back, and that write can warn as
  // well.
  SaveDataPath(ProfileValue(ini, kDataFiles, kDataFilePath, default_data_folder));
  ReportFontName = corvessa::TrimmedForm(ProfileValue(ini, kPreferences, kFontName, "Courier New"));
  // The size is read as text so that a non-number can be told rather than silently taken as zero.
  const std::string size = ProfileValue(ini, kPreferences, kFontSize, "10");
  try {
    ReportFontSize = corvessa::TextToFloat(size);
  } catch (const corvessa::Error&) {
    WarnProblem("its Font Size \"" + size + "\" is not a number; 10 is used.");
    // Only the value in memory falls back; the bad text stays in the file until SaveReportFont
    // writes over it.
    ReportFontSize = 10;
  }
}

void Settings::SaveDataPath(const std::string& folder) {
  DataPath = folder;
  Write({{kDataFiles, kDataFilePath, DataPath}});
}

void Settings::SaveReportFont() const {
  if (IniFile.empty()) return;
  // There is no catch here, unlike Write, so a failure reaches the caller.
  ProfileFile(IniFile).WriteEntries(
      {{kPreferences, kFontName, ReportFontName},
       {kPreferences, kFontSize, corvessa::ShortDecimalForm(ReportFontSize)}});
}

std::vector<int16_t> Settings::ReadChoiceBoxes(const std::vector<std::string>& keys) {
  // With no settings file, there is one ticked box per key.
  if (IniFile.empty()) return std::vector<int16_t>(keys.size(), 1);
  const ProfileFile ini(IniFile);
  // A remembered choice as a check box takes it: 0 clear, 1 ticked, 2 greyed. A damaged
  // setting is not the person's fault: the box stays ticked.
  std::vector<int16_t> boxes;
  for (const std::string& key : keys) {
    const int32_t value = ini.GetPrivateProfileInt(kPreferences, key, 1);
    // A stored 5 or -1 is told and taken as 1; a missing key reads as 1 without a warning.
    if (value < 0 || value > 2) {
      WarnProblem("its " + key + " value is not 0, 1 or 2; 1 is used.");
      boxes.push_back(1);
    } else {
      boxes.push_back(static_cast<int16_t>(value));
    }
  }
  return boxes;
}

void Settings::SaveChoiceBoxes(const std::vector<std::string>& keys,
                               const std::vector<int16_t>& boxes) {
  std::vector<shared_utility::ProfileEntry> entries;
  // Pairs run to the shorter of the two lists; extra keys or boxes are ignored.
  for (size_t i = 0; i < keys.size() && i < boxes.size(); ++i) {
    entries.push_back({kPreferences, keys[i], corvessa::ShortDecimalForm(boxes[i])});
  }
  Write(entries);
}

std::array<std::string, 5> Settings::ReadRecentFiles() const {
  const ProfileFile ini(IniFile);
  std::array<std::string, 5> files;
  for (size_t i = 0; i < files.size(); ++i) {
    files[i] = corvessa::TrimmedForm(ProfileValue(ini, kPreferences, RecentFileKey(i + 1), ""));
  }
  return files;
}

void Settings::SaveRecentFiles(const std::array<std::string, 5>& files) {
  std::vector<shared_utility::ProfileEntry> entries;
  // All five are written, empty ones too, so a slot that was cleared is cleared in the file.
  for (size_t i = 0; i < files.size(); ++i) {
    entries.push_back({kPreferences, RecentFileKey(i + 1), files[i]});
  }
  Write(entries);
}

void Settings::SaveShortDateFormat() {
  if (store_) store_->SetText(kShortDate, "M/d/yyyy");
}

WindowPlacement Settings::ReadPlacement() const {
  WindowPlacement placement;
  if (!store_) return placement;
  for (const PlacementKey& key : kPlacement) {
    // Each key stands alone: if only MainLeft holds a number, left comes from the store, the rest
    // keep their defaults, and stored is true.
    if (const auto twips = store_->Number(key.name)) {
      placement.*key.twips = *twips;
      placement.stored = true;
    }
  }
  return placement;
}

void Settings::SavePlacement(int left, int top, int width, int height) {
  if (!store_) return;
  const int twips[] = {left, top, width, height};
  for (size_t i = 0; i < std::size(kPlacement); ++i) {
    // Saved as integer text; Number reads it back as a float.
    store_->SetText(kPlacement[i].name, std::to_string(twips[i]));
  }
}

}  // namespace tallowin
