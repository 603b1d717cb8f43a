// Taxes at death: estate tax on the whole value, and for a traditional IRA the
// beneficiary's income tax after the deduction for the estate tax on that income.
#include <gtest/gtest.h>

#include "corvessa/input_values.h"
#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "corvessa/results.h"
#include "engine_test_support.h"

namespace corvessa {
namespace {

using engine_test::ErrorOf;
using engine_test::MakeScenario;

// Each case passes a value and a basis straight to CalcTaxAtDeath and checks every stored text, so
// the table shows how the six amounts chain: the estate tax on the value, the IRD income, its
// deduction, the beneficiary's income, its tax, and their sum.
TEST(TaxOnEstateTest, WorkedTaxesAtDeath) {
  struct Case {
    const char* label;
    eIraType type;
    const char* value;
    int64_t basis;
    const char* estate_rate;
    const char* beneficiary_rate;
    // Stored texts of EstateTax, IRD_Income, IRD_Deduction, BeneficiaryIncome,
    // BeneficiaryIncTax, TaxAtDeath.
    const char* estate_tax;
    const char* ird_income;
    const char* ird_deduction;
    const char* beneficiary_income;
    const char* beneficiary_tax;
    // First case traced: 500,000 less the 50,000 basis gives 450,000 of IRD income; 450,000 times
    // the estate rate taken as a float gives 202,499.9946; 450,000 less that is 247,500.0054; 28 %
    // of it is stored as 69,300; 225,000 plus 69,300 gives 294,300. A basis above the value gives
    // 0, not a negative income.
    const char* tax_at_death;
  };
  const Case cases[] = {
      {"traditional 500,000 with 50,000 basis at 45 % / 28 %: 45 % as a float gives "
       "224,999.994, the deduction keeps four decimals",
       TRADITIONAL, "500,000", 50000, "45", "28", "225000", "450000", "202499.9946", "247500.0054",
       "69300", "294300"},
      {"Roth 500,000 at 45 %: estate tax only", ROTH, "500,000", 0, "45", "28", "225000", "0", "0",
       "0", "0", "225000"},
      {"basis larger than the value: nothing left to tax the beneficiary on", TRADITIONAL, "40,000",
       50000, "45", "28", "18000", "0", "0", "0", "0", "18000"},
      {"a value of 0", TRADITIONAL, "0", 0, "45", "28", "0", "0", "0", "0", "0", "0"},
      {"rates of 0 still show the taxable amount", TRADITIONAL, "500,000", 50000, "0", "0", "0",
       "450000", "0", "450000", "0", "0"},
  };
  for (const Case& c : cases) {
    // Only the two rates come from the scenario's inputs; the value text and the basis are passed
    // as arguments.
    auto owner = MakeScenario(
        {{"TaxRateEstate", c.estate_rate}, {"TaxRateBeneficiary", c.beneficiary_rate}});
    TaxOnEstate estate;
    estate.CalcTaxAtDeath(InputValues(owner->Inputs()), Currency::FromUnits(c.basis), c.value,
                          c.type);
    SCOPED_TRACE(c.label);
    EXPECT_EQ(estate.StoredIraValueDateOfDeath(), c.value);
    EXPECT_EQ(estate.TaxRateEstate(), c.estate_rate);
    EXPECT_EQ(estate.TaxRateBeneficiary(), c.beneficiary_rate);
    EXPECT_EQ(estate.StoredEstateTax(), c.estate_tax);
    EXPECT_EQ(estate.StoredIRD_Income(), c.ird_income);
    EXPECT_EQ(estate.StoredIRD_Deduction(), c.ird_deduction);
    EXPECT_EQ(estate.StoredBeneficiaryIncome(), c.beneficiary_income);
    EXPECT_EQ(estate.StoredBeneficiaryIncTax(), c.beneficiary_tax);
    EXPECT_EQ(estate.StoredTaxAtDeath(), c.tax_at_death);
  }
}

TEST(TaxOnEstateTest, PresentedDeductionIsWholeUnits) {
  auto owner = MakeScenario({{"TaxRateEstate", "45"}, {"TaxRateBeneficiary", "28"}});
  TaxOnEstate estate;
  estate.CalcTaxAtDeath(InputValues(owner->Inputs()), Currency::FromUnits(50000), "500,000",
                        TRADITIONAL);
  // The presented deduction rounds the stored 202,499.9946 to whole units and adds thousands
  // separators.
  EXPECT_EQ(estate.IRD_Deduction(), "202,500");
  EXPECT_EQ(estate.TaxAtDeath(), "294,300");
}

TEST(TaxOnEstateTest, ValueThatIsNotANumberFailsWithTheMethodInTheTrail) {
  auto owner = MakeScenario({{"TaxRateEstate", "45"}});
  TaxOnEstate estate;
  const Error e = ErrorOf(
      [&] { estate.CalcTaxAtDeath(InputValues(owner->Inputs()), Currency(), "abc", ROTH); });
  EXPECT_EQ(e.number(), 13);
  // The source is the method's name, then a CR, then the trail the error was raised through.
  EXPECT_EQ(e.source(), "TaxOnEstate.CalcTaxAtDeath\rCorvessa");
  EXPECT_EQ(e.description(), "KPX IRA Owner Object");
  // Nothing after the failing step was set.
  EXPECT_EQ(estate.StoredIraValueDateOfDeath(), "");
  EXPECT_EQ(estate.StoredEstateTax(), "0");
}

}  // namespace
}  // namespace corvessa
