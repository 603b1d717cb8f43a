// Taxes at death: the estate tax on the whole account and, for a traditional IRA, the
// beneficiary's income tax on the taxable part, less a deduction for the estate tax that
// falls on that income (income in respect of a decedent).
#include "corvessa/error.h"
#include "corvessa/input_values.h"
#include "corvessa/money.h"
#include "corvessa/results.h"

namespace corvessa {

void TaxOnEstate::CalcTaxAtDeath(const InputValues& values, Currency vcNonDedIRABal,
                                 const std::string& sValueAtDeath, eIraType IRAType) {
  Guard("TaxOnEstate.CalcTaxAtDeath", [&] {
    const Currency value = Currency::FromText(sValueAtDeath);
    SetIraValueDateOfDeath(sValueAtDeath);
    const float beneficiary_rate = values.Fraction<Input::TaxRateBeneficiary>();
    SetTaxRateBeneficiary(values.RateText<Input::TaxRateBeneficiary>());
    const float estate_rate = values.Fraction<Input::TaxRateEstate>();
    SetTaxRateEstate(values.RateText<Input::TaxRateEstate>());

    const Currency estate_tax = Currency::FromDouble(MulRate(value, estate_rate)).RoundWhole();
    SetEstateTax(estate_tax);

    Currency beneficiary_tax;
    if (IRAType == TRADITIONAL) {
      // The basis still in the account was taxed before; the rest is the beneficiary's
      // income.
      Currency ird = Currency::FromText(IraValueDateOfDeath()) - vcNonDedIRABal;
      if (ird < Currency()) ird = Currency();
      SetIRD_Income(ird);
      // The deduction keeps its four decimals.
      const Currency deduction = Currency::FromDouble(MulRate(ird, estate_rate));
      SetIRD_Deduction(deduction);
      const Currency beneficiary_income = ird - deduction;
      SetBeneficiaryIncome(beneficiary_income);
      beneficiary_tax =
          Currency::FromDouble(MulRate(beneficiary_income, beneficiary_rate)).RoundWhole();
      SetBeneficiaryIncTax(beneficiary_tax);
    } else {
      SetIRD_Income(Currency());
      SetIRD_Deduction(Currency());
      SetBeneficiaryIncome(Currency());
      SetBeneficiaryIncTax(Currency());
    }
    SetTaxAtDeath(estate_tax + beneficiary_tax);
  });
}

}  // namespace corvessa
