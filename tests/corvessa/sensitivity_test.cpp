// The sensitivity map: its cells against whole calculations of scenario files, its zero line
// against the break-even search, failed cells, the scenario left alone, Cancel, and the same
// cells whatever the number of threads.
#include "corvessa/sensitivity.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "corvessa/break_even.h"
#include "corvessa/error.h"
#include "corvessa/what_if.h"
#include "engine_test_support.h"
#include "what_if_test_support.h"

namespace corvessa {
namespace {

using engine_test::ErrorOf;
using what_if_test::FiguresThroughFile;
using what_if_test::kExamples;
using what_if_test::LoadExample;
using what_if_test::ScratchFolder;
using Status = WhatIfResult::Status;

void ExpectSameCells(std::span<const WhatIfResult> a, std::span<const WhatIfResult> b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("cell " + std::to_string(i));
    EXPECT_EQ(a[i].status, b[i].status);
    EXPECT_EQ(a[i].roth_npv, b[i].roth_npv);
    EXPECT_EQ(a[i].regular_npv, b[i].regular_npv);
    EXPECT_EQ(a[i].difference, b[i].difference);
    EXPECT_EQ(a[i].reason, b[i].reason);
  }
}

void ExpectSameCells(const SensitivityGrid& a, const SensitivityGrid& b) {
  ExpectSameCells(a.cells, b.cells);
}

// Cells picked at random from the default map of each example, each against the same
// scenario with the two inputs typed in, saved, loaded and calculated.
TEST(SensitivityTest, RandomCellsEqualWholeCalculationsOfScenarioFiles) {
  ScratchFolder folder;
  std::mt19937 pick(20260115);
  for (const char* name : kExamples) {
    SCOPED_TRACE(name);
    auto owner = LoadExample(name);
    const SensitivityGrid grid = RunSensitivityGrid(*owner);
    ASSERT_TRUE(grid.complete);
    ASSERT_EQ(grid.Rows(), 41);
    ASSERT_EQ(grid.Columns(), 41);
    for (int n = 0; n < 12; ++n) {
      const int32_t row = static_cast<int32_t>(pick() % 41);
      const int32_t column = static_cast<int32_t>(pick() % 41);
      // 1.5 points across and 0.3 down, typed as a person would.
      const std::string rate = RateHundredthsText(150 * column);
      const std::string ror = RateHundredthsText(30 * row);
      SCOPED_TRACE("retirement rate " + rate + ", rate of return " + ror);
      const what_if_test::Figures expected = FiguresThroughFile(
          *owner, {{"TaxRateInRetirement", rate}, {"ROR", ror}}, folder.File("cell.qvl"));
      const WhatIfResult& cell = grid.Cell(row, column);
      ASSERT_EQ(cell.status, Status::kCalculated) << cell.reason;
      EXPECT_EQ(cell.roth_npv, expected.roth_npv);
      EXPECT_EQ(cell.regular_npv, expected.regular_npv);
      EXPECT_EQ(cell.difference, expected.difference);
    }
  }
}

// Along the tax-rate axis at the scenario's own rate of return, the verdict flips where the
// break-even search says: on the default axis between the two values around the rate, and
// on an axis 0.01 % apart exactly at it.
TEST(SensitivityTest, ZeroLineCrossesWhereTheBreakEvenSearchSays) {
  for (const char* name : kExamples) {
    SCOPED_TRACE(name);
    auto owner = LoadExample(name);
    const BreakEven found = FindBreakEvenRetirementRate(*owner);
    ASSERT_EQ(found.outcome, BreakEven::Outcome::kFound) << BreakEvenSentence(found);
    const int64_t rate = found.rate_hundredths;
    const int64_t ror = *CurrentWhatIfValue(*FindWhatIfInput("ROR"), *owner);
    const GridAxis own_ror{"ROR", ror, ror, 1};

    const SensitivityGrid coarse = RunSensitivityGrid(*owner, DefaultAcrossAxis(), own_ror);
    const std::vector<ZeroCrossing> coarse_crossings = ZeroCrossingsAlongRow(coarse, 0);
    ASSERT_EQ(coarse_crossings.size(), 1u) << "break-even at " << rate;
    const int32_t k = coarse_crossings[0].position;
    EXPECT_LE(coarse.across_values[k], rate);
    EXPECT_GT(coarse.across_values[k + 1], rate);
    EXPECT_GE(coarse_crossings[0].fraction, 0.0);
    EXPECT_LT(coarse_crossings[0].fraction, 1.0);

    const SensitivityGrid fine =
        RunSensitivityGrid(*owner, {"TaxRateInRetirement", rate - 20, rate + 20, 41}, own_ror);
    const std::vector<ZeroCrossing> fine_crossings = ZeroCrossingsAlongRow(fine, 0);
    ASSERT_EQ(fine_crossings.size(), 1u);
    EXPECT_EQ(fine.across_values[fine_crossings[0].position], rate);
  }
}

// Differences laid out by hand: where the line crosses, and where a failed cell breaks it.
TEST(SensitivityTest, ZeroCrossingsAlongRowsAndColumns) {
  SensitivityGrid grid;
  grid.across_values = {0, 1, 2, 3, 4, 5, 6, 7};
  grid.down_values = {0};
  for (int64_t units : {4, 0, -3, -1, 99, 2, 2, 0}) {
    WhatIfResult cell;
    cell.status = units == 99 ? Status::kCalculationFailed : Status::kCalculated;
    cell.difference = Currency::FromUnits(units);
    grid.cells.push_back(cell);
  }
  // 4 -> 0 only touches zero; 0 -> -3 flips at the zero cell; -1 -> (failed) -> 2 is broken
  // by the failed cell; 2 -> 0 ends on zero, not strictly on a side.
  const std::vector<ZeroCrossing> crossings = ZeroCrossingsAlongRow(grid, 0);
  ASSERT_EQ(crossings.size(), 1u);
  EXPECT_EQ(crossings[0].position, 1);
  EXPECT_EQ(crossings[0].fraction, 0.0);

  grid.cells[4].status = Status::kCalculated;
  grid.cells[4].difference = Currency::FromUnits(3);  // -1 -> 3: a quarter of the way
  const std::vector<ZeroCrossing> mended = ZeroCrossingsAlongRow(grid, 0);
  ASSERT_EQ(mended.size(), 2u);
  EXPECT_EQ(mended[1].position, 3);
  EXPECT_DOUBLE_EQ(mended[1].fraction, 0.25);

  // The same cells standing in one column.
  std::swap(grid.across_values, grid.down_values);
  const std::vector<ZeroCrossing> down = ZeroCrossingsAlongColumn(grid, 0);
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(down[0].position, 1);
  EXPECT_EQ(down[1].position, 3);
}

TEST(SensitivityTest, AxisValuesAndTheScenariosCell) {
  const struct {
    GridAxis axis;
    std::vector<int64_t> values;
  } kCases[] = {
      {{"ROR", 0, 1200, 5}, {0, 300, 600, 900, 1200}},
      {{"ROR", 1200, 0, 3}, {1200, 600, 0}},  // the larger end first
      {{"ROR", 0, 3, 3}, {0, 2, 3}},          // 1.5 hundredths: the even neighbour
      {{"ROR", 0, 1, 3}, {0, 0, 1}},          // 0.5: the even neighbour
      {{"ROR", 0, 10, 4}, {0, 3, 7, 10}},     // thirds: the nearest
      {{"ROR", 700, 900, 1}, {700}},
  };
  for (const auto& c : kCases) {
    std::vector<int64_t> values;
    for (int32_t p = 0; p < c.axis.steps; ++p) values.push_back(AxisValue(c.axis, p));
    EXPECT_EQ(values, c.values) << c.axis.from << " to " << c.axis.to << " in " << c.axis.steps;
  }

  // Retirement rate 25 % lies nearest 25.5 % (column 17), rate of return 6 % on row 20.
  auto owner = LoadExample("rollover_2010_spread.qvl");
  const SensitivityGrid grid = RunSensitivityGrid(*owner);
  EXPECT_EQ(grid.across_values[17], 2550);
  EXPECT_EQ(CurrentScenarioCell(grid), (GridPosition{20, 17}));
  // A rate of return outside the axis has no cell.
  const SensitivityGrid above =
      RunSensitivityGrid(*owner, DefaultAcrossAxis(), {"ROR", 700, 1200, 2});
  EXPECT_EQ(CurrentScenarioCell(above), std::nullopt);
}

// Inputs the engine cannot calculate give failed cells with the reason, next to calculated
// ones; inputs the caller's checks refuse give failed cells with the check's message.
TEST(SensitivityTest, FailedCellsCarryTheirReason) {
  auto owner = LoadExample("rollover_outside_money.qvl");
  // An estate-tax year past the last 16-bit year.
  const SensitivityGrid grid =
      RunSensitivityGrid(*owner, {"EstateTaxYr", 2045, 40045, 2}, {"ROR", 600, 600, 1});
  EXPECT_EQ(grid.Cell(0, 0).status, Status::kCalculated);
  EXPECT_EQ(grid.Cell(0, 1).status, Status::kCalculationFailed);
  EXPECT_EQ(grid.Cell(0, 1).error_number, err::kOverflow);
  EXPECT_EQ(grid.Cell(0, 1).reason, "The calculation fails: Overflow");

  // A retirement rate of 100 % with a fixed after-tax payout: the payout is grossed up for
  // the tax, dividing by zero when nothing is left after it.
  auto contributions = LoadExample("contributions_fixed_withdrawal.qvl");
  const SensitivityGrid fixed_dollars = RunSensitivityGrid(
      *contributions, {"TaxRateInRetirement", 9900, 10000, 2}, {"ROR", 650, 650, 1});
  EXPECT_EQ(fixed_dollars.Cell(0, 0).status, Status::kCalculated);
  EXPECT_EQ(fixed_dollars.Cell(0, 1).error_number, err::kDivisionByZero);
  EXPECT_EQ(fixed_dollars.Cell(0, 1).reason, "The calculation fails: Division by zero");

  WhatIfRun run;
  run.check = [](const Owner& cell) -> std::optional<std::string> {
    if (TextToInt16(cell.EstateTaxYr()) <= TextToInt16(cell.RetirementYear())) {
      return "Estate tax year needs to be after the retirement year.";
    }
    return std::nullopt;
  };
  const SensitivityGrid checked =
      RunSensitivityGrid(*owner, {"EstateTaxYr", 2030, 2040, 2}, {"ROR", 600, 600, 1}, run);
  EXPECT_EQ(checked.Cell(0, 0).status, Status::kCheckFailed);  // 2030, retiring in 2032
  EXPECT_EQ(checked.Cell(0, 0).reason, "Estate tax year needs to be after the retirement year.");
  EXPECT_EQ(checked.Cell(0, 1).status, Status::kCalculated);
}

TEST(SensitivityTest, SameCellsWithOneThreadAndWithSeveral) {
  auto owner = LoadExample("contributions_fixed_withdrawal.qvl");
  TaskPool one(1);
  TaskPool three(3);
  const GridAxis across{"TaxRateInRetirement", 9000, 10000, 11};  // the last column fails
  SensitivityGrid a = RunSensitivityGrid(*owner, across, DefaultDownAxis(), {.pool = &one});
  SensitivityGrid b = RunSensitivityGrid(*owner, across, DefaultDownAxis(), {.pool = &three});
  ASSERT_TRUE(a.complete);
  ASSERT_TRUE(b.complete);
  EXPECT_EQ(a.Cell(0, 10).status, Status::kCalculationFailed);
  ExpectSameCells(a, b);
}

TEST(SensitivityTest, CancelStopsTheMapEarly) {
  auto owner = LoadExample("rollover_2010_spread.qvl");
  TaskPool pool(2);
  std::stop_source cancel;
  std::atomic<size_t> last_done = 0;
  WhatIfRun run{.pool = &pool, .stop = cancel.get_token(), .progress = [&](size_t done, size_t) {
                  last_done = done;
                  if (done == 100) cancel.request_stop();
                }};
  const SensitivityGrid grid =
      RunSensitivityGrid(*owner, DefaultAcrossAxis(), DefaultDownAxis(), run);
  EXPECT_FALSE(grid.complete);
  size_t calculated = 0;
  size_t not_run = 0;
  for (const WhatIfResult& cell : grid.cells) {
    calculated += cell.status == Status::kCalculated;
    not_run += cell.status == Status::kNotRun;
  }
  // The cells already started finish; no more start.
  EXPECT_EQ(calculated, last_done.load());
  EXPECT_GE(calculated, 100u);
  EXPECT_LE(calculated, 100u + pool.ThreadCount());
  EXPECT_EQ(calculated + not_run, grid.cells.size());

  // Cancelled before it starts: nothing is calculated.
  const SensitivityGrid none = RunSensitivityGrid(*owner, DefaultAcrossAxis(), DefaultDownAxis(),
                                                  {.pool = &pool, .stop = cancel.get_token()});
  EXPECT_FALSE(none.complete);
  for (const WhatIfResult& cell : none.cells) EXPECT_EQ(cell.status, Status::kNotRun);
}

// A window fills the map row by row: each finished row is told once, with the cells the
// map ends up holding; stopped part way, exactly the rows whose every cell was calculated
// have been told. The blank map has the finished map's layout and no cell calculated.
TEST(SensitivityTest, FinishedRowsAreToldOnceWithTheirCells) {
  auto owner = LoadExample("contributions_fixed_withdrawal.qvl");
  TaskPool pool(3);
  const GridAxis across{"TaxRateInRetirement", 9400, 10000, 7};  // the last column fails
  const GridAxis down{"ROR", 0, 1200, 9};
  std::map<int32_t, std::vector<WhatIfResult>> told;
  int calls = 0;
  const GridRowCallback record = [&](int32_t row, std::span<const WhatIfResult> cells) {
    ++calls;
    told[row].assign(cells.begin(), cells.end());
  };
  auto expect_told_rows_as_in = [&](const SensitivityGrid& grid) {
    for (int32_t r = 0; r < grid.Rows(); ++r) {
      SCOPED_TRACE("row " + std::to_string(r));
      bool whole = true;
      for (int32_t c = 0; c < grid.Columns(); ++c) {
        whole = whole && grid.Cell(r, c).status != Status::kNotRun;
      }
      ASSERT_EQ(told.count(r), whole ? 1u : 0u);
      if (!whole) continue;
      ExpectSameCells(told[r], std::span(grid.cells)
                                   .subspan(static_cast<size_t>(r * grid.Columns()),
                                            grid.across_values.size()));
    }
  };

  const SensitivityGrid whole = RunSensitivityGrid(*owner, across, down, {.pool = &pool}, record);
  ASSERT_TRUE(whole.complete);
  EXPECT_EQ(whole.Cell(0, 6).status, Status::kCalculationFailed);
  EXPECT_EQ(calls, 9);
  expect_told_rows_as_in(whole);

  const SensitivityGrid blank = BlankSensitivityGrid(*owner, across, down);
  EXPECT_EQ(blank.across_values, whole.across_values);
  EXPECT_EQ(blank.down_values, whole.down_values);
  EXPECT_EQ(blank.current_down, whole.current_down);
  EXPECT_FALSE(blank.complete);
  ASSERT_EQ(blank.cells.size(), whole.cells.size());
  for (const WhatIfResult& cell : blank.cells) EXPECT_EQ(cell.status, Status::kNotRun);

  told.clear();
  calls = 0;
  std::stop_source cancel;
  const WhatIfRun stopping{
      .pool = &pool, .stop = cancel.get_token(), .progress = [&](size_t done, size_t) {
        if (done == 25) cancel.request_stop();
      }};
  const SensitivityGrid stopped = RunSensitivityGrid(*owner, across, down, stopping, record);
  ASSERT_FALSE(stopped.complete);
  // At most two of the first 27 cells are unfinished at the stop: one of the first three
  // rows of 7 at least is whole, and most rows are not.
  EXPECT_GE(told.size(), 1u);
  EXPECT_LT(told.size(), 9u);
  EXPECT_EQ(calls, static_cast<int>(told.size()));
  expect_told_rows_as_in(stopped);
}

TEST(SensitivityTest, AxesTheScenarioCannotUseAreRefused) {
  auto rollover = LoadExample("rollover_2010_spread.qvl");  // payout over a number of years
  const GridAxis ror = DefaultDownAxis();
  const struct {
    GridAxis across;
    const char* message;
  } kCases[] = {
      {{"OwnerName", 0, 1, 2}, "OwnerName is not an input the map can vary."},
      {{"RolloverYr", 2009, 2019, 11}, "RolloverYr is not an input the map can vary."},
      {{"ContribAnnualAmount", 0, 5000, 11},
       "Annual contribution amount does not apply to a rollover scenario."},
      {{"RetirementPayoutYearlyDollars", 0, 5000, 11},
       "After tax distribution amount does not apply when distributing over a fixed number of "
       "years."},
      {{"ror", 0, 1200, 41}, "Rate of return on IRA funds is on both axes."},
      {{"TaxRateInRetirement", 0, 6000, 0}, "Retirement tax rate needs from 1 to 1001 values."},
      {{"TaxRateInRetirement", 0, 6000, 1002}, "Retirement tax rate needs from 1 to 1001 values."},
      {{"TaxRateInRetirement", 0, 100'000'001, 41},
       "Retirement tax rate reaches beyond the values an analysis accepts."},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CheckGridAxes(*rollover, c.across, ror), c.message);
    const Error e = ErrorOf([&] { RunSensitivityGrid(*rollover, c.across, ror); });
    EXPECT_EQ(e.number(), err::kInvalidCall);
    EXPECT_EQ(e.source().rfind("Corvessa.RunSensitivityGrid\r", 0), 0u) << e.source();
  }
  // Any letter case names the input; the payout years apply to this scenario.
  EXPECT_EQ(CheckGridAxes(*rollover, {"RETIREMENTPAYOUTYRS", 5, 30, 26}, ror), std::nullopt);

  auto contributions = LoadExample("contributions_fixed_withdrawal.qvl");
  EXPECT_EQ(CheckGridAxes(*contributions, {"RolloverAmount", 0, 5000, 11}, ror),
            "Rollover amount does not apply to a scenario of annual contributions.");
  EXPECT_EQ(CheckGridAxes(*contributions, {"RetirementPayoutYrs", 5, 30, 26}, ror),
            "Number of distribution years does not apply when a fixed after-tax amount is "
            "distributed each year.");
}

// Like Calculate, the map refuses a scenario that was never saved or loaded.
TEST(SensitivityTest, NewScenarioIsRefusedAsCalculateRefusesIt) {
  auto owner = engine_test::MakeScenario({{"RolloverAmount", "100,000"}});
  const Error e = ErrorOf([&] { RunSensitivityGrid(*owner); });
  EXPECT_EQ(e.number(), err::kIncompleteInformation);
}

}  // namespace
}  // namespace corvessa
