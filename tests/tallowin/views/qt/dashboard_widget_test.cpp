// The main window's dashboard: it follows the input form as the person types (figures equal
// the library's for the changed scenario), shows a failing check in place of the figures
// without a message box, never shows figures overtaken by newer inputs, copies its text, shows
// the way in with no scenario, and the result windows say when they are out of date.
#include "views/qt/dashboard_widget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <future>

#include "app/calendar.h"
#include "app/file_operations.h"
#include "app/scenario_events.h"
#include "corvessa/money.h"
#include "input/chk_data.h"
#include "input/qt/input_form_support.h"
#include "views/qt/chart_window.h"
#include "views/qt/out_of_date.h"
#include "views/qt/tornado_window.h"
#include "views/qt/what_if_commands.h"
#include "window_test_support.h"

using namespace tallowin;
using corvessa::Currency;
using tallowin::test::Program;

namespace {

constexpr char kExample[] = VANTRELL_SOURCE_DIR "/examples/rollover_outside_money.qvl";

// The example with the rate of return `ror`, calculated by the library alone.
corvessa::Owner ExampleWithRor(const std::string& ror) {
  corvessa::Owner owner;
  owner.Load(kExample);
  owner.BeginEdit();
  owner.SetROR(ror);
  owner.Calculate();
  return owner;
}

// The example opened as the scenario in use, with nothing unsaved before it.
bool OpenExample() {
  return OpenFile(kExample) == OpenResult::kLoaded;
}

// Waits until the dashboard shows the newest inputs' figures.
bool WaitUpToDate(DashboardWidget& dashboard) {
  return QTest::qWaitFor([&] { return !dashboard.Updating() && dashboard.Figures(); }, 30000);
}

// Types `text` over the field's whole text, a keystroke at a time.
void TypeOver(FrmIP& form, const char* field, const char* text) {
  auto* box = test::FormControl<QLineEdit>(form, field);
  test::FocusAsTab(form, box);
  box->selectAll();
  QTest::keyClicks(box, text);
}

// A dashboard in a main window on the screen, as the program has it.
struct ShownDashboard {
  ShownDashboard() : dashboard(new DashboardWidget(&window)) {
    window.setCentralWidget(dashboard);
    window.show();
  }
  // Active and up to date.
  bool Ready() { return QTest::qWaitForWindowActive(&window) && WaitUpToDate(*dashboard); }

  QMainWindow window;
  DashboardWidget* dashboard;
};

}  // namespace

class DashboardWidgetTest : public QObject {
  Q_OBJECT
  QTemporaryDir root_;

 private slots:
  void initTestCase() { test::UsePrivateSettingsStore(root_); }

