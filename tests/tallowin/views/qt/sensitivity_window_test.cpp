// The sensitivity map window: its cells and CSV file against the library's map, the hover
// read-out, failed cells, a window that stays live while it calculates, Cancel, closing
// while it runs, refused axes, saving, and the keyboard.
#include "views/qt/sensitivity_window.h"

#include <sys/stat.h>

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "corvessa/money.h"
#include "corvessa/task_pool.h"
#include "reports/saved_file.h"
#include "views/qt/sensitivity_map_widget.h"
#include "views/qt/what_if_labels.h"
#include "what_if_window_test_support.h"
#include "window_test_support.h"

using namespace tallowin;
using corvessa::GridPosition;
using corvessa::WhatIfResult;
using test::ScenarioState;

namespace {

constexpr const char* kExample = "examples/rollover_ira_funds_penalty.qvl";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Refuses every scenario with a tax rate in retirement above 45 %, saying which.
std::optional<std::string> RefuseHighRetirementRates(const corvessa::Owner& scenario) {
  const auto* rate = corvessa::FindWhatIfInput("TaxRateInRetirement");
  if (corvessa::CurrentWhatIfValue(*rate, scenario).value_or(0) <= 4500) return std::nullopt;
  return "Refused at a retirement tax rate of " + scenario.TaxRateInRetirement() + "%.";
}

}  // namespace

class SensitivityWindowTest : public QObject {
  Q_OBJECT
 private slots:

  // The map against the library's map of the same scenario, cell for cell, and its CSV file
  // one row per cell; the scenario itself is left as it was.
  void mapAndCsvFollowTheLibrary() {
    test::ScriptedDialogs dialogs;
    auto scenario = test::LoadScenario(kExample);
    scenario->Calculate();
    const ScenarioState before(*scenario);
    SensitivityWindow window(*scenario, {}, test::SourceFile(kExample));
    QVERIFY(test::WaitForCalculation(window));
    QCOMPARE(ScenarioState(*scenario), before);
    const auto grid = window.Grid();
    QVERIFY(grid && grid->complete);
    QCOMPARE(window.runBar()->Message(), QString("Done: all 1,681 cells have figures."));
    const corvessa::SensitivityGrid library = corvessa::RunSensitivityGrid(*scenario);
    QCOMPARE(grid->Rows(), 41);
    QCOMPARE(grid->Columns(), 41);
    QCOMPARE(grid->across_values, library.across_values);
    QCOMPARE(grid->down_values, library.down_values);

    const std::string csv = dialogs.Path("map.csv");
    QCOMPARE(window.SaveCsvTo(csv), std::string());
    const QStringList rows = QString::fromStdString(ReadFile(csv)).split("\r\n");
    QCOMPARE(rows.size(), 41 * 41 + 2);  // the header, the cells, and nothing after the last
    QCOMPARE(rows[0], QString("TaxRateInRetirement,ROR,Status,RothNPV,RegularNPV,Difference,"
                              "Reason"));
    QVERIFY(rows.back().isEmpty());
    for (int r = 0; r < 41; ++r) {
      for (int c = 0; c < 41; ++c) {
        const WhatIfResult& cell = library.Cell(r, c);
        QCOMPARE(grid->Cell(r, c).difference, cell.difference);
        const QStringList expected = {QString::fromStdString(corvessa::WhatIfValueText(
                                          *library.across_input, library.across_values[c])),
                                      QString::fromStdString(corvessa::WhatIfValueText(
                                          *library.down_input, library.down_values[r])),
                                      "OK",
                                      QString::fromStdString(cell.roth_npv.Text()),
                                      QString::fromStdString(cell.regular_npv.Text()),
                                      QString::fromStdString(cell.difference.Text()),
                                      ""};
        QCOMPARE(rows[1 + r * 41 + c].split(','), expected);
      }
    }
    QCOMPARE(ScenarioState(*scenario), before);
  }

