// The calculation master: analysis years, both alternatives year by year, cash flows, present
// values and the taxes at death; failures with their trails and the results kept before them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "corvessa/c_calcs.h"
#include "corvessa/owner.h"
#include "corvessa/results.h"
#include "engine_test_support.h"

namespace corvessa {
namespace {

using engine_test::ErrorOf;
using engine_test::Inputs;
using engine_test::MakeScenario;

// One year of one alternative, as stored.
struct Year {
  // Each field holds the text the record stores, compared as a string, so the figures carry no
  // thousands separators ("110000"), unlike the formatted getters such as BalanceBeg ("78,420").
  const char* yr;
  const char* age_owner;
  const char* balance_beg;
  const char* contrib;
  const char* income;
  const char* distribution;
  const char* balance_end;
  const char* distribution_income;
  const char* rollover_income;
  const char* taxable_chg;
  // The year's tax effect, negative when tax is paid: -8067 in 2011 is 20 % of the 40,333 taxable
  // change (8,066.6), rounded to whole dollars.
  const char* inc_tax;
  const char* est_tax;
  // In the hand-worked rows this is distribution plus tax effect minus estate tax: 40,333 - 8,067
  // = 32,266 in 2011, and 44,367 - 25,733 = 18,634 in the traditional 2013.
  const char* net_cashflow;
};

// Asserts the count first, so a short collection stops the check before Item reads a row that is
// not there. Then it compares the rows in order against the one-based records. Every record must
// also show a zero final payoff and a zero nondeductible distribution, which holds for the
// callers' scenarios.
void ExpectYears(const IraAnnualResults& records, eIraType type, const std::vector<Year>& years) {
  ASSERT_EQ(records.Count(), static_cast<int>(years.size()));
  for (size_t j = 0; j < years.size(); ++j) {
    // Item is one-based and takes a 64-bit index, hence j + 1 and the cast.
    const IraAnnualResult& got = *records.Item(static_cast<int64_t>(j) + 1);
    const Year& want = years[j];
    // Labels each row with its alternative and year, so a mismatch names the row it came from.
    SCOPED_TRACE(std::string(type == ROTH ? "Roth " : "traditional ") + want.yr);
    EXPECT_EQ(got.IRAType(), type);
    EXPECT_EQ(got.Yr(), want.yr);
    EXPECT_EQ(got.AgeOwner(), want.age_owner);
    EXPECT_EQ(got.StoredBalanceBeg(), want.balance_beg);
    EXPECT_EQ(got.StoredContrib(), want.contrib);
    EXPECT_EQ(got.StoredIncome(), want.income);
    EXPECT_EQ(got.StoredDistribution(), want.distribution);
    EXPECT_EQ(got.StoredBalanceEnd(), want.balance_end);
    EXPECT_EQ(got.StoredIraDistributionIncome(), want.distribution_income);
    EXPECT_EQ(got.StoredRolloverIncome(), want.rollover_income);
    EXPECT_EQ(got.StoredTaxableIncChg(), want.taxable_chg);
    EXPECT_EQ(got.StoredIncTax(), want.inc_tax);
    EXPECT_EQ(got.StoredEstTax(), want.est_tax);
    EXPECT_EQ(got.StoredNetCashflow4Yr(), want.net_cashflow);
    EXPECT_EQ(got.StoredFinalIRAPayOff(), "0");
    EXPECT_EQ(got.StoredNonDedDistribution(), "0");
  }
}

// Every stored figure of a calculation's results, to compare two runs.
std::vector<std::string> Figures(const Owner& owner) {
  // Builds one flat list in a fixed order: regular records, then Roth records, then both
  // summaries, both taxes at death and last NetRollAmt and KeptInIRA. Two runs compare equal only
  // if every figure matches in the same place.
  std::vector<std::string> out;
  for (const auto* records :
       {owner.colAnnualResultsRegular().get(), owner.colAnnualResultsRoth().get()}) {
    for (const auto& r : *records) {
      // The IRA type is an enum, turned into its number with std::to_string so it fits the list of
      // strings.
      out.insert(out.end(), {r->Yr(), r->AgeOwner(), r->AgeSpouse(), std::to_string(r->IRAType()),
                             r->StoredBalanceBeg(), r->StoredNonDedBalanceBeg(), r->StoredContrib(),
                             r->StoredIraDeduction(), r->StoredIncome(), r->StoredDistribution(),
                             r->StoredBalanceEnd(), r->StoredNonDedBalanceEnd(),
                             r->StoredIraDistributionIncome(), r->StoredRolloverIncome(),
                             r->StoredTaxableIncChg(), r->StoredIncTax(), r->StoredEstTax(),
                             r->StoredNetCashflow4Yr()});
    }
  }
  for (const auto* s : {owner.oSummaryRegular().get(), owner.oSummaryRoth().get()}) {
    out.insert(out.end(), {s->StoredCashflow(), s->StoredNPV(), std::to_string(s->IRAType())});
  }
  for (const auto* t : {owner.oTaxOnEstateRegular().get(), owner.oTaxOnEstateRoth().get()}) {
    // A missing tax-at-death object puts a marker in its place, so the lists of two runs still
    // line up position by position.
    if (t == nullptr) {
      out.push_back("no estate");
      continue;
    }
    out.insert(out.end(),
               {t->StoredIraValueDateOfDeath(), t->StoredEstateTax(), t->StoredIRD_Income(),
                t->StoredIRD_Deduction(), t->StoredBeneficiaryIncome(),
                t->StoredBeneficiaryIncTax(), t->StoredTaxAtDeath()});
  }
  // KeptInIRA comes last, which lets the contribution test read it with back().
  out.insert(out.end(), {owner.NetRollAmt(), owner.KeptInIRA()});
  return out;
}

// A 2010 conversion of 100,000 without the spread, 10 % growth, retirement in 2011 with
// three payout years, estate tax in 2013, worked by hand year by year.
TEST(CalculationMasterTest, HandWorkedRolloverScenario) {
  // The birth dates give the ages in the rows: 2010 - 1950 = 60 for the owner and 2010 - 1952 = 58
  // for the spouse.
  auto owner = MakeScenario({{"OwnerDOB", "6/15/1950"},
                             {"SpouseDOB", "2/29/1952"},
                             {"RolloverAmount", "100000"},
                             {"RolloverYr", "2010"},
                             {"ROR", "10"},
                             {"CostOfCapital", "5"},
                             {"RetirementYear", "2011"},
                             {"RetirementPayoutYrs", "3"},
                             {"TaxRateCurrent", "25"},
                             {"TaxRateInRetirement", "20"},
                             {"TaxRateEstate", "40"},
                             {"TaxRateBeneficiary", "30"},
                             {"EstateTaxYr", "2013"}});
  // With the spread off, the whole conversion is taxed in 2010 at the current rate: 25 % of
  // 100,000 is the Roth's -25,000.
  owner->SetIsUsingMultiYrSpread(false);
  // Calls the calculation master directly. The Owner's own Calculate refuses with 10005 until
  // ApplyEdit has been called, as the last test shows.
  c_calcs::RothCalcMaster(*owner);

  // 2011 pays 121,000 / 3 and is taxed at the retirement rate 20 %; 2013 is the estate-tax
  // year: no income, the whole account paid out.
  ExpectYears(
      *owner->colAnnualResultsRegular(), TRADITIONAL,
      {{"2010", "60", "100000", "0", "10000", "0", "110000", "0", "0", "0", "0", "0", "0"},
       {"2011", "61", "110000", "0", "11000", "40333", "80667", "40333", "0", "40333", "-8067", "0",
        "32266"},
       {"2012", "62", "80667", "0", "8067", "44367", "44367", "44367", "0", "44367", "-8873", "0",
        "35494"},
       {"2013", "63", "44367", "0", "0", "44367", "0", "0", "0", "0", "0", "25733", "18634"}});
  // The conversion is taxed at 25 % in 2010; within the first five years the Roth's
  // distributions count as taxable income.
  ExpectYears(*owner->colAnnualResultsRoth(), ROTH,
              {{"2010", "60", "100000", "0", "10000", "0", "110000", "0", "100000", "100000",
                "-25000", "0", "-25000"},
               {"2011", "61", "110000", "0", "11000", "40333", "80667", "40333", "0", "40333",
                "-8067", "0", "32266"},
               {"2012", "62", "80667", "0", "8067", "44367", "44367", "44367", "0", "44367",
                "-8873", "0", "35494"},
               {"2013", "63", "44367", "0", "0", "44367", "0", "44367", "0", "44367", "-8873",
                "17747", "17747"}});
  // The spouse's leap-day birth date still gives 58 in 2010, the calendar year minus the birth
  // year.
  EXPECT_EQ(owner->colAnnualResultsRegular()->Item(1)->AgeSpouse(), "58");
  EXPECT_EQ(owner->colAnnualResultsRegular()->Item(1)->StoredIraDeduction(), "0");

  // Present values at 5 % (1.05 as a float, 1.04999995): 0 + 30,730 + 32,194 + 16,097; the
  // first year is not discounted.
  EXPECT_EQ(owner->oSummaryRegular()->IRAType(), TRADITIONAL);
  EXPECT_EQ(owner->oSummaryRegular()->StoredCashflow(), "86394");
  EXPECT_EQ(owner->oSummaryRegular()->StoredNPV(), "79021");
  EXPECT_EQ(owner->oSummaryRoth()->IRAType(), ROTH);
  // -25,000 + 32,266 + 35,494 + 17,747 = 60,507. Discounted, 2013's 17,747 becomes 15,331 (three
  // years at 1.05), so the NPV is -25,000 + 30,730 + 32,194 + 15,331 = 53,255.
  EXPECT_EQ(owner->oSummaryRoth()->StoredCashflow(), "60507");
  EXPECT_EQ(owner->oSummaryRoth()->StoredNPV(), "53255");

  // Taxes at death on 44,367: estate tax 40 % of it; the beneficiary pays 30 % of what is
  // left after the deduction of 17,746.8003.
  const TaxOnEstate& regular = *owner->oTaxOnEstateRegular();
  EXPECT_EQ(regular.IRAType(), TRADITIONAL);
  EXPECT_EQ(regular.StoredIraValueDateOfDeath(), "44,367");
  EXPECT_EQ(regular.StoredEstateTax(), "17747");
  // The deduction keeps the float arithmetic's fraction, while the estate tax of 17,746.8 is
  // stored rounded to 17747.
  EXPECT_EQ(regular.StoredIRD_Deduction(), "17746.8003");
  EXPECT_EQ(regular.StoredBeneficiaryIncTax(), "7986");
  // 17,747 estate tax plus the beneficiary's 7,986 (30 % of 44,367 - 17,746.8003 = 26,620.1997)
  // gives 25,733. The Roth's tax at death has only the estate tax.
  EXPECT_EQ(regular.StoredTaxAtDeath(), "25733");
  EXPECT_EQ(owner->oTaxOnEstateRoth()->IRAType(), ROTH);
  EXPECT_EQ(owner->oTaxOnEstateRoth()->StoredTaxAtDeath(), "17747");

  // Without the IRA paying the tax these stay as they were.
  EXPECT_EQ(owner->NetRollAmt(), "");
  EXPECT_EQ(owner->KeptInIRA(), "");
}

// The same amount and rate with the tax taken from the IRA. In every case the net and kept amounts
// add up to the 100,000 rolled over: 78,420 + 21,580 and 75,002 + 24,998.
TEST(CalculationMasterTest, TaxPaidFromTheIRA) {
  struct Case {
    const char* label;
    const char* rollover_year;
    bool spread;
    const char* net;
    const char* kept;
    std::vector<const char*> zero_cashflow_years;
  };
  const Case cases[] = {
      {"2010 conversion with the spread: net 78,420 from the search",
       "2010",
       true,
       "78,420",
       "21,580",
       {"2011", "2012"}},
      {"2010 conversion in one year: net 75,002", "2010", false, "75,002", "24,998", {"2010"}},
      {"2014 conversion in one year", "2014", false, "75,002", "24,998", {"2014"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto owner = MakeScenario({{"RolloverAmount", "100000"},
                               {"RolloverYr", c.rollover_year},
                               {"ROR", "8"},
                               {"TaxRateCurrent", "25"},
                               {"TaxRateInRetirement", "25"},
                               {"RetirementYear", "2020"},
                               {"RetirementPayoutYrs", "10"},
                               {"EstateTaxYr", "2035"}});
    owner->SetIsUsingMultiYrSpread(c.spread);
    owner->SetIsIRAUsed4RolloverTax(true);
    c_calcs::RothCalcMaster(*owner);
    EXPECT_EQ(owner->NetRollAmt(), c.net);
    EXPECT_EQ(owner->KeptInIRA(), c.kept);
    const IraAnnualResults& roth = *owner->colAnnualResultsRoth();
    // The Roth starts from the net amount, compared through the formatted getter, so the comma
    // matches.
    EXPECT_EQ(roth.Item(1)->BalanceBeg(), c.net);
    // The schedule covers 2010 to 2012 with the spread (three records) and only the conversion
    // year without it.
    const int schedule_rows = c.spread ? 3 : 1;
    // Only the listed years must show a zero net cash flow; the other years' figures are left
    // unchecked here.
    for (const auto& r : roth) {
      const bool zero = std::find(c.zero_cashflow_years.begin(), c.zero_cashflow_years.end(),
                                  r->Yr()) != c.zero_cashflow_years.end();
      if (zero) {
        EXPECT_EQ(r->StoredNetCashflow4Yr(), "0") << r->Yr();
      }
    }
    // The owner takes Roth distributions, but not in the schedule's years.
    for (int i = 1; i <= schedule_rows; ++i) {
      EXPECT_EQ(roth.Item(i)->StoredDistribution(), "0") << i;
    }
    if (c.spread) {
      // 2011: the schedule's conversion income, its tax and penalty as the tax effect, and
      // the 13,069 withdrawn to pay it counted as taxable.
      const IraAnnualResult& y2011 = *roth.Item(2);
      // Item(2) is 2011, the second of the spread's three years.
      EXPECT_EQ(y2011.StoredRolloverIncome(), "39210");
      EXPECT_EQ(y2011.StoredIraDistributionIncome(), "13069");
      EXPECT_EQ(y2011.StoredIncTax(), "-13070");
    }
  }
}

// Estate tax due in 2011, a year whose Roth distribution the schedule forces to 0: the
// Roth keeps its balance and is valued at death at 0.
TEST(CalculationMasterTest, EstateTaxYearWithinTheSchedule) {
  // No RolloverYr is given, so the conversion year is whatever MakeScenario sets. The 78,420 here
  // matches the 2010 spread case above.
  auto owner = MakeScenario({{"RolloverAmount", "100000"},
                             {"ROR", "8"},
                             {"TaxRateCurrent", "25"},
                             {"TaxRateEstate", "45"},
                             {"EstateTaxYr", "2011"}});
  owner->SetIsIRAUsed4RolloverTax(true);
  c_calcs::RothCalcMaster(*owner);
  const IraAnnualResults& roth = *owner->colAnnualResultsRoth();
  // Two records: the conversion year and 2011, the estate-tax year.
  ASSERT_EQ(roth.Count(), 2);
  // 78,420 grows 8 % in 2010 to 84,694; 2011 earns nothing and pays nothing out.
  EXPECT_EQ(roth.Item(2)->StoredBalanceBeg(), "84694");
  // 78,420 × 1.08 = 84,693.6, stored as 84694. The balance then passes through 2011 unchanged.
  EXPECT_EQ(roth.Item(2)->StoredDistribution(), "0");
  EXPECT_EQ(roth.Item(2)->StoredBalanceEnd(), "84694");
  // The Roth's value at death is 0 even though its balance stays at 84,694, so no tax at death
  // arises.
  EXPECT_EQ(owner->oTaxOnEstateRoth()->StoredIraValueDateOfDeath(), "0");
  EXPECT_EQ(owner->oTaxOnEstateRoth()->StoredTaxAtDeath(), "0");
}

// The number of records is estate-tax year minus first year plus one, 2040 - 2010 + 1 = 31. It is
// zero when either year is 0 or the first year comes after the estate-tax year.
TEST(CalculationMasterTest, AnalysisYears) {
  struct Case {
    const char* label;
    const char* rollover_year;
    const char* estate_year;
    int records;
  };
  const Case cases[] = {
      {"first year later than the estate-tax year", "2041", "2040", 0},
      {"estate-tax year 0", "2010", "0", 0},
      {"first year 0", "0", "2040", 0},
      {"one-year range", "2040", "2040", 1},
      {"2010 to 2040", "2010", "2040", 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto owner = MakeScenario({{"RolloverAmount", "50000"},
                               {"RolloverYr", c.rollover_year},
                               {"ROR", "6"},
                               {"TaxRateCurrent", "30"},
                               {"TaxRateEstate", "45"},
                               {"EstateTaxYr", c.estate_year}});
    // Taxes at death of an earlier calculation stay when no estate-tax year is reached.
    auto earlier_regular = std::make_shared<TaxOnEstate>();
    auto earlier_roth = std::make_shared<TaxOnEstate>();
    owner->SetoTaxOnEstateRegular(earlier_regular);
    owner->SetoTaxOnEstateRoth(earlier_roth);
    c_calcs::RothCalcMaster(*owner);
    ASSERT_EQ(owner->colAnnualResultsRegular()->Count(), c.records);
    ASSERT_EQ(owner->colAnnualResultsRoth()->Count(), c.records);
    if (c.records == 0) {
      EXPECT_EQ(owner->oSummaryRegular()->StoredNPV(), "0");
      EXPECT_EQ(owner->oSummaryRoth()->StoredCashflow(), "0");
      EXPECT_EQ(owner->oTaxOnEstateRegular(), earlier_regular);
      EXPECT_EQ(owner->oTaxOnEstateRoth(), earlier_roth);
      continue;
    }
    // With at least one year, the regular tax at death is a new object, not the one installed
    // before.
    EXPECT_NE(owner->oTaxOnEstateRegular(), earlier_regular);
    for (const auto* records :
         {owner->colAnnualResultsRegular().get(), owner->colAnnualResultsRoth().get()}) {
      // The estate-tax year earns nothing and pays the whole account out.
      const IraAnnualResult& last = *records->Item(c.records);
      EXPECT_EQ(last.Yr(), c.estate_year);
      EXPECT_EQ(last.StoredIncome(), "0");
      EXPECT_EQ(last.StoredBalanceEnd(), "0");
      // The age is empty because this scenario gives no OwnerDOB. With a birth date, the estate
      // year has an age (63 in the hand-worked case, 30817 below).
      EXPECT_EQ(last.AgeOwner(), "");
    }
  }
}

// Every year up to the largest 16-bit year: the year loop ends there without overflowing,
// and present values so far away are 0 rather than a failure.
TEST(CalculationMasterTest, YearsUpTo32767) {
  // 32767 - 2010 + 1 = 30758 records, and the owner's age in the last year is 32767 - 1950 =
  // 30817.
  auto owner = MakeScenario({{"OwnerDOB", "1/5/1950"},
                             {"RolloverAmount", "100000"},
                             {"RolloverYr", "2010"},
                             {"RetirementYear", "2030"},
                             {"RetirementPayoutYrs", "20"},
                             {"TaxRateInRetirement", "25"},
                             {"EstateTaxYr", "32767"}});
  c_calcs::RothCalcMaster(*owner);
  const IraAnnualResults& roth = *owner->colAnnualResultsRoth();
  ASSERT_EQ(roth.Count(), 30758);
  const IraAnnualResult& last = *roth.Item(roth.Count());
  EXPECT_EQ(last.Yr(), "32767");
  EXPECT_EQ(last.AgeOwner(), "30817");
  EXPECT_EQ(last.StoredBalanceEnd(), "0");
  EXPECT_EQ(last.StoredNetCashflow4Yr(), "0");
  EXPECT_EQ(owner->colAnnualResultsRegular()->Count(), 30758);
  // The tax at death is still computed at the end of such a long range.
  EXPECT_NE(owner->oTaxOnEstateRoth(), nullptr);
}

TEST(CalculationMasterTest, FailuresKeepWhatWasComputedBeforeThem) {
  struct Case {
    const char* label;
    Inputs inputs;
    bool rollover;
    bool pays_from_ira;
    bool fixed_years;
    // The error number expected, with the trail of where it was raised: outermost first, separated
    // by carriage returns, ending in "Corvessa".
    int32_t number;
    const char* source;
    int records;         // records created before the failure
    int complete_years;  // traditional records filled completely
  };
  const Case cases[] = {
      {"empty contribution stop year: conversion error",
       {{"ContribStartYr", "2010"}, {"ContribAnnualAmount", "2000"}, {"EstateTaxYr", "2020"}},
       false,
       false,
       true,
       13,
       "c_calcs.RothCalcMaster\rc_calcs.IraCalcAnnualContrib\rCorvessa",
       11,
       0},
      {"empty contribution start year: no records at all",
       {{"ContribStopYr", "2012"}, {"EstateTaxYr", "2020"}},
       false,
       false,
       true,
       13,
       "c_calcs.RothCalcMaster\rCorvessa",
       0,
       0},
      {"100 % current rate with the tax paid from the IRA over 2011 and 2012",
       {{"RolloverAmount", "100000"}, {"TaxRateCurrent", "100"}, {"EstateTaxYr", "2020"}},
       true,
       true,
       true,
       11,
       "c_calcs.RothCalcMaster\rIraPdRolloverTaxes.CalcIraPdRolloverTax\r"
       "IraPdRolloverTaxes.GetPaymentIRABal2010\rCorvessa",
       11,
       0},
      {"tax paid from the IRA with no rollover amount",
       {{"RolloverAmount", "0"}, {"TaxRateCurrent", "25"}, {"EstateTaxYr", "2020"}},
       true,
       true,
       true,
       11,
       "c_calcs.RothCalcMaster\rIraPdRolloverTaxes.CalcIraPdRolloverTax\rCorvessa",
       11,
       0},
      {"100 % retirement rate for a fixed after-tax amount, from 2015",
       {{"RolloverAmount", "100000"},
        {"RetirementYear", "2015"},
        {"RetirementPayoutYearlyDollars", "5000"},
        {"TaxRateInRetirement", "100"},
        {"EstateTaxYr", "2020"}},
       true,
       false,
       false,
       11,
       "c_calcs.RothCalcMaster\rc_calcs.IraCalcDist\rCorvessa",
       11,
       5},
      {"huge amount at a high rate of return: currency overflow",
       {{"RolloverAmount", "900000000000000"}, {"ROR", "200"}, {"EstateTaxYr", "2020"}},
       true,
       false,
       true,
       6,
       "c_calcs.RothCalcMaster\rc_calcs.IraCalcIncome\rCorvessa",
       11,
       0},
      {"last payout year beyond 32767: 16-bit year overflow",
       {{"RolloverAmount", "1000"}, {"RetirementPayoutYrs", "31000"}, {"EstateTaxYr", "2020"}},
       true,
       false,
       true,
       6,
       "c_calcs.RothCalcMaster\rc_calcs.IraCalcDist\rCorvessa",
       11,
       0},
      {"estate-tax year beyond 32767",
       {{"RolloverAmount", "1000"}, {"EstateTaxYr", "40000"}},
       true,
       false,
       true,
       6,
       "c_calcs.RothCalcMaster\rc_calcs.RothAddYears2Collections\rCorvessa",
       0,
       0},
  };
  // Every case starts from a new scenario, so no records from an earlier case can make the counts
  // pass.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto owner = MakeScenario(c.inputs);
    owner->SetIsRollover(c.rollover);
    owner->SetIsIRAUsed4RolloverTax(c.pays_from_ira);
    owner->SetIsDistMethodFixedYrs(c.fixed_years);
    // ErrorOf hands back the Error raised by the call, so its number and trail can be checked.
    const Error e = ErrorOf([&] { c_calcs::RothCalcMaster(*owner); });
    EXPECT_EQ(e.number(), c.number);
    EXPECT_EQ(e.source(), c.source);
    // The description is the same for every failure; only the number and the trail tell the cases
    // apart.
    EXPECT_EQ(e.description(), "KPX IRA Owner Object");
    ASSERT_EQ(owner->colAnnualResultsRegular()->Count(), c.records);
    ASSERT_EQ(owner->colAnnualResultsRoth()->Count(), c.records);
    // In the fixed after-tax case, complete_years is 5: 2010 to 2014 have ending balances, 2015
    // fails with its distribution still 0, and 2016 to 2020 are never filled.
    for (int i = 1; i <= c.records; ++i) {
      const IraAnnualResult& r = *owner->colAnnualResultsRegular()->Item(i);
      // A complete year has its ending balance; the years after the failing one are
      // untouched.
      if (i <= c.complete_years) {
        EXPECT_NE(r.StoredBalanceEnd(), "0") << r.Yr();
      } else if (i == c.complete_years + 1) {
        EXPECT_EQ(r.StoredDistribution(), "0") << r.Yr();
      } else {
        EXPECT_EQ(r.StoredBalanceBeg(), "0") << r.Yr();
        EXPECT_EQ(r.StoredIncome(), "0") << r.Yr();
      }
    }
    // A failure leaves the summaries at zero, because they are computed only after every year
    // succeeds.
    EXPECT_EQ(owner->oSummaryRegular()->StoredCashflow(), "0");
    EXPECT_EQ(owner->oSummaryRoth()->StoredNPV(), "0");
  }
}

// A basis that outlives the account: a 2012 conversion of 19,651,881 with 16,032,988
// nondeductible, 1.85 % growth, paid out in 2030 alone, estate tax in 2050.
TEST(CalculationMasterTest, BasisLeftInAnEmptyAccountIsNotShared) {
  auto owner = MakeScenario({{"RolloverAmount", "19651881"},
                             {"RolloverOfNonDedIRAInTotalRollover", "16032988"},
                             {"RolloverYr", "2012"},
                             {"ROR", "1.85"},
                             {"RetirementYear", "2030"},
                             {"RetirementPayoutYrs", "1"},
                             {"TaxRateCurrent", "28"},
                             {"TaxRateInRetirement", "28"},
                             {"TaxRateEstate", "45"},
                             {"TaxRateBeneficiary", "28"},
                             {"EstateTaxYr", "2050"}});
  c_calcs::RothCalcMaster(*owner);
  const IraAnnualResults& regular = *owner->colAnnualResultsRegular();
  // 2012 to 2050 inclusive: 2050 - 2012 + 1 = 39 records.
  ASSERT_EQ(regular.Count(), 39);
  // 2030 pays out the whole account, 27,839,652; its basis share 16,032,988 / 27,839,652 as a
  // float (0.57590473) leaves 16,032,987.1843 untaxed, so 11,806,665 is taxable and a basis
  // of 1 remains.
  const IraAnnualResult& payout = *regular.Item(19);
  EXPECT_EQ(payout.Yr(), "2030");
  EXPECT_EQ(payout.StoredDistribution(), "27839652");
  EXPECT_EQ(payout.StoredIraDistributionIncome(), "11806665");
  EXPECT_EQ(payout.StoredBalanceEnd(), "0");
  EXPECT_EQ(payout.StoredNonDedBalanceEnd(), "1");
  // Records 20 to 38 are 2031 to 2049, the years between the payout and the estate-tax year
  // (record 39).
  for (int i = 20; i <= 38; ++i) {
    const IraAnnualResult& r = *regular.Item(i);
    EXPECT_EQ(r.StoredNonDedBalanceBeg(), "1") << r.Yr();
    EXPECT_EQ(r.StoredBalanceBeg(), "0") << r.Yr();
    EXPECT_EQ(r.StoredIraDistributionIncome(), "0") << r.Yr();
    EXPECT_EQ(r.StoredIncTax(), "0") << r.Yr();
  }
  // Nothing is left at death; the basis larger than the value leaves nothing to tax.
  EXPECT_EQ(owner->oTaxOnEstateRegular()->StoredIraValueDateOfDeath(), "0");
  EXPECT_EQ(owner->oTaxOnEstateRegular()->StoredTaxAtDeath(), "0");
}

// A tick left in "Pay Rollover Tax Using IRA Funds" after the person switched to annual
// contributions changes nothing.
TEST(CalculationMasterTest, PayFromIRATickIgnoredForContributions) {
  // Runs the same contribution scenario with the tick set or cleared and returns every figure, so
  // the two runs can be compared whole.
  auto run = [](bool ticked) {
    auto owner = MakeScenario({{"ContribStartYr", "2010"},
                               {"ContribStopYr", "2019"},
                               {"ContribAnnualAmount", "5000"},
                               {"ROR", "7"},
                               {"RetirementYear", "2025"},
                               {"RetirementPayoutYrs", "10"},
                               {"TaxRateCurrent", "28"},
                               {"TaxRateInRetirement", "25"},
                               {"TaxRateEstate", "45"},
                               {"TaxRateBeneficiary", "28"},
                               {"EstateTaxYr", "2040"}});
    owner->SetIsRollover(false);
    owner->SetIsIRAUsed4RolloverTax(ticked);
    c_calcs::RothCalcMaster(*owner);
    // The tick stays stored on the owner; the calculation ignores it rather than clearing it.
    EXPECT_EQ(owner->IsIRAUsed4RolloverTax(), ticked);
    return Figures(*owner);
  };
  const std::vector<std::string> unticked = run(false);
  const std::vector<std::string> ticked = run(true);
  // Every figure of all 31 years of both alternatives, the summaries and the taxes at death;
  // NetRollAmt and KeptInIRA stay unwritten.
  EXPECT_EQ(ticked, unticked);
  // back() is KeptInIRA, the last element Figures adds, still unwritten.
  EXPECT_EQ(unticked.back(), "");
}

// A record that a reader still holds stays whole after the next calculation has replaced its
// collection, and the collection it came from may be dropped.
TEST(CalculationMasterTest, HeldRecordsOutliveTheirCollection) {
  auto owner = MakeScenario({{"RolloverAmount", "100000"},
                             {"ROR", "10"},
                             {"TaxRateCurrent", "25"},
                             {"EstateTaxYr", "2015"}});
  c_calcs::RothCalcMaster(*owner);
  // Keeping the shared pointer gives the test its own reference, independent of the collection
  // that owns the record.
  const std::shared_ptr<IraAnnualResult> held = owner->colAnnualResultsRoth()->Item(3);
  EXPECT_EQ(held->Yr(), "2012");
  // 100,000 grows 10 % a year over three years to 133,100. Item(3) is 2012, so the first year is
  // 2010.
  EXPECT_EQ(held->StoredBalanceEnd(), "133100");

  owner->SetRolloverAmount("1000");
  c_calcs::RothCalcMaster(*owner);
  // Replacing the Roth collection drops the owner's reference to the old one. The held record must
  // survive through its own reference.
  owner->SetcolAnnualResultsRoth(std::make_shared<IraAnnualResults>());
  EXPECT_EQ(held->Yr(), "2012");
  EXPECT_EQ(held->StoredBalanceEnd(), "133100");
  EXPECT_EQ(held->BalanceEnd(), "133,100");
  // The recalculation with 1,000 gives 1,000 × 1.1³ = 1,331, so the new results differ from the
  // held record, which was not overwritten.
  EXPECT_EQ(owner->colAnnualResultsRegular()->Item(3)->StoredBalanceEnd(), "1331");
}

TEST(CalculationMasterTest, CalculateThroughTheScenarioObject) {
  // The process id in the name keeps test processes that run at the same time from sharing one
  // temporary file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("engine_calculate_" + std::to_string(::getpid()) + ".qvl");
  auto owner = MakeScenario({{"RolloverAmount", "100000"},
                             {"ROR", "8"},
                             {"TaxRateCurrent", "25"},
                             {"EstateTaxYr", "2012"}});
  owner->SetIsIRAUsed4RolloverTax(true);
  const Error refused = ErrorOf([&] { owner->Calculate(); });
  // Before ApplyEdit, Calculate refuses with 10005 instead of running the calculation.
  EXPECT_EQ(refused.number(), 10005);

  owner->ApplyEdit(file.string());
  owner->Calculate();
  EXPECT_EQ(owner->NetRollAmt(), "78,420");
  // Three records, 2010 to 2012, the last being the estate-tax year.
  EXPECT_EQ(owner->colAnnualResultsRoth()->Count(), 3);

  owner->BeginEdit();
  owner->SetTaxRateCurrent("100");
  // A 100 % current rate with the tax paid from the IRA fails with 11, as in the failures table
  // above. Through Calculate, the trail starts with "Corvessa.Calculate".
  const Error failed = ErrorOf([&] { owner->Calculate(); });
  EXPECT_EQ(failed.number(), 11);
  EXPECT_EQ(failed.source(),
            "Corvessa.Calculate\rc_calcs.RothCalcMaster\rIraPdRolloverTaxes.CalcIraPdRolloverTax"
            "\rIraPdRolloverTaxes.GetPaymentIRABal2010\rCorvessa");
  // EXPECT failures do not stop the test, so the temporary file is removed even when a check above
  // fails.
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace corvessa
