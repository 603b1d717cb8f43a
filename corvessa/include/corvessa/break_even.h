#pragma once
// The break-even tax rate in retirement: the TaxRateInRetirement at which converting stops
// paying, that is where the Roth alternative's NPV meets the regular one's, every other input
// as entered.
//
// Rates are searched in hundredths of a percent from 0.00 to 99.99 %: at 100 % a fixed-dollar
// payout's gross-up divides by zero, so the top of the range is 99.99 % for every scenario.
#include <cstdint>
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
    // rate_hundredths holds the rate: the NPV difference (Roth - regular) is on one side of
    // zero (or zero) at that rate and strictly on the other at the next 0.01 %.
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

// One sentence for the people reading it, such as
// "Break-even tax rate in retirement: 27.35 % (converting pays above it)".
std::string BreakEvenSentence(const BreakEven& result);

}  // namespace corvessa
