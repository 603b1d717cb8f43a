// The break-even tax rate in retirement, found on copies of the scenario by running the whole
// calculation at trial rates.
#include "corvessa/break_even.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "corvessa/c_calcs.h"
#include "corvessa/error.h"
#include "corvessa/results.h"
#include "corvessa/what_if.h"

namespace corvessa {

std::string RateHundredthsText(int32_t rate_hundredths) {
  std::string text = std::to_string(rate_hundredths / 100);
  const int32_t fraction = rate_hundredths % 100;
  if (fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text;
}

Currency NpvDifferenceAtRetirementRate(const Owner& owner, int32_t rate_hundredths) {
  Owner trial = WorkingCopy(owner);
  trial.SetTaxRateInRetirement(RateHundredthsText(rate_hundredths));
  c_calcs::RothCalcMaster(trial);
  return Currency::FromText(trial.oSummaryRoth()->StoredNPV()) -
         Currency::FromText(trial.oSummaryRegular()->StoredNPV());
}

namespace {

struct Sample {
  int32_t rate;
  Currency difference;
};

int Sign(Currency amount) {
  return amount > Currency() ? 1 : (amount < Currency() ? -1 : 0);
}

BreakEven::Leader LeaderOfSign(int sign) {
  return sign > 0 ? BreakEven::Leader::kRoth
                  : (sign < 0 ? BreakEven::Leader::kRegular : BreakEven::Leader::kEqual);
}

}  // namespace

ScenarioKind ScenarioKindOf(const Owner& owner) {
  return owner.IsRollover() ? ScenarioKind::kConversion : ScenarioKind::kContribution;
}

BreakEven FindBreakEvenRetirementRate(const Owner& owner) {
  return FindBreakEven(
      [&](int32_t rate_hundredths) {
        return NpvDifferenceAtRetirementRate(owner, rate_hundredths);
      },
      ScenarioKindOf(owner));
}

namespace {

// The step at which the rates strictly between `from` and `to` are calculated to confirm that
// both NPVs are equal there: every rate when they are few, otherwise the finest of the round
// steps that needs no more than kBreakEvenMostConfirmations of them.
int32_t ConfirmationStep(int32_t from, int32_t to) {
  for (const int32_t step : {1, 5, 10, 25, 50, 100, 250}) {
    const int32_t between = (to - 1) / step - from / step;  // multiples of step in (from, to)
    if (between <= kBreakEvenMostConfirmations) return step;
  }
  return kBreakEvenSampleStep;
}

Currency Magnitude(Currency amount) {
  return amount < Currency() ? -amount : amount;
}

}  // namespace

BreakEven FindBreakEven(const std::function<Currency(int32_t)>& difference_at, ScenarioKind kind) {
  BreakEven result;
  int32_t rate = kBreakEvenLowestRate;
  // Each rate is calculated once: the bisections and the checks below mostly visit the same
  // rates.
  std::map<int32_t, Currency> known;
  auto at = [&](int32_t r) {
    rate = r;
    auto [where, added] = known.try_emplace(r);
    if (added) where->second = difference_at(r);
    return where->second;
  };
  try {
    std::vector<Sample> samples;
    for (int32_t r = kBreakEvenLowestRate; r < kBreakEvenHighestRate; r += kBreakEvenSampleStep) {
      samples.push_back({r, at(r)});
    }
    samples.push_back({kBreakEvenHighestRate, at(kBreakEvenHighestRate)});

    bool rises = false;
    bool falls = false;
    for (size_t i = 1; i < samples.size(); ++i) {
      if (samples[i].difference > samples[i - 1].difference) rises = true;
      if (samples[i].difference < samples[i - 1].difference) falls = true;
    }
    if (rises && falls) {
      result.outcome = BreakEven::Outcome::kNotMonotone;
      result.kind = kind;
      return result;
    }
    const int first_sign = Sign(samples.front().difference);
    const int last_sign = Sign(samples.back().difference);
    if (first_sign == last_sign) {
      // Moving one way with the same sign at both ends: the same leader at every rate.
      result.outcome = BreakEven::Outcome::kNoSignChange;
      result.kind = kind;
      result.leader = LeaderOfSign(first_sign);
      return result;
    }
    // The difference moves towards zero and past it in direction `dir`: `reached` (zero or
    // past it) and `passed` (strictly past it) are false up to some rate and true above it.
    const int dir = rises ? 1 : -1;
    auto reached = [&](int32_t r) { return dir * Sign(at(r)) >= 0; };
    auto passed = [&](int32_t r) { return dir * Sign(at(r)) > 0; };
    // The lowest rate where `holds` is true, bisected between the samples around it; one past
    // the highest rate when it never is.
    auto lowest = [&](const std::function<bool(int32_t)>& holds) {
      size_t k = 0;
      while (k < samples.size() && !holds(samples[k].rate)) ++k;
      if (k == samples.size()) return kBreakEvenHighestRate + 1;
      if (k == 0) return samples[0].rate;
      int32_t low = samples[k - 1].rate;  // false here
      int32_t high = samples[k].rate;     // true here
      while (high - low > 1) {
        const int32_t middle = low + (high - low) / 2;
        (holds(middle) ? high : low) = middle;
      }
      return high;
    };
    // Both NPVs are equal from `from` to `to`; the difference crosses zero between two
    // hundredths when from > to. The rates next to `to` are mostly known already, so the
    // second bisection runs only when the NPVs are equal over a range.
    const int32_t to = lowest(passed) - 1;
    int32_t from = to + 1;
    if (reached(to)) {
      from = to == kBreakEvenLowestRate || !reached(to - 1) ? to : lowest(reached);
    }
    // The bisections assume the difference moves one way between the samples. Rounding each
    // year to the dollar makes it step unevenly near zero, so what the sentence will say is
    // confirmed: a rate between the sides that is not zero, or a rate near the change on the
    // wrong side of zero (or at zero), means the difference leaves zero to the side it came
    // from or crosses back: it does not move one way.
    bool one_way = true;
    int32_t step = 1;
    if (from <= to) {
      step = ConfirmationStep(from, to);
      one_way = Sign(at(from)) == 0;
      for (int32_t r = (from / step + 1) * step; one_way && r < to; r += step) {
        one_way = Sign(at(r)) == 0;
      }
    }
    // Outwards from the last rate before the change and the first one after it, while the
    // difference is no farther from zero than at either of those two, or a few dollars.
    const int32_t last_before = from - 1;
    const int32_t first_past = to + 1;
    Currency near = Currency::FromUnits(kBreakEvenNearDollars);
    if (last_before >= kBreakEvenLowestRate) near = std::max(near, Magnitude(at(last_before)));
    if (first_past <= kBreakEvenHighestRate) near = std::max(near, Magnitude(at(first_past)));
    for (int32_t n = 1; one_way && n <= kBreakEvenMostNearRates; ++n) {
      const int32_t r = last_before - n;
      if (r < kBreakEvenLowestRate || Magnitude(at(r + 1)) > near) break;
      one_way = dir * Sign(at(r)) < 0;
    }
    for (int32_t n = 1; one_way && n <= kBreakEvenMostNearRates; ++n) {
      const int32_t r = first_past + n;
      if (r > kBreakEvenHighestRate || Magnitude(at(r - 1)) > near) break;
      one_way = dir * Sign(at(r)) > 0;
    }
    result.kind = kind;
    if (!one_way) {
      result.outcome = BreakEven::Outcome::kNotMonotone;
      return result;
    }
    result.outcome = BreakEven::Outcome::kFound;
    result.roth_ahead_above = rises;
    result.below = LeaderOfSign(first_sign);
    result.above = LeaderOfSign(last_sign);
    if (from <= to) {
      result.equal_from = from;
      result.equal_to = to;
      result.equal_step = step;
    }
    result.rate_hundredths = last_sign == 0 ? from : to;
  } catch (const Error& e) {
    result = BreakEven{};
    result.outcome = BreakEven::Outcome::kCalculationFailed;
    result.kind = kind;
    result.rate_hundredths = rate;
    result.error_number = e.number();
    result.error_description = e.description();
  }
  return result;
}

namespace {

// Whether the plain sentence "R % (converting to the Roth IRA pays above/below it)" is true
// ("contributing" in a contribution scenario):
// "above" claims only that the Roth IRA leads at every higher rate; "below" that it leads at
// every lower rate, so the NPVs may be equal at the rate itself and nowhere below it.
bool PlainCrossing(const BreakEven& result) {
  if (result.roth_ahead_above) return result.above == BreakEven::Leader::kRoth;
  return result.below == BreakEven::Leader::kRoth && result.above == BreakEven::Leader::kRegular &&
         (result.equal_from < 0 || result.equal_from == result.equal_to);
}

std::string Percent(int32_t rate_hundredths) {
  return RateHundredthsText(rate_hundredths) + " %";
}

std::string HigherText(BreakEven::Leader leader) {
  return leader == BreakEven::Leader::kRoth ? "the Roth IRA's NPV is higher"
                                            : "the regular IRA's NPV is higher";
}

// Who leads below the rates at which both NPVs are equal, that they are equal there, who
// leads above them (every case but the plain crossing has such rates).
std::string SidesText(const BreakEven& result) {
  std::string text;
  auto add = [&](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
  if (result.below != BreakEven::Leader::kEqual) {
    add(HigherText(result.below) + " below " + Percent(result.equal_from));
  }
  if (result.equal_from == result.equal_to) {
    add("both NPVs are equal at " + Percent(result.equal_from));
  } else if (result.equal_step == 1) {
    add("both NPVs are equal from " + Percent(result.equal_from) + " to " +
        Percent(result.equal_to));
  } else {
    add("both NPVs are equal at " + Percent(result.equal_from) + ", " + Percent(result.equal_to) +
        " and every " + Percent(result.equal_step) + " between");
  }
  if (result.above != BreakEven::Leader::kEqual) {
    add(HigherText(result.above) + " above " + Percent(result.equal_to));
  }
  return text;
}

}  // namespace

std::string BreakEvenSentence(const BreakEven& result) {
  const std::string range = "between " + RateHundredthsText(kBreakEvenLowestRate) + " % and " +
                            RateHundredthsText(kBreakEvenHighestRate) + " %";
  switch (result.outcome) {
    case BreakEven::Outcome::kFound:
      if (PlainCrossing(result)) {
        return "Break-even tax rate in retirement: " + RateHundredthsText(result.rate_hundredths) +
               " % (" +
               (result.kind == ScenarioKind::kContribution ? "contributing" : "converting") +
               " to the Roth IRA pays " + (result.roth_ahead_above ? "above" : "below") + " it)";
      }
      return "Break-even tax rate in retirement: " + RateHundredthsText(result.rate_hundredths) +
             " % (" + SidesText(result) + ")";
    case BreakEven::Outcome::kNoSignChange:
      switch (result.leader) {
        case BreakEven::Leader::kRoth:
          return "No break-even tax rate in retirement: the Roth IRA's NPV is higher at every "
                 "rate " +
                 range;
        case BreakEven::Leader::kRegular:
          return "No break-even tax rate in retirement: the regular IRA's NPV is higher at "
                 "every rate " +
                 range;
        case BreakEven::Leader::kEqual:
          break;
      }
      return "No break-even tax rate in retirement: both NPVs are equal at every rate " + range;
    case BreakEven::Outcome::kNotMonotone:
      return "No break-even tax rate in retirement: the NPV difference does not move one way as "
             "the rate rises " +
             range;
    case BreakEven::Outcome::kCalculationFailed:
      return "No break-even tax rate in retirement: the calculation fails at " +
             RateHundredthsText(result.rate_hundredths) + " % (" + result.error_description + ")";
  }
  return {};
}

}  // namespace corvessa
