// The calculation: the analysis years, both alternatives year by year, their cash flows and
// present values, on the inputs read once. Every amount read back from a record is the
// presented whole-unit amount; every amount written is a currency value, kept as a number.
#include "calculation.h"

#include <cmath>
#include <memory>
#include <vector>

#include "corvessa/error.h"
#include "corvessa/money.h"
#include "engine_support.h"

namespace corvessa::c_calcs {

namespace {

// The amount a record's money field presents.
Currency Field(const std::string& stored) {
  return engine::PresentedAmount(stored);
}

float SingleOf(Currency amount) {
  return engine::Single(amount.ToDouble());
}

// Each year's discount factor at the scenario's cost of capital. Both alternatives discount
// the same years, so each year's factor is worked out once.
class Discounting {
 public:
  explicit Discounting(const InputValues& v) : v_(v) {}

  float Factor(int16_t year_index) {
    if (year_index < 1) return DiscountFactor(CostOfCapital(), year_index);
    const auto slot = static_cast<size_t>(year_index - 1);
    if (slot >= factors_.size()) factors_.resize(slot + 1, 0.0f);
    if (factors_[slot] == 0.0f) factors_[slot] = DiscountFactor(CostOfCapital(), year_index);
    return factors_[slot];
  }

 private:
  float CostOfCapital() const { return v_.Fraction<Input::CostOfCapital>(); }

