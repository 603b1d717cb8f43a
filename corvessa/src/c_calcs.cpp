// The engine: the analysis years, both alternatives year by year, their cash flows and
// present values. Every amount read back from a record or the scenario is the presented
// whole-unit text; every amount written is the text of a currency value.
#include "corvessa/c_calcs.h"

#include <cmath>
#include <memory>

#include "corvessa/error.h"
#include "corvessa/money.h"
#include "engine_support.h"

namespace corvessa::c_calcs {

namespace {

Currency Amount(std::string_view presented) {
  return Currency::FromText(presented);
}

std::string WholeText(Currency amount) {
  return amount.RoundWhole().Text();
}

float SingleOf(Currency amount) {
  return engine::Single(amount.ToDouble());
}

int16_t YearOf(const std::string& text) {
  return TextToInt16(text);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads 1..max_digits digits at `pos`; false when there are none or too many.
bool ReadNumber(std::string_view text, size_t& pos, size_t min_digits, size_t max_digits,
                int& value) {
  size_t digits = 0;
  value = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    if (++digits > max_digits) return false;
  }
  return digits >= min_digits;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The years whose conversion tax the schedule pays out of the traditional money kept back:
// the Roth alternative shows no cash flow in them.
bool IsYearPaidBySchedule(const Owner& owner, int16_t calendar_year) {
  if (!PaysRolloverTaxFromIRA(owner)) return false;
  const int16_t rollover_year = YearOf(owner.RolloverYr());
  const bool spread = owner.IsUsingMultiYrSpread();
  if (rollover_year == 2010) {
    if (spread) return calendar_year == 2011 || calendar_year == 2012;
    return calendar_year == 2010;
  }
  return calendar_year == rollover_year;
}

// One alternative's pass over its records; returns nothing, fills the summary.
void CalcAlternative(Owner& owner, eIraType type, int16_t first_year,
                     const IraPdRolloverTaxes& schedule, Currency net_rollover,
                     IraAnnualResults& records, IraSummary& summary) {
  const bool rollover = owner.IsRollover();
  const bool roth = type == ROTH;
  const bool pays_from_ira = PaysRolloverTaxFromIRA(owner);
  const int16_t estate_year = YearOf(owner.EstateTaxYr());
  const int32_t schedule_count = schedule.Count();
  // Nondeductible money in the rollover: the untaxed part of each distribution uses up
  // the basis.
  const bool tracks_basis =
      Amount(owner.RolloverOfNonDedIRAInTotalRollover()) > Currency::FromUnits(1);

  Currency cashflow_total;
  Currency npv_total;
  int32_t index = 0;
  const IraAnnualResult* previous = nullptr;
  for (const auto& item : records) {
    IraAnnualResult& rec = *item;
    ++index;
    const int16_t i = CheckedInt16(index);
    const int16_t year = CheckedInt16(int64_t{first_year} + i - 1);

    rec.SetIRAType(type);

    // Opening balances.
    if (i == 1) {
      if (!rollover) {
        rec.SetBalanceBeg("0");
      } else if (!roth) {
        rec.SetBalanceBeg(Amount(owner.RolloverAmount()).Text());
        rec.SetNonDedBalanceBeg(Amount(owner.RolloverOfNonDedIRAInTotalRollover()).Text());
      } else if (!pays_from_ira) {
        rec.SetBalanceBeg(Amount(owner.RolloverAmount()).Text());
      } else {
        rec.SetBalanceBeg(net_rollover.Text());
        owner.SetNetRollAmt(net_rollover.Text());
        owner.SetKeptInIRA((Amount(owner.RolloverAmount()) - net_rollover).Text());
      }
    } else {
      rec.SetBalanceBeg(previous->StoredBalanceEnd());
      if (!roth) rec.SetNonDedBalanceBeg(previous->StoredNonDedBalanceEnd());
    }

    // Contributions: deductible for the traditional IRA only.
    if (!roth) {
      rec.SetContrib(IraCalcAnnualContrib(owner, i));
      rec.SetIraDeduction(rec.StoredContrib());
    } else if (!rollover) {
      rec.SetContrib(IraCalcAnnualContrib(owner, i));
    }

    // In the estate-tax year the account is paid out and earns nothing.
    if (year != estate_year) rec.SetIncome(IraCalcIncome(owner, rec));

    // The Roth pays nothing in the years the schedule pays the conversion tax.
    if (!roth || !owner.IsOwnerGoing2TakeDistFromRoth() || i > schedule_count) {
      rec.SetDistribution(IraCalcDist(owner, rec, i, first_year));
    } else {
      rec.SetDistribution("0");
    }

    const Currency distribution = Amount(rec.Distribution());
    rec.SetBalanceEnd(
        (Amount(rec.BalanceBeg()) + Amount(rec.Contrib()) + Amount(rec.Income()) - distribution)
            .Text());

    rec.SetIraDistributionIncome(IraCalcDistInc(owner, rec, year, i, schedule));
    const Currency distribution_income = Amount(rec.IraDistributionIncome());

    if (!roth) {
      if (tracks_basis) {
        rec.SetNonDedBalanceEnd(
            (Amount(rec.NonDedBalanceBeg()) - (distribution - distribution_income)).Text());
      }
    } else {
      rec.SetRolloverIncome(rollover ? IRACalcRolloverInc2010(owner, rec, year, i, schedule)
                                     : std::string("0"));
    }

    rec.SetTaxableIncChg(
        (Amount(rec.RolloverIncome()) + distribution_income - Amount(rec.IraDeduction())).Text());
    rec.SetIncTax(IraCalcIncTax(owner, rec, schedule, year));

    if (year == estate_year) {
      auto estate = std::make_shared<TaxOnEstate>();
      if (roth) {
        owner.SetoTaxOnEstateRoth(estate);
      } else {
        owner.SetoTaxOnEstateRegular(estate);
      }
      estate->SetIRAType(type);
      const Currency basis = roth ? Currency() : Amount(rec.NonDedBalanceBeg());
      estate->CalcTaxAtDeath(owner, basis, rec.Distribution(), type);
      rec.SetEstTax(Amount(estate->TaxAtDeath()).Text());
    }

    if (roth && rollover && IsYearPaidBySchedule(owner, year)) {
      rec.SetNetCashflow4Yr("0");
    } else {
      rec.SetNetCashflow4Yr(
          (Amount(rec.IncTax()) + distribution - Amount(rec.Contrib()) - Amount(rec.EstTax()))
              .Text());
    }

    cashflow_total += Amount(rec.NetCashflow4Yr());
    npv_total += IRACalcPV(owner, rec, i);
    previous = &rec;
  }

  summary.SetIRAType(type);
  summary.SetCashflow(cashflow_total.Text());
  summary.SetNPV(npv_total.Text());
}

}  // namespace

bool PaysRolloverTaxFromIRA(const Owner& owner) {
  return owner.IsRollover() && owner.IsIRAUsed4RolloverTax();
}

std::optional<int16_t> YearOfDate(std::string_view text) {
  size_t pos = 0;
  int month = 0;
  int day = 0;
  int year = 0;
  if (!ReadNumber(text, pos, 1, 2, month) || pos >= text.size() || text[pos++] != '/') {
    return std::nullopt;
  }
  if (!ReadNumber(text, pos, 1, 2, day) || pos >= text.size() || text[pos++] != '/') {
    return std::nullopt;
  }
  if (!ReadNumber(text, pos, 4, 4, year) || pos != text.size()) return std::nullopt;
  static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || month < 1 || month > 12 || day < 1) return std::nullopt;
  const int days = kDaysInMonth[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
  if (day > days) return std::nullopt;
  return static_cast<int16_t>(year);
}

void RothAddYears2Collections(Owner& owner, int16_t first_year) {
  Guard("c_calcs.RothAddYears2Collections", [&] {
    const int16_t estate_year = YearOf(owner.EstateTaxYr());
    const int16_t owner_birth = YearOfDate(owner.OwnerDOB()).value_or(0);
    const int16_t spouse_birth = YearOfDate(owner.SpouseDOB()).value_or(0);
    if (first_year <= 0 || estate_year <= 0) return;
    IraAnnualResults& roth = *owner.colAnnualResultsRoth();
    IraAnnualResults& regular = *owner.colAnnualResultsRegular();
    // Ages count whole years from the birth year; an age of 0 or less stays blank.
    auto age_text = [](int16_t year, int16_t birth) -> std::string {
      if (birth <= 0) return {};
      const int16_t age = CheckedInt16(int64_t{year} - birth);
      return age > 0 ? std::to_string(age) : std::string();
    };
    for (int year = first_year; year <= estate_year; ++year) {
      const int16_t y = static_cast<int16_t>(year);
      const std::string owner_age = age_text(y, owner_birth);
      const std::string spouse_age = age_text(y, spouse_birth);
      for (IraAnnualResults* records : {&roth, &regular}) {
        auto rec = std::make_shared<IraAnnualResult>();
        if (!owner_age.empty()) rec->SetAgeOwner(owner_age);
        if (!spouse_age.empty()) rec->SetAgeSpouse(spouse_age);
        rec->SetYr(std::to_string(year));
        records->Add(std::move(rec));
      }
    }
  });
}

void RothCalcMaster(Owner& owner) {
  Guard("c_calcs.RothCalcMaster", [&] {
    const int16_t first_year =
        YearOf(owner.IsRollover() ? owner.RolloverYr() : owner.ContribStartYr());

    owner.SetcolAnnualResultsRegular(std::make_shared<IraAnnualResults>());
    owner.SetcolAnnualResultsRoth(std::make_shared<IraAnnualResults>());
    owner.SetoSummaryRegular(std::make_shared<IraSummary>());
    owner.SetoSummaryRoth(std::make_shared<IraSummary>());

    RothAddYears2Collections(owner, first_year);

    // The schedule of paying the conversion tax from money kept back in the traditional
    // IRA; it lives only during this calculation.
    IraPdRolloverTaxes schedule;
    Currency net_rollover;
    if (PaysRolloverTaxFromIRA(owner)) net_rollover = schedule.CalcIraPdRolloverTax(owner);

    // Hold the collections and summaries: the scenario keeps them, and so does this pass.
    const auto regular = owner.colAnnualResultsRegular();
    const auto roth = owner.colAnnualResultsRoth();
    const auto summary_regular = owner.oSummaryRegular();
    const auto summary_roth = owner.oSummaryRoth();
    CalcAlternative(owner, TRADITIONAL, first_year, schedule, net_rollover, *regular,
                    *summary_regular);
    CalcAlternative(owner, ROTH, first_year, schedule, net_rollover, *roth, *summary_roth);
  });
}

Currency IRACalcPV(const Owner& owner, const IraAnnualResult& record, int16_t year_index) {
  return Guard("c_calcs.IRACalcPV", [&] {
    const float cost_of_capital = RateFraction(owner.CostOfCapital());
    const float factor =
        engine::Single(std::pow(1.0 + static_cast<double>(cost_of_capital), year_index - 1));
    return Currency::FromDouble(DivRate(Amount(record.NetCashflow4Yr()), factor)).RoundWhole();
  });
}

std::string IraCalcAnnualContrib(const Owner& owner, int16_t year_index) {
  return Guard("c_calcs.IraCalcAnnualContrib", [&] {
    Currency contribution;
    // Contributions are made every year from the start year through the stop year.
    if (!owner.IsRollover() && CheckedInt16(int64_t{YearOf(owner.ContribStartYr())} + year_index -
                                            1) <= YearOf(owner.ContribStopYr())) {
      contribution = Amount(owner.ContribAnnualAmount());
    }
    return WholeText(contribution);
  });
}

std::string IraCalcIncome(const Owner& owner, const IraAnnualResult& record) {
  return Guard("c_calcs.IraCalcIncome", [&] {
    // Income is earned on the opening balance plus the January contribution.
    const Currency base = Amount(record.BalanceBeg()) + Amount(record.Contrib());
    const float ror = TextToFloat(owner.ROR());
    return WholeText(Currency::FromDouble(MulRate(base, ror) / 100.0));
  });
}

std::string IraCalcDist(const Owner& owner, const IraAnnualResult& record, int16_t year_index,
                        int16_t first_year) {
  return Guard("c_calcs.IraCalcDist", [&] {
    const int16_t year = CheckedInt16(int64_t{year_index} + first_year - 1);
    const bool roth = record.IRAType() == ROTH;
    const Currency balance_beg = Amount(record.BalanceBeg());
    const Currency income = Amount(record.Income());
    const Currency contrib = Amount(record.Contrib());
    Currency distribution;

    if (!roth || owner.IsOwnerGoing2TakeDistFromRoth()) {
      const Currency available = balance_beg + income + contrib;
      // Share of the available money that is nondeductible basis.
      float basis_share = 0.0f;
      if (!roth && available > Currency::FromRaw(1000)) {
        basis_share = engine::QuotientSingle(SingleOf(Amount(record.NonDedBalanceBeg())),
                                             SingleOf(available));
      }
      const int16_t retirement_year = YearOf(owner.RetirementYear());
      if (owner.IsDistMethodFixedYrs()) {
        // Each payout year pays the balance divided by the payout years left, so the last
        // one empties the account.
        const int16_t last_year =
            CheckedInt16(int64_t{YearOf(owner.RetirementPayoutYrs())} + retirement_year - 1);
        if (retirement_year <= year && year <= last_year) {
          distribution = Currency::FromDouble(DivRate(available, last_year - year + 1));
        }
      } else if (year >= retirement_year) {
        // The gross withdrawal whose after-tax value is the asked-for amount when only the
        // share not covered by basis is taxed.
        const Currency after_tax = Amount(owner.RetirementPayoutYearlyDollars());
        Currency gross = after_tax;
        if (!roth) {
          const float tax_rate = RateFraction(owner.TaxRateInRetirement());
          if (Amount(owner.RolloverOfNonDedIRAInTotalRollover()) < Currency::FromRaw(1000)) {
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
    if (year == YearOf(owner.EstateTaxYr())) distribution = balance_beg + contrib + income;
    return WholeText(distribution);
  });
}

std::string IraCalcDistInc(const Owner& owner, const IraAnnualResult& record, int16_t calendar_year,
                           int16_t year_index, const IraPdRolloverTaxes& schedule) {
  return Guard("c_calcs.IraCalcDistInc", [&] {
    if (record.IRAType() == ROTH) {
      // Within the first five analysis years a Roth distribution counts as taxable income;
      // in the schedule's years that is the traditional money withdrawn to pay the tax.
      if (year_index > 5) return std::string("0");
      if (!owner.IsOwnerGoing2TakeDistFromRoth() || year_index > schedule.Count()) {
        return WholeText(Amount(record.Distribution()));
      }
      return WholeText(Amount(schedule.Item(year_index)->Distribution()));
    }

    // Traditional: the taxes at death are reckoned separately.
    if (calendar_year == YearOf(owner.EstateTaxYr())) return std::string("0");
    const Currency basis = Amount(record.NonDedBalanceBeg());
    const Currency distribution = Amount(record.Distribution());
    if (basis < Currency::FromRaw(9900)) return WholeText(distribution);
    const Currency total =
        (Amount(record.BalanceBeg()) - distribution + Amount(record.Income())) + distribution;
    // A basis left over after the account is empty has nothing to share with: the whole
    // distribution (then 0) is taxable.
    Currency untaxed;
    if (total != Currency()) {
      const float share = engine::Single(DivRate(basis, total.ToDouble()));
      untaxed = Currency::FromDouble(MulRate(distribution, share));
    }
    return WholeText(distribution - untaxed);
  });
}

std::string IRACalcRolloverInc2010(const Owner& owner, const IraAnnualResult& record,
                                   int16_t calendar_year, int16_t year_index,
                                   const IraPdRolloverTaxes& schedule) {
  return Guard("c_calcs.IRACalcRolloverInc2010", [&] {
    if (record.IRAType() != ROTH) return std::string("0");
    const Currency rollover = Amount(owner.RolloverAmount());
    const Currency basis = Amount(owner.RolloverOfNonDedIRAInTotalRollover());
    // Taxable part of the whole conversion.
    Currency taxable = rollover;
    if (basis >= Currency::FromUnits(1)) {
      const float share = engine::Single(DivRate(basis, rollover.ToDouble()));
      taxable = rollover - Currency::FromDouble(MulRate(rollover, share));
    }
    const bool pays_from_ira = PaysRolloverTaxFromIRA(owner);
    const int16_t rollover_year = YearOf(owner.RolloverYr());
    Currency income;
    if (owner.IsUsingMultiYrSpread() && rollover_year == 2010) {
      // A 2010 conversion's income is taxed half in 2011 and half in 2012.
      if (calendar_year == 2011 || calendar_year == 2012) {
        income = pays_from_ira ? Amount(schedule.Item(year_index)->RolloverIncome())
                               : Currency::FromDouble(DivRate(taxable, 2));
      }
    } else if (calendar_year == rollover_year) {
      income = pays_from_ira ? Amount(schedule.Item(year_index)->RolloverIncome()) : taxable;
    }
    if (income < Currency()) income = -income;
    return WholeText(income);
  });
}

std::string IraCalcIncTax(const Owner& owner, const IraAnnualResult& record,
                          const IraPdRolloverTaxes& schedule, int16_t calendar_year) {
  return Guard("c_calcs.IraCalcIncTax", [&] {
    const float rate = calendar_year < YearOf(owner.RetirementYear())
                           ? RateFraction(owner.TaxRateCurrent())
                           : RateFraction(owner.TaxRateInRetirement());
    Currency effect;
    if (record.IRAType() == ROTH && PaysRolloverTaxFromIRA(owner) &&
        (calendar_year == 2011 || calendar_year == 2012)) {
      // The spread schedule's rows 2 and 3 carry the same tax and penalty.
      if (owner.IsUsingMultiYrSpread()) effect = -Amount(schedule.Item(2)->TaxAndPenalty());
    } else {
      // A tax due is a negative cash flow, a tax saved by a deduction a positive one.
      effect = Currency::FromDouble(-MulRate(Amount(record.TaxableIncChg()), rate));
    }
    return WholeText(effect);
  });
}

}  // namespace corvessa::c_calcs
