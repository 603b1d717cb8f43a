// The schedule of a conversion tax paid from money kept back in the traditional IRA: the
// closed formula of a single-year schedule, the search of the spread schedule and its bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvessa/input_values.h"
#include "corvessa/owner.h"
#include "corvessa/results.h"
#include "engine_test_support.h"

namespace corvessa {
namespace {

using engine_test::ErrorOf;
using engine_test::MakeScenario;

// Every figure of one schedule row, as its record presents it.
struct Row {
  // Each figure is the text the record's reader presents, so money is in its money form, such as
  // "1,726".
  const char* year;
  const char* balance_beg;
  const char* income;
  const char* rollover_income;
  const char* rollover_tax;
  const char* distribution;
  const char* tax;
  const char* penalty;
  const char* tax_and_penalty;
  const char* balance_end;
};

// The count is checked first with ASSERT, so a short schedule ends this helper before Item is
// asked for a position past the end. Rows are then matched by position j + 1.
void ExpectRows(const IraPdRolloverTaxes& schedule, const std::vector<Row>& rows,
                const std::string& label) {
  ASSERT_EQ(schedule.Count(), static_cast<int>(rows.size())) << label;
  for (size_t j = 0; j < rows.size(); ++j) {
    const IraPdRolloverTax& got = *schedule.Item(static_cast<int64_t>(j) + 1);
    const Row& want = rows[j];
    SCOPED_TRACE(label + ", row " + want.year);
    EXPECT_EQ(got.Year(), want.year);
    EXPECT_EQ(got.BalanceBeg(), want.balance_beg);
    EXPECT_EQ(got.Income(), want.income);
    EXPECT_EQ(got.RolloverIncome(), want.rollover_income);
    EXPECT_EQ(got.RolloverTax(), want.rollover_tax);
    EXPECT_EQ(got.Distribution(), want.distribution);
    EXPECT_EQ(got.Tax(), want.tax);
    EXPECT_EQ(got.Penalty(), want.penalty);
    EXPECT_EQ(got.TaxAndPenalty(), want.tax_and_penalty);
    EXPECT_EQ(got.BalanceEnd(), want.balance_end);
    // Never computed.
    EXPECT_EQ(got.TaxOnRolloverTax(), "0");
    EXPECT_EQ(got.PenaltyOnRolloverTax(), "0");
  }
}

// Inputs are scenario texts, except the spread and penalty switches. The expected net is in money
// form, and evaluations is how many trials the search made: 0 means the schedule was computed
// without a search.
struct ScheduleCase {
  const char* label;
  const char* rollover;
  const char* nondeductible;
  const char* rollover_year;
  const char* ror;
  const char* tax_rate;
  bool spread;
  bool penalty;
  const char* net;
  int evaluations;
  std::vector<Row> rows;
};

TEST(RolloverTaxScheduleTest, WorkedSchedules) {
  const ScheduleCase cases[] = {
      {"single-year schedule, R = 100,000 at 25 %: m = 1.3333, net 75,001.875; 18,750.5 and "
       "25,000.5 round to even",
       "100000",
       "0",
       "2010",
       "8",
       "25",
       false,
       false,
       "75,002",
       0,
       {{"2010", "0", "0", "75,002", "18,750", "25,000", "25,000", "0", "25,000", "-25,000"}}},
      {"single-year schedule with the penalty: d = 0.65 as a float, m = 1.3846",
       "100000",
       "0",
       "2010",
       "8",
       "25",
       false,
       true,
       "72,223",
       0,
       {{"2010", "0", "0", "72,223", "18,056", "27,778", "25,000", "2,778", "27,778", "-27,778"}}},
      {"single-year schedule takes its year from the rollover year",
       "100000",
       "0",
       "2014",
       "8",
       "25",
       false,
       false,
       "75,002",
       0,
       {{"2014", "0", "0", "75,002", "18,750", "25,000", "25,000", "0", "25,000", "-25,000"}}},
      {"spread schedule, R = 100,000, growth 8 %, t = 25 %: twelve adjustments to 78,420",
       "100000",
       "0",
       "2010",
       "8",
       "25",
       true,
       false,
       "78,420",
       13,
       {{"2010", "21,580", "1,726", "0", "0", "0", "0", "0", "0", "23,306"},
        {"2011", "23,306", "1,864", "39,210", "9,802", "13,069", "13,070", "0", "13,070", "12,101"},
        {"2012", "12,101", "968", "39,210", "9,802", "13,069", "13,070", "0", "13,070", "0"}}},
  };
  // MakeScenario takes only texts, so the two switches are set on the owner afterwards.
  for (const ScheduleCase& c : cases) {
    auto owner = MakeScenario({{"RolloverAmount", c.rollover},
                               {"RolloverOfNonDedIRAInTotalRollover", c.nondeductible},
                               {"RolloverYr", c.rollover_year},
                               {"ROR", c.ror},
                               {"TaxRateCurrent", c.tax_rate}});
    owner->SetIsUsingMultiYrSpread(c.spread);
    owner->SetIsEarlyDistributionPenalty(c.penalty);
    IraPdRolloverTaxes schedule;
    // One call fills the schedule's rows and returns the net amount converted.
    const Currency net = schedule.CalcIraPdRolloverTax(InputValues(owner->Inputs()));
    EXPECT_EQ(MoneyForm(net.Text()), c.net) << c.label;
    // The returned net is already whole dollars: rounding it changes nothing.
    EXPECT_EQ(net, net.RoundWhole()) << c.label;
    EXPECT_EQ(schedule.SearchEvaluations(), c.evaluations) << c.label;
    // None of these cases uses up the search's trials.
    EXPECT_FALSE(schedule.SearchReachedBound()) << c.label;
    ExpectRows(schedule, c.rows, c.label);
  }
}

// The spread rows are always 2010 to 2012, even when the rollover year is 2015. The spread switch
// is left unset here, yet the net matches the spread case's 78,420.
TEST(RolloverTaxScheduleTest, SpreadScheduleHasItsThreeYearsWhateverTheRolloverYear) {
  auto owner = MakeScenario({{"RolloverAmount", "100000"},
                             {"RolloverYr", "2015"},
                             {"ROR", "8"},
                             {"TaxRateCurrent", "25"}});
  IraPdRolloverTaxes schedule;
  EXPECT_EQ(MoneyForm(schedule.CalcIraPdRolloverTax(InputValues(owner->Inputs())).Text()),
            "78,420");
  ASSERT_EQ(schedule.Count(), 3);
  EXPECT_EQ(schedule.Item(1)->Year(), "2010");
  EXPECT_EQ(schedule.Item(2)->Year(), "2011");
  EXPECT_EQ(schedule.Item(3)->Year(), "2012");
  // 2010 only grows: no conversion income and no withdrawal.
  EXPECT_EQ(schedule.Item(1)->RolloverIncome(), "0");
  EXPECT_EQ(schedule.Item(1)->Distribution(), "0");
  EXPECT_EQ(schedule.Item(1)->Income(), "1,726");
}

// R = 1,000, N = 100, no growth, t = 28 %, no penalty. Working the rows by hand for every
// trial amount in cents: a final balance of 1 needs a trial amount between 740.51 and
// 741.11, 2 one between 739.50 and 740.50, and nothing gives 0 or -1. The search's 10 %
// widening steps over the narrow band that would end it, so it runs into the bound and takes
// the closest trial it made.
TEST(RolloverTaxScheduleTest, CyclingSearchStopsAtTheBoundWithTheClosestTrial) {
  // The taxable share is (1,000 − 100) / 1,000 = 0.9. With the closest trial of 740, 2010 keeps
  // 1,000 − 740 = 260. In 2011 and 2012, 740 × 0.9 / 2 = 333 is taxed at 28 % (93), and 129 is
  // withdrawn each year, so the balance goes 260 → 131 → 2.
  auto owner = MakeScenario({{"RolloverAmount", "1000"},
                             {"RolloverOfNonDedIRAInTotalRollover", "100"},
                             {"ROR", "0"},
                             {"TaxRateCurrent", "28"}});
  IraPdRolloverTaxes schedule;
  const Currency net = schedule.CalcIraPdRolloverTax(InputValues(owner->Inputs()));
  // The bound is reached exactly when the trial count equals kMaxSearchEvaluations.
  EXPECT_TRUE(schedule.SearchReachedBound());
  EXPECT_EQ(schedule.SearchEvaluations(), IraPdRolloverTaxes::kMaxSearchEvaluations);
  EXPECT_EQ(net.Text(), "740");
  ExpectRows(schedule,
             {{"2010", "260", "0", "0", "0", "0", "0", "0", "0", "260"},
              {"2011", "260", "0", "333", "93", "129", "129", "0", "129", "131"},
              {"2012", "131", "0", "333", "93", "129", "129", "0", "129", "2"}},
             "cycling example");
}

// A failure's source lists the failing method first, then any method it went through, then
// "Corvessa", with \r between the parts. The spread case also passes through GetPaymentIRABal2010.
TEST(RolloverTaxScheduleTest, FailuresNameTheMethodInFrontOfTheTrail) {
  struct FailureCase {
    const char* label;
    const char* rollover;
    const char* tax_rate;
    bool spread;
    int32_t number;
    const char* source;
  };
  const FailureCase cases[] = {
      {"no rollover amount: the taxable share divides by zero", "0", "25", false, 11,
       "IraPdRolloverTaxes.CalcIraPdRolloverTax\rCorvessa"},
      {"a 100 % current tax rate leaves nothing to pay the tax with", "100000", "100", false, 11,
       "IraPdRolloverTaxes.CalcIraPdRolloverTax\rCorvessa"},
      {"a 100 % rate in the spread rows", "100000", "100", true, 11,
       "IraPdRolloverTaxes.CalcIraPdRolloverTax\rIraPdRolloverTaxes.GetPaymentIRABal2010\r"
       "Corvessa"},
  };
  for (const FailureCase& c : cases) {
    auto owner = MakeScenario({{"RolloverAmount", c.rollover}, {"TaxRateCurrent", c.tax_rate}});
    owner->SetIsUsingMultiYrSpread(c.spread);
    IraPdRolloverTaxes schedule;
    // ErrorOf runs the call and hands back the Error it throws.
    const Error e = ErrorOf([&] { schedule.CalcIraPdRolloverTax(InputValues(owner->Inputs())); });
    EXPECT_EQ(e.number(), c.number) << c.label;
    EXPECT_EQ(e.source(), c.source) << c.label;
    EXPECT_EQ(e.description(), "KPX IRA Owner Object") << c.label;
    // A failed calculation leaves no partial rows behind.
    EXPECT_EQ(schedule.Count(), 0) << c.label;
  }
}

}  // namespace
}  // namespace corvessa
