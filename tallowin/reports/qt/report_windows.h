#pragma once
// Reports in the windowed program: each report run on screen opens a viewer of its own;
// printed reports go to the Qt printer chosen in the Print dialog.
#include <QIcon>
#include <QPointer>
#include <string>

#include "reports/qt/frm_report_form.h"
#include "reports/report_dialogs.h"
#include "reports/routing.h"

class QWidget;

namespace tallowin {

class QtPrinter;

// Mode 1: a new viewer per report run, loaded hidden, filled block by block and shown at
// the end. A run that stops early (the "No data was entered" notice) leaves no viewer. The
// viewer's title is the report's caption followed by " - " and `scenario_file` (the file
// whose report it is), unless the caption ends with that already.
class ScreenDestination : public ReportDestination {
 public:
  ScreenDestination(QWidget* owner, std::string scenario_file)
      : owner_(owner), scenario_file_(std::move(scenario_file)) {}
  ~ScreenDestination() override;
  void Begin(const std::string& caption, const std::string& title) override;
  void Emit(const std::string& block, int16_t lines, const ReportHeadings& headings) override;
  void Finish() override;

  FrmReportForm* form() const { return form_; }

 private:
  QWidget* owner_;
  std::string scenario_file_;
  QPointer<FrmReportForm> form_;
  std::string text_;
  bool shown_ = false;
};

// The Qt printer of the program run (created on first use, after the QApplication).
QtPrinter& ProgramPrinter();

// The printer of the print buttons: the icon theme's own, or a drawn one where the theme
// has none (never the floppy disk of Save).
QIcon PrinterIcon();

// The report choice and Print dialogs of the windowed program.
class QtReportDialogs : public ReportDialogs {
 public:
  ChoiceEnd ReportChoices(const std::string& title, ReportChoice& choice) override;
  int16_t PrintDialog(const std::string& title) override;
};

// Installs the report windows: the Qt printer (with the window hooks that read its start-up
// font and put it back), the screen and printer destinations and the hourglass. `owner` is
// the main window: viewers close with it. (The windowed program installs QtReportDialogs
// beside its QtUi.)
void InstallReportWindows(QWidget* owner);

// The Print dialog on the program's printer, titled `title`, without selection and page
// range; it offers printing to a PDF file. The copies chosen (the printer itself is then set
// to one copy: each copy is printed as a document of its own), 0 when cancelled.
int16_t RunPrintDialog(const std::string& title);
// The same on a given printer.
int16_t RunPrintDialogOn(QtPrinter& printer, const std::string& title);

}  // namespace tallowin
