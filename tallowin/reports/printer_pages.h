#pragma once
// The printed page: a heading block at the top of every page, blocks of lines that are never
// split across two pages, and the page number line at the foot.
#include <cstdint>
#include <string>

#include "reports/report_writer.h"

namespace tallowin {

// The page manager's commands, besides a count of lines to reserve; PrnManager2 takes them as
// the numbers they stand for (-300, -200, -100).
enum class PageCommand : int16_t {
  kBreakWithHeadings = -300,  // page number, new page, heading block
  kEndReportPage = -200,      // the current report's last page gets its number and ends
  kEndPrintDocument = -100,   // the document ends (and goes to the printer)
};

// Page model.
inline constexpr int16_t kTopBlankLines = 6;        // before the three heading lines
inline constexpr int16_t kHeadingColumn = 10;       // print column of the heading lines
inline constexpr int16_t kLinesAfterHeadings = 13;  // counted as used once the headings are out
inline constexpr int16_t kFootLines = 6;            // kept free for the page number line
inline constexpr int16_t kPageNumberColumn = 3;
// The first print column of report text: the reports indent their lines by two blanks.
inline constexpr int16_t kTextColumn = 3;

// `block` as it is printed: a line whose text would start left of kTextColumn (the heading
// rule of a cash-flow table starts in the first column) starts there, so that every page,
// portrait or landscape, keeps the same blank margin left of its text.
std::string OnPaper(const std::string& block);

// Lines used on the current printed page, heading block included; 0 when no page has been
// started since the last page end.
int16_t& nLinesPrinted();

// Text lines that fit on a printed page in the report font: the printable height divided by
// the height of one line. Sets the printer's font name and size to the report font (at the
// size the print run prints it, PrintedReportFontSize).
int16_t nLinesPerPage();

// 6 empty lines, the three headings at column 10 (a heading holding CR LF pairs gives more
// lines), 1 empty line.
void PrintHeadings(const std::string& heading1, const std::string& heading2,
                   const std::string& heading3);

// Fills the page with empty lines up to the foot area, prints "  Page  N" and starts a new
// page. `count` (nLinesPrinted) grows by the empty lines printed.
void PrnPgNo(int16_t& count);

// The page manager. n = 1..40 reserves n lines for the block about to be printed (headings
// first on a fresh page; the whole block moves to a new page when it would reach the foot
// area, under the page headings and the column headings of the table being printed);
// -300 page break with headings; -200 ends the current report's last page (and its table);
// -100 ends the print document. Anything else is refused with the "Error!" message.
void PrnManager2(int16_t n, const std::string& heading1, const std::string& heading2,
                 const std::string& heading3);
inline void PrnManager2(PageCommand command, const std::string& heading1 = "",
                        const std::string& heading2 = "", const std::string& heading3 = "") {
  PrnManager2(static_cast<int16_t>(command), heading1, heading2, heading3);
}

// The column headings of the table now printed (`lines` lines of `text`, CR LF ended): a
// page the table goes on to is never begun by a row alone, but by these headings. Until the
// page manager's -200 ends the table.
void SetTableHeading(const std::string& text, int16_t lines);
// True once the current table has gone on to a new page by itself (the page was full),
// since its heading was first set.
bool TableContinued();

}  // namespace tallowin
