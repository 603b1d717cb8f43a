#pragma once
// The main window "KPX Vantrell": menus, toolbar and status bar, from which a person drives
// the program.
#include <QMainWindow>

#include "app/mru.h"

class QAction;
class QLabel;

namespace tallowin {

class DashboardWidget;

class FrmMain : public QMainWindow, public MruMenu {
  Q_OBJECT
 public:
  // Creates the window hidden, placed where it was last left; the first time, in the middle
  // of the screen at a size that shows the whole dashboard.
  explicit FrmMain(QWidget* parent = nullptr);

  // The status bar, recent-files list and main window hooks.
  void InstallHooks();
  // The size the window opens at when no placement was kept, on a screen whose room for
  // windows is `room`: the whole dashboard readable, the window's frame on the screen too.
  static QSize FirstRunSize(const QSize& room);

  void SetStatusText(const QString& text);
  QString StatusText() const;
  // The central area: the live answer for the scenario in use.
  DashboardWidget* dashboard() const { return dashboard_; }

  // File > Exit and the close box. With unsaved inputs the person is asked first (Yes saves to
  // the scenario's file, or through Save As when it has none); Cancel, or a save that did not
  // happen, keeps the program running and answers false. Then the window is unloaded and
  // EndProgram ends the program.
  bool ExitCommand();
  // Closes every other window, then keeps the placement unless the window is minimized.
  void Unload();

  // The recent-files items of the File menu.
  void ShowSeparator() override;
  void SetItem(int n, const std::string& caption, bool visible) override;

  // The menu commands. Save and Save As do nothing, and are unavailable, while no scenario is
  // open; Inputs then starts a new one as File > New does, and the reports, printing, the
  // export, the chart, the map and What Matters Most say that no data was entered. Open and a
  // recent file open the input form only on a scenario they read.
  void FileNew();
  void FileOpen();
  void FileSave();
  void FileSaveAs();
  void FileMRU(int n);
  void Inputs();
  void ViewReports();
  // View > Chart and File > Export Yearly Results... (views/qt/chart_window.h,
  // reports/view_commands.h).
  void ViewChart();
  // View > Sensitivity Map and View > What Matters Most (views/qt/what_if_commands.h).
  void ViewSensitivityMap();
  void ViewWhatMattersMost();
  void FileExport();
  void FilePrint();
  void OptionsFonts();
  void HelpContents();
  void HelpAbout();
  // A toolbar button by its key ("New", "Open", "Save", "Input", "Preview", "Chart", "Map"
  // (Sensitivity Map), "Matters" (What Matters Most), "Print", "Help"); a failure inside it is
  // passed over (the commands report their own).
  void ToolbarClick(const QString& key);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QAction* AddAction(QMenu* menu, const char* name, const char* caption,
                     const QKeySequence& shortcut, void (FrmMain::*command)());
  void LoadPlacement();
  void SavePlacement();
  // The title's unsaved mark and the save commands, as the scenario in use stands.
  void ShowScenarioState();
  // True with a scenario open; otherwise the commands that read its results say that no
  // data was entered and how to start (TellNoData), and this answers false.
  bool ScenarioOpenOrTold();

  QLabel* panel_;
  DashboardWidget* dashboard_;
  QAction* mru_[5];
  QAction* mnuFileBar4_;
  bool unloaded_ = false;
};

}  // namespace tallowin
