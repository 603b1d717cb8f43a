// The main window's file commands, the recent-files list, the report font, the error
// window, ErrorShutdown's message and help.
#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QtTest>

#include "app/calendar.h"
#include "app/error_form.h"
#include "app/error_routes.h"
#include "app/file_operations.h"
#include "app/font_support.h"
#include "app/qt/frm_error.h"
#include "app/qt/program_paths.h"
#include "app/qt/qt_ui.h"
#include "shell/qt/frm_about.h"
#include "shell/qt/frm_main.h"
#include "shell/qt/interactive.h"
#include "window_test_support.h"

using namespace tallowin;
using tallowin::test::Program;

// Records the addresses the program asks the desktop to open.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  // Holds each address passed to open, in the order it came, so the tests read the first one with
  // value(0) and the second with value(1).
  QList<QUrl> opened;
 public slots:
  // The name "open" matters: QDesktopServices::setUrlHandler is given this slot by name and calls
  // it with the QUrl to be opened, so the address is recorded here and nothing reaches the
  // desktop.
  void open(const QUrl& url) { opened.append(url); }
};

// Each test builds its own Program, whose scripted ui records messages, dialogs and answers, and
// only then starts the main window; root_ keeps the private settings store that initTestCase sets
// up for every test alive as long as the test object.
class FileCommandsTest : public QObject {
  Q_OBJECT
  QTemporaryDir root_;

  // A started program at its main window.
  static std::unique_ptr<FrmMain> Start() {
    // Passes StartInteractive an empty first step and a second that sets Options().StartChoice to
    // 0; the caller owns the returned window, and each test calls this after its Program exists.
    return StartInteractive({[] {}, [] { Options().StartChoice = 0; }});
  }
  static QAction* Item(FrmMain& main, const QString& name) {
    // Menu items and toolbar buttons alike are QActions found by object name (tbSave too); a name
    // with no match gives null, which menusAndToolbar checks with QVERIFY2 before using the item.
    return main.findChild<QAction*>(name);
  }
  // Visible recent-file captions, items 1 to 5 ("-" for a hidden item).
  static QStringList MruMenu(FrmMain& main) {
    // A hidden item gives "-" so the list always has five entries and compares position by
    // position; with only "File 3" set this yields {"-", "-", "&3 /x/c.QVL", "-", "-"}.
    QStringList items;
    for (int n = 1; n <= 5; ++n) {
      QAction* item = Item(main, QString("mnuFileMRU%1").arg(n));
      items << (item->isVisible() ? item->text() : "-");
    }
    return items;
  }

 private slots:
  // Runs once, before any test function, so every test reads and writes its settings in root_ and
  // not in the user's own store.
  void initTestCase() { test::UsePrivateSettingsStore(root_); }

  void menusAndToolbar() {
    Program program;
    auto main = Start();
    // An empty shortcut string means the item has no shortcut: an empty QKeySequence turns into an
    // empty string.
    const std::pair<const char*, const char*> items[] = {
        {"mnuFileNew", "Ctrl+N"}, {"mnuFileOpen", "Ctrl+O"},  {"mnuFileSave", "Ctrl+S"},
        {"mnuFileSaveAs", "F12"}, {"mnuFilePrint", "Ctrl+P"}, {"mnuFileExit", ""},
        {"mnuViewReports", ""},   {"mnuOptionsFonts", ""},    {"mnuHelpAbout", ""}};
    for (const auto& [name, shortcut] : items) {
      QAction* item = Item(*main, name);
      QVERIFY2(item, name);
      QCOMPARE(item->shortcut().toString(), QString(shortcut));
    }
    // Compared exactly, trailing space and the "&" mnemonic included.
    QCOMPARE(Item(*main, "mnuHelpAbout")->text(), QString("&About "));
    // On a fresh settings store the recent-files list is empty, so its separator starts hidden.
    QVERIFY(!Item(*main, "mnuFileBar4")->isVisible());
    QStringList keys;
    for (QAction* button : main->findChild<QToolBar*>("tbToolbar")->actions()) {
      keys << button->text();
    }
    // Comparing the whole list checks the order and the count of the ten buttons as well as their
    // captions.
    QCOMPARE(keys, QStringList({"New", "Open", "Save", "Input", "Preview", "Chart",
                                "Sensitivity Map", "What Matters Most", "Print", "Help"}));
  }

