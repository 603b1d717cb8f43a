#pragma once
// A command of the main window that reads the calculated results besides the reports: the
// export of the yearly results.
namespace tallowin {

// File > Export Yearly Results...: checks and calculates the scenario in use as the reports
// do (CheckAndCalculate), asks for a CSV file name (proposing the scenario's name with
// ".csv") and writes the file; the status bar then names the file, its rows and its size. A
// file that cannot be written gets a message and the program carries on; a cancelled dialog
// writes nothing. True when written.
bool ExportYearlyResults();

}  // namespace tallowin
