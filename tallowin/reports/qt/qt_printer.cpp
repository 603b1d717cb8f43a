#include "reports/qt/qt_printer.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <cmath>

#include "app/ui.h"
#include "corvessa/error.h"

namespace tallowin {
namespace {

// A family the font database has, under its own name or under an alias (Debian supplies a
// metric-compatible face for "Courier New"). An alias resolves to another family than the
// fallback given for a name that exists nowhere.
bool FontInstalled(const QString& name) {
  if (name.trimmed().isEmpty()) return false;
  if (QFontDatabase::hasFamily(name)) return true;
  static const QString fallback = QFontInfo(QFont("Vantrell No Such Family 7f3c")).family();
  const QString resolved = QFontInfo(QFont(name)).family();
  return !resolved.isEmpty() && resolved.compare(fallback, Qt::CaseInsensitive) != 0;
}

}  // namespace

QtPrinter::QtPrinter() : printer_(QPrinter::HighResolution) {
  // The reports are laid out for US Letter; the Print dialog offers other sizes.
  printer_.setPageSize(QPageSize(QPageSize::Letter));
  // The face the system's general font really is: its generic name ("Sans Serif") is no
  // family of the font database, and putting it back after a print run would fail.
  name_ = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family().toStdString();
}

QtPrinter::~QtPrinter() {
  if (painter_.isActive()) painter_.end();
}

void QtPrinter::SetFontName(const std::string& name) {
  if (!FontInstalled(QString::fromStdString(name))) {
    corvessa::Raise(corvessa::err::kInvalidProperty);
  }
  name_ = name;
}

void QtPrinter::SetFontSize(float points) {
  if (!(points > 0) || points > 2048) corvessa::Raise(corvessa::err::kInvalidProperty);
  size_ = points;
}

PageOrientation QtPrinter::Orientation() const {
  return printer_.pageLayout().orientation() == QPageLayout::Landscape ? PageOrientation::kLandscape
                                                                       : PageOrientation::kPortrait;
}

void QtPrinter::SetOrientation(PageOrientation orientation) {
  printer_.setPageOrientation(orientation == PageOrientation::kLandscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
}

int QtPrinter::ScaleHeight() const {
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
}

QFont QtPrinter::CurrentFont() const {
  QFont font(QString::fromStdString(name_));
  font.setPointSizeF(size_);
  font.setBold(bold_);
  return font;
}

int QtPrinter::TextHeight(std::string_view) const {
  QPrinter& device = const_cast<QPrinter&>(printer_);
  return static_cast<int>(std::lround(QFontMetricsF(CurrentFont(), &device).height()));
}

int QtPrinter::ScaleWidth() const {
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).width();
}

int QtPrinter::TextWidth(std::string_view sample) const {
  QPrinter& device = const_cast<QPrinter&>(printer_);
  const QFontMetricsF metrics(CurrentFont(), &device);
  // Text is laid out in columns of the advance of "0" (DrawText), whatever the characters.
  return static_cast<int>(
      std::ceil(metrics.horizontalAdvance(QLatin1Char('0')) * TextColumns(sample)));
}

void QtPrinter::StartPrintRun() {
  run_file_ = printer_.outputFileName();
  documents_ = 0;
}

void QtPrinter::EnsurePage() {
  if (!painter_.isActive()) {
    if (documents_ > 0 && !run_file_.isEmpty()) {
      QFileInfo file(run_file_);
      QString suffix = file.suffix().isEmpty() ? QString() : "." + file.suffix();
      printer_.setOutputFileName(file.dir().filePath(file.completeBaseName() + "-" +
                                                     QString::number(documents_ + 1) + suffix));
    }
    if (!unavailable_ && !painter_.begin(&printer_)) {
      // No printer to be had (none installed, a file that cannot be written): say so once
      // per document and print nothing, rather than failing the program.
      unavailable_ = true;
      const QString target =
          printer_.outputFileName().isEmpty() ? printer_.printerName() : printer_.outputFileName();
      CurrentUi().MessageBox(
          "WARNING",
          "The reports could not be sent to " +
              (target.isEmpty() ? std::string("the printer") : target.toStdString()) + ".",
          Icon::kExclamation, Buttons::kOk);
    }
    y_ = 0;
  } else if (page_pending_) {
    printer_.newPage();
    y_ = 0;
  }
  page_pending_ = false;
}

void QtPrinter::DrawText(int column, std::string_view text) {
  EnsurePage();
  if (!painter_.isActive()) return;
  QFont font = CurrentFont();
  QFontMetricsF metrics(font, &printer_);
  painter_.setFont(font);
  // Columns of a fixed-pitch font: the advance of one character each.
  double x = (column - 1) * metrics.horizontalAdvance(QLatin1Char('0'));
  painter_.drawText(QPointF(x, y_ + metrics.ascent()),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtPrinter::NextLine() {
  EnsurePage();
  y_ += TextHeight("nLinesPerPage");
}

void QtPrinter::StartNewPage() {
  EnsurePage();  // a page break on an untouched page still gives that (empty) page
  page_pending_ = true;
}

void QtPrinter::EndDocument() {
  if (painter_.isActive()) {
    painter_.end();
    ++documents_;
  }
  // The file name as chosen, for the Print dialog and the next print run.
  if (!run_file_.isEmpty()) printer_.setOutputFileName(run_file_);
  unavailable_ = false;
  page_pending_ = false;
  y_ = 0;
}

}  // namespace tallowin
