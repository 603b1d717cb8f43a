// The windows for a screen reader and the keyboard: every window and every control a person
// can reach has a name, and the report viewer's commands have keys.
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>
#include <memory>
#include <utility>
#include <vector>

#include "app/file_operations.h"
#include "app/qt/frm_error.h"
#include "input/qt/frm_ip.h"
#include "input/qt/ip_support.h"
#include "reports/qt/dlg_rpt_choices.h"
#include "reports/qt/frm_report_form.h"
#include "reports/qt/report_windows.h"
#include "reports/run_reports.h"
#include "shell/qt/frm_about.h"
#include "shell/qt/frm_main.h"
#include "shell/qt/frm_start_up.h"
#include "views/qt/chart_window.h"
#include "views/qt/sensitivity_window.h"
#include "views/qt/tornado_window.h"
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

// What a screen reader finds in `window` through the accessibility interface that it cannot
// say: the window without a name, and every node of its tree that takes the focus and is
// shown but has no name (its role and where it is, for the message).
QStringList UnnamedFocusStops(QWidget& window) {
  QStringList unnamed;
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
  if (!root) return {"no accessible window"};
  if (root->text(QAccessible::Name).trimmed().isEmpty()) unnamed << "the window";
  std::vector<std::pair<QAccessibleInterface*, QString>> pending = {{root, QString()}};
  while (!pending.empty()) {
    auto [node, path] = pending.back();
    pending.pop_back();
    for (int i = 0; i < node->childCount(); ++i) {
      QAccessibleInterface* child = node->child(i);
      if (!child) continue;
      QString where = path + "/" + QString::number(child->role(), 16);
      if (auto* object = child->object(); object && !object->objectName().isEmpty()) {
        where += "(" + object->objectName() + ")";
      }
      const QAccessible::State state = child->state();
      if (state.focusable && !state.invisible &&
          child->text(QAccessible::Name).trimmed().isEmpty()) {
        unnamed << where;
      }
      pending.emplace_back(child, where);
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
    QCOMPARE(OpenFile(std::string(VANTRELL_SOURCE_DIR "/examples/rollover_outside_money.qvl")),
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

  // Walked through the accessibility interface, as a screen reader walks it: every window
  // has a name, and so has every focus stop in it, on each tab of the input form too; What
  // Matters Most's scroll area is no focus stop.
  void everyFocusStopHasANameForAScreenReader() {
    Program program;
    FrmMain main;
    InstallReportWindows(&main);
    QCOMPARE(OpenFile(std::string(VANTRELL_SOURCE_DIR "/examples/rollover_outside_money.qvl")),
             OpenResult::kLoaded);
    FrmStartUp start_up;
    FrmAbout about;
    FrmError error;
    error.SetMessage("Error 75: the file could not be written.");
    DlgRptChoices choices("Select Reports (View)", {1, 1, 1});
    std::unique_ptr<ChartWindow> chart(ViewChart(nullptr));
    QVERIFY(chart);
    program.ui.report_choices.push_back({ChoiceEnd::kOk, {1, 1, 1}});
    RunReports(kOutputScreen);
    const QList<FrmReportForm*> viewers = main.findChildren<FrmReportForm*>();
    QCOMPARE(viewers.size(), 3);
    const corvessa::Owner& scenario = *Scenario().CurrentOwner;
    std::unique_ptr<SensitivityWindow> map(
        OpenSensitivityWindow(scenario, {}, Scenario().CurrentFile, nullptr));
    std::unique_ptr<TornadoWindow> tornado(
        OpenTornadoWindow(scenario, {}, Scenario().CurrentFile, nullptr));
    map->setAttribute(Qt::WA_DeleteOnClose, false);
    tornado->setAttribute(Qt::WA_DeleteOnClose, false);
    for (WhatIfWindow* what_if : std::initializer_list<WhatIfWindow*>{map.get(), tornado.get()}) {
      QSignalSpy finished(what_if, &WhatIfWindow::calculationFinished);
      QVERIFY(!what_if->Running() || finished.wait(60000));
    }
    std::unique_ptr<FrmIP> form = LoadIP();
    QList<QWidget*> windows = {&main,       &start_up, &about,        &error,    &choices,
                               chart.get(), map.get(), tornado.get(), form.get()};
    windows += QList<QWidget*>(viewers.begin(), viewers.end());
    for (QWidget* window : windows) {
      window->show();
      const QStringList unnamed = UnnamedFocusStops(*window);
      QVERIFY2(unnamed.isEmpty(), qPrintable(window->objectName() + ": " + unnamed.join(", ")));
    }
    auto* tabs = form->findChild<QTabWidget*>("vsTabIP");
    for (int i = 1; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      const QStringList unnamed = UnnamedFocusStops(*form);
      QVERIFY2(unnamed.isEmpty(), qPrintable(tabs->tabText(i) + ": " + unnamed.join(", ")));
    }
    QCOMPARE(tornado->findChild<QAbstractScrollArea*>("tornadoScroll")->focusPolicy(), Qt::NoFocus);
    QTRY_VERIFY_WITH_TIMEOUT(!chart->Searching(), 20000);
  }

  // The viewer from the keyboard: Ctrl+P is its Print button.
  void viewerPrintsWithCtrlP() {
    Program program;
    FrmMain main;
    InstallReportWindows(&main);
    QCOMPARE(OpenFile(std::string(VANTRELL_SOURCE_DIR "/examples/rollover_outside_money.qvl")),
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
