// The chart window: its series against the calculated results, the hover read-out, the
// break-even line, Save Image, the reports' refusals, and a scenario file given at start.
// VANTRELL_CHART_PNG=FILE keeps a picture of the hovered chart for a person to look at.
#include "views/qt/chart_window.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QtTest>
#include <functional>
#include <utility>
#include <vector>

#include "app/calendar.h"
#include "app/file_operations.h"
#include "reports/saved_file.h"
#include "reports/yearly_csv.h"
#include "shell/qt/frm_main.h"
#include "shell/qt/interactive.h"
#include "views/chart_data.h"
#include "window_test_support.h"

using namespace tallowin;
using corvessa::Currency;
using tallowin::test::Program;

namespace {

std::string Example(const char* name) {
  return std::string(VANTRELL_SOURCE_DIR "/examples/") + name;
}

void MoveMouse(QWidget* widget, QPointF at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// A scenario with the inputs given (and `more` done to it), saved in the program's folder.
std::string SavedScenario(const Program& program, const std::string& name,
                          std::vector<std::pair<const char*, std::string>> inputs,
                          const std::function<void(corvessa::Owner&)>& more = {}) {
  corvessa::Owner owner;
  owner.BeginEdit();
  for (const auto& [input, text] : inputs) owner.LetProperty(input, text);
  if (more) more(owner);
  const std::string file = program.Path(name);
  owner.ApplyEdit(file);
  return file;
}

// A 2015 rollover kept to a balance every year (no growth, 1 withdrawn a year from 2030) for
// `years` analysis years.
std::string LongScenario(const Program& program, int years) {
  return SavedScenario(program, "long.qvl",
                       {{"RolloverYr", "2015"},
                        {"RolloverAmount", "100,000,000"},
                        {"ROR", "0"},
                        {"RetirementYear", "2030"},
                        {"RetirementPayoutYearlyDollars", "1"},
                        {"TaxRateCurrent", "25"},
                        {"TaxRateInRetirement", "25"},
                        {"TaxRateEstate", "45"},
                        {"TaxRateBeneficiary", "28"},
                        {"EstateTaxYr", std::to_string(2015 + years - 1)}},
                       [](corvessa::Owner& owner) { owner.SetIsDistMethodFixedYrs(false); });
}

}  // namespace

class ChartWindowTest : public QObject {
  Q_OBJECT
  QTemporaryDir root_;

 private slots:
  void initTestCase() { test::UsePrivateSettingsStore(root_); }

  void seriesFollowTheResults() {
    Program program;
    QCOMPARE(OpenFile(Example("rollover_ira_funds_penalty.qvl")), OpenResult::kLoaded);
    std::unique_ptr<ChartWindow> window(ViewChart(nullptr));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    const corvessa::Owner& owner = *Scenario().CurrentOwner;
    const auto& regular = *owner.colAnnualResultsRegular();
    const auto& roth = *owner.colAnnualResultsRoth();
    ChartWidget* chart = window->chart();
    const auto regular_balance = chart->SeriesValues(ChartWidget::kRegularBalance);
    const auto roth_balance = chart->SeriesValues(ChartWidget::kRothBalance);
    const auto regular_pv = chart->SeriesValues(ChartWidget::kRegularCumulativePV);
    const auto roth_pv = chart->SeriesValues(ChartWidget::kRothCumulativePV);
    QCOMPARE(static_cast<int>(roth_balance.size()), roth.Count());
    for (int i = 1; i <= roth.Count(); ++i) {
      const auto k = static_cast<size_t>(i - 1);
      QCOMPARE(regular_balance[k].Text(), regular.Item(i)->StoredBalanceEnd());
      QCOMPARE(roth_balance[k].Text(), roth.Item(i)->StoredBalanceEnd());
    }
    // The running sums start at the first year's net cash flow (not discounted) and end at
    // the NPVs of the Summary (the hand-worked scenario below checks every year's).
    QCOMPARE(regular_pv.front().Text(), regular.Item(1)->StoredNetCashflow4Yr());
    QCOMPARE(roth_pv.front().Text(), roth.Item(1)->StoredNetCashflow4Yr());
    QCOMPARE(regular_pv.back().Text(), owner.oSummaryRegular()->StoredNPV());
    QCOMPARE(roth_pv.back().Text(), owner.oSummaryRoth()->StoredNPV());
    // Drawn left to right by year, a larger amount higher up.
    QVERIFY(chart->PointOf(ChartWidget::kRothBalance, 0).x() <
            chart->PointOf(ChartWidget::kRothBalance, 1).x());
    QVERIFY(chart->PointOf(ChartWidget::kRothBalance, 10).y() <
            chart->PointOf(ChartWidget::kRothBalance, 0).y());
    // The rate is searched while the chart is already shown, and filled in when found.
    QTRY_VERIFY_WITH_TIMEOUT(!window->Searching(), 20000);
    QCOMPARE(window->BreakEvenText().toStdString(),
             corvessa::BreakEvenSentence(corvessa::FindBreakEvenRetirementRate(owner)));
    QVERIFY(window->BreakEvenText().startsWith("Break-even tax rate in retirement: "));
    QVERIFY(window->chart()->accessibleDescription().startsWith(window->BreakEvenText()));
  }

