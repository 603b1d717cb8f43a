#pragma once
// The break-even tax rate in retirement: the TaxRateInRetirement at which converting stops
// paying, that is where the Roth alternative's NPV meets the regular one's, every other input
// as entered.
//
// Rates are searched in hundredths of a percent from 0.00 to 99.99 %: at 100 % a fixed-dollar
// payout's gross-up divides by zero, so the top of the range is 99.99 % for every scenario.
#include <cstdint>
#include <functional>
#include <string>

#include "corvessa/money.h"
#include "corvessa/owner.h"

namespace corvessa {

inline constexpr int32_t kBreakEvenLowestRate = 0;      // 0.00 %
inline constexpr int32_t kBreakEvenHighestRate = 9999;  // 99.99 %
// The rates sampled before the bisection: every 5 %. Each sample is a whole calculation, so
// the step weighs the check that the difference moves one way against the time a scenario of
// thousands of years takes (21 samples and 9 bisection steps: 30 calculations).
inline constexpr int32_t kBreakEvenSampleStep = 500;

struct BreakEven {
  enum class Outcome {
    // rate_hundredths holds the rate at which the leader changes: where the NPV difference
    // (Roth - regular) crosses zero, or reaches zero and stays there, or leaves zero.
    kFound,
    // No sign change between 0.00 and 99.99 %; which alternative leads says `leader`.
    kNoSignChange,
    // The difference rises over part of the range and falls over another: no single rate.
    kNotMonotone,
    // The calculation failed at the rate in rate_hundredths.
    kCalculationFailed,
  };
  enum class Leader { kRoth, kRegular, kEqual };

  Outcome outcome = Outcome::kNoSignChange;
  int32_t rate_hundredths = 0;
  // kFound: whether the Roth alternative leads above the rate (true) or below it (false).
  bool roth_ahead_above = true;
  // kFound: who leads below and above the rates at which both NPVs are equal, and those
  // rates, equal_from to equal_to (-1 when the difference crosses zero between two
  // hundredths without touching it). The rate is equal_to, unless the NPVs stay equal up to
  // the top of the range: then it is equal_from.
  Leader below = Leader::kEqual;
  Leader above = Leader::kEqual;
  int32_t equal_from = -1;
  int32_t equal_to = -1;
  // kNoSignChange: the alternative ahead at every rate searched.
  Leader leader = Leader::kEqual;
  // kCalculationFailed: the error number and its description.
  int32_t error_number = 0;
  std::string error_description;
};

// A rate in hundredths of a percent as the scenario's rate text: 2735 -> "27.35", 500 -> "5".
std::string RateHundredthsText(int32_t rate_hundredths);

// The Roth alternative's NPV minus the regular alternative's with TaxRateInRetirement set to
// the rate, on a copy of the scenario; the scenario and its results are left as they are.
// Raises the calculation's error when it fails.
Currency NpvDifferenceAtRetirementRate(const Owner& owner, int32_t rate_hundredths);

// Samples every 5 % (and 99.99 %) to see that the difference moves one way only and where its
// sign changes, then bisects that step down to 0.01 %. Never raises for a
// failing calculation (kCalculationFailed instead); works on copies of the scenario.
BreakEven FindBreakEvenRetirementRate(const Owner& owner);
// The same search over any difference of the rate in hundredths (the tests give made-up
// ones); a numbered error raised by `difference_at` gives kCalculationFailed.
BreakEven FindBreakEven(const std::function<Currency(int32_t rate_hundredths)>& difference_at);

// One sentence for the people reading it, true in every case:
//  - the Roth IRA leads at every rate above the rate, or at every rate below it:
//    "Break-even tax rate in retirement: 27.35 % (converting to the Roth IRA pays above it)";
//  - otherwise, when the leader changes: the rate and who leads on each side of the rates
//    at which both NPVs are equal, "Break-even tax rate in retirement: 75.01 % (the regular
//    IRA's NPV is higher below 75.01 %; both NPVs are equal from 75.01 % to 99.99 %)";
//  - "No break-even tax rate in retirement: ..." when one alternative leads at every rate,
//    both are equal at every rate, the difference moves both ways, or the calculation fails.
std::string BreakEvenSentence(const BreakEven& result);

}  // namespace corvessa