  const InputValues& v_;
  std::vector<float> factors_;  // by year index from 1; 0 until worked out
};

}  // namespace

Currency AnnualContrib(const InputValues& v, int16_t year_index) {
  // Contributions are made every year from the start year through the stop year.
  if (!v.Flag<Input::IsRollover>() &&
      CheckedInt16(int64_t{v.Year<Input::ContribStartYr>()} + year_index - 1) <=
          v.Year<Input::ContribStopYr>()) {
    return v.Amount<Input::ContribAnnualAmount>().RoundWhole();
  }
  return Currency();
}

Currency Income(const InputValues& v, Currency balance_beg, Currency contrib) {
  // Income is earned on the opening balance plus the January contribution.
  const Currency base = balance_beg + contrib;
  return Currency::FromDouble(MulRate(base, v.Percent<Input::ROR>()) / 100.0).RoundWhole();
}

Currency Dist(const InputValues& v, const YearFigures& f, int16_t year_index, int16_t first_year) {
  const int16_t year = CheckedInt16(int64_t{year_index} + first_year - 1);
  const bool roth = f.type == ROTH;
  const Currency balance_beg = f.balance_beg;
  const Currency income = f.income;
  const Currency contrib = f.contrib;
  Currency distribution;

  if (!roth || v.Flag<Input::IsOwnerGoing2TakeDistFromRoth>()) {
    const Currency available = balance_beg + income + contrib;
    // Share of the available money that is nondeductible basis.
    float basis_share = 0.0f;
    if (!roth && available > Currency::FromRaw(1000)) {
      basis_share = engine::QuotientSingle(SingleOf(f.nonded_beg), SingleOf(available));
    }
    const int16_t retirement_year = v.Year<Input::RetirementYear>();
    if (v.Flag<Input::IsDistMethodFixedYrs>()) {
      // Each payout year pays the balance divided by the payout years left, so the last
      // one empties the account.
      const int16_t last_year =
          CheckedInt16(int64_t{v.Year<Input::RetirementPayoutYrs>()} + retirement_year - 1);
      if (retirement_year <= year && year <= last_year) {
        distribution = Currency::FromDouble(DivRate(available, last_year - year + 1));
      }
    } else if (year >= retirement_year) {
      // The gross withdrawal whose after-tax value is the asked-for amount when only the
      // share not covered by basis is taxed.
      const Currency after_tax = v.Amount<Input::RetirementPayoutYearlyDollars>();
      Currency gross = after_tax;
      if (!roth) {
        const float tax_rate = v.Fraction<Input::TaxRateInRetirement>();
        if (v.Amount<Input::RolloverOfNonDedIRAInTotalRollover>() < Currency::FromRaw(1000)) {
          gross = Currency::FromDouble(DivRate(after_tax, 1.0f - tax_rate));
        } else {
          const Currency kept_share = Currency::FromDouble(
              1.0 - (1.0 - static_cast<double>(basis_share)) * static_cast<double>(tax_rate));
          gross = Currency::FromDouble(DivRate(after_tax, kept_share.ToDouble()));
        }
        gross = gross.RoundWhole();
      }
      distribution = gross > available ? available : gross;
    }
  }

  // In the estate-tax year the whole account is paid out.
  if (year == v.Year<Input::EstateTaxYr>()) distribution = balance_beg + contrib + income;
  return distribution.RoundWhole();
}

Currency DistInc(const InputValues& v, const YearFigures& f, int16_t calendar_year,
                 int16_t year_index, const IraPdRolloverTaxes& schedule) {
  if (f.type == ROTH) {
    // Within the first five analysis years a Roth distribution counts as taxable income;
    // in the schedule's years that is the traditional money withdrawn to pay the tax.
    if (year_index > 5) return Currency();
    if (!v.Flag<Input::IsOwnerGoing2TakeDistFromRoth>() || year_index > schedule.Count()) {
      return f.distribution.RoundWhole();
    }
    return Field(schedule.Item(year_index)->StoredDistribution()).RoundWhole();
  }

  // Traditional: the taxes at death are reckoned separately.
  if (calendar_year == v.Year<Input::EstateTaxYr>()) return Currency();
  const Currency basis = f.nonded_beg;
  const Currency distribution = f.distribution;
  if (basis < Currency::FromRaw(9900)) return distribution.RoundWhole();
  const Currency total = (f.balance_beg - distribution + f.income) + distribution;
  // A basis left over after the account is empty has nothing to share with: the whole
  // distribution (then 0) is taxable.
  Currency untaxed;
  if (total != Currency()) {
    const float share = engine::Single(DivRate(basis, total.ToDouble()));
    untaxed = Currency::FromDouble(MulRate(distribution, share));
  }
  return (distribution - untaxed).RoundWhole();
}

Currency RolloverInc2010(const InputValues& v, eIraType type, int16_t calendar_year,
                         int16_t year_index, const IraPdRolloverTaxes& schedule) {
  if (type != ROTH) return Currency();
  const Currency rollover = v.Amount<Input::RolloverAmount>();
  const Currency basis = v.Amount<Input::RolloverOfNonDedIRAInTotalRollover>();
  // Taxable part of the whole conversion.
  Currency taxable = rollover;
  if (basis >= Currency::FromUnits(1)) {
    const float share = engine::Single(DivRate(basis, rollover.ToDouble()));
    taxable = rollover - Currency::FromDouble(MulRate(rollover, share));
  }
  const bool pays_from_ira = PaysRolloverTaxFromIRA(v);
  const int16_t rollover_year = v.Year<Input::RolloverYr>();
  Currency income;
  if (v.Flag<Input::IsUsingMultiYrSpread>() && rollover_year == 2010) {
    // A 2010 conversion's income is taxed half in 2011 and half in 2012.
    if (calendar_year == 2011 || calendar_year == 2012) {
      income = pays_from_ira ? Field(schedule.Item(year_index)->StoredRolloverIncome())
                             : Currency::FromDouble(DivRate(taxable, 2));
    }
  } else if (calendar_year == rollover_year) {
    income = pays_from_ira ? Field(schedule.Item(year_index)->StoredRolloverIncome()) : taxable;
  }
  if (income < Currency()) income = -income;
  return income.RoundWhole();
}

Currency IncTax(const InputValues& v, eIraType type, Currency taxable_chg,
                const IraPdRolloverTaxes& schedule, int16_t calendar_year) {
  const float rate = calendar_year < v.Year<Input::RetirementYear>()
                         ? v.Fraction<Input::TaxRateCurrent>()
                         : v.Fraction<Input::TaxRateInRetirement>();
  Currency effect;
  if (type == ROTH && PaysRolloverTaxFromIRA(v) &&
      (calendar_year == 2011 || calendar_year == 2012)) {
    // The spread schedule's rows 2 and 3 carry the same tax and penalty.
    if (v.Flag<Input::IsUsingMultiYrSpread>()) {
      effect = -Field(schedule.Item(2)->StoredTaxAndPenalty());
    }
  } else {
    // A tax due is a negative cash flow, a tax saved by a deduction a positive one.
    effect = Currency::FromDouble(-MulRate(taxable_chg, rate));
  }
  return effect.RoundWhole();
}

float DiscountFactor(float cost_of_capital, int16_t year_index) {
  const double growth = 1.0 + static_cast<double>(cost_of_capital);
  return engine::Single(std::pow(growth, year_index - 1));
}

Currency PresentValue(Currency net_cashflow, float discount_factor) {
  return Currency::FromDouble(DivRate(net_cashflow, discount_factor)).RoundWhole();
}

bool PaysRolloverTaxFromIRA(const InputValues& values) {
  return values.Flag<Input::IsRollover>() && values.Flag<Input::IsIRAUsed4RolloverTax>();
}

namespace {

// The years whose conversion tax the schedule pays out of the traditional money kept back:
// the Roth alternative shows no cash flow in them.
bool IsYearPaidBySchedule(const InputValues& v, int16_t calendar_year) {
  if (!PaysRolloverTaxFromIRA(v)) return false;
  const int16_t rollover_year = v.Year<Input::RolloverYr>();
  if (rollover_year == 2010) {
    if (v.Flag<Input::IsUsingMultiYrSpread>()) {
      return calendar_year == 2011 || calendar_year == 2012;
    }
    return calendar_year == 2010;
  }
  return calendar_year == rollover_year;
}

// One alternative's pass over its records, in year order: the opening balances of each year,
// then the year's step, and at the end its summary.
class AlternativePass {
 public:
  AlternativePass(const InputValues& v, Discounting& discounting, CalculationResults& results,
                  eIraType type, int16_t first_year, const IraPdRolloverTaxes& schedule,
                  Currency net_rollover)
      : v_(v),
        discounting_(discounting),
        results_(results),
        type_(type),
        first_year_(first_year),
        schedule_(schedule),
        net_rollover_(net_rollover),
        rollover_(v.Flag<Input::IsRollover>()),
        roth_(type == ROTH),
        pays_from_ira_(PaysRolloverTaxFromIRA(v)),
        estate_year_(v.Year<Input::EstateTaxYr>()),
        schedule_count_(schedule.Count()),
        // Nondeductible money in the rollover: the untaxed part of each distribution uses
        // up the basis.
        tracks_basis_(v.Amount<Input::RolloverOfNonDedIRAInTotalRollover>() >
                      Currency::FromUnits(1)) {}

