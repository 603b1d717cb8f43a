// The schedule of a conversion tax paid out of money kept back in the traditional IRA: the
// kept part is withdrawn to pay the tax on the conversion income, the tax on the withdrawal
// itself and, when asked for, the early-distribution penalty on it. Only the rest reaches
// the Roth IRA.
#include <memory>
#include <string>
#include <vector>

#include "corvessa/error.h"
#include "corvessa/input_values.h"
#include "corvessa/money.h"
#include "corvessa/results.h"
#include "engine_support.h"

namespace corvessa {

struct IraPdRolloverTaxes::PdRolloverTaxRow {
  int16_t Year = 0;
  Currency BalanceBeg;
  Currency Income;
  Currency RolloverIncome;
  Currency RolloverTax;
  Currency Distribution;
  Currency BalanceEnd;
  Currency Tax;
  Currency Penalty;
  Currency TaxAndPenalty;
};

namespace {

// The early-distribution penalty rate, held as a 32-bit float.
constexpr float kPenaltyRate = 0.1f;

Currency Whole(double value) {
  return Currency::FromDouble(value).RoundWhole();
}

Currency Magnitude(Currency amount) {
  return amount < Currency() ? -amount : amount;
}

}  // namespace

Currency IraPdRolloverTaxes::GetPaymentIRABal2010(Currency x, float g, float t, float p, float k,
                                                  std::vector<PdRolloverTaxRow>& rows,
                                                  const InputValues& values) {
  return Guard("IraPdRolloverTaxes.GetPaymentIRABal2010", [&] {
    const Currency rollover = values.Amount<Input::RolloverAmount>();
    rows.front().BalanceBeg = (rollover - x).RoundWhole();
    for (size_t j = 0; j < rows.size(); ++j) {
      PdRolloverTaxRow& row = rows[j];
      if (j > 0) row.BalanceBeg = rows[j - 1].BalanceEnd;
      row.Income = Whole(MulRate(row.BalanceBeg, g));
      // The conversion income is taxed half in 2011 and half in 2012.
      if (row.Year == 2010) {
        row.RolloverIncome = Currency();
      } else if (row.Year == 2011 || row.Year == 2012) {
        row.RolloverIncome = Whole(DivRate(x, 2) * static_cast<double>(k));
      }
      row.RolloverTax = Whole(MulRate(row.RolloverIncome, t));
      if (values.Flag<Input::IsEarlyDistributionPenalty>()) {
        row.Distribution = Whole(DivRate(row.RolloverTax, 1.0 - double{t} - double{p}));
        row.Penalty = Whole(MulRate(row.Distribution, p));
      } else {
        row.Distribution = Whole(DivRate(row.RolloverTax, 1.0 - double{t}));
        row.Penalty = Currency();
      }
      row.Tax = Whole(MulRate(row.RolloverIncome + row.Distribution, t));
      row.TaxAndPenalty = row.Tax + row.Penalty;
      row.BalanceEnd = row.BalanceBeg + row.Income - row.Distribution;
    }
    return rows.back().BalanceEnd;
  });
}

Currency IraPdRolloverTaxes::CalcIraPdRolloverTax(const InputValues& values) {
  return Guard("IraPdRolloverTaxes.CalcIraPdRolloverTax", [&] {
    search_evaluations_ = 0;
    search_reached_bound_ = false;

    const Currency rollover = values.Amount<Input::RolloverAmount>();
    const Currency basis = values.Amount<Input::RolloverOfNonDedIRAInTotalRollover>();
    const float rollover_single = engine::Single(rollover.ToDouble());
    // Taxable share of the conversion, in 32-bit float arithmetic.
    const float k =
        engine::QuotientSingle(rollover_single - engine::Single(basis.ToDouble()), rollover_single);
    const float g = values.Fraction<Input::ROR>();
    const float t = values.Fraction<Input::TaxRateCurrent>();
    const float p = kPenaltyRate;
    const bool spread = values.Flag<Input::IsUsingMultiYrSpread>();
    const bool penalty = values.Flag<Input::IsEarlyDistributionPenalty>();

    std::vector<PdRolloverTaxRow> rows(spread ? 3 : 1);
    if (spread) {
      rows[0].Year = 2010;
      rows[1].Year = 2011;
      rows[2].Year = 2012;
    } else {
      rows[0].Year = values.Year<Input::RolloverYr>();
    }

    Currency result;
    if (!spread) {
      // The kept part, withdrawn in full, covers the tax on the taxable part of the net
      // amount together with its own tax (and penalty): R - net = net * k * t / d.
      const float d = engine::Single(1.0 - double{t} - (penalty ? double{p} : 0.0));
      const Currency m = Currency::FromDouble(
          1.0 + engine::Quotient(static_cast<double>(t) * static_cast<double>(k), double{d}));
      const Currency net = Currency::FromDouble(DivRate(rollover, m.ToDouble()));
      result = net.RoundWhole();

      PdRolloverTaxRow& row = rows.front();
      row.RolloverIncome = Whole(MulRate(net, k));
      row.RolloverTax = Whole(MulRate(row.RolloverIncome, t));
      const double keep = penalty ? 1.0 - double{t} - double{p} : 1.0 - double{t};
      row.Distribution = Whole(DivRate(row.RolloverTax, keep));
      row.Tax = Whole(MulRate(row.RolloverIncome + row.Distribution, t));
      row.Penalty = penalty ? Whole(MulRate(row.Distribution, p)) : Currency();
      row.TaxAndPenalty = row.Tax + row.Penalty;
      row.BalanceEnd = row.BalanceBeg + row.Income - row.Distribution;
    } else {
      // Search the net amount whose kept money is used up exactly by the end of 2012,
      // narrowing a bracket around it. Rounding every row to whole units can make the
      // search skip the band that would end it, so it is bounded; at the bound the trial
      // amount that came closest is taken.
      const Currency one = Currency::FromUnits(1);
      Currency x = Currency::FromDouble(MulRate(rollover, 0.9f));
      Currency high = x;
      Currency low;
      Currency closest_x;
      Currency closest_gap;
      for (;;) {
        if (search_evaluations_ == kMaxSearchEvaluations) {
          search_reached_bound_ = true;
          x = closest_x;
          GetPaymentIRABal2010(x, g, t, p, k, rows, values);
          break;
        }
        const Currency e = GetPaymentIRABal2010(x, g, t, p, k, rows, values);
        ++search_evaluations_;
        const Currency gap = Magnitude(e);
        if (search_evaluations_ == 1 || gap < closest_gap) {
          closest_x = x;
          closest_gap = gap;
        }
        if (gap <= one) break;

        const Currency prev = x;
        if (e < Currency()) {
          // The kept money ran short: convert less.
          x = x - Currency::FromDouble(DivRate(x - low, 2));
          if (Magnitude(low - x) < one) x = x * Currency::FromRaw(9000);
          high = prev;
        } else {
          // Money is left over: convert more.
          x = x + Currency::FromDouble(DivRate(high - x, 2));
          if (Magnitude(high - x) < one) x = x * Currency::FromRaw(11000);
          low = prev;
        }
      }
      result = x.RoundWhole();
    }

    for (const PdRolloverTaxRow& row : rows) {
      auto record = std::make_shared<IraPdRolloverTax>();
      record->SetYear(std::to_string(row.Year));
      record->SetRolloverIncome(row.RolloverIncome);
      record->SetBalanceBeg(row.BalanceBeg);
      record->SetBalanceEnd(row.BalanceEnd);
      record->SetIncome(row.Income);
      record->SetRolloverTax(row.RolloverTax);
      record->SetDistribution(row.Distribution);
      record->SetTax(row.Tax);
      record->SetPenalty(row.Penalty);
      record->SetTaxAndPenalty(row.TaxAndPenalty);
      Add(std::move(record));
    }
    return result;
  });
}

}  // namespace corvessa
