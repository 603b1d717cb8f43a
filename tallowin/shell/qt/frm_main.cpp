/*
 * Builds the main window: File, Inputs, View, Options and Help menus, a toolbar, a status bar
 * panel and the dashboard as central widget, each command forwarding to the program's file, input,
 * report and view functions. A ScenarioWatcher keeps the title's unsaved mark and the save
 * commands in step with the scenario. InstallHooks hands the status bar, recent-files menu and
 * show call to the shared window hooks; the window is itself the MruMenu they fill. The placement
 * is read in twips when the window is built and written back by Unload, which runs once before the
 * program ends.
 */
#include "shell/qt/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "app/failure_guard.h"
#include "app/file_operations.h"
#include "app/font_support.h"
#include "app/program.h"
#include "app/qt/scenario_signals.h"
#include "app/scenario_in_use.h"
#include "app/settings.h"
#include "app/window_hooks.h"
#include "input/qt/ip_support.h"
#include "reports/qt/report_windows.h"
#include "reports/routing.h"
#include "reports/run_reports.h"
#include "reports/view_commands.h"
#include "shell/qt/frm_about.h"
#include "shell/qt/help_support.h"
#include "views/qt/chart_window.h"
#include "views/qt/dashboard_widget.h"
#include "views/qt/what_if_commands.h"

namespace tallowin {
namespace {

// The placement is kept in twips, 1/1440 inch; a screen pixel is 15 twips at 96 dots per
// inch.
constexpr int kTwipsPerPixel = 15;
// The size the window first opens at, with no placement kept: the whole dashboard readable
// (the chart's labels apart, its three drivers above the fold). The room left on the screen
// for the window's frame and title bar.
constexpr QSize kFirstRunSize(1000, 660);
constexpr QSize kFrameRoom(16, 40);

int Pixels(float twips) {
  return static_cast<int>(static_cast<double>(twips) / kTwipsPerPixel + 0.5);
}

// The input form, through the window hook when one is installed.
void OpenInputForm() {
  if (Windows().init_ip) {
    Windows().InitIP();
  } else {
    InitIP();
  }
}

}  // namespace

FrmMain::FrmMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmMain");
  // The mark shows, the platform's way, while the scenario differs from its file.
  setWindowTitle("KPX Vantrell[*]");

  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("mnuFile");
  // Each action gets an object name so that findChild can find it later, as ShowScenarioState and
  // the Exit connection do.
  AddAction(file, "mnuFileNew", "&New", QKeySequence("Ctrl+N"), &FrmMain::FileNew);
  AddAction(file, "mnuFileOpen", "&Open...", QKeySequence("Ctrl+O"), &FrmMain::FileOpen);
  file->addSeparator();
  AddAction(file, "mnuFileSave", "&Save", QKeySequence("Ctrl+S"), &FrmMain::FileSave);
  AddAction(file, "mnuFileSaveAs", "Save &As...", QKeySequence("F12"), &FrmMain::FileSaveAs);
  file->addSeparator();
  AddAction(file, "mnuFilePrintPreview", "Print Pre&view", {}, &FrmMain::ViewReports);
  AddAction(file, "mnuFilePrint", "&Print...", QKeySequence("Ctrl+P"), &FrmMain::FilePrint);
  AddAction(file, "mnuFileExport", "&Export Yearly Results...", {}, &FrmMain::FileExport);
  file->addSeparator();
  // Five hidden placeholders; SetItem gives them text and shows them, and n is captured so each
  // opens its own entry.
  for (int n = 1; n <= 5; ++n) {
    QAction* item = file->addAction(QString());
    item->setObjectName(QString("mnuFileMRU%1").arg(n));
    item->setVisible(false);
    connect(item, &QAction::triggered, this, [this, n] { FileMRU(n); });
    mru_[n - 1] = item;
  }
  // Stays hidden until ShowSeparator, which MaintMRUList calls only when a first entry exists.
  mnuFileBar4_ = file->addSeparator();
  mnuFileBar4_->setObjectName("mnuFileBar4");
  mnuFileBar4_->setVisible(false);
  AddAction(file, "mnuFileExit", "E&xit", {}, nullptr);
  // Wired here because ExitCommand returns bool while AddAction takes only void commands, so it is
  // passed nullptr above.
  connect(findChild<QAction*>("mnuFileExit"), &QAction::triggered, this, [this] { ExitCommand(); });