  void Run(IraAnnualResults& records, IraSummary& summary) {
    int32_t index = 0;
    for (const auto& item : records) {
      IraAnnualResult& rec = *item;
      ++index;
      const int16_t i = CheckedInt16(index);
      YearFigures f;
      f.type = type_;
      rec.SetIRAType(type_);
      OpeningBalances(rec, i, f);
      YearStep(rec, i, f);
    }
    summary.SetIRAType(type_);
    summary.SetCashflow(cashflow_total_);
    summary.SetNPV(npv_total_);
  }

 private:
  // The first year opens with the rollover (less the money kept back to pay its tax, for
  // the Roth alternative that pays it so) or with nothing; every later year with the
  // previous year's ending balances.
  void OpeningBalances(IraAnnualResult& rec, int16_t i, YearFigures& f) {
    if (i > 1) {
      f.balance_beg = balance_end_;
      rec.SetBalanceBeg(balance_end_);
      if (!roth_) {
        f.nonded_beg = nonded_end_;
        rec.SetNonDedBalanceBeg(nonded_end_);
      }
      return;
    }
    if (!rollover_) {
      rec.SetBalanceBeg(Currency());
    } else if (!roth_) {
      f.balance_beg = v_.Amount<Input::RolloverAmount>();
      f.nonded_beg = v_.Amount<Input::RolloverOfNonDedIRAInTotalRollover>();
      rec.SetBalanceBeg(f.balance_beg);
      rec.SetNonDedBalanceBeg(f.nonded_beg);
    } else if (!pays_from_ira_) {
      f.balance_beg = v_.Amount<Input::RolloverAmount>();
      rec.SetBalanceBeg(f.balance_beg);
    } else {
      f.balance_beg = net_rollover_;
      rec.SetBalanceBeg(net_rollover_);
      results_.net_roll_amt = net_rollover_.Text();
      results_.kept_in_ira = (v_.Amount<Input::RolloverAmount>() - net_rollover_).Text();
    }
  }

