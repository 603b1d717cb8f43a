#include "input/chk_data.h"

#include <chrono>
#include <optional>
#include <string>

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

constexpr int16_t kFirstRolloverYear = 2009;
constexpr int16_t kLastRolloverYear = 2019;
constexpr int16_t kLastContribStopYear = 2060;
constexpr const char* kRetirementLabel = "First Year Of Retirement";

// An amount below one whole unit (the text already in its money form).
bool BelowOne(const std::string& amount) {
  return Currency::FromText(amount) < Currency::FromUnits(1);
}

// A year input the program cannot hold as a year (beyond -32768 to 32767).
struct YearOutOfRange {
  const char* label;  // the input form's label of the input
  std::string text;
};

// The year value of an input; out of range, it names the input.
int16_t YearValue(const std::string& text, const char* label) {
  try {
    return TextToInt16(text);
  } catch (const corvessa::Error& e) {
    if (e.number() == corvessa::err::kOverflow) throw YearOutOfRange{label, text};
    throw;
  }
}

std::string OutOfRangeMessage(const YearOutOfRange& year) {
  return std::string(year.label) + ": " + year.text + " is out of range.";
}

int16_t SystemYear() {
  auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int16_t>(static_cast<int>(std::chrono::year_month_day(today).year()));
}

// The message of the last check that fails, or none. A year too large for a year value
// raises YearOutOfRange.
std::optional<std::string> FailedCheck(const corvessa::Owner& owner, int16_t current_year) {
  std::optional<std::string> message;
  auto fail = [&](std::string text) { message = std::move(text); };
  // The money source.
  if (owner.IsRollover()) {
    const std::string year = owner.RolloverYr();
    if (!IsNumber(year)) {
      fail("The rollover year must be a number. Rollover year input: " + year + ".");
    } else if (int16_t y = YearValue(year, "Rollover Year");
               y >= kFirstRolloverYear && y <= kLastRolloverYear) {
      if (BelowOne(owner.RolloverAmount())) {
        fail("The rollover amount should probably be larger than " + owner.RolloverAmount() + ".");
      }
    } else {
      fail("The rollover year must be between " + std::to_string(kFirstRolloverYear) + " and " +
           std::to_string(kLastRolloverYear) + ".");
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
               YearValue(stop, "Year That Annual Contributions Stop") > kLastContribStopYear) {
      fail("The contribution stop year is too late.");
    } else if (!IsNumber(amount) || BelowOne(amount)) {
      fail("Should be greater than zero.");
    }
  }

  // Retirement and the way of distributing.
  const std::string retirement = owner.RetirementYear();
  if (!IsNumber(retirement) || YearValue(retirement, kRetirementLabel) <= current_year) {
    fail("The retirement year is too early.");
  } else if (owner.IsDistMethodFixedYrs()) {
    const std::string years = owner.RetirementPayoutYrs();
    if (!IsNumber(years) || YearValue(years, "Withdraw IRA Funds Over How Many Years") < 1) {
      fail("Please enter number of years to distribute IRA funds during retirement.");
    }
  } else {
    const std::string dollars = owner.RetirementPayoutYearlyDollars();
    if (!IsNumber(dollars) || BelowOne(dollars)) {
      fail("Please enter annual after tax retirement distribution amount.");
    }
  }

  // The estate year, whatever was found above.
  const std::string estate = owner.EstateTaxYr();
  if (!IsNumber(estate) || YearValue(estate, "Year When Estate Tax Is Paid") <=
                               YearValue(retirement, kRetirementLabel)) {
    fail("Estate tax year needs to be after the retirement year.");
  }
  return message;
}

}  // namespace

bool ChkData(const corvessa::Owner& owner) {
  return ChkData(owner, SystemYear());
}

bool ChkData(const corvessa::Owner& owner, int16_t current_year) {
  const std::optional<std::string> failed = ShutdownGuard(
      "ChkData",
      [&]() -> std::optional<std::string> {
        try {
          return FailedCheck(owner, current_year);
        } catch (const YearOutOfRange& year) {
          // With the windows the person corrects the input; without them the run ends.
          if (Options().SilentMode) {
            ErrorShutdown(corvessa::err::kOverflow, "ChkData", kExitChecksFailed);
          }
          return OutOfRangeMessage(year);
        }
      },
      kExitChecksFailed);
  if (failed) CurrentUi().MessageBox("WARNING", *failed, Icon::kCritical, Buttons::kOk);
  return !failed;
}

std::optional<std::string> InputCheckMessage(const corvessa::Owner& owner, int16_t current_year) {
  try {
    return FailedCheck(owner, current_year);
  } catch (const YearOutOfRange& year) {
    return OutOfRangeMessage(year);
  }
}

corvessa::InputCheck ProgramInputCheck() {
  return [current_year = SystemYear()](const corvessa::Owner& owner) {
    return InputCheckMessage(owner, current_year);
  };
}

}  // namespace tallowin
