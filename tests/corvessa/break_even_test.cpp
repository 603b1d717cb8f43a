// The break-even tax rate in retirement, checked by its definition: the NPV difference
// (Roth - regular) changes sign between the rate found and the next 0.01 %.
#include "corvessa/break_even.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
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

TEST(BreakEvenTest, RateTexts) {
  const struct {
    int32_t hundredths;
    const char* text;
  } kCases[] = {{0, "0"}, {5, "0.05"}, {50, "0.5"}, {2735, "27.35"}, {500, "5"}, {9999, "99.99"}};
  for (const auto& c : kCases) EXPECT_EQ(RateHundredthsText(c.hundredths), c.text);
}

}  // namespace
}  // namespace corvessa
