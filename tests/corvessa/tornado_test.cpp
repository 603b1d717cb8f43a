// What the verdict hinges on: each bar against two whole calculations of scenario files,
// the inputs each kind of scenario gets, the steps and their bounds, and a scenario whose own
// calculation fails.
#include "corvessa/tornado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "corvessa/error.h"
#include "engine_test_support.h"
#include "what_if_test_support.h"

namespace corvessa {
namespace {

using engine_test::ErrorOf;
using what_if_test::FiguresThroughFile;
using what_if_test::kExamples;
using what_if_test::LoadExample;
using what_if_test::SavedScenario;
using what_if_test::ScratchFolder;

std::vector<std::string> Properties(const Tornado& tornado) {
  std::vector<std::string> names;
  for (const TornadoBar& bar : tornado.bars) names.emplace_back(bar.input->property);
  return names;
}

// Every bar's two changes are the differences of whole calculations: the scenario with the
// input typed at the bar's value, saved, loaded and calculated, minus the scenario itself.
// Bars are sorted by size, and a bar flips where the sign of the difference changes.
void ExpectBarsEqualWholeCalculations(const Owner& owner, const TornadoSteps& steps,
                                      const ScratchFolder& folder) {
  const Tornado tornado = RunTornado(owner, steps);
  ASSERT_TRUE(tornado.complete);
  ASSERT_TRUE(tornado.base.Calculated()) << tornado.base.reason;
  const Currency base = FiguresThroughFile(owner, {}, folder.File("base.qvl")).difference;
  EXPECT_EQ(tornado.base.difference, base);
  ASSERT_FALSE(tornado.bars.empty());
  for (size_t i = 0; i < tornado.bars.size(); ++i) {
    const TornadoBar& bar = tornado.bars[i];
    SCOPED_TRACE(std::string(bar.input->caption) + " " + bar.down.value + " / " + bar.up.value);
    if (i > 0) {
      EXPECT_GE(tornado.bars[i - 1].size, bar.size);
    }
    EXPECT_EQ(bar.value, owner.GetProperty(bar.input->property));
    for (const TornadoEnd* end : {&bar.down, &bar.up}) {
      ASSERT_TRUE(end->result.Calculated()) << end->result.reason;
      const Currency difference =
          FiguresThroughFile(owner, {{std::string(bar.input->property), end->value}},
                             folder.File("moved.qvl"))
              .difference;
      EXPECT_EQ(end->result.difference, difference);
      EXPECT_EQ(end->change, difference - base);
      EXPECT_EQ(end->flips, VerdictSign(difference) != VerdictSign(base));
      EXPECT_LE(end->change > Currency() ? end->change : -end->change, bar.size);
    }
  }
}

TEST(TornadoTest, BarsEqualTheDifferencesOfTwoWholeCalculations) {
  ScratchFolder folder;
  for (const char* name : kExamples) {
    SCOPED_TRACE(name);
    ExpectBarsEqualWholeCalculations(*LoadExample(name), TornadoSteps{}, folder);
  }
  // Steps of the person's own choosing: a point, 10 %, a year.
  ExpectBarsEqualWholeCalculations(
      *LoadExample("rollover_ira_funds_penalty.qvl"),
      {.rate_hundredths = 100, .amount_percent_hundredths = 1000, .years = 1}, folder);
}

// The inputs of each kind of scenario, and the values their ends take by default.
TEST(TornadoTest, EachScenarioGetsTheInputsItUses) {
  const Tornado rollover = RunTornado(*LoadExample("rollover_2010_spread.qvl"));
  std::vector<std::string> names = Properties(rollover);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"CostOfCapital", "EstateTaxYr", "ROR", "RetirementPayoutYrs",
                                      "RetirementYear", "RolloverAmount",
                                      "RolloverOfNonDedIRAInTotalRollover", "TaxRateBeneficiary",
                                      "TaxRateCurrent", "TaxRateEstate", "TaxRateInRetirement"}));

  const Tornado contributions = RunTornado(*LoadExample("contributions_fixed_withdrawal.qvl"));
  names = Properties(contributions);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{
                       "ContribAnnualAmount", "CostOfCapital", "EstateTaxYr", "ROR",
                       "RetirementPayoutYearlyDollars", "RetirementYear", "TaxRateBeneficiary",
                       "TaxRateCurrent", "TaxRateEstate", "TaxRateInRetirement"}));

  const struct {
    const char* property;
    const char* value;
    const char* down;
    const char* up;
  } kEnds[] = {
      {"ROR", "6", "4", "8"},
      {"RolloverAmount", "150,000", "120,000", "180,000"},
      {"RolloverOfNonDedIRAInTotalRollover", "0", "0", "0"},
      {"RetirementYear", "2030", "2025", "2035"},
      {"RetirementPayoutYrs", "15", "10", "20"},
  };
  for (const auto& e : kEnds) {
    SCOPED_TRACE(e.property);
    const TornadoBar* bar = nullptr;
    for (const TornadoBar& b : rollover.bars) {
      if (b.input->property == e.property) bar = &b;
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value, e.value);
    EXPECT_EQ(bar->down.value, e.down);
    EXPECT_EQ(bar->up.value, e.up);
  }
}

