// The engine: the analysis years, both alternatives year by year, their cash flows and
// present values. Every amount read back from a record or the scenario is the presented
// whole-unit amount; every amount written is a currency value, kept as a number.
#include "corvessa/c_calcs.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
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

// A value of the scenario, converted when first used. The inputs do not change while a
// calculation runs, so one conversion serves every year; a failing conversion is not kept
// and fails again, in whichever procedure first needs the value.
template <class T>
class Lazy {
 public:
  template <class F>
  T Get(F&& convert) {
    if (!value_) value_ = convert();
    return *value_;
  }

 private:
  std::optional<T> value_;
};

}  // namespace

// The scenario's inputs as the engine uses them: amounts in whole units as presented, rates
// as fractions, years as 16-bit integers.
class Scenario {
 public:
  explicit Scenario(const Owner& owner) : owner_(owner) {}
  const Owner& owner() const { return owner_; }

  Currency RolloverAmount() { return Money(rollover_amount_, Owner::TextInput::RolloverAmount); }
  Currency RolloverNonDed() {
    return Money(rollover_nonded_, Owner::TextInput::RolloverOfNonDedIRAInTotalRollover);
  }
  Currency ContribAnnualAmount() {
    return Money(contrib_amount_, Owner::TextInput::ContribAnnualAmount);
  }
  Currency RetirementPayoutYearlyDollars() {
    return Money(payout_dollars_, Owner::TextInput::RetirementPayoutYearlyDollars);
  }
  int16_t RolloverYr() { return Year(rollover_yr_, Owner::TextInput::RolloverYr); }
  int16_t ContribStartYr() { return Year(contrib_start_, Owner::TextInput::ContribStartYr); }
  int16_t ContribStopYr() { return Year(contrib_stop_, Owner::TextInput::ContribStopYr); }
  int16_t RetirementYear() { return Year(retirement_yr_, Owner::TextInput::RetirementYear); }
  int16_t RetirementPayoutYrs() { return Year(payout_yrs_, Owner::TextInput::RetirementPayoutYrs); }
  int16_t EstateTaxYr() { return Year(estate_yr_, Owner::TextInput::EstateTaxYr); }
  // The rate of return as a 32-bit float, not yet divided by 100.
  float RORPercent() {
    return ror_percent_.Get([&] { return TextToFloat(owner_.ROR()); });
  }
  float CostOfCapital() { return Rate(cost_of_capital_, Owner::TextInput::CostOfCapital); }
  float TaxRateCurrent() { return Rate(tax_current_, Owner::TextInput::TaxRateCurrent); }
  float TaxRateInRetirement() {
    return Rate(tax_retirement_, Owner::TextInput::TaxRateInRetirement);
  }
  // (1 + cost of capital) ^ (i - 1) in double precision, held as a 32-bit float. Both
  // alternatives discount the same years, so each year's factor is worked out once.
  float DiscountFactor(int16_t year_index) {
    if (year_index < 1) return OneDiscountFactor(year_index);
    const auto slot = static_cast<size_t>(year_index - 1);
    if (slot >= discount_factors_.size()) discount_factors_.resize(slot + 1, 0.0f);
    if (discount_factors_[slot] == 0.0f) discount_factors_[slot] = OneDiscountFactor(year_index);
    return discount_factors_[slot];
  }
  // The same factor worked out without keeping it: for a single present value, where a table
  // as long as the year index would cost more than the factor.
  float OneDiscountFactor(int16_t year_index) {
    const double growth = 1.0 + static_cast<double>(CostOfCapital());
    return engine::Single(std::pow(growth, year_index - 1));
  }

 private:
  Currency Money(Lazy<Currency>& slot, Owner::TextInput input) {
    return slot.Get([&] { return engine::PresentedAmount(owner_.StoredText(input)); });
  }
  int16_t Year(Lazy<int16_t>& slot, Owner::TextInput input) {
    return slot.Get([&] { return TextToInt16(owner_.GetText(input)); });
  }
  float Rate(Lazy<float>& slot, Owner::TextInput input) {
    return slot.Get([&] { return RateFraction(owner_.GetText(input)); });
  }

