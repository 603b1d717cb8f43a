#include "reports/chart_data.h"

#include <algorithm>

#include "corvessa/c_calcs.h"
#include "corvessa/results.h"

namespace tallowin {

using corvessa::Currency;

std::vector<int64_t> AxisTicks(int64_t low, int64_t high) {
  if (high < low) std::swap(low, high);
  if (high == low) {
    // A flat line still gets an axis of its own unit around it.
    low -= 1;
    high += 1;
  }
  // The smallest step of 1, 2 or 5 times a power of ten that the span holds fewer than 8
  // times; rounding the ends outwards then gives at most 10 ticks.
  const int64_t span = high - low;
  int64_t step = 1;
  for (int64_t power = 1;; power *= 10) {
    bool found = false;
    for (int64_t factor : {1, 2, 5}) {
      if (span / (power * factor) < 8) {
        step = power * factor;
        found = true;
        break;
      }
    }
    if (found || power > INT64_MAX / 100) break;
  }
  // Round the ends outwards to the step (toward minus infinity for the low end).
  int64_t first = low / step * step;
  if (first > low) first -= step;
  int64_t last = high / step * step;
  if (last < high) last += step;
  std::vector<int64_t> ticks;
  for (int64_t t = first; t <= last; t += step) ticks.push_back(t);
  return ticks;
}

ChartData MakeChartData(const corvessa::Owner& owner) {
  ChartData data;
  const auto& regular = *owner.colAnnualResultsRegular();
  const auto& roth = *owner.colAnnualResultsRoth();
  const int32_t count = std::min(regular.Count(), roth.Count());
  Currency regular_sum;
  Currency roth_sum;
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
    for (Currency v : {year.regular_balance, year.roth_balance, year.regular_cumulative_pv,
                       year.roth_cumulative_pv}) {
      // Whole units, rounded outwards so that every value lies within the axis.
      const int64_t floor_units = v.raw() / Currency::kScale - (v.raw() % Currency::kScale < 0);
      const int64_t ceil_units = v.raw() / Currency::kScale + (v.raw() % Currency::kScale > 0);
      low = std::min(low, floor_units);
      high = std::max(high, ceil_units);
    }
    data.years.push_back(std::move(year));
  }
  data.ticks = AxisTicks(low, high);
  data.break_even = corvessa::FindBreakEvenRetirementRate(owner);
  data.break_even_sentence = corvessa::BreakEvenSentence(data.break_even);
  return data;
}

std::vector<std::string> ChartReadout(const ChartYear& year) {
  return {year.year, "Regular IRA balance: " + corvessa::DollarForm(year.regular_balance),
          "Roth IRA balance: " + corvessa::DollarForm(year.roth_balance),
          "Regular IRA cumulative PV: " + corvessa::DollarForm(year.regular_cumulative_pv),
          "Roth IRA cumulative PV: " + corvessa::DollarForm(year.roth_cumulative_pv)};
}

}  // namespace tallowin
