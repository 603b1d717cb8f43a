#pragma once
// The reports of the program, in one table: the report choice, its dialog and the settings
// that remember it, the report run on screen, on paper and into a file, and the silent run
// all read it. A report is added here and nowhere else.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "corvessa/owner.h"
#include "reports/report_writer.h"

namespace tallowin {

// One report.
struct ReportKind {
  const char* name;          // for people reading the code: "Inputs"
  const char* choice_label;  // the choice dialog's check box: "Input Report"
  const char* choice_box;    // that box's name: "chkRptInput"
  const char* settings_key;  // "User Preferences" key remembering the box: "Input Report"
  int dialog_order;          // places in the choice dialog, in a print run, and on screen
  int print_order;           //   and in a silent run's file
  int screen_order;
  bool silent;         // part of every silent run
  bool needs_results;  // the scenario is calculated before it runs
  // Runs the report of `owner`, saved as `file_name`, on `destination`; a failure is handled
  // as the report's own procedure says.
  void (*run)(const corvessa::Owner& owner, const std::string& file_name,
              ReportDestination& destination);
};

// The positions of the reports in the table, for code that names one.
enum ReportIndex : size_t { kInputsReport, kSummaryReport, kDetailReport, kReportCount };

// The table, in the order of ReportIndex (the order of the settings file's keys).
std::span<const ReportKind> Reports();

// A box of the report choice per report, in table order: 0 clear, 1 ticked, 2 greyed.
using ReportChoice = std::vector<int16_t>;

// Table positions in the order `order_of` gives ({&ReportKind::print_order}).
std::vector<size_t> ReportsInOrder(int ReportKind::*order_of);

// The settings file's keys of the reports, in table order.
std::vector<std::string> ReportSettingsKeys();

}  // namespace tallowin
