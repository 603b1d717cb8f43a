#include "shell/main_mod.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "corvessa/error.h"
#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "input/chk_data.h"
#include "reports/routing.h"
#include "reports/yearly_csv.h"
#include "shared_utility/error_reporter.h"
#include "shared_utility/profile_file.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/file_operations.h"
#include "shell/ui.h"

namespace tallowin {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string JoinArgs(const std::vector<std::string>& args) {
  std::string line;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) line += ' ';
    line += args[i];
  }
  return line;
}

void Usage(const std::string& text) {
  CurrentUi().MessageBox("WARNING", text, Icon::kCritical, Buttons::kOk);
}

// The output file's folder must exist and take a new file, and an existing output file must
// be writable, before anything is calculated.
bool CheckOutputFile(const std::string& output_file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path path(output_file);
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) {
    Usage("The output folder " + folder.string() + " does not exist.");
    return false;
  }
  if (fs::exists(path, ec)) {
    if (fs::is_directory(path, ec) || ::access(output_file.c_str(), W_OK) != 0) {
      Usage("The output file " + output_file + " cannot be written.");
      return false;
    }
  } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    Usage("The output folder " + folder.string() + " is not writable.");
    return false;
  }
  return true;
}

// The yearly results CSV of a silent run (/csv), after the reports when /output was given.
// Without /output the scenario is checked and calculated here, as the reports would.
int WriteSilentCsv(bool calculated) {
  AppState& app = App();
  corvessa::Owner& owner = *app.CurrentOwner;
  if (!calculated) {
    if (!ChkData(owner)) return kExitChecksFailed;
    try {
      owner.Calculate();
    } catch (const corvessa::Error& e) {
      Usage("The calculation of " + app.CurrentFile +
            " failed: " + std::string(corvessa::StandardDescription(e.number())) + ".");
      return kExitCalcFailed;
    }
  }
  try {
    WriteYearlyResultsCsv(owner, app.CsvFile);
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
  if (name.size() <= 4 || Lower(name.substr(name.size() - 4)) != ".qvl") return "";
  std::error_code ec;
  return std::filesystem::is_regular_file(name, ec) ? name : "";
}

bool IsSilent(const std::string& command_line) {
  return Lower(command_line).find("/silent") != std::string::npos;
}

std::string GetCommandLineFilename(const std::string& command_line, const std::string& extension,
                                   const std::string& switch_text) {
  const std::string lower = Lower(command_line);
  size_t p = lower.find(Lower(switch_text));
  if (p == std::string::npos) return "";
  size_t start = p + switch_text.size() + 1;  // one separator after the switch
  size_t e = lower.find(Lower(extension));    // searched from the line's start
  if (e == std::string::npos) return "";
  size_t end = e + extension.size();
  if (end < start) {
    corvessa::Raise(corvessa::err::kInvalidCall, "Tallowin",
                    "The " + extension + " name ends before the " + switch_text + " name begins.");
  }
  if (start >= command_line.size()) return "";
  // The name keeps its letter case: taken from the line as typed.
  return command_line.substr(start, end - start);
}

int RunSilent() {
  AppState& app = App();
  try {
    app.RptSummary = 1;
    app.RptDetail = 1;
    if (app.CurrentFile.empty()) {
      Usage("No scenario file: give /input followed by a file name ending in .qvl.");
      return kExitUsage;
    }
    if (app.OutputFile.empty() && app.CsvFile.empty()) {
      Usage("No report file: give /output followed by a file name ending in .txt.");
      return kExitUsage;
    }
    if (!app.OutputFile.empty() && !CheckOutputFile(app.OutputFile)) return kExitOutputFailed;
    if (!app.CsvFile.empty() && !CheckOutputFile(app.CsvFile)) return kExitOutputFailed;
    switch (OpenFile(app.CurrentFile)) {
      case OpenResult::kLoaded:
        break;
      case OpenResult::kOldVersion:
        return kExitLoadFailed;
      default:
        return kExitInputMissing;
    }
    if (app.OutputFile.empty()) return WriteSilentCsv(false);
    switch (RouteOutput(kOutputFile)) {
      case ReportRun::kDone:
        return app.CsvFile.empty() ? kExitOk : WriteSilentCsv(true);
      case ReportRun::kChecksFailed:
        return kExitChecksFailed;
      case ReportRun::kNothingChosen:
        return kExitFailure;
    }
    return kExitFailure;
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ReportErrorLoggedRoute("MainMod.RunSilent");
  }
}

void EndProgram(bool save_first, int status) {
  AppState& app = App();
  // Each step ignores its own failure.
  try {
    app.Reporter.reset();
  } catch (...) {
  }
  try {
    if (!app.IniFile.empty()) {
      shared_utility::ProfileFile ini(app.IniFile);
      ini.WriteEntry("User Preferences", "Font Name", app.ReportFontName);
      ini.WriteEntry("User Preferences", "Font Size",
                     corvessa::ShortDecimalForm(app.ReportFontSize));
    }
  } catch (...) {
  }
  try {
    if (app.RestorePrinterFont) app.RestorePrinterFont();
  } catch (...) {
  }
  // The scenario is released only after the offered save, so that the save has it.
  try {
    if (save_first) SaveAs();
  } catch (const ProgramExit&) {
  } catch (...) {
  }
  try {
    app.CurrentOwner.reset();
  } catch (...) {
  }
  std::cout.flush();
  std::cerr.flush();
  if (app.Terminate) {
    auto terminate = app.Terminate;
    terminate(status);  // a test's or the silent run's hook throws ProgramExit
  }
  std::exit(status);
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
         "Switches and the extensions .qvl, .txt and .csv may be written in any letter case;\n"
         "file names keep theirs and may hold blanks (the extension ends the name).\n"
         "\n"
         "Exit status of a silent run:\n"
         "  0  the reports were written (and the CSV file, when asked for)\n"
         "  1  an unexpected failure\n"
         "  2  command line: /input missing, neither /output nor /csv, or a name that cannot\n"
         "     be read\n"
         "  3  the scenario file does not exist\n"
         "  4  the scenario fails the input checks\n"
         "  5  the scenario file cannot be read (a value that is not a number, a file of the\n"
         "     1998 version)\n"
         "  6  the calculation failed (for example an amount out of range)\n"
         "  7  the report file or the CSV file cannot be written (missing or read-only folder\n"
         "     or file)\n";
}

int Main(const std::vector<std::string>& args, const std::function<int()>& interactive) {
  for (const auto& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << UsageText();
      return kExitOk;
    }
  }
  AppState& app = App();
  // Main's own steps end the program by unwinding to here; the windows install their own.
  auto previous_terminate = app.Terminate;
  if (!app.Terminate) app.Terminate = [](int status) { throw ProgramExit{status}; };
  try {
    app.Reporter = std::make_unique<shared_utility::ErrorReporter>();
    app.CurrentOwner = std::make_shared<corvessa::Owner>();
    app.VersionShort = MakeVersionShort();
    app.VersionLong = MakeVersionLong();
    app.SilentMode = false;
    const std::string line = JoinArgs(args);
    // A scenario file alone: its name is not searched for switches, which a folder name
    // such as "/home/me/silent/" would otherwise hold.
    app.StartFile = ScenarioFileArgument(args);
    if (!app.StartFile.empty()) {
      app.Terminate = previous_terminate;
      return interactive();
    }
    if (!line.empty()) {
      try {
        app.SilentMode = IsSilent(line);
      } catch (const ProgramExit&) {
        throw;
      } catch (...) {
        ReportErrorRoute("MainMod.IsSilent", kExitUsage);
      }
      try {
        app.CurrentFile = GetCommandLineFilename(line, ".qvl", "/input");
        app.OutputFile = GetCommandLineFilename(line, ".txt", "/output");
        app.CsvFile = GetCommandLineFilename(line, ".csv", "/csv");
      } catch (const ProgramExit&) {
        throw;
      } catch (...) {
        ReportErrorRoute("MainMod.GetCommandLineFilename", kExitUsage);
      }
    }
    if (app.SilentMode) {
      int status = RunSilent();
      app.Terminate = previous_terminate;
      return status;
    }
  } catch (const ProgramExit& exit) {
    app.Terminate = previous_terminate;
    return exit.status;
  }
  app.Terminate = previous_terminate;
  return interactive();
}

}  // namespace tallowin
