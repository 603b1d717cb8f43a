#pragma once
// The Inputs report: every input of the scenario with a label, grouped as the input form
// groups them, so that a printed analysis carries the assumptions it was made from. It needs
// no calculated results.
#include <string>

#include "reports/routing.h"

namespace tallowin {

inline constexpr const char* kInputsCaption = "Inputs Report";
inline constexpr const char* kInputsTitle = "Inputs - Vantrell";

// Runs the report for CurrentOwner in `mode`, on a destination of its own. A failure ends
// the program through ErrorShutdown ("RunIPReport").
void RunIPReport(OutputMode mode);
// The same, on a given destination.
void RunIPReport(OutputMode mode, ReportDestination& destination);

// "Yes" for true, "No" for false.
std::string Bool2YesNo(bool value);

}  // namespace tallowin
