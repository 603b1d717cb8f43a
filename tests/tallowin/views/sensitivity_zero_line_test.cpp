// The line drawn where the verdict flips on the sensitivity map: through the flips the
// library finds between neighbouring cells, out to the map's edges, and broken by a cell
// without figures.
#include "views/sensitivity_zero_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "corvessa/money.h"

namespace tallowin {
namespace {

using corvessa::WhatIfResult;

// The difference that stands for a failed cell.
constexpr int kFailed = 999999;

// A map over the tax rate in retirement and the rate of return whose cells have the
// differences given row by row (whole units); an empty entry is a failed cell.
corvessa::SensitivityGrid GridOf(std::initializer_list<std::initializer_list<int>> rows) {
  corvessa::SensitivityGrid grid;
  grid.across_input = corvessa::FindWhatIfInput("TaxRateInRetirement");
  grid.down_input = corvessa::FindWhatIfInput("ROR");
  for (const auto& row : rows) {
    grid.down_values.push_back(static_cast<int64_t>(grid.down_values.size()));
    grid.across_values.resize(row.size());
    for (int difference : row) {
      WhatIfResult cell;
      if (difference == kFailed) {
        cell.status = WhatIfResult::Status::kCalculationFailed;
      } else {
        cell.status = WhatIfResult::Status::kCalculated;
        cell.difference = corvessa::Currency::FromUnits(difference);
      }
      grid.cells.push_back(cell);
    }
  }
  return grid;
}

// The segments' ends, each segment written from its upper (then left) end.
std::vector<std::vector<double>> Ends(const std::vector<MapSegment>& line) {
  std::vector<std::vector<double>> ends;
  for (MapSegment s : line) {
    if (std::tie(s.to.row, s.to.column) < std::tie(s.from.row, s.from.column)) {
      std::swap(s.from, s.to);
    }
    ends.push_back({s.from.row, s.from.column, s.to.row, s.to.column});
  }
  std::sort(ends.begin(), ends.end());
  return ends;
}

TEST(SensitivityZeroLineTest, RunsDownThePlaceOfTheFlip) {
  // The verdict flips a quarter of the way from the first column to the second in every row.
  const auto line = ZeroLineSegments(GridOf({{-1, 3, 5}, {-1, 3, 5}, {-1, 3, 5}}));
  const std::vector<std::vector<double>> expected = {
      {-0.5, 0.25, 0, 0.25}, {0, 0.25, 1, 0.25}, {1, 0.25, 2, 0.25}, {2, 0.25, 2.5, 0.25}};
  EXPECT_EQ(Ends(line), expected);
}

TEST(SensitivityZeroLineTest, TurnsWhereItCrossesAColumn) {
  // Along the rows the flip moves from between columns 0 and 1 to between 1 and 2; down
  // column 1 it flips halfway between the rows.
  const auto line = ZeroLineSegments(GridOf({{-1, 1, 1}, {-1, -1, 1}}));
  const std::vector<std::vector<double>> expected = {
      {-0.5, 0.5, 0, 0.5}, {0, 0.5, 0.5, 1}, {0.5, 1, 1, 1.5}, {1, 1.5, 1.5, 1.5}};
  EXPECT_EQ(Ends(line), expected);
}

TEST(SensitivityZeroLineTest, StopsAtCellsWithoutFigures) {
  const auto line = ZeroLineSegments(GridOf({{-1, 1}, {-1, kFailed}}));
  const std::vector<std::vector<double>> expected = {{-0.5, 0.5, 0, 0.5}};
  EXPECT_EQ(Ends(line), expected);
  EXPECT_TRUE(ZeroLineSegments(GridOf({{1, 2}, {3, 4}})).empty());
}

}  // namespace
}  // namespace tallowin
