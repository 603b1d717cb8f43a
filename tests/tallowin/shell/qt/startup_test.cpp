// The interactive start: about window, start-up choice, settings file, window placement,
// and the way out through File > Exit.
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "app/calendar.h"
#include "app/file_operations.h"
#include "app/mru.h"
#include "shell/qt/frm_about.h"
#include "shell/qt/frm_main.h"
#include "shell/qt/frm_start_up.h"
#include "shell/qt/get_ini.h"
#include "shell/qt/interactive.h"
#include "views/qt/dashboard_widget.h"
#include "window_test_support.h"

using namespace tallowin;
using tallowin::test::Program;

// Tests for the interactive start. Each test builds its own Program, which queues answers and file
// names for the dialogs and records the messages and dialogs shown. All of them share the settings
// store placed under root_ by initTestCase.
class StartupTest : public QObject {
  Q_OBJECT
  QTemporaryDir root_;

  // Starts with the real start-up window answered by clicking `button` ("" closes it);
  // `steps` records the order of the two modal windows.
  std::unique_ptr<FrmMain> Start(const QString& button, QStringList* steps = nullptr) {
    // The two callables run where the about window and then the start-up window would be shown
    // modally. Each one drives a real window. A QVERIFY inside a lambda still records a failure,
    // but it returns only from that lambda, so Start carries on.
    return StartInteractive({[steps] {
                               FrmAbout about;
                               about.show();
                               about.findChild<QPushButton*>("cmdOK")->click();
                               QVERIFY(!about.isVisible());
                               if (steps) steps->append(about.windowTitle());
                             },
                             [steps, button] {
                               // The button clicked here decides Options().StartChoice, which
                               // startChoices checks. Closing the window with no button counts as
                               // the main-window choice, 0.
                               FrmStartUp start_up;
                               start_up.show();
                               if (button.isEmpty()) {
                                 start_up.close();
                               } else {
                                 start_up.findChild<QPushButton*>(button)->click();
                               }
                               // Both clicking and closing must hide the window, or the start
                               // would be left waiting on it.
                               QVERIFY(!start_up.isVisible());
                               if (steps) steps->append(start_up.windowTitle());
                             }});
  }

