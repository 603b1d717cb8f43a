#pragma once
// Start-up: program-wide state, command line, silent run.
#include <functional>
#include <string>
#include <vector>

namespace tallowin {

// Process entry. `args` are the program's arguments (without its own name). A usage error
// prints the usage on standard error and returns 2; a silent run returns its exit status;
// otherwise `interactive` runs the windows and its result is returned.
int Main(const std::vector<std::string>& args, const std::function<int()>& interactive);

// The scenario file a file manager passes: the only argument, ending in ".qvl" in any letter
// case and naming an existing regular file; empty otherwise. The windowed program then opens
// it at start instead of asking how to start.
std::string ScenarioFileArgument(const std::vector<std::string>& args);

// What the command line asks for. A switch ("/silent", "/input", "/output", "/csv",
// "/sensitivity", "/batch", in any letter case) is recognised only as a whole argument, so a
// folder named "output" in a path is just a folder. The name after a file switch is the
// following arguments up to the next switch, joined with single blanks (a name with blanks
// needs no quotes); it must end in the switch's extension (".qvl", ".txt", ".csv", any
// letter case) and keeps its own letter case. The /sensitivity name ends at the first
// argument ending in ".csv"; the arguments after it, up to the next switch, are the eight
// words of the map's axes (silent_analysis.h), or none. The /batch name is a folder's, any
// text. Anything else (an unknown switch or stray word, a switch given twice, a name that
// does not end in its extension, axis words that cannot be read, /sensitivity or /batch
// without /silent, /batch with /input, /output or /sensitivity or without /csv, "/?" or
// "/help") is a usage error.
struct CommandLine {
  bool silent = false;
  std::string input;        // /input
  std::string output;       // /output
  std::string csv;          // /csv
  std::string sensitivity;  // /sensitivity: the map's CSV file
  // The words after the /sensitivity name: none for the default map, or the eight words of
  // its two axes.
  std::vector<std::string> sensitivity_axes;
  std::string batch;  // /batch: the folder of scenario files
  std::string error;  // what is wrong, for a usage error; empty when the line is good
  bool help = false;  // "/?" or "/help": the usage alone
};
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The windowless batch run: the Detailed Analysis and Summary reports of CurrentFile
// appended to OutputFile, then, when CsvFile is set, its yearly results written there (CsvFile
// alone writes only that). Returns the exit status.
int RunSilent();

// True when the windows can open: a display is named (DISPLAY or WAYLAND_DISPLAY), or Qt is
// told which platform to use (QT_QPA_PLATFORM, for example offscreen).
bool HasDisplay();
// What the program says on standard error when it has no display for its windows.
std::string NoDisplayMessage();

// What `tallowin --help` prints.
std::string UsageText();

// The program's exit status once what it wrote to standard output and standard error has
// been flushed: a write that failed there (a full disk, `--help > /dev/full`, a closed
// stream) is said on standard error and turns a status of 0 into 1.
int CheckedExitStatus(int status);

}  // namespace tallowin