  const Owner& owner_;
  Lazy<Currency> rollover_amount_, rollover_nonded_, contrib_amount_, payout_dollars_;
  Lazy<int16_t> rollover_yr_, contrib_start_, contrib_stop_, retirement_yr_, payout_yrs_,
      estate_yr_;
  Lazy<float> ror_percent_, cost_of_capital_, tax_current_, tax_retirement_;
  std::vector<float> discount_factors_;  // by year index from 1; 0 until worked out
};

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads min_digits..max_digits digits at `pos`.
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

// The amounts of one year's record that the procedures read, as the record presents them.
struct YearFigures {
  eIraType type = TRADITIONAL;
  Currency balance_beg;
  Currency nonded_beg;
  Currency contrib;
  Currency income;
  Currency distribution;
};

// The procedures' arithmetic on the scenario's converted inputs and the year's amounts; the
// public procedures (reading the record) and the calculation master (holding the amounts it
// has just stored) both run them under the procedure's own name.

Currency AnnualContrib(Scenario& s, int16_t year_index) {
  // Contributions are made every year from the start year through the stop year.
  if (!s.owner().IsRollover() &&
      CheckedInt16(int64_t{s.ContribStartYr()} + year_index - 1) <= s.ContribStopYr()) {
    return s.ContribAnnualAmount().RoundWhole();
  }
  return Currency();
}

Currency Income(Scenario& s, Currency balance_beg, Currency contrib) {
  // Income is earned on the opening balance plus the January contribution.
  const Currency base = balance_beg + contrib;
  return Currency::FromDouble(MulRate(base, s.RORPercent()) / 100.0).RoundWhole();
}

