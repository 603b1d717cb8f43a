#pragma once
// What this run of the program was asked to do, and what it calls itself: the command line,
// the version texts, the names of its help and log files, and the reports chosen.
#include <cstdint>
#include <string>
#include <vector>

namespace tallowin {

struct RunOptions {
  bool SilentMode = false;  // "/silent": no windows, no settings file
  // "/output": the report text file of a silent run ("-" standard output), or with /batch
  // the folder of each scenario's report file.
  std::string OutputFile;
  std::string CsvFile;   // "/csv": the yearly results CSV file of a silent run, or empty
  std::string JsonFile;  // "/json": the results as a JSON document, or empty
  // "/sensitivity": the sensitivity map's CSV file of a silent run, or empty, and the words
  // of its two axes (none for the default map).
  std::string SensitivityFile;
  std::vector<std::string> SensitivityAxes;
  std::string BatchFolder;  // "/batch": the folder of scenario files of a silent batch
  // A scenario file given as the only argument (as a file manager opens one): the windowed
  // program opens it instead of asking how to start.
  std::string StartFile;
  std::string VersionShort;  // "QVL2011.10"
  std::string VersionLong;   // "QVL2011.10.6"
  std::string HelpFile;      // the manual, set at an interactive start
  std::string ErrLogFile;    // the error log, set at an interactive start
  int16_t StartChoice = 0;   // "Startup Options": 0 main window, 1 new, 2 existing scenario
  // The reports of a run (RptInput, RptSummary, RptDetail): a box of the report choice per
  // report, in the order of the reports' table (reports/report_table.h), 1 when chosen.
  std::vector<int16_t> ReportsChosen;
};

RunOptions& Options();

// The program's version texts: "QVL2011.10" and "QVL2011.10.6".
std::string MakeVersionShort();
std::string MakeVersionLong();

}  // namespace tallowin