// A move stops at the input's floor or ceiling unless the value already lies beyond it, and
// an amount moves by a share taken by the money rules, presented in whole units.
TEST(TornadoTest, MovesStopAtTheInputsBounds) {
  ScratchFolder folder;
  auto owner = SavedScenario(folder, {{"RolloverYr", "2012"},
                                      {"RolloverAmount", "12,345"},
                                      {"ROR", "-1"},
                                      {"CostOfCapital", "1.5"},
                                      {"RetirementYear", "2020"},
                                      {"RetirementPayoutYrs", "3"},
                                      {"TaxRateCurrent", "99"},
                                      {"TaxRateInRetirement", "0.5"},
                                      {"TaxRateEstate", "100"},
                                      {"TaxRateBeneficiary", "104"},
                                      {"EstateTaxYr", "2040"}});
  const Tornado tornado = RunTornado(*owner);
  ASSERT_TRUE(tornado.base.Calculated()) << tornado.base.reason;
  const struct {
    const char* property;
    const char* down;
    const char* up;
  } kCases[] = {
      {"ROR", "-3", "1"},                     // a return may be negative
      {"CostOfCapital", "0", "3.5"},          // stops at 0 %
      {"TaxRateCurrent", "97", "100"},        // stops at 100 %
      {"TaxRateInRetirement", "0", "2.5"},    // stops at 0 %
      {"TaxRateEstate", "98", "100"},         // at 100 % already: up stays
      {"TaxRateBeneficiary", "102", "104"},   // already above 100 %: not moved further up
      {"RetirementPayoutYrs", "1", "8"},      // at least one year
      {"RolloverAmount", "9,876", "14,814"},  // 12,345 x 0.8 and x 1.2
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.property);
    bool found = false;
    for (const TornadoBar& bar : tornado.bars) {
      if (bar.input->property != c.property) continue;
      found = true;
      EXPECT_EQ(bar.down.value, c.down);
      EXPECT_EQ(bar.up.value, c.up);
    }
    EXPECT_TRUE(found);
  }
  ExpectBarsEqualWholeCalculations(*owner, TornadoSteps{}, folder);
}

TEST(TornadoTest, InputsThatFlipTheVerdictAreMarked) {
  // The retirement rate (25 %) lies 0.21 points below the break-even rate: moving it up by
  // 2 points makes converting pay; moving it down does not.
  const Tornado tornado = RunTornado(*LoadExample("rollover_2010_spread.qvl"));
  ASSERT_LT(tornado.base.difference, Currency());
  const auto bar = std::find_if(tornado.bars.begin(), tornado.bars.end(), [](const TornadoBar& b) {
    return b.input->property == std::string_view("TaxRateInRetirement");
  });
  ASSERT_NE(bar, tornado.bars.end()) << "no bar for the tax rate in retirement";
  EXPECT_FALSE(bar->down.flips);
  EXPECT_TRUE(bar->up.flips);
  EXPECT_TRUE(bar->Flips());
  EXPECT_GT(bar->up.result.difference, Currency());
}

// The scenario's own calculation fails: no bar can be measured against it.
TEST(TornadoTest, FailingScenarioGivesItsReasonAndNoBars) {
  ScratchFolder folder;
  auto owner = SavedScenario(folder, {{"RolloverYr", "2012"},
                                      {"RolloverAmount", "100,000"},
                                      {"RetirementYear", "2030"},
                                      {"RetirementPayoutYrs", "10"},
                                      {"EstateTaxYr", "99999"}});
  const Tornado tornado = RunTornado(*owner);
  EXPECT_EQ(tornado.base.status, WhatIfResult::Status::kCalculationFailed);
  EXPECT_EQ(tornado.base.reason, "The calculation fails: Overflow");
  EXPECT_TRUE(tornado.bars.empty());
}

TEST(TornadoTest, SameBarsWithOneThreadAndWithSeveral) {
  auto owner = LoadExample("rollover_outside_money.qvl");
  TaskPool one(1);
  TaskPool four(4);
  const Tornado a = RunTornado(*owner, {}, {.pool = &one});
  const Tornado b = RunTornado(*owner, {}, {.pool = &four});
  ASSERT_EQ(a.bars.size(), b.bars.size());
  for (size_t i = 0; i < a.bars.size(); ++i) {
    EXPECT_EQ(a.bars[i].input, b.bars[i].input);
    EXPECT_EQ(a.bars[i].down.change, b.bars[i].down.change);
    EXPECT_EQ(a.bars[i].up.change, b.bars[i].up.change);
  }
}

TEST(TornadoTest, RefusesStepsOutOfRangeAndNewScenarios) {
  auto owner = LoadExample("rollover_outside_money.qvl");
  const struct {
    TornadoSteps steps;
    const char* message;
  } kCases[] = {
      {{.rate_hundredths = -1},
       "The rate step must be zero or more and within the values an analysis accepts."},
      {{.amount_percent_hundredths = 100'000'001},
       "The amount step must be zero or more and within the values an analysis accepts."},
      {{.years = -5},
       "The year step must be zero or more and within the values an analysis accepts."},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CheckTornadoSteps(c.steps), c.message);
    const Error e = ErrorOf([&] { RunTornado(*owner, c.steps); });
    EXPECT_EQ(e.number(), err::kInvalidCall);
    EXPECT_EQ(e.source().rfind("Corvessa.RunTornado\r", 0), 0u) << e.source();
  }
  EXPECT_EQ(CheckTornadoSteps({}), std::nullopt);

  auto fresh = engine_test::MakeScenario({{"RolloverAmount", "100,000"}});
  EXPECT_EQ(ErrorOf([&] { RunTornado(*fresh); }).number(), err::kIncompleteInformation);
}

}  // namespace
}  // namespace corvessa
