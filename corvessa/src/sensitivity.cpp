// The sensitivity map: a whole calculation per cell on the pool's threads, the zero line
// through the cells and the cell of the scenario itself.
#include "corvessa/sensitivity.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>

#include "corvessa/error.h"
#include "corvessa/money.h"

namespace corvessa {

// The across axis by default: 41 values from 0 to 6000 in the input's own unit, so AxisValue sets
// them 150 apart (6000 × 1 / 40 for position 1).
GridAxis DefaultAcrossAxis() {
  return {std::string(Catalogue(Input::TaxRateInRetirement).property), 0, 6000, 41};
}

// The down axis by default: 41 values from 0 to 1200, 30 apart.
GridAxis DefaultDownAxis() {
  return {std::string(Catalogue(Input::ROR).property), 0, 1200, 41};
}

// A single-value axis and position 0 give `from`; the last position gives exactly `to`, since (to
// − from) × (steps − 1) / (steps − 1) divides evenly; `from` above `to` gives falling values.
int64_t AxisValue(const GridAxis& axis, int32_t position) {
  if (axis.steps <= 1 || position == 0) return axis.from;
  // The ends and the step count are bounded (CheckGridAxes), so the product is exact in a
  // 64-bit integer and the quotient in a double; the money rules take it to a whole unit.
  const double offset =
      static_cast<double>((axis.to - axis.from) * position) / static_cast<double>(axis.steps - 1);
  return axis.from + Currency::FromDouble(offset).RoundWhole().raw() / Currency::kScale;
}

// Gives the first reason found, across before down, or nothing when both axes can be mapped;
// BlankSensitivityGrid turns any reason into an invalid-call error, so callers that show the text
// check here first.
std::optional<std::string> CheckGridAxes(const Owner& scenario, const GridAxis& across,
                                         const GridAxis& down) {
  for (const GridAxis* axis : {&across, &down}) {
    const WhatIfInput* input = FindWhatIfInput(axis->property);
    if (!input) return axis->property + " is not an input the map can vary.";
    if (std::string reason = WhatIfNotApplicableReason(*input, scenario); !reason.empty()) {
      return reason;
    }
    const std::string caption(input->caption);
    if (axis->steps < 1 || axis->steps > kMaxGridSteps) {
      return caption + " needs from 1 to " + std::to_string(kMaxGridSteps) + " values.";
    }
    const int64_t limit = WhatIfValueLimit(input->kind);
    if (std::llabs(axis->from) > limit || std::llabs(axis->to) > limit) {
      return caption + " reaches beyond the values an analysis accepts.";
    }
  }
  // Both lookups succeed here, since the loop passed; the lookup ignores letter case, so "ROR" and
  // "ror" name the same input and are refused together.
  if (FindWhatIfInput(across.property) == FindWhatIfInput(down.property)) {
    return std::string(FindWhatIfInput(across.property)->caption) + " is on both axes.";
  }
  return std::nullopt;
}

// Cells are laid out row by row: the cell at (row, column) is index row × columns + column, as
// RunSensitivityGrid computes it; the current values stay empty when the scenario's text does not
// parse.
SensitivityGrid BlankSensitivityGrid(const Owner& scenario, const GridAxis& across,
                                     const GridAxis& down) {
  return Guard("Corvessa.BlankSensitivityGrid", [&] {
    if (CheckGridAxes(scenario, across, down)) Raise(err::kInvalidCall);
    SensitivityGrid grid;
    grid.across = across;
    grid.down = down;
    grid.across_input = FindWhatIfInput(across.property);
    grid.down_input = FindWhatIfInput(down.property);
    for (int32_t p = 0; p < across.steps; ++p) grid.across_values.push_back(AxisValue(across, p));
    for (int32_t p = 0; p < down.steps; ++p) grid.down_values.push_back(AxisValue(down, p));
    grid.current_across = CurrentWhatIfValue(*grid.across_input, scenario);
    grid.current_down = CurrentWhatIfValue(*grid.down_input, scenario);
    grid.cells.resize(grid.across_values.size() * grid.down_values.size());
    return grid;
  });
}

SensitivityGrid RunSensitivityGrid(const Owner& scenario, const GridAxis& across,
                                   const GridAxis& down, const WhatIfRun& run,
                                   const GridRowCallback& row_done) {
  return Guard("Corvessa.RunSensitivityGrid", [&] {
    // A scenario still new is refused before the axes are checked or any cell is calculated.
    if (scenario.IsNew()) Raise(err::kIncompleteInformation);
    SensitivityGrid grid = BlankSensitivityGrid(scenario, across, down);
    const size_t columns = grid.across_values.size();
    // The cells finished in each row: the thread that finishes a row's last cell sees every
    // cell of it written (the count is raised after each cell's result is in place).
    std::vector<std::atomic<size_t>> finished(row_done ? grid.down_values.size() : 0);
    std::mutex telling;
    // Each task writes only its own cell, so the cells need no lock; `complete` is false when the
    // run stops or fails before every cell is done.
    grid.complete = RunWhatIfTasks(
        grid.cells.size(),
        [&](size_t index) {
          const size_t row = index / columns;
          const WhatIfWrite writes[] = {
              {grid.across_input,
               WhatIfValueText(*grid.across_input, grid.across_values[index % columns])},
              {grid.down_input, WhatIfValueText(*grid.down_input, grid.down_values[row])}};
          grid.cells[index] = CalculateWhatIf(scenario, writes, run.check);
          // fetch_add gives the count before this cell, so only the cell that takes it to
          // `columns` reports the row (with 41 columns, the one that moves it from 40 to 41); rows
          // may finish in any order.
          if (!row_done || finished[row].fetch_add(1, std::memory_order_acq_rel) + 1 != columns) {
            return;
          }
          // Keeps calls of row_done from overlapping when two rows finish at once on different
          // threads.
          const std::lock_guard lock(telling);
          row_done(static_cast<int32_t>(row),
                   std::span<const WhatIfResult>(grid.cells.data() + row * columns, columns));
        },
        run);
    return grid;
  });
}

namespace {

// A pair with an uncalculated cell breaks the line there; a pair ending on zero is skipped, so a
// zero between two signs is counted once, as the pair that leaves it. The fraction is never a
// division by zero: the signs differ, so da ≠ db (da 300 and db −100 give 0.75 of the way to k +
// 1; da 0 gives 0).
std::vector<ZeroCrossing> ZeroCrossings(int32_t count,
                                        const std::function<const WhatIfResult&(int32_t)>& cell) {
  std::vector<ZeroCrossing> crossings;
  for (int32_t k = 0; k + 1 < count; ++k) {
    const WhatIfResult& a = cell(k);
    const WhatIfResult& b = cell(k + 1);
    if (!a.Calculated() || !b.Calculated()) continue;
    const int sa = VerdictSign(a.difference);
    const int sb = VerdictSign(b.difference);
    if (sb == 0 || sa == sb) continue;
    // For drawing only: where the straight line between the two differences meets zero.
    const double da = a.difference.ToDouble();
    const double db = b.difference.ToDouble();
    crossings.push_back({k, da / (da - db)});
  }
  return crossings;
}

// The position on the axis whose value is nearest `value`; nothing outside the axis.
std::optional<int32_t> NearestPosition(const std::vector<int64_t>& values,
                                       std::optional<int64_t> value) {
  if (!value || values.empty()) return std::nullopt;
  const int64_t low = std::min(values.front(), values.back());
  const int64_t high = std::max(values.front(), values.back());
  // The axis may run either way, so the range takes the smaller and larger end.
  if (*value < low || *value > high) return std::nullopt;
  int32_t best = 0;
  for (int32_t p = 1; p < static_cast<int32_t>(values.size()); ++p) {
    // The strict comparison keeps the earlier position on a tie: values 0, 30, 60 and value 45
    // give position 1.
    if (std::llabs(values[p] - *value) < std::llabs(values[best] - *value)) best = p;
  }
  return best;
}

}  // namespace

// A row holds the down value fixed, so its crossings run across the columns.
std::vector<ZeroCrossing> ZeroCrossingsAlongRow(const SensitivityGrid& grid, int32_t row) {
  return ZeroCrossings(grid.Columns(), [&](int32_t column) -> const WhatIfResult& {
    return grid.Cell(row, column);
  });
}

std::vector<ZeroCrossing> ZeroCrossingsAlongColumn(const SensitivityGrid& grid, int32_t column) {
  return ZeroCrossings(grid.Rows(),
                       [&](int32_t row) -> const WhatIfResult& { return grid.Cell(row, column); });
}

// Nothing when either current value cannot be read or lies outside its axis.
std::optional<GridPosition> CurrentScenarioCell(const SensitivityGrid& grid) {
  const std::optional<int32_t> column = NearestPosition(grid.across_values, grid.current_across);
  const std::optional<int32_t> row = NearestPosition(grid.down_values, grid.current_down);
  if (!column || !row) return std::nullopt;
  return GridPosition{*row, *column};
}

}  // namespace corvessa
