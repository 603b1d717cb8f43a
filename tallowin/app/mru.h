#pragma once
// The recent-files list: five scenario files, newest first, kept in the settings file and
// shown in the File menu.
#include <array>
#include <string>

namespace tallowin {

// The five recent-file items of the File menu and the separator below them.
class MruMenu {
 public:
  virtual ~MruMenu() = default;
  virtual void ShowSeparator() = 0;
  // Item n (1 to 5): its caption and whether it is shown.
  virtual void SetItem(int n, const std::string& caption, bool visible) = 0;
};

// Reloads the list from the settings file into `menu` (may be null); a non-empty
// `file_name` that is not yet part of any entry goes on top and the oldest entry drops out.
// A failure goes to ErrorShutdown with "MaintMRUList".
void MaintMRUList(const std::string& file_name, MruMenu* menu);

// Copies `list` into MRUFiles, index for index. A failure goes to ErrorShutdown with
// "CopyMRUold2new".
void CopyMRUold2new(const std::array<std::string, 5>& list);

}  // namespace tallowin