  // An action on the menu bar itself, with no menu under it.
  QAction* inputs = menuBar()->addAction("&Inputs");
  inputs->setObjectName("mnuInputs");
  connect(inputs, &QAction::triggered, this, &FrmMain::Inputs);
  QMenu* view = menuBar()->addMenu("&View");
  view->setObjectName("mnuView");
  AddAction(view, "mnuViewReports", "&Reports...", {}, &FrmMain::ViewReports);
  AddAction(view, "mnuViewChart", "&Chart", {}, &FrmMain::ViewChart);
  AddAction(view, "mnuViewSensitivityMap", "Sensitivity &Map", {}, &FrmMain::ViewSensitivityMap);
  AddAction(view, "mnuViewWhatMattersMost", "&What Matters Most", {},
            &FrmMain::ViewWhatMattersMost);
  QMenu* options = menuBar()->addMenu("&Options");
  options->setObjectName("mnuOptions");
  AddAction(options, "mnuOptionsFonts", "&Fonts...", {}, &FrmMain::OptionsFonts);
  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("mnuHelp");
  AddAction(help, "mnuHelpContents", "&Contents", {}, &FrmMain::HelpContents);
  help->addSeparator();
  AddAction(help, "mnuHelpAbout", "&About ", {}, &FrmMain::HelpAbout);

  QToolBar* toolbar = addToolBar("Toolbar");
  toolbar->setObjectName("tbToolbar");
  toolbar->setMovable(false);
  const struct {
    const char* key;
    QIcon icon;
    const char* text;  // what the button says and is called; the key when null
  } buttons[] = {
      {"New", style()->standardIcon(QStyle::SP_FileIcon), nullptr},
      {"Open", style()->standardIcon(QStyle::SP_DialogOpenButton), nullptr},
      {"Save", style()->standardIcon(QStyle::SP_DialogSaveButton), nullptr},
      {"Input", style()->standardIcon(QStyle::SP_FileDialogDetailedView), nullptr},
      {"Preview", style()->standardIcon(QStyle::SP_FileDialogContentsView), nullptr},
      {"Chart", ChartIcon(), nullptr},
      {"Map", SensitivityMapIcon(), "Sensitivity Map"},
      {"Matters", WhatMattersMostIcon(), "What Matters Most"},
      {"Print", PrinterIcon(), nullptr},
      {"Help", style()->standardIcon(QStyle::SP_DialogHelpButton), nullptr},
  };
  // Object names are "tb" plus the key, e.g. "tbSave", which ShowScenarioState looks up; the shown
  // text and tooltip are the text, e.g. "Sensitivity Map" for key "Map".
  for (const auto& b : buttons) {
    const QString text = b.text ? b.text : b.key;
    QAction* button = toolbar->addAction(b.icon, text);
    button->setObjectName(QString("tb") + b.key);
    button->setToolTip(text);
    // The key is copied into the lambda because the buttons array is gone once the constructor
    // returns.
    connect(button, &QAction::triggered, this, [this, key = QString(b.key)] { ToolbarClick(key); });
  }

  auto* bar = new QStatusBar(this);
  bar->setObjectName("sbStatusBar");
  setStatusBar(bar);
  panel_ = new QLabel(bar);
  panel_->setObjectName("pnlFile");
  // Stretch 1 lets the file panel take the bar's width.
  bar->addWidget(panel_, 1);

  dashboard_ = new DashboardWidget(this);
  setCentralWidget(dashboard_);
  connect(dashboard_, &DashboardWidget::newRequested, this, &FrmMain::FileNew);
  connect(dashboard_, &DashboardWidget::openRequested, this, &FrmMain::FileOpen);
  // The index goes to FileMRU, which reads entry n - 1, so it must be 1 to 5.
  connect(dashboard_, &DashboardWidget::recentRequested, this, &FrmMain::FileMRU);

