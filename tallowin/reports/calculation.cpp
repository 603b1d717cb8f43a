#include "reports/calculation.h"

#include <optional>
#include <string>

#include "app/failure_guard.h"
#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "app/ui.h"
#include "corvessa/error.h"
#include "corvessa/owner.h"
#include "input/chk_data.h"
#include "reports/run_reports.h"

namespace tallowin {

Calculation CalculateScenario(const std::string& location) {
  return Guarded(
      [] {
        corvessa::Owner& owner = *Scenario().CurrentOwner;
        owner.Calculate();
        // Nothing to report: said as a failed calculation, with the windows and without.
        if (const std::optional<std::string> why = corvessa::NoAnalysisYearsReason(owner)) {
          CurrentUi().MessageBox("WARNING", *why, Icon::kCritical, Buttons::kOk);
          return Calculation::kRefused;
        }
        return Calculation::kDone;
      },
      [&] {
        const bool silent = Options().SilentMode;
        const int32_t number = CurrentFailure().number;
        if (number == corvessa::err::kIncompleteInformation && !silent) {
          TellNoData();
          return Calculation::kRefused;
        }
        if (TellOverflow()) return Calculation::kRefused;
        // Without a window an amount out of range is said in one line and ends the run.
        EndOnSilentCalculationFailure();
        // Anything else is unexpected; the fatal message alone names only the number: say
        // what failed.
        if (silent) {
          CurrentUi().MessageBox(
              "WARNING",
              CalculationFailed(std::string(corvessa::StandardDescription(number)) + "."),
              Icon::kCritical, Buttons::kOk);
        }
        ErrorShutdown(number, location, kExitCalcFailed);
      });
}

Calculation CheckAndCalculate(const std::string& location) {
  if (!ChkData(*Scenario().CurrentOwner)) return Calculation::kChecksFailed;
  return CalculateScenario(location);
}

}  // namespace tallowin
