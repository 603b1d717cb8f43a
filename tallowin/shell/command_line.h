#pragma once
// The command line: the switches and the names after them, and the usage text.
#include <string>
#include <vector>

namespace tallowin {

// The scenario file a file manager passes: the only argument, ending in ".qvl" in any letter
// case and naming an existing regular file; empty otherwise. The windowed program then opens
// it at start instead of asking how to start.
std::string ScenarioFileArgument(const std::vector<std::string>& args);

// What the command line asks for. A switch ("/silent", "/input", "/output", "/csv", "/json",
// "/sensitivity", "/batch", in any letter case) is recognised only as a whole argument, so a
// folder named "output" in a path is just a folder. The name after a file switch is the
// following arguments up to the next switch, joined with single blanks (a name with blanks
// needs no quotes); it must end in the switch's extension (".qvl", ".txt", ".csv", ".json",
// any letter case) and keeps its own letter case; "-" after /output, /csv or /json is
// standard output. The /sensitivity name ends at the first argument ending in ".csv"; the
// arguments after it, up to the next switch, are the eight words of the map's axes
// (silent_analysis.h), or none. The /batch name is a folder's, any text, and so is the
// /output name that goes with it (the folder of each scenario's report file).
//
// An argument that looks like a switch ("/" and letters only, "/cvs") and names no existing
// file is an unknown switch, not part of a name; several names where one is wanted (a shell
// pattern such as clients/*.qvl, expanded) are told as such: the joined name does not exist
// but its first word does.
//
// Anything else (an unknown switch or stray word, a switch given twice, a name that does not
// end in its extension, axis words that cannot be read, /sensitivity or /batch without
// /silent, /silent without /input or /batch, nothing to write, /batch with /input,
// /sensitivity or /json or without /csv, "/?" or "/help") is a usage error.
struct CommandLine {
  bool silent = false;
  std::string input;        // /input
  std::string output;       // /output: the report file, or with /batch a folder
  std::string csv;          // /csv
  std::string json;         // /json
  std::string sensitivity;  // /sensitivity: the map's CSV file
  // The words after the /sensitivity name: none for the default map, or the eight words of
  // its two axes.
  std::vector<std::string> sensitivity_axes;
  std::string batch;  // /batch: the folder of scenario files
  std::string error;  // what is wrong, for a usage error; empty when the line is good
  bool help = false;  // "/?" or "/help": the usage alone
};
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// What `tallowin --help` prints.
std::string UsageText();
// What `tallowin --version` prints.
std::string VersionText();
// A usage error as the program says it on standard error: "tallowin: WHAT." and a line
// pointing to --help.
std::string UsageErrorText(const std::string& error);

}  // namespace tallowin