  // The year's contribution, income, distribution, taxable income and taxes, the taxes at
  // death in the estate-tax year, and its net cash flow added to the totals. Kept inside the
  // year loop: a call per record costs more than the step's own bookkeeping
  // (bench/calculate_instructions.sh).
  [[gnu::always_inline]] inline void YearStep(IraAnnualResult& rec, int16_t i, YearFigures& f) {
    const int16_t year = CheckedInt16(int64_t{first_year_} + i - 1);

    // Contributions: deductible for the traditional IRA only.
    if (!roth_ || !rollover_) {
      f.contrib = Guard("c_calcs.IraCalcAnnualContrib", [&] { return AnnualContrib(v_, i); });
      rec.SetContrib(f.contrib);
      if (!roth_) rec.SetIraDeduction(f.contrib);
    }
    const Currency deduction = roth_ ? Currency() : f.contrib;

    // In the estate-tax year the account is paid out and earns nothing.
    if (year != estate_year_) {
      f.income =
          Guard("c_calcs.IraCalcIncome", [&] { return Income(v_, f.balance_beg, f.contrib); });
      rec.SetIncome(f.income);
    }

    // The Roth pays nothing in the years the schedule pays the conversion tax.
    if (!roth_ || !v_.Flag<Input::IsOwnerGoing2TakeDistFromRoth>() || i > schedule_count_) {
      f.distribution = Guard("c_calcs.IraCalcDist", [&] { return Dist(v_, f, i, first_year_); });
    }
    rec.SetDistribution(f.distribution);

    balance_end_ = f.balance_beg + f.contrib + f.income - f.distribution;
    rec.SetBalanceEnd(balance_end_);

    const Currency distribution_income =
        Guard("c_calcs.IraCalcDistInc", [&] { return DistInc(v_, f, year, i, schedule_); });
    rec.SetIraDistributionIncome(distribution_income);

    Currency rollover_income;
    if (!roth_) {
      // A record left alone keeps its initial 0.
      nonded_end_ = Currency();
      if (tracks_basis_) {
        nonded_end_ = f.nonded_beg - (f.distribution - distribution_income);
        rec.SetNonDedBalanceEnd(nonded_end_);
      }
    } else {
      if (rollover_) {
        rollover_income = Guard("c_calcs.IRACalcRolloverInc2010",
                                [&] { return RolloverInc2010(v_, type_, year, i, schedule_); });
      }
      rec.SetRolloverIncome(rollover_income);
    }

    const Currency taxable_chg = rollover_income + distribution_income - deduction;
    rec.SetTaxableIncChg(taxable_chg);
    const Currency inc_tax = Guard("c_calcs.IraCalcIncTax",
                                   [&] { return IncTax(v_, type_, taxable_chg, schedule_, year); });
    rec.SetIncTax(inc_tax);

    Currency est_tax;
    if (year == estate_year_) {
      auto estate = std::make_shared<TaxOnEstate>();
      (roth_ ? results_.estate_roth : results_.estate_regular) = estate;
      estate->SetIRAType(type_);
      estate->CalcTaxAtDeath(v_, f.nonded_beg, rec.Distribution(), type_);
      est_tax = Currency::FromText(estate->TaxAtDeath());
      rec.SetEstTax(est_tax);
    }

    Currency net_cashflow;
    if (!(roth_ && rollover_ && IsYearPaidBySchedule(v_, year))) {
      net_cashflow = inc_tax + f.distribution - f.contrib - est_tax;
    }
    rec.SetNetCashflow4Yr(net_cashflow);

    cashflow_total_ += net_cashflow;
    npv_total_ += Guard("c_calcs.IRACalcPV",
                        [&] { return PresentValue(net_cashflow, discounting_.Factor(i)); });
  }

