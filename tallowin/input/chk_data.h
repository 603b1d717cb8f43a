#pragma once
// The input checks made before a scenario is calculated and reported.
#include <cstdint>

#include "corvessa/owner.h"

namespace tallowin {

// True when the scenario can be calculated. Otherwise shows the message of the last failing
// check in a "WARNING" box and answers false. A year too large for a year value is such a
// failing check, naming the input, with the windows; a silent run ends through
// ErrorShutdown ("ChkData").
bool ChkData(const corvessa::Owner& owner);
// The same checks against a given current year (tests).
bool ChkData(const corvessa::Owner& owner, int16_t current_year);

}  // namespace tallowin
