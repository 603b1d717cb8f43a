// Saving and opening from the main window without losing work: the exit question, a save
// that fails, a file that cannot be read, and the data folder offered by the dialogs.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/file_operations.h"
#include "input/qt/frm_ip.h"
#include "input/qt/ip_support.h"
#include "shell/qt/frm_main.h"
#include "shell/qt/interactive.h"
#include "window_test_support.h"

using namespace tallowin;
using tallowin::test::Program;

namespace {

// A started program at its main window.
std::unique_ptr<FrmMain> Start() {
  return StartInteractive({[] {}, [] { Options().StartChoice = 0; }});
}

// A change made in the input form and not saved.
void ChangeTheName(const std::string& name) {
  Scenario().CurrentOwner->BeginEdit();
  LetInput(*Scenario().CurrentOwner, "OwnerName", name);
}

// A scenario file whose cost of capital ("Min Req ROR") is not a number.
std::string WriteDamagedScenario(const Program& program, const std::string& file) {
  const std::string path = program.WriteScenario(file, "Damaged");
  std::string text = test::ReadFile(path);
  const size_t at = text.find("ROR=");
  text.replace(at, text.find('\r', at) - at, "ROR=seven");
  QFile out(QString::fromStdString(path));
  if (!out.open(QIODevice::WriteOnly)) qFatal("cannot write %s", path.c_str());
  out.write(text.data(), static_cast<qint64>(text.size()));
  return path;
}

}  // namespace

class SaveAndOpenTest : public QObject {
  Q_OBJECT
  QTemporaryDir root_;

 private slots:
  void initTestCase() { test::UsePrivateSettingsStore(root_); }

  // File > Exit with unsaved inputs: the program ends only when the person let the inputs go
  // or they were written.
  void exitWithUnsavedInputs_data() {
    QTest::addColumn<bool>("named");         // the scenario has a file of its own
    QTest::addColumn<int>("answer");         // to "Current Inputs have not been Saved!"
    QTest::addColumn<QString>("save_as");    // the Save As dialog's answer, "" for Cancel
    QTest::addColumn<QStringList>("asked");  // file dialogs shown
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("written");  // the change reached the scenario's file
    QTest::newRow("Yes saves a named scenario to its own file")
        << true << int(Answer::kYes) << "" << QStringList{} << true << true;
    QTest::newRow("Yes on an unnamed scenario asks for a name")
        << false << int(Answer::kYes) << "saved.QVL" << QStringList{"Save As"} << true << true;
    QTest::newRow("Cancel in that Save As dialog keeps the program and the inputs")
        << false << int(Answer::kYes) << "" << QStringList{"Save As"} << false << false;
    QTest::newRow("a save that fails keeps the program and the inputs")
        << false << int(Answer::kYes) << "no such folder/saved.QVL" << QStringList{"Save As"}
        << false << false;
    QTest::newRow("No ends without saving")
        << true << int(Answer::kNo) << "" << QStringList{} << true << false;
    QTest::newRow("Cancel keeps working")
        << true << int(Answer::kCancel) << "" << QStringList{} << false << false;
  }
  void exitWithUnsavedInputs() {
    QFETCH(bool, named);
    QFETCH(int, answer);
    QFETCH(QString, save_as);
    QFETCH(QStringList, asked);
    QFETCH(bool, ends);
    QFETCH(bool, written);
    Program program;
    auto main = Start();
    const std::string own = program.WriteScenario("own.QVL", "Before");
    if (named) {
      QCOMPARE(OpenFile(own), OpenResult::kLoaded);
    } else {
      main->FileNew();
    }
    ChangeTheName("After");
    program.ui.answers.push_back(static_cast<Answer>(answer));
    if (!save_as.isEmpty()) program.ui.file_names.push_back(program.Path(save_as.toStdString()));
    bool ended = false;
    try {
      main->ExitCommand();
    } catch (const ProgramExit&) {
      ended = true;
    }
    QCOMPARE(ended, ends);
    QStringList dialogs;
    for (const std::string& title : program.ui.dialogs) dialogs << QString::fromStdString(title);
    QCOMPARE(dialogs, asked);
    const std::string target = named ? own : program.Path(save_as.toStdString());
    QCOMPARE(test::ReadFile(target).find("Name=After") != std::string::npos, written);
    if (!ends) {
      // Back at the main window with the change still there and still unsaved.
      QCOMPARE(Scenario().CurrentOwner->OwnerName(), "After");
      QVERIFY(!Scenario().InputsSaved());
      main->Unload();
    }
  }