Currency Dist(Scenario& s, const YearFigures& f, int16_t year_index, int16_t first_year) {
  const Owner& owner = s.owner();
  const int16_t year = CheckedInt16(int64_t{year_index} + first_year - 1);
  const bool roth = f.type == ROTH;
  const Currency balance_beg = f.balance_beg;
  const Currency income = f.income;
  const Currency contrib = f.contrib;
  Currency distribution;

  if (!roth || owner.IsOwnerGoing2TakeDistFromRoth()) {
    const Currency available = balance_beg + income + contrib;
    // Share of the available money that is nondeductible basis.
    float basis_share = 0.0f;
    if (!roth && available > Currency::FromRaw(1000)) {
      basis_share = engine::QuotientSingle(SingleOf(f.nonded_beg), SingleOf(available));
    }
    const int16_t retirement_year = s.RetirementYear();
    if (owner.IsDistMethodFixedYrs()) {
      // Each payout year pays the balance divided by the payout years left, so the last
      // one empties the account.
      const int16_t last_year =
          CheckedInt16(int64_t{s.RetirementPayoutYrs()} + retirement_year - 1);
      if (retirement_year <= year && year <= last_year) {
        distribution = Currency::FromDouble(DivRate(available, last_year - year + 1));
      }
    } else if (year >= retirement_year) {
      // The gross withdrawal whose after-tax value is the asked-for amount when only the
      // share not covered by basis is taxed.
      const Currency after_tax = s.RetirementPayoutYearlyDollars();
      Currency gross = after_tax;
      if (!roth) {
        const float tax_rate = s.TaxRateInRetirement();
        if (s.RolloverNonDed() < Currency::FromRaw(1000)) {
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
  if (year == s.EstateTaxYr()) distribution = balance_beg + contrib + income;
  return distribution.RoundWhole();
}

Currency DistInc(Scenario& s, const YearFigures& f, int16_t calendar_year, int16_t year_index,
                 const IraPdRolloverTaxes& schedule) {
  if (f.type == ROTH) {
    // Within the first five analysis years a Roth distribution counts as taxable income;
    // in the schedule's years that is the traditional money withdrawn to pay the tax.
    if (year_index > 5) return Currency();
    if (!s.owner().IsOwnerGoing2TakeDistFromRoth() || year_index > schedule.Count()) {
      return f.distribution.RoundWhole();
    }
    return Field(schedule.Item(year_index)->StoredDistribution()).RoundWhole();
  }

  // Traditional: the taxes at death are reckoned separately.
  if (calendar_year == s.EstateTaxYr()) return Currency();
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

Currency RolloverInc2010(Scenario& s, eIraType type, int16_t calendar_year, int16_t year_index,
                         const IraPdRolloverTaxes& schedule) {
  if (type != ROTH) return Currency();
  const Owner& owner = s.owner();
  const Currency rollover = s.RolloverAmount();
  const Currency basis = s.RolloverNonDed();
  // Taxable part of the whole conversion.
  Currency taxable = rollover;
  if (basis >= Currency::FromUnits(1)) {
    const float share = engine::Single(DivRate(basis, rollover.ToDouble()));
    taxable = rollover - Currency::FromDouble(MulRate(rollover, share));
  }
  const bool pays_from_ira = PaysRolloverTaxFromIRA(owner);
  const int16_t rollover_year = s.RolloverYr();
  Currency income;
  if (owner.IsUsingMultiYrSpread() && rollover_year == 2010) {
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

Currency IncTax(Scenario& s, eIraType type, Currency taxable_chg,
                const IraPdRolloverTaxes& schedule, int16_t calendar_year) {
  const Owner& owner = s.owner();
  const float rate =
      calendar_year < s.RetirementYear() ? s.TaxRateCurrent() : s.TaxRateInRetirement();
  Currency effect;
  if (type == ROTH && PaysRolloverTaxFromIRA(owner) &&
      (calendar_year == 2011 || calendar_year == 2012)) {
    // The spread schedule's rows 2 and 3 carry the same tax and penalty.
    if (owner.IsUsingMultiYrSpread()) effect = -Field(schedule.Item(2)->StoredTaxAndPenalty());
  } else {
    // A tax due is a negative cash flow, a tax saved by a deduction a positive one.
    effect = Currency::FromDouble(-MulRate(taxable_chg, rate));
  }
  return effect.RoundWhole();
}

Currency PresentValue(Currency net_cashflow, float discount_factor) {
  return Currency::FromDouble(DivRate(net_cashflow, discount_factor)).RoundWhole();
}

// The years whose conversion tax the schedule pays out of the traditional money kept back:
// the Roth alternative shows no cash flow in them.
bool IsYearPaidBySchedule(Scenario& s, int16_t calendar_year) {
  if (!PaysRolloverTaxFromIRA(s.owner())) return false;
  const int16_t rollover_year = s.RolloverYr();
  if (rollover_year == 2010) {
    if (s.owner().IsUsingMultiYrSpread()) return calendar_year == 2011 || calendar_year == 2012;
    return calendar_year == 2010;
  }
  return calendar_year == rollover_year;
}

// One alternative's pass over its records, in year order: the opening balances of each year,
// then the year's step, and at the end its summary.
class AlternativePass {
 public:
  AlternativePass(Owner& owner, Scenario& s, eIraType type, int16_t first_year,
                  const IraPdRolloverTaxes& schedule, Currency net_rollover)
      : owner_(owner),
        s_(s),
        type_(type),
        first_year_(first_year),
        schedule_(schedule),
        net_rollover_(net_rollover),
        rollover_(owner.IsRollover()),
        roth_(type == ROTH),
        pays_from_ira_(PaysRolloverTaxFromIRA(owner)),
        estate_year_(s.EstateTaxYr()),
        schedule_count_(schedule.Count()),
        // Nondeductible money in the rollover: the untaxed part of each distribution uses
        // up the basis.
        tracks_basis_(s.RolloverNonDed() > Currency::FromUnits(1)) {}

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
      f.balance_beg = s_.RolloverAmount();
      f.nonded_beg = s_.RolloverNonDed();
      rec.SetBalanceBeg(f.balance_beg);
      rec.SetNonDedBalanceBeg(f.nonded_beg);
    } else if (!pays_from_ira_) {
      f.balance_beg = s_.RolloverAmount();
      rec.SetBalanceBeg(f.balance_beg);
    } else {
      f.balance_beg = net_rollover_;
      rec.SetBalanceBeg(net_rollover_);
      owner_.SetNetRollAmt(net_rollover_.Text());
      owner_.SetKeptInIRA((s_.RolloverAmount() - net_rollover_).Text());
    }
  }

  // The year's contribution, income, distribution, taxable income and taxes, the taxes at
  // death in the estate-tax year, and its net cash flow added to the totals.
  void YearStep(IraAnnualResult& rec, int16_t i, YearFigures& f) {
    const int16_t year = CheckedInt16(int64_t{first_year_} + i - 1);

    // Contributions: deductible for the traditional IRA only.
    if (!roth_ || !rollover_) {
      f.contrib = Guard("c_calcs.IraCalcAnnualContrib", [&] { return AnnualContrib(s_, i); });
      rec.SetContrib(f.contrib);
      if (!roth_) rec.SetIraDeduction(f.contrib);
    }
    const Currency deduction = roth_ ? Currency() : f.contrib;

    // In the estate-tax year the account is paid out and earns nothing.
    if (year != estate_year_) {
      f.income =
          Guard("c_calcs.IraCalcIncome", [&] { return Income(s_, f.balance_beg, f.contrib); });
      rec.SetIncome(f.income);
    }

    // The Roth pays nothing in the years the schedule pays the conversion tax.
    if (!roth_ || !owner_.IsOwnerGoing2TakeDistFromRoth() || i > schedule_count_) {
      f.distribution = Guard("c_calcs.IraCalcDist", [&] { return Dist(s_, f, i, first_year_); });
    }
    rec.SetDistribution(f.distribution);

    balance_end_ = f.balance_beg + f.contrib + f.income - f.distribution;
    rec.SetBalanceEnd(balance_end_);

    const Currency distribution_income =
        Guard("c_calcs.IraCalcDistInc", [&] { return DistInc(s_, f, year, i, schedule_); });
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
                                [&] { return RolloverInc2010(s_, type_, year, i, schedule_); });
      }
      rec.SetRolloverIncome(rollover_income);
    }

    const Currency taxable_chg = rollover_income + distribution_income - deduction;
    rec.SetTaxableIncChg(taxable_chg);
    const Currency inc_tax = Guard("c_calcs.IraCalcIncTax",
                                   [&] { return IncTax(s_, type_, taxable_chg, schedule_, year); });
    rec.SetIncTax(inc_tax);

    Currency est_tax;
    if (year == estate_year_) {
      auto estate = std::make_shared<TaxOnEstate>();
      if (roth_) {
        owner_.SetoTaxOnEstateRoth(estate);
      } else {
        owner_.SetoTaxOnEstateRegular(estate);
      }
      estate->SetIRAType(type_);
      estate->CalcTaxAtDeath(owner_, f.nonded_beg, rec.Distribution(), type_);
      est_tax = Currency::FromText(estate->TaxAtDeath());
      rec.SetEstTax(est_tax);
    }

    Currency net_cashflow;
    if (!(roth_ && rollover_ && IsYearPaidBySchedule(s_, year))) {
      net_cashflow = inc_tax + f.distribution - f.contrib - est_tax;
    }
    rec.SetNetCashflow4Yr(net_cashflow);

    cashflow_total_ += net_cashflow;
    npv_total_ += Guard("c_calcs.IRACalcPV",
                        [&] { return PresentValue(net_cashflow, s_.DiscountFactor(i)); });
  }

  Owner& owner_;
  Scenario& s_;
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
  if (year < 1) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  if (!date.ok()) return std::nullopt;
  return static_cast<int16_t>(year);
}

void RothAddYears2Collections(Owner& owner, int16_t first_year) {
  Guard("c_calcs.RothAddYears2Collections", [&] {
    const int16_t estate_year = TextToInt16(owner.EstateTaxYr());
    const int16_t owner_birth = YearOfDate(owner.OwnerDOB()).value_or(0);
    const int16_t spouse_birth = YearOfDate(owner.SpouseDOB()).value_or(0);
    if (first_year <= 0 || estate_year <= 0 || first_year > estate_year) return;
    IraAnnualResults& roth = *owner.colAnnualResultsRoth();
    IraAnnualResults& regular = *owner.colAnnualResultsRegular();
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

void RothCalcMaster(Owner& owner) {
  Guard("c_calcs.RothCalcMaster", [&] {
    Scenario s(owner);
    const int16_t first_year = owner.IsRollover() ? s.RolloverYr() : s.ContribStartYr();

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
    AlternativePass(owner, s, TRADITIONAL, first_year, schedule, net_rollover)
        .Run(*regular, *summary_regular);
    AlternativePass(owner, s, ROTH, first_year, schedule, net_rollover).Run(*roth, *summary_roth);
  });
}

Currency IRACalcPV(const Owner& owner, const IraAnnualResult& record, int16_t year_index) {
  return Guard("c_calcs.IRACalcPV", [&] {
    Scenario s(owner);
    return PresentValue(Field(record.StoredNetCashflow4Yr()), s.OneDiscountFactor(year_index));
  });
}

std::string IraCalcAnnualContrib(const Owner& owner, int16_t year_index) {
  return Guard("c_calcs.IraCalcAnnualContrib", [&] {
    Scenario s(owner);
    return AnnualContrib(s, year_index).Text();
  });
}

std::string IraCalcIncome(const Owner& owner, const IraAnnualResult& record) {
  return Guard("c_calcs.IraCalcIncome", [&] {
    Scenario s(owner);
    return Income(s, Field(record.StoredBalanceBeg()), Field(record.StoredContrib())).Text();
  });
}

std::string IraCalcDist(const Owner& owner, const IraAnnualResult& record, int16_t year_index,
                        int16_t first_year) {
  return Guard("c_calcs.IraCalcDist", [&] {
    Scenario s(owner);
    YearFigures f;
    f.type = record.IRAType();
    f.balance_beg = Field(record.StoredBalanceBeg());
    f.income = Field(record.StoredIncome());
    f.contrib = Field(record.StoredContrib());
    if (f.type != ROTH) f.nonded_beg = Field(record.StoredNonDedBalanceBeg());
    return Dist(s, f, year_index, first_year).Text();
  });
}

std::string IraCalcDistInc(const Owner& owner, const IraAnnualResult& record, int16_t calendar_year,
                           int16_t year_index, const IraPdRolloverTaxes& schedule) {
  return Guard("c_calcs.IraCalcDistInc", [&] {
    Scenario s(owner);
    YearFigures f;
    f.type = record.IRAType();
    f.distribution = Field(record.StoredDistribution());
    if (f.type != ROTH) {
      f.nonded_beg = Field(record.StoredNonDedBalanceBeg());
      f.balance_beg = Field(record.StoredBalanceBeg());
      f.income = Field(record.StoredIncome());
    }
    return DistInc(s, f, calendar_year, year_index, schedule).Text();
  });
}

std::string IRACalcRolloverInc2010(const Owner& owner, const IraAnnualResult& record,
                                   int16_t calendar_year, int16_t year_index,
                                   const IraPdRolloverTaxes& schedule) {
  return Guard("c_calcs.IRACalcRolloverInc2010", [&] {
    Scenario s(owner);
    return RolloverInc2010(s, record.IRAType(), calendar_year, year_index, schedule).Text();
  });
}

std::string IraCalcIncTax(const Owner& owner, const IraAnnualResult& record,
                          const IraPdRolloverTaxes& schedule, int16_t calendar_year) {
  return Guard("c_calcs.IraCalcIncTax", [&] {
    Scenario s(owner);
    return IncTax(s, record.IRAType(), Field(record.StoredTaxableIncChg()), schedule, calendar_year)
        .Text();
  });
}

}  // namespace corvessa::c_calcs