  // Typing in the form updates the dashboard behind it once the typing pauses: two
  // keystrokes are two notices of the seam and one calculation, whose NPVs are the library's.
  void followsTheFormAsThePersonTypes() {
    Program program;
    QVERIFY(OpenExample());
    std::atomic<int> calculations = 0;
    DashboardWidget dashboard(nullptr,
                              [&](corvessa::Owner& preview, const corvessa::WhatIfRun& run) {
                                ++calculations;
                                return CalculateDashboard(preview, SystemYear(), run);
                              });
    QVERIFY(WaitUpToDate(dashboard));
    QCOMPARE(dashboard.CurrentPage(), DashboardWidget::Page::kFigures);
    const int before = calculations;

    auto form = test::OpenInputForm();
    const long notices = ScenarioChanges().Count();
    TypeOver(*form, "txtROR", "12");
    QCOMPARE(ScenarioChanges().Count() - notices, 2L);
    QVERIFY(dashboard.Updating());
    QVERIFY(WaitUpToDate(dashboard));
    QCOMPARE(calculations - before, 1);

    const corvessa::Owner expected = ExampleWithRor("12");
    QCOMPARE(dashboard.Figures()->roth_npv, Currency::FromText(expected.oSummaryRoth()->NPV()));
    QCOMPARE(dashboard.Figures()->regular_npv,
             Currency::FromText(expected.oSummaryRegular()->NPV()));
    QVERIFY(
        dashboard.findChild<QLabel*>("lblDashVerdict")
            ->text()
            .contains(QString::fromStdString(corvessa::DollarForm(dashboard.Figures()->roth_npv -
                                                                  dashboard.Figures()->regular_npv))
                          .remove('-')));

    // Cancel puts the rate back, and the dashboard follows: the example's own figures.
    QTest::mouseClick(test::FormControl(*form, "btnCancel"), Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QVERIFY(dashboard.Updating());
    QVERIFY(WaitUpToDate(dashboard));
    corvessa::Owner original;
    original.Load(kExample);
    original.Calculate();
    QCOMPARE(Scenario().CurrentOwner->ROR(), original.ROR());
    QCOMPARE(dashboard.Figures()->roth_npv, Currency::FromText(original.oSummaryRoth()->NPV()));
    QCOMPARE(dashboard.Figures()->regular_npv,
             Currency::FromText(original.oSummaryRegular()->NPV()));
    QVERIFY(dashboard.Figures()->roth_npv != Currency::FromText(expected.oSummaryRoth()->NPV()));
    QVERIFY2(program.ui.messages.empty(),
             program.ui.messages.empty() ? "" : program.ui.messages[0].text.c_str());
  }

  void failingCheckShowsInPlaceWithoutAMessageBox() {
    Program program;
    QVERIFY(OpenExample());
    DashboardWidget dashboard;
    dashboard.SetDelay(0);
    QVERIFY(WaitUpToDate(dashboard));
    auto form = test::OpenInputForm();
    TypeOver(*form, "txtRolloverYr", "2000");
    QVERIFY(WaitUpToDate(dashboard));
    const YearBounds bounds = InputYearBounds(SystemYear());
    const QString expected = QString(
                                 "This scenario cannot be calculated: The rollover year must "
                                 "be between 2009 and %1.")
                                 .arg(bounds.last_rollover);
    auto* failure = dashboard.findChild<QLabel*>("lblDashFailure");
    QCOMPARE(failure->text(), expected);
    QVERIFY(!failure->isHidden());
    QVERIFY(dashboard.findChild<QWidget*>("dashboardFiguresBox")->isHidden());
    QVERIFY2(program.ui.messages.empty(),
             program.ui.messages.empty() ? "" : program.ui.messages[0].text.c_str());
    QCOMPARE(dashboard.Text(), expected.mid(expected.indexOf(": ") + 2));

    // A field emptied while typing is named in place of the figures until it holds a number
    // again.
    TypeOver(*form, "txtRolloverYr", "2019");
    auto* ror = test::FormControl<QLineEdit>(*form, "txtROR");
    test::FocusAsTab(*form, ror);
    QTest::keyClick(ror, Qt::Key_Backspace);
    QVERIFY(WaitUpToDate(dashboard));
    QCOMPARE(failure->text(), QString("Rate of return on IRA funds: not a number yet"));
    QVERIFY(!failure->isHidden());
    QVERIFY(dashboard.findChild<QWidget*>("dashboardFiguresBox")->isHidden());
    QTest::keyClicks(ror, ".5");
    QVERIFY(WaitUpToDate(dashboard));
    QVERIFY(failure->isHidden());
    QCOMPARE(dashboard.Figures()->roth_npv,
             Currency::FromText(ExampleWithRor("0.5").oSummaryRoth()->NPV()));
    QVERIFY(program.ui.messages.empty());
  }

  // An update still running when newer inputs come is overtaken: its figures never appear,
  // not even for a moment.
  void overtakenUpdateIsNeverShown() {
    Program program;
    QVERIFY(OpenExample());
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> slow_started = false;
    std::atomic<bool> slow_done = false;
    DashboardWidget dashboard(nullptr, [&](corvessa::Owner& preview, const corvessa::WhatIfRun&) {
      DashboardFigures figures;
      figures.verdict = "ROR " + preview.ROR();
      if (preview.ROR() == "1") {
        slow_started = true;
        released.wait_for(std::chrono::seconds(30));
        slow_done = true;
      }
      return figures;
    });
    dashboard.SetDelay(0);
    QVERIFY(WaitUpToDate(dashboard));
    QStringList shown;
    connect(&dashboard, &DashboardWidget::updated, this,
            [&] { shown << QString::fromStdString(dashboard.Figures()->verdict); });

    auto form = test::OpenInputForm();
    TypeOver(*form, "txtROR", "1");
    QVERIFY(QTest::qWaitFor([&] { return slow_started.load(); }, 10000));
    // The newer inputs wait for the typing to pause (held here until the slow update's figures
    // have come), so the slow update ends before the window has asked for the newer one: its
    // figures reach the window first, and must be dropped all the same.
    dashboard.SetDelay(60000);
    TypeOver(*form, "txtROR", "7");
    const int dropped = dashboard.DroppedUpdates();
    release.set_value();
    QVERIFY(QTest::qWaitFor(
        [&] { return dashboard.DroppedUpdates() > dropped || !shown.isEmpty(); }, 10000));
    QVERIFY(slow_done);
    QCOMPARE(shown, QStringList{});
    QCOMPARE(dashboard.DroppedUpdates(), dropped + 1);
    // The typing pauses: the newer inputs' update is asked for and shown.
    dashboard.SetDelay(0);
    QVERIFY(WaitUpToDate(dashboard));
    QCOMPARE(shown, QStringList{"ROR 7"});
    QCOMPARE(dashboard.findChild<QLabel*>("lblDashVerdict")->text(), QString("ROR 7"));
  }

  // Ctrl+C on a part of the dashboard copies all of it, a line each.
  void copyPutsTheFiguresOnTheClipboard() {
    Program program;
    QVERIFY(OpenExample());
    ShownDashboard shown;
    QVERIFY(shown.Ready());
    DashboardWidget* dashboard = shown.dashboard;
    QApplication::clipboard()->clear();
    auto* verdict = dashboard->findChild<QLabel*>("lblDashVerdict");
    verdict->setFocus(Qt::TabFocusReason);
    QTest::keySequence(verdict, QKeySequence::Copy);
    const QString copied = QApplication::clipboard()->text();
    const DashboardFigures& figures = *dashboard->Figures();
    QCOMPARE(copied, dashboard->Text());
    QVERIFY(copied.contains(QString::fromStdString(corvessa::DollarForm(figures.roth_npv))));
    QVERIFY(copied.contains(QString::fromStdString(corvessa::DollarForm(figures.regular_npv))));
    QVERIFY(copied.contains(QString::fromStdString(figures.break_even)));
    QCOMPARE(copied.split('\n').size(), static_cast<qsizetype>(4 + figures.hinges.size()));
  }

  // Every part has a name for a screen reader and is a stop of Tab, in order; the whole fits
  // a 1366 x 768 screen (a 2732 x 1536 one at 200 %).
  void partsAreNamedReachableAndFitASmallScreen() {
    Program program;
    QVERIFY(OpenExample());
    ShownDashboard shown;
    QVERIFY(shown.Ready());
    DashboardWidget* dashboard = shown.dashboard;
    QStringList reached;
    QWidget* first = dashboard->findChild<QLabel*>("lblDashScenario");
    first->setFocus(Qt::TabFocusReason);
    for (QWidget* at = first; at && !reached.contains(at->objectName());
         at = QApplication::focusWidget()) {
      QVERIFY2(!at->accessibleName().isEmpty(), qPrintable(at->objectName()));
      reached << at->objectName();
      QTest::keyClick(at, Qt::Key_Tab);
    }
    QCOMPARE(reached,
             (QStringList{"lblDashScenario", "lblDashStatus", "lblDashVerdict", "dashNumbers",
                          "lblDashBreakEven", "dashChart", "lblDashHingesTitle", "lblDashHinge1",
                          "lblDashHinge2", "lblDashHinge3"}));
    QVERIFY(shown.window.minimumSizeHint().width() <= test::kSmallScreenRoom.width());
    QVERIFY(shown.window.minimumSizeHint().height() <= test::kSmallScreenRoom.height());
  }

  // A dark theme: the dashboard and its chart take its colours, no light page is left over.
  // VANTRELL_DASHBOARD_PNG=FILE keeps the picture for a person to look at.
  void followsADarkTheme() {
    Program program;
    QVERIFY(OpenExample());
    QPalette dark;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) {
      dark.setColor(role, QColor(32, 32, 32));
    }
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      dark.setColor(role, QColor(230, 230, 230));
    }
    DashboardWidget dashboard;
    dashboard.setPalette(dark);
    dashboard.resize(900, 800);
    QVERIFY(WaitUpToDate(dashboard));
    const QImage image = dashboard.grab().toImage();
    if (!qEnvironmentVariableIsEmpty("VANTRELL_DASHBOARD_PNG")) {
      image.save(qEnvironmentVariable("VANTRELL_DASHBOARD_PNG"));
    }
    auto lightness = [&](const QRect& area) {
      long sum = 0;
      int most = 0;
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
          const int l = QColor(image.pixel(x, y)).lightness();
          sum += l;
          most = std::max(most, l);
        }
      }
      return std::pair{sum / (static_cast<long>(area.width()) * area.height()), most};
    };
    const auto [mean, brightest] = lightness(image.rect());
    QVERIFY2(mean < 60, qPrintable(QString::number(mean)));
    QVERIFY(brightest >= 200);
    auto* chart = dashboard.chart();
    const QRect chart_area(chart->mapTo(&dashboard, QPoint(0, 0)), chart->size());
    QVERIFY2(lightness(chart_area).first < 60, qPrintable(QString::number(mean)));
    auto* verdict = dashboard.findChild<QLabel*>("lblDashVerdict");
    const QRect verdict_area(verdict->mapTo(&dashboard, QPoint(0, 0)), verdict->size());
    QVERIFY(lightness(verdict_area).second >= 200);
  }

  void noScenarioShowsTheWayIn() {
    Program program;
    ProgramSettings().MRUFiles[0] = "/home/pat/plans/pat.qvl";
    DashboardWidget dashboard;
    QCOMPARE(dashboard.CurrentPage(), DashboardWidget::Page::kWelcome);
    QVERIFY(!dashboard.Updating());
    auto* recent = dashboard.findChild<QPushButton*>("btnDashRecent1");
    QCOMPARE(recent->text(), QString("&1 /home/pat/plans/pat.qvl"));
    QVERIFY(dashboard.findChild<QPushButton*>("btnDashRecent2")->isHidden());
    QVERIFY(!dashboard.findChild<QLabel*>("lblDashRecent")->isHidden());
    ProgramSettings().MRUFiles[0].clear();
    dashboard.RefreshRecentFiles();
    QVERIFY(dashboard.findChild<QLabel*>("lblDashRecent")->isHidden());
    ProgramSettings().MRUFiles[0] = "/home/pat/plans/pat.qvl";
    dashboard.RefreshRecentFiles();
    QSignalSpy opened(&dashboard, &DashboardWidget::recentRequested);
    recent->click();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0][0].toInt(), 1);
    QSignalSpy started(&dashboard, &DashboardWidget::newRequested);
    dashboard.findChild<QPushButton*>("btnDashNew")->click();
    QCOMPARE(started.size(), 1);

    // File > New: the seam says the scenario was replaced, once, and the figures follow for
    // a scenario never saved.
    const long notices = ScenarioChanges().Count();
    NewFile();
    QCOMPARE(ScenarioChanges().Count() - notices, 1L);
    QCOMPARE(dashboard.CurrentPage(), DashboardWidget::Page::kFigures);
    QVERIFY(WaitUpToDate(dashboard));
  }

  // The chart and What Matters Most show the scenario as it was: after a change they say so.
  void resultWindowsSayWhenTheyAreOutOfDate() {
    Program program;
    QVERIFY(OpenExample());
    QWidget parent;
    ChartWindow* chart = ViewChart(&parent);
    TornadoWindow* tornado = ViewWhatMattersMost(&parent);
    QVERIFY(chart && tornado);
    const QString title = chart->windowTitle();
    QVERIFY(!IsOutOfDate(chart) && !IsOutOfDate(tornado));
    ScenarioEdited();
    ScenarioEdited();
    for (QMainWindow* window : std::initializer_list<QMainWindow*>{chart, tornado}) {
      QVERIFY(IsOutOfDate(window));
      QVERIFY(window->windowTitle().endsWith(" (out of date)"));
      QCOMPARE(window->windowTitle().count("(out of date)"), 1);
      QVERIFY(window->findChild<QLabel*>("lblOutOfDate"));
    }
    QCOMPARE(chart->windowTitle(), title + " (out of date)");
  }
};

QTEST_MAIN(DashboardWidgetTest)
#include "dashboard_widget_test.moc"
