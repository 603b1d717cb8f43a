#pragma once
// The interactive side of a report run: which reports (remembered in the settings file),
// how many printed copies, and the printer's part of RunReports.
#include <cstdint>

#include "reports/routing.h"

namespace tallowin {

// "Select Reports (View)" for the screen, "Select Reports (Print)" otherwise. Opens with the
// remembered choice (keys "Input Report", "Summary Report", "Detailed Report" of "User
// Preferences", each 1 when missing) and leaves the choice in RptInput, RptSummary and
// RptDetail and in the settings file: OK takes the boxes, Cancel clears all three, the close
// box keeps what was read. A remembered value a box cannot take (anything but 0, 1 or 2)
// ends the program through ErrorShutdown ("GetReports").
void GetReports(OutputMode mode);

// The Print dialog "Print Reports": the number of copies, 0 when cancelled.
int16_t GetCopies();

// Installs GetReports, GetCopies, the report font for the whole print run, one print
// document per copy and the Inputs report into RunReports. The windowed program calls it at
// start-up; a silent run does not.
void InstallReportRunHooks();

}  // namespace tallowin
