#pragma once
// The system printer over QPrinter and QPainter: text is drawn line by line at character
// columns measured in the current font. The Print dialog chooses the printer or a PDF file.
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <string>

#include "reports/printer.h"

namespace tallowin {

class QtPrinter : public Printer {
 public:
  QtPrinter();
  ~QtPrinter() override;

  QPrinter& qprinter() { return printer_; }
  // A new print run: when it goes to a file, its first document takes the file name as
  // chosen and every further document (copy) the same name with "-2", "-3", ... before the
  // extension, so that no copy overwrites another.
  void StartPrintRun();

  // A font counts as missing when the font database has no family or alias of that name.
  std::string FontName() const override { return name_; }
  void SetFontName(const std::string& name) override;
  float FontSize() const override { return size_; }
  void SetFontSize(float points) override;
  bool FontBold() const override { return bold_; }
  void SetFontBold(bool bold) override { bold_ = bold; }
  PageOrientation Orientation() const override;
  void SetOrientation(PageOrientation orientation) override;
  // In device pixels of the printer's resolution.
  int ScaleHeight() const override;
  int TextHeight(std::string_view sample) const override;
  int ScaleWidth() const override;
  int TextWidth(std::string_view sample) const override;

  // The font as Qt draws it.
  QFont CurrentFont() const;

 protected:
  void DrawText(int column, std::string_view text) override;
  void NextLine() override;
  void StartNewPage() override;
  void EndDocument() override;

 private:
  // Starts the document or the page asked for by NewPage before anything is drawn, so that
  // an orientation set between pages applies to the next page and a document never ends
  // with an empty page.
  void EnsurePage();

  QPrinter printer_;
  QPainter painter_;
  std::string name_;
  float size_ = 10;
  bool bold_ = false;
  bool page_pending_ = false;
  double y_ = 0;              // top of the current line
  QString run_file_;          // output file chosen for the print run, "" for a printer
  int documents_ = 0;         // documents ended in this print run
  bool unavailable_ = false;  // the printer refused this document
};

}  // namespace tallowin
