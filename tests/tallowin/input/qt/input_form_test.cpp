// The input form: live writes and their refusals, the presented values on leaving a field,
// the enabling rules, Enter as Tab, focus order, help texts, dates, OK and Cancel.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "app/file_operations.h"
#include "app/qt/qt_ui.h"
#include "app/settings.h"
#include "input/qt/control_extend.h"
#include "input/qt/frm_ip.h"
#include "input/qt/ip_support.h"
#include "input_form_support.h"
#include "window_test_support.h"

using namespace tallowin;
using tallowin::test::Program;

class InputFormTest : public QObject {
  Q_OBJECT
  QTemporaryDir root_;

  static std::unique_ptr<FrmIP> Open() { return test::OpenInputForm(); }
  template <class T = QWidget>
  static T* Control(FrmIP& form, const char* name) {
    return test::FormControl<T>(form, name);
  }
  static void Focus(FrmIP& form, QWidget* control) { test::FocusAsTab(form, control); }
  static corvessa::Owner& InUse() { return *Scenario().CurrentOwner; }

 private slots:
  void initTestCase() { test::UsePrivateSettingsStore(root_); }

  // Made as small as it goes, the form still shows every label, box and button whole on each
  // tab, the note of a turned-off spread too, and fits a 1366 x 768 screen; its window is
  // named for the scenario.
  void smallestFormShowsEverything() {
    Program program;
    QCOMPARE(OpenFile(std::string(VANTRELL_SOURCE_DIR "/examples/rollover_2010_spread.qvl")),
             OpenResult::kLoaded);
    auto form = Open();
    QCOMPARE(form->windowTitle(), QString::fromStdString("Inputs - " + Scenario().CurrentFile));
    QVERIFY(Control<QLabel>(*form, "lblSpreadOff")->isVisible());
    auto* tabs = Control<QTabWidget>(*form, "vsTabIP");
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      const QStringList squeezed = test::SqueezedAtSmallest(*form);
      QVERIFY2(squeezed.isEmpty(), qPrintable(tabs->tabText(i) + ": " + squeezed.join("; ")));
    }
  }

  // A character no number holds is refused by the field: no message box, a beep, the help
  // box says why, and the text and caret stay; the next keystroke brings the help back.
  void aCharacterNoNumberHoldsIsRefusedByTheField() {
    Program program;
    auto form = Open();
    auto* ror = Control<QLineEdit>(*form, "txtROR");
    auto* help = Control<QPlainTextEdit>(*form, "txtHelp");
    Focus(*form, ror);
    const QString ror_help = help->toPlainText();
    QTest::keyClicks(ror, "12");
    QTest::keyClick(ror, Qt::Key_A);
    QVERIFY(program.ui.messages.empty());
    QCOMPARE(program.ui.beeps, 1);
    QCOMPARE(ror->text(), QString("12"));
    QCOMPARE(ror->cursorPosition(), 2);
    QCOMPARE(InUse().ROR(), "12");
    QCOMPARE(help->toPlainText(), QString(kNumberRefusedHelp));
    // Refused in the middle: the caret stays where the refused character would have gone.
    ror->setCursorPosition(1);
    QTest::keyClick(ror, Qt::Key_X);
    QCOMPARE(ror->text(), QString("12"));
    QCOMPARE(ror->cursorPosition(), 1);
    QCOMPARE(program.ui.beeps, 2);
    QTest::keyClick(ror, Qt::Key_5);
    QCOMPARE(InUse().ROR(), "152");
    QCOMPARE(help->toPlainText(), ror_help);
    // A field that takes any text takes letters too.
    auto* name = Control<QLineEdit>(*form, "txtName");
    Focus(*form, name);
    QTest::keyClicks(name, "Ann");
    QCOMPARE(InUse().OwnerName(), "Ann");
    QCOMPARE(program.ui.beeps, 2);
  }

  // Text on its way to a number stays in the field as typed and is not written: the input
  // keeps its last number, and the scenario says which field holds no number yet; the next
  // number typed is written, and leaving the field shows the stored value back.
  void textOnItsWayToANumberIsKeptNotWritten_data() {
    QTest::addColumn<QString>("typed");  // over the whole text of the rate of return (3)
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("on_its_way");
    QTest::addColumn<QString>("shown_after");  // once the field is left
    const auto row = [](const char* name, const char* typed, const char* stored, bool on_its_way,
                        const char* shown_after) {
      QTest::newRow(name) << QString(typed) << QString(stored) << on_its_way
                          << QString(shown_after);
    };
    row("emptied", "", "3", true, "3");
    row("a minus sign", "-", "3", true, "3");
    row("a point", ".", "3", true, "3");
    row("a minus sign and a point", "-.", "3", true, "3");
    row("a thousands separator", "1,", "1", true, "1");
    row(".5 arrives as 0.5", ".5", "0.5", false, "0.5");
    row("-.25", "-.25", "-0.25", false, "-0.25");
  }
  void textOnItsWayToANumberIsKeptNotWritten() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, on_its_way);
    QFETCH(QString, shown_after);
    Program program;
    auto form = Open();
    auto* ror = Control<QLineEdit>(*form, "txtROR");
    Focus(*form, ror);
    QTest::keyClick(ror, Qt::Key_Backspace);  // the selected text goes
    QTest::keyClicks(ror, typed);
    QCOMPARE(ror->text(), typed);
    QCOMPARE(QString::fromStdString(InUse().ROR()), stored);
    QCOMPARE(Scenario().NotANumberYet(), std::string(on_its_way ? "ROR" : ""));
    QVERIFY(program.ui.messages.empty());
    QCOMPARE(program.ui.beeps, 0);
    Focus(*form, Control(*form, "txtHelp"));
    QCOMPARE(ror->text(), shown_after);
    QCOMPARE(Scenario().NotANumberYet(), std::string());
  }

  // With the program's own message boxes, typing into a number field never opens one: Ctrl+A
  // and Backspace, then ".5", then a letter.
  void typingOpensNoMessageBox() {
    Program program;
    QtUi qt_ui;
    SetUi(&qt_ui);
    auto form = Open();
    auto* ror = Control<QLineEdit>(*form, "txtROR");
    Focus(*form, ror);
    QStringList boxes;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&boxes] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxes << box->text();
        box->accept();
      }
    });
    watch.start(0);
    QTest::keyClick(ror, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(ror, Qt::Key_Backspace);
    QTest::keyClicks(ror, ".5");
    QTest::keyClick(ror, Qt::Key_Q);
    watch.stop();
    SetUi(&program.ui);
    QCOMPARE(boxes, QStringList());
    QCOMPARE(ror->text(), QString(".5"));
    QCOMPARE(ror->cursorPosition(), 2);
    QCOMPARE(InUse().ROR(), "0.5");
  }

  // TextChg on a box without the number field's validator meets the library's own refusal:
  // "(10002) ...", a beep, and the last accepted value back with the caret one place left.
  void aRefusedWriteIsToldAndTakenBack() {
    Program program;
    InUse().BeginEdit();
    InUse().SetROR("12");
    QLineEdit box;
    box.setText("12a");
    box.setCursorPosition(3);
    TextChg(&box, InUse(), "ROR");
    QCOMPARE(program.ui.messages.size(), size_t{1});
    QCOMPARE(program.ui.messages[0].text, "(10002) This item needs to be a number.");
    QCOMPARE(program.ui.messages[0].title, "Vantrell");
    QCOMPARE(program.ui.messages[0].buttons, Buttons::kOk);
    QCOMPARE(program.ui.beeps, 1);
    QCOMPARE(box.text(), QString("12"));
    QCOMPARE(box.cursorPosition(), 2);
    QCOMPARE(InUse().ROR(), "12");
  }

  void otherFailureIsReportedAndTheFormGoesOn() {
    Program program;
    QLineEdit box;
    box.setText("7");
    TextChg(&box, InUse(), "NoSuchProperty");
    QCOMPARE(program.ui.messages.size(), size_t{1});
    QCOMPARE(program.ui.messages[0].title, "Vantrell");
    QVERIFY2(program.ui.messages[0].text.find("ControlExtend.TextChg") != std::string::npos,
             program.ui.messages[0].text.c_str());
    QCOMPARE(program.ui.beeps, 1);
    // With no accepted value to go back to, the box keeps what was typed.
    QCOMPARE(box.text(), QString("7"));
  }

  void emptiedAmountStaysEmptyUntilLeft() {
    Program program;
    InUse().BeginEdit();
    InUse().SetRolloverAmount("100000");
    auto form = Open();
    auto* amount = Control<QLineEdit>(*form, "txtRolloverAmount");
    QCOMPARE(amount->text(), QString("100,000"));
    Focus(*form, amount);
    QCOMPARE(amount->selectedText(), QString("100,000"));
    QTest::keyClick(amount, Qt::Key_Backspace);
    QVERIFY(program.ui.messages.empty());
    QCOMPARE(amount->text(), QString(""));
    QCOMPARE(InUse().RolloverAmount(), "100,000");
    QCOMPARE(Scenario().NotANumberYet(), "RolloverAmount");
    Focus(*form, Control(*form, "txtNondeductibleAmt"));
    QCOMPARE(amount->text(), QString("100,000"));
    QCOMPARE(InUse().RolloverAmount(), "100,000");
    QCOMPARE(Scenario().NotANumberYet(), "");
  }

  void minusSignAloneIsNotWritten() {
    Program program;
    auto form = Open();
    auto* ror = Control<QLineEdit>(*form, "txtROR");
    Focus(*form, ror);
    QTest::keyClick(ror, Qt::Key_Minus);
    QCOMPARE(InUse().ROR(), "3");
    QTest::keyClick(ror, Qt::Key_5);
    QVERIFY(program.ui.messages.empty());
    QCOMPARE(InUse().ROR(), "-5");
  }

  void presentedFormOnLeaving_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("amount grouped") << "txtRolloverAmount"
                                    << "1500"
                                    << "1,500";
    QTest::newRow("rate to two decimals, half to even") << "txtROR"
                                                        << "5.125"
                                                        << "5.12";
    QTest::newRow("name trimmed") << "txtName"
                                  << "Ann Lee   "
                                  << "Ann Lee";
    QTest::newRow("letters in a year are taken") << "txtStartYr"
                                                 << "soon"
                                                 << "soon";
  }
  void presentedFormOnLeaving() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Program program;
    auto form = Open();
    auto* field = Control<QLineEdit>(*form, box.toUtf8().constData());
    if (box == "txtStartYr") QTest::mouseClick(Control(*form, "ChkIsRollover"), Qt::LeftButton);
    Focus(*form, field);
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), typed);
    Focus(*form, Control(*form, "txtHelp"));
    QCOMPARE(field->text(), shown);
    QVERIFY(program.ui.messages.empty());
  }

  void enablingRules() {
    Program program;
    auto form = Open();
    auto enabled = [&form](std::initializer_list<const char*> names) {
      QStringList states;
      for (const char* name : names) states << (Control(*form, name)->isEnabled() ? "on" : "off");
      return states.join(' ');
    };
    const auto rollover = {"chkIsIRAUsed4RolloverTax", "txtRolloverYr", "txtRolloverAmount",
                           "txtNondeductibleAmt"};
    const auto contribution = {"fraContribution", "txtContribAnnualAmt", "txtStartYr", "txtStopYr"};
    // A new scenario is a rollover: contributions are off, and the penalty waits for the
    // tax to be paid from the IRA (a box only counts once it has been clicked).
    QCOMPARE(enabled(rollover), QString("on on on on"));
    QCOMPARE(enabled(contribution), QString("off off off off"));
    QVERIFY(Control(*form, "fraRollover")->isEnabled());

    QTest::mouseClick(Control(*form, "ChkIsRollover"), Qt::LeftButton);
    QVERIFY(!InUse().IsRollover());
    QCOMPARE(enabled(rollover), QString("off off off off"));
    QCOMPARE(enabled({"chkIsEarlyDistributionPenalty"}), QString("off"));
    QCOMPARE(enabled(contribution), QString("on on on on"));
    QVERIFY(Control(*form, "fraRollover")->isEnabled());

    QTest::mouseClick(Control(*form, "ChkIsRollover"), Qt::LeftButton);
    QTest::mouseClick(Control(*form, "chkIsIRAUsed4RolloverTax"), Qt::LeftButton);
    QVERIFY(InUse().IsIRAUsed4RolloverTax());
    QCOMPARE(enabled({"chkIsEarlyDistributionPenalty"}), QString("on"));
    QTest::mouseClick(Control(*form, "chkIsIRAUsed4RolloverTax"), Qt::LeftButton);
    QCOMPARE(enabled({"chkIsEarlyDistributionPenalty"}), QString("off"));

    Focus(*form, Control(*form, "chkDistYrs"));
    QCOMPARE(enabled({"txtDistYrs", "txtDistAmt"}), QString("on off"));
    QTest::mouseClick(Control(*form, "chkDistYrs"), Qt::LeftButton);
    QVERIFY(!InUse().IsDistMethodFixedYrs());
    QCOMPARE(enabled({"txtDistYrs", "txtDistAmt"}), QString("off on"));
  }

  void openedContributionScenarioShowsBothFrames() {
    Program program;
    InUse().BeginEdit();
    InUse().SetIsRollover(false);
    auto form = Open();
    for (const char* name :
         {"txtRolloverAmount", "chkIsIRAUsed4RolloverTax", "txtStartYr", "fraContribution"}) {
      QVERIFY2(Control(*form, name)->isEnabled(), name);
    }
  }

  void spreadIsOffAndHidden() {
    Program program;
    QVERIFY(InUse().IsUsingMultiYrSpread());  // a new scenario starts with it on
    auto form = Open();
    auto* spread = Control<QCheckBox>(*form, "chkIsUsingMultiYrSpread");
    QVERIFY(spread->isHidden());
    QVERIFY(!spread->isChecked());
    QCOMPARE(spread->text(), QString("Pay Rollover Tax In 2011 && 2012."));
    QVERIFY(!InUse().IsUsingMultiYrSpread());
  }

  void enterMovesToTheNextControl_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("text box") << "txtName"
                              << "txtLine2";
    QTest::newRow("masked date box") << "MaskDOB_Owner"
                                     << "MaskDOB_Spouse";
    QTest::newRow("check box") << "chkDistributeFromRoth"
                               << "chkDistYrs";
    QTest::newRow("last box of a tab") << "txtBeneficiaryTaxRate"
                                       << "btnOK";
    // The next control on another tab: that tab is shown.
    QTest::newRow("the last open field of Distributions") << "txtDistYrs"
                                                          << "txtCurrentTaxRate";
    QTest::newRow("the last field of General") << "txtCostOfCapital"
                                               << "txtROR";
    QTest::newRow("the hidden spread box passed over") << "chkIsEarlyDistributionPenalty"
                                                       << "txtRolloverYr";
  }
  void enterMovesToTheNextControl() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    Program program;
    auto form = Open();
    QWidget* start = Control(*form, from.toUtf8().constData());
    Focus(*form, start);
    const bool ticked = from.startsWith("chk") && qobject_cast<QCheckBox*>(start)->isChecked();
    QTest::keyClick(start, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    auto* tabs = Control<QTabWidget>(*form, "vsTabIP");
    if (tabs->isAncestorOf(QApplication::focusWidget())) {
      QVERIFY(tabs->currentWidget()->isAncestorOf(QApplication::focusWidget()));
    }
    if (auto* box = qobject_cast<QLineEdit*>(start)) QCOMPARE(box->text(), box->text().trimmed());
    if (auto* box = qobject_cast<QCheckBox*>(start)) QCOMPARE(box->isChecked(), ticked);
    QVERIFY(form->isVisible());  // Enter is no OK
  }

  void focusOrderAndHelp() {
    Program program;
    auto form = Open();
    const QStringList& order = test::InputFormFocusOrder();
    QStringList chain;
    QWidget* w = Control(*form, "btnFilename");
    do {
      if (order.contains(w->objectName()) && !chain.contains(w->objectName())) {
        chain << w->objectName();
      }
      w = w->nextInFocusChain();
    } while (w != Control(*form, "btnFilename"));
    QCOMPARE(chain, order);

    auto* help = Control<QPlainTextEdit>(*form, "txtHelp");
    const std::pair<const char*, const char*> texts[] = {
        {"btnFilename", "You can change or choose a filename by clicking on the button"},
        {"MaskDOB_Spouse", "Optional input."},
        {"txtEstateRate",
         "Enter the marginal estate tax rate.    The marginal rate would be the tax rate on the "
         "last dollar of net assets. If there will be no estate tax, enter zero."},
        {"chkDistYrs",
         "Check the box, if you want IRA distributions over a fixed number of years. If the box "
         "is unchecked, the program will assume that distributions will be made using equal "
         "annual after-tax payments."}};
    for (const auto& [name, text] : texts) {
      Focus(*form, Control(*form, name));
      QCOMPARE(help->toPlainText(), QString(text));
    }
    QCOMPARE(Control<QLineEdit>(*form, "txtName")->maxLength(), 89);
    QCOMPARE(Control<QLineEdit>(*form, "txtLine2")->maxLength(), 38);
    auto* tabs = Control<QTabWidget>(*form, "vsTabIP");
    QCOMPARE(tabs->tabText(3), QString("&Tax"));
  }

  void dates() {
    Program program;
    InUse().BeginEdit();
    InUse().SetOwnerDOB("1/5/1950");
    InUse().SetSpouseDOB("13/45/1950");
    auto form = Open();
    auto* owner = Control<QLineEdit>(*form, "MaskDOB_Owner");
    auto* spouse = Control<QLineEdit>(*form, "MaskDOB_Spouse");
    QCOMPARE(owner->inputMask(), QString("99/99/9999;_"));
    QCOMPARE(owner->text(), QString("01/05/1950"));
    QCOMPARE(spouse->displayText(), QString("__/__/____"));

    // Cleared and left: the stored date stays.
    Focus(*form, owner);
    QTest::keyClick(owner, Qt::Key_Delete);
    QCOMPARE(owner->displayText(), QString("__/__/____"));
    Focus(*form, spouse);
    QCOMPARE(InUse().OwnerDOB(), "1/5/1950");

    // A partly typed date is not stored; a whole one is, as shown.
    QTest::keyClicks(spouse, "0704");
    Focus(*form, owner);
    QCOMPARE(InUse().SpouseDOB(), "13/45/1950");
    Focus(*form, spouse);
    QTest::keyClicks(spouse, "07041952");
    Focus(*form, owner);
    QCOMPARE(InUse().SpouseDOB(), "07/04/1952");
  }

  // A date that does not exist, or only part of one, stays in the box and is said so; the
  // stored date is not changed.
  void aDateThatIsNoneIsSaidSo_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("February 30") << "02301960"
                                 << "02/30/1960";
    QTest::newRow("part of a date") << "0704"
                                    << "07/04/____";
  }
  void aDateThatIsNoneIsSaidSo() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Program program;
    InUse().BeginEdit();
    InUse().SetOwnerDOB("1/5/1950");
    auto form = Open();
    auto* owner = Control<QLineEdit>(*form, "MaskDOB_Owner");
    Focus(*form, owner);
    QTest::keyClicks(owner, typed);
    Focus(*form, Control(*form, "MaskDOB_Spouse"));
    QCoreApplication::processEvents();
    QCOMPARE(program.ui.messages.size(), size_t{1});
    QCOMPARE(QString::fromStdString(program.ui.messages[0].text),
             shown +
                 " is not a date: this item needs a real date, month/day/year. It was not "
                 "stored.");
    QCOMPARE(program.ui.beeps, 1);
    QCOMPARE(owner->displayText(), shown);
    QCOMPARE(InUse().OwnerDOB(), "1/5/1950");
  }

  // A stored scenario whose spread the form turns off says so; a second line longer than
  // can be typed is kept whole.
  void storedScenarioKeepsItsTextAndIsToldOfTheSpread() {
    Program program;
    const std::string line2(66, 'x');
    const std::string file = program.WriteScenario("spread.QVL", "Spread");
    {
      corvessa::Owner stored;
      stored.Load(file);
      stored.BeginEdit();
      stored.SetLine2(line2);
      stored.SetIsUsingMultiYrSpread(true);
      stored.ApplyEdit(file);
    }
    InUse().Load(file);
    auto form = Open();
    QVERIFY(Control(*form, "lblSpreadOff")->isVisible());
    auto* box = Control<QLineEdit>(*form, "txtLine2");
    QCOMPARE(box->text().toStdString(), line2);
    Focus(*form, box);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "yz");
    std::string kept(65, 'x');
    kept += 'y';
    QCOMPARE(InUse().Line2(), kept);
    QVERIFY(program.ui.messages.empty());
    form.reset();

    // A new scenario has nothing turned off.
    Scenario().CurrentOwner = std::make_shared<corvessa::Owner>();
    form = Open();
    QVERIFY(!Control(*form, "lblSpreadOff")->isVisible());
    QCOMPARE(Control<QLineEdit>(*form, "txtLine2")->maxLength(), 38);
  }

  // The whole form, the spread notice shown, fits a 1366 by 768 screen with room for a title
  // bar and a panel; at 200 % a 2732 by 1536 screen has the same room.
  void fitsASmallScreen() {
    Program program;
    InUse().Load(std::string(VANTRELL_SOURCE_DIR "/examples/rollover_2010_spread.qvl"));
    auto form = Open();
    QVERIFY(Control(*form, "lblSpreadOff")->isVisible());
    const QSize needed = form->layout()->totalMinimumSize().expandedTo(form->sizeHint());
    QVERIFY2(needed.width() <= 1366 && needed.height() <= 768 - 100,
             qPrintable(QString("%1 x %2").arg(needed.width()).arg(needed.height())));
  }

  // Cancel, Escape and the close box put every input back as the form found it (a field, a
  // box ticked, a date) and leave nothing unsaved; OK saves what was typed.
  void okSavesCancelRestores_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("the close box") << "close";
  }
  void okSavesCancelRestores() {
    QFETCH(QString, how);
    Program program;
    const std::string file = program.Path("kept.QVL");
    test::WriteFile(file,
                    test::ReadFile(VANTRELL_SOURCE_DIR "/examples/rollover_ira_funds_penalty.qvl"));
    QCOMPARE(OpenFile(file), OpenResult::kLoaded);
    {
      auto form = Open();
      QCOMPARE(Control<QLabel>(*form, "lblFilename")->text().toStdString(), file);
      auto* name = Control<QLineEdit>(*form, "txtName");
      Focus(*form, name);
      QTest::keyClicks(name, "New Name");
      auto* rate = Control<QLineEdit>(*form, "txtROR");
      Focus(*form, rate);
      QTest::keyClicks(rate, "12");
      QTest::mouseClick(Control(*form, "chkDistributeFromRoth"), Qt::LeftButton);
      auto* born = Control<QLineEdit>(*form, "MaskDOB_Owner");
      Focus(*form, born);
      QTest::keyClicks(born, "07041952");
      Focus(*form, name);
      QCOMPARE(InUse().ROR(), "12");
      QVERIFY(!Scenario().InputsSaved());
      if (how == "cancel") {
        QTest::mouseClick(Control(*form, "btnCancel"), Qt::LeftButton);
      } else if (how == "escape") {
        QTest::keyClick(name, Qt::Key_Escape);
      } else {
        form->close();
      }
      QVERIFY(!form->isVisible());
    }
    QCOMPARE(InUse().OwnerName(), "Lee Example");
    QCOMPARE(InUse().ROR(), "7");
    QVERIFY(InUse().IsOwnerGoing2TakeDistFromRoth());
    QCOMPARE(InUse().OwnerDOB(), "6/1/1975");
    QVERIFY(Scenario().InputsSaved());
    QVERIFY(test::ReadFile(file).find("Name=Lee Example") != std::string::npos);
    {
      auto form = Open();
      QCOMPARE(Control<QLineEdit>(*form, "txtName")->text(), QString("Lee Example"));
      auto* name = Control<QLineEdit>(*form, "txtName");
      Focus(*form, name);
      QTest::keyClicks(name, "New Name");
      QTest::mouseClick(Control(*form, "btnOK"), Qt::LeftButton);
      QVERIFY(!form->isVisible());
    }
    QVERIFY(Scenario().InputsSaved());
    const std::string saved = test::ReadFile(file);
    QVERIFY(saved.find("Name=New Name") != std::string::npos);
    QVERIFY(saved.find("\nROR=7\r") != std::string::npos);
    QVERIFY(saved.find("DOB Owner=6/1/1975\r") != std::string::npos);
    QVERIFY(program.ui.messages.empty());
  }

  // OK on a scenario that cannot be saved where it is named: the form stays open with the
  // inputs, and no empty or unusable data folder is stored.
  void okThatCannotSaveKeepsTheFormOpen_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("no file name: Save As, cancelled") << ""
                                                      << "Filename Empty!";
    QTest::newRow("the untitled name: Save As, cancelled") << "UNTITLED.QVL"
                                                           << "Filename Empty!";
    QTest::newRow("a folder that is gone")
        << "gone/a.QVL"
        << "%1/gone/a.QVL could not be saved: the folder %1/gone does not exist.";
  }
  void okThatCannotSaveKeepsTheFormOpen() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    Program program;
    ProgramSettings().IniFile = program.Ini();
    Scenario().CurrentFile = file.isEmpty() ? "" : program.Path(file.toStdString());
    auto form = Open();
    auto* name = Control<QLineEdit>(*form, "txtName");
    Focus(*form, name);
    QTest::keyClicks(name, "Typed");
    QTest::mouseClick(Control(*form, "btnOK"), Qt::LeftButton);
    QVERIFY(form->isVisible());
    QCOMPARE(QString::fromStdString(program.ui.messages.at(0).text),
             QString(message).replace("%1", program.folder.path()));
    const bool asks_for_a_name = file.isEmpty() || file == "UNTITLED.QVL";
    QCOMPARE(program.ui.dialogs.size(), size_t(asks_for_a_name ? 1 : 0));
    QCOMPARE(InUse().OwnerName(), "Typed");
    QVERIFY(!Scenario().InputsSaved());
    QCOMPARE(program.IniValue("Data Files", "Data File Path"), "<none>");
  }

  // Loading the form into its fields and tabbing through them changes nothing: leaving a
  // date box keeps the date as stored (6/1/1975, shown as 06/01/1975), and a number typed
  // back to what it was is no change. File > New, the example whose dates are stored as
  // 6/1/1975, a contribution scenario.
  void onlyRealChangesAreUnsaved_data() {
    QTest::addColumn<QString>("scenario");
    QTest::newRow("File > New") << "new";
    QTest::newRow("dates stored as 6/1/1975") << "rollover_ira_funds_penalty.qvl";
    QTest::newRow("contributions") << "contributions_fixed_withdrawal.qvl";
  }
  void onlyRealChangesAreUnsaved() {
    QFETCH(QString, scenario);
    Program program;
    if (scenario == "new") {
      ProgramSettings().DataPath = program.folder.path().toStdString();
      NewFile();
      program.ui.file_names.push_back(program.Path("new.QVL"));  // OK asks for a name
    } else {
      const std::string file = program.Path(scenario.toStdString());
      test::WriteFile(file, test::ReadFile(std::string(VANTRELL_SOURCE_DIR "/examples/") +
                                           scenario.toStdString()));
      QCOMPARE(OpenFile(file), OpenResult::kLoaded);
    }
    const std::string born = InUse().OwnerDOB();
    auto form = Open();
    QVERIFY(Scenario().InputsSaved());
    // Through every field and back out, typing nothing.
    for (int i = 0; i < 40; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(InUse().OwnerDOB(), born);
    QVERIFY(Scenario().InputsSaved());
    // A number typed, then typed back as it was, and written another way.
    auto* year = Control<QLineEdit>(*form, "txtDODYr");
    const QString before = year->text();
    Focus(*form, year);
    QTest::keyClicks(year, "2061");
    QVERIFY(!Scenario().InputsSaved());
    year->selectAll();
    QTest::keyClicks(year, before);
    QVERIFY(Scenario().InputsSaved());
    year->selectAll();
    QTest::keyClicks(year, before.left(1) + "," + before.mid(1) + ".0");
    QCOMPARE(InUse().EstateTaxYr(), (before.left(1) + "," + before.mid(1)).toStdString());
    QVERIFY(Scenario().InputsSaved());
    QTest::mouseClick(Control(*form, "btnOK"), Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QVERIFY(Scenario().InputsSaved());
    QVERIFY(program.ui.messages.empty());
  }

  // A stored spread the form turns off is a change, as its note says, until Cancel puts it
  // back.
  void theSpreadTurnedOffIsAChange() {
    Program program;
    QCOMPARE(OpenFile(std::string(VANTRELL_SOURCE_DIR "/examples/rollover_2010_spread.qvl")),
             OpenResult::kLoaded);
    auto form = Open();
    QVERIFY(Control(*form, "lblSpreadOff")->isVisible());
    QVERIFY(!InUse().IsUsingMultiYrSpread());
    QVERIFY(!Scenario().InputsSaved());
    QTest::mouseClick(Control(*form, "btnCancel"), Qt::LeftButton);
    QVERIFY(InUse().IsUsingMultiYrSpread());
    QVERIFY(Scenario().InputsSaved());
  }

  void filenameButtonSavesUnderANewName() {
    Program program;
    Scenario().CurrentFile = program.Path("UNTITLED.QVL");
    auto form = Open();
    const std::string target = program.Path("named.QVL");
    program.ui.file_names.push_back(target);
    QTest::mouseClick(Control(*form, "btnFilename"), Qt::LeftButton);
    QCOMPARE(program.ui.dialogs, std::vector<std::string>{"Save As"});
    QCOMPARE(Control<QLabel>(*form, "lblFilename")->text().toStdString(), target);
    QVERIFY(QFile::exists(QString::fromStdString(target)));
    // The form goes on writing into the scenario.
    auto* name = Control<QLineEdit>(*form, "txtName");
    Focus(*form, name);
    QTest::keyClicks(name, "After");
    QCOMPARE(InUse().OwnerName(), "After");
  }
};

QTEST_MAIN(InputFormTest)
#include "input_form_test.moc"
