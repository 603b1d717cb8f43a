#pragma once
// The sensitivity map: the scenario calculated again over a grid of two inputs, by default
// the tax rate in retirement across (0 to 60 %) and the rate of return down (0 to 12 %), 41
// values each. Every cell is a whole calculation on a copy of the scenario with both inputs
// written through their write rules; the cell holds both NPVs and their difference, or why
// it has none.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "corvessa/owner.h"
#include "corvessa/what_if.h"

namespace corvessa {

// The most values an axis may have.
inline constexpr int32_t kMaxGridSteps = 1001;

// One axis of the map: the input (its property name, any letter case) and `steps` values
// evenly spaced from `from` to `to`, both included, in the input's unit (what_if.h). `from`
// may be the larger end. One step gives `from` alone.
struct GridAxis {
  std::string property;
  int64_t from = 0;
  int64_t to = 0;
  int32_t steps = 41;
};

// Tax rate in retirement from 0 to 60 %, 41 values (1.5 points apart).
GridAxis DefaultAcrossAxis();
// Rate of return from 0 to 12 %, 41 values (0.3 points apart).
GridAxis DefaultDownAxis();

// The value at position 0 .. steps - 1. A position that falls between two units of the
// input is taken to the nearest one (an exact half to the even one).
int64_t AxisValue(const GridAxis& axis, int32_t position);

// Why the two axes cannot make a map of this scenario, for a message: an unknown input, an
// input the scenario does not use, the same input twice, steps outside 1 .. kMaxGridSteps, an
// end beyond WhatIfValueLimit. Nothing when they can.
std::optional<std::string> CheckGridAxes(const Owner& scenario, const GridAxis& across,
                                         const GridAxis& down);

struct GridPosition {
  int32_t row = 0;
  int32_t column = 0;
  friend bool operator==(const GridPosition&, const GridPosition&) = default;
};

struct SensitivityGrid {
  GridAxis across;
  GridAxis down;
  const WhatIfInput* across_input = nullptr;
  const WhatIfInput* down_input = nullptr;
  std::vector<int64_t> across_values;  // one per column
  std::vector<int64_t> down_values;    // one per row
  // Row after row: the cell of row r and column c is cells[r * Columns() + c].
  std::vector<WhatIfResult> cells;
  // The scenario's own values of the two inputs, when it holds usable ones.
  std::optional<int64_t> current_across;
  std::optional<int64_t> current_down;
  // False when the run was stopped: the cells not reached are kNotRun.
  bool complete = false;

  int32_t Rows() const { return static_cast<int32_t>(down_values.size()); }
  int32_t Columns() const { return static_cast<int32_t>(across_values.size()); }
  const WhatIfResult& Cell(int32_t row, int32_t column) const {
    return cells[static_cast<size_t>(row) * across_values.size() + static_cast<size_t>(column)];
  }
};

// The map of these axes before any cell is calculated: its inputs and values and the
// scenario's own values, every cell kNotRun; what a window shows while the cells come in.
// Raises 5 for axes that CheckGridAxes refuses.
SensitivityGrid BlankSensitivityGrid(const Owner& scenario, const GridAxis& across,
                                     const GridAxis& down);

// Told of each row of the map as soon as all its cells are calculated: the row's position
// and its cells, column by column, to be copied during the call (they are the map's own).
// Calls come from the pool's threads (the caller's own among them), one at a time, each row
// once, in the order the rows are finished; a row not finished when the run is stopped is
// never told. A window posts the cells on to its own thread, so that the map fills as it is
// calculated. An exception it raises stops the map as a failing cell would.
using GridRowCallback = std::function<void(int32_t row, std::span<const WhatIfResult> cells)>;

// Calculates every cell as `run` says, telling `row_done` (when given) of each row finished.
// A cell whose inputs the checks of `run` refuse, or whose calculation fails, is a failed
// cell with its reason; the map goes on. Raises 10005 for a scenario never saved or loaded
// (as Calculate does) and 5 for axes that CheckGridAxes refuses, with
// "Corvessa.RunSensitivityGrid" in front of the source.
SensitivityGrid RunSensitivityGrid(const Owner& scenario,
                                   const GridAxis& across = DefaultAcrossAxis(),
                                   const GridAxis& down = DefaultDownAxis(),
                                   const WhatIfRun& run = {}, const GridRowCallback& row_done = {});

// Where the verdict flips between two neighbouring cells: between position and position + 1,
// `fraction` of the way from the first (0 when the first cell is exactly even), by straight
// line between their differences, for drawing the zero line. A flip is counted where the
// second cell lies strictly on one side of zero and the first does not, as the break-even
// search counts it; a failed or missing cell breaks the line.
struct ZeroCrossing {
  int32_t position = 0;
  double fraction = 0;
};
std::vector<ZeroCrossing> ZeroCrossingsAlongRow(const SensitivityGrid& grid, int32_t row);
std::vector<ZeroCrossing> ZeroCrossingsAlongColumn(const SensitivityGrid& grid, int32_t column);

// The cell nearest the scenario's own values (the first of two equally near); nothing when
// either value lies outside its axis or the scenario holds no usable value.
std::optional<GridPosition> CurrentScenarioCell(const SensitivityGrid& grid);

}  // namespace corvessa
