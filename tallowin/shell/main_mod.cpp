#include "shell/main_mod.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>

#include "app/failure_guard.h"
#include "app/file_operations.h"
#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "app/ui.h"
#include "corvessa/error.h"
#include "corvessa/owner.h"
#include "reports/calculation.h"
#include "reports/routing.h"
#include "reports/yearly_csv.h"
#include "shared_utility/error_reporter.h"
#include "shared_utility/file_io.h"
#include "shared_utility/text.h"

namespace tallowin {
namespace {

using shared_utility::EndsWithNoCase;
using shared_utility::EqualNoCase;

// The switches of the command line; the file switches with the extension their name ends in
// and where the name goes.
struct SwitchRow {
  const char* name;
  const char* extension;  // nullptr: a switch without a name
  std::string CommandLine::*file;
};
constexpr SwitchRow kSwitches[] = {
    {"/silent", nullptr, nullptr},
    {"/input", ".qvl", &CommandLine::input},
    {"/output", ".txt", &CommandLine::output},
    {"/csv", ".csv", &CommandLine::csv},
};

const SwitchRow* FindSwitch(const std::string& arg) {
  for (const SwitchRow& row : kSwitches) {
    if (EqualNoCase(arg, row.name)) return &row;
  }
  return nullptr;
}

void Usage(const std::string& text) {
  CurrentUi().MessageBox("WARNING", text, Icon::kCritical, Buttons::kOk);
}

// The report and CSV files must be regular files (or missing files in a folder that takes
// new ones) before anything is calculated.
bool CheckOutputFile(const std::string& output_file) {
  if (const auto failure = shared_utility::CheckWritableFile(output_file)) {
    Usage(failure.what);
    return false;
  }
  return true;
}

// The yearly results CSV of a silent run (/csv), after the reports when /output was given.
// Without /output the scenario is checked and calculated here, as the reports would.
int WriteSilentCsv(bool calculated) {
  if (!calculated) {
    switch (CheckAndCalculate("MainMod.RunSilent")) {
      case Calculation::kDone:
        break;
      case Calculation::kChecksFailed:
        return kExitChecksFailed;
      case Calculation::kRefused:
        return kExitCalcFailed;
    }
  }
  try {
    WriteYearlyResultsCsv(*Scenario().CurrentOwner, Options().CsvFile);
  } catch (const corvessa::Error& e) {
    Usage(e.description());
    return e.number() == corvessa::err::kPathFileAccess ? kExitOutputFailed : kExitCalcFailed;
  }
  return kExitOk;
}

}  // namespace

std::string ScenarioFileArgument(const std::vector<std::string>& args) {
  if (args.size() != 1) return "";
  const std::string& name = args[0];
  if (name.size() <= 4 || !EndsWithNoCase(name, ".qvl")) return "";
  std::error_code ec;
  return std::filesystem::is_regular_file(name, ec) ? name : "";
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool seen[std::size(kSwitches)] = {};
  for (size_t i = 0; i < args.size() && line.error.empty();) {
    const SwitchRow* row = FindSwitch(args[i]);
    if (!row) {
      line.help = args[i] == "/?" || EqualNoCase(args[i], "/help");
      line.error = line.help
                       ? "the usage was asked for"
                       : "\"" + args[i] + "\" is not a switch (/silent, /input, /output, /csv)";
      break;
    }
    const size_t index = static_cast<size_t>(row - kSwitches);
    if (seen[index]) {
      line.error = std::string(row->name) + " is given twice";
      break;
    }
    seen[index] = true;
    ++i;
    if (!row->extension) {
      line.silent = true;
      continue;
    }
    // The name: the arguments up to the next switch, joined with single blanks.
    std::string name;
    for (; i < args.size() && !FindSwitch(args[i]); ++i) {
      if (!name.empty()) name += ' ';
      name += args[i];
    }
    if (name.empty()) {
      line.error = std::string(row->name) + " needs a file name ending in " + row->extension;
    } else if (!EndsWithNoCase(name, row->extension)) {
      line.error = "the " + std::string(row->name) + " name \"" + name + "\" does not end in " +
                   row->extension;
    } else {
      line.*(row->file) = name;
    }
  }
  return line;
}

int RunSilent() {
  return ReportErrorLoggedGuard("MainMod.RunSilent", [] {
    RunOptions& options = Options();
    options.RptSummary = 1;
    options.RptDetail = 1;
    if (Scenario().CurrentFile.empty()) {
      Usage("No scenario file: give /input followed by a file name ending in .qvl.");
      return kExitUsage;
    }
    if (options.OutputFile.empty() && options.CsvFile.empty()) {
      Usage("No report file: give /output followed by a file name ending in .txt.");
      return kExitUsage;
    }
    if (!options.OutputFile.empty() && !CheckOutputFile(options.OutputFile)) {
      return kExitOutputFailed;
    }
    if (!options.CsvFile.empty() && !CheckOutputFile(options.CsvFile)) return kExitOutputFailed;
    switch (OpenFile(Scenario().CurrentFile)) {
      case OpenResult::kLoaded:
        break;
      case OpenResult::kOldVersion:
      case OpenResult::kUnreadable:
        return kExitLoadFailed;
      default:
        return kExitInputMissing;
    }
    if (options.OutputFile.empty()) return WriteSilentCsv(false);
    // Both reports are made in full before either reaches the file, and the CSV file (a
    // calculation of its own) before the reports are appended: a failure on the way leaves
    // every file as it was.
    ReportSpool spool(options.OutputFile);
    ReportRun run;
    {
      ActiveReportSpool active(spool);
      run = RouteOutput(kOutputFile);
    }
    switch (run) {
      case ReportRun::kDone:
        break;
      case ReportRun::kChecksFailed:
        return kExitChecksFailed;
      case ReportRun::kRefused:
        return kExitCalcFailed;
      case ReportRun::kNothingChosen:
        return kExitFailure;
    }
    if (!options.CsvFile.empty()) {
      if (const int status = WriteSilentCsv(true); status != kExitOk) return status;
    }
    try {
      spool.AppendToFile();
    } catch (const corvessa::Error& e) {
      Usage(e.description());
      return kExitOutputFailed;
    }
    return kExitOk;
  });
}

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

std::string NoDisplayMessage() {
  return "no display: start the windows from a desktop, or use /silent to compute without "
         "windows:\n"
         "  tallowin /silent /input SCENARIO.qvl /output REPORT.txt\n"
         "(tallowin --help tells more).\n";
}

std::string UsageText() {
  return "Usage:\n"
         "  tallowin                      start the windowed program\n"
         "  tallowin /silent /input SCENARIO.qvl /output REPORT.txt\n"
         "                                compute the scenario and append its Detailed Analysis\n"
         "                                and Summary reports to REPORT.txt, without windows\n"
         "  tallowin /silent /input SCENARIO.qvl [/output REPORT.txt] /csv RESULTS.csv\n"
         "                                also (or only) write every year's results of both\n"
         "                                alternatives and their summaries to RESULTS.csv,\n"
         "                                replacing it\n"
         "  tallowin SCENARIO.qvl         start the windowed program with that scenario open\n"
         "  tallowin --help | -h          show this text\n"
         "\n"
         "A switch is a whole argument, in any order and any letter case. The file name after\n"
         "/input, /output or /csv runs up to the next switch (a name with blanks may be given\n"
         "unquoted) and must end in .qvl, .txt or .csv respectively (in any letter case); file\n"
         "names keep their own letter case.\n"
         "\n"
         "The report file holds its old text, or its old text followed by both new reports:\n"
         "the reports are appended whole, also when the program is stopped half way, and\n"
         "runs appending to one file at the same time take turns. The CSV file is the old one\n"
         "or the whole new one. Only regular files are read or written.\n"
         "\n"
         "Exit status:\n"
         "  0  the reports were written (and the CSV file, when asked for)\n"
         "  1  an unexpected failure, or no display for the windows\n"
         "  2  command line: an unknown switch, a switch given twice, a name that does not\n"
         "     end in its extension, /input missing, neither /output nor /csv; also /? and\n"
         "     /help, which show this text\n"
         "  3  the scenario file does not exist\n"
         "  4  the scenario fails the input checks\n"
         "  5  the scenario file cannot be read (not a regular file, larger than 1 MB,\n"
         "     unreadable, a value that is not a number, a file of the 1998 version)\n"
         "  6  the calculation failed (for example an amount out of range); no file changed\n"
         "  7  the report file or the CSV file cannot be written (not a regular file, a\n"
         "     missing or read-only folder or file); no file changed\n";
}

int Main(const std::vector<std::string>& args, const std::function<int()>& interactive) {
  for (const auto& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << UsageText();
      return kExitOk;
    }
  }
  RunOptions& options = Options();
  // Main's own steps end the program by unwinding to here; the windows install their own.
  std::function<void(int status)>& terminate = TerminateHook();
  const auto previous_terminate = terminate;
  if (!terminate) terminate = [](int status) { throw ProgramExit{status}; };
  try {
    ProgramReporter() = std::make_unique<shared_utility::ErrorReporter>();
    Scenario().CurrentOwner = std::make_shared<corvessa::Owner>();
    options.VersionShort = MakeVersionShort();
    options.VersionLong = MakeVersionLong();
    options.SilentMode = false;
    // A scenario file alone, as a file manager passes it: the windows open with it.
    options.StartFile = ScenarioFileArgument(args);
    if (!options.StartFile.empty()) {
      terminate = previous_terminate;
      return interactive();
    }
    const CommandLine line = ParseCommandLine(args);
    if (!line.error.empty()) {
      if (!line.help) std::cerr << "tallowin: " << line.error << ".\n\n";
      std::cerr << UsageText();
      terminate = previous_terminate;
      return kExitUsage;
    }
    options.SilentMode = line.silent;
    Scenario().CurrentFile = line.input;
    options.OutputFile = line.output;
    options.CsvFile = line.csv;
    if (options.SilentMode) {
      const int status = RunSilent();
      terminate = previous_terminate;
      return status;
    }
  } catch (const ProgramExit& exit) {
    terminate = previous_terminate;
    return exit.status;
  }
  terminate = previous_terminate;
  return interactive();
}

}  // namespace tallowin