  // The scenario the calculation's own tests work by hand (a conversion of 100,000 in one
  // year, 10 % growth, three payout years from the next year, estate tax three years on, a 5 %
  // cost of capital), moved to this year with its owner and spouse so that the input checks
  // take it: each year's net cash flow divided by 1.05 once, twice, three times (the first
  // year as it is) is 0, 30,730, 32,194 and 16,097 for the regular IRA and -25,000, 30,730,
  // 32,194 and 15,331 for the Roth IRA; the chart's lines are their running sums.
  void cumulativeLinesOfAHandWorkedScenario() {
    Program program;
    const int year = SystemYear();
    auto in = [year](int years) { return std::to_string(year + years); };
    QCOMPARE(OpenFile(SavedScenario(
                 program, "hand_worked.qvl",
                 {{"OwnerDOB", "06/15/" + in(-60)},
                  {"SpouseDOB", "02/28/" + in(-58)},
                  {"RolloverAmount", "100000"},
                  {"RolloverYr", in(0)},
                  {"ROR", "10"},
                  {"CostOfCapital", "5"},
                  {"RetirementYear", in(1)},
                  {"RetirementPayoutYrs", "3"},
                  {"TaxRateCurrent", "25"},
                  {"TaxRateInRetirement", "20"},
                  {"TaxRateEstate", "40"},
                  {"TaxRateBeneficiary", "30"},
                  {"EstateTaxYr", in(3)}},
                 [](corvessa::Owner& owner) { owner.SetIsUsingMultiYrSpread(false); })),
             OpenResult::kLoaded);
    std::unique_ptr<ChartWindow> window(ViewChart(nullptr));
    QVERIFY2(window, program.ui.messages.empty() ? "" : program.ui.messages.back().text.c_str());
    ChartWidget* chart = window->chart();
    auto units = [](std::vector<int64_t> amounts) {
      std::vector<Currency> out;
      for (int64_t a : amounts) out.push_back(Currency::FromUnits(a));
      return out;
    };
    QCOMPARE(chart->SeriesValues(ChartWidget::kRegularCumulativePV),
             units({0, 30730, 62924, 79021}));
    QCOMPARE(chart->SeriesValues(ChartWidget::kRothCumulativePV),
             units({-25000, 5730, 37924, 53255}));
    QCOMPARE(chart->SeriesValues(ChartWidget::kRegularBalance), units({110000, 80667, 44367, 0}));
    QCOMPARE(chart->SeriesValues(ChartWidget::kRothBalance), units({110000, 80667, 44367, 0}));
  }

  // A contribution scenario's break-even sentence says what its Roth alternative does.
  void breakEvenOfAContributionScenario() {
    Program program;
    QCOMPARE(OpenFile(Example("contributions_fixed_withdrawal.qvl")), OpenResult::kLoaded);
    std::unique_ptr<ChartWindow> window(ViewChart(nullptr));
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(!window->Searching(), 20000);
    QVERIFY2(window->BreakEvenText().endsWith("(contributing to the Roth IRA pays above it)"),
             qPrintable(window->BreakEvenText()));
  }

