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
// At most this many rates inside a range of rates at which both NPVs seem equal are
// calculated to confirm it: every 0.01 % of a range up to 0.41 % wide, every 0.05 %, 0.1 %,
// 0.25 %, 0.5 %, 1 % or 2.5 % of a wider one (the sentence then says which).
inline constexpr int32_t kBreakEvenMostConfirmations = 40;
// Each year rounded to the dollar makes the difference step unevenly near zero: it may touch
// zero again or cross back a few dollars and a few hundredths past the change. So the rates
// on each side of the change are calculated one by one, at most this many, while the
// difference is no farther from zero than it is next to the change, or than
// kBreakEvenNearDollars.
inline constexpr int32_t kBreakEvenMostNearRates = 30;
inline constexpr int64_t kBreakEvenNearDollars = 5;

// What the Roth alternative of the scenario is, as the sentence names it: converting the
// traditional IRA (a rollover) or contributing to a Roth IRA (yearly contributions).
enum class ScenarioKind { kConversion, kContribution };
ScenarioKind ScenarioKindOf(const Owner& owner);

struct BreakEven {
  enum class Outcome {
    // rate_hundredths holds the rate at which the leader changes: where the NPV difference
    // (Roth - regular) crosses zero, or reaches zero and stays there, or leaves zero.
    kFound,
    // No sign change between 0.00 and 99.99 %; which alternative leads says `leader`.
    kNoSignChange,
    // The difference rises over part of the range and falls over another, or touches zero
    // and leaves it again to the side it came from: no single rate.
    kNotMonotone,
    // The calculation failed at the rate in rate_hundredths.
    kCalculationFailed,
  };
  enum class Leader { kRoth, kRegular, kEqual };

  Outcome outcome = Outcome::kNoSignChange;
  // The scenario's kind, for the sentence's wording.
  ScenarioKind kind = ScenarioKind::kConversion;
  int32_t rate_hundredths = 0;
  // kFound: whether the Roth alternative leads above the rate (true) or below it (false).
  bool roth_ahead_above = true;
  // kFound: who leads below and above the rates at which both NPVs are equal, and those
  // rates, equal_from to equal_to (-1 when the difference crosses zero between two
  // hundredths without touching it). The rate is equal_to, unless the NPVs stay equal up to
  // the top of the range: then it is equal_from. Both ends are calculated, and the rates
  // between them every equal_step hundredths (1: every rate between them).
  Leader below = Leader::kEqual;
  Leader above = Leader::kEqual;
  int32_t equal_from = -1;
  int32_t equal_to = -1;
  int32_t equal_step = 1;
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
// sign changes, then bisects that step down to 0.01 %; then confirms what the sentence will
// say there: both NPVs equal at the rates between the sides (every 0.01 % of a narrow range,
// a coarser step of a wide one), and the rates next to the change on the side they are said
// to be on. A difference found to leave zero to the side it came from, or to cross back, is
// kNotMonotone. Never raises for a failing calculation (kCalculationFailed instead); works on
// copies of the scenario.
BreakEven FindBreakEvenRetirementRate(const Owner& owner);
// The same search over any difference of the rate in hundredths (the tests give made-up
// ones), for a scenario of the kind given; a numbered error raised by `difference_at` gives
// kCalculationFailed.
BreakEven FindBreakEven(const std::function<Currency(int32_t rate_hundredths)>& difference_at,
                        ScenarioKind kind);

// One sentence for the people reading it, true at every rate it speaks of ("converting" reads
// "contributing" in a contribution scenario):
//  - the Roth IRA leads at every rate above the rate, or at every rate below it:
//    "Break-even tax rate in retirement: 27.35 % (converting to the Roth IRA pays above it)";
//  - otherwise, when the leader changes: the rate and who leads on each side of the rates
//    at which both NPVs are equal, "Break-even tax rate in retirement: 16.66 % (the Roth
//    IRA's NPV is higher below 16.58 %; both NPVs are equal from 16.58 % to 16.66 %; the
//    regular IRA's NPV is higher above 16.66 %)", or, for a range too wide to calculate every
//    rate of, the rates calculated: "... both NPVs are equal at 75.01 %, 99.99 % and every 1 %
//    between)";
//  - "No break-even tax rate in retirement: ..." when one alternative leads at every rate,
//    both are equal at every rate, the difference does not move one way, or the calculation
//    fails.
std::string BreakEvenSentence(const BreakEven& result);

}  // namespace corvessa
