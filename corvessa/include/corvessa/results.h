#pragma once
// Result records of a calculation and the ordered collections that hold them.
// A record stores whatever it is given: a money field holds an amount (as the calculation
// gives it) or a text (as given), and years and ages are texts. Reading a money field gives
// its money form (MoneyForm); `Stored...` gives its text, an amount's as its plain number
// (StoredAmount).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "corvessa/error.h"
#include "corvessa/money.h"

namespace corvessa {

enum eIraType : int32_t { TRADITIONAL = 0, ROTH = 1 };

// clang-format off
#define CORVESSA_MONEY_FIELD(Name, Initial)                               \
 public:                                                                  \
  std::string Name() const { return Name##_.Money(); }                    \
  void Set##Name(std::string text) { Name##_.Set(std::move(text)); }      \
  void Set##Name(Currency amount) { Name##_.Set(amount); }                \
  std::string Stored##Name() const { return Name##_.Text(); }             \
  StoredAmount::Plain Plain##Name() const { return Name##_.PlainValue(); } \
                                                                          \
 private:                                                                 \
  StoredAmount Name##_ = StoredAmount::InitialValue(Initial);

#define CORVESSA_TEXT_FIELD(Name, Initial)                                \
 public:                                                                  \
  const std::string& Name() const { return Name##_; }                     \
  void Set##Name(std::string text) { Name##_ = std::move(text); }         \
                                                                          \
 private:                                                                 \
  std::string Name##_ = Initial;

#define CORVESSA_ENUM_FIELD(Name, Initial)                                \
 public:                                                                  \
  eIraType Name() const { return Name##_; }                               \
  void Set##Name(eIraType value) { Name##_ = value; }                     \
                                                                          \
 private:                                                                 \
  eIraType Name##_ = Initial;
// clang-format on

// One year of one alternative.
class IraAnnualResult {
  CORVESSA_MONEY_FIELD(NonDedDistribution, "0")
  CORVESSA_MONEY_FIELD(FinalIRAPayOff, "0")
  CORVESSA_MONEY_FIELD(NetCashflow4Yr, "0")
  CORVESSA_MONEY_FIELD(EstTax, "0")
  CORVESSA_MONEY_FIELD(IncTax, "0")
  CORVESSA_MONEY_FIELD(TaxableIncChg, "0")
  CORVESSA_MONEY_FIELD(IraDistributionIncome, "0")
  CORVESSA_MONEY_FIELD(IraDeduction, "0")
  CORVESSA_MONEY_FIELD(RolloverIncome, "0")
  CORVESSA_MONEY_FIELD(BalanceEnd, "0")
  CORVESSA_MONEY_FIELD(Distribution, "0")
  CORVESSA_MONEY_FIELD(Income, "0")
  CORVESSA_MONEY_FIELD(Contrib, "0")
  CORVESSA_MONEY_FIELD(NonDedBalanceEnd, "0")
  CORVESSA_MONEY_FIELD(NonDedBalanceBeg, "0")
  CORVESSA_MONEY_FIELD(BalanceBeg, "0")
  CORVESSA_TEXT_FIELD(AgeSpouse, "")
  CORVESSA_TEXT_FIELD(AgeOwner, "")
  CORVESSA_TEXT_FIELD(Yr, "2010")
  CORVESSA_ENUM_FIELD(IRAType, TRADITIONAL)
};

// Cash-flow total and net present value of one alternative.
class IraSummary {
  CORVESSA_MONEY_FIELD(NPV, "0")
  CORVESSA_MONEY_FIELD(Cashflow, "0")
  CORVESSA_ENUM_FIELD(IRAType, ROTH)
};

// One year of paying the conversion tax out of the traditional IRA.
class IraPdRolloverTax {
  CORVESSA_TEXT_FIELD(Year, "")
  CORVESSA_MONEY_FIELD(TaxAndPenalty, "")
  CORVESSA_MONEY_FIELD(Penalty, "")
  CORVESSA_MONEY_FIELD(Tax, "")
  CORVESSA_MONEY_FIELD(RolloverIncome, "")
  CORVESSA_MONEY_FIELD(BalanceEnd, "0")
  CORVESSA_MONEY_FIELD(Distribution, "0")
  CORVESSA_MONEY_FIELD(PenaltyOnRolloverTax, "0")
  CORVESSA_MONEY_FIELD(TaxOnRolloverTax, "0")
  CORVESSA_MONEY_FIELD(RolloverTax, "0")
  CORVESSA_MONEY_FIELD(Income, "0")
  CORVESSA_MONEY_FIELD(BalanceBeg, "0")
};

class InputValues;

// Taxes at death of one alternative. The two rates read back exactly as stored.
class TaxOnEstate {
  CORVESSA_ENUM_FIELD(IRAType, TRADITIONAL)
  CORVESSA_TEXT_FIELD(TaxRateEstate, "0")
  CORVESSA_TEXT_FIELD(TaxRateBeneficiary, "0")
  CORVESSA_MONEY_FIELD(IRD_Income, "0")
  CORVESSA_MONEY_FIELD(BeneficiaryIncome, "0")
  CORVESSA_MONEY_FIELD(IraValueDateOfDeath, "")
  CORVESSA_MONEY_FIELD(TaxAtDeath, "0")
  CORVESSA_MONEY_FIELD(IRD_Deduction, "0")
  CORVESSA_MONEY_FIELD(BeneficiaryIncTax, "0")
  CORVESSA_MONEY_FIELD(EstateTax, "0")

 public:
  // Estate tax on the whole value and, for a traditional IRA, the beneficiary's income tax
  // on what is left of the taxable part after the estate tax that falls on it, at the
  // scenario's rates (its inputs as read for the calculation, input_values.h).
  void CalcTaxAtDeath(const InputValues& values, Currency vcNonDedIRABal,
                      const std::string& sValueAtDeath, eIraType IRAType);
};

#undef CORVESSA_MONEY_FIELD
#undef CORVESSA_TEXT_FIELD
#undef CORVESSA_ENUM_FIELD

// Ordered list of shared records, positions counted from 1, no keys.
template <class T>
class Collection {
 public:
  using value_type = std::shared_ptr<T>;

  const value_type& Add(value_type item) {
    items_.push_back(std::move(item));
    return items_.back();
  }
  // Position 1 .. Count; subscript out of range (9) otherwise.
  const value_type& Item(int64_t position) const {
    CheckPosition(position);
    return items_[static_cast<size_t>(position - 1)];
  }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // Room for `count` items without growing again.
  void Reserve(size_t count) { items_.reserve(count); }
  void Remove(int64_t position) {
    CheckPosition(position);
    items_.erase(items_.begin() + (position - 1));
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  void CheckPosition(int64_t position) const {
    if (position < 1 || position > Count()) Raise(err::kSubscript);
  }
  std::vector<value_type> items_;
};

using IraAnnualResults = Collection<IraAnnualResult>;

// The schedule of a conversion tax paid from money kept back in the traditional IRA.
class IraPdRolloverTaxes : public Collection<IraPdRolloverTax> {
 public:
  // Its own name, which starts the source texts of its failures.
  static constexpr std::string_view kName = "IraPdRolloverTaxes";

  // Finds the net amount that reaches the Roth IRA, appends the schedule's rows and returns
  // the net amount rounded to whole units, for the scenario's inputs as read for the
  // calculation (input_values.h).
  Currency CalcIraPdRolloverTax(const InputValues& values);

  // Bound on the evaluations of the spread search; past it the trial amount whose final
  // balance came closest to zero is taken.
  static constexpr int kMaxSearchEvaluations = 1000;

  // How the last spread search went: the trial amounts it evaluated (the first trial and
  // one per adjustment; 0 for a single-year schedule), and whether it stopped at the bound.
  int SearchEvaluations() const { return search_evaluations_; }
  bool SearchReachedBound() const { return search_reached_bound_; }

 private:
  struct PdRolloverTaxRow;
  // Evaluates the spread schedule's rows for the trial net amount x of the rollover amount
  // and returns the ending balance of the last row: negative when the kept money runs short.
  static Currency GetPaymentIRABal2010(Currency x, float g, float t, float p, float k,
                                       std::vector<PdRolloverTaxRow>& rows,
                                       const InputValues& values);

  int search_evaluations_ = 0;
  bool search_reached_bound_ = false;
};

}  // namespace corvessa
