/*
 * Serves the installed dialogs, or a do-nothing default while none is installed.
 */
#include "reports/report_dialogs.h"

namespace tallowin {
namespace {
ReportDialogs* g_dialogs = nullptr;
}  // namespace

ReportDialogs& CurrentReportDialogs() {
  static ReportDialogs none;
  return g_dialogs ? *g_dialogs : none;
}

void SetReportDialogs(ReportDialogs* dialogs) {
  g_dialogs = dialogs;
}

}  // namespace tallowin
