#pragma once
// The silent run: the scenario calculated without windows, its reports appended to the report
// file and its CSV files written, every file opened first and put in place together.

namespace tallowin {

// The windowless run of the command line's options: the Detailed Analysis and Summary reports
// of CurrentFile appended to OutputFile, the yearly results to CsvFile and the sensitivity map
// to SensitivityFile, each when asked for; or the batch of BatchFolder. Returns the exit
// status.
int RunSilent();

}  // namespace tallowin
