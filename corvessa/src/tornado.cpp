// The tornado chart's figures: each input the scenario uses moved down and up, each end a
// whole calculation on the pool's threads, compared with the scenario as it stands.
#include "corvessa/tornado.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "corvessa/error.h"

namespace corvessa {
namespace {

// The lowest and highest value a move may reach, in the input's unit.
std::optional<int64_t> Floor(const WhatIfInput& input) {
  return input.Entry().what_if.lowest;
}
std::optional<int64_t> Ceiling(const WhatIfInput& input) {
  return input.Entry().what_if.highest;
}

// The texts written for the two ends, or nothing when the value cannot be moved.
struct Ends {
  std::string down;
  std::string up;
};

std::optional<Ends> MovedTexts(const WhatIfInput& input, const Owner& scenario,
                               const TornadoSteps& steps) {
  const std::optional<int64_t> value = CurrentWhatIfValue(input, scenario);
  if (!value) return std::nullopt;
  if (input.kind == WhatIfKind::kAmount) {
    // A share of the amount, by the money rules; the scenario presents it in whole units.
    try {
      const Currency amount = Currency::FromUnits(*value);
      const Currency share = amount * Currency::FromRaw(steps.amount_percent_hundredths);
      Currency down = amount - share;
      if (const std::optional<int64_t> floor = Floor(input)) {
        down = std::max(down, std::min(amount, Currency::FromUnits(*floor)));
      }
      Currency up = amount + share;
      if (const std::optional<int64_t> ceiling = Ceiling(input)) {
        up = std::min(up, std::max(amount, Currency::FromUnits(*ceiling)));
      }
      return Ends{down.Text(), up.Text()};
    } catch (const Error&) {
      return std::nullopt;  // the moved amount leaves the currency range
    }
  }
  const int64_t step = input.kind == WhatIfKind::kRate ? steps.rate_hundredths : steps.years;
  int64_t down = *value - step;
  if (const std::optional<int64_t> floor = Floor(input)) {
    down = std::max(down, std::min(*value, *floor));
  }
  int64_t up = *value + step;
  if (const std::optional<int64_t> ceiling = Ceiling(input)) {
    up = std::min(up, std::max(*value, *ceiling));
  }
  return Ends{WhatIfValueText(input, down), WhatIfValueText(input, up)};
}

void Compare(TornadoEnd& end, const WhatIfResult& base) {
  if (!end.result.Calculated()) return;
  try {
    end.change = end.result.difference - base.difference;
  } catch (const Error& e) {
    end.result.status = WhatIfResult::Status::kCalculationFailed;
    end.result.error_number = e.number();
    end.result.reason = CalculationFailureReason(e.number());
    return;
  }
  end.flips = VerdictSign(end.result.difference) != VerdictSign(base.difference);
}

// The size of a change without its sign; the most negative amount has no positive twin, so
// it stands for the largest size.
Currency Magnitude(Currency change) {
  if (change >= Currency()) return change;
  if (change == Currency::FromRaw(std::numeric_limits<int64_t>::min())) {
    return Currency::FromRaw(std::numeric_limits<int64_t>::max());
  }
  return -change;
}

}  // namespace

std::optional<std::string> CheckTornadoSteps(const TornadoSteps& steps) {
  const struct {
    int64_t step;
    WhatIfKind kind;
    const char* name;
  } kSteps[] = {{steps.rate_hundredths, WhatIfKind::kRate, "rate"},
                {steps.amount_percent_hundredths, WhatIfKind::kRate, "amount"},
                {steps.years, WhatIfKind::kYear, "year"}};
  for (const auto& s : kSteps) {
    if (s.step < 0 || s.step > WhatIfValueLimit(s.kind)) {
      return std::string("The ") + s.name +
             " step must be zero or more and within the values an analysis accepts.";
    }
  }
  return std::nullopt;
}

Tornado RunTornado(const Owner& scenario, const TornadoSteps& steps, const WhatIfRun& run) {
  return Guard("Corvessa.RunTornado", [&] {
    if (scenario.IsNew()) Raise(err::kIncompleteInformation);
    if (CheckTornadoSteps(steps)) Raise(err::kInvalidCall);
    Tornado tornado;
    struct Pending {
      TornadoBar bar;
      std::optional<Ends> texts;
    };
    std::vector<Pending> pending;
    for (const WhatIfInput& input : WhatIfInputs()) {
      if (!WhatIfApplies(input, scenario)) continue;
      Pending p;
      p.bar.input = &input;
      p.bar.value = scenario.GetText(input.text_input);
      p.texts = MovedTexts(input, scenario, steps);
      if (p.texts) {
        p.bar.down.value = WhatIfPresentedText(input, p.texts->down);
        p.bar.up.value = WhatIfPresentedText(input, p.texts->up);
      } else {
        for (TornadoEnd* end : {&p.bar.down, &p.bar.up}) {
          end->result.status = WhatIfResult::Status::kCheckFailed;
          end->result.reason = std::string(input.caption) + " holds no value that can be moved.";
        }
      }
      pending.push_back(std::move(p));
    }

    // Task 0 is the scenario as it stands; then the down and up ends of each bar.
    tornado.complete = RunWhatIfTasks(
        1 + 2 * pending.size(),
        [&](size_t index) {
          if (index == 0) {
            tornado.base = CalculateWhatIf(scenario, {}, run.check);
            return;
          }
          Pending& p = pending[(index - 1) / 2];
          if (!p.texts) return;
          const bool up = (index - 1) % 2 == 1;
          const WhatIfWrite write[] = {{p.bar.input, up ? p.texts->up : p.texts->down}};
          (up ? p.bar.up : p.bar.down).result = CalculateWhatIf(scenario, write, run.check);
        },
        run);
    if (!tornado.base.Calculated()) return tornado;

    for (Pending& p : pending) {
      TornadoBar& bar = p.bar;
      Compare(bar.down, tornado.base);
      Compare(bar.up, tornado.base);
      for (const TornadoEnd* end : {&bar.down, &bar.up}) {
        if (end->result.Calculated()) bar.size = std::max(bar.size, Magnitude(end->change));
      }
      tornado.bars.push_back(std::move(bar));
    }
    std::stable_sort(tornado.bars.begin(), tornado.bars.end(),
                     [](const TornadoBar& a, const TornadoBar& b) { return a.size > b.size; });
    return tornado;
  });
}

}  // namespace corvessa
