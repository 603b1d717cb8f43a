#include "reports/printer_pages.h"

#include "app/error_form.h"
#include "app/failure_guard.h"
#include "app/font_support.h"
#include "app/settings.h"
#include "app/ui.h"
#include "corvessa/error.h"
#include "corvessa/money.h"
#include "reports/printer.h"

namespace tallowin {
namespace {

bool IsInvalidProperty() {
  try {
    throw;
  } catch (const corvessa::Error& e) {
    return e.number() == corvessa::err::kInvalidProperty;
  } catch (...) {
    return false;
  }
}

// The table being printed: its column headings, and whether it has gone on to a new page.
struct Table {
  std::string heading;
  int16_t lines = 0;
  bool continued = false;
};
Table& CurrentTable() {
  static Table table;
  return table;
}

// The warning window for the printer fonts; a ticked box silences it for the rest of the run.
void FontWarning(const std::string& text) {
  bool& hide = ProgramSettings().HideErrMsg;
  hide = ShowErrorForm(text, hide) != 0;
}

}  // namespace

void SetTableHeading(const std::string& text, int16_t lines) {
  CurrentTable().heading = text;
  CurrentTable().lines = lines;
}

bool TableContinued() {
  return CurrentTable().continued;
}

int16_t& nLinesPrinted() {
  static int16_t lines = 0;
  return lines;
}

std::string FontSizeText(float size) {
  // The short decimal form without the blank it keeps for a sign.
  const std::string text = corvessa::ShortDecimalForm(size);
  return text.front() == ' ' ? text.substr(1) : text;
}

int16_t nLinesPerPage() {
  Printer& printer = CurrentPrinter();
  printer.SetFontName(ProgramSettings().ReportFontName);
  printer.SetFontSize(ProgramSettings().ReportFontSize);
  int16_t height = corvessa::CheckedInt16(printer.ScaleHeight());
  int16_t line = corvessa::CheckedInt16(printer.TextHeight("nLinesPerPage"));
  if (line == 0) corvessa::Raise(corvessa::err::kDivisionByZero);
  return static_cast<int16_t>(height / line);
}

void PrintHeadings(const std::string& heading1, const std::string& heading2,
                   const std::string& heading3) {
  ShutdownGuard("PrintHeadings", [&] {
    Printer& printer = CurrentPrinter();
    for (int i = 0; i < kTopBlankLines; ++i) printer.EndLine();
    for (const std::string* heading : {&heading1, &heading2, &heading3}) {
      printer.Tab(kHeadingColumn);
      printer.Print(*heading);
      printer.EndLine();
    }
    printer.EndLine();
  });
}

void PrnPgNo(int16_t& count) {
  ShutdownGuard("PrnPgNo()", [&] {
    Printer& printer = CurrentPrinter();
    int16_t lines = nLinesPerPage();
    for (int i = lines - kFootLines - count; i > 0; --i) {
      printer.EndLine();
      count = corvessa::CheckedInt16(count + 1);
    }
    const int page = printer.Page();
    printer.Tab(kPageNumberColumn);
    printer.Print("Page ");
    // The printer prints a number with a blank in the sign position.
    printer.Print(corvessa::ShortDecimalForm(static_cast<float>(page)));
    printer.EndLine();
    printer.NewPage();
  });
}

void PrnManager2(int16_t n, const std::string& heading1, const std::string& heading2,
                 const std::string& heading3) {
  ShutdownGuard("PrnManager2()", [&] {
    int16_t& printed = nLinesPrinted();
    switch (n) {
      case kPageBreakWithHeadings:
        PrnPgNo(printed);
        PrintHeadings(heading1, heading2, heading3);
        printed = kLinesAfterHeadings;
        return;
      case kEndReportPage:
        PrnPgNo(printed);
        printed = 0;
        CurrentTable() = Table{};
        return;
      case kEndPrintDocument:
        if (printed != 0) PrnManager2(kEndReportPage, "", "", "");
        CurrentPrinter().EndDoc();
        return;
      default:
        break;
    }
    if (n < 1 || n > kLargestBlock) {
      CurrentUi().MessageBox("Error!",
                             std::to_string(n) + " lines passed to PrnManager2()." +
                                 " Please use between 1 and " + std::to_string(kLargestBlock),
                             Icon::kCritical, Buttons::kOk);
      return;
    }
    int16_t lines = nLinesPerPage();
    if (printed == 0) {
      PrintHeadings(heading1, heading2, heading3);
      printed = kLinesAfterHeadings;
    }
    if (printed + n >= lines - kFootLines) {
      PrnPgNo(printed);
      PrintHeadings(heading1, heading2, heading3);
      printed = kLinesAfterHeadings;
      // A table goes on under its column headings.
      Table& table = CurrentTable();
      if (!table.heading.empty()) {
        CurrentPrinter().Print(table.heading);
        printed = corvessa::CheckedInt16(printed + table.lines);
        table.continued = true;
      }
    }
    printed = corvessa::CheckedInt16(printed + n);
  });
}

void SetNewFont(const std::string& name, float size, bool bold, FontInfo& saved) {
  ShutdownGuard("SetNewFont()", [&] {
    Printer& printer = CurrentPrinter();
    saved.FontName = printer.FontName();
    saved.FontSize = printer.FontSize();
    saved.FontBold = printer.FontBold();
    std::string want_name = name;
    float want_size = size;
    bool want_bold = bold;
    for (;;) {
      try {
        printer.SetFontName(want_name);
        printer.SetFontSize(want_size);
        printer.SetFontBold(want_bold);
        return;
      } catch (...) {
        if (!IsInvalidProperty()) throw;
      }
      FontWarning("This program requires the " + want_name + " (" + FontSizeText(want_size) +
                  " point) " + "font, which is not available on this system. Please install " +
                  "this font. The program will use the default font for this " +
                  "system. Report formatting may be affected. As an " +
                  "alternative, the program will let you select a font.");
      GetFonts();
      // The font dialog cancelled, or the same missing font chosen again: the printer keeps
      // the font it has, as the warning says, rather than asking for ever.
      const Settings& settings = ProgramSettings();
      if (settings.ReportFontName == want_name && settings.ReportFontSize == want_size) return;
      want_name = settings.ReportFontName;
      want_size = settings.ReportFontSize;
      want_bold = false;
    }
  });
}

void SetOldFont(const FontInfo& saved) {
  ShutdownGuard("SetOldFont()", [&] {
    Printer& printer = CurrentPrinter();
    try {
      printer.SetFontName(saved.FontName);
      printer.SetFontSize(saved.FontSize);
      printer.SetFontBold(saved.FontBold);
    } catch (...) {
      if (!IsInvalidProperty()) throw;
      // Only the report font is the person's choice; the printer's own font that cannot be
      // put back is left as it is without a word.
      if (saved.FontName != ProgramSettings().ReportFontName) return;
      FontWarning("The " + saved.FontName + " (" + FontSizeText(saved.FontSize) +
                  " point) font, could not be located. " +
                  "The program will use the default font. " + "Report formatting may be affected.");
    }
  });
}

}  // namespace tallowin
