// The engine's procedures on a scenario object: each reads the inputs once and runs the
// calculation's own function (calculation.h).
#include "corvessa/c_calcs.h"

#include "calculation.h"
#include "corvessa/error.h"
#include "engine_support.h"

namespace corvessa::c_calcs {
namespace {

// The amount a record's money field presents.
Currency Field(const std::string& stored) {
  // A stored text whose value is already a whole number of units is used as it stands; any other
  // text is put into its money form first and then read back as currency.
  return engine::PresentedAmount(stored);
}

}  // namespace

// Both the rollover and the tick to pay its tax from IRA funds must be set; the tick alone gives
// false.
bool PaysRolloverTaxFromIRA(const Owner& owner) {
  return owner.IsRollover() && owner.IsIRAUsed4RolloverTax();
}

void RothCalcMaster(Owner& owner) {
  // The owner runs the whole calculation; nothing here reads inputs or writes results.
  owner.RunCalculation();
}

void RothAddYears2Collections(Owner& owner, int16_t first_year) {
  // Both collection pointers are dereferenced, so the owner must already hold both collections. A
  // record is appended per year from first_year to the estate-tax year, and none if either year is
  // not positive or first_year comes later.
  RothAddYears2Collections(InputValues(owner.Inputs()), first_year, *owner.colAnnualResultsRoth(),
                           *owner.colAnnualResultsRegular());
}

Currency IRACalcPV(const Owner& owner, const IraAnnualResult& record, int16_t year_index) {
  // One year's value needs only the cost of capital: the one input read here.
  return Guard("c_calcs.IRACalcPV", [&] {
    // The discount factor is (1 + cost of capital) ^ (year_index - 1). At 5% in year 3 it is
    // 1.1025, so a net cash flow of 1000 presents about 907. Year 1 keeps the cash flow unchanged.
    return PresentValue(Field(record.StoredNetCashflow4Yr()),
                        DiscountFactor(RateFraction(owner.CostOfCapital()), year_index));
  });
}

// Same result as the owner overload, but it takes inputs that were already read and does not read
// them again.
Currency IRACalcPV(const InputValues& values, const IraAnnualResult& record, int16_t year_index) {
  return Guard("c_calcs.IRACalcPV", [&] {
    return PresentValue(Field(record.StoredNetCashflow4Yr()),
                        DiscountFactor(values.Fraction<Input::CostOfCapital>(), year_index));
  });
}

std::string IraCalcAnnualContrib(const Owner& owner, int16_t year_index) {
  // Each annual procedure reads the owner's inputs afresh on every call and returns its whole-unit
  // amount as text.
  return Guard("c_calcs.IraCalcAnnualContrib",
               [&] { return AnnualContrib(InputValues(owner.Inputs()), year_index).Text(); });
}

std::string IraCalcIncome(const Owner& owner, const IraAnnualResult& record) {
  return Guard("c_calcs.IraCalcIncome", [&] {
    // An opening balance of 10000 plus a contribution of 2000 at a rate of return of 5 gives 600.
    return Income(InputValues(owner.Inputs()), Field(record.StoredBalanceBeg()),
                  Field(record.StoredContrib()))
        .Text();
  });
}

std::string IraCalcDist(const Owner& owner, const IraAnnualResult& record, int16_t year_index,
                        int16_t first_year) {
  return Guard("c_calcs.IraCalcDist", [&] {
    YearFigures f;
    f.type = record.IRAType();
    f.balance_beg = Field(record.StoredBalanceBeg());
    f.income = Field(record.StoredIncome());
    f.contrib = Field(record.StoredContrib());
    // A Roth record has no nondeductible basis, so it stays 0.
    if (f.type != ROTH) f.nonded_beg = Field(record.StoredNonDedBalanceBeg());
    return Dist(InputValues(owner.Inputs()), f, year_index, first_year).Text();
  });
}

std::string IraCalcDistInc(const Owner& owner, const IraAnnualResult& record, int16_t calendar_year,
                           int16_t year_index, const IraPdRolloverTaxes& schedule) {
  return Guard("c_calcs.IraCalcDistInc", [&] {
    YearFigures f;
    f.type = record.IRAType();
    f.distribution = Field(record.StoredDistribution());
    // A Roth record needs only its distribution; DistInc decides the Roth case without the other
    // figures.
    if (f.type != ROTH) {
      f.nonded_beg = Field(record.StoredNonDedBalanceBeg());
      f.balance_beg = Field(record.StoredBalanceBeg());
      f.income = Field(record.StoredIncome());
    }
    return DistInc(InputValues(owner.Inputs()), f, calendar_year, year_index, schedule).Text();
  });
}

std::string IRACalcRolloverInc2010(const Owner& owner, const IraAnnualResult& record,
                                   int16_t calendar_year, int16_t year_index,
                                   const IraPdRolloverTaxes& schedule) {
  return Guard("c_calcs.IRACalcRolloverInc2010", [&] {
    // A record that is not Roth gets 0 rollover income.
    return RolloverInc2010(InputValues(owner.Inputs()), record.IRAType(), calendar_year, year_index,
                           schedule)
        .Text();
  });
}

std::string IraCalcIncTax(const Owner& owner, const IraAnnualResult& record,
                          const IraPdRolloverTaxes& schedule, int16_t calendar_year) {
  return Guard("c_calcs.IraCalcIncTax", [&] {
    // The change in taxable income is taxed at the current or the retirement rate and turned into
    // a cash flow of the opposite sign.
    return IncTax(InputValues(owner.Inputs()), record.IRAType(),
                  Field(record.StoredTaxableIncChg()), schedule, calendar_year)
        .Text();
  });
}

}  // namespace corvessa::c_calcs