  // The mouse over a cell, and the arrow keys from there, read out that cell's inputs and
  // figures; the scenario's own cell says so.
  void hoverNamesTheCell() {
    auto scenario = test::LoadScenario(kExample);
    SensitivityWindow window(*scenario, {}, "");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(test::WaitForCalculation(window));
    SensitivityMapWidget* map = window.map();
    const corvessa::SensitivityGrid& grid = *window.Grid();
    const GridPosition current = *corvessa::CurrentScenarioCell(grid);
    QCOMPARE(current, (GridPosition{23, 19}));  // 7 % (6.9 %) down, 28 % (28.5 %) across
    for (const GridPosition cell : {GridPosition{0, 0}, GridPosition{0, 40}, GridPosition{40, 0},
                                    GridPosition{40, 40}, GridPosition{17, 26}, current}) {
      test::MoveMouse(map, map->CellRect(cell).center());
      QCOMPARE(map->HoveredCell(), std::optional<GridPosition>(cell));
      const WhatIfResult& figures = grid.Cell(cell.row, cell.column);
      const QStringList lines = map->Readout();
      QCOMPARE(
          lines.mid(0, 4),
          QStringList(
              {InputCaption(*grid.across_input) + ": " +
                   WhatIfValueLabel(*grid.across_input, grid.across_values[cell.column]),
               InputCaption(*grid.down_input) + ": " +
                   WhatIfValueLabel(*grid.down_input, grid.down_values[cell.row]),
               "Roth IRA NPV: " + QString::fromStdString(corvessa::DollarForm(figures.roth_npv)),
               "Regular IRA NPV: " +
                   QString::fromStdString(corvessa::DollarForm(figures.regular_npv))}));
      QCOMPARE(lines.last().startsWith("This scenario's cell"), cell == current);
      QVERIFY(map->accessibleDescription().endsWith(lines.join('\n')));
    }
    QCOMPARE(map->Readout()[0], QString("Retirement tax rate: 28.5%"));
    QCOMPARE(map->Readout()[1], QString("Rate of return on IRA funds: 6.9%"));
    QTest::keyClick(map, Qt::Key_Right);
    QTest::keyClick(map, Qt::Key_Down);
    QCOMPARE(map->HoveredCell(), (std::optional<GridPosition>(GridPosition{24, 20})));
    test::MoveMouse(map, QPointF(2, 2));  // outside the cells
    QVERIFY(!map->HoveredCell());
  }

  // Cells whose inputs the checks refuse are drawn as such and say why; the map goes on.
  void failedCellsShowTheirReason() {
    test::ScriptedDialogs dialogs;
    auto scenario = test::LoadScenario(kExample);
    SensitivityWindow window(*scenario, RefuseHighRetirementRates, "");
    QVERIFY(test::WaitForCalculation(window));
    window.SetAxes({"TaxRateInRetirement", 0, 6000, 13}, {"ROR", 0, 1200, 3});
    QVERIFY(window.Calculate());
    QVERIFY(test::WaitForCalculation(window));
    const auto grid = window.Grid();
    QVERIFY(grid->complete);
    SensitivityMapWidget* map = window.map();
    for (int c = 0; c < 13; ++c) {
      const WhatIfResult& cell = grid->Cell(1, c);
      QCOMPARE(cell.Calculated(), grid->across_values[c] <= 4500);
      map->SetHoveredCell(GridPosition{1, c});
      if (cell.Calculated()) continue;
      QCOMPARE(cell.status, WhatIfResult::Status::kCheckFailed);
      QCOMPARE(map->Readout().last(), "Not calculated: Refused at a retirement tax rate of " +
                                          QString::number(grid->across_values[c] / 100) + "%.");
    }
    // 50, 55 and 60 % in each of the three rows.
    QVERIFY(map->Summary().join(' ').contains("; 9 could not be calculated"));
    QCOMPARE(window.runBar()->Message(),
             QString("Done: 30 of 39 cells have figures. 9 could not be calculated: point at a "
                     "hatched cell, or pick it with the arrow keys, to see why."));
    const std::string csv = dialogs.Path("refused.csv");
    QCOMPARE(window.SaveCsvTo(csv), std::string());
    QVERIFY(
        QString::fromStdString(ReadFile(csv))
            .contains("60,6,Input check failed,,,,Refused at a retirement tax rate of 60%.\r\n"));
  }

  // A long map: the window handles events while the cells are calculated in the
  // background, its progress rises, and Cancel stops it with the cells done so far shown.
  void windowStaysLiveAndCancelStops() {
    auto scenario = test::LoadScenario(test::kLongScenario);
    SensitivityWindow window(*scenario, {}, "");
    QVERIFY(window.Running());
    bool ticked = false;
    QTimer::singleShot(0, &window, [&ticked] { ticked = true; });
    QTRY_VERIFY(ticked);
    QTRY_VERIFY_WITH_TIMEOUT(window.runBar()->progress()->value() > 0, 60000);
    QVERIFY(window.Running());
    QVERIFY(!window.runBar()->calculate()->isEnabled());
    QTest::mouseClick(window.runBar()->cancel(), Qt::LeftButton);
    QVERIFY(test::WaitForCalculation(window));
    QVERIFY(!window.Running());
    const auto grid = window.Grid();
    QVERIFY(grid && !grid->complete);
    const auto not_run = std::count_if(grid->cells.begin(), grid->cells.end(), [](const auto& c) {
      return c.status == WhatIfResult::Status::kNotRun;
    });
    QVERIFY(not_run > 0 && not_run < static_cast<long>(grid->cells.size()));
    const QLocale english(QLocale::English);
    QCOMPARE(window.runBar()->Message(),
             QString("Stopped: %1 of 1,681 cells have figures, %2 were not reached.")
                 .arg(english.toString(static_cast<qlonglong>(1681 - not_run)),
                      english.toString(static_cast<qlonglong>(not_run))));
    QVERIFY(window.runBar()->calculate()->isEnabled());
    QVERIFY(!window.runBar()->cancel()->isEnabled());
  }

