#pragma once
// What-if calculations: the scenario calculated again with some inputs changed, always on a
// copy, so the scenario, its results and its flags stay as they are.
//
// The inputs an analysis can vary are the numeric ones in the table below. Their values are
// counted in the input's own unit: a rate in hundredths of a percent (2735 is 27.35 %), a
// year or number of years in whole years, an amount in whole currency units. Those are the
// steps the scenario itself keeps: it presents a rate with two decimals and an amount in
// whole units, and the calculation uses what it presents.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "corvessa/inputs.h"
#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "corvessa/task_pool.h"

namespace corvessa {

enum class WhatIfKind { kRate, kYear, kAmount };

// One input an analysis can vary: the catalogue row's names, its kind of value and its
// enumerator (inputs.h).
struct WhatIfInput {
  std::string_view property;  // the name the scenario gives it ("ROR")
  std::string_view caption;   // its short label in the views ("Rate of return on IRA funds")
  WhatIfKind kind;
  Input text_input;

  const InputEntry& Entry() const { return Catalogue(text_input); }
};

// Every input an analysis can vary, in the order of the Inputs report. The rollover year and
// the contribution years are not among them: they move the first analysis year, which is
// the date the NPVs are discounted to, so differences across them would compare values at
// different dates.
std::span<const WhatIfInput> WhatIfInputs();
// The input of that property name, in any letter case; null when there is none.
const WhatIfInput* FindWhatIfInput(std::string_view property);
// The what-if input of an input the analyses vary, reached by enumerator (the same object
// as WhatIfInputs() and FindWhatIfInput give); one they do not vary does not compile:
// WhatIfInputOf<Input::EstateTaxYr>().
template <Input I>
const WhatIfInput& WhatIfInputOf() {
  static_assert(Catalogue(I).what_if.rank != 0, "an input the what-if analyses do not vary");
  return WhatIfInputs()[Catalogue(I).what_if.rank - 1];
}

// Whether the scenario's calculation uses the input: the rollover and nondeductible amounts
// only for a rollover, the contribution amount only for annual contributions, the number of
// distribution years only when distributing over a fixed number of years, the after-tax
// distribution amount only when distributing a fixed amount. The rates and the retirement
// and estate tax years always apply.
bool WhatIfApplies(const WhatIfInput& input, const Owner& scenario);
// Why an input does not apply, for a message: "Rollover amount does not apply to a scenario
// of annual contributions."; empty when it applies.
std::string WhatIfNotApplicableReason(const WhatIfInput& input, const Owner& scenario);

// The largest value, either way, an analysis accepts for an input: 1,000,000 % for a rate,
// 10^14 years or currency units for the others (a year or amount the calculation cannot
// hold makes a failed cell with the reason, not a refusal).
int64_t WhatIfValueLimit(WhatIfKind kind);
// A typed value in the input's unit ("27.35" -> 2735 for a rate, "2,030" -> 2030 for a year,
// "150,000" -> 150000 for an amount), read as the scenario presents it: a rate to two
// decimals, an amount to whole units, a year to the whole year the calculation uses.
// Nothing when the text is not a number or lies beyond WhatIfValueLimit.
std::optional<int64_t> ParseWhatIfValue(const WhatIfInput& input, std::string_view text);
// The scenario's own value of the input; nothing when it does not hold a usable one.
std::optional<int64_t> CurrentWhatIfValue(const WhatIfInput& input, const Owner& scenario);
// The text written into the property for a value: "27.35", "-0.5", "2030", "150000".
std::string WhatIfValueText(const WhatIfInput& input, int64_t value);
// The text the scenario presents after `text` is written into the input ("150000" reads
// "150,000", "5.50" reads "5.5").
std::string WhatIfPresentedText(const WhatIfInput& input, std::string_view text);

// A copy of the scenario to calculate on: result objects of its own and an open edit, so
// the inputs can be written through their write rules and nothing the scenario holds is
// written. The copy keeps the scenario's new flag, so Calculate refuses it in the same case.
Owner WorkingCopy(const Owner& scenario);
// A working copy that Calculate accepts even when the scenario has never been saved or
// loaded: what a live view calculates while the inputs are being typed. The scenario itself
// keeps its new flag, so Calculate still refuses it.
Owner PreviewCopy(const Owner& scenario);

// The input checks the caller makes before a scenario is calculated: the message of the
// failing check, or nothing when the scenario passes. The library calculates whatever the
// engine accepts; the program passes its own checks here so that a what-if scenario its
// reports would refuse is refused too. Called on the pool's threads, on copies made for
// the call: it must not open windows or touch anything shared.
using InputCheck = std::function<std::optional<std::string>(const Owner&)>;

// The outcome of one what-if calculation.
struct WhatIfResult {
  enum class Status {
    kNotRun,             // not reached before the run was stopped
    kCalculated,         // the figures hold
    kCheckFailed,        // the input checks refused the inputs; `reason` is their message
    kCalculationFailed,  // the calculation raised `error_number`; `reason` says what it was
  };
  Status status = Status::kNotRun;
  Currency roth_npv;
  Currency regular_npv;
  Currency difference;       // Roth minus regular, as the Summary report takes it
  int32_t error_number = 0;  // kCalculationFailed only
  std::string reason;

  bool Calculated() const { return status == Status::kCalculated; }
};

// "The calculation fails: Overflow" for an error number.
std::string CalculationFailureReason(int32_t error_number);

// The sign of the verdict: 1 when the Roth NPV is higher, -1 when the regular one is, 0 when
// they are equal.
int VerdictSign(Currency difference);

// One input set to a text for a what-if calculation.
struct WhatIfWrite {
  const WhatIfInput* input;
  std::string text;
};

// Runs the input checks (when given) and Calculate on a working copy with the inputs
// written; never raises for a refused or failing scenario.
WhatIfResult CalculateWhatIf(const Owner& scenario, std::span<const WhatIfWrite> writes,
                             const InputCheck& check = {});

// How an analysis runs: on `pool` (null: a pool of TaskPool::DefaultThreadCount() threads
// made for the run), stopped early through `stop` (Cancel), telling its progress, with the
// caller's input checks.
struct WhatIfRun {
  TaskPool* pool = nullptr;
  std::stop_token stop = {};
  ProgressCallback progress = {};
  InputCheck check = {};
};

// Runs task(0) .. task(count - 1) as `run` says; answers whether every task ran.
bool RunWhatIfTasks(size_t count, const std::function<void(size_t)>& task, const WhatIfRun& run);

}  // namespace corvessa
