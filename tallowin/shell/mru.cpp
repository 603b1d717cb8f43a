/*
 * Keeps the five recent files stored in the "User Preferences" section of the program's profile
 * file, mirroring them into App().MRUFiles and, when a menu is given, into its items. MaintMRUList
 * reads the stored entries first; an empty name only shows and copies them, while a new name goes
 * on top, the older entries shift down and every key is written back.
 */
#include "shell/mru.h"

#include "shared_utility/profile_file.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/settings.h"

namespace tallowin {
namespace {

constexpr const char* kSection = "User Preferences";

std::string KeyName(int n) {
  return "File " + std::to_string(n);
}

// For example 2 and "A.QVL" give "&2 A.QVL", the ampersand marking the digit as the item's
// accelerator key.
std::string Caption(int n, const std::string& file) {
  std::string caption = "&";
  caption.append(std::to_string(n)).append(" ").append(file);
  return caption;
}

// A value as the profile call gives it: at most 254 characters, cut at a NUL, trailing
// blanks removed.
std::string Entry(const shared_utility::ProfileFile& ini, int n) {
  std::string value = ini.WinGetPrivateProfileString(kSection, KeyName(n), "");
  if (value.size() > 254) value.resize(254);
  if (auto nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

}  // namespace

void MaintMRUList(const std::string& file_name, MruMenu* menu) {
  try {
    shared_utility::ProfileFile ini(App().IniFile);
    std::array<std::string, 5> old_list;
    for (int n = 1; n <= 5; ++n) {
      old_list[n - 1] = Entry(ini, n);
      const std::string& entry = old_list[n - 1];
      if (!menu) continue;
      if (!entry.empty()) {
        // The separator is shown once, and only when the first entry is present.
        if (n == 1) menu->ShowSeparator();
        menu->SetItem(n, Caption(n, entry), true);
      } else {
        menu->SetItem(n, "", false);
      }
    }
    // With no name the list is only read: the menu and App().MRUFiles show the stored entries
    // unchanged.
    if (file_name.empty()) {
      CopyMRUold2new(old_list);
      return;
    }
    // A name already contained in an entry leaves the list as it is.
    for (const std::string& entry : old_list) {
      // For example "A.QVL" is found inside a stored "/d/A.QVL", so it is not added again.
      if (entry.find(file_name) != std::string::npos) return;
    }
    auto& mru = App().MRUFiles;
    mru[0] = file_name;
    WriteSetting(kSection, KeyName(1), file_name);
    if (menu) {
      menu->ShowSeparator();
      menu->SetItem(1, Caption(1, file_name), true);
    }
    // Old entries 1 to 4 move to positions 2 to 5 and old entry 5 is dropped: A,B,C,D,E with new N
    // becomes N,A,B,C,D.
    for (int i = 1; i <= 4; ++i) {
      mru[i] = old_list[i - 1];
      WriteSetting(kSection, KeyName(i + 1), mru[i]);
      if (!menu) continue;
      if (!mru[i].empty()) {
        menu->SetItem(i + 1, Caption(i + 1, mru[i]), true);
      } else {
        menu->SetItem(i + 1, "", false);
      }
    }
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ErrorShutdown(CurrentFailure().number, "MaintMRUList");
  }
}

void CopyMRUold2new(const std::array<std::string, 5>& list) {
  try {
    App().MRUFiles = list;
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ErrorShutdown(CurrentFailure().number, "CopyMRUold2new");
  }
}

}  // namespace tallowin
