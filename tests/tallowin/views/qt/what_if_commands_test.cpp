// View > Sensitivity Map and View > What Matters Most in the main window: the menu items and
// toolbar buttons open the windows on the scenario in use with the program's input checks,
// and refuse as View > Chart does.
#include "views/qt/what_if_commands.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QtTest>

#include "app/file_operations.h"
#include "shell/qt/frm_main.h"
#include "shell/qt/interactive.h"
#include "views/qt/sensitivity_window.h"
#include "views/qt/tornado_window.h"
#include "what_if_window_test_support.h"
#include "window_test_support.h"

using namespace tallowin;
using tallowin::test::Program;

namespace {

std::string Example(const char* name) {
  return std::string(VANTRELL_SOURCE_DIR "/examples/") + name;
}

// The access keys of a menu's items, in order.
QString AccessKeys(const QMenu& menu) {
  QString keys;
  for (const QAction* action : menu.actions()) {
    const QString text = action->text();
    const qsizetype at = text.indexOf('&');
    if (at >= 0 && at + 1 < text.size()) keys += text[at + 1].toLower();
  }
  return keys;
}

}  // namespace

class WhatIfCommandsTest : public QObject {
  Q_OBJECT
  QTemporaryDir root_;

 private slots:
  void initTestCase() { test::UsePrivateSettingsStore(root_); }

  // The View menu and the toolbar open both windows; the map's cells are checked with the
  // program's own checks (a retirement year already past is refused as the reports refuse
  // it), and the scenario in use is left as it was.
  void menuAndToolbarOpenTheWindows() {
    Program program;
    auto main = StartInteractive({[] {}, [] { Options().StartChoice = 0; }});
    QCOMPARE(OpenFile(Example("rollover_ira_funds_penalty.qvl")), OpenResult::kLoaded);
    const QMenu* view = main->findChild<QMenu*>("mnuView");
    QStringList names;
    for (const QAction* action : view->actions()) names << action->objectName();
    QCOMPARE(names, QStringList({"mnuViewReports", "mnuViewChart", "mnuViewSensitivityMap",
                                 "mnuViewWhatMattersMost"}));
    QCOMPARE(AccessKeys(*view), QString("rcmw"));
    for (const char* key : {"tbMap", "tbMatters"}) {
      const QAction* button = main->findChild<QAction*>(key);
      QVERIFY2(button && !button->icon().isNull() && !button->toolTip().isEmpty(), key);
    }

    main->findChild<QAction*>("mnuViewSensitivityMap")->trigger();
    main->findChild<QAction*>("tbMap")->trigger();
    QCOMPARE(main->findChildren<SensitivityWindow*>().size(), 2);
    main->findChild<QAction*>("mnuViewWhatMattersMost")->trigger();
    main->findChild<QAction*>("tbMatters")->trigger();
    QCOMPARE(main->findChildren<TornadoWindow*>().size(), 2);
    for (TornadoWindow* tornado : main->findChildren<TornadoWindow*>()) {
      QVERIFY(tornado->isVisible());
      QVERIFY(tornado->windowTitle().endsWith(QString::fromStdString(Scenario().CurrentFile)));
      QVERIFY(test::WaitForCalculation(*tornado));
      QVERIFY(tornado->Result());
      tornado->close();
    }
    const test::ScenarioState before(*Scenario().CurrentOwner);
    SensitivityWindow* map = main->findChildren<SensitivityWindow*>().front();
    QVERIFY(test::WaitForCalculation(*map));
    map->SetAxes({"TaxRateInRetirement", 0, 60, 3}, {"RetirementYear", 2020, 2040, 3});
    QVERIFY(map->Calculate());
    QVERIFY(test::WaitForCalculation(*map));
    const auto grid = map->Grid();
    QVERIFY(grid && grid->complete);
    for (int32_t column = 0; column < grid->Columns(); ++column) {
      const corvessa::WhatIfResult& past = grid->Cell(0, column);
      QCOMPARE(past.status, corvessa::WhatIfResult::Status::kCheckFailed);
      QCOMPARE(past.reason, std::string("The retirement year is too early."));
      QVERIFY(grid->Cell(1, column).Calculated());
      QVERIFY(grid->Cell(2, column).Calculated());
    }
    QVERIFY(test::ScenarioState(*Scenario().CurrentOwner) == before);
    QVERIFY(program.ui.messages.empty());
    for (SensitivityWindow* window : main->findChildren<SensitivityWindow*>()) {
      QVERIFY(test::WaitForCalculation(*window));
      window->close();
    }
    main->Unload();
  }

  // As for the chart: inputs that fail the checks give their warning, a scenario never
  // saved or loaded the "Notice", and no window opens.
  void refusedLikeTheChart() {
    Program program;
    Scenario().CurrentOwner = std::make_shared<corvessa::Owner>();
    QVERIFY(ViewSensitivityMap(nullptr) == nullptr);
    QVERIFY(ViewWhatMattersMost(nullptr) == nullptr);
    QCOMPARE(program.ui.messages.size(), size_t{2});
    for (const auto& message : program.ui.messages) {
      QCOMPARE(message.title, std::string("WARNING"));
      QCOMPARE(message.text, std::string("The retirement year is too early."));
    }

    program.ui.messages.clear();
    corvessa::Owner loaded;
    loaded.Load(Example("rollover_outside_money.qvl"));
    auto fresh = std::make_shared<corvessa::Owner>();
    fresh->BeginEdit();
    for (int i = 0; i < static_cast<int>(corvessa::kInputCount); ++i) {
      const auto input = static_cast<corvessa::Owner::TextInput>(i);
      fresh->LetText(input, loaded.StoredText(input));
    }
    fresh->SetIsRollover(loaded.IsRollover());
    fresh->SetIsDistMethodFixedYrs(loaded.IsDistMethodFixedYrs());
    Scenario().CurrentOwner = fresh;
    QVERIFY(ViewSensitivityMap(nullptr) == nullptr);
    QVERIFY(ViewWhatMattersMost(nullptr) == nullptr);
    QCOMPARE(program.ui.messages.size(), size_t{2});
    for (const auto& message : program.ui.messages) QCOMPARE(message.title, std::string("Notice"));
    for (QWidget* w : QApplication::topLevelWidgets()) {
      QVERIFY(!qobject_cast<SensitivityWindow*>(w) && !qobject_cast<TornadoWindow*>(w));
    }
  }
};

QTEST_MAIN(WhatIfCommandsTest)
#include "what_if_commands_test.moc"