  auto* watcher = new ScenarioWatcher(this);
  connect(watcher, &ScenarioWatcher::changed, this, &FrmMain::ShowScenarioState);
  connect(watcher, &ScenarioWatcher::saved, this, &FrmMain::ShowScenarioState);
  // Called once now so the title and save commands are right before any signal arrives.
  ShowScenarioState();

  LoadPlacement();
}

void FrmMain::ShowScenarioState() {
  const ScenarioInUse& scenario = Scenario();
  setWindowModified(!scenario.InputsSaved());
  // With no scenario there is nothing to save.
  for (const char* name : {"mnuFileSave", "mnuFileSaveAs", "tbSave"}) {
    // Looks the actions up by the names given above; renaming one of them would make findChild
    // answer null here.
    findChild<QAction*>(name)->setEnabled(scenario.IsOpen());
  }
}

QAction* FrmMain::AddAction(QMenu* menu, const char* name, const char* caption,
                            const QKeySequence& shortcut, void (FrmMain::*command)()) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  // An empty sequence leaves no shortcut; a null command leaves the action for the caller to
  // connect.
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  if (command) connect(action, &QAction::triggered, this, command);
  return action;
}

void FrmMain::InstallHooks() {
  WindowHooks& windows = Windows();
  // Each hook captures this, so they are usable only while this window exists.
  windows.set_status_text = [this](const std::string& text) {
    SetStatusText(QString::fromStdString(text));
  };
  windows.show_status_message = [this](const std::string& text) {
    statusBar()->showMessage(QString::fromStdString(text), kStatusMessageMilliseconds);
  };
  windows.maint_mru_list = [this](const std::string& file) {
    // The window is passed as the MruMenu, so the list lands in the File menu items.
    MaintMRUList(file, this);
    // The way in lists the recent files as the list now holds them.
    dashboard_->RefreshRecentFiles();
  };
  windows.show_main_window = [this] { show(); };
}

void FrmMain::SetStatusText(const QString& text) {
  panel_->setText(text);
  // The status bar names the scenario's file: so does the dashboard.
  dashboard_->ShowScenarioName();
}
QString FrmMain::StatusText() const {
  return panel_->text();
}

void FrmMain::ShowSeparator() {
  mnuFileBar4_->setVisible(true);
}

void FrmMain::SetItem(int n, const std::string& caption, bool visible) {
  // n is 1 to 5; mru_ holds item n at index n - 1.
  QAction* item = mru_[n - 1];
  // A hidden item keeps its old text, since the text is set only when it is shown.
  if (visible) item->setText(QString::fromStdString(caption));
  item->setVisible(visible);
}

void FrmMain::LoadPlacement() {
  const WindowPlacement placement = ProgramSettings().ReadPlacement();
  if (placement.stored) {
    // Stored twips become pixels, e.g. a left of 1500 gives 100.
    move(Pixels(placement.left), Pixels(placement.top));
    resize(Pixels(placement.width), Pixels(placement.height));
    return;
  }
  // The first run: large enough for the whole dashboard, within the screen, in its middle.
  QSize size = kFirstRunSize;
  // Without a primary screen the window keeps kFirstRunSize at Qt's default position.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    size = FirstRunSize(room.size());
    // Centres the window: its top-left is the room's centre less half the size.
    move(room.center() - QPoint(size.width() / 2, size.height() / 2));
  }
  resize(size);
}

QSize FrmMain::FirstRunSize(const QSize& room) {
  // For room 1280×720: 1264×680, bounded to 1000×660; for room 1024×600: 1008×560, bounded to
  // 1000×560.
  return kFirstRunSize.boundedTo(room - kFrameRoom);
}

void FrmMain::SavePlacement() {
  // Pixels times 15, the inverse of Pixels, e.g. x 100 is stored as 1500, so the next start
  // reopens in the same place.
  ProgramSettings().SavePlacement(x() * kTwipsPerPixel, y() * kTwipsPerPixel,
                                  width() * kTwipsPerPixel, height() * kTwipsPerPixel);
}

