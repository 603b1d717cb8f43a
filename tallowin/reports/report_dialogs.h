#pragma once
// The two dialogs of a report command, behind one small interface: the report choice and
// the Print dialog. The windows install theirs (reports/qt/report_windows.h); tests script
// them; without either, the choice is left as it was and nothing is printed.
#include <cstdint>
#include <string>

#include "reports/report_table.h"

namespace tallowin {

// How the report choice dialog was left: OK, Cancel, or its close box.
enum class ChoiceEnd { kOk, kCancel, kClosed };

class ReportDialogs {
 public:
  virtual ~ReportDialogs() = default;
  // The report choice dialog titled `title`, opened with the boxes of `choice`; after OK
  // `choice` holds the boxes as left.
  virtual ChoiceEnd ReportChoices(const std::string& title, ReportChoice& choice) {
    (void)title, (void)choice;
    return ChoiceEnd::kClosed;
  }
  // The Print dialog titled `title`, where the person also chooses the printer (or a PDF
  // file) the reports go to; the number of copies, 0 when cancelled.
  virtual int16_t PrintDialog(const std::string& title) {
    (void)title;
    return 0;
  }
};

// The dialogs in force; ones that choose and print nothing until the program installs others.
ReportDialogs& CurrentReportDialogs();
void SetReportDialogs(ReportDialogs* dialogs);

}  // namespace tallowin
