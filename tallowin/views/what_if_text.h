#pragma once
// The values of the inputs an analysis varies, as a person reads them, in plain text: what the
// what-if windows' labels show and the dashboard writes.
#include <cstdint>
#include <string>

#include "corvessa/what_if.h"

namespace tallowin {

// A value of an input in its own unit as a person reads it: "27.35%", "2030", "$150,000".
std::string ValueLabelText(const corvessa::WhatIfInput& input, int64_t value);
// The same from the text the scenario presents ("27.35", "150,000"); the text itself when it
// is not a value of the input.
std::string PresentedValueLabelText(const corvessa::WhatIfInput& input, const std::string& text);

}  // namespace tallowin