  void newFile() {
    Program program;
    auto main = Start();
    main->ToolbarClick("New");
    // A fresh start has nothing unsaved, so New asks no question.
    QVERIFY(program.ui.messages.empty());
    QCOMPARE(Scenario().CurrentFile, program.Path("UNTITLED.QVL"));
    QCOMPARE(main->StatusText().toStdString(), "File: " + program.Path("UNTITLED.QVL"));
    QVERIFY(Scenario().InputsSaved());
    // input_forms counts the input forms opened; New opens exactly one.
    QCOMPARE(program.input_forms, 1);
    // File > Save right after File > New asks for a name, proposing the untitled one (the
    // dialog asks before replacing a file of that name); accepted, the file is written.
    program.ui.file_names.push_back(program.Path("UNTITLED.QVL"));
    main->FileSave();
    QCOMPARE(program.ui.dialogs, std::vector<std::string>{"Save As"});
    QCOMPARE(program.ui.proposed_names, std::vector<std::string>{program.Path("UNTITLED.QVL")});
    QVERIFY(QFile::exists(QString::fromStdString(program.Path("UNTITLED.QVL"))));
  }

  // Each row is the answer to the unsaved-data question and what must follow: whether the scenario
  // is replaced and how many Save As dialogs open. The file name scripted below is consumed only
  // on the Yes row.
  void newFileWithUnsavedInputs_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<int>("save_dialogs");
    QTest::newRow("Cancel changes nothing") << int(Answer::kCancel) << false << 0;
    QTest::newRow("No goes on") << int(Answer::kNo) << true << 0;
    QTest::newRow("Yes saves through Save As first") << int(Answer::kYes) << true << 1;
  }
  void newFileWithUnsavedInputs() {
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    QFETCH(int, save_dialogs);
    Program program;
    auto main = Start();
    // Kept to compare identity: a new scenario shows up as a different CurrentOwner, while Cancel
    // leaves the same one.
    auto before = Scenario().CurrentOwner;
    // BeginEdit then SetOwnerName makes the inputs differ from what was saved, so New must ask
    // before going on.
    before->BeginEdit();
    before->SetOwnerName("Changed");
    program.ui.answers.push_back(static_cast<Answer>(answer));
    program.ui.file_names.push_back(program.Path("first.QVL"));
    main->FileNew();
    QCOMPARE(program.ui.messages.at(0).title, "Unsaved Data Exists!");
    QCOMPARE(program.ui.messages.at(0).text,
             "Current Inputs have not been Saved!\nDo you want to save them first?");
    // Cancel keeps the old owner; No and Yes both replace it, and the new scenario counts as
    // saved.
    QCOMPARE(Scenario().CurrentOwner != before, replaced);
    QCOMPARE(Scenario().InputsSaved(), replaced);
    QCOMPARE(static_cast<int>(program.ui.dialogs.size()), save_dialogs);
    QCOMPARE(program.input_forms, replaced ? 1 : 0);
  }

  // With no scenario open: Save and Save As are unavailable and do nothing, every command
  // that reads results says that no data was entered, and Inputs starts a new scenario as
  // File > New does.
  void noScenarioOpen() {
    Program program;
    auto main = Start();
    QVERIFY(!Scenario().IsOpen());
    // tbSave is a toolbar action, found through the same QAction lookup as the menu items.
    for (const char* name : {"mnuFileSave", "mnuFileSaveAs", "tbSave"}) {
      QVERIFY2(!Item(*main, name)->isEnabled(), name);
    }
    // Called directly, so the test reaches the commands even though their items are disabled;
    // neither may open a dialog.
    main->FileSave();
    main->FileSaveAs();
    QVERIFY(program.ui.dialogs.empty());
    const char* commands[] = {
        "mnuViewReports", "mnuFilePrintPreview",   "mnuFilePrint",          "mnuFileExport",
        "mnuViewChart",   "mnuViewSensitivityMap", "mnuViewWhatMattersMost"};
    for (const char* name : commands) {
      // Cleared for each command so every one is shown to give exactly one message of its own.
      program.ui.messages.clear();
      Item(*main, name)->trigger();
      QVERIFY2(program.ui.messages.size() == 1, name);
      QCOMPARE(program.ui.messages[0].title, "Notice");
      QVERIFY(program.ui.messages[0].text.starts_with("No data was entered."));
    }
    // None of the commands got as far as a file, report-choice or print dialog.
    QVERIFY(program.ui.dialogs.empty() && program.ui.choice_requests.empty());
    QVERIFY(program.ui.print_dialogs.empty());

    program.ui.messages.clear();
    main->findChild<QAction*>("mnuInputs")->trigger();
    QVERIFY(program.ui.messages.empty());
    QCOMPARE(program.input_forms, 1);
    QCOMPARE(Scenario().CurrentFile, program.Path("UNTITLED.QVL"));
    // The new scenario's rollover year is the system year as a string, e.g. "2030" when
    // SystemYear() returns 2030.
    QCOMPARE(Scenario().CurrentOwner->RolloverYr(), std::to_string(SystemYear()));
    QVERIFY(Scenario().IsOpen());
    QVERIFY(Item(*main, "mnuFileSave")->isEnabled());
  }

  // The title carries the platform's unsaved mark while the inputs differ from the file.
  void titleMarksUnsavedChanges() {
    Program program;
    auto main = Start();
    QCOMPARE(OpenFile(program.WriteScenario("marked.QVL", "Mo Marked")), OpenResult::kLoaded);
    QVERIFY(!main->isWindowModified());
    LetInput(*Scenario().CurrentOwner, "OwnerName", "Mo Changed");
    QVERIFY(main->isWindowModified());
    // Setting the old value back clears the mark again, so the mark follows a comparison with the
    // file rather than the mere fact of an edit.
    LetInput(*Scenario().CurrentOwner, "OwnerName", "Mo Marked");
    QVERIFY(!main->isWindowModified());
    LetInput(*Scenario().CurrentOwner, "TaxRateEstate", "45");
    QVERIFY(main->isWindowModified());
    main->FileSave();
    QVERIFY(!main->isWindowModified());
    // The estate tax rate is written to the file under the key "Est Rate".
    QVERIFY(test::ReadFile(Scenario().CurrentFile).find("Est Rate=45") != std::string::npos);
  }

  void openFile() {
    Program program;
    const std::string file = program.WriteScenario("opened.QVL", "Bea Open");
    auto main = Start();
    program.ui.file_names.push_back(file);
    main->ToolbarClick("Open");
    QCOMPARE(program.ui.dialogs, std::vector<std::string>{"Open"});
    QCOMPARE(Scenario().CurrentFile, file);
    QCOMPARE(Scenario().CurrentOwner->OwnerName(), "Bea Open");
    QVERIFY(Scenario().InputsSaved());
    QCOMPARE(main->StatusText().toStdString(), "File: " + file);
    QCOMPARE(program.input_forms, 1);
    // The opened file becomes "File 1" of the recent list in the settings, and the separator above
    // the list appears.
    QCOMPARE(program.IniValue("User Preferences", "File 1"), file);
    QVERIFY(Item(*main, "mnuFileBar4")->isVisible());
    // The caption is "&1 " followed by the full path, the "&" giving the item the mnemonic 1.
    QCOMPARE(MruMenu(*main)[0].toStdString(), "&1 " + file);
  }

  // An Open that read nothing opens nothing else: no input form.
  void openCancelledOpensNothing() {
    Program program;
    auto main = Start();
    auto before = Scenario().CurrentOwner;
    // No file name is scripted, so the Open dialog answers with an empty name.
    main->FileOpen();
    QCOMPARE(program.ui.messages.size(), size_t{1});
    QCOMPARE(program.ui.messages[0].title, "WARNING");
    QCOMPARE(program.ui.messages[0].text, "Filename Empty!");
    QCOMPARE(program.ui.messages[0].icon, Icon::kCritical);
    QCOMPARE(program.input_forms, 0);
    QCOMPARE(Scenario().CurrentOwner, before);
    QCOMPARE(Scenario().CurrentFile, "");
  }

  void recentFileDeletedSinceKeepsScenarioAndList() {
    Program program;
    const std::string file = program.WriteScenario("gone.QVL", "Cy Gone");
    // Written before Start so the menu is built with this entry; the file is removed only after
    // Start, so the item is shown although its file is gone.
    shared_utility::ProfileFile(program.Ini()).WriteEntry("User Preferences", "File 1", file);
    auto main = Start();
    QFile::remove(QString::fromStdString(file));
    auto before = Scenario().CurrentOwner;
    Item(*main, "mnuFileMRU1")->trigger();
    QCOMPARE(program.ui.messages.at(0).text, file + " does not exist.");
    QCOMPARE(program.ui.messages.at(0).icon, Icon::kExclamation);
    QCOMPARE(Scenario().CurrentOwner, before);
    QCOMPARE(program.input_forms, 0);
    // The missing file stays in the list; only a message is given.
    QCOMPARE(program.IniValue("User Preferences", "File 1"), file);
  }

  void saveAndSaveAs() {
    Program program;
    auto main = Start();
    main->FileNew();
    // Saving into a subfolder shows that the data path moves to the folder of the saved file, both
    // in memory and in the settings.
    QDir(program.folder.path()).mkdir("data");
    const std::string target = program.Path("data/saved.QVL");
    program.ui.file_names.push_back(target);
    Scenario().CurrentOwner->BeginEdit();
    Scenario().CurrentOwner->SetOwnerName("Di Saved");
    main->FileSaveAs();
    QCOMPARE(Scenario().CurrentFile, target);
    QCOMPARE(ProgramSettings().DataPath, program.Path("data"));
    QCOMPARE(program.IniValue("Data Files", "Data File Path"), program.Path("data"));
    QVERIFY(Scenario().InputsSaved());
    QCOMPARE(main->StatusText().toStdString(), "File: " + target);
    QCOMPARE(program.IniValue("User Preferences", "File 1"), target);
    const std::string text = test::ReadFile(target);
    QVERIFY(text.find("Di Saved") != std::string::npos);
    // The version is "QVL2011.10" padded with 11 spaces to 21 characters.
    QCOMPARE(Scenario().CurrentOwner->Version(), std::string("QVL2011.10") + std::string(11, ' '));

    // Save writes the current file again, and the data folder follows it.
    Scenario().CurrentOwner->BeginEdit();
    Scenario().CurrentOwner->SetOwnerName("Di Again");
    main->ToolbarClick("Save");
    QVERIFY(test::ReadFile(target).find("Di Again") != std::string::npos);

    // Save As cancelled: nothing changes.
    main->FileSaveAs();
    QCOMPARE(program.ui.messages.back().text, "Filename Empty!");
    QCOMPARE(Scenario().CurrentFile, target);
  }

  // The list after saving files under these names, in order, from an empty list.
  void recentFiles_data() {
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("new entry on top")
        << QStringList{"a.QVL", "b.QVL"} << QStringList{"b.QVL", "a.QVL", "", "", ""};
    QTest::newRow("a name already listed stays where it is")
        << QStringList{"a.QVL", "b.QVL", "a.QVL"} << QStringList{"b.QVL", "a.QVL", "", "", ""};
    QTest::newRow("a name inside a longer entry leaves the list alone")
        << QStringList{"a.QVL.old", "b.QVL", "a.QVL"}
        << QStringList{"b.QVL", "a.QVL.old", "", "", ""};
    QTest::newRow("the sixth file drops the oldest")
        << QStringList{"1.QVL", "2.QVL", "3.QVL", "4.QVL", "5.QVL", "6.QVL"}
        << QStringList{"6.QVL", "5.QVL", "4.QVL", "3.QVL", "2.QVL"};
  }
  void recentFiles() {
    QFETCH(QStringList, saved);
    QFETCH(QStringList, keys);
    Program program;
    auto main = Start();
    main->FileNew();
    // The trailing slash lets mid(folder.size()) strip the whole prefix, e.g. "<folder>/a.QVL"
    // becomes "a.QVL".
    const QString folder = program.folder.path() + "/";
    for (const QString& name : saved) {
      program.ui.file_names.push_back((folder + name).toStdString());
      main->FileSaveAs();
    }
    QStringList stored, captions;
    for (int n = 1; n <= 5; ++n) {
      // Keys are "File 1" to "File 5" in the "User Preferences" section.
      const QString key = QString::fromStdString(
          program.IniValue("User Preferences", ("File " + std::to_string(n)).c_str()));
      const QString name = key.isEmpty() ? "" : key.mid(folder.size());
      stored << name;
      // arg(n) fills %1 first, then arg(folder, name) fills %2 and %3, e.g. "&2 <folder>/a.QVL"
      // for the second entry.
      captions << (name.isEmpty() ? "-" : QString("&%1 %2%3").arg(n).arg(folder, name));
      // The list in memory mirrors the settings, slot n - 1 for key "File n".
      QCOMPARE(QString::fromStdString(ProgramSettings().MRUFiles[n - 1]), key);
    }
    QCOMPARE(stored, keys);
    QCOMPARE(MruMenu(*main), captions);
  }

  void emptyEntriesHideTheirItems() {
    Program program;
    shared_utility::ProfileFile ini(program.Ini());
    // Written before Start; empty entries keep their slots, so c.QVL shows as item 3 with items 1
    // and 2 hidden.
    ini.WriteEntry("User Preferences", "File 1", "");
    ini.WriteEntry("User Preferences", "File 2", "");
    ini.WriteEntry("User Preferences", "File 3", "/x/c.QVL");
    auto main = Start();
    main->FileNew();
    QCOMPARE(MruMenu(*main), QStringList({"-", "-", "&3 /x/c.QVL", "-", "-"}));
    // With "File 1" empty the separator stays hidden until a file is added.
    QVERIFY(!Item(*main, "mnuFileBar4")->isVisible());
    program.ui.file_names.push_back(program.Path("d.QVL"));
    main->FileSaveAs();
    QVERIFY(Item(*main, "mnuFileBar4")->isVisible());
    // The new file goes into slot 1 and every slot moves down one, the empty ones included: {d,
    // "", "", c} puts c.QVL at item 4.
    QCOMPARE(MruMenu(*main).mid(0, 4),
             QStringList(
                 {QString::fromStdString("&1 " + program.Path("d.QVL")), "-", "-", "&4 /x/c.QVL"}));
  }

  // Rows give the font the dialog answers with and what must be stored: an empty name is stored as
  // "Courier New", a size below 5 as 10, and 5 itself is kept, which marks the boundary.
  void reportFont_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<float>("size");
    QTest::addColumn<QString>("stored_name");
    QTest::addColumn<float>("stored_size");
    QTest::newRow("a fixed-pitch font") << "Liberation Mono" << 12.0f << "Liberation Mono" << 12.0f;
    QTest::newRow("empty name becomes Courier New") << "" << 9.0f << "Courier New" << 9.0f;
    QTest::newRow("size below 5 becomes 10")
        << "Liberation Mono" << 4.0f << "Liberation Mono" << 10.0f;
    QTest::newRow("size 5 is kept") << "Liberation Mono" << 5.0f << "Liberation Mono" << 5.0f;
  }
  void reportFont() {
    QFETCH(QString, name);
    QFETCH(float, size);
    QFETCH(QString, stored_name);
    QFETCH(float, stored_size);
    Program program;
    // Set before GetFonts, because the font request opens with these values, as checked below.
    ProgramSettings().ReportFontName = "Courier New";
    ProgramSettings().ReportFontSize = 10;
    program.ui.fonts.push_back({name.toStdString(), size, true});
    GetFonts();
    // The recommendation comes first, whatever font is later chosen.
    QCOMPARE(program.ui.messages.size(), size_t{1});
    QCOMPARE(program.ui.messages[0].title, "WARNING!");
    QCOMPARE(program.ui.messages[0].text,
             "We strongly recommend the use of either the COURIER NEW or the COURIER font. Other "
             "fonts might not align properly, or may cause an error 380.");
    QCOMPARE(program.ui.font_requests.size(), size_t{1});
    QCOMPARE(program.ui.font_requests[0].name, "Courier New");
    QCOMPARE(program.ui.font_requests[0].size, 10.0f);
    QVERIFY(!program.ui.font_requests[0].bold);  // opened in the report font's own style
    QCOMPARE(QString::fromStdString(ProgramSettings().ReportFontName), stored_name);
    QCOMPARE(ProgramSettings().ReportFontSize, stored_size);
    // The stored bold flag is false on every row, whatever the scripted answer holds.
    QVERIFY(!ProgramSettings().ReportFontBold);
  }

  void reportFontCancelledKeepsTheFont() {
    Program program;
    ProgramSettings().ReportFontName = "Liberation Mono";
    ProgramSettings().ReportFontSize = 11;
    // With nothing scripted, the answer equals the request, so the stored font must not change.
    GetFonts();  // no answer scripted: the dialog gives back what it was opened with
    GetFonts();
    QCOMPARE(program.ui.messages.size(), size_t{2});  // the warning comes every time
    QCOMPARE(ProgramSettings().ReportFontName, "Liberation Mono");
    QCOMPARE(ProgramSettings().ReportFontSize, 11.0f);
  }

  // The real Font dialog opens at the face "Courier New" stands for, in its regular style;
  // OK without a change keeps the name, a change of size is taken.
  void fontDialogOpensAtTheFaceTheNameStandsFor_data() {
    // The size the test sets in the real dialog before accepting it.
    QTest::addColumn<qreal>("set_size");  // 0: left as opened
    QTest::addColumn<QString>("name");
    QTest::addColumn<float>("size");
    QTest::newRow("OK without a change") << 0.0 << "Courier New" << 10.0f;
    // A changed font is stored under the family the system resolves "Courier New" to, which may be
    // a substitute face; unchanged, the name as typed stays.
    QTest::newRow("another size") << 12.0 << QFontInfo(QFont("Courier New")).family() << 12.0f;
  }
  void fontDialogOpensAtTheFaceTheNameStandsFor() {
    QFETCH(qreal, set_size);
    QFETCH(QString, name);
    QFETCH(float, size);
    Program program;
    QtUi qt_ui;
    // The real Qt dialogs for this test; program.ui is put back right after GetFonts so later
    // checks read the scripted ui again.
    SetUi(&qt_ui);
    ProgramSettings().ReportFontName = "Courier New";
    ProgramSettings().ReportFontSize = 10;
    QFont opened;
    // A zero-time timer fires once GetFonts' modal loop runs; the nested one is needed because the
    // font dialog only opens after the message box has closed.
    QTimer::singleShot(0, [&] {
      // The recommendation box first, then the Font dialog.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        // Without a font dialog, opened stays a default QFont and the family comparison below
        // fails.
        if (!dialog) return;
        opened = dialog->currentFont();
        if (set_size > 0) {
          QFont bigger = opened;
          bigger.setPointSizeF(set_size);
          dialog->setCurrentFont(bigger);
        }
        dialog->accept();
      });
    });
    GetFonts();
    SetUi(&program.ui);
    // Both sides are resolved through QFontInfo, so the check holds wherever "Courier New" is a
    // substitute.
    QCOMPARE(opened.family(), QFontInfo(QFont("Courier New")).family());
    QVERIFY(!opened.bold());
    QCOMPARE(opened.pointSizeF(), 10.0);
    QCOMPARE(QString::fromStdString(ProgramSettings().ReportFontName), name);
    QCOMPARE(ProgramSettings().ReportFontSize, size);
  }

  void errorWindow() {
    Program program;
    // With the second argument true, ShowErrorForm returns -1 and shows nothing.
    QCOMPARE(ShowErrorForm("hidden", true), -1);
    QVERIFY(program.ui.warnings.empty());
    // Scripted answers to the "don't show" box, used in order: true gives 1, false gives 0.
    program.ui.dont_show = {true, false};
    QCOMPARE(ShowErrorForm("first", false), 1);
    QCOMPARE(ShowErrorForm("second", false), 0);
    QCOMPARE(program.ui.warnings, (std::vector<std::string>{"first", "second"}));

    // The real window: ticking the box and leaving through the close box counts as clear.
    QtUi qt_ui;
    // Run twice, leaving through OK and then through the close box, with the box ticked both
    // times.
    for (bool use_ok : {true, false}) {
      // The timer fires inside ErrorWarning's modal loop; a failing QVERIFY in here returns only
      // from the lambda, and the dialog then stays open.
      QTimer::singleShot(0, [use_ok] {
        auto* form = qobject_cast<FrmError*>(QApplication::activeModalWidget());
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QString("Error Warning"));
        QCOMPARE(form->findChild<QLabel*>("lblErrInfo")->text(), QString("Font missing"));
        auto* box = form->findChild<QCheckBox*>("chkDontShow");
        QCOMPARE(box->text(), QString("Don't show this message again"));
        QVERIFY(!box->isChecked());
        box->setChecked(true);
        if (use_ok) {
          form->findChild<QPushButton*>("btnOK")->click();
        } else {
          form->close();
        }
      });
      // The result equals use_ok: true through OK, false through the close box, though the box is
      // ticked both times.
      QCOMPARE(qt_ui.ErrorWarning("Font missing"), use_ok);
    }
  }

  // The real dialogs of the Ui layer, answered while they are open.
  void qtMessageBoxAnswers_data() {
    QTest::addColumn<int>("buttons");
    // Positive values are QMessageBox::StandardButton values, all of them greater than 0, so they
    // cannot clash with the key codes 0 and -1.
    QTest::addColumn<int>("pressed");  // a QMessageBox button, 0 for Escape, -1 for Enter
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(Buttons::kYesNoCancel) << int(QMessageBox::Yes)
                         << int(Answer::kYes);
    QTest::newRow("No") << int(Buttons::kYesNoCancel) << int(QMessageBox::No) << int(Answer::kNo);
    QTest::newRow("Escape cancels") << int(Buttons::kYesNoCancel) << 0 << int(Answer::kCancel);
    QTest::newRow("Escape on Yes/No is No") << int(Buttons::kYesNo) << 0 << int(Answer::kNo);
    QTest::newRow("OK") << int(Buttons::kOk) << int(QMessageBox::Ok) << int(Answer::kOk);
    QTest::newRow("Save Anyway") << int(Buttons::kSaveReloadCancel) << int(QMessageBox::Save)
                                 << int(Answer::kSaveAnyway);
    QTest::newRow("Reload") << int(Buttons::kSaveReloadCancel) << int(QMessageBox::Reset)
                            << int(Answer::kReload);
    QTest::newRow("Enter on Save Anyway/Reload/Cancel cancels")
        << int(Buttons::kSaveReloadCancel) << -1 << int(Answer::kCancel);
    QTest::newRow("Escape on Save Anyway/Reload/Cancel cancels")
        << int(Buttons::kSaveReloadCancel) << 0 << int(Answer::kCancel);
  }
  void qtMessageBoxAnswers() {
    QFETCH(int, buttons);
    QFETCH(int, pressed);
    QFETCH(int, answer);
    QtUi qt_ui;
    QString title;
    QStringList captions;
    // Captures by reference are valid because the lambda runs during the modal MessageBox call
    // below, while these locals still exist.
    QTimer::singleShot(0, [&title, &captions, pressed] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      title = box->windowTitle();
      for (QAbstractButton* button : box->buttons()) captions << button->text();
      if (pressed > 0) {
        box->button(static_cast<QMessageBox::StandardButton>(pressed))->click();
      } else {
        // Keys go to the box itself, so whatever the box does with Escape or Return decides the
        // answer.
        QTest::keyClick(box, pressed == 0 ? Qt::Key_Escape : Qt::Key_Return);
      }
    });
    QCOMPARE(int(qt_ui.MessageBox("Unsaved Data Exists!", "text", Icon::kExclamation,
                                  static_cast<Buttons>(buttons))),
             answer);
    QCOMPARE(title, QString("Unsaved Data Exists!"));
    // Captions are sorted so the order of the buttons does not matter; "&" marks each mnemonic
    // letter.
    if (static_cast<Buttons>(buttons) == Buttons::kSaveReloadCancel) {
      captions.sort();
      QCOMPARE(captions, QStringList({"&Reload", "Cancel", "Save &Anyway"}));
    }
  }

  void qtFileDialogs() {
    Program program;
    QtUi qt_ui;
    const QString folder = program.folder.path();
    // The pointers are captured by value, so the reply writes the title and filters into the
    // test's locals once the dialog is open.
    auto answer = [](const QString& name, QString* title, QStringList* filters) {
      QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        *title = dialog->windowTitle();
        *filters = dialog->nameFilters();
        if (name.isEmpty()) {
          dialog->reject();
        } else {
          dialog->selectFile(name);
          // accept is a slot of QFileDialog, so invokeMethod can call it by name.
          QMetaObject::invokeMethod(dialog, "accept");
        }
      });
    };
    QString title;
    QStringList filters;
    answer("fresh", &title, &filters);
    // The typed name "fresh" comes back with ".QVL" added and the folder in front.
    QCOMPARE(qt_ui.SaveFileName("Save As", folder.toStdString(), ""),
             (folder + "/fresh.QVL").toStdString());
    QCOMPARE(title, QString("Save As"));
    QCOMPARE(filters, QStringList({"Data Files (*.QVL *.qvl)", "All Files (*)"}));
    answer("", &title, &filters);
    // A rejected dialog gives an empty name.
    QCOMPARE(qt_ui.OpenFileName("Open", folder.toStdString()), "");
    QCOMPARE(title, QString("Open"));
  }

  void errorShutdownMessageFor380() {
    Program program;
    // ErrorShutdown asks its question and then throws ProgramExit; the message is checked after
    // the throw.
    QVERIFY_THROWS_EXCEPTION(ProgramExit, ErrorShutdown(380, "SetNewFont()"));
    QCOMPARE(program.ui.messages.at(0).title, "WARNING!");
    QCOMPARE(program.ui.messages.at(0).icon, Icon::kCritical);
    QCOMPARE(program.ui.messages.at(0).buttons, Buttons::kYesNo);
    const QStringList lines = QString::fromStdString(program.ui.messages.at(0).text).split('\n');
    // The spacing inside each label is part of the text and is compared exactly.
    QCOMPARE(lines, QStringList({"An error has occurred in the Vantrell.", "",
                                 "Error Number:   380", "Error Type:        Invalid property value",
                                 "Location:           SetNewFont()", "",
                                 "Do you want to save your data before the program shuts down?"}));
  }

  // Help and the home page opened Qt's way (no desktop opener on the PATH), where the
  // address handler of the test takes them.
  void helpAndHomePage() {
    Program program;
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir no_opener;
    // PATH now names only an empty folder, so no desktop opener is found and Qt passes "file"
    // addresses to the handler set next.
    qputenv("PATH", no_opener.path().toUtf8());
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    auto main = Start();
    // The manual is looked for in the program folder first, then in DocFolder().
    const QString manual = program.folder.path() + "/manqvl.pdf";
    // A manual that is not installed: said so, with the places it was looked for.
    main->HelpContents();
    QCOMPARE(program.ui.messages.size(), size_t{1});
    QCOMPARE(QString::fromStdString(program.ui.messages[0].text),
             "The manual was not found: neither " + manual + " nor " + DocFolder() +
                 "/manqvl.pdf exists.");
    QVERIFY(recorder.opened.isEmpty());
    program.ui.messages.clear();

    // An empty file is enough to make the manual exist at the first place.
    QFile(manual).open(QIODevice::WriteOnly);
    main->HelpContents();
    // value(0) gives an empty QUrl when nothing was recorded, so a missing call fails the
    // comparison instead of reading past the end.
    QCOMPARE(recorder.opened.value(0).toLocalFile(), manual);
    QFile readme(program.folder.path() + "/README.md");
    QVERIFY(readme.open(QIODevice::WriteOnly));
    readme.close();
    // The About window gets the main window as its parent.
    FrmAbout about(main.get());
    about.findChild<QPushButton*>("cmdHomePage")->click();
    QCOMPARE(recorder.opened.value(1).toLocalFile(), program.folder.path() + "/README.md");
    // With the handler gone and still no opener on PATH, neither address can be opened.
    QDesktopServices::unsetUrlHandler("file");
    QVERIFY(program.ui.messages.empty());

    // No program to open them with: their full names are shown instead.
    main->HelpContents();
    about.findChild<QPushButton*>("cmdHomePage")->click();
    QCOMPARE(program.ui.messages.size(), size_t{2});
    QCOMPARE(QString::fromStdString(program.ui.messages[0].text),
             "No program could open the manual. You can open it yourself: " + manual);
    QCOMPARE(QString::fromStdString(program.ui.messages[1].text),
             "No program could open the home page. You can open it yourself: " +
                 program.folder.path() + "/README.md");
    qputenv("PATH", path);
  }

  // The desktop's opener (xdg-open) on the PATH is asked to open the manual; when it fails,
  // as it does with "no method available" where no program opens PDF files, the manual's
  // name is shown; when it opens the manual, nothing is said.
  void helpThroughTheDesktopsOpener_data() {
    // 3 and 4 both make the manual's name be shown; 0 does not.
    QTest::addColumn<int>("status");  // the opener's exit status
    QTest::addColumn<bool>("told");
    QTest::newRow("no method available") << 3 << true;
    QTest::newRow("the viewer refused the file") << 4 << true;
    QTest::newRow("opened") << 0 << false;
  }
  void helpThroughTheDesktopsOpener() {
    QFETCH(int, status);
    QFETCH(bool, told);
    Program program;
    const QString manual = program.folder.path() + "/manqvl.pdf";
    QFile(manual).open(QIODevice::WriteOnly);
    QTemporaryDir bin;
    QFile opener(bin.path() + "/xdg-open");
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write(QString("#!/bin/sh\nprintf '%s' \"$1\" > '%1/asked'\nexit %2\n")
                     .arg(bin.path())
                     .arg(status)
                     .toUtf8());
    opener.close();
    // The owner must be able to execute it, or it could not be run from PATH.
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Put first on PATH so this opener is found before the system's.
    qputenv("PATH", bin.path().toUtf8() + ":" + path);
    auto main = Start();
    main->HelpContents();
    // The opener has ended and been let go of.
    QTRY_VERIFY_WITH_TIMEOUT(QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(),
                             20000);
    qputenv("PATH", path);
    QFile asked(bin.path() + "/asked");
    QVERIFY(asked.open(QIODevice::ReadOnly));
    // The opener received the manual's full path as its only argument.
    QCOMPARE(QString::fromUtf8(asked.readAll()), manual);
    QCOMPARE(program.ui.messages.size(), told ? size_t{1} : size_t{0});
    if (told) {
      QCOMPARE(QString::fromStdString(program.ui.messages[0].text),
               "No program could open the manual. You can open it yourself: " + manual);
    }
  }
};

QTEST_MAIN(FileCommandsTest)
#include "file_commands_test.moc"
