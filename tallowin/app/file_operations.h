#pragma once
// File commands: new, open and save a scenario file. They work on the scenario in use, talk
// to the person through the Ui layer, and reach the windows only through the window hooks
// (status bar, input form, recent-files list).
//
// A save that fails says why and changes nothing else: the inputs stay as they are and
// unsaved, the file name, the data folder and the recent-files list stay as they were. Only
// a file that was really written or read becomes the current file, sets the data folder or
// enters the recent-files list.
#include <string>

namespace tallowin {

// How OpenFile ended.
enum class OpenResult {
  kLoaded,      // CurrentOwner is a new scenario read from the file
  kOldVersion,  // the file was written by the 1998 version: warned, nothing read
  kMissing,     // "... does not exist." was shown; CurrentOwner unchanged
  kNoName,      // the Open dialog was cancelled: "Filename Empty!"
  kCancelled,   // the unsaved-data question was cancelled, or the save it offered failed
  kUnreadable,  // not a regular file, too large, or damaged: said so, the current scenario kept
};

// Starts a new scenario named UNTITLED.QVL in the data folder and opens the input form.
void NewFile();
// Opens a scenario file; an empty `file_name` asks with the Open dialog (not in a silent
// run). The file is read into a new scenario object, which replaces CurrentOwner only once
// the whole file has been read. A file that cannot be read is named with the reason; the
// windows go on with the current scenario, a silent run ends through the error reporter
// ("File Operations.Open File") with the load-failure status.
OpenResult OpenFile(const std::string& file_name);
// Writes the current scenario to `file_name`, stamped with the program's version; an empty
// name, or the untitled name of a new scenario, asks for one with Save As (proposing it, so
// that the dialog asks before a file of that name is replaced). When `file_name` is the file
// the scenario was read from or last saved to and another program has changed it since,
// asks first: Save Anyway writes, Reload reads the file into the scenario in use as OpenFile
// does (nothing is written), Cancel keeps the inputs. True when the file was written.
bool Save(const std::string& file_name);
// Asks for a file name with the Save As dialog, then saves; the chosen name becomes the
// current file and enters the recent-files list once it has been written (the file the
// scenario came from, chosen again, gets Save's question when it was changed). True when
// saved.
bool SaveAs();
// The question asked before unsaved inputs would be lost: Yes saves (to the scenario's own
// file, or through Save As when it has none), No goes on without saving. False when the
// person cancelled or the save did not happen: the command that asked stops.
bool OfferToSaveFirst();
// True when `file_name` names an existing regular file; a name with wildcards (* ? [)
// counts when the pattern matches one.
bool FileExists(const std::string& file_name);
// CurrentOwner = a new, empty scenario.
void ClearAllData();
// The folder part of a file name: everything before the last "/", or "" without one.
std::string GetFilePath(const std::string& file_name);
// The folder the file dialogs open in and a new scenario is named in: the data folder when
// it is a folder the person can write to, otherwise the home folder.
std::string DataFolder();

}  // namespace tallowin
