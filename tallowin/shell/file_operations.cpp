#include "shell/file_operations.h"

#include <glob.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "corvessa/error.h"
#include "corvessa/owner.h"
#include "shared_utility/file_io.h"
#include "shared_utility/profile_file.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/settings.h"
#include "shell/ui.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUnsavedText =
    "Current Inputs have not been Saved!\nDo you want to save them first?";
constexpr const char* kUntitledName = "UNTITLED.QVL";

void SetStatus() {
  if (App().SetStatusText) App().SetStatusText("File: " + App().CurrentFile);
}

bool IsRegularFile(const char* name) {
  struct stat info {};
  return ::stat(name, &info) == 0 && S_ISREG(info.st_mode);
}

bool IsWritableFolder(const std::string& folder) {
  std::error_code ec;
  return !folder.empty() && fs::is_directory(folder, ec) &&
         ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

// A scenario named by the person: not the name a new scenario is given until it is saved.
bool HasOwnName() {
  const std::string& file = App().CurrentFile;
  return !file.empty() && fs::path(file).filename() != kUntitledName;
}

// Why `file_name` cannot be written, in words; "" when nothing in the file system is seen to
// stand in the way.
std::string WriteProblem(const std::string& file_name) {
  std::error_code ec;
  const fs::path path = fs::absolute(file_name, ec);
  const fs::path folder = path.parent_path();
  if (!fs::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
  const fs::file_status status = fs::status(path, ec);
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) return "it is not a regular file";
    if (::access(path.c_str(), W_OK) != 0) return "the file is read-only";
  }
  // The new file is written beside the old one and renamed over it.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "the folder " + folder.string() + " is not writable";
  }
  return "";
}

// The file named with `reason`, or else with the description of the failure in flight (call
// only inside a catch block).
std::string FailureMessage(const std::string& file_name, const std::string& what,
                           const std::string& reason) {
  if (reason.empty()) {
    return file_name + " " + what + ": " +
           std::string(corvessa::StandardDescription(CurrentFailure().number));
  }
  return file_name + " " + what + ": " + reason + ".";
}

// Library message boxes (the old-version warning) go through the Ui layer; `shown` counts
// them while a file is read.
void RouteLibraryMessages(int* shown) {
  corvessa::SetMessageBoxHandler([shown](const std::string& title, const std::string& text) {
    if (shown) ++*shown;
    CurrentUi().MessageBox(title, text, Icon::kExclamation, Buttons::kOk);
  });
}

// Reads `file_name` into a new scenario object; the number of library warnings shown
// meanwhile in `warnings`.
std::shared_ptr<corvessa::Owner> ReadScenario(const std::string& file_name, int& warnings) {
  auto owner = std::make_shared<corvessa::Owner>();
  RouteLibraryMessages(&warnings);
  try {
    owner->Load(file_name);
  } catch (...) {
    RouteLibraryMessages(nullptr);
    throw;
  }
  RouteLibraryMessages(nullptr);
  return owner;
}

}  // namespace

std::string DataFolder() {
  return IsWritableFolder(App().DataPath) ? App().DataPath : HomeFolder();
}

bool OfferToSaveFirst() {
  Answer answer = CurrentUi().MessageBox("Unsaved Data Exists!", kUnsavedText, Icon::kExclamation,
                                         Buttons::kYesNoCancel);
  if (answer == Answer::kCancel) return false;
  if (answer == Answer::kNo) return true;
  return HasOwnName() ? Save(App().CurrentFile) : SaveAs();
}

void NewFile() {
  try {
    if (!App().InputsSaved && !OfferToSaveFirst()) return;
    ClearAllData();
    App().CurrentFile = DataFolder() + "/" + kUntitledName;
    SetStatus();
    App().InputsSaved = true;
    // The new scenario's starting values, set before the form so that it shows them and
    // never overwrites what the person then types.
    auto& owner = *App().CurrentOwner;
    owner.BeginEdit();
    owner.SetIsUsingMultiYrSpread(false);
    owner.SetRolloverYr("2011");
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ErrorShutdown(CurrentFailure().number, "NewFile");
  }
  if (App().InitIP) App().InitIP();
}

