#pragma once
// Commands of the main window that read the calculated results besides the reports: the
// chart and the export of the yearly results.
#include <string>

namespace tallowin {

// Checks and calculates the current scenario as the report commands do: false when a check
// fails (its message was shown) or when no data was entered (the "Notice"); any other failure
// goes to the error reporter with `location`, as a report's would.
bool CalculateCurrentScenario(const std::string& location);

// File > Export Yearly Results...: calculates, asks for a CSV file name (proposing the
// scenario's name with ".csv") and writes the file. A file that cannot be written gets a
// message and the program carries on; a cancelled dialog writes nothing. True when written.
bool ExportYearlyResults();

}  // namespace tallowin
