#pragma once
// The Inputs report: every input of the scenario with a label, grouped as the input form
// groups them, so that a printed analysis carries the assumptions it was made from. It needs
// no calculated results.
#include <string>

#include "corvessa/owner.h"
#include "reports/report_writer.h"

namespace tallowin {

inline constexpr const char* kInputsCaption = "Inputs Report";
inline constexpr const char* kInputsTitle = "Inputs - Vantrell";

// The report of `owner`, saved as `file_name`, on `destination`. A failure ends the program
// through ErrorShutdown ("RunIPReport").
void RunIPReport(const corvessa::Owner& owner, const std::string& file_name,
                 ReportDestination& destination);

// "Yes" for true, "No" for false.
std::string Bool2YesNo(bool value);

}  // namespace tallowin
