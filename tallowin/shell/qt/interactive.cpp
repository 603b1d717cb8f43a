// The windowed program.
#include "shell/qt/interactive.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/file_operations.h"
#include "app/program.h"
#include "app/qt/program_paths.h"
#include "app/qt/qt_ui.h"
#include "app/qt/user_store.h"
#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "app/settings.h"
#include "app/window_hooks.h"
#include "input/qt/ip_support.h"
#include "reports/qt/report_windows.h"
#include "shell/qt/frm_about.h"
#include "shell/qt/frm_main.h"
#include "shell/qt/frm_start_up.h"
#include "shell/qt/get_ini.h"

namespace tallowin {

std::unique_ptr<FrmMain> StartInteractive(const StartupWindows& windows) {
  RunOptions& options = Options();
  options.HelpFile = (ProgramFolder() + "/manqvl.pdf").toStdString();
  options.ErrLogFile = (SettingsFolder() + "/QVL_err.log").toStdString();
  if (windows.show_about) windows.show_about();
  auto main = std::make_unique<FrmMain>();
  main->InstallHooks();
  InstallReportWindows(main.get());
  options.StartChoice = 0;
  // A scenario given on the command line (opened from a file manager) needs no start choice.
  if (options.StartFile.empty() && windows.ask_start_choice) windows.ask_start_choice();
  GetIni();
  main->SetStatusText(QString::fromStdString("File: " + Scenario().CurrentFile));
  // The main window comes first, so that its dashboard answers beside the input form as the
  // person types; the form opens over it only on a scenario started or read.
  main->show();
  if (!options.StartFile.empty()) {
    if (OpenFile(options.StartFile) == OpenResult::kLoaded) Windows().InitIP();
  } else if (options.StartChoice == 1) {
    NewFile();
  } else if (options.StartChoice == 2) {
    if (OpenFile("") == OpenResult::kLoaded) Windows().InitIP();
  }
  return main;
}

int RunInteractive(int argc, char** argv) {
  QApplication application(argc, argv);
  QCoreApplication::setApplicationName("Vantrell");
  // The program ends only through EndProgram.
  QApplication::setQuitOnLastWindowClosed(false);

  static QtUi ui;
  SetUi(&ui);
  static QtReportDialogs report_dialogs;
  SetReportDialogs(&report_dialogs);
  static QtUserStore user_store;
  ProgramSettings().SetUserStore(&user_store);
  if (ProgramReporter()) ConnectReporter(*ProgramReporter());
  Windows().init_ip = [] { InitIP(); };
  // EndProgram stops the process at once; open windows go without their close handlers.
  TerminateHook() = [](int status) {
    std::fflush(nullptr);
    std::_Exit(status);
  };

  auto main = StartInteractive({[] {
                                  FrmAbout about;
                                  about.exec();
                                },
                                [] {
                                  FrmStartUp start_up;
                                  start_up.exec();
                                }});
  return application.exec();
}

}  // namespace tallowin
