// The windowed program.
#include "shell/qt/interactive.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "input/qt/ip_support.h"
#include "reports/qt/report_windows.h"
#include "shell/app_state.h"
#include "shell/file_operations.h"
#include "shell/qt/frm_about.h"
#include "shell/qt/frm_main.h"
#include "shell/qt/frm_start_up.h"
#include "shell/qt/get_ini.h"
#include "shell/qt/program_paths.h"
#include "shell/qt/qt_ui.h"

namespace tallowin {

std::unique_ptr<FrmMain> StartInteractive(const StartupWindows& windows) {
  AppState& app = App();
  app.HelpFile = (ProgramFolder() + "/manqvl.pdf").toStdString();
  app.ErrLogFile = (SettingsFolder() + "/QVL_err.log").toStdString();
  if (windows.show_about) windows.show_about();
  auto main = std::make_unique<FrmMain>();
  main->InstallHooks();
  InstallReportWindows(main.get());
  app.StartChoice = 0;
  // A scenario given on the command line (opened from a file manager) needs no start choice.
  if (app.StartFile.empty() && windows.ask_start_choice) windows.ask_start_choice();
  app.InputsSaved = true;
  GetIni();
  if (!app.StartFile.empty()) {
    if (OpenFile(app.StartFile) == OpenResult::kLoaded && app.InitIP) app.InitIP();
  } else if (app.StartChoice == 1) {
    NewFile();
  } else if (app.StartChoice == 2) {
    OpenFile("");
    // The form opens even when the Open dialog was cancelled.
    if (app.InitIP) app.InitIP();
  }
  main->SetStatusText(QString::fromStdString("File: " + app.CurrentFile));
  main->show();
  return main;
}

int RunInteractive(int argc, char** argv) {
  QApplication application(argc, argv);
  QCoreApplication::setApplicationName("Vantrell");
  // The program ends only through EndProgram.
  QApplication::setQuitOnLastWindowClosed(false);

  static QtUi ui;
  SetUi(&ui);
  AppState& app = App();
  if (app.Reporter) ConnectReporter(*app.Reporter);
  app.InitIP = [] { InitIP(); };
  // EndProgram stops the process at once; open windows go without their close handlers.
  app.Terminate = [](int status) {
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
