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

#include "corvessa/owner.h"
#include "engine_test_support.h"
#include "scenario_generator.h"
#include "what_if_test_support.h"

namespace corvessa {
namespace {

using engine_test::Inputs;
using engine_test::MakeScenario;
using what_if_test::kExamples;
using what_if_test::LoadExample;

int Sign(Currency amount) {
  return amount > Currency() ? 1 : (amount < Currency() ? -1 : 0);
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

TEST(BreakEvenTest, ExamplesChangeSignAtTheRateFound) {
  for (const char* name : kExamples) {
    SCOPED_TRACE(name);
    auto owner = LoadExample(name);
    ExpectBreakEvenByDefinition(*owner);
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
        bool rises = false;
        bool falls = false;
        Currency previous = difference(kBreakEvenLowestRate);
        for (int32_t r = kBreakEvenSampleStep; r <= kBreakEvenHighestRate;
             r = r + kBreakEvenSampleStep > kBreakEvenHighestRate && r != kBreakEvenHighestRate
                     ? kBreakEvenHighestRate
                     : r + kBreakEvenSampleStep) {
          const Currency next = difference(r);
          rises = rises || next > previous;
          falls = falls || next < previous;
          previous = next;
        }
        EXPECT_TRUE(rises && falls);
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

// The search over made-up differences of the rate (in whole units), one row per shape a
// one-way difference can take: each row's sentence, and what the result says checked against
// the difference at every rate from 0 to 99.99 %.
TEST(BreakEvenTest, EverySentenceIsTrue) {
  using Difference = std::function<int64_t(int32_t)>;
  const std::string no = "No break-even tax rate in retirement: ";
  const std::string at = "Break-even tax rate in retirement: ";
  const struct {
    const char* label;
    Difference difference;
    std::string sentence;
  } kRows[] = {
      {"crosses zero at 27.35 %", [](int32_t r) { return r - 2735; },
       at + "27.35 % (converting to the Roth IRA pays above it)"},
      {"crosses between 27.35 and 27.36 % without touching zero",
       [](int32_t r) { return 2 * r - 5471; },
       at + "27.35 % (converting to the Roth IRA pays above it)"},
      {"falls through zero at 40 %", [](int32_t r) { return 4000 - r; },
       at + "40 % (converting to the Roth IRA pays below it)"},
      {"reaches zero at 75.01 % and stays there", [](int32_t r) { return std::min(0, r - 7501); },
       at + "75.01 % (the regular IRA's NPV is higher below 75.01 %; both NPVs are equal from "
            "75.01 % to 99.99 %)"},
      {"falls to zero at 30 % and stays there", [](int32_t r) { return std::max(0, 3000 - r); },
       at + "30 % (the Roth IRA's NPV is higher below 30 %; both NPVs are equal from 30 % to "
            "99.99 %)"},
      {"reaches zero only at 99.99 %", [](int32_t r) { return r - 9999; },
       at + "99.99 % (the regular IRA's NPV is higher below 99.99 %; both NPVs are equal at "
            "99.99 %)"},
      {"equal from 60 to 75.01 %, then the Roth IRA leads: what the plain sentence says holds",
       [](int32_t r) { return r < 6000 ? r - 6000 : std::max(0, r - 7501); },
       at + "75.01 % (converting to the Roth IRA pays above it)"},
      {"the Roth IRA leads below 60 %, equal up to 75.01 %, then the regular IRA leads",
       [](int32_t r) { return r < 6000 ? 6000 - r : std::min(0, 7501 - r); },
       at + "75.01 % (the Roth IRA's NPV is higher below 60 %; both NPVs are equal from 60 % to "
            "75.01 %; the regular IRA's NPV is higher above 75.01 %)"},
      {"equal up to 40 %, then the regular IRA leads",
       [](int32_t r) { return std::min(0, 4000 - r); },
       at + "40 % (both NPVs are equal from 0 % to 40 %; the regular IRA's NPV is higher above "
            "40 %)"},
      {"equal at 0 % alone, then the Roth IRA leads", [](int32_t r) { return r; },
       at + "0 % (converting to the Roth IRA pays above it)"},
      {"equal at 0 % alone, then the regular IRA leads", [](int32_t r) { return -r; },
       at + "0 % (both NPVs are equal at 0 %; the regular IRA's NPV is higher above 0 %)"},
      {"touches zero at 50 % and leaves it again", [](int32_t r) { return -std::abs(r - 5000); },
       no + "the NPV difference does not move one way as the rate rises between 0 % and "
            "99.99 %"},
      {"equal at every rate", [](int32_t) { return 0; },
       no + "both NPVs are equal at every rate between 0 % and 99.99 %"},
      {"the Roth IRA leads at every rate", [](int32_t r) { return 100 + r; },
       no + "the Roth IRA's NPV is higher at every rate between 0 % and 99.99 %"},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.label);
    std::set<int32_t> calculated;
    const BreakEven found = FindBreakEven([&](int32_t r) {
      calculated.insert(r);
      return Currency::FromUnits(row.difference(r));
    });
    EXPECT_EQ(BreakEvenSentence(found), row.sentence);
    // As many calculations as the samples and one bisection; a second one finds where the
    // NPVs start being equal over a range.
    const bool equal_over_a_range = found.equal_from >= 0 && found.equal_from < found.equal_to;
    EXPECT_LE(calculated.size(), equal_over_a_range ? 40u : 30u);
    if (found.outcome != BreakEven::Outcome::kFound) continue;
    auto leader_at = [&](int32_t r) {
      const int64_t d = row.difference(r);
      return d > 0 ? BreakEven::Leader::kRoth
                   : (d < 0 ? BreakEven::Leader::kRegular : BreakEven::Leader::kEqual);
    };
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
      ASSERT_EQ(leader_at(r), expected) << "at " << RateHundredthsText(r) << " %";
    }
  }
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
