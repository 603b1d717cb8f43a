// The limits of a calculation, as one table: the largest amounts and rates that still
// calculate, and just beyond them the overflow error (6) with the trail of the procedure
// that met it, never a wrong figure; a span of years up to 32767 and year texts beyond 16
// bits; group separators where a year or an amount is read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "corvessa/c_calcs.h"
#include "corvessa/error.h"
#include "corvessa/owner.h"
#include "engine_test_support.h"

namespace corvessa {
namespace {

using engine_test::Inputs;
using engine_test::MakeScenario;

// Inputs every row starts from: a 2015 rollover, no growth, no tax, no discount, paid out
// over one year in 2016, the estate-tax year.
void Base(Owner& o) {
  // Base runs after MakeScenario opens the edit and before the row's own inputs, so a row
  // overrides any of these by writing the same name again; rollover 2015, retirement 2016 over one
  // payout year and estate year 2016 give a two-year span.
  for (const auto& [name, text] : Inputs{{"RolloverYr", "2015"},
                                         {"CostOfCapital", "0"},
                                         {"RolloverAmount", "1,000"},
                                         {"ROR", "0"},
                                         {"RetirementYear", "2016"},
                                         {"RetirementPayoutYrs", "1"},
                                         {"EstateTaxYr", "2016"}}) {
    o.LetProperty(name, text);
  }
}

struct Row {
  const char* label;
  Inputs inputs;
  // 0 means the row must calculate and its check runs; any other number is the expected error
  // number, and check stays null.
  int32_t number;      // 0: calculates
  // The full expected trail, outermost procedure first, names joined by carriage returns and
  // ending in the library source Corvessa.
  const char* source;  // the trail of a failure
  std::function<void(const Owner&)> check;
};

// Item is numbered from 1, so Count() picks the final year; the collection must not be empty.
const IraAnnualResult& Last(const std::shared_ptr<IraAnnualResults>& records) {
  return *records->Item(records->Count());
}

TEST(LimitsTest, Table) {
  const Row rows[] = {
      {"largest amount: the whole currency range in whole units",
       {{"RolloverAmount", "922,337,203,685,477"}},
       0,
       "",
       [](const Owner& o) {
         // With no growth, tax or discount, the rollover comes back unchanged as both the
         // traditional cash-flow total and the Roth NPV.
         EXPECT_EQ(o.oSummaryRegular()->Cashflow(), "922,337,203,685,477");
         EXPECT_EQ(o.oSummaryRoth()->NPV(), "922,337,203,685,477");
       }},
      {"one unit more leaves the currency range",
       {{"RolloverAmount", "922,337,203,685,478"}},
       6,
       "c_calcs.RothCalcMaster\rCorvessa",
       nullptr},
      {"an amount whose year of growth still fits",
       {{"RolloverAmount", "850,000,000,000,000"}, {"ROR", "8"}},
       0,
       "",
       [](const Owner& o) {
         // 850 trillion at 8 % earns 68 trillion in 2015, and the 918 trillion balance is paid out
         // in 2016; the next row's 860 trillion would grow to 928.8 trillion, past the
         // 922,337,203,685,477 that the first row shows still fits.
         EXPECT_EQ(o.colAnnualResultsRegular()->Item(1)->Income(), "68,000,000,000,000");
         EXPECT_EQ(Last(o.colAnnualResultsRoth()).Distribution(), "918,000,000,000,000");
       }},
      {"an amount whose year of growth does not fit",
       {{"RolloverAmount", "860,000,000,000,000"}, {"ROR", "8"}},
       6,
       "c_calcs.RothCalcMaster\rc_calcs.IraCalcDist\rCorvessa",
       nullptr},
      {"taxes of 99.99 % on a large amount",
       {{"RolloverAmount", "400,000,000,000,000"},
        {"TaxRateCurrent", "99.99"},
        {"TaxRateEstate", "99.99"},
        {"TaxRateBeneficiary", "99.99"},
        {"TaxRateInRetirement", "99.99"}},
       0,
       "",
       [](const Owner& o) {
         // The conversion income is taxed in 2015 at 99.99 %, held as the 32-bit float
         // 0.99989998340606689: 399,959,993,362,426.75 rounds to ...427.
         EXPECT_EQ(o.colAnnualResultsRoth()->Item(1)->IncTax(), "-399,959,993,362,427");
       }},
      {"the same taxes on the largest amount: the Roth's cash-flow total leaves the range",
       {{"RolloverAmount", "922,337,203,685,477"},
        {"TaxRateCurrent", "99.99"},
        {"TaxRateEstate", "99.99"},
        {"TaxRateBeneficiary", "99.99"},
        {"TaxRateInRetirement", "99.99"}},
       6,
       "c_calcs.RothCalcMaster\rCorvessa",
       nullptr},
      {"a rate of return of 1,000 % for eight years",
       {{"ROR", "1,000"}, {"RetirementYear", "2023"}, {"EstateTaxYr", "2023"}},
       0,
       "",
       [](const Owner& o) {
         // 1,000 grown elevenfold in each of the eight years before the estate-tax year.
         EXPECT_EQ(Last(o.colAnnualResultsRegular()).BalanceBeg(), "214,358,881,000");
       }},
      {"a rate of return of 1,000 % until the balance leaves the range",
       {{"ROR", "1,000"}, {"RetirementYear", "2040"}, {"EstateTaxYr", "2040"}},
       6,
       "c_calcs.RothCalcMaster\rc_calcs.IraCalcIncome\rCorvessa",
       nullptr},
      {"a rate beyond the largest 32-bit float",
       {{"ROR", "1000000000000000000000000000000000000000"}},
       6,
       "c_calcs.RothCalcMaster\rc_calcs.IraCalcIncome\rCorvessa",
       nullptr},
      {"the largest 32-bit float as a rate: the product overflows",
       {{"ROR", "340282346638528859811704183484516925440"}},
       6,
       "c_calcs.RothCalcMaster\rc_calcs.IraCalcIncome\rCorvessa",
       nullptr},
      {"every year from 2010 to 32767",
       {{"RolloverYr", "2010"}, {"OwnerDOB", "1/1/1950"}, {"EstateTaxYr", "32767"}},
       0,
       "",
       [](const Owner& o) {
         // 32767 - 2010 + 1 = 30758 records in each alternative, one per year, the last being the
         // largest 16-bit year.
         ASSERT_EQ(o.colAnnualResultsRoth()->Count(), 32767 - 2010 + 1);
         ASSERT_EQ(o.colAnnualResultsRegular()->Count(), 32767 - 2010 + 1);
         const IraAnnualResult& last = Last(o.colAnnualResultsRegular());
         EXPECT_EQ(last.Yr(), "32767");
         // The owner was born in 1950, so 32767 - 1950 = 30817.
         EXPECT_EQ(last.AgeOwner(), "30817");
         EXPECT_EQ(last.BalanceEnd(), "0");
         // The 1,000 rollover, neither grown nor taxed, comes back once in total across all 30758
         // years.
         EXPECT_EQ(o.oSummaryRegular()->Cashflow(), "1,000");
       }},
      {"an estate-tax year one past 16 bits",
       {{"EstateTaxYr", "32768"}},
       6,
       "c_calcs.RothCalcMaster\rc_calcs.RothAddYears2Collections\rCorvessa",
       nullptr},
      {"a rollover year text of 40000",
       {{"RolloverYr", "40000"}},
       6,
       "c_calcs.RothCalcMaster\rCorvessa",
       nullptr},
      {"a retirement year text of 40000",
       {{"RetirementYear", "40000"}},
       6,
       "c_calcs.RothCalcMaster\rc_calcs.IraCalcDist\rCorvessa",
       nullptr},
      {"a negative year text beyond 16 bits",
       {{"EstateTaxYr", "-40000"}},
       6,
       "c_calcs.RothCalcMaster\rc_calcs.RothAddYears2Collections\rCorvessa",
       nullptr},
      {"years written with a group separator and a half",
       {{"RolloverYr", "2,015"}, {"EstateTaxYr", "2,016.5"}},
       0,
       "",
       [](const Owner& o) {
         // 2016.5 is a tie: to the even year, 2016.
         ASSERT_EQ(o.colAnnualResultsRoth()->Count(), 2);
         // 2,015 reads as 2015, so the two years are 2015 and 2016.
         EXPECT_EQ(o.colAnnualResultsRoth()->Item(1)->Yr(), "2015");
       }},
      {"a year with a separator in the wrong place is not a number",
       {{"RolloverYr", "20,15"}},
       13,
       "c_calcs.RothCalcMaster\rCorvessa",
       nullptr},
      {"amounts with group separators reach the engine as whole units",
       {{"RolloverAmount", "1,234,567.5"}, {"RolloverOfNonDedIRAInTotalRollover", "234,567.49"}},
       0,
       "",
       [](const Owner& o) {
         // 1,234,567.5 reaches the engine as 1,234,568, and 234,567.49 reaches it as 234,567, both
         // in whole units.
         EXPECT_EQ(o.colAnnualResultsRegular()->Item(1)->BalanceBeg(), "1,234,568");
         EXPECT_EQ(o.colAnnualResultsRegular()->Item(1)->NonDedBalanceBeg(), "234,567");
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // Each row builds a fresh scenario with its edit open, then adds the base inputs, then its
    // own, so no row's inputs carry into the next.
    auto owner = MakeScenario({});
    Base(*owner);
    for (const auto& [name, text] : row.inputs) owner->LetProperty(name, text);
    if (row.number == 0) {
      try {
        c_calcs::RothCalcMaster(*owner);
      } catch (const Error& e) {
        // A row meant to calculate that fails is reported with its number and trail, and its check
        // is skipped, since the check would read the results of a failed calculation.
        ADD_FAILURE() << "failed with " << e.number() << " at " << e.source();
        continue;
      }
      row.check(*owner);
    } else {
      // When nothing is raised, ErrorOf adds a test failure itself, and the comparisons below then
      // also fail against its placeholder error.
      const Error e = engine_test::ErrorOf([&] { c_calcs::RothCalcMaster(*owner); });
      EXPECT_EQ(e.number(), row.number);
      EXPECT_EQ(e.source(), row.source);
    }
  }
}

// Odd group separators in amounts are refused where they are written, so they never reach a
// calculation; well-placed ones are kept as typed.
TEST(LimitsTest, GroupSeparatorsInAmounts) {
  // presented is the text RolloverAmount returns after an accepted write; refused rows leave it
  // empty.
  const struct {
    const char* text;
    bool accepted;
    const char* presented;
  } rows[] = {
      {"1,234,567", true, "1,234,567"},
      {"1234,567", false, ""},
      {"1,50", false, ""},
      {",500", false, ""},
      {"1,,500", false, ""},
      {"1500,", false, ""},
      {"12,34,567", false, ""},
      {"-1,000.5", true, "-1,001"},
      {" 1,000 ", true, "1,000"},
      {"1.000,5", false, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    auto owner = MakeScenario({});
    if (row.accepted) {
      // Accepted texts keep well-placed separators, lose surrounding spaces and round to whole
      // units, as "-1,000.5" becomes "-1,001".
      owner->SetRolloverAmount(row.text);
      EXPECT_EQ(owner->RolloverAmount(), row.presented);
    } else {
      const Error e = engine_test::ErrorOf([&] { owner->SetRolloverAmount(row.text); });
      EXPECT_EQ(e.number(), err::kNotANumber);
      // A refused write raises kNotANumber and the amount still presents "0", so the refused text
      // never becomes the stored value.
      EXPECT_EQ(owner->RolloverAmount(), "0");
    }
  }
}

}  // namespace
}  // namespace corvessa
