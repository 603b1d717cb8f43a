#pragma once
// The input checks made before a scenario is calculated and reported.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "corvessa/owner.h"
#include "corvessa/what_if.h"

namespace tallowin {

// The years the checks accept, for a current year: rollover years from first_rollover to
// last_rollover (2009 to the later of 2019 and eight years from now), contribution stop years
// up to last_contrib_stop (the later of 2060 and 49 years from now).
struct YearBounds {
  int16_t first_rollover;
  int16_t last_rollover;
  int16_t last_contrib_stop;
};
YearBounds InputYearBounds(int16_t current_year);

// True when the scenario can be calculated. Otherwise shows the message of the last failing
// check in a "WARNING" box and answers false. A year too large for a year value, or an amount
// beyond the currency range, is such a failing check, naming the input, with the windows; a silent
// run ends through ErrorShutdown ("ChkData").
bool ChkData(const corvessa::Owner& owner);
// The same checks against a given current year (tests).
bool ChkData(const corvessa::Owner& owner, int16_t current_year);

// The same checks, answering the message of the last failing check instead of showing it, or
// nothing when every check passes. A year or amount the program cannot hold is a failing
// check naming the input. Shows nothing and touches nothing shared, so the what-if analyses call it
// from their threads.
std::optional<std::string> InputCheckMessage(const corvessa::Owner& owner, int16_t current_year);
// One failing check: its message, and when it fails only because an input still has to be
// entered (an amount or the payout years below one), that input as a sentence names it ("the
// rollover amount", "the payout years").
struct InputCheckFailure {
  std::string message;
  const char* to_enter = nullptr;
};
// Every failing check, in the order the checks run (InputCheckMessage answers the last);
// empty when the scenario passes. A year or amount the program cannot hold is the one failure,
// naming the input.
std::vector<InputCheckFailure> InputCheckFailures(const corvessa::Owner& owner,
                                                  int16_t current_year);
// InputCheckMessage as the analyses take it, against the year of today (read once, here).
corvessa::InputCheck ProgramInputCheck();

}  // namespace tallowin
