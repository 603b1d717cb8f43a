#pragma once
// What the verdict hinges on: every numeric input the scenario uses moved down and up by a
// step, one at a time, each a whole calculation on a copy of the scenario; the change of the
// NPV difference (Roth minus regular) at both ends, as bars sorted by size (a tornado chart).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "corvessa/what_if.h"

namespace corvessa {

// How far each kind of input moves, both ways.
struct TornadoSteps {
  int64_t rate_hundredths = 200;             // rates: 2 percentage points
  int64_t amount_percent_hundredths = 2000;  // amounts: 20 % of the amount
  int64_t years = 5;
};

// Why the steps cannot be used, for a message (a step below zero or beyond
// WhatIfValueLimit); nothing when they can.
std::optional<std::string> CheckTornadoSteps(const TornadoSteps& steps);

// One end of a bar.
struct TornadoEnd {
  std::string value;    // the moved input as the scenario presents it ("23", "120,000")
  WhatIfResult result;  // the calculation with the input moved
  Currency change;      // result.difference minus the scenario's difference; when calculated
  bool flips = false;   // the Roth and regular NPVs change places (or stop or start being equal)
};

struct TornadoBar {
  const WhatIfInput* input = nullptr;  // its caption labels the bar
  std::string value;                   // the scenario's own value, as presented
  TornadoEnd down;
  TornadoEnd up;
  // The larger change of the two ends, without its sign; the ends that failed do not count.
  Currency size;

  bool Flips() const { return down.flips || up.flips; }
};

struct Tornado {
  // The scenario as it stands. When it fails there are no bars: nothing to compare with.
  WhatIfResult base;
  // Largest first; bars of equal size in the order of WhatIfInputs().
  std::vector<TornadoBar> bars;
  bool complete = false;  // false when stopped early (the ends not reached are kNotRun)
};

// A move stops at the input's bounds: the rates other than the rate of return (which may
// well be negative) at 0 %, the tax rates also at 100 %, the number of distribution years at
// 1, the amounts at 0; a value already past a bound is not moved further past it. An input whose
// value the scenario does not hold in a usable form gets a bar whose ends failed with the reason.
// Raises 10005 for a scenario never saved or loaded and 5 for steps that CheckTornadoSteps refuses,
// with "Corvessa.RunTornado" in front of the source.
Tornado RunTornado(const Owner& scenario, const TornadoSteps& steps = {},
                   const WhatIfRun& run = {});

}  // namespace corvessa