  // The input forms opened, counted in `count` when the main window is on the screen then.
  static void CountFormsOverTheMainWindow(Program& program, int& count) {
    // Replaces the hook that opens an input form. It counts every form and adds one to `count` for
    // each visible FrmMain at that moment, so `count` equals `program.input_forms` only when every
    // form opened over a shown main window. The lambda keeps references to the caller's locals.
    Windows().init_ip = [&program, &count] {
      ++program.input_forms;
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<FrmMain*>(window) && window->isVisible()) ++count;
      }
    };
  }

 private slots:
  void initTestCase() { test::UsePrivateSettingsStore(root_); }

  // choice is the expected StartChoice (0 main, 1 new, 2 old). input_forms and open_dialogs are
  // how many forms and file dialogs that choice must produce.
  void startChoices_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("input_forms");
    QTest::addColumn<int>("open_dialogs");
    QTest::newRow("Main Window") << "cmdMain" << 0 << 0 << 0;
    QTest::newRow("closed with its window button") << "" << 0 << 0 << 0;
    QTest::newRow("New Scenario") << "cmdNew" << 1 << 1 << 0;
    QTest::newRow("Old Scenario, a file chosen") << "cmdOld" << 2 << 1 << 1;
  }
  void startChoices() {
    QFETCH(QString, button);
    QFETCH(int, choice);
    QFETCH(int, input_forms);
    QFETCH(int, open_dialogs);
    Program program;
    const std::string file = program.WriteScenario("old.QVL", "Ann Old");
    // This queued name answers the Open dialog in the cmdOld row. The other rows show no dialog
    // and leave it unused.
    program.ui.file_names.push_back(file);
    int shown_under_forms = 0;
    CountFormsOverTheMainWindow(program, shown_under_forms);
    QStringList steps;
    auto main = Start(button, &steps);

    // Checks that both windows ran, the about window first.
    QCOMPARE(steps, QStringList({"About Vantrell", "Startup Options"}));
    QCOMPARE(Options().StartChoice, choice);
    QCOMPARE(program.input_forms, input_forms);
    QCOMPARE(shown_under_forms, input_forms);
    QCOMPARE(static_cast<int>(program.ui.dialogs.size()), open_dialogs);
    QVERIFY(main->isVisible());
    QCOMPARE(main->windowTitle(), QString("KPX Vantrell[*]"));
    QVERIFY(!main->isWindowModified());
    // The status text follows CurrentFile in every row, even when it is empty.
    QCOMPARE(main->StatusText().toStdString(), "File: " + Scenario().CurrentFile);
    QVERIFY(Scenario().InputsSaved());
    QVERIFY(program.ui.messages.empty());
    if (choice == 1) {
      QCOMPARE(Scenario().CurrentFile, program.Path("UNTITLED.QVL"));
      // A new scenario takes the system's year as its rollover year.
      QCOMPARE(Scenario().CurrentOwner->RolloverYr(), std::to_string(SystemYear()));
      QVERIFY(!Scenario().CurrentOwner->IsUsingMultiYrSpread());
    } else if (choice == 2) {
      QCOMPARE(Scenario().CurrentFile, file);
      QCOMPARE(Scenario().CurrentOwner->OwnerName(), "Ann Old");
      // A file opened at start enters the recent list as File 1.
      QCOMPARE(program.IniValue("User Preferences", "File 1"), file);
    } else {
      QCOMPARE(Scenario().CurrentFile, "");
      QCOMPARE(main->StatusText(), QString("File: "));
    }
  }

  // Nothing opened, nothing more opens: the main window shows the way in.
  void oldScenarioCancelledOpensNothing() {
    Program program;
    // No file name is queued, so the Open dialog comes back empty. The result is one "Filename
    // Empty!" message, no form, and the welcome page.
    auto main = Start("cmdOld");
    QCOMPARE(program.ui.messages.size(), size_t{1});
    QCOMPARE(program.ui.messages[0].text, "Filename Empty!");
    QCOMPARE(program.input_forms, 0);
    QCOMPARE(main->StatusText(), QString("File: "));
    QCOMPARE(main->dashboard()->CurrentPage(), DashboardWidget::Page::kWelcome);
  }

  // A scenario file given on the command line (a file manager's double click): the main
  // window is on the screen, its dashboard showing the scenario, when the input form opens.
  void aFileGivenAtStartOpensItsFormOverTheMainWindow() {
    Program program;
    // StartFile is set before Start. Start("") closes the start-up window, yet the given file
    // still loads and opens exactly one form.
    Options().StartFile = program.WriteScenario("given.QVL", "Gil Given");
    int shown_under_forms = 0;
    CountFormsOverTheMainWindow(program, shown_under_forms);
    auto main = Start("");
    QCOMPARE(program.input_forms, 1);
    QCOMPARE(shown_under_forms, 1);
    QCOMPARE(Scenario().CurrentOwner->OwnerName(), "Gil Given");
    QCOMPARE(main->dashboard()->CurrentPage(), DashboardWidget::Page::kFigures);
  }

  void commandLineNameIsShownButNotLoaded() {
    Program program;
    // A name set in CurrentFile before the start reaches the status bar, but nothing is read from
    // it, so the owner name stays empty.
    Scenario().CurrentFile = program.Path("given.qvl");
    auto main = Start("cmdMain");
    QCOMPARE(main->StatusText().toStdString(), "File: " + program.Path("given.qvl"));
    QCOMPARE(Scenario().CurrentOwner->OwnerName(), "");
  }

  void aboutWindow() {
    Program program;
    FrmAbout about;
    QCOMPARE(about.windowTitle(), QString("About Vantrell"));
    QCOMPARE(about.findChild<QLabel*>("lblTitle")->text(), QString("Vantrell"));
    QCOMPARE(about.findChild<QLabel*>("lblVersion")->text(), QString("Version: QVL2011.10.6"));
    QCOMPARE(about.findChild<QPushButton*>("cmdOK")->text(), QString("Run Program"));
    // The system-information button only reports, through a message with no icon, that the
    // information is unavailable.
    about.findChild<QPushButton*>("cmdSysInfo")->click();
    QCOMPARE(program.ui.messages.size(), size_t{1});
    QCOMPARE(program.ui.messages[0].text, "System Information Is Unavailable At This Time");
    QCOMPARE(program.ui.messages[0].icon, Icon::kNone);
  }

  // With no keys in the settings file, every value falls back to a default. The data folder is the
  // Program folder, the report font is Courier New at 10, and the error log and help file sit in
  // that folder.
  void settingsFileWithoutKeys() {
    Program program;
    auto main = Start("cmdMain");
    QCOMPARE(ProgramSettings().IniFile, program.Ini());
    QCOMPARE(ProgramSettings().DataPath, program.folder.path().toStdString());
    QCOMPARE(ProgramSettings().ReportFontName, "Courier New");
    QCOMPARE(ProgramSettings().ReportFontSize, 10.0f);
    QVERIFY(!ProgramSettings().HideErrMsg);
    QCOMPARE(Options().ErrLogFile, program.Path("QVL_err.log"));
    QCOMPARE(Options().HelpFile, program.Path("manqvl.pdf"));
    // The data folder is written back, so the key exists after the first start.
    QCOMPARE(program.IniValue("Data Files", "Data File Path"), program.folder.path().toStdString());
    // The short-date format is stored in QSettings rather than in the settings file.
    QCOMPARE(QSettings("Vantrell", "Vantrell").value("intl/sShortDate").toString(),
             QString("M/d/yyyy"));
  }

  // Entries are trimmed when read: "Liberation Mono   " becomes "Liberation Mono" and " 12"
  // becomes 12.0. The stored recent file shows up both in the File menu and on the dashboard with
  // the "&1 " accelerator prefix.
  void settingsFileValues() {
    Program program;
    shared_utility::ProfileFile ini(program.Ini());
    ini.WriteEntry("Data Files", "Data File Path", "/srv/scenarios");
    ini.WriteEntry("User Preferences", "Font Name", "Liberation Mono   ");
    ini.WriteEntry("User Preferences", "Font Size", " 12");
    ini.WriteEntry("Hide Error Msg", "380", "2");
    ini.WriteEntry("User Preferences", "File 1", "/srv/scenarios/a.QVL");
    auto main = Start("cmdMain");
    QCOMPARE(ProgramSettings().DataPath, "/srv/scenarios");
    QCOMPARE(ProgramSettings().ReportFontName, "Liberation Mono");
    QCOMPARE(ProgramSettings().ReportFontSize, 12.0f);
    QVERIFY(ProgramSettings().HideErrMsg);
    QCOMPARE(ProgramSettings().MRUFiles[0], "/srv/scenarios/a.QVL");
    QAction* item1 = main->findChild<QAction*>("mnuFileMRU1");
    QVERIFY(item1->isVisible());
    QCOMPARE(item1->text(), QString("&1 /srv/scenarios/a.QVL"));
    // The dashboard's way in lists them from the start too.
    auto* recent1 = main->dashboard()->findChild<QPushButton*>("btnDashRecent1");
    QVERIFY(recent1->isVisible());
    QCOMPARE(recent1->text(), QString("&1 /srv/scenarios/a.QVL"));
    QVERIFY(main->dashboard()->findChild<QLabel*>("lblDashRecent")->isVisible());
  }

  // The settings file is not the person's work: whatever is wrong with it is told once, the
  // start goes on with the defaults, and nothing waits on a FIFO in its place.
  void settingsProblemsAreNotFatal_data() {
    // told is matched as a substring of the message, not as the whole text.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("told");
    QTest::newRow("Font Size not a number") << "font size"
                                            << "Font Size \"big\" is not a number";
    QTest::newRow("a folder in its place") << "folder"
                                           << "is not a regular file";
    QTest::newRow("a FIFO in its place") << "fifo"
                                         << "is not a regular file";
    QTest::newRow("far too large") << "huge"
                                   << "is larger than";
  }
  void settingsProblemsAreNotFatal() {
    QFETCH(QString, kind);
    QFETCH(QString, told);
    Program program;
    const std::string ini = program.Ini();
    if (kind == "font size") {
      shared_utility::ProfileFile(ini).WriteEntry("User Preferences", "Font Size", "big");
    } else if (kind == "folder") {
      // Makes a directory at the settings file's own path.
      QVERIFY(QDir().mkpath(QString::fromStdString(ini)));
    } else if (kind == "fifo") {
      // Reading a FIFO would block until a writer appears. The expected message shows it is turned
      // away as a file that is not regular, before anything is read.
      QCOMPARE(::mkfifo(ini.c_str(), 0600), 0);
    } else {
      QFile file(QString::fromStdString(ini));
      QVERIFY(file.open(QIODevice::WriteOnly));
      // 2 << 20 gives 2,097,152 bytes of ';', enough to produce the "is larger than" message.
      file.write(QByteArray((2 << 20), ';'));
    }
    // GetIni is called on its own, with no window, so only reading the settings is tested.
    GetIni();
    QCOMPARE(program.ui.messages.size(), size_t{1});
    QCOMPARE(program.ui.messages[0].title, "Settings");
    const QString text = QString::fromStdString(program.ui.messages[0].text);
    QVERIFY2(text.contains(told), qPrintable(text));
    QCOMPARE(ProgramSettings().ReportFontName, "Courier New");
    QCOMPARE(ProgramSettings().ReportFontSize, 10.0f);
    QVERIFY(!ProgramSettings().HideErrMsg);
    // Later writes of the settings say nothing more and end nothing.
    MaintMRUList("/srv/a.qvl", nullptr);
    QCOMPARE(program.ui.messages.size(), size_t{1});
    QCOMPARE(ProgramSettings().MRUFiles[0], "/srv/a.qvl");
  }

  void printerWithoutFontStillStarts() {
    Program program;
    Windows().read_printer_font = [] {
      throw corvessa::Error(380, "Printer", "Invalid property value");
    };
    GetIni();
    QVERIFY(program.ui.messages.empty());
    QCOMPARE(ProgramSettings().ReportFontName, "Courier New");
    Windows().read_printer_font = [] {
      throw corvessa::Error(75, "Printer", "Path/File access error");
    };
    QVERIFY_THROWS_EXCEPTION(ProgramExit, GetIni());
    QVERIFY(QString::fromStdString(program.ui.messages.at(0).text).contains("GetIni"));
  }

  void windowPlacement() {
    Program program;
    {
      // No placement kept: in the middle of the screen, at the first-run size.
      FrmMain main;
      const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
      QCOMPARE(main.size(), FrmMain::FirstRunSize(room.size()));
      QVERIFY(room.contains(main.geometry()));
      QVERIFY((main.geometry().center() - room.center()).manhattanLength() <= 2);
    }
    // Stored placement values are fifteen times the pixel values: 1500 and 3000 give the position
    // (100, 200), and 9000 and 7500 give the size 600 × 500.
    QSettings settings("Vantrell", "Vantrell");
    settings.setValue("Settings/MainLeft", "1500");
    settings.setValue("Settings/MainTop", "3000");
    settings.setValue("Settings/MainWidth", "9000");
    settings.setValue("Settings/MainHeight", "7500");
    settings.sync();
    FrmMain main;
    QCOMPARE(main.pos(), QPoint(100, 200));
    QCOMPARE(main.size(), QSize(600, 500));
    main.show();
    main.resize(630, 510);
    // Unload writes the placement back on the same scale, so the resize to 630 × 510 is stored as
    // 9450 and 7650.
    main.Unload();
    QSettings after("Vantrell", "Vantrell");
    QCOMPARE(after.value("Settings/MainWidth").toString(), QString("9450"));
    QCOMPARE(after.value("Settings/MainHeight").toString(), QString("7650"));
  }

  // At the first-run size on a 1366 x 768 screen the whole dashboard of a scenario is on
  // the screen: nothing to scroll, its three drivers shown, and the window fits the screen.
  void firstRunSizeShowsTheWholeDashboard() {
    Program program;
    // The first-run size computed for a 1366 × 768 screen must fit inside the small-screen room
    // defined by the test support.
    const QSize size = FrmMain::FirstRunSize(QSize(1366, 768));
    QVERIFY(size.width() <= test::kSmallScreenRoom.width());
    QVERIFY(size.height() <= test::kSmallScreenRoom.height());
    FrmMain main;
    main.resize(size);
    main.show();
    QCOMPARE(OpenFile(VANTRELL_SOURCE_DIR "/examples/rollover_ira_funds_penalty.qvl"),
             OpenResult::kLoaded);
    DashboardWidget* dashboard = main.dashboard();
    // Waits up to 30 seconds for the dashboard to finish updating and to have figures. The posted
    // layout requests are then flushed so the scroll bar ranges are current.
    QVERIFY(QTest::qWaitFor([&] { return !dashboard->Updating() && dashboard->Figures(); }, 30000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* scroll = dashboard->findChild<QScrollArea*>("dashboardScroll");
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    auto* last = dashboard->findChild<QLabel*>("lblDashHinge3");
    QVERIFY(last->isVisible());
    // Maps the last driver label into viewport coordinates and requires the whole label to lie
    // inside the visible viewport.
    QVERIFY(scroll->viewport()->rect().contains(
        QRect(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size())));
    main.Unload();
  }

  void exitWithUnsavedInputs_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<int>("save_dialogs");
    QTest::newRow("Cancel keeps the program running") << int(Answer::kCancel) << false << 0;
    QTest::newRow("No ends without saving") << int(Answer::kNo) << true << 0;
    QTest::newRow("Yes offers Save As, then ends") << int(Answer::kYes) << true << 1;
  }
  void exitWithUnsavedInputs() {
    QFETCH(int, answer);
    QFETCH(bool, ends);
    QFETCH(int, save_dialogs);
    Program program;
    auto main = Start("cmdMain");
    ProgramSettings().ReportFontName = "Liberation Mono";
    Scenario().CurrentOwner->BeginEdit();
    Scenario().CurrentOwner->SetOwnerName("Changed");
    program.ui.answers.push_back(static_cast<Answer>(answer));
    program.ui.file_names.push_back(program.Path("kept.QVL"));
    bool ended = false;
    try {
      // ExitCommand returns false when the program goes on. When it ends, it throws ProgramExit
      // with status 0 instead.
      QVERIFY(!main->ExitCommand());
    } catch (const ProgramExit& exit) {
      ended = true;
      QCOMPARE(exit.status, 0);
    }
    QCOMPARE(ended, ends);
    QCOMPARE(program.ui.messages.at(0).title, "Unsaved Data Exists!");
    QCOMPARE(program.ui.messages.at(0).buttons, Buttons::kYesNoCancel);
    QCOMPARE(static_cast<int>(program.ui.dialogs.size()), save_dialogs);
    // The report font reaches the settings file only when the program ends.
    QCOMPARE(program.IniValue("User Preferences", "Font Name"),
             ends ? "Liberation Mono" : "<none>");
    // A Yes answer must actually write the file named in the Save As dialog.
    if (save_dialogs) QVERIFY(QFile::exists(program.folder.path() + "/kept.QVL"));
  }

  void closeBoxAsksTheSameQuestion() {
    Program program;
    auto main = Start("cmdMain");
    Scenario().CurrentOwner->BeginEdit();
    Scenario().CurrentOwner->SetOwnerName("Changed");
    program.ui.answers.push_back(Answer::kCancel);
    // Closing through the window's close box runs the same unsaved-data question, and Cancel
    // leaves the window shown.
    main->close();
    QCOMPARE(program.ui.messages.size(), size_t{1});
    QCOMPARE(program.ui.messages[0].title, "Unsaved Data Exists!");
    QVERIFY(main->isVisible());
  }

  void exitWithSavedInputsAsksNothing() {
    Program program;
    auto main = Start("cmdMain");
    // With nothing unsaved, exit asks nothing, yet it still stores the window placement.
    QVERIFY_THROWS_EXCEPTION(ProgramExit, main->ExitCommand());
    QVERIFY(program.ui.messages.empty());
    QVERIFY(QSettings("Vantrell", "Vantrell").contains("Settings/MainLeft"));
  }
};

// QTEST_MAIN creates the application and runs each private slot. The moc include supplies the
// meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