  // A Save As that fails says why and leaves the file name, the data folder and the
  // recent-files list as they were; later commands work as before.
  void failedSaveLeavesNoTraps() {
    Program program;
    auto main = Start();
    main->FileNew();
    program.ui.file_names.push_back(program.Path("first.QVL"));
    QVERIFY(SaveAs());
    ChangeTheName("Kept");
    const std::string bad = program.Path("gone/second.QVL");
    program.ui.file_names.push_back(bad);
    main->FileSaveAs();
    QCOMPARE(program.ui.messages.size(), size_t{1});
    QCOMPARE(program.ui.messages[0].text,
             bad + " could not be saved: the folder " + program.Path("gone") + " does not exist.");
    QCOMPARE(Scenario().CurrentFile, program.Path("first.QVL"));
    QCOMPARE(ProgramSettings().DataPath, program.folder.path().toStdString());
    QCOMPARE(program.IniValue("Data Files", "Data File Path"), program.folder.path().toStdString());
    QCOMPARE(program.IniValue("User Preferences", "File 1"), program.Path("first.QVL"));
    QCOMPARE(program.IniValue("User Preferences", "File 2"), "");
    QCOMPARE(main->StatusText().toStdString(), "File: " + program.Path("first.QVL"));
    QVERIFY(!Scenario().InputsSaved());
    QCOMPARE(Scenario().CurrentOwner->OwnerName(), "Kept");
    // File > Save still writes the scenario's own file.
    main->FileSave();
    QVERIFY(test::ReadFile(program.Path("first.QVL")).find("Name=Kept") != std::string::npos);
    QVERIFY(Scenario().InputsSaved());
    main->Unload();
  }