  // A long scenario: the chart is there before the break-even rate, with a busy bar; its
  // points are worked out once per size, not per paint or hover; the year axis shows round
  // years; closing it while the search runs is safe.
  void longScenario() {
    Program program;
    QCOMPARE(OpenFile(LongScenario(program, 3000)), OpenResult::kLoaded);
    QPointer<ChartWindow> window(ViewChart(nullptr));
    QVERIFY(window);
    QVERIFY(window->Searching());
    QVERIFY(window->findChild<QProgressBar*>("pbBreakEven")->isVisible());
    ChartWidget* chart = window->chart();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    const int laid_out = chart->LayoutCount();
    QCOMPARE(laid_out, 1);
    for (int x = 100; x < 600; x += 50) {
      MoveMouse(chart, QPointF(x, chart->height() / 2.0));
      chart->repaint();
    }
    QVERIFY(chart->HoveredYear() > 0);
    QCOMPARE(chart->LayoutCount(), laid_out);
    chart->resize(chart->width() - 40, chart->height());
    chart->repaint();
    QCOMPARE(chart->LayoutCount(), laid_out + 1);
    // Round years, a round step apart: 1, 2 or 5 times a power of ten.
    const QStringList years = chart->YearLabels();
    QVERIFY(years.size() >= 3);
    const int step = years[1].toInt() - years[0].toInt();
    int power = 1;
    while (power * 10 <= step) power *= 10;
    QVERIFY2(step == power || step == 2 * power || step == 5 * power, qPrintable(years.join(' ')));
    for (int i = 0; i < years.size(); ++i) {
      QVERIFY2(years[i].toInt() % step == 0, qPrintable(years.join(' ')));
      if (i > 0) QCOMPARE(years[i].toInt() - years[i - 1].toInt(), step);
    }
    QVERIFY(window->Searching());
    window->close();  // deleted on close, the search still running
    QTRY_VERIFY(window.isNull());
  }

  // From the keyboard: the chart takes the focus and the arrow keys pick years, their
  // figures read out in the chart's text alternative; Esc closes the window.
  void keyboardPicksYears() {
    Program program;
    QCOMPARE(OpenFile(Example("rollover_outside_money.qvl")), OpenResult::kLoaded);
    QPointer<ChartWindow> window(ViewChart(nullptr));
    QVERIFY(QTest::qWaitForWindowActive(window.data()));
    ChartWidget* chart = window->chart();
    chart->setFocus(Qt::TabFocusReason);
    QCOMPARE(chart->HoveredYear(), 0);
    QTest::keyClick(chart, Qt::Key_Right);
    QCOMPARE(chart->HoveredYear(), 1);
    QTest::keyClick(chart, Qt::Key_End);
    const int last = static_cast<int>(chart->data().years.size()) - 1;
    QCOMPARE(chart->HoveredYear(), last);
    QTest::keyClick(chart, Qt::Key_Left);
    QCOMPARE(chart->HoveredYear(), last - 1);
    QCOMPARE(chart->accessibleName(), QString("Chart"));
    for (const QString& line : chart->Readout()) {
      QVERIFY2(chart->accessibleDescription().contains(line), qPrintable(line));
    }
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
  }

  void hoverShowsTheYearsFigures() {
    Program program;
    QCOMPARE(OpenFile(Example("rollover_2010_spread.qvl")), OpenResult::kLoaded);
    std::unique_ptr<ChartWindow> window(ViewChart(nullptr));
    QVERIFY(window);
    ChartWidget* chart = window->chart();
    QCOMPARE(chart->HoveredYear(), -1);
    const int year = 12;
    MoveMouse(chart, chart->PointOf(ChartWidget::kRegularBalance, year) + QPointF(2, 0));
    QCOMPARE(chart->HoveredYear(), year);
    QStringList expected;
    for (const auto& line : ChartReadout(chart->data().years[year])) {
      expected << QString::fromStdString(line);
    }
    QCOMPARE(chart->Readout(), expected);
    QVERIFY(expected[0] ==
            QString::fromStdString(
                Scenario().CurrentOwner->colAnnualResultsRoth()->Item(year + 1)->Yr()));
    const QByteArray keep = qgetenv("VANTRELL_CHART_PNG");
    if (!keep.isEmpty()) QVERIFY(window->Image().save(QString::fromLocal8Bit(keep), "PNG"));
    // Outside the plot nothing is read out.
    MoveMouse(chart, QPointF(1, 1));
    QCOMPARE(chart->HoveredYear(), -1);
    QVERIFY(chart->Readout().isEmpty());
  }

