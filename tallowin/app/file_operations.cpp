#include "app/file_operations.h"

#include <glob.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/calendar.h"
#include "app/failure_guard.h"
#include "app/file_identity.h"
#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "app/settings.h"
#include "app/ui.h"
#include "app/window_hooks.h"
#include "corvessa/error.h"
#include "corvessa/owner.h"
#include "shared_utility/file_io.h"
#include "shared_utility/profile_file.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUnsavedText =
    "Current Inputs have not been Saved!\nDo you want to save them first?";
constexpr const char* kUntitledName = "UNTITLED.QVL";
// A new scenario's retirement and estate tax years, counted from this year.
constexpr int kNewRetirementYearsAhead = 9;
constexpr int kNewEstateTaxYearsAhead = 29;

void SetStatus() {
  Windows().SetStatusText("File: " + Scenario().CurrentFile);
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
bool HasOwnName(const std::string& file) {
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
    return "";  // an existing file is written in place where its folder takes no new file
  }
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

// The library's own message box (the warning about a file of its 1998 version) goes through
// the Ui layer while one lives.
class LibraryMessagesToUi {
 public:
  LibraryMessagesToUi() {
    corvessa::SetMessageBoxHandler([](const std::string& title, const std::string& text) {
      CurrentUi().MessageBox(title, text, Icon::kExclamation, Buttons::kOk);
    });
  }
  ~LibraryMessagesToUi() { corvessa::SetMessageBoxHandler(nullptr); }
  LibraryMessagesToUi(const LibraryMessagesToUi&) = delete;
  LibraryMessagesToUi& operator=(const LibraryMessagesToUi&) = delete;
};

// How reading a scenario file ended.
enum class Read { kRead, kOldVersion, kFailed };

// Reads `file` into `owner`. A file that cannot be read is named with the reason: what is
// wrong with it when the library says so (not a scenario file, incomplete, an entry's value
// refused, too large), and a silent run then ends with its load-failure status; any other
// failure goes to the error reporter.
Read ReadScenario(corvessa::Owner& owner, const std::string& file) {
  const LibraryMessagesToUi messages;
  return Guarded(
      [&] { return owner.Load(file) ? Read::kRead : Read::kOldVersion; },
      [&] {
        const std::string detail = CurrentFailure().detail;
        CurrentUi().MessageBox("WARNING",
                               detail.empty() ? FailureMessage(file, "cannot be read", "") : detail,
                               Icon::kCritical, Buttons::kOk);
        if (Options().SilentMode && detail.empty()) {
          EndThroughRoute(Route::kReportErrorLogged, "File Operations.Open File", kExitLoadFailed);
        }
        return Read::kFailed;
      });
}

// OpenFile's steps; its guard takes what fails unexpectedly. `ask_first`: unsaved inputs
// bring the question whether to save them first.
OpenResult OpenScenarioFile(const std::string& file_name, bool ask_first = true) {
  ScenarioInUse& scenario = Scenario();
  const bool silent = Options().SilentMode;
  if (ask_first && !silent && !scenario.InputsSaved() && !OfferToSaveFirst()) {
    return OpenResult::kCancelled;
  }
  const bool from_dialog = file_name.empty() && !silent;
  std::string file = file_name;
  if (from_dialog) {
    file = CurrentUi().OpenFileName("Open", DataFolder());
    if (file.empty()) {
      CurrentUi().MessageBox("WARNING", "Filename Empty!", Icon::kCritical, Buttons::kOk);
      return OpenResult::kNoName;
    }
  }
  // A folder, FIFO or device, or a file far too large for a scenario, is refused at once (it
  // is never opened, so nothing waits on it).
  const shared_utility::FileRead check =
      shared_utility::CheckReadableFile(file, shared_utility::kMaxProfileFileBytes);
  if (check.status == shared_utility::ReadStatus::kNotRegular ||
      check.status == shared_utility::ReadStatus::kTooLarge) {
    CurrentUi().MessageBox("WARNING", check.what, Icon::kExclamation, Buttons::kOk);
    return OpenResult::kUnreadable;
  }
  if (!FileExists(file)) {
    CurrentUi().MessageBox("WARNING", file + " does not exist.", Icon::kExclamation, Buttons::kOk);
    return OpenResult::kMissing;
  }
  // Taken before the file is read: a change made meanwhile shows at the next save.
  FileIdentity read = silent ? FileIdentity{} : TakeFileIdentity(file);
  auto owner = std::make_shared<corvessa::Owner>();
  switch (ReadScenario(*owner, file)) {
    case Read::kFailed:
      return OpenResult::kUnreadable;
    case Read::kOldVersion:  // warned by the library: nothing to open
      return OpenResult::kOldVersion;
    case Read::kRead:
      break;
  }
  scenario.CurrentOwner = owner;
  scenario.CurrentFile = file;
  scenario.FileOnDisk = std::move(read);
  if (!silent) SetStatus();
  if (from_dialog) Windows().MaintMRUList(file);
  scenario.Opened();
  return OpenResult::kLoaded;
}

}  // namespace

std::string DataFolder() {
  const std::string& data = ProgramSettings().DataPath;
  return IsWritableFolder(data) ? data : HomeFolder();
}

