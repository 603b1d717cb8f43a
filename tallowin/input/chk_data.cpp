#include "input/chk_data.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/calendar.h"
#include "app/failure_guard.h"
#include "app/run_options.h"
#include "app/ui.h"
#include "corvessa/error.h"
#include "corvessa/money.h"

namespace tallowin {
namespace {

using corvessa::Currency;
using corvessa::IsNumber;
using corvessa::TextToInt16;

constexpr const char* kRetirementLabel = "First Year Of Retirement";

// An input the program cannot hold: a year beyond -32768 to 32767, or an amount beyond the
// currency range.
struct InputOutOfRange {
  const char* label;  // the input form's label of the input
  std::string text;
};

// The year value of an input; out of range, it names the input.
int16_t YearValue(const std::string& text, const char* label) {
  try {
    return TextToInt16(text);
  } catch (const corvessa::Error& e) {
    if (e.number() == corvessa::err::kOverflow) throw InputOutOfRange{label, text};
    throw;
  }
}

// The amount of an input (the text already in its money form); out of range, it names the
// input.
Currency Amount(const std::string& text, const char* label) {
  try {
    return Currency::FromText(text);
  } catch (const corvessa::Error& e) {
    if (e.number() == corvessa::err::kOverflow) throw InputOutOfRange{label, text};
    throw;
  }
}

// An amount below one whole unit.
bool BelowOne(const std::string& amount, const char* label) {
  return Amount(amount, label) < Currency::FromUnits(1);
}

std::string OutOfRangeMessage(const InputOutOfRange& input) {
  return std::string(input.label) + ": " + input.text + " is out of range.";
}

// Every check that fails, in the order they run (the last one is what ChkData shows). An
// input the program cannot hold raises InputOutOfRange.
std::vector<InputCheckFailure> FailedChecks(const corvessa::Owner& owner, int16_t current_year) {
  std::vector<InputCheckFailure> failures;
  auto fail = [&](std::string text, const char* to_enter = nullptr) {
    failures.push_back({std::move(text), to_enter});
  };
  const YearBounds bounds = InputYearBounds(current_year);
  // The money source.
  if (owner.IsRollover()) {
    // The amounts first, then the year: a year out of the window is what the one message
    // names when the amounts fail too, as it always was.
    const std::string year = owner.RolloverYr();
    const bool year_number = IsNumber(year);
    const bool in_window = year_number && [&] {
      const int16_t y = YearValue(year, "Rollover Year");
      return y >= bounds.first_rollover && y <= bounds.last_rollover;
    }();
    const std::string amount = owner.RolloverAmount();
    const std::string nondeductible = owner.RolloverOfNonDedIRAInTotalRollover();
    if (in_window && BelowOne(amount, "Rollover Amount")) {
      fail("The rollover amount should probably be larger than " + amount + ".",
           "the rollover amount");
    }
    // The nondeductible part is a share of the rollover: more than all of it would make
    // negative taxable rollover income.
    if (year_number && Amount(nondeductible, "Nondeductible IRA included in Rollover Amount") >
                           Amount(amount, "Rollover Amount")) {
      fail(
          "The nondeductible part of the rollover should not be larger than the rollover "
          "amount.");
    }
    if (!year_number) {
      fail("The rollover year must be a number. Rollover year input: " + year + ".");
    } else if (!in_window) {
      fail("The rollover year must be between " + std::to_string(bounds.first_rollover) + " and " +
           std::to_string(bounds.last_rollover) + ".");
    }
  } else {
    const std::string start = owner.ContribStartYr();
    const std::string stop = owner.ContribStopYr();
    const std::string amount = owner.ContribAnnualAmount();
    if (!IsNumber(start) ||
        YearValue(start, "Year That Annual Contributions Start") < current_year) {
      fail("The contribution start year should be on or after " + std::to_string(current_year) +
           ".");
    } else if (!IsNumber(stop) ||
               YearValue(stop, "Year That Annual Contributions Stop") > bounds.last_contrib_stop) {
      fail("The contribution stop year is too late.");
    } else if (!IsNumber(amount) || BelowOne(amount, "Annual Contribution Amount")) {
      fail("Should be greater than zero.", "the annual contribution amount");
    }
  }

  // Retirement and the way of distributing.
  const std::string retirement = owner.RetirementYear();
  if (!IsNumber(retirement) || YearValue(retirement, kRetirementLabel) <= current_year) {
    fail("The retirement year is too early.");
  } else if (owner.IsDistMethodFixedYrs()) {
    const std::string years = owner.RetirementPayoutYrs();
    if (!IsNumber(years) || YearValue(years, "Withdraw IRA Funds Over How Many Years") < 1) {
      fail("Please enter number of years to distribute IRA funds during retirement.",
           "the payout years");
    }
  } else {
    const std::string dollars = owner.RetirementPayoutYearlyDollars();
    if (!IsNumber(dollars) || BelowOne(dollars, "Annual After-Tax IRA Withdrawal Amount")) {
      fail("Please enter annual after tax retirement distribution amount.",
           "the yearly payout amount");
    }
  }

  // The estate year, whatever was found above.
  const std::string estate = owner.EstateTaxYr();
  if (!IsNumber(estate) || YearValue(estate, "Year When Estate Tax Is Paid") <=
                               YearValue(retirement, kRetirementLabel)) {
    fail("Estate tax year needs to be after the retirement year.");
  }
  return failures;
}

// The message of the last check that fails, or none.
std::optional<std::string> FailedCheck(const corvessa::Owner& owner, int16_t current_year) {
  std::vector<InputCheckFailure> failures = FailedChecks(owner, current_year);
  if (failures.empty()) return std::nullopt;
  return std::move(failures.back().message);
}

}  // namespace

YearBounds InputYearBounds(int16_t current_year) {
  // The bounds were set a few years ahead of 2011; they move on with the calendar so that a
  // conversion can always be analysed from this year on.
  constexpr int16_t kFirstRolloverYear = 2009;
  constexpr int16_t kLastRolloverYear = 2019;
  constexpr int16_t kRolloverYearsAhead = 8;
  constexpr int16_t kLastContribStopYear = 2060;
  constexpr int16_t kContribStopYearsAhead = 49;
  const int year = current_year;
  return {kFirstRolloverYear,
          static_cast<int16_t>(std::max<int>(kLastRolloverYear, year + kRolloverYearsAhead)),
          static_cast<int16_t>(std::max<int>(kLastContribStopYear, year + kContribStopYearsAhead))};
}

bool ChkData(const corvessa::Owner& owner) {
  return ChkData(owner, SystemYear());
}

bool ChkData(const corvessa::Owner& owner, int16_t current_year) {
  const std::optional<std::string> failed = ShutdownGuard(
      "ChkData",
      [&]() -> std::optional<std::string> {
        try {
          return FailedCheck(owner, current_year);
        } catch (const InputOutOfRange& input) {
          // With the windows the person corrects the input; without them the run ends.
          if (Options().SilentMode) {
            ErrorShutdown(corvessa::err::kOverflow, "ChkData", kExitChecksFailed);
          }
          return OutOfRangeMessage(input);
        }
      },
      kExitChecksFailed);
  if (failed) CurrentUi().MessageBox("WARNING", *failed, Icon::kCritical, Buttons::kOk);
  return !failed;
}

std::optional<std::string> InputCheckMessage(const corvessa::Owner& owner, int16_t current_year) {
  try {
    return FailedCheck(owner, current_year);
  } catch (const InputOutOfRange& input) {
    return OutOfRangeMessage(input);
  }
}

std::vector<InputCheckFailure> InputCheckFailures(const corvessa::Owner& owner,
                                                  int16_t current_year) {
  try {
    return FailedChecks(owner, current_year);
  } catch (const InputOutOfRange& input) {
    return {{OutOfRangeMessage(input)}};
  }
}

corvessa::InputCheck ProgramInputCheck() {
  return [current_year = SystemYear()](const corvessa::Owner& owner) {
    return InputCheckMessage(owner, current_year);
  };
}

}  // namespace tallowin
