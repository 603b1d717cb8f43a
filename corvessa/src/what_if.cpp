// What-if calculations on copies of the scenario: the inputs they may vary, the values of
// those inputs in their own units, and one calculation with some inputs changed.
#include "corvessa/what_if.h"

#include <array>
#include <cstdlib>
#include <memory>

#include "corvessa/error.h"
#include "corvessa/results.h"
#include "shared_utility/text.h"

namespace corvessa {
namespace {

// A rate's value counts hundredths of a percent and its text percent: read as ten-thousandths
// of a unit, the value is a hundredth of the text (2735 is 0.2735 for the text 27.35).
constexpr int64_t kPercentPerValue = 100;

// Counts the catalogue rows with a nonzero rank; this sizes kWhatIfInputs at compile time.
constexpr size_t CountVaried() {
  size_t count = 0;
  for (const InputEntry& entry : Catalogue()) count += entry.what_if.rank != 0 ? 1 : 0;
  return count;
}

// Any kind other than rate or money is treated as a year count.
constexpr WhatIfKind KindOf(InputKind kind) {
  return kind == InputKind::kRate
             ? WhatIfKind::kRate
             : (kind == InputKind::kMoney ? WhatIfKind::kAmount : WhatIfKind::kYear);
}

// The catalogue's varied inputs in the order of their ranks.
constexpr auto kWhatIfInputs = [] {
  // Rank r fills slot r − 1, so the ranks must run from 1 to the count with none repeated, or a
  // slot stays default.
  std::array<WhatIfInput, CountVaried()> inputs{};
  for (const InputEntry& entry : Catalogue()) {
    if (entry.what_if.rank == 0) continue;
    inputs[entry.what_if.rank - 1] =
        WhatIfInput{entry.property, entry.label, KindOf(entry.kind), entry.input};
  }
  return inputs;
}();

}  // namespace

std::span<const WhatIfInput> WhatIfInputs() {
  return kWhatIfInputs;
}

// First input whose property matches, ignoring letter case; null when none does.
const WhatIfInput* FindWhatIfInput(std::string_view property) {
  for (const WhatIfInput& input : WhatIfInputs()) {
    if (shared_utility::EqualNoCase(input.property, property)) return &input;
  }
  return nullptr;
}

// An empty reason means the input applies to this scenario; kNever and kAlways give no reason.
std::string WhatIfNotApplicableReason(const WhatIfInput& input, const Owner& scenario) {
  const std::string caption(input.caption);
  switch (input.Entry().what_if.use) {
    case WhatIfUse::kRollover:
      if (!scenario.IsRollover()) {
        return caption + " does not apply to a scenario of annual contributions.";
      }
      break;
    case WhatIfUse::kContributions:
      if (scenario.IsRollover()) return caption + " does not apply to a rollover scenario.";
      break;
    case WhatIfUse::kFixedYears:
      if (!scenario.IsDistMethodFixedYrs()) {
        return caption + " does not apply when a fixed after-tax amount is distributed each year.";
      }
      break;
    case WhatIfUse::kFixedAmount:
      if (scenario.IsDistMethodFixedYrs()) {
        return caption + " does not apply when distributing over a fixed number of years.";
      }
      break;
    case WhatIfUse::kNever:
    case WhatIfUse::kAlways:
      break;
  }
  return {};
}

bool WhatIfApplies(const WhatIfInput& input, const Owner& scenario) {
  return WhatIfNotApplicableReason(input, scenario).empty();
}

// A rate's limit counts hundredths of a percent; amounts and years count whole units.
int64_t WhatIfValueLimit(WhatIfKind kind) {
  return kind == WhatIfKind::kRate ? int64_t{100'000'000} : int64_t{100'000'000'000'000};
}

// Rates give hundredths of a percent ("27.35" gives 2735); amounts drop their cents by integer
// division toward zero; years round to whole first. Non-numbers and values past the limit give
// nothing.
std::optional<int64_t> ParseWhatIfValue(const WhatIfInput& input, std::string_view text) {
  if (!IsNumber(text)) return std::nullopt;
  try {
    int64_t value = 0;
    switch (input.kind) {
      case WhatIfKind::kRate:
        // Two decimals at most, so the hundredths are whole.
        value = Currency::FromText(RateForm(text)).raw() / (Currency::kScale / kPercentPerValue);
        break;
      case WhatIfKind::kAmount:
        value = Currency::FromText(MoneyForm(text)).raw() / Currency::kScale;
        break;
      case WhatIfKind::kYear:
        value = Currency::FromText(text).RoundWhole().raw() / Currency::kScale;
        break;
    }
    if (std::llabs(value) > WhatIfValueLimit(input.kind)) return std::nullopt;
    return value;
  } catch (const Error&) {
    return std::nullopt;  // beyond the currency range
  }
}

std::optional<int64_t> CurrentWhatIfValue(const WhatIfInput& input, const Owner& scenario) {
  return ParseWhatIfValue(input, scenario.GetText(input.text_input));
}

// The inverse of ParseWhatIfValue for rates: 2735 is 0.2735, times 100 is 27.35 percent.
std::string WhatIfValueText(const WhatIfInput& input, int64_t value) {
  if (input.kind == WhatIfKind::kRate) {
    return (Currency::FromRaw(value) * Currency::FromUnits(kPercentPerValue)).Text();
  }
  return Currency::FromUnits(value).Text();
}

// A fresh scenario reads the text through the input's write rule and gives it back as a scenario
// shows it; a refused text raises from LetText.
std::string WhatIfPresentedText(const WhatIfInput& input, std::string_view text) {
  Owner reader;
  reader.BeginEdit();
  reader.LetText(input.text_input, text);
  return reader.GetText(input.text_input);
}

// The copy gets result objects of its own and no estate-tax results.
Owner WorkingCopy(const Owner& scenario) {
  Owner copy = scenario;
  copy.SetcolAnnualResultsRegular(std::make_shared<IraAnnualResults>());
  copy.SetcolAnnualResultsRoth(std::make_shared<IraAnnualResults>());
  copy.SetoSummaryRegular(std::make_shared<IraSummary>());
  copy.SetoSummaryRoth(std::make_shared<IraSummary>());
  copy.SetoTaxOnEstateRegular(nullptr);
  copy.SetoTaxOnEstateRoth(nullptr);
  copy.BeginEdit();
  return copy;
}

Owner PreviewCopy(const Owner& scenario) {
  Owner copy = WorkingCopy(scenario);
  // Marks the copy as not new, so IsNew checks pass.
  copy.new_ = false;
  return copy;
}

std::string CalculationFailureReason(int32_t error_number) {
  return "The calculation fails: " + std::string(StandardDescription(error_number));
}

// The difference is Roth NPV less regular NPV, so 1 means the Roth side is ahead.
int VerdictSign(Currency difference) {
  return difference > Currency() ? 1 : (difference < Currency() ? -1 : 0);
}

WhatIfResult CalculateWhatIf(const Owner& scenario, std::span<const WhatIfWrite> writes,
                             const InputCheck& check) {
  WhatIfResult result;
  try {
    Owner trial = WorkingCopy(scenario);
    for (const WhatIfWrite& write : writes) trial.LetText(write.input->text_input, write.text);
    if (check) {
      if (std::optional<std::string> message = check(trial)) {
        result.status = WhatIfResult::Status::kCheckFailed;
        result.reason = std::move(*message);
        return result;
      }
    }
    // Writes run in the given order before the check, so a check sees every change.
    trial.Calculate();
    if (std::optional<std::string> why = NoAnalysisYearsReason(trial)) {
      result.status = WhatIfResult::Status::kCalculationFailed;
      result.reason = std::move(*why);
      return result;
    }
    // The presented NPVs, as the Summary report reads and subtracts them.
    result.roth_npv = Currency::FromText(trial.oSummaryRoth()->NPV());
    result.regular_npv = Currency::FromText(trial.oSummaryRegular()->NPV());
    // The status is set last, so a failure reading either NPV leaves no calculated result.
    result.difference = result.roth_npv - result.regular_npv;
    result.status = WhatIfResult::Status::kCalculated;
  } catch (...) {
    // Whatever fails (the checks included) is this cell's failure, never the analysis's.
    const int32_t number = ErrorNumberInFlight();
    // The result is reset, so no NPVs from a partial run remain.
    result = WhatIfResult{};
    result.status = WhatIfResult::Status::kCalculationFailed;
    result.error_number = number;
    result.reason = CalculationFailureReason(number);
  }
  return result;
}

bool RunWhatIfTasks(size_t count, const std::function<void(size_t)>& task, const WhatIfRun& run) {
  if (run.pool) return run.pool->Run(count, task, run.stop, run.progress);
  // Without a shared pool, a pool is made for this run; its threads are stopped and joined when it
  // goes out of scope.
  TaskPool pool;
  return pool.Run(count, task, run.stop, run.progress);
}

}  // namespace corvessa
