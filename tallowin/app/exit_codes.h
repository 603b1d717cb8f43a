#pragma once
// Exit statuses of the program. A silent run ends with 0 only when its reports were written;
// each other status names the first thing that stopped it. The same list is printed by
// `tallowin --help` and kept in the README.
namespace tallowin {

inline constexpr int kExitOk = 0;            // the reports were written
inline constexpr int kExitFailure = 1;       // an unexpected failure
inline constexpr int kExitUsage = 2;         // command line: /input, or /output and /csv, missing
inline constexpr int kExitInputMissing = 3;  // the scenario file does not exist
inline constexpr int kExitChecksFailed = 4;  // the scenario fails the input checks
inline constexpr int kExitLoadFailed = 5;    // the scenario file cannot be read
inline constexpr int kExitCalcFailed = 6;    // the calculation failed
inline constexpr int kExitOutputFailed = 7;  // the report or CSV file cannot be written
// A batch's summary was written, but some of its scenario files have no figures.
inline constexpr int kExitSomeFailed = 8;
// Ctrl+C stopped a sensitivity map before any file was written (128 + SIGINT, as a shell
// reports a process ended by it).
inline constexpr int kExitInterrupted = 130;

}  // namespace tallowin
