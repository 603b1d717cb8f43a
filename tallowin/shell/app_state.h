#pragma once
// Program-wide state: created by Main and GetIni, read everywhere in the program.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "corvessa/owner.h"
#include "shared_utility/error_reporter.h"

namespace tallowin {

struct AppState {
  std::shared_ptr<corvessa::Owner> CurrentOwner = std::make_shared<corvessa::Owner>();
  std::string CurrentFile;
  std::string OutputFile;
  // The silent run's yearly results CSV file (/csv); empty when none was asked for.
  std::string CsvFile;
  // A scenario file given as the only argument (as a file manager opens one): the windowed
  // program opens it instead of asking how to start.
  std::string StartFile;
  bool SilentMode = false;
  std::string IniFile;
  std::string DataPath;
  std::string ErrLogFile;
  // The person has been told this run that the settings file cannot be used.
  bool SettingsWarned = false;
  bool InputsSaved = false;
  bool HideErrMsg = false;
  std::string ReportFontName;
  float ReportFontSize = 0;
  bool ReportFontBold = false;
  std::string PrinterFontName;
  float PrinterFontSize = 0;
  bool PrinterFontBold = false;
  int16_t RptInput = 0;
  int16_t RptSummary = 0;
  int16_t RptDetail = 0;
  std::array<std::string, 5> MRUFiles;
  int16_t StartChoice = 0;
  std::string VersionShort;
  std::string VersionLong;
  std::string HelpFile;
  std::unique_ptr<shared_utility::ErrorReporter> Reporter;

  // Hooks the windows install; unset (and skipped) in a silent run and in plain tests.
  std::function<void(const std::string& text)> SetStatusText;  // status bar panel 1
  std::function<void()> InitIP;                                // the input form, modal
  std::function<void(const std::string& file)> MaintMRUList;   // recent-files list
  std::function<void()> ShowMainWindow;
  std::function<void()> RestorePrinterFont;
  // GetIni: fills PrinterFontName, PrinterFontSize and PrinterFontBold from the printer.
  std::function<void()> ReadPrinterFont;
  // Ends the process with an exit status; tests replace it with one that throws.
  std::function<void(int status)> Terminate;
};

AppState& App();
// A fresh state, as at process start (tests).
void ResetApp();

// The program's version texts: "QVL2011.10" and "QVL2011.10.6".
std::string MakeVersionShort();
std::string MakeVersionLong();

}  // namespace tallowin
