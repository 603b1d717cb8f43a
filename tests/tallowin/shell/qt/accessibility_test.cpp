// The windows for a screen reader and the keyboard: every control a person can reach has a
// name, and the report viewer's commands have keys.
#include <QAccessible>
#include <QAction>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QtTest>

#include "app/file_operations.h"
#include "views/qt/chart_window.h"
#include "reports/qt/dlg_rpt_choices.h"
#include "reports/qt/frm_report_form.h"
#include "reports/qt/report_windows.h"
#include "reports/run_reports.h"
#include "shell/qt/frm_about.h"
#include "shell/qt/frm_main.h"
#include "shell/qt/frm_start_up.h"
#include "window_test_support.h"

using namespace tallowin;
using tallowin::test::Program;

namespace {

// The controls of `window` that take the focus, or are toolbar buttons, and have no name.
QStringList Unnamed(QWidget& window) {
  QStringList unnamed;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(&window)) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a || a->text(QAccessible::Name).trimmed().isEmpty()) {
      unnamed << QString("%1 (%2)").arg(w->objectName(), w->metaObject()->className());
    }
  }
  for (QToolBar* bar : window.findChildren<QToolBar*>()) {
    for (QAction* action : bar->actions()) {
      if (!action->isSeparator() && action->text().isEmpty()) unnamed << action->objectName();
    }
  }
  return unnamed;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT
  QTemporaryDir root_;

 private slots:
  void initTestCase() { test::UsePrivateSettingsStore(root_); }

  void everyControlHasAName() {
    Program program;
    FrmMain main;
    InstallReportWindows(&main);
    FrmStartUp start_up;
    FrmAbout about;
    DlgRptChoices choices("Select Reports (View)", {1, 1, 1});
    QCOMPARE(OpenFile(std::string(VANTRELL_SOURCE_DIR) + "/examples/rollover_outside_money.qvl"),
             OpenResult::kLoaded);
    std::unique_ptr<ChartWindow> chart(ViewChart(nullptr));
    QVERIFY(chart);
    program.ui.report_choices.push_back({ChoiceEnd::kOk, {0, 1, 0}});
    RunReports(kOutputScreen);
    FrmReportForm* viewer = main.findChild<FrmReportForm*>();
    QVERIFY(viewer);
    for (QWidget* window :
         std::initializer_list<QWidget*>{&main, &start_up, &about, &choices, chart.get(), viewer}) {
      window->show();
      QVERIFY2(Unnamed(*window).isEmpty(),
               qPrintable(window->objectName() + ": " + Unnamed(*window).join(", ")));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!chart->Searching(), 20000);
  }

  // The viewer from the keyboard: Ctrl+P is its Print button.
  void viewerPrintsWithCtrlP() {
    Program program;
    FrmMain main;
    InstallReportWindows(&main);
    QCOMPARE(OpenFile(std::string(VANTRELL_SOURCE_DIR) + "/examples/rollover_outside_money.qvl"),
             OpenResult::kLoaded);
    program.ui.report_choices.push_back({ChoiceEnd::kOk, {0, 1, 0}});
    RunReports(kOutputScreen);
    FrmReportForm* viewer = main.findChild<FrmReportForm*>();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    viewer->txtReport->setFocus();
    program.ui.report_choices.push_back({ChoiceEnd::kCancel, {0, 0, 0}});
    QTest::keyClick(viewer->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    QTRY_COMPARE(program.ui.choice_requests.size(), size_t{2});
    QCOMPARE(program.ui.choice_requests.back().first, std::string("Select Reports (Print)"));
    SetDestinationFactory(nullptr);
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
