#pragma once
// The common driver of every report command: checks, report choice, calculation, copies,
// then the chosen reports in the requested mode.
#include <cstdint>
#include <functional>

#include "reports/routing.h"

namespace tallowin {

// What the windows supply to an interactive report run; each is skipped when unset (always
// in a silent run).
struct ReportRunHooks {
  std::function<void(OutputMode mode)> GetReports;   // report choice dialog -> RptInput...
  std::function<int16_t()> GetCopies;                // print dialog: copies, 0 when cancelled
  std::function<void()> BeginPrintRun;               // report font on the printer for the run
  std::function<void()> EndPrintDocument;            // PrnManager2(-100): one copy done
  std::function<void()> EndPrintRun;                 // the printer's font back
  std::function<void(bool busy)> SetBusy;            // the main window's hourglass
  std::function<void(OutputMode mode)> RunIPReport;  // the Inputs report
};
ReportRunHooks& RunHooks();

// Runs the chosen reports (RptDetail, RptSummary, RptInput) for CurrentOwner in `mode`:
// screen and file Detailed Analysis, Summary, Inputs; printer Inputs, Summary, Detailed
// Analysis. An amount or a year out of range in the calculation is told outside a silent run
// and nothing is produced; any other unexpected failure, and that one in a silent run, ends
// the program through ErrorShutdown ("RunReports").
ReportRun RunReports(OutputMode mode);

}  // namespace tallowin
