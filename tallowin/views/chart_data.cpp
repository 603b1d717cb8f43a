/*
 * Turns a calculated scenario into chart figures. MakeChartData walks both alternatives' yearly
 * results side by side, keeps the running present-value sums and tracks the whole-unit extremes
 * for AxisTicks. YearTicks labels the year axis, and ChartReadout words one year. Both tick
 * functions choose their step through RoundStep and place the ticks with floor and ceiling
 * division.
 */
#include "views/chart_data.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "corvessa/c_calcs.h"
#include "corvessa/results.h"

namespace tallowin {

using corvessa::Currency;

namespace {

// The smallest step of 1, 2 or 5 times a power of ten that `fits`.
int64_t RoundStep(const std::function<bool(int64_t step)>& fits) {
  // Tries 1, 2, 5, 10, 20, 50 and so on; past INT64_MAX / 100 it returns the step without testing
  // it further, so power * 10 and power * 5 never overflow.
  for (int64_t power = 1;; power *= 10) {
    for (int64_t factor : {1, 2, 5}) {
      if (fits(power * factor) || power > INT64_MAX / 100) return power * factor;
    }
  }
}

int64_t FloorDiv(int64_t a, int64_t b) {
  // Division truncates toward zero, so for a positive b a negative inexact quotient is lowered by
  // one: FloorDiv(-7, 5) = -1 - 1 = -2.
  return a / b - (a % b != 0 && a < 0);
}
int64_t CeilDiv(int64_t a, int64_t b) {
  // CeilDiv(7, 5) = -FloorDiv(-7, 5) = 2.
  return -FloorDiv(-a, b);
}

}  // namespace

std::vector<int64_t> AxisTicks(int64_t low, int64_t high) {
  if (high < low) std::swap(low, high);
  if (high == low) {
    // A flat line still gets an axis of its own unit around it.
    low -= 1;
    high += 1;
  }
  // A step the span holds fewer than 8 times; rounding the ends outwards then gives at most
  // 10 ticks.
  const int64_t span = high - low;
  // With low -30 and high 1,250 the span is 1,280: step 100 fits it 12 times, 200 only 6, so ticks
  // run from -200 to 1,400, nine in all.
  const int64_t step = RoundStep([span](int64_t s) { return span / s < 8; });
  std::vector<int64_t> ticks;
  for (int64_t t = FloorDiv(low, step) * step; t <= CeilDiv(high, step) * step; t += step) {
    ticks.push_back(t);
  }
  return ticks;
}

ChartData MakeChartData(const corvessa::Owner& owner, bool cumulative_pv_only) {
  ChartData data;
  data.cumulative_pv_only = cumulative_pv_only;
  const auto& regular = *owner.colAnnualResultsRegular();
  const auto& roth = *owner.colAnnualResultsRoth();
  // Only the years that both collections hold are read, and Item is indexed from 1.
  const int32_t count = std::min(regular.Count(), roth.Count());
  Currency regular_sum;
  Currency roth_sum;
  // Both bounds start at zero, so the axis always takes in zero.
  int64_t low = 0;
  int64_t high = 0;
  for (int32_t i = 1; i <= count; ++i) {
    const corvessa::IraAnnualResult& r = *regular.Item(i);
    const corvessa::IraAnnualResult& t = *roth.Item(i);
    const int16_t index = corvessa::CheckedInt16(i);
    regular_sum += corvessa::c_calcs::IRACalcPV(owner, r, index);
    roth_sum += corvessa::c_calcs::IRACalcPV(owner, t, index);
    ChartYear year{r.Yr(), Currency::FromText(r.StoredBalanceEnd()),
                   Currency::FromText(t.StoredBalanceEnd()), regular_sum, roth_sum};
    const std::array<Currency, 4> values{year.regular_cumulative_pv, year.roth_cumulative_pv,
                                         year.regular_balance, year.roth_balance};
    // The first two values are the cumulative present values, so the compact chart sizes its axis
    // by those alone.
    for (size_t k = 0; k < (cumulative_pv_only ? 2U : 4U); ++k) {
      const Currency v = values[k];
      // Whole units, rounded outwards so that every value lies within the axis.
      const int64_t floor_units = v.raw() / Currency::kScale - (v.raw() % Currency::kScale < 0);
      const int64_t ceil_units = v.raw() / Currency::kScale + (v.raw() % Currency::kScale > 0);
      low = std::min(low, floor_units);
      high = std::max(high, ceil_units);
    }
    data.years.push_back(std::move(year));
  }
  data.ticks = AxisTicks(low, high);
  return data;
}

std::vector<int32_t> YearTicks(int32_t first, int32_t last, int32_t most) {
  if (last < first) std::swap(first, last);
  const int64_t step = RoundStep(
      [&](int64_t s) { return FloorDiv(last, s) - CeilDiv(first, s) + 1 <= std::max(most, 1); });
  std::vector<int32_t> ticks;
  // Labels start at the first multiple of the step not before `first`, so none precedes it.
  for (int64_t year = CeilDiv(first, step) * step; year <= last; year += step) {
    ticks.push_back(static_cast<int32_t>(year));
  }
  return ticks;
}

std::vector<std::string> ChartReadout(const ChartYear& year, bool cumulative_pv_only) {
  std::vector<std::string> lines{year.year};
  if (!cumulative_pv_only) {
    lines.push_back("Regular IRA balance: " + corvessa::DollarForm(year.regular_balance));
    lines.push_back("Roth IRA balance: " + corvessa::DollarForm(year.roth_balance));
  }
  lines.push_back("Regular IRA cumulative PV: " + corvessa::DollarForm(year.regular_cumulative_pv));
  lines.push_back("Roth IRA cumulative PV: " + corvessa::DollarForm(year.roth_cumulative_pv));
  return lines;
}

}  // namespace tallowin