  // Made as small as it goes, the chart window shows the chart's legend and the break-even
  // sentence whole, and fits a 1366 x 768 screen.
  void smallestWindowShowsEverything() {
    Program program;
    QCOMPARE(OpenFile(Example("rollover_outside_money.qvl")), OpenResult::kLoaded);
    std::unique_ptr<ChartWindow> window(ViewChart(nullptr));
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(!window->Searching(), 20000);
    const QStringList squeezed = test::SqueezedAtSmallest(*window);
    QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed.join("; ")));
  }

  void saveImageWritesAPng() {
    Program program;
    QCOMPARE(OpenFile(Example("rollover_outside_money.qvl")), OpenResult::kLoaded);
    program.ui.messages.clear();  // the unsaved-data question of the Open command
    std::unique_ptr<ChartWindow> window(ViewChart(nullptr));
    QVERIFY(window);
    std::vector<std::string> main_status;
    Windows().show_status_message = [&main_status](const std::string& text) {
      main_status.push_back(text);
    };
    const std::string file = program.Path("chart.png");
    program.ui.file_names.push_back(file);
    window->findChild<QAction*>("mnuChartSaveImage")->trigger();
    QCOMPARE(program.ui.dialogs.size(), size_t{1});
    QImage saved(QString::fromStdString(file), "PNG");
    QVERIFY(!saved.isNull());
    QCOMPARE(saved.size(), window->Image().size());
    QVERIFY(program.ui.messages.empty());
    // The chart window's status bar and the main window's say what was written.
    const std::string said = "Saved the chart as " + file + ": " + std::to_string(saved.width()) +
                             " \u00d7 " + std::to_string(saved.height()) + " pixels, " +
                             FileSizeText(QFileInfo(QString::fromStdString(file)).size()) + ".";
    QCOMPARE(window->statusBar()->currentMessage().toStdString(), said);
    QCOMPARE(main_status, std::vector<std::string>{said});
    // A year picked and read out, the focus frame: none of it is in the picture saved.
    window->show();
    window->chart()->setFocus(Qt::TabFocusReason);
    window->chart()->SetHoveredYear(5);
    QCOMPARE(window->Image().convertToFormat(saved.format()), saved);

    // A folder that does not exist: a message, no file.
    const std::string bad = program.Path("none/chart.png");
    program.ui.file_names.push_back(bad);
    window->SaveImage();
    QCOMPARE(program.ui.messages.size(), size_t{1});
    QCOMPARE(program.ui.messages[0].title, std::string("Save Image"));
    QVERIFY(!QFile::exists(QString::fromStdString(bad)));
    QCOMPARE(main_status.size(), size_t{1});
  }

  // The reports' refusals: inputs that fail the checks give their warning and no chart.
  void refusedLikeTheReports() {
    Program program;
    Scenario().CurrentOwner = std::make_shared<corvessa::Owner>();
    QVERIFY(ViewChart(nullptr) == nullptr);
    QVERIFY(!program.ui.messages.empty());
    QCOMPARE(program.ui.messages[0].title, std::string("WARNING"));
    for (QWidget* w : QApplication::topLevelWidgets()) {
      QVERIFY(!qobject_cast<ChartWindow*>(w));
    }
  }

  // The main window: View > Chart right after View > Reports, the toolbar's Chart button,
  // and File > Export Yearly Results... writing the CSV file.
  void mainWindowCommands() {
    Program program;
    auto main = StartInteractive({[] {}, [] { Options().StartChoice = 0; }});
    QCOMPARE(OpenFile(Example("rollover_outside_money.qvl")), OpenResult::kLoaded);
    const QList<QAction*> view = main->findChild<QMenu*>("mnuView")->actions();
    QCOMPARE(view[0]->objectName(), QString("mnuViewReports"));
    QCOMPARE(view[1]->objectName(), QString("mnuViewChart"));
    auto charts = [&] { return main->findChildren<ChartWindow*>().size(); };
    view[1]->trigger();
    QCOMPARE(charts(), 1);
    main->findChild<QAction*>("tbChart")->trigger();
    QCOMPARE(charts(), 2);
    for (ChartWindow* chart : main->findChildren<ChartWindow*>()) {
      QVERIFY(chart->isVisible());
      QCOMPARE(chart->chart()->data().years.size(),
               static_cast<size_t>(Scenario().CurrentOwner->colAnnualResultsRoth()->Count()));
      chart->close();
    }

    const std::string csv = program.Path("export.csv");
    program.ui.file_names.push_back(csv);
    main->findChild<QAction*>("mnuFileExport")->trigger();
    QCOMPARE(test::ReadFile(csv), YearlyResultsCsv(*Scenario().CurrentOwner));
    main->Unload();
  }

  // A scenario file given at start opens in the input form without the start-up question.
  void scenarioFileGivenAtStart() {
    Program program;
    Options().StartFile = Example("rollover_outside_money.qvl");
    bool asked = false;
    auto main = StartInteractive({[] {}, [&asked] { asked = true; }});
    QVERIFY(!asked);
    QCOMPARE(program.input_forms, 1);
    QCOMPARE(Scenario().CurrentFile, Options().StartFile);
    QCOMPARE(Scenario().CurrentOwner->OwnerName(), std::string("Pat Example"));
    main->Unload();
  }
};

QTEST_MAIN(ChartWindowTest)
#include "chart_window_test.moc"
