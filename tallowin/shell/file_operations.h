#pragma once
// File commands: new, open and save a scenario file. They work on the program-wide state
// (App()), talk to the person through the Ui layer, and reach the windows only through the
// AppState hooks (status bar, input form, recent-files list), each called only when set.
#include <string>

namespace tallowin {

// How OpenFile ended.
enum class OpenResult {
  kLoaded,      // CurrentOwner is a new scenario read from the file
  kOldVersion,  // the file was written by the 1998 version: warned, nothing read
  kMissing,     // "... does not exist." was shown; CurrentOwner unchanged
  kUnreadable,  // not a regular file, or far too large for a scenario: said; nothing read
  kNoName,      // the Open dialog was cancelled: "Filename Empty!"
  kCancelled,   // the unsaved-data question was cancelled
};

// Starts a new scenario named UNTITLED.QVL in the data folder and opens the input form.
void NewFile();
// Opens a scenario file; an empty `file_name` asks with the Open dialog (not in a silent
// run). A failure while reading goes to the error reporter ("File Operations.Open File")
// and ends the program with the load-failure status.
OpenResult OpenFile(const std::string& file_name);
// Writes the current scenario to `file_name`, stamped with the program's version.
void Save(const std::string& file_name);
// Asks for a file name with the Save As dialog, then saves.
void SaveAs();
// True when `file_name` names an existing regular file; a name with wildcards (* ? [)
// counts when the pattern matches one.
bool FileExists(const std::string& file_name);
// CurrentOwner = a new, empty scenario.
void ClearAllData();
// The folder part of a file name: everything before the last "/", or "" without one.
std::string GetFilePath(const std::string& file_name);

}  // namespace tallowin