  // The folder the dialogs open in and a new scenario is named in: the stored data folder
  // only while it is a folder that can be written to.
  void dataFolderFallsBackToTheHomeFolder_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("kept");
    QTest::newRow("a writable folder is kept") << "data" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a folder that is gone") << "gone" << false;
    QTest::newRow("a file in a folder's place") << "file" << false;
  }
  void dataFolderFallsBackToTheHomeFolder() {
    QFETCH(QString, stored);
    QFETCH(bool, kept);
    Program program;
    QDir(program.folder.path()).mkdir("data");
    QDir(program.folder.path()).mkdir("home");
    QFile(program.folder.path() + "/file").open(QIODevice::WriteOnly);
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", (program.folder.path() + "/home").toUtf8());
    const std::string folder = stored.isEmpty() ? "" : program.Path(stored.toStdString());
    shared_utility::ProfileFile(program.Ini()).WriteEntry("Data Files", "Data File Path", folder);
    auto main = Start();
    const std::string expected = kept ? folder : program.Path("home");
    main->FileNew();
    QCOMPARE(Scenario().CurrentFile, expected + "/UNTITLED.QVL");
    main->FileOpen();
    main->FileSaveAs();
    QCOMPARE(program.ui.dialog_folders, std::vector<std::string>(2, expected));
    qputenv("HOME", home);
    main->Unload();
  }

  // A file that cannot be read, however it is opened, is named with the reason, and nothing
  // else opens: no input form; the current scenario, its file name, its unsaved changes and
  // the recent-files list stay, and the program goes on.
  void unreadableFileKeepsTheCurrentScenario_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("content");  // "damaged": a value not a number; else the text
    for (const char* how : {"open", "recent", "start"}) {
      QTest::addRow("%s, a value not a number", how) << how << "damaged";
      QTest::addRow("%s, a file holding hello", how) << how << "hello";
    }
  }
  void unreadableFileKeepsTheCurrentScenario() {
    QFETCH(QString, how);
    QFETCH(QString, content);
    Program program;
    const std::string current = program.WriteScenario("current.QVL", "Current");
    std::string unreadable;
    std::string told;
    if (content == "damaged") {
      unreadable = WriteDamagedScenario(program, "damaged.QVL");
      told = unreadable + " cannot be read: its \"Min Req ROR\" entry in [General] is not a " +
             "number (\"seven\").";
    } else {
      unreadable = program.Path("hello.QVL");
      test::WriteFile(unreadable, content.toStdString() + "\n");
      told = unreadable + " is not a scenario file.";
    }
    shared_utility::ProfileFile(program.Ini()).WriteEntry("User Preferences", "File 1", unreadable);
    std::unique_ptr<FrmMain> main;
    if (how == "start") {
      Options().StartFile = unreadable;
      main = Start();
    } else {
      main = Start();
      QCOMPARE(OpenFile(current), OpenResult::kLoaded);
      ChangeTheName("Changed");
      program.ui.answers.push_back(Answer::kNo);  // the changes are not saved first
      program.ui.file_names.push_back(unreadable);
      if (how == "open") main->FileOpen();
      if (how == "recent") main->findChild<QAction*>("mnuFileMRU1")->trigger();
    }
    const size_t asked = how == "start" ? 0 : 1;
    QCOMPARE(program.ui.messages.size(), asked + 1);
    QCOMPARE(program.ui.messages[asked].text, told);
    QCOMPARE(program.input_forms, 0);
    const bool started = how == "start";
    QCOMPARE(Scenario().CurrentFile, started ? "" : current);
    QCOMPARE(Scenario().CurrentOwner->OwnerName(), started ? "" : "Changed");
    QCOMPARE(Scenario().IsOpen(), !started);
    QCOMPARE(main->isWindowModified(), !started);
    QCOMPARE(program.IniValue("User Preferences", "File 1"), unreadable);
    QVERIFY(main->isVisible());
    main->Unload();
  }

  // Inputs the calculation cannot take: a message, and back to the window with the
  // scenario as it was.
  void absurdInputsReturnToTheWindow_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("told");  // "" when the command can do its work
    const QString year = "fuzz/corpus/scenario_fuzz/broken_year_40000.qvl";
    const QString balance = "fuzz/corpus/scenario_fuzz/broken_amount_at_range_end.qvl";
    const QString difference = "tests/data/summary_difference_overflow.qvl";
    const QString year_told = "Year When Estate Tax Is Paid: 40000 is out of range.";
    const QString overflow_told =
        "The calculation of %1 failed: an amount or a year is out of range (Overflow). Please "
        "check the inputs.";
    for (const char* command : {"mnuViewReports", "mnuViewChart", "mnuFileExport"}) {
      QTest::addRow("estate tax year 40000, %s", command) << year << command << year_told;
      QTest::addRow("a balance out of range, %s", command) << balance << command << overflow_told;
    }
    QTest::addRow("the summary's difference out of range, mnuViewReports")
        << difference << "mnuViewReports" << overflow_told;
  }
  void absurdInputsReturnToTheWindow() {
    QFETCH(QString, file);
    QFETCH(QString, command);
    QFETCH(QString, told);
    Program program;
    auto main = Start();
    const std::string path = std::string(VANTRELL_SOURCE_DIR "/") + file.toStdString();
    QCOMPARE(OpenFile(path), OpenResult::kLoaded);
    const auto scenario = Scenario().CurrentOwner;
    const std::string estate_year = scenario->EstateTaxYr();
    program.ui.file_names.push_back(program.Path("results.csv"));
    main->findChild<QAction*>(command)->trigger();
    QCOMPARE(program.ui.messages.size(), size_t{1});
    QCOMPARE(program.ui.messages[0].title, "WARNING");
    QCOMPARE(QString::fromStdString(program.ui.messages[0].text), told.arg(path.c_str()));
    QCOMPARE(Scenario().CurrentOwner, scenario);
    QCOMPARE(scenario->EstateTaxYr(), estate_year);
    QVERIFY(!QFile::exists(QString::fromStdString(program.Path("results.csv"))));
    main->Unload();
  }

  // A name chosen in the Open dialog enters the recent-files list only once it was read.
  void onlyOpenedFilesEnterTheRecentList() {
    Program program;
    auto main = Start();
    program.ui.file_names.push_back(program.Path("missing.QVL"));
    main->FileOpen();
    QCOMPARE(program.ui.messages.at(0).text, program.Path("missing.QVL") + " does not exist.");
    QCOMPARE(program.IniValue("User Preferences", "File 1"), "<none>");
    QCOMPARE(ProgramSettings().MRUFiles[0], "");
    QCOMPARE(Scenario().CurrentFile, "");
    main->Unload();
  }

  // The scenario's file rewritten by another program while the input form is open: OK, and
  // the form's own Save As onto that file, ask first. Reload reads the file into the
  // scenario in use and closes the form, whose entries are no longer the scenario's; Save
  // Anyway saves as the button always does; Cancel leaves the form open with the entries.
  void fileChangedOnDiskWhileTheFormIsOpen_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("owner");    // of the scenario in use afterwards
    QTest::addColumn<QString>("on_disk");  // owner in the file afterwards
    QTest::newRow("OK, Reload") << "btnOK" << int(Answer::kReload) << true << "Them"
                                << "Them";
    QTest::newRow("OK, Save Anyway") << "btnOK" << int(Answer::kSaveAnyway) << true << "Here"
                                     << "Here";
    QTest::newRow("OK, Cancel") << "btnOK" << int(Answer::kCancel) << false << "Here"
                                << "Them";
    QTest::newRow("Save As, Reload") << "btnFilename" << int(Answer::kReload) << true << "Them"
                                     << "Them";
    QTest::newRow("Save As, Save Anyway")
        << "btnFilename" << int(Answer::kSaveAnyway) << false << "Here"
        << "Here";
  }
  void fileChangedOnDiskWhileTheFormIsOpen() {
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(QString, owner);
    QFETCH(QString, on_disk);
    Program program;
    auto main = Start();
    const std::string file = program.WriteScenario("plan.QVL", "Mine");
    QCOMPARE(OpenFile(file), OpenResult::kLoaded);
    auto form = LoadIP(main.get());
    form->show();
    form->findChild<QLineEdit*>("txtName")->setText("Here");
    program.WriteScenario("plan.QVL", "Them");
    program.ui.answers = {static_cast<Answer>(answer)};
    program.ui.file_names = {file};  // the form's Save As names the same file
    form->findChild<QPushButton*>(button)->click();
    QCOMPARE(program.ui.messages.size(), size_t{1});
    QCOMPARE(program.ui.messages[0].title, "File Changed on Disk");
    QCOMPARE(form->isVisible(), !closes);
    QCOMPARE(QString::fromStdString(Scenario().CurrentOwner->OwnerName()), owner);
    QVERIFY(test::ReadFile(file).find("Name=" + on_disk.toStdString()) != std::string::npos);
    QCOMPARE(Scenario().InputsSaved(), owner == on_disk);
    form.reset();
    main->Unload();
  }
};

QTEST_MAIN(SaveAndOpenTest)
#include "save_and_open_test.moc"