bool OfferToSaveFirst() {
  Answer answer = CurrentUi().MessageBox("Unsaved Data Exists!", kUnsavedText, Icon::kExclamation,
                                         Buttons::kYesNoCancel);
  if (answer == Answer::kCancel) return false;
  if (answer == Answer::kNo) return true;
  return Save(Scenario().CurrentFile);
}

void NewFile() {
  const bool started = ShutdownGuard("NewFile", [] {
    ScenarioInUse& scenario = Scenario();
    if (!scenario.InputsSaved() && !OfferToSaveFirst()) return false;
    ClearAllData();
    scenario.CurrentFile = DataFolder() + "/" + kUntitledName;
    SetStatus();
    // The new scenario's starting values, set before the form so that it shows them and
    // never overwrites what the person then types: a conversion this year, retirement nine
    // years on and the estate tax twenty years after that, years the checks accept.
    const int year = SystemYear();
    corvessa::Owner& owner = *scenario.CurrentOwner;
    owner.BeginEdit();
    owner.SetIsUsingMultiYrSpread(false);
    owner.SetRolloverYr(std::to_string(year));
    owner.SetRetirementYear(std::to_string(year + kNewRetirementYearsAhead));
    owner.SetEstateTaxYr(std::to_string(year + kNewEstateTaxYearsAhead));
    return true;
  });
  if (!started) return;
  // The starting values are what the new scenario holds until the person changes them.
  Scenario().Opened();
  Windows().InitIP();
}

OpenResult OpenFile(const std::string& file_name) {
  return ReportErrorLoggedGuard(
      "File Operations.Open File", [&] { return OpenScenarioFile(file_name); }, kExitLoadFailed);
}

namespace {

// Before the scenario is written over `file_name`: when that is the file it was read from
// or last saved to and another program has changed it since, the person chooses, as text
// editors ask. True to write; false when they cancelled (the inputs stay as they are) or
// chose to read the file again, which is done here as File > Open does.
bool MayWriteOver(const std::string& file_name) {
  if (!ChangedOnDisk(Scenario().FileOnDisk, file_name)) return true;
  const Answer answer = CurrentUi().MessageBox(
      "File Changed on Disk",
      file_name +
          " has been changed by another program since it was opened or last saved here.\n\n"
          "Save Anyway writes these inputs over those changes. Reload reads the file again, "
          "dropping the changes made here. Cancel saves nothing and keeps the inputs.",
      Icon::kExclamation, Buttons::kSaveReloadCancel);
  if (answer == Answer::kSaveAnyway) return true;
  if (answer == Answer::kReload) {
    ReportErrorLoggedGuard(
        "File Operations.Open File", [&] { return OpenScenarioFile(file_name, false); },
        kExitLoadFailed);
  }
  return false;
}

// Writes the scenario to `file_name`; Save's steps.
bool WriteScenario(const std::string& file_name) {
  return ShutdownGuard("Save", [&] {
    ScenarioInUse& scenario = Scenario();
    if (!MayWriteOver(file_name)) return false;
    std::string version = Options().VersionShort.substr(0, 21);
    version.resize(21, ' ');
    corvessa::Owner& owner = *scenario.CurrentOwner;
    const bool written = Guarded(
        [&] {
          owner.SetVersion(version);
          // ApplyEdit writes only a changed or never-saved scenario; a Save As of an unchanged
          // one must still write the file the person just named.
          const bool will_write = owner.IsDirty() || owner.IsNew();
          owner.ApplyEdit(file_name);
          if (!will_write) owner.Save(file_name);
          return true;
        },
        [&] {
          // The edit stays open and the inputs unsaved: the person can try another name.
          CurrentUi().MessageBox(
              "WARNING", FailureMessage(file_name, "could not be saved", WriteProblem(file_name)),
              Icon::kCritical, Buttons::kOk);
          return false;
        });
    if (!written) return false;
    scenario.FileOnDisk = TakeFileIdentity(file_name);
    std::error_code ec;
    ProgramSettings().SaveDataPath(fs::absolute(file_name, ec).parent_path().string());
    scenario.Saved();
    return true;
  });
}

}  // namespace

bool Save(const std::string& file_name) {
  // A new scenario still carries the untitled name: Save As proposes it, so that the dialog
  // asks before another scenario saved under that name is replaced.
  if (!HasOwnName(file_name)) return SaveAs();
  return WriteScenario(file_name);
}

bool SaveAs() {
  const std::string chosen = ShutdownGuard("SaveAs", [] {
    const std::string name =
        CurrentUi().SaveFileName("Save As", DataFolder(), Scenario().CurrentFile);
    if (name.empty()) {
      CurrentUi().MessageBox("WARNING", "Filename Empty!", Icon::kCritical, Buttons::kOk);
    }
    return name;
  });
  if (chosen.empty() || !WriteScenario(chosen)) return false;
  Scenario().CurrentFile = chosen;
  Windows().MaintMRUList(chosen);
  SetStatus();
  return true;
}

bool FileExists(const std::string& file_name) {
  return ShutdownGuard("FileExists", [&] {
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
  });
}

void ClearAllData() {
  ShutdownGuard("ClearAllData", [] {
    Scenario().CurrentOwner = std::make_shared<corvessa::Owner>();
    Scenario().FileOnDisk = {};  // the new scenario has no file yet
  });
}

std::string GetFilePath(const std::string& file_name) {
  size_t slash = file_name.rfind('/');
  return slash == std::string::npos ? std::string() : file_name.substr(0, slash);
}

}  // namespace tallowin
