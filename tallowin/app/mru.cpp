/*
 * Keeps the recent-files list. MaintMRUList reloads the saved list and shows it. With no new name
 * it copies that list into MRUFiles. Otherwise it puts the name first, shifts the rest down, saves
 * the list and shows it again.
 */
#include "app/mru.h"

#include "app/failure_guard.h"
#include "app/settings.h"

namespace tallowin {
namespace {

std::string Caption(int n, const std::string& file) {
  return "&" + std::to_string(n) + " " + file;
}

// The menu's five items as the list holds them.
void ShowList(const std::array<std::string, 5>& list, MruMenu* menu) {
  if (!menu) return;
  for (int n = 1; n <= 5; ++n) {
    const std::string& entry = list[static_cast<size_t>(n - 1)];
    if (entry.empty()) {
      menu->SetItem(n, "", false);
      continue;
    }
    // The separator appears only when the first entry is filled; an empty first slot with later
    // entries leaves it hidden.
    if (n == 1) menu->ShowSeparator();
    menu->SetItem(n, Caption(n, entry), true);
  }
}

}  // namespace

void MaintMRUList(const std::string& file_name, MruMenu* menu) {
  ShutdownGuard("MaintMRUList", [&] {
    Settings& settings = ProgramSettings();
    const std::array<std::string, 5> old_list = settings.ReadRecentFiles();
    ShowList(old_list, menu);
    if (file_name.empty()) return CopyMRUold2new(old_list);
    // A name already contained in an entry leaves the list as it is.
    for (const std::string& entry : old_list) {
      if (entry.find(file_name) != std::string::npos) return;
    }
    std::array<std::string, 5>& mru = settings.MRUFiles;
    mru[0] = file_name;
    // Slot i takes old slot i-1, so the fifth entry drops out: [A,B,C,D,E] plus F gives
    // [F,A,B,C,D].
    for (size_t i = 1; i < mru.size(); ++i) mru[i] = old_list[i - 1];
    settings.SaveRecentFiles(mru);
    ShowList(mru, menu);
  });
}

void CopyMRUold2new(const std::array<std::string, 5>& list) {
  ShutdownGuard("CopyMRUold2new", [&] { ProgramSettings().MRUFiles = list; });
}

}  // namespace tallowin