OpenResult OpenFile(const std::string& file_name) {
  AppState& app = App();
  std::string file = file_name;
  try {
    if (!app.SilentMode && !app.InputsSaved && !OfferToSaveFirst()) return OpenResult::kCancelled;
    const bool from_dialog = file_name.empty() && !app.SilentMode;
    if (from_dialog) {
      file = CurrentUi().OpenFileName("Open", DataFolder());
      if (file.empty()) {
        CurrentUi().MessageBox("WARNING", "Filename Empty!", Icon::kCritical, Buttons::kOk);
        return OpenResult::kNoName;
      }
    }
    // A folder, FIFO or device, or a file far too large for a scenario, is refused at once
    // (it is never opened, so nothing waits on it).
    const shared_utility::FileRead check =
        shared_utility::CheckReadableFile(file, shared_utility::kMaxProfileFileBytes);
    if (check.status == shared_utility::ReadStatus::kNotRegular ||
        check.status == shared_utility::ReadStatus::kTooLarge) {
      CurrentUi().MessageBox("WARNING", check.what, Icon::kExclamation, Buttons::kOk);
      return OpenResult::kUnreadable;
    }
    if (!FileExists(file)) {
      CurrentUi().MessageBox("WARNING", file + " does not exist.", Icon::kExclamation,
                             Buttons::kOk);
      return OpenResult::kMissing;
    }
    int warnings = 0;
    std::shared_ptr<corvessa::Owner> owner;
    try {
      owner = ReadScenario(file, warnings);
    } catch (const ProgramExit&) {
      throw;
    } catch (...) {
      CurrentUi().MessageBox("WARNING", FailureMessage(file, "cannot be read", ""), Icon::kCritical,
                             Buttons::kOk);
      // Without windows the run ends here with its load-failure status.
      if (app.SilentMode) ReportErrorLoggedRoute("File Operations.Open File", kExitLoadFailed);
      return OpenResult::kUnreadable;
    }
    // The library warns instead of reading a file of its 1998 version: nothing to open.
    if (warnings > 0) return OpenResult::kOldVersion;
    app.CurrentOwner = owner;
    app.CurrentFile = file;
    if (!app.SilentMode) SetStatus();
    app.InputsSaved = true;
    if (from_dialog && app.MaintMRUList) app.MaintMRUList(file);
    return OpenResult::kLoaded;
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ReportErrorLoggedRoute("File Operations.Open File", kExitLoadFailed);
  }
}

bool Save(const std::string& file_name) {
  if (file_name.empty()) return SaveAs();
  try {
    AppState& app = App();
    std::string version = app.VersionShort.substr(0, 21);
    version.resize(21, ' ');
    corvessa::Owner& owner = *app.CurrentOwner;
    try {
      owner.SetVersion(version);
      // ApplyEdit writes only a changed or never-saved scenario; a Save As of an unchanged
      // one must still write the file the person just named.
      const bool will_write = owner.IsDirty() || owner.IsNew();
      owner.ApplyEdit(file_name);
      if (!will_write) owner.Save(file_name);
    } catch (const ProgramExit&) {
      throw;
    } catch (...) {
      // The edit stays open and the inputs unsaved: the person can try another name.
      CurrentUi().MessageBox(
          "WARNING", FailureMessage(file_name, "could not be saved", WriteProblem(file_name)),
          Icon::kCritical, Buttons::kOk);
      return false;
    }
    std::error_code ec;
    app.DataPath = fs::absolute(file_name, ec).parent_path().string();
    WriteSetting("Data Files", "Data File Path", app.DataPath);
    app.InputsSaved = true;
    return true;
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ErrorShutdown(CurrentFailure().number, "Save");
  }
}

bool SaveAs() {
  std::string chosen;
  try {
    AppState& app = App();
    chosen = CurrentUi().SaveFileName("Save As", DataFolder(), app.CurrentFile);
    if (chosen.empty()) {
      CurrentUi().MessageBox("WARNING", "Filename Empty!", Icon::kCritical, Buttons::kOk);
      return false;
    }
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ErrorShutdown(CurrentFailure().number, "SaveAs");
  }
  if (!Save(chosen)) return false;
  App().CurrentFile = chosen;
  if (App().MaintMRUList) App().MaintMRUList(chosen);
  SetStatus();
  return true;
}

bool FileExists(const std::string& file_name) {
  try {
    if (file_name.empty()) return false;
    if (file_name.find_first_of("*?[") == std::string::npos) {
      return IsRegularFile(file_name.c_str());
    }
    glob_t found{};
    bool any = false;
    if (::glob(file_name.c_str(), 0, nullptr, &found) == 0) {
      for (size_t i = 0; i < found.gl_pathc && !any; ++i) any = IsRegularFile(found.gl_pathv[i]);
    }
    ::globfree(&found);
    return any;
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ErrorShutdown(CurrentFailure().number, "FileExists");
  }
}

void ClearAllData() {
  try {
    App().CurrentOwner = std::make_shared<corvessa::Owner>();
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ErrorShutdown(CurrentFailure().number, "ClearAllData");
  }
}

std::string GetFilePath(const std::string& file_name) {
  size_t slash = file_name.rfind('/');
  return slash == std::string::npos ? std::string() : file_name.substr(0, slash);
}

}  // namespace tallowin
