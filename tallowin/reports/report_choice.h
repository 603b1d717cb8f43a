#pragma once
// The interactive side of a report run: which reports (remembered in the settings file) and
// how many printed copies.
#include <cstdint>

#include "reports/routing.h"

namespace tallowin {

// "Select Reports (View)" for the screen, "Select Reports (Print)" otherwise. Opens with the
// remembered choice (each report chosen when nothing is remembered) and leaves the choice in
// ReportsChosen and in the settings file: OK takes the boxes, Cancel
// clears all three, the close box keeps what was read. A failure ends the program through
// ErrorShutdown ("GetReports").
void GetReports(OutputMode mode);

// The Print dialog "Print Reports": the number of copies, 0 when cancelled.
int16_t GetCopies();

}  // namespace tallowin
