// The break-even tax rate in retirement, found on copies of the scenario by running the whole
// calculation at trial rates.
#include "corvessa/break_even.h"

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

}  // namespace

BreakEven FindBreakEvenRetirementRate(const Owner& owner) {
  BreakEven result;
  int32_t rate = kBreakEvenLowestRate;
  auto difference_at = [&](int32_t r) {
    rate = r;
    return NpvDifferenceAtRetirementRate(owner, r);
  };
  try {
    std::vector<Sample> samples;
    for (int32_t r = kBreakEvenLowestRate; r < kBreakEvenHighestRate; r += kBreakEvenSampleStep) {
      samples.push_back({r, difference_at(r)});
    }
    samples.push_back({kBreakEvenHighestRate, difference_at(kBreakEvenHighestRate)});

    bool rises = false;
    bool falls = false;
    for (size_t i = 1; i < samples.size(); ++i) {
      if (samples[i].difference > samples[i - 1].difference) rises = true;
      if (samples[i].difference < samples[i - 1].difference) falls = true;
    }
    if (rises && falls) {
      result.outcome = BreakEven::Outcome::kNotMonotone;
      return result;
    }
    // Rising: the side "Roth strictly ahead" (+1) is reached; falling: "regular strictly
    // ahead" (-1). A flat difference never changes sign.
    const int target = rises ? 1 : -1;
    size_t first = 0;
    while (first < samples.size() && Sign(samples[first].difference) != target) ++first;
    if (!(rises || falls) || first == 0 || first == samples.size()) {
      const int sign = Sign(samples.front().difference);
      const int last_sign = Sign(samples.back().difference);
      // Monotone without a change: the end furthest from zero names the leader.
      const int leader = sign != 0 ? sign : last_sign;
      result.outcome = BreakEven::Outcome::kNoSignChange;
      result.leader = leader > 0   ? BreakEven::Leader::kRoth
                      : leader < 0 ? BreakEven::Leader::kRegular
                                   : BreakEven::Leader::kEqual;
      return result;
    }
    // Bisection in hundredths: `low` stays off the target side, `high` on it.
    int32_t low = samples[first - 1].rate;
    int32_t high = samples[first].rate;
    while (high - low > 1) {
      const int32_t middle = low + (high - low) / 2;
      if (Sign(difference_at(middle)) == target) {
        high = middle;
      } else {
        low = middle;
      }
    }
    result.outcome = BreakEven::Outcome::kFound;
    result.rate_hundredths = low;
    result.roth_ahead_above = rises;
  } catch (const Error& e) {
    result = BreakEven{};
    result.outcome = BreakEven::Outcome::kCalculationFailed;
    result.rate_hundredths = rate;
    result.error_number = e.number();
    result.error_description = e.description();
  }
  return result;
}

std::string BreakEvenSentence(const BreakEven& result) {
  const std::string range = "between " + RateHundredthsText(kBreakEvenLowestRate) + " % and " +
                            RateHundredthsText(kBreakEvenHighestRate) + " %";
  switch (result.outcome) {
    case BreakEven::Outcome::kFound:
      return "Break-even tax rate in retirement: " + RateHundredthsText(result.rate_hundredths) +
             " % (converting to the Roth IRA pays " +
             (result.roth_ahead_above ? "above" : "below") + " it)";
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
