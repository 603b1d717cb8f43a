// The six annual procedures, each on a hand-made record: contribution, income,
// distribution, its taxable part, the conversion income and the income-tax effect.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "corvessa/c_calcs.h"
#include "corvessa/owner.h"
#include "corvessa/results.h"
#include "engine_test_support.h"

namespace corvessa {
namespace {

using engine_test::ErrorOf;
using engine_test::Inputs;
using engine_test::MakeScenario;

// The fields a procedure reads from the year's record, as the engine stores them.
struct Fields {
  // Every field is text, as the record's setters take it, and the defaults give a traditional
  // record whose amounts are all "0", so each case names only the fields its result depends on.
  eIraType type = TRADITIONAL;
  const char* balance_beg = "0";
  const char* contrib = "0";
  const char* income = "0";
  const char* distribution = "0";
  const char* nonded_beg = "0";
  const char* taxable_chg = "0";
};

// Builds the year's record with one setter per field.
IraAnnualResult Record(const Fields& f) {
  IraAnnualResult r;
  r.SetIRAType(f.type);
  r.SetBalanceBeg(f.balance_beg);
  r.SetContrib(f.contrib);
  r.SetIncome(f.income);
  r.SetDistribution(f.distribution);
  r.SetNonDedBalanceBeg(f.nonded_beg);
  r.SetTaxableIncChg(f.taxable_chg);
  return r;
}

// A schedule whose rows carry only what the annual procedures read from it.
IraPdRolloverTaxes Schedule(int rows, const char* distribution, const char* rollover_income,
                            const char* tax_and_penalty) {
  // Every row gets the same distribution, rollover income and tax and penalty, so a case's
  // expected value is one of these three texts whichever row the procedure reads.
  IraPdRolloverTaxes schedule;
  for (int j = 0; j < rows; ++j) {
    auto row = std::make_shared<IraPdRolloverTax>();
    row->SetDistribution(distribution);
    row->SetRolloverIncome(rollover_income);
    row->SetTaxAndPenalty(tax_and_penalty);
    schedule.Add(row);
  }
  return schedule;
}

// The defaults are a rollover scenario that spreads the income, does not pay the rollover tax from
// the IRA, takes Roth distributions and pays out over fixed years; cases override single flags.
struct Flags {
  bool rollover = true;
  bool pays_from_ira = false;
  bool spread = true;
  bool takes_roth_dist = true;
  bool fixed_years = true;
};

// The five flags are set after the input entries are applied.
std::unique_ptr<Owner> Scenario(Inputs inputs, const Flags& flags) {
  auto owner = MakeScenario(inputs);
  owner->SetIsRollover(flags.rollover);
  owner->SetIsIRAUsed4RolloverTax(flags.pays_from_ira);
  owner->SetIsUsingMultiYrSpread(flags.spread);
  owner->SetIsOwnerGoing2TakeDistFromRoth(flags.takes_roth_dist);
  owner->SetIsDistMethodFixedYrs(flags.fixed_years);
  return owner;
}

// With start 2010 and stop 2012, year indexes 1 to 3 are the contribution years and index 4 is
// past the stop year; a stop year before the start year gives no contribution at all.
TEST(AnnualArithmeticTest, Contribution) {
  const Inputs inputs = {
      {"ContribStartYr", "2010"}, {"ContribStopYr", "2012"}, {"ContribAnnualAmount", "2000.5"}};
  auto contribution = Scenario(inputs, {.rollover = false});
  auto rollover = Scenario(inputs, {.rollover = true});
  auto stop_before_start = Scenario(
      {{"ContribStartYr", "2012"}, {"ContribStopYr", "2011"}, {"ContribAnnualAmount", "2000"}},
      {.rollover = false});
  struct Case {
    const char* label;
    const Owner& owner;
    int16_t year_index;
    const char* want;
  };
  const Case cases[] = {
      {"first contribution year; 2000.5 is presented as 2,001", *contribution, 1, "2001"},
      {"stop year is the last contribution year", *contribution, 3, "2001"},
      {"after the stop year", *contribution, 4, "0"},
      {"rollover mode never contributes", *rollover, 1, "0"},
      {"stop year before the start year", *stop_before_start, 1, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c_calcs::IraCalcAnnualContrib(c.owner, c.year_index), c.want) << c.label;
  }
}

// Worked: 30 x 5 / 100 = 1.5 rounds to 2 and 10 x 5 / 100 = 0.5 to 0, each to the even neighbour;
// the January contribution counts in full, so 900 + 100 at 7.5 gives the same 75 as a 1,000
// balance.
TEST(AnnualArithmeticTest, IncomeIsRoundedOnceAfterTheDivisionBy100) {
  struct Case {
    const char* label;
    const char* ror;
    Fields fields;
    const char* want;
  };
  const Case cases[] = {
      {"1,000 at 7.5", "7.5", {.balance_beg = "1000"}, "75"},
      {"balance plus the January contribution",
       "7.5",
       {.balance_beg = "900", .contrib = "100"},
       "75"},
      {"10 at 5 is 0.5, to even 0", "5", {.balance_beg = "10"}, "0"},
      {"30 at 5 is 1.5, to even 2", "5", {.balance_beg = "30"}, "2"},
  };
  for (const Case& c : cases) {
    auto owner = Scenario({{"ROR", c.ror}}, {});
    EXPECT_EQ(c_calcs::IraCalcIncome(*owner, Record(c.fields)), c.want) << c.label;
  }
}

// The first analysis year is 2020, so index 2 is the retirement year 2021 and index 21 is the
// estate-tax year 2040.
TEST(AnnualArithmeticTest, Distribution) {
  struct Case {
    const char* label;
    Inputs inputs;
    Flags flags;
    Fields fields;
    int16_t year_index;  // first analysis year 2020
    const char* want;
  };
  // Payouts fall in indexes 2 to 4 (2021 to 2023), each the available balance over the payout
  // years left: 1,000 / 3 = 333.33 shown as 333, then 700 / 2 = 350, then all of 351.
  const Inputs fixed_years = {
      {"RetirementYear", "2021"}, {"RetirementPayoutYrs", "3"}, {"EstateTaxYr", "2040"}};
  // A wanted after-tax amount is grossed up by the retirement rate: 10,000 / (1 - 0.25) =
  // 13,333.33, shown as 13333, unless the account holds less; a Roth pays the 10,000 as it is.
  const Inputs after_tax = {{"RetirementYear", "2021"},
                            {"RetirementPayoutYearlyDollars", "10000"},
                            {"TaxRateInRetirement", "25"},
                            {"EstateTaxYr", "2040"}};
  // With 20,000 of basis in 100,000 only 80 % of each dollar is taxed, so 10,000 / (1 - 0.8 x
  // 0.25) = 10,000 / 0.8 = 12,500.
  const Inputs after_tax_basis = {{"RetirementYear", "2021"},
                                  {"RetirementPayoutYearlyDollars", "10000"},
                                  {"TaxRateInRetirement", "25"},
                                  {"RolloverOfNonDedIRAInTotalRollover", "20000"},
                                  {"EstateTaxYr", "2040"}};
  // In these cases the estate-tax year pays out the balance plus the year's contribution, even for
  // a Roth owner who otherwise takes nothing.
  const Case cases[] = {
      {"3 payout years, 1,000 available in the first: 1,000 / 3",
       fixed_years,
       {},
       {.balance_beg = "950", .income = "50"},
       2,
       "333"},
      {"second payout year: 700 / 2", fixed_years, {}, {.balance_beg = "700"}, 3, "350"},
      {"last payout year empties the account", fixed_years, {}, {.balance_beg = "351"}, 4, "351"},
      {"year before retirement", fixed_years, {}, {.balance_beg = "1000"}, 1, "0"},
      {"after the last payout year", fixed_years, {}, {.balance_beg = "1000"}, 5, "0"},
      {"after-tax 10,000 at 25 %: 13,333.33 gross",
       after_tax,
       {.fixed_years = false},
       {.balance_beg = "100000"},
       2,
       "13333"},
      {"after-tax amount larger than the account: all of it",
       after_tax,
       {.fixed_years = false},
       {.balance_beg = "5000", .contrib = "100", .income = "20"},
       2,
       "5120"},
      {"after-tax with a fifth of the account basis: q = 1 - 0.8 x 0.25 = 0.8",
       after_tax_basis,
       {.fixed_years = false},
       {.balance_beg = "100000", .nonded_beg = "20000"},
       2,
       "12500"},
      {"Roth pays the after-tax amount untaxed",
       after_tax,
       {.fixed_years = false},
       {.type = ROTH, .balance_beg = "100000"},
       2,
       "10000"},
      {"Roth whose owner takes nothing",
       fixed_years,
       {.takes_roth_dist = false},
       {.type = ROTH, .balance_beg = "1000"},
       2,
       "0"},
      {"Roth whose owner takes nothing, estate-tax year: all of it",
       fixed_years,
       {.takes_roth_dist = false},
       {.type = ROTH, .balance_beg = "1000", .contrib = "10"},
       21,
       "1010"},
      {"estate-tax year pays out balance and contribution",
       fixed_years,
       {},
       {.balance_beg = "4000", .contrib = "500"},
       21,
       "4500"},
  };
  for (const Case& c : cases) {
    auto owner = Scenario(c.inputs, c.flags);
    EXPECT_EQ(c_calcs::IraCalcDist(*owner, Record(c.fields), c.year_index, 2020), c.want)
        << c.label;
  }
}

// Worked basis case: a fifth of 100,000 is basis, so 10,000 x 0.2 = 2,000 of the distribution is
// untaxed and 8,000 is taxable; the calendar year and the year index are passed separately.
TEST(AnnualArithmeticTest, TaxablePartOfTheDistribution) {
  const IraPdRolloverTaxes none;
  // Its distribution, 13069, is what the Roth case within the schedule expects in place of the
  // record's own 0.
  const IraPdRolloverTaxes three_rows = Schedule(3, "13069", "39210", "13070");
  struct Case {
    const char* label;
    Flags flags;
    Fields fields;
    int16_t calendar_year;
    int16_t year_index;
    const IraPdRolloverTaxes& schedule;
    const char* want;
  };
  const Case cases[] = {
      {"traditional without basis: all taxable",
       {},
       {.distribution = "5000"},
       2021,
       2,
       none,
       "5000"},
      {"traditional in the estate-tax year: taxed at death instead",
       {},
       {.distribution = "5000"},
       2040,
       21,
       none,
       "0"},
      {"a fifth of the account is basis: 10,000 less 2,000 untaxed",
       {},
       {.balance_beg = "100000", .distribution = "10000", .nonded_beg = "20000"},
       2021,
       2,
       none,
       "8000"},
      {"basis of 1 left in an empty account: nothing to share it with",
       {},
       {.nonded_beg = "1"},
       2031,
       12,
       none,
       "0"},
      {"Roth from year six on: nothing taxable",
       {},
       {.type = ROTH, .distribution = "5000"},
       2025,
       6,
       none,
       "0"},
      {"Roth in year five, beyond the schedule",
       {},
       {.type = ROTH, .distribution = "5000"},
       2024,
       5,
       three_rows,
       "5000"},
      {"Roth within the schedule: the money withdrawn to pay the tax",
       {},
       {.type = ROTH, .distribution = "0"},
       2011,
       2,
       three_rows,
       "13069"},
      {"Roth whose owner takes nothing: its own distribution",
       {.takes_roth_dist = false},
       {.type = ROTH, .distribution = "700"},
       2011,
       2,
       three_rows,
       "700"},
  };
  for (const Case& c : cases) {
    // Only the estate-tax year 2040 is given, which is what leaves the 2040 traditional case
    // untaxed.
    auto owner = Scenario({{"EstateTaxYr", "2040"}}, c.flags);
    EXPECT_EQ(c_calcs::IraCalcDistInc(*owner, Record(c.fields), c.calendar_year, c.year_index,
                                      c.schedule),
              c.want)
        << c.label;
  }
}

// A 100,000 conversion throughout: in 2010 with the spread, half is income in 2011 and half in
// 2012; without it all of it falls in 2010, less any nondeductible part (100,000 - 20,000 =
// 80,000); a 2013 conversion is taxed whole in its own year.
TEST(AnnualArithmeticTest, ConversionIncome) {
  const IraPdRolloverTaxes none;
  const IraPdRolloverTaxes three_rows = Schedule(3, "13069", "39210", "13070");
  // Its rollover income, 75002, is what the single-year case expects in place of the conversion
  // amount.
  const IraPdRolloverTaxes one_row = Schedule(1, "25000", "75002", "25000");
  struct Case {
    const char* label;
    const char* nondeductible;
    const char* rollover_year;
    Flags flags;
    eIraType type;
    int16_t calendar_year;
    int16_t year_index;
    const IraPdRolloverTaxes& schedule;
    const char* want;
  };
  const Case cases[] = {
      {"2010 conversion of 100,000 with the spread: nothing in 2010",
       "0",
       "2010",
       {},
       ROTH,
       2010,
       1,
       none,
       "0"},
      {"half in 2011", "0", "2010", {}, ROTH, 2011, 2, none, "50000"},
      {"half in 2012", "0", "2010", {}, ROTH, 2012, 3, none, "50000"},
      {"without the spread all in 2010",
       "0",
       "2010",
       {.spread = false},
       ROTH,
       2010,
       1,
       none,
       "100000"},
      {"without the spread nothing in 2011",
       "0",
       "2010",
       {.spread = false},
       ROTH,
       2011,
       2,
       none,
       "0"},
      {"20,000 of it nondeductible",
       "20000",
       "2010",
       {.spread = false},
       ROTH,
       2010,
       1,
       none,
       "80000"},
      {"the spread applies to 2010 conversions only",
       "0",
       "2013",
       {},
       ROTH,
       2013,
       1,
       none,
       "100000"},
      {"tax paid from the IRA with the spread: the schedule's row",
       "0",
       "2010",
       {.pays_from_ira = true},
       ROTH,
       2011,
       2,
       three_rows,
       "39210"},
      {"tax paid from the IRA in one year: the schedule's row",
       "0",
       "2010",
       {.pays_from_ira = true, .spread = false},
       ROTH,
       2010,
       1,
       one_row,
       "75002"},
      {"traditional records have none", "0", "2010", {}, TRADITIONAL, 2011, 2, none, "0"},
  };
  for (const Case& c : cases) {
    // Only the conversion inputs vary; the record is bare apart from its IRA type, and traditional
    // records give no conversion income.
    auto owner = Scenario({{"RolloverAmount", "100000"},
                           {"RolloverOfNonDedIRAInTotalRollover", c.nondeductible},
                           {"RolloverYr", c.rollover_year}},
                          c.flags);
    EXPECT_EQ(c_calcs::IRACalcRolloverInc2010(*owner, Record({.type = c.type}), c.calendar_year,
                                              c.year_index, c.schedule),
              c.want)
        << c.label;
  }
}

// Rates are 28 before the retirement year 2020 and 20 from it on, and the result is the negative
// of the tax: 10,000 taxable gives -2,800 in 2015 and -2,000 in 2020, and a 2,000 deduction gives
// +560.
TEST(AnnualArithmeticTest, IncomeTaxEffect) {
  const IraPdRolloverTaxes none;
  const IraPdRolloverTaxes three_rows = Schedule(3, "13069", "39210", "13070");
  struct Case {
    const char* label;
    Flags flags;
    Fields fields;
    int16_t calendar_year;
    const IraPdRolloverTaxes& schedule;
    const char* want;
  };
  // For a Roth paying the tax from the IRA with the spread, the schedule's tax and penalty, 13070,
  // replaces the rate on 52,279; with rollover off, the pays-from-IRA flag leaves the ordinary
  // -2,800.
  const Case cases[] = {
      {"10,000 taxable before retirement at 28 %",
       {},
       {.taxable_chg = "10000"},
       2015,
       none,
       "-2800"},
      {"10,000 taxable in retirement at 20 %", {}, {.taxable_chg = "10000"}, 2020, none, "-2000"},
      {"a deduction saves tax", {}, {.taxable_chg = "-2000"}, 2015, none, "560"},
      {"Roth, tax paid from the IRA with the spread: the schedule's tax and penalty",
       {.pays_from_ira = true},
       {.type = ROTH, .taxable_chg = "52279"},
       2012,
       three_rows,
       "-13070"},
      {"Roth, tax paid from the IRA in one year: nothing in 2011",
       {.pays_from_ira = true, .spread = false},
       {.type = ROTH, .taxable_chg = "10000"},
       2011,
       none,
       "0"},
      {"a contribution scenario with the box left ticked is taxed as usual",
       {.rollover = false, .pays_from_ira = true},
       {.type = ROTH, .taxable_chg = "10000"},
       2011,
       none,
       "-2800"},
  };
  for (const Case& c : cases) {
    auto owner = Scenario(
        {{"TaxRateCurrent", "28"}, {"TaxRateInRetirement", "20"}, {"RetirementYear", "2020"}},
        c.flags);
    EXPECT_EQ(c_calcs::IraCalcIncTax(*owner, Record(c.fields), c.schedule, c.calendar_year), c.want)
        << c.label;
  }
}

// A raised error keeps its number, and its source joins the procedure's name and the library's
// with a carriage return.
TEST(AnnualArithmeticTest, FailuresNameTheProcedure) {
  // A retirement rate of 100 drives the after-tax share q of the Distribution test to 0, so no
  // gross amount can be found.
  auto owner = Scenario({{"RetirementYear", "2021"},
                         {"RetirementPayoutYearlyDollars", "10000"},
                         {"TaxRateInRetirement", "100"}},
                        {.fixed_years = false});
  const Error rate =
      ErrorOf([&] { c_calcs::IraCalcDist(*owner, Record({.balance_beg = "1000"}), 2, 2020); });
  EXPECT_EQ(rate.number(), 11);
  EXPECT_EQ(rate.source(), "c_calcs.IraCalcDist\rCorvessa");
  EXPECT_EQ(rate.description(), "KPX IRA Owner Object");

  const IraPdRolloverTaxes none;
  // Paying the tax from the IRA in a conversion year reads a schedule row, and the schedule given
  // is empty.
  auto pays = Scenario({{"RolloverAmount", "100000"}}, {.pays_from_ira = true});
  const Error row = ErrorOf(
      [&] { c_calcs::IRACalcRolloverInc2010(*pays, Record({.type = ROTH}), 2011, 2, none); });
  EXPECT_EQ(row.number(), 9);
  EXPECT_EQ(row.source(), "c_calcs.IRACalcRolloverInc2010\rCorvessa");
}

// Dates are month/day/year with one or two digits for month and day and four for the year; other
// forms, impossible days and leap days outside leap years (1900 is not one, 2000 is) give no year,
// shown as 0 through value_or.
TEST(AnnualArithmeticTest, YearOfDate) {
  struct Case {
    const char* text;
    int16_t year;  // 0: does not convert
  };
  const Case cases[] = {{"1/5/1950", 1950},  {"01/05/1950", 1950},
                        {"2/29/2000", 2000}, {"2/29/1900", 0},
                        {"2/29/2001", 0},    {"13/1/1950", 0},
                        {"4/31/1950", 0},    {"1/5/50", 0},
                        {"__/__/____", 0},   {"", 0},
                        {"1/5/1950 ", 0},    {"001/5/1950", 0},
                        {"12/31/9999", 9999}};
  for (const Case& c : cases) {
    EXPECT_EQ(c_calcs::YearOfDate(c.text).value_or(0), c.year) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace corvessa
