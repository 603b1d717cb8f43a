#pragma once
// Start-up: program-wide state, command line, silent run.
#include <functional>
#include <string>
#include <vector>

#include "shell/exit_codes.h"

namespace tallowin {

// Process entry. `args` are the program's arguments (without its own name); they are joined
// with single blanks into the command line. A silent run returns its exit status; otherwise
// `interactive` runs the windows and its result is returned.
int Main(const std::vector<std::string>& args, const std::function<int()>& interactive);

// The scenario file a file manager passes: the only argument, ending in ".qvl" in any letter
// case and naming an existing regular file; empty otherwise. The windowed program then opens
// it at start instead of asking how to start.
std::string ScenarioFileArgument(const std::vector<std::string>& args);

// True when "/silent" occurs anywhere in `command_line`, in any letter case.
bool IsSilent(const std::string& command_line);

// The file name that follows `switch_text` (one separator character skipped) up to and
// including the first occurrence of `extension` in the whole line; empty when either is
// missing. The switch and the extension are found in any letter case; the name keeps its
// own. Raises error 5 (invalid call) when that extension ends before the name would begin.
std::string GetCommandLineFilename(const std::string& command_line, const std::string& extension,
                                   const std::string& switch_text);

// The windowless batch run: the Detailed Analysis and Summary reports of CurrentFile
// appended to OutputFile, then, when CsvFile is set, its yearly results written there (CsvFile
// alone writes only that). Returns the exit status.
int RunSilent();

// Ends the program: writes the report font to the settings file (when there is one), gives
// the printer its font back, offers Save As when `save_first`, releases the scenario and
// stops the process with `status` (through App().Terminate when set).
[[noreturn]] void EndProgram(bool save_first, int status = kExitOk);

// What `tallowin --help` prints.
std::string UsageText();

}  // namespace tallowin
