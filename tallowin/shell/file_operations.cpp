#include "shell/file_operations.h"

#include <glob.h>
#include <sys/stat.h>

#include <memory>

#include "corvessa/owner.h"
#include "shared_utility/file_io.h"
#include "shared_utility/profile_file.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/settings.h"
#include "shell/ui.h"

namespace tallowin {
namespace {

constexpr const char* kUnsavedText =
    "Current Inputs have not been Saved!\nDo you want to save them first?";

// The unsaved-data question of New and Open; false when the person cancelled.
bool OfferToSaveFirst() {
  Answer answer = CurrentUi().MessageBox("Unsaved Data Exists!", kUnsavedText, Icon::kExclamation,
                                         Buttons::kYesNoCancel);
  if (answer == Answer::kCancel) return false;
  if (answer == Answer::kYes) SaveAs();
  return true;
}

void SetStatus() {
  if (App().SetStatusText) App().SetStatusText("File: " + App().CurrentFile);
}

bool IsRegularFile(const char* name) {
  struct stat info {};
  return ::stat(name, &info) == 0 && S_ISREG(info.st_mode);
}

// Library message boxes (the old-version warning) go through the Ui layer; `shown` counts
// them while a file is read.
void RouteLibraryMessages(int* shown) {
  corvessa::SetMessageBoxHandler([shown](const std::string& title, const std::string& text) {
    if (shown) ++*shown;
    CurrentUi().MessageBox(title, text, Icon::kExclamation, Buttons::kOk);
  });
}

}  // namespace

void NewFile() {
  try {
    if (!App().InputsSaved && !OfferToSaveFirst()) return;
    ClearAllData();
    App().CurrentFile = App().DataPath + "/UNTITLED.QVL";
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
  try {
    AppState& app = App();
    if (!app.SilentMode && !app.InputsSaved && !OfferToSaveFirst()) return OpenResult::kCancelled;
    if (file_name.empty() && !app.SilentMode) {
      std::string chosen = CurrentUi().OpenFileName("Open", app.DataPath);
      if (chosen.empty()) {
        CurrentUi().MessageBox("WARNING", "Filename Empty!", Icon::kCritical, Buttons::kOk);
        return OpenResult::kNoName;
      }
      app.CurrentFile = chosen;
      if (app.MaintMRUList) app.MaintMRUList(chosen);
    } else {
      app.CurrentFile = file_name;
    }
    // A folder, FIFO or device, or a file far too large for a scenario, is refused at once
    // (it is never opened, so nothing waits on it).
    const shared_utility::FileRead check =
        shared_utility::CheckReadableFile(app.CurrentFile, shared_utility::kMaxProfileFileBytes);
    if (check.status == shared_utility::ReadStatus::kNotRegular ||
        check.status == shared_utility::ReadStatus::kTooLarge) {
      CurrentUi().MessageBox("WARNING", check.what, Icon::kExclamation, Buttons::kOk);
      return OpenResult::kUnreadable;
    }
    if (!FileExists(app.CurrentFile)) {
      CurrentUi().MessageBox("WARNING", app.CurrentFile + " does not exist.", Icon::kExclamation,
                             Buttons::kOk);
      return OpenResult::kMissing;
    }
    auto owner = std::make_shared<corvessa::Owner>();
    int warnings = 0;
    RouteLibraryMessages(&warnings);
    try {
      owner->Load(app.CurrentFile);
    } catch (...) {
      RouteLibraryMessages(nullptr);
      throw;
    }
    RouteLibraryMessages(nullptr);
    app.CurrentOwner = owner;
    if (!app.SilentMode) SetStatus();
    app.InputsSaved = true;
    // The library warns instead of reading a file of its 1998 version.
    return warnings > 0 ? OpenResult::kOldVersion : OpenResult::kLoaded;
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    // Without a window the error report alone names only the number: say what it means.
    if (App().SilentMode) {
      CurrentUi().MessageBox(
          "WARNING",
          App().CurrentFile + " cannot be read: " +
              std::string(corvessa::StandardDescription(CurrentFailure().number)),
          Icon::kCritical, Buttons::kOk);
    }
    ReportErrorLoggedRoute("File Operations.Open File", kExitLoadFailed);
  }
}

void Save(const std::string& file_name) {
  try {
    AppState& app = App();
    app.DataPath = GetFilePath(file_name);
    WriteSetting("Data Files", "Data File Path", app.DataPath);
    std::string version = app.VersionShort.substr(0, 21);
    version.resize(21, ' ');
    app.CurrentOwner->SetVersion(version);
    // ApplyEdit writes only a changed or never-saved scenario; a Save As of an unchanged
    // one must still write the file the person just named.
    corvessa::Owner& owner = *app.CurrentOwner;
    const bool will_write = owner.IsDirty() || owner.IsNew();
    owner.ApplyEdit(file_name);
    if (!will_write) owner.Save(file_name);
    app.InputsSaved = true;
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ErrorShutdown(CurrentFailure().number, "Save");
  }
}

void SaveAs() {
  std::string chosen;
  try {
    AppState& app = App();
    chosen = CurrentUi().SaveFileName("Save As", app.DataPath, app.CurrentFile);
    if (chosen.empty()) {
      CurrentUi().MessageBox("WARNING", "Filename Empty!", Icon::kCritical, Buttons::kOk);
      return;
    }
    app.CurrentFile = chosen;
    if (app.MaintMRUList) app.MaintMRUList(chosen);
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ErrorShutdown(CurrentFailure().number, "SaveAs");
  }
  Save(chosen);
  SetStatus();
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