  const InputValues& v_;
  Discounting& discounting_;
  CalculationResults& results_;
  const eIraType type_;
  const int16_t first_year_;
  const IraPdRolloverTaxes& schedule_;
  const Currency net_rollover_;
  const bool rollover_;
  const bool roth_;
  const bool pays_from_ira_;
  const int16_t estate_year_;
  const int32_t schedule_count_;
  const bool tracks_basis_;
  // Carried from year to year: the previous year's ending balances, and the totals.
  Currency balance_end_;
  Currency nonded_end_;
  Currency cashflow_total_;
  Currency npv_total_;
};

}  // namespace

void RothAddYears2Collections(const InputValues& values, int16_t first_year, IraAnnualResults& roth,
                              IraAnnualResults& regular) {
  Guard("c_calcs.RothAddYears2Collections", [&] {
    const int16_t estate_year = values.Year<Input::EstateTaxYr>();
    const int16_t owner_birth = values.DateYear<Input::OwnerDOB>().value_or(0);
    const int16_t spouse_birth = values.DateYear<Input::SpouseDOB>().value_or(0);
    if (first_year <= 0 || estate_year <= 0 || first_year > estate_year) return;
    // Ages count whole years from the birth year; an age of 0 or less stays blank.
    auto age_text = [](int16_t year, int16_t birth) -> std::string {
      if (birth <= 0) return {};
      const int16_t age = CheckedInt16(int64_t{year} - birth);
      return age > 0 ? std::to_string(age) : std::string();
    };
    // The records of each collection share one allocation, which lives while any of them
    // is referred to.
    const auto years = static_cast<size_t>(estate_year - first_year + 1);
    struct Target {
      IraAnnualResults& records;
      std::shared_ptr<std::vector<IraAnnualResult>> block;
    };
    Target targets[] = {{roth, std::make_shared<std::vector<IraAnnualResult>>(years)},
                        {regular, std::make_shared<std::vector<IraAnnualResult>>(years)}};
    for (Target& target : targets) target.records.Reserve(years);
    // An int counter: the loop must also end at the largest 16-bit year.
    for (int year = first_year; year <= estate_year; ++year) {
      const int16_t y = static_cast<int16_t>(year);
      const std::string owner_age = age_text(y, owner_birth);
      const std::string spouse_age = age_text(y, spouse_birth);
      const std::string year_text = std::to_string(year);
      for (Target& target : targets) {
        IraAnnualResult& rec = (*target.block)[static_cast<size_t>(year - first_year)];
        if (!owner_age.empty()) rec.SetAgeOwner(owner_age);
        if (!spouse_age.empty()) rec.SetAgeSpouse(spouse_age);
        rec.SetYr(year_text);
        target.records.Add(std::shared_ptr<IraAnnualResult>(target.block, &rec));
      }
    }
  });
}

void RothCalcMaster(const InputValues& values, CalculationResults& results) {
  Guard("c_calcs.RothCalcMaster", [&] {
    const int16_t first_year = values.Flag<Input::IsRollover>()
                                   ? values.Year<Input::RolloverYr>()
                                   : values.Year<Input::ContribStartYr>();

    results.regular = std::make_shared<IraAnnualResults>();
    results.roth = std::make_shared<IraAnnualResults>();
    results.summary_regular = std::make_shared<IraSummary>();
    results.summary_roth = std::make_shared<IraSummary>();

    RothAddYears2Collections(values, first_year, *results.roth, *results.regular);

    // The schedule of paying the conversion tax from money kept back in the traditional
    // IRA; it lives only during this calculation.
    IraPdRolloverTaxes schedule;
    Currency net_rollover;
    if (PaysRolloverTaxFromIRA(values)) net_rollover = schedule.CalcIraPdRolloverTax(values);

    Discounting discounting(values);
    AlternativePass(values, discounting, results, TRADITIONAL, first_year, schedule, net_rollover)
        .Run(*results.regular, *results.summary_regular);
    AlternativePass(values, discounting, results, ROTH, first_year, schedule, net_rollover)
        .Run(*results.roth, *results.summary_roth);
  });
}

}  // namespace corvessa::c_calcs