void FrmMain::Unload() {
  // unloaded_ makes Unload run once; closeEvent also reads it to let the final close through.
  if (unloaded_) return;
  unloaded_ = true;
  // The other windows go first, the most recently opened one first.
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (*it != this && (*it)->isVisible()) (*it)->close();
  }
  // A minimized window writes no placement, leaving the last stored one.
  if (!isMinimized()) SavePlacement();
}

bool FrmMain::ExitCommand() {
  // A cancelled or failed save keeps the program running with nothing lost.
  if (!Scenario().InputsSaved() && !OfferToSaveFirst()) return false;
  // Unload comes before EndProgram so the other windows close and the placement is written first.
  Unload();
  EndProgram(false);
}

void FrmMain::closeEvent(QCloseEvent* event) {
  // Once unloaded, any further close is accepted without asking again.
  if (unloaded_) {
    event->accept();
    return;
  }
  // Returns only when the person chose to keep working.
  ExitCommand();
  // Ignored on every path here: the program ends through ExitCommand and EndProgram, not through
  // this close.
  event->ignore();
}

void FrmMain::FileNew() {
  NewFile();
}

void FrmMain::FileOpen() {
  // The form opens on the scenario just read; an Open that read nothing changes nothing.
  if (OpenFile("") == OpenResult::kLoaded) OpenInputForm();
}

void FrmMain::FileSave() {
  if (Scenario().IsOpen()) Save(Scenario().CurrentFile);
}
void FrmMain::FileSaveAs() {
  if (Scenario().IsOpen()) SaveAs();
}

void FrmMain::FileMRU(int n) {
  // An empty entry is passed as "", which makes OpenFile ask with the Open dialog.
  if (OpenFile(ProgramSettings().MRUFiles[n - 1]) == OpenResult::kLoaded) OpenInputForm();
}

void FrmMain::Inputs() {
  // With no scenario open, the inputs are those of a new one.
  if (!Scenario().IsOpen()) return NewFile();
  OpenInputForm();
}
void FrmMain::ViewReports() {
  if (ScenarioOpenOrTold()) RouteOutput(kOutputScreen);
}
void FrmMain::FilePrint() {
  if (ScenarioOpenOrTold()) RouteOutput(kOutputPrinter);
}
void FrmMain::ViewChart() {
  if (ScenarioOpenOrTold()) tallowin::ViewChart(this);
}
void FrmMain::ViewSensitivityMap() {
  if (ScenarioOpenOrTold()) tallowin::ViewSensitivityMap(this);
}
void FrmMain::ViewWhatMattersMost() {
  if (ScenarioOpenOrTold()) tallowin::ViewWhatMattersMost(this);
}
void FrmMain::FileExport() {
  if (ScenarioOpenOrTold()) ExportYearlyResults();
}

bool FrmMain::ScenarioOpenOrTold() {
  if (Scenario().IsOpen()) return true;
  // The "Notice" of a report asked for before any data was entered.
  TellNoData();
  return false;
}
void FrmMain::OptionsFonts() {
  GetFonts();
}
void FrmMain::HelpContents() {
  ShowPDFhelp();
}

void FrmMain::HelpAbout() {
  FrmAbout about(this);
  // exec() blocks until the dialog closes, and the dialog, a local, is destroyed on return.
  about.exec();
}

void FrmMain::ToolbarClick(const QString& key) {
  // The empty second handler means a failure inside the command is passed over with nothing more
  // done.
  Guarded(
      [&] {
        if (key == "New") {
          FileNew();
        } else if (key == "Open") {
          FileOpen();
        } else if (key == "Save") {
          FileSave();
        } else if (key == "Print") {
          FilePrint();
        } else if (key == "Preview") {
          ViewReports();
        } else if (key == "Chart") {
          ViewChart();
        } else if (key == "Map") {
          ViewSensitivityMap();
        } else if (key == "Matters") {
          ViewWhatMattersMost();
        } else if (key == "Input") {
          Inputs();
        } else if (key == "Help") {
          HelpContents();
        }
      },
      [] {});
}

}  // namespace tallowin
