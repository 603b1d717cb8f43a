#pragma once
// Checking and calculating the scenario in use: the first step of every command that reads
// its results (the reports, the chart, the export of the yearly results, the silent run).
#include <string>

namespace tallowin {

enum class Calculation {
  kDone,          // the results are there to be read
  kChecksFailed,  // an input check failed; its message was shown
  kRefused,       // the scenario cannot be calculated as it stands; the person was told
};

// Calculates the scenario in use, whose checks have passed. Outside a silent run a scenario
// never saved or loaded (error 10005) gets the "Notice", and an amount or a year out of range
// is told (TellOverflow): both answer kRefused. A calculation that gives no years to report
// (the analysis would start after the estate tax year) is told too and answers kRefused,
// with the windows and without. In a silent run an amount or a year out of range is said in
// one line and ends the run with the calculation's status (EndOnSilentCalculationFailure).
// Every other failure (in a silent run said first as "The calculation of FILE failed: ...")
// ends the program through ErrorShutdown with `location` and the calculation's exit status.
Calculation CalculateScenario(const std::string& location);

// The input checks (ChkData), then CalculateScenario.
Calculation CheckAndCalculate(const std::string& location);

}  // namespace tallowin