  // The map fills as its rows are finished: while the rest is still calculated, the rows
  // done are shown and the others say they are still coming. A new map starts blank, with
  // no cell of the one before.
  void rowsAppearAsTheyAreFinished() {
    auto scenario = test::LoadScenario(kExample);
    // The first row (a rate of return of 0 %) passes at once; the others wait.
    auto held = std::make_shared<std::atomic<bool>>(true);
    const auto* ror = corvessa::FindWhatIfInput("ROR");
    SensitivityWindow window(
        *scenario,
        [held, ror](const corvessa::Owner& cell) -> std::optional<std::string> {
          while (*held && corvessa::CurrentWhatIfValue(*ror, cell).value_or(0) != 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
          return std::nullopt;
        },
        "");
    // Let go before the window goes, so that it can wait for its calculations.
    const auto release = qScopeGuard([held] { *held = false; });
    SensitivityMapWidget* map = window.map();
    QVERIFY(map->Filling());
    QTRY_VERIFY(map->Summary().join(' ').contains("; 1640 are still being calculated"));
    QVERIFY(window.Running());
    const corvessa::SensitivityGrid& shown = *map->grid();
    for (int c = 0; c < 41; ++c) {
      QVERIFY(shown.Cell(0, c).Calculated());
      QCOMPARE(shown.Cell(1, c).status, WhatIfResult::Status::kNotRun);
    }
    map->SetHoveredCell(GridPosition{5, 5});
    QCOMPARE(map->Readout().last(), QString("Not calculated yet."));
    QVERIFY(!window.Grid());

    *held = false;
    QVERIFY(test::WaitForCalculation(window));
    QVERIFY(!map->Filling());
    QCOMPARE(map->grid(), window.Grid().get());
    QVERIFY(window.Grid()->complete);
    QCOMPARE(map->HoveredCell(), std::optional<GridPosition>(GridPosition{5, 5}));

    window.SetAxes({"TaxRateInRetirement", 0, 6000, 5}, {"ROR", 0, 1200, 3});
    QVERIFY(window.Calculate());
    QCOMPARE(map->grid()->Columns(), 5);
    QCOMPARE(map->grid()->Rows(), 3);
    for (const WhatIfResult& cell : map->grid()->cells) {
      QCOMPARE(cell.status, WhatIfResult::Status::kNotRun);
    }
    QVERIFY(!map->HoveredCell());
    QVERIFY(test::WaitForCalculation(window));
    QCOMPARE(window.Grid()->Columns(), 5);
  }

  // Return in a box of values starts the map of the values in the boxes, as Calculate does.
  void returnInAValuesBoxCalculates() {
    auto scenario = test::LoadScenario(kExample);
    SensitivityWindow window(*scenario, {}, "");
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(test::WaitForCalculation(window));
    const struct {
      const char* box;
      const char* typed;
      int rows;
      int columns;
    } kCases[] = {
        {"txtAcrossFrom", "30", 41, 41},
        {"txtDownTo", "6", 41, 41},
        {"spnAcrossValues", "7", 41, 7},
        {"spnDownValues", "3", 3, 7},
    };
    for (const auto& c : kCases) {
      auto* box = window.findChild<QWidget*>(c.box);
      QVERIFY2(box, c.box);
      box->setFocus(Qt::TabFocusReason);
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(box, c.typed);
      QVERIFY(!window.Running());
      QTest::keyClick(box, Qt::Key_Return);
      QVERIFY2(window.Running(), c.box);
      QVERIFY(test::WaitForCalculation(window));
      QCOMPARE(window.Grid()->Rows(), c.rows);
      QCOMPARE(window.Grid()->Columns(), c.columns);
    }
    QCOMPARE(window.Grid()->across_values.front(), int64_t{3000});
    QCOMPARE(window.Grid()->down_values.back(), int64_t{600});
  }

  // Closing the window while it calculates stops the calculations: those already started
  // finish, none is started after the window is closed, and none runs once it has gone. The
  // cells' checks hold the calculations until the window is closed, so that the order does
  // not depend on the machine's speed.
  void closingWhileCalculatingIsSafe() {
    auto scenario = test::LoadScenario(test::kLongScenario);
    auto checks = std::make_shared<std::atomic<int>>(0);
    auto held = std::make_shared<std::atomic<bool>>(true);
    // Every copy of the check holds this; it has gone when no thread can start a check.
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> check_kept = token;
    QPointer<SensitivityWindow> window(OpenSensitivityWindow(
        *scenario,
        [checks, held, token](const corvessa::Owner&) -> std::optional<std::string> {
          ++*checks;
          held->wait(true);
          return std::nullopt;
        },
        "", nullptr));
    token.reset();
    // A calculation has started and waits in its check.
    QTRY_VERIFY_WITH_TIMEOUT(*checks > 0, 60000);
    window->close();
    *held = false;
    held->notify_all();
    QTRY_VERIFY(window.isNull());
    QVERIFY(check_kept.expired());
    // At most one check per thread of the pool: the one each was in, or had begun, when the
    // window was closed.
    QVERIFY2(*checks <= static_cast<int>(corvessa::TaskPool::DefaultThreadCount()),
             qPrintable(QString::number(*checks)));
  }

  // Axes that cannot make a map are refused with the reason, and nothing starts.
  void refusedAxes() {
    auto scenario = test::LoadScenario(kExample);
    SensitivityWindow window(*scenario, {}, "");
    QVERIFY(test::WaitForCalculation(window));
    auto* across = window.findChild<QComboBox*>("cboAcross");
    auto* from = window.findChild<QLineEdit*>("txtAcrossFrom");
    // Only the inputs this rollover scenario uses are offered.
    QCOMPARE(across->findData("ContribAnnualAmount"), -1);
    QVERIFY(across->findData("RolloverAmount") >= 0);
    from->setText("abc");
    QVERIFY(!window.Calculate());
    QCOMPARE(window.runBar()->Message(),
             QString("The range of Retirement tax rate needs two numbers within the values an "
                     "analysis accepts."));
    window.SetAxes({"ROR", 0, 1200, 5}, {"ROR", 0, 1200, 5});
    QVERIFY(!window.Calculate());
    QCOMPARE(window.runBar()->Message(), QString("Rate of return on IRA funds is on both axes."));
    QVERIFY(!window.Running());
    // Picking a year offers ten years either side of the scenario's, one value a year.
    const int year = across->findData("RetirementYear");
    across->setCurrentIndex(year);
    emit across->activated(year);
    QCOMPARE(from->text(), QString("2030"));
    QCOMPARE(window.findChild<QLineEdit*>("txtAcrossTo")->text(), QString("2050"));
    QCOMPARE(window.findChild<QSpinBox*>("spnAcrossValues")->value(), 21);
    QVERIFY(window.Calculate());
    QVERIFY(test::WaitForCalculation(window));
    QCOMPARE(window.Grid()->across_input->property, std::string_view("RetirementYear"));

    // A scenario never saved or loaded cannot be calculated: said so.
    corvessa::Owner fresh;
    SensitivityWindow refused(fresh, {}, "");
    QVERIFY(test::WaitForCalculation(refused));
    QCOMPARE(refused.runBar()->Message(),
             QString("The map could not be made: Need to calculate results based on complete "
                     "information."));
    QVERIFY(!refused.Grid());
  }

  // Save Image and Save as CSV ask for a name beside the scenario; a file that cannot be
  // written is told and left as it was.
  void savesAndTheirFailures() {
    test::ScriptedDialogs dialogs;
    auto scenario = test::LoadScenario(kExample);
    SensitivityWindow window(*scenario, {}, dialogs.Path("lee.qvl"));
    QVERIFY(test::WaitForCalculation(window));
    test::MainStatusMessages main_status;
    dialogs.ui.file_names = {dialogs.Path("lee-sensitivity.png"), dialogs.Path("lee.csv")};
    window.findChild<QAction*>("mnuSensitivitySaveImage")->trigger();
    QCOMPARE(dialogs.ui.dialog_folders.back(), dialogs.folder.path().toStdString());
    const QImage saved(QString::fromStdString(dialogs.Path("lee-sensitivity.png")), "PNG");
    QCOMPARE(saved.size(), window.Image().size());
    QVERIFY(dialogs.ui.messages.empty());
    // Saved: the window's status bar and the main window's say what was written.
    const std::string image_said =
        "Saved the map as " + dialogs.Path("lee-sensitivity.png") + ": " +
        std::to_string(saved.width()) + " \u00d7 " + std::to_string(saved.height()) + " pixels, " +
        FileSizeText(std::filesystem::file_size(dialogs.Path("lee-sensitivity.png"))) + ".";
    QCOMPARE(window.statusBar()->currentMessage().toStdString(), image_said);
    window.findChild<QAction*>("mnuSensitivitySaveCsv")->trigger();
    const std::string csv_said =
        "Saved the map's table as " + dialogs.Path("lee.csv") + ": 1,681 rows, " +
        FileSizeText(std::filesystem::file_size(dialogs.Path("lee.csv"))) + ".";
    QCOMPARE(window.statusBar()->currentMessage().toStdString(), csv_said);
    QCOMPARE(main_status.texts, (std::vector<std::string>{image_said, csv_said}));
    // A cell picked and read out: not in the picture saved.
    window.findChild<SensitivityMapWidget*>()->SetHoveredCell(corvessa::GridPosition{3, 4});
    QCOMPARE(window.Image().convertToFormat(saved.format()), saved);

    const std::string fifo = dialogs.Path("fifo.csv");
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    dialogs.ui.file_names = {fifo, dialogs.Path("none/map.png")};
    window.findChild<QAction*>("mnuSensitivitySaveCsv")->trigger();
    window.SaveImage();
    QCOMPARE(dialogs.ui.messages.size(), size_t{2});
    QCOMPARE(dialogs.ui.messages[0].title, std::string("Save as CSV"));
    QVERIFY(dialogs.ui.messages[0].text.find("fifo.csv") != std::string::npos);
    QCOMPARE(dialogs.ui.messages[1].title, std::string("Save Image"));
    QCOMPARE(main_status.texts.size(), size_t{2});  // a failure is told only in its message
    QVERIFY(std::filesystem::is_fifo(fifo));
    QVERIFY(!std::filesystem::exists(dialogs.Path("none")));
  }

  // Made as small as it goes, the window shows its settings, the run bar's sentence and the
  // map's legend whole, and fits a 1366 x 768 screen.
  void smallestWindowShowsEverything() {
    auto scenario = test::LoadScenario(kExample);
    SensitivityWindow window(*scenario, RefuseHighRetirementRates, "");
    window.show();
    QVERIFY(test::WaitForCalculation(window));
    QVERIFY(window.runBar()->Message().contains("could not be calculated"));
    QStringList squeezed = test::SqueezedAtSmallest(window);
    QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed.join("; ")));
    // The longest legend: cells that failed and cells not reached.
    auto stopped = std::make_shared<corvessa::SensitivityGrid>(*window.Grid());
    std::fill(stopped->cells.begin() + 100, stopped->cells.end(), WhatIfResult{});
    stopped->complete = false;
    window.map()->SetGrid(stopped);
    squeezed = test::SqueezedAtSmallest(window);
    QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed.join("; ")));
  }

  // Every control has a name for a screen reader; the map is reached from the keyboard at
  // the scenario's own cell; each File command has its own letter; Esc closes the window.
  void keyboardAndNames() {
    auto scenario = test::LoadScenario(kExample);
    QPointer<SensitivityWindow> window(OpenSensitivityWindow(*scenario, {}, "", nullptr));
    QVERIFY(QTest::qWaitForWindowActive(window.data()));
    QVERIFY(test::WaitForCalculation(*window));
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window)) continue;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      QVERIFY2(a && !a->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(w->objectName()));
    }
    // Each command of the File menu has a letter of its own: Alt+F and one key run it.
    QSet<QChar> letters;
    for (QAction* action : window->menuBar()->actions().value(0)->menu()->actions()) {
      if (action->isSeparator()) continue;
      const qsizetype mark = action->text().indexOf('&');
      QVERIFY2(mark >= 0 && mark + 1 < action->text().size(), qPrintable(action->text()));
      const QChar letter = action->text().at(mark + 1).toLower();
      QVERIFY2(!letters.contains(letter), qPrintable(action->text()));
      letters.insert(letter);
    }
    QCOMPARE(letters.size(), 3);
    SensitivityMapWidget* map = window->map();
    map->setFocus(Qt::TabFocusReason);
    QCOMPARE(map->HoveredCell(), corvessa::CurrentScenarioCell(*window->Grid()));
    QVERIFY(map->accessibleDescription().contains("The Roth IRA is ahead in "));
    QVERIFY(map->accessibleDescription().contains("the verdict flips between retirement tax rate"));
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
  }
};

QTEST_MAIN(SensitivityWindowTest)
#include "sensitivity_window_test.moc"
