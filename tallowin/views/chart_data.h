#pragma once
// What the chart of a calculated scenario draws, taken from the same results the reports
// read: each year's ending balance of both alternatives and their cumulative discounted net
// cash flow (the running sum of the engine's yearly present values, ending at each
// alternative's NPV), with the axis ticks. The break-even tax rate in retirement written
// under it is searched apart (corvessa/break_even.h), as it takes many calculations.
#include <cstdint>
#include <string>
#include <vector>

#include "corvessa/money.h"
#include "corvessa/owner.h"

namespace tallowin {

struct ChartYear {
  std::string year;
  corvessa::Currency regular_balance;
  corvessa::Currency roth_balance;
  corvessa::Currency regular_cumulative_pv;
  corvessa::Currency roth_cumulative_pv;
};

struct ChartData {
  std::vector<ChartYear> years;
  // Drawn: only the two cumulative discounted net cash flows (the dashboard's compact chart),
  // or the balances too.
  bool cumulative_pv_only = false;
  // The value axis: whole-unit ticks from the lowest to the highest, evenly spaced by 1, 2 or
  // 5 times a power of ten, taking in every value and zero.
  std::vector<int64_t> ticks;
};

// Reads a calculated scenario (both alternatives have the same years). With
// `cumulative_pv_only` the value axis takes in the cumulative discounted net cash flows alone.
ChartData MakeChartData(const corvessa::Owner& owner, bool cumulative_pv_only = false);

// Evenly spaced whole-unit ticks covering low..high (low <= 0 <= high is not required).
std::vector<int64_t> AxisTicks(int64_t low, int64_t high);

// The years labelled on the year axis from `first` to `last`: the multiples of a round step
// (1, 2 or 5 times a power of ten), the smallest step that gives at most `most` labels.
std::vector<int32_t> YearTicks(int32_t first, int32_t last, int32_t most);

// The read-out of one year, a line per figure ("2035", "Regular balance: $12,345", ...); with
// `cumulative_pv_only` the balances are left out, as the compact chart draws none.
std::vector<std::string> ChartReadout(const ChartYear& year, bool cumulative_pv_only = false);

}  // namespace tallowin
