/*
 * Keeps the used-line count of the printed page and the column headings of the table being printed
 * in function-local statics, which PrnManager2 reads, advances and resets. A caller reserves a
 * block's lines with PrnManager2 before printing it. On a fresh page the manager prints the
 * heading block first; when the block would reach the foot area, it closes the page through
 * PrnPgNo, which pads it with empty lines and prints the page number, and continues under the
 * headings and the table's column headings. nLinesPerPage sets the printer's font on every call,
 * so the page length always follows the report font.
 */
#include "reports/printer_pages.h"

#include <string_view>

#include "app/failure_guard.h"
#include "app/settings.h"
#include "app/ui.h"
#include "corvessa/error.h"
#include "corvessa/money.h"
#include "reports/printer.h"
#include "reports/printer_font.h"

namespace tallowin {
namespace {

// The table being printed: its column headings, and whether it has gone on to a new page.
struct Table {
  std::string heading;
  int16_t lines = 0;
  bool continued = false;
};
// One table shared by SetTableHeading, TableContinued and PrnManager2; the -200 command resets it
// to an empty heading, zero lines and not continued.
Table& CurrentTable() {
  static Table table;
  return table;
}

}  // namespace

void SetTableHeading(const std::string& text, int16_t lines) {
  CurrentTable().heading = text;
  CurrentTable().lines = lines;
}

bool TableContinued() {
  return CurrentTable().continued;
}

std::string OnPaper(const std::string& block) {
  std::string printed;
  printed.reserve(block.size());
  size_t start = 0;
  // Each line is kept with its CR LF; a last line without one runs to the end of the block.
  while (start < block.size()) {
    size_t end = block.find("\r\n", start);
    end = end == std::string::npos ? block.size() : end + 2;
    const std::string_view line(block.data() + start, end - start);
    const size_t text = line.find_first_not_of(" \r\n");
    // With kTextColumn 3, a line whose text starts at index 0 gets two blanks and one starting at
    // index 1 gets one; lines already indented by two or more, and lines of blanks only, are
    // copied unchanged.
    if (text != std::string_view::npos && text < kTextColumn - 1) {
      printed.append(kTextColumn - 1 - text, ' ');
    }
    printed.append(line);
    start = end;
  }
  return printed;
}

int16_t& nLinesPrinted() {
  static int16_t lines = 0;
  return lines;
}

int16_t nLinesPerPage() {
  Printer& printer = CurrentPrinter();
  printer.SetFontName(ProgramSettings().ReportFontName);
  printer.SetFontSize(PrintedReportFontSize());
  int16_t height = corvessa::CheckedInt16(printer.ScaleHeight());
  int16_t line = corvessa::CheckedInt16(printer.TextHeight("nLinesPerPage"));
  // Raised before the division, so a zero line height never divides; otherwise, for example, a
  // height of 9600 and a line of 240 give 40 lines.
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
    // Pads to the foot area: with 60 lines a page and count 40, it prints 14 empty lines and count
    // becomes 54; a count already at 54 or more prints none.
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
      // The three commands are negative, so they are handled before the 1..kLargestBlock range
      // check below would refuse them.
      case static_cast<int16_t>(PageCommand::kBreakWithHeadings):
        PrnPgNo(printed);
        PrintHeadings(heading1, heading2, heading3);
        // The heading block is counted as kLinesAfterHeadings used lines, whatever the heading
        // strings printed.
        printed = kLinesAfterHeadings;
        return;
      case static_cast<int16_t>(PageCommand::kEndReportPage):
        PrnPgNo(printed);
        printed = 0;
        CurrentTable() = Table{};
        return;
      case static_cast<int16_t>(PageCommand::kEndPrintDocument):
        // Only an open page is ended, so a document that ended on a page break gets no extra page;
        // the headings passed along are empty because kEndReportPage prints none.
        if (printed != 0) PrnManager2(PageCommand::kEndReportPage);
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
    // A count of 0 means no page is open, so the block begins a new page under the heading block.
    if (printed == 0) {
      PrintHeadings(heading1, heading2, heading3);
      printed = kLinesAfterHeadings;
    }
    // The block moves on when it would reach the foot area: with 60 lines, 6 foot lines and 50
    // used, a 4-line block gives 54, which is not below 54, so a new page starts.
    if (printed + n >= lines - kFootLines) {
      PrnPgNo(printed);
      PrintHeadings(heading1, heading2, heading3);
      printed = kLinesAfterHeadings;
      // A table goes on under its column headings.
      Table& table = CurrentTable();
      if (!table.heading.empty()) {
        // Printed through OnPaper so that the repeated column headings keep the same left margin
        // as the table rows.
        CurrentPrinter().Print(OnPaper(table.heading));
        printed = corvessa::CheckedInt16(printed + table.lines);
        table.continued = true;
      }
    }
    printed = corvessa::CheckedInt16(printed + n);
  });
}

}  // namespace tallowin
