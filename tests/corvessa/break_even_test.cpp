// The break-even tax rate in retirement, checked by its definition: the NPV difference
// (Roth - regular) changes sign between the rate found and the next 0.01 %.
#include "corvessa/break_even.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "corvessa/owner.h"
#include "engine_test_support.h"
#include "scenario_generator.h"
#include "what_if_test_support.h"

namespace corvessa {
namespace {

using engine_test::Inputs;
using engine_test::MakeScenario;
using what_if_test::LoadExample;

int Sign(Currency amount) {
  return amount > Currency() ? 1 : (amount < Currency() ? -1 : 0);
}

// Whether the difference, calculated every `step` hundredths from `from` and at `to`, rises
// somewhere and falls somewhere; or its sign does, when `by_sign` (it leaves zero to the side
// it came from, or crosses zero more than once).
bool MovesBothWays(const std::function<Currency(int32_t)>& difference, int32_t from, int32_t to,
                   int32_t step, bool by_sign) {
  auto value = [&](int32_t r) {
    const Currency d = difference(std::min(r, to));
    return by_sign ? Currency::FromUnits(Sign(d)) : d;
  };
  bool rises = false;
  bool falls = false;
  Currency previous = value(from);
  for (int32_t r = from + step; r < to + step; r += step) {
    const Currency next = value(r);
    rises = rises || next > previous;
    falls = falls || next < previous;
    previous = next;
  }
  return rises && falls;
}

// The rates from the 5 % sample before the last one with the lowest rate's sign to the one
// after the first with the highest rate's sign: where a difference that moves one way between
// the samples changes sign.
std::pair<int32_t, int32_t> AroundTheChange(const std::function<Currency(int32_t)>& difference) {
  const int low_sign = Sign(difference(kBreakEvenLowestRate));
  const int high_sign = Sign(difference(kBreakEvenHighestRate));
  int32_t from = kBreakEvenLowestRate;
  int32_t to = kBreakEvenHighestRate;
  for (int32_t r = kBreakEvenLowestRate; r < kBreakEvenHighestRate; r += kBreakEvenSampleStep) {
    if (Sign(difference(r)) == low_sign) from = r;
  }
  for (int32_t r = kBreakEvenHighestRate / kBreakEvenSampleStep * kBreakEvenSampleStep; r >= 0;
       r -= kBreakEvenSampleStep) {
    if (Sign(difference(r)) == high_sign) to = r;
  }
  return {std::max(kBreakEvenLowestRate, std::min(from, to) - kBreakEvenSampleStep),
          std::min(kBreakEvenHighestRate, std::max(from, to) + kBreakEvenSampleStep)};
}

// The rate found must separate the two sides: at it the difference is zero or on the side
// the alternative left behind, at the next 0.01 % strictly on the other side.
void ExpectBreakEvenByDefinition(const Owner& owner) {
  const BreakEven found = FindBreakEvenRetirementRate(owner);
  ASSERT_EQ(found.outcome, BreakEven::Outcome::kFound) << BreakEvenSentence(found);
  ASSERT_LT(found.rate_hundredths, kBreakEvenHighestRate);
  const Currency at = NpvDifferenceAtRetirementRate(owner, found.rate_hundredths);
  const Currency next = NpvDifferenceAtRetirementRate(owner, found.rate_hundredths + 1);
  SCOPED_TRACE("at " + RateHundredthsText(found.rate_hundredths) + " %: " + at.Text() +
               ", next: " + next.Text());
  if (found.roth_ahead_above) {
    EXPECT_LE(Sign(at), 0);
    EXPECT_EQ(Sign(next), 1);
  } else {
    EXPECT_GE(Sign(at), 0);
    EXPECT_EQ(Sign(next), -1);
  }
}

// Each example's sentence names what its Roth alternative does: contributing to a Roth IRA,
// or converting the traditional IRA.
TEST(BreakEvenTest, ExamplesChangeSignAtTheRateFound) {
  const struct {
    const char* example;
    const char* roth_move;
  } kCases[] = {{"contributions_fixed_withdrawal.qvl", "contributing"},
                {"rollover_2010_spread.qvl", "converting"},
                {"rollover_ira_funds_penalty.qvl", "converting"},
                {"rollover_outside_money.qvl", "converting"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.example);
    auto owner = LoadExample(c.example);
    ExpectBreakEvenByDefinition(*owner);
    const BreakEven found = FindBreakEvenRetirementRate(*owner);
    EXPECT_EQ(BreakEvenSentence(found),
              "Break-even tax rate in retirement: " + RateHundredthsText(found.rate_hundredths) +
                  " % (" + c.roth_move + " to the Roth IRA pays above it)");
  }
}

// Scenarios built input by input: payout by fixed years or fixed dollars, with and without
// nondeductible basis, low and high rates of return and cost of capital.
TEST(BreakEvenTest, BuiltScenariosChangeSignAtTheRateFound) {
  const struct {
    const char* label;
    Inputs inputs;
    bool fixed_years;
  } kCases[] = {
      {"rollover 100,000 in 2012, 25 % now, 20 payout years",
       {{"RolloverYr", "2012"},
        {"RolloverAmount", "100,000"},
        {"ROR", "6"},
        {"CostOfCapital", "4"},
        {"RetirementYear", "2030"},
        {"RetirementPayoutYrs", "20"},
        {"TaxRateCurrent", "25"},
        {"TaxRateInRetirement", "15"},
        {"EstateTaxYr", "2055"}},
       true},
      {"rollover with 30,000 basis, fixed 12,000 a year, 35 % now",
       {{"RolloverYr", "2011"},
        {"RolloverAmount", "250,000"},
        {"RolloverOfNonDedIRAInTotalRollover", "30,000"},
        {"ROR", "5"},
        {"CostOfCapital", "3"},
        {"RetirementYear", "2025"},
        {"RetirementPayoutYearlyDollars", "12,000"},
        {"TaxRateCurrent", "35"},
        {"TaxRateInRetirement", "20"},
        {"EstateTaxYr", "2050"}},
       false},
      {"small rollover, cost of capital above the return",
       {{"RolloverYr", "2014"},
        {"RolloverAmount", "8,000"},
        {"ROR", "2"},
        {"CostOfCapital", "9"},
        {"RetirementYear", "2016"},
        {"RetirementPayoutYrs", "5"},
        {"TaxRateCurrent", "10"},
        {"TaxRateInRetirement", "40"},
        {"EstateTaxYr", "2030"}},
       true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    auto owner = MakeScenario(c.inputs);
    owner->SetIsDistMethodFixedYrs(c.fixed_years);
    ExpectBreakEvenByDefinition(*owner);
  }
}

// Generated scenarios of every kind: each outcome is checked against the differences it
// stands for, so a "no rate" answer must be as true as a rate.
TEST(BreakEvenTest, GeneratedScenariosAnswerTruly) {
  scenarios::ScenarioGenerator generator(20261213);
  std::map<BreakEven::Outcome, int> outcomes;
  for (int n = 0; n < 150; ++n) {
    const scenarios::Generated g = generator.Next();
    SCOPED_TRACE(g.label);
    const BreakEven found = FindBreakEvenRetirementRate(*g.owner);
    ++outcomes[found.outcome];
    auto difference = [&](int32_t rate) { return NpvDifferenceAtRetirementRate(*g.owner, rate); };
    switch (found.outcome) {
      case BreakEven::Outcome::kFound:
        ExpectBreakEvenByDefinition(*g.owner);
        break;
      case BreakEven::Outcome::kNoSignChange: {
        const int low = Sign(difference(kBreakEvenLowestRate));
        const int high = Sign(difference(kBreakEvenHighestRate));
        const int leader = found.leader == BreakEven::Leader::kRoth      ? 1
                           : found.leader == BreakEven::Leader::kRegular ? -1
                                                                         : 0;
        if (leader == 0) {
          // Equal at every rate: both ends equal.
          EXPECT_EQ(low, 0);
          EXPECT_EQ(high, 0);
        } else {
          // Neither end is on the other side of zero from the leader.
          EXPECT_NE(low, -leader);
          EXPECT_NE(high, -leader);
        }
        break;
      }
      case BreakEven::Outcome::kNotMonotone: {
        // Seen at the 5 % samples, or else near zero: at some hundredths around the change
        // (each one is calculated) the difference leaves zero to the side it came from or
        // crosses back.
        const auto [from, to] = AroundTheChange(difference);
        EXPECT_TRUE(MovesBothWays(difference, kBreakEvenLowestRate, kBreakEvenHighestRate,
                                  kBreakEvenSampleStep, false) ||
                    MovesBothWays(difference, from, to, 1, true));
        break;
      }
      case BreakEven::Outcome::kCalculationFailed:
        EXPECT_NE(found.error_number, 0);
        EXPECT_THROW(difference(found.rate_hundredths), Error);
        break;
    }
  }
  // The table above must have found rates, not only refusals.
  EXPECT_GT(outcomes[BreakEven::Outcome::kFound], 20);
}

TEST(BreakEvenTest, LeavesTheScenarioAndItsResultsAlone) {
  auto owner = LoadExample("rollover_2010_spread.qvl");
  owner->Calculate();
  const auto regular = owner->colAnnualResultsRegular();
  const auto summary = owner->oSummaryRoth();
  const std::string npv = summary->StoredNPV();
  const std::string first_balance = regular->Item(1)->StoredBalanceEnd();
  const std::string rate = owner->TaxRateInRetirement();
  const bool dirty = owner->IsDirty();
  const bool editing = owner->IsEditing();

  const BreakEven found = FindBreakEvenRetirementRate(*owner);
  ASSERT_EQ(found.outcome, BreakEven::Outcome::kFound);

  EXPECT_EQ(owner->colAnnualResultsRegular(), regular);
  EXPECT_EQ(owner->oSummaryRoth(), summary);
  EXPECT_EQ(summary->StoredNPV(), npv);
  EXPECT_EQ(regular->Item(1)->StoredBalanceEnd(), first_balance);
  EXPECT_EQ(owner->TaxRateInRetirement(), rate);
  EXPECT_EQ(owner->IsDirty(), dirty);
  EXPECT_EQ(owner->IsEditing(), editing);
}

// Retirement after the estate-tax year: the retirement rate is never applied, so the
// difference is the same at every rate and no rate divides the alternatives.
TEST(BreakEvenTest, NoRateWhenTheRetirementRateIsNeverApplied) {
  auto owner = MakeScenario({{"RolloverYr", "2012"},
                             {"RolloverAmount", "100,000"},
                             {"ROR", "6"},
                             {"RetirementYear", "2060"},
                             {"RetirementPayoutYrs", "10"},
                             {"TaxRateCurrent", "30"},
                             {"TaxRateEstate", "20"},
                             {"TaxRateBeneficiary", "25"},
                             {"EstateTaxYr", "2040"}});
  const BreakEven found = FindBreakEvenRetirementRate(*owner);
  EXPECT_EQ(found.outcome, BreakEven::Outcome::kNoSignChange);
  const Currency difference = NpvDifferenceAtRetirementRate(*owner, 0);
  EXPECT_EQ(NpvDifferenceAtRetirementRate(*owner, 9999), difference);
  EXPECT_EQ(found.leader,
            difference > Currency() ? BreakEven::Leader::kRoth : BreakEven::Leader::kRegular);
  EXPECT_EQ(BreakEvenSentence(found).rfind("No break-even tax rate in retirement: ", 0), 0u)
      << BreakEvenSentence(found);
}

// Contributions with a fixed after-tax payout and no Roth payouts: the NPV difference falls
// from -5,128 at 0 % to -6,277 at 20 %, then rises to 6,271 at 99.99 %. It is not one-way, so
// no rate is given. (Found among generated scenarios.)
TEST(BreakEvenTest, NoRateWhenTheDifferenceRisesAndFalls) {
  auto owner = MakeScenario({{"ContribStartYr", "2025"},
                             {"ContribStopYr", "2031"},
                             {"ContribAnnualAmount", "7,000"},
                             {"ROR", "2"},
                             {"CostOfCapital", "3"},
                             {"RetirementYear", "2028"},
                             {"RetirementPayoutYearlyDollars", "2,439"},
                             {"TaxRateCurrent", "7.42"},
                             {"TaxRateInRetirement", "31.3"},
                             {"TaxRateEstate", "16.66"},
                             {"EstateTaxYr", "2043"},
                             {"TaxRateBeneficiary", "27.27"}});
  owner->SetIsRollover(false);
  owner->SetIsDistMethodFixedYrs(false);
  owner->SetIsOwnerGoing2TakeDistFromRoth(false);
  const BreakEven found = FindBreakEvenRetirementRate(*owner);
  EXPECT_EQ(found.outcome, BreakEven::Outcome::kNotMonotone) << BreakEvenSentence(found);
  EXPECT_NE(BreakEvenSentence(found).find("does not move one way"), std::string::npos);
}

// A calculation that fails at a trial rate gives the rate and the error, never an exception.
TEST(BreakEvenTest, FailingCalculationIsReportedWithItsRate) {
  auto owner = MakeScenario({{"RolloverYr", "2012"},
                             {"RolloverAmount", "100,000"},
                             {"RetirementYear", "2030"},
                             {"RetirementPayoutYrs", "10"},
                             {"EstateTaxYr", "99999"}});
  const BreakEven found = FindBreakEvenRetirementRate(*owner);
  EXPECT_EQ(found.outcome, BreakEven::Outcome::kCalculationFailed);
  EXPECT_EQ(found.rate_hundredths, 0);
  EXPECT_EQ(found.error_number, 6);
}

// Near 16.6 %, as the whole-dollar rounding of each year makes a difference step: +8 at
// 16.57 %, then the values of `steps` from 16.58 % on, then falling by 11 a hundredth again
// after them (the shape found in a contribution scenario, below).
int64_t SteppingNearZero(int32_t r, std::vector<int64_t> steps) {
  const auto count = static_cast<int32_t>(steps.size());
  if (r <= 1657) return 8 + 11 * int64_t{1657 - r};
  if (r < 1658 + count) return steps[static_cast<size_t>(r - 1658)];
  return steps.back() - 1 - 11 * int64_t{r - 1658 - count};
}

// The search over made-up differences of the rate (in whole units), one row per shape a
// difference can take: each row's sentence, and what the result says checked against the
// difference at every rate from 0 to 99.99 %.
TEST(BreakEvenTest, EverySentenceIsTrue) {
  using Difference = std::function<int64_t(int32_t)>;
  const std::string no = "No break-even tax rate in retirement: ";
  const std::string at = "Break-even tax rate in retirement: ";
  const std::string not_one_way =
      no + "the NPV difference does not move one way as the rate rises between 0 % and 99.99 %";
  const struct {
    const char* label;
    Difference difference;
    std::string sentence;
    ScenarioKind kind = ScenarioKind::kConversion;
  } kRows[] = {
      {"crosses zero at 27.35 %", [](int32_t r) { return r - 2735; },
       at + "27.35 % (converting to the Roth IRA pays above it)"},
      {"crosses between 27.35 and 27.36 % without touching zero",
       [](int32_t r) { return 2 * r - 5471; },
       at + "27.35 % (converting to the Roth IRA pays above it)"},
      {"falls through zero at 40 %", [](int32_t r) { return 4000 - r; },
       at + "40 % (converting to the Roth IRA pays below it)"},
      {"contributions: crosses zero at 27.35 %", [](int32_t r) { return r - 2735; },
       at + "27.35 % (contributing to the Roth IRA pays above it)", ScenarioKind::kContribution},
      {"contributions: falls through zero at 40 %", [](int32_t r) { return 4000 - r; },
       at + "40 % (contributing to the Roth IRA pays below it)", ScenarioKind::kContribution},
      {"contributions: equal at 0 % alone, then the regular IRA leads",
       [](int32_t r) { return -r; },
       at + "0 % (both NPVs are equal at 0 %; the regular IRA's NPV is higher above 0 %)",
       ScenarioKind::kContribution},
      {"jumps across zero from +8 to -3 and steps on below zero",
       [](int32_t r) {
         return SteppingNearZero(r, {-3, -3, -2, -2, -1, -1, -1, -2, -2});
       },
       at + "16.57 % (converting to the Roth IRA pays below it)"},
      {"jumps across zero and stays at -3 for a while",
       [](int32_t r) { return r <= 1657 ? 8 + 11 * (1657 - r) : -3 - (r - 1658) / 40; },
       at + "16.57 % (converting to the Roth IRA pays below it)"},
      {"rises from zero, steps to 4 and back to zero at 0.04 % (as a small scenario did)",
       [](int32_t r) {
         const int64_t first[] = {0, 0, 1, 4, 0, 0, 1, 3, 6, 9, 10, 12};
         return r < 12 ? first[r] : 12 + (r - 11);
       },
       not_one_way},
      {"crosses from +3 to -1 at 50 %, steps to -4 and back to zero at 50.02 %",
       [](int32_t r) {
         const int64_t after[] = {-1, -4, 0};
         return r < 5000 ? 3 + 2 * int64_t{4999 - r} : r < 5003 ? after[r - 5000] : -6 - (r - 5003);
       },
       not_one_way},
      {"jumps across zero, touches it at 16.65 and 16.66 % and leaves it below again",
       [](int32_t r) {
         return SteppingNearZero(r, {-3, -3, -2, -2, -1, -1, -1, 0, 0});
       },
       not_one_way},
      {"jumps across zero, touches it at 16.63 % (where the search looks) and leaves it",
       [](int32_t r) {
         return SteppingNearZero(r, {-3, -3, -2, -2, -1, 0, -1, -1, -1});
       },
       not_one_way},
      {"both equal from 16.58 to 16.66 %",
       [](int32_t r) {
         return SteppingNearZero(r, {0, 0, 0, 0, 0, 0, 0, 0, 0});
       },
       at + "16.66 % (the Roth IRA's NPV is higher below 16.58 %; both NPVs are equal from "
            "16.58 % to 16.66 %; the regular IRA's NPV is higher above 16.66 %)"},
      {"equal from 16.58 to 16.66 % but for 16.62 %",
       [](int32_t r) {
         return SteppingNearZero(r, {0, 0, 0, 0, 1, 0, 0, 0, 0});
       },
       not_one_way},
      {"reaches zero at 75.01 % and stays there", [](int32_t r) { return std::min(0, r - 7501); },
       at + "75.01 % (the regular IRA's NPV is higher below 75.01 %; both NPVs are equal at "
            "75.01 %, 99.99 % and every 1 % between)"},
      {"falls to zero at 30 % and stays there", [](int32_t r) { return std::max(0, 3000 - r); },
       at + "30 % (the Roth IRA's NPV is higher below 30 %; both NPVs are equal at 30 %, "
            "99.99 % and every 2.5 % between)"},
      {"falls to zero at 99.6 % and stays there", [](int32_t r) { return std::max(0, 9960 - r); },
       at + "99.6 % (the Roth IRA's NPV is higher below 99.6 %; both NPVs are equal from "
            "99.6 % to 99.99 %)"},
      {"reaches zero only at 99.99 %", [](int32_t r) { return r - 9999; },
       at + "99.99 % (the regular IRA's NPV is higher below 99.99 %; both NPVs are equal at "
            "99.99 %)"},
      {"equal from 60 to 75.01 %, then the Roth IRA leads: what the plain sentence says holds",
       [](int32_t r) { return r < 6000 ? r - 6000 : std::max(0, r - 7501); },
       at + "75.01 % (converting to the Roth IRA pays above it)"},
      {"the Roth IRA leads below 60 %, equal up to 75.01 %, then the regular IRA leads",
       [](int32_t r) { return r < 6000 ? 6000 - r : std::min(0, 7501 - r); },
       at + "75.01 % (the Roth IRA's NPV is higher below 60 %; both NPVs are equal at 60 %, "
            "75.01 % and every 0.5 % between; the regular IRA's NPV is higher above 75.01 %)"},
      {"equal from 60 to 75.01 % but for 71 %, where the Roth IRA leads again",
       [](int32_t r) { return r < 6000    ? 6000 - r
                              : r == 7100 ? 1
                                          : std::min(0, 7501 - r); },
       not_one_way},
      {"equal up to 40 %, then the regular IRA leads",
       [](int32_t r) { return std::min(0, 4000 - r); },
       at + "40 % (both NPVs are equal at 0 %, 40 % and every 1 % between; the regular IRA's "
            "NPV is higher above 40 %)"},
      {"equal at 0 % alone, then the Roth IRA leads", [](int32_t r) { return r; },
       at + "0 % (converting to the Roth IRA pays above it)"},
      {"equal at 0 % alone, then the regular IRA leads", [](int32_t r) { return -r; },
       at + "0 % (both NPVs are equal at 0 %; the regular IRA's NPV is higher above 0 %)"},
      {"touches zero at 50 % and leaves it again", [](int32_t r) { return -std::abs(r - 5000); },
       not_one_way},
      {"equal at every rate", [](int32_t) { return 0; },
       no + "both NPVs are equal at every rate between 0 % and 99.99 %"},
      {"the Roth IRA leads at every rate", [](int32_t r) { return 100 + r; },
       no + "the Roth IRA's NPV is higher at every rate between 0 % and 99.99 %"},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.label);
    std::set<int32_t> calculated;
    const BreakEven found = FindBreakEven(
        [&](int32_t r) {
          calculated.insert(r);
          return Currency::FromUnits(row.difference(r));
        },
        row.kind);
    EXPECT_EQ(BreakEvenSentence(found), row.sentence);
    auto leader_at = [&](int32_t r) {
      const int64_t d = row.difference(r);
      return d > 0 ? BreakEven::Leader::kRoth
                   : (d < 0 ? BreakEven::Leader::kRegular : BreakEven::Leader::kEqual);
    };
    if (found.outcome == BreakEven::Outcome::kNotMonotone) {
      // The difference turns back somewhere: it rises at some rate and falls at another.
      bool rises = false;
      bool falls = false;
      for (int32_t r = kBreakEvenLowestRate; r < kBreakEvenHighestRate; ++r) {
        rises = rises || row.difference(r + 1) > row.difference(r);
        falls = falls || row.difference(r + 1) < row.difference(r);
      }
      EXPECT_TRUE(rises && falls);
    }
    if (found.outcome != BreakEven::Outcome::kFound) continue;
    // As many calculations as the samples and one bisection, and the first rate on each side
    // of the change; a second bisection finds where the NPVs start being equal over a range,
    // whose rates between are then calculated too. A difference that stays close to zero
    // near the change costs more (the row that stays at -3).
    const bool equal_over_a_range = found.equal_from >= 0 && found.equal_from < found.equal_to;
    EXPECT_LE(calculated.size(), equal_over_a_range ? 41u + kBreakEvenMostConfirmations
                                                    : 32u + 2 * kBreakEvenMostNearRates);
    // Who leads at each rate is what the result says: `below` under the equal rates (or up
    // to the rate, when the difference jumps over zero), equal from equal_from to equal_to,
    // `above` beyond.
    const int32_t last_below = found.equal_from >= 0 ? found.equal_from - 1 : found.rate_hundredths;
    const int32_t first_above =
        found.equal_from >= 0 ? found.equal_to + 1 : found.rate_hundredths + 1;
    for (int32_t r = kBreakEvenLowestRate; r <= kBreakEvenHighestRate; ++r) {
      const BreakEven::Leader expected = r <= last_below    ? found.below
                                         : r >= first_above ? found.above
                                                            : BreakEven::Leader::kEqual;
      if (leader_at(r) != expected) {
        ADD_FAILURE() << "not as the result says at " << RateHundredthsText(r) << " %";
        break;
      }
    }
  }
}

// A contribution scenario whose difference crosses zero at 16.57 %, comes back to it at
// 16.65 % and 16.66 % and leaves it again to the same side: no single rate divides the
// alternatives. The differences at those rates are what silent runs of the scenario at each
// rate gave (Roth NPV minus regular NPV of their reports).
TEST(BreakEvenTest, ScenarioThatTouchesZeroAndLeavesItHasNoRate) {
  Owner owner;
  owner.Load(VANTRELL_TEST_DATA "/break_even_touches_zero.qvl");
  const struct {
    int32_t rate;
    int64_t difference;
  } kSeen[] = {{1657, 8},  {1658, -3}, {1659, -3}, {1660, -2},
               {1662, -1}, {1665, 0},  {1666, 0},  {1667, -1}};
  for (const auto& seen : kSeen) {
    EXPECT_EQ(NpvDifferenceAtRetirementRate(owner, seen.rate), Currency::FromUnits(seen.difference))
        << RateHundredthsText(seen.rate);
  }
  const BreakEven found = FindBreakEvenRetirementRate(owner);
  EXPECT_EQ(found.outcome, BreakEven::Outcome::kNotMonotone);
  EXPECT_EQ(BreakEvenSentence(found),
            "No break-even tax rate in retirement: the NPV difference does not move one way as "
            "the rate rises between 0 % and 99.99 %");
}

TEST(BreakEvenTest, RateTexts) {
  const struct {
    int32_t hundredths;
    const char* text;
  } kCases[] = {{0, "0"}, {5, "0.05"}, {50, "0.5"}, {2735, "27.35"}, {500, "5"}, {9999, "99.99"}};
  for (const auto& c : kCases) EXPECT_EQ(RateHundredthsText(c.hundredths), c.text);
}

}  // namespace
}  // namespace corvessa
