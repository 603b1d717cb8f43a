/*
 * Connects the report code to Qt windows. InstallReportWindows makes the process-wide QtPrinter
 * the current printer, fills the window hooks that copy its font into the settings and back, and
 * registers a factory: screen mode gets a ScreenDestination, any other mode a PrinterDestination.
 * A ScreenDestination creates a hidden viewer in Begin, collects the title and blocks as text in
 * Emit, and shows it in Finish. The Print dialog runs on the same printer; once accepted, it sets
 * the printer back to one copy and starts a print run.
 */
#include "reports/qt/report_windows.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "app/failure_guard.h"
#include "app/scenario_in_use.h"
#include "app/settings.h"
#include "app/window_hooks.h"
#include "reports/printer_destination.h"
#include "reports/qt/dlg_rpt_choices.h"
#include "reports/qt/qt_printer.h"

namespace tallowin {
namespace {

// The report text as the viewer shows it: lines end in a plain line feed there.
QString ViewerText(const std::string& text) {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // CR LF pairs become single line feeds; a lone CR or LF is left as it is.
  shown.replace("\r\n", "\n");
  return shown;
}

// The viewer's title: the report's caption, then the scenario's file, so that a viewer left
// open after another scenario is opened still says whose report it shows.
QString ViewerTitle(const std::string& caption, const std::string& scenario_file) {
  if (scenario_file.empty()) return QString::fromStdString(caption);
  const std::string ending = " - " + scenario_file;
  // With file "a.tal", the caption "Summary - a.tal" comes back unchanged and "Summary" becomes
  // "Summary - a.tal".
  if (caption.ends_with(ending)) return QString::fromStdString(caption);
  return QString::fromStdString(caption + ending);
}

}  // namespace

QIcon PrinterIcon() {
  // Theme names are tried in order, and the first the theme has wins.
  for (const char* name : {"document-print", "printer"}) {
    if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
  }
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor ink(70, 70, 70);
  painter.setPen(QPen(ink, 1.5));
  painter.setBrush(Qt::white);
  // The .5 offsets centre the pen on pixel rows so the outlines stay sharp.
  painter.drawRect(QRectF(9.5, 3.5, 13, 9));  // the sheet going in
  painter.setBrush(QColor(150, 150, 150));
  painter.drawRoundedRect(QRectF(3.5, 11.5, 25, 11), 2, 2);  // the body
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(8.5, 18.5, 15, 10));  // the printed sheet
  painter.setPen(QPen(ink, 1));
  for (double y : {22.0, 25.0}) painter.drawLine(QPointF(11, y), QPointF(21, y));
  painter.end();
  return QIcon(pixmap);
}

ScreenDestination::~ScreenDestination() {
  // Only a viewer never shown is deleted here; a shown one deletes itself when closed
  // (WA_DeleteOnClose), and a QPointer whose owner already deleted it reads null.
  if (form_ && !shown_) form_->deleteLater();
}

void ScreenDestination::Begin(const std::string& caption, const std::string& title) {
  // Parented to the owner but a window of its own, so it floats free yet goes when the owner is
  // deleted.
  form_ = new FrmReportForm(owner_);
  form_->setWindowTitle(ViewerTitle(caption, scenario_file_));
  // The title opens the text, and Emit appends each block after it.
  text_ = title;
}

void ScreenDestination::Emit(const std::string& block, int16_t, const ReportHeadings&) {
  text_ += block;
}

void ScreenDestination::Finish() {
  // Finish without Begin shows nothing.
  if (!form_) return;
  form_->SetReportText(ViewerText(text_));
  form_->ShowReport();
  shown_ = true;
}

QtPrinter& ProgramPrinter() {
  // Heap-allocated and never deleted, so no destructor runs at exit.
  static QtPrinter* printer = new QtPrinter;  // lives to the end of the process
  return *printer;
}

int16_t RunPrintDialog(const std::string& title) {
  return RunPrintDialogOn(ProgramPrinter(), title);
}

int16_t RunPrintDialogOn(QtPrinter& program_printer, const std::string& title) {
  QPrinter& printer = program_printer.qprinter();
  // Reset first so that the dialog offers one copy.
  printer.setCopyCount(1);
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  dialog.setWindowTitle(QString::fromStdString(title));
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
  if (dialog.exec() != QDialog::Accepted) return 0;
  // Kept within the int16_t result: for example, 40000 copies becomes 32767.
  int copies = std::clamp(printer.copyCount(), 1, 32767);
  printer.setCopyCount(1);
  // Called after the dialog, so the output file it chose is the one the run records.
  program_printer.StartPrintRun();
  return static_cast<int16_t>(copies);
}

ChoiceEnd QtReportDialogs::ReportChoices(const std::string& title, ReportChoice& choice) {
  return RunReportChoices(title, choice);
}

int16_t QtReportDialogs::PrintDialog(const std::string& title) {
  return RunPrintDialog(title);
}

void InstallReportWindows(QWidget* owner) {
  SetPrinter(&ProgramPrinter());
  WindowHooks& windows = Windows();
  windows.read_printer_font = [] {
    const Printer& printer = CurrentPrinter();
    Settings& settings = ProgramSettings();
    settings.PrinterFontName = printer.FontName();
    settings.PrinterFontSize = printer.FontSize();
    settings.PrinterFontBold = printer.FontBold();
  };
  windows.restore_printer_font = [] {
    // The program is ending: a font that cannot be set back is left as it is.
    IgnoringFailure([] {
      Printer& printer = CurrentPrinter();
      const Settings& settings = ProgramSettings();
      printer.SetFontName(settings.PrinterFontName);
      printer.SetFontSize(settings.PrinterFontSize);
      printer.SetFontBold(settings.PrinterFontBold);
    });
  };
  // If the main window is gone, main.data() is null and new viewers open without an owner.
  QPointer<QWidget> main = owner;
  SetDestinationFactory([main](OutputMode mode) -> std::unique_ptr<ReportDestination> {
    if (mode == kOutputScreen) {
      return std::make_unique<ScreenDestination>(main.data(), Scenario().CurrentFile);
    }
    return std::make_unique<PrinterDestination>();
  });
  windows.set_busy = [](bool busy) {
    if (busy) {
      // Override cursors stack, so each set_busy(true) needs a matching set_busy(false).
      QApplication::setOverrideCursor(Qt::WaitCursor);
      // Let the windows catch up before the reports start.
      QCoreApplication::processEvents();
      QCoreApplication::processEvents();
    } else {
      QApplication::restoreOverrideCursor();
    }
  };
}

}  // namespace tallowin
