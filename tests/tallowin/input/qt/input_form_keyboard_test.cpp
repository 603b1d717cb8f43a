// The input form from the keyboard alone: where it opens, Tab and Enter through all four
// tabs, buttons pressed with Enter, access keys, fields that select their text on entry,
// and a name for every control a screen reader reaches.
#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "input/qt/frm_ip.h"
#include "input/qt/ip_support.h"
#include "input_form_support.h"
#include "window_test_support.h"

using namespace tallowin;
using tallowin::test::Program;

namespace {

using test::FormControl;
using test::OpenInputForm;

// The control that has the focus, by name (the tab strip for its bar).
QString Focused(FrmIP& form) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return "<none>";
  if (FormControl(form, "vsTabIP")->isAncestorOf(focus) &&
      !qobject_cast<QTabWidget*>(FormControl(form, "vsTabIP"))
           ->currentWidget()
           ->isAncestorOf(focus)) {
    return "vsTabIP";
  }
  return focus->objectName();
}

}  // namespace

class InputFormKeyboardTest : public QObject {
  Q_OBJECT
  QTemporaryDir root_;

 private slots:
  void initTestCase() { test::UsePrivateSettingsStore(root_); }

  // The form opens on the General tab at the file-name button; no button takes Enter
  // from elsewhere.
  void opensAtTheFirstControl() {
    Program program;
    auto form = OpenInputForm();
    QCOMPARE(Focused(*form), QString("btnFilename"));
    QCOMPARE(FormControl<QTabWidget>(*form, "vsTabIP")->currentIndex(), 0);
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
      QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
    }
  }

  // Tab from the first control visits every control that can take input, tab after tab,
  // and comes back; Shift+Tab goes the same way back.
  void tabGoesThroughAllFourTabs() {
    Program program;
    auto form = OpenInputForm();
    // A new scenario: a rollover (contribution fields off), paid out over a fixed number of
    // years (the yearly amount off); the spread box is hidden.
    QStringList expected = test::InputFormFocusOrder();
    for (const char* off : {"chkIsUsingMultiYrSpread", "txtContribAnnualAmt", "txtStartYr",
                            "txtStopYr", "txtDistAmt"}) {
      expected.removeOne(off);
    }
    for (const bool forward : {true, false}) {
      QStringList visited;
      for (int i = 0; i < expected.size(); ++i) {
        visited << Focused(*form);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus->isVisible(), qPrintable(visited.last()));
        QTest::keyClick(focus, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
      }
      QCOMPARE(Focused(*form), QString("btnFilename"));
      QStringList wanted = expected;
      if (!forward) {
        std::reverse(wanted.begin() + 1, wanted.end());
      }
      QCOMPARE(visited, wanted);
    }
  }

  // Enter on a button presses it, and only there.
  void enterPressesTheFocusedButton() {
    Program program;
    Scenario().CurrentFile = program.Path("enter.QVL");
    auto form = OpenInputForm();
    QWidget* help = FormControl(*form, "txtHelp");
    help->setFocus(Qt::TabFocusReason);
    QTest::keyClick(help, Qt::Key_Return);
    QVERIFY(form->isVisible());
    auto* filename = FormControl<QPushButton>(*form, "btnFilename");
    filename->setFocus(Qt::TabFocusReason);
    QTest::keyClick(filename, Qt::Key_Return);
    QCOMPARE(program.ui.dialogs, std::vector<std::string>{"Save As"});
    QVERIFY(form->isVisible());
    auto* ok = FormControl<QPushButton>(*form, "btnOK");
    ok->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ok, Qt::Key_Return);
    QVERIFY(!form->isVisible());
    QVERIFY(QFile::exists(QString::fromStdString(Scenario().CurrentFile)));
  }

  // Each access key belongs to one control: Alt+C cancels, Alt+N shows Contributions.
  void accessKeysAreUnique() {
    Program program;
    auto form = OpenInputForm();
    QStringList keys;
    auto take = [&keys](const QString& caption) {
      for (qsizetype at = caption.indexOf('&'); at >= 0 && at + 1 < caption.size();
           at = caption.indexOf('&', at + 2)) {
        if (caption[at + 1] != '&') keys << caption[at + 1].toUpper();
      }
    };
    auto* tabs = FormControl<QTabWidget>(*form, "vsTabIP");
    for (int i = 0; i < tabs->count(); ++i) take(tabs->tabText(i));
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) take(button->text());
    QStringList unique = keys;
    unique.removeDuplicates();
    QCOMPARE(keys.size(), unique.size());

    // Through the window, as the keyboard's keys come, so that shortcuts apply.
    QTest::keyClick(form->windowHandle(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(tabs->currentIndex(), 1);
    QTest::keyClick(form->windowHandle(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!form->isVisible());
    QCOMPARE(form->result(), int(QDialog::Rejected));
  }

  // A field entered with Tab or with a click has its whole text selected.
  void enteredFieldsSelectTheirText_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");  // the control Tab comes from
    QTest::newRow("text box") << "txtCostOfCapital"
                              << "MaskDOB_Spouse";
    QTest::newRow("masked date box") << "MaskDOB_Owner"
                                     << "txtLine2";
  }
  void enteredFieldsSelectTheirText() {
    QFETCH(QString, field);
    QFETCH(QString, before);
    Program program;
    Scenario().CurrentOwner->BeginEdit();
    Scenario().CurrentOwner->SetOwnerDOB("1/5/1950");
    auto form = OpenInputForm();
    auto* box = FormControl<QLineEdit>(*form, field.toUtf8().constData());
    QWidget* previous = FormControl(*form, before.toUtf8().constData());
    previous->setFocus(Qt::TabFocusReason);
    QTest::keyClick(previous, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->selectedText(), box->text());
    QVERIFY(!box->text().isEmpty());

    FormControl(*form, "txtName")->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->selectedText(), box->text());
  }

  // Every control a screen reader reaches on the form has a name: its caption or label.
  void everyControlHasAName() {
    Program program;
    auto form = OpenInputForm();
    const std::pair<const char*, const char*> named[] = {
        {"txtName", "Name of IRA Owner"},
        {"MaskDOB_Spouse", "Spouse's Birthday"},
        {"txtROR", "Rate Of Return On IRA Funds (5.5% = 5.5)"},
        {"txtBeneficiaryTaxRate", "Beneficiary's Tax Rate(28% = 28)"},
        {"btnOK", "OK"},
        {"chkDistYrs", ""}};
    for (QWidget* w : form->findChildren<QWidget*>()) {
      if (w->focusPolicy() == Qt::NoFocus || qobject_cast<QTabBar*>(w)) continue;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
    }
    for (const auto& [name, text] : named) {
      QWidget* w = FormControl(*form, name);
      const QString expected =
          *text ? QString(text) : qobject_cast<QAbstractButton*>(w)->text().remove('&');
      QCOMPARE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name), expected);
    }
  }
};

QTEST_MAIN(InputFormKeyboardTest)
#include "input_form_keyboard_test.moc"
