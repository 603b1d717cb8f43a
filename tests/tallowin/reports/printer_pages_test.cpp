// The printed page model with a recording printer: heading block, blocks kept whole, page
// numbers at the foot, refused block sizes, and the report font set and put back.
#include "reports/printer_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "app/settings.h"
#include "reports/printer.h"
#include "reports/printer_font.h"
#include "reports/recording_printer.h"
#include "test_support.h"

namespace tallowin {
namespace {

using Page = RecordingPrinter::RecordedPage;

// Fixture: each test pages text through the real page model into a RecordingPrinter, with the
// report font fixed at Courier New 10 so that every line count below is known ahead.
class PrinterPagesTest : public ::testing::Test {
 protected:
  // Settings and counter are reset before SetPrinter because nLinesPerPage and the paging read
  // them from shared program state, and a count left by an earlier test would shift every break.
  void SetUp() override {
    ProgramSettings().ReportFontName = "Courier New";
    ProgramSettings().ReportFontSize = 10;
    nLinesPrinted() = 0;
    SetPrinter(&printer);
  }
  // Detaches the printer before the fixture's own RecordingPrinter member is destroyed, and zeroes
  // the counter so no later test starts with a half-filled page.
  void TearDown() override {
    SetPrinter(nullptr);
    nLinesPrinted() = 0;
  }

  // Reserves n lines and prints them as "  <tag> 1" .. "  <tag> n".
  void Block(int16_t n, const std::string& tag) {
    // Space is reserved before the text is printed, so a block that does not fit first ends the
    // page and prints a new heading block, and the text then lands after it.
    PrnManager2(n, "Owner", "Line two", "Title");
    std::string buffer;
    // Each "\r\n" ends one recorded line, so Block(2, "x") gives "  x 1" and "  x 2".
    for (int i = 1; i <= n; ++i) buffer += "  " + tag + " " + std::to_string(i) + "\r\n";
    CurrentPrinter().Print(buffer);
  }

  // Lines of a page from `first` (0-based), `count` of them.
  static std::vector<std::string> Lines(const Page& page, size_t first, size_t count) {
    // Callers must keep first + count within the page's recorded lines.
    return {page.lines.begin() + first, page.lines.begin() + first + count};
  }

  // Ten recorded lines, while the line counter takes 13 for them: after Block(4) the counter reads
  // 17 but only 14 lines are on the page.
  static const std::vector<std::string>& HeadingBlock() {
    static const std::vector<std::string> lines = {
        "", "", "", "", "", "", "         Owner", "         Line two", "         Title", ""};
    return lines;
  }

  test::ProgramUnderTest program;
  // The scripted UI records the messages, warnings and font requests that the tests inspect
  // instead of showing them.
  ScriptedUi& ui = program.ui;
  RecordingPrinter printer;  // 63 lines per portrait page in 10 point
};

TEST_F(PrinterPagesTest, LinesPerPageIsPrintableHeightOverLineHeight) {
  EXPECT_EQ(nLinesPerPage(), 63);  // 15120 / 240
  printer.SetOrientation(PageOrientation::kLandscape);
  EXPECT_EQ(nLinesPerPage(), 48);         // 11520 / 240
  ProgramSettings().ReportFontSize = 12;  // lines of 288
  // Landscape is still in force, so this is 11520 / 288.
  EXPECT_EQ(nLinesPerPage(), 40);
  // Working out lines per page put the report font on the printer, which is why the printer
  // follows the size set above.
  EXPECT_EQ(printer.FontName(), "Courier New");
  EXPECT_EQ(printer.FontSize(), 12);
}

TEST_F(PrinterPagesTest, FirstBlockComesAfterTheHeadingBlockAndTheLastPageGetsItsNumber) {
  Block(4, "row");
  EXPECT_EQ(nLinesPrinted(), 13 + 4);
  PrnManager2(PageCommand::kEndReportPage);
  // Ending the page resets the counter, so the end of the document that follows has no open page
  // to close.
  EXPECT_EQ(nLinesPrinted(), 0);
  PrnManager2(PageCommand::kEndPrintDocument);

  ASSERT_EQ(printer.documents().size(), 1u);
  const auto& pages = printer.documents()[0].pages;
  ASSERT_EQ(pages.size(), 1u);
  const Page& page = pages[0];
  EXPECT_EQ(Lines(page, 0, 10), HeadingBlock());
  EXPECT_EQ(Lines(page, 10, 4),
            (std::vector<std::string>{"  row 1", "  row 2", "  row 3", "  row 4"}));
  // Counted 17 of the 57 lines above the foot area: 40 empty lines fill the page, then the
  // page number.
  ASSERT_EQ(page.lines.size(), 14u + 40u + 1u);
  for (size_t i = 14; i < 54; ++i) EXPECT_EQ(page.lines[i], "") << "line " << i;
  EXPECT_EQ(page.lines.back(), "  Page  1");
}

TEST_F(PrinterPagesTest, ABlockOfFortyIsAcceptedAndOtherSizesAreRefused) {
  Block(40, "row");
  // 13 heading lines plus 40.
  EXPECT_EQ(nLinesPrinted(), 53);
  struct Case {
    int16_t n;
    const char* text;
  };
  const Case cases[] = {
      {0, "0 lines passed to PrnManager2(). Please use between 1 and 40"},
      {41, "41 lines passed to PrnManager2(). Please use between 1 and 40"},
      {-1, "-1 lines passed to PrnManager2(). Please use between 1 and 40"},
      {-400, "-400 lines passed to PrnManager2(). Please use between 1 and 40"},
  };
  for (const Case& c : cases) {
    size_t shown = ui.messages.size();
    // Taken before each call so that a refusal can be shown to print nothing.
    size_t lines = printer.current().pages.back().lines.size();
    PrnManager2(c.n, "Owner", "Line two", "Title");
    ASSERT_EQ(ui.messages.size(), shown + 1) << c.n;
    EXPECT_EQ(ui.messages.back().title, "Error!");
    EXPECT_EQ(ui.messages.back().text, c.text);
    EXPECT_EQ(ui.messages.back().icon, Icon::kCritical);
    EXPECT_EQ(nLinesPrinted(), 53) << c.n;
    EXPECT_EQ(printer.current().pages.back().lines.size(), lines) << c.n;
  }
  // None of the refused calls broke the page.
  EXPECT_EQ(printer.current().pages.size(), 1u);
}

TEST_F(PrinterPagesTest, ABlockThatWouldReachTheFootAreaMovesWholeToTheNextPage) {
  // L = 63, foot area from 57: 13 + 40 = 53 leaves room for 3 more lines, not 4.
  Block(40, "a");
  // 53 + 3 = 56 still stays below the foot area at 57.
  Block(3, "b");
  EXPECT_EQ(nLinesPrinted(), 56);
  EXPECT_EQ(printer.current().pages.size(), 1u);
  Block(1, "c");  // 56 + 1 reaches 57
  // The new page's 13 heading lines plus the single moved line.
  EXPECT_EQ(nLinesPrinted(), 14);
  PrnManager2(PageCommand::kEndReportPage);

  const auto& pages = printer.current().pages;
  ASSERT_EQ(pages.size(), 2u);
  // Page 1: headings, 43 block lines, one empty line up to the foot, the number.
  ASSERT_EQ(pages[0].lines.size(), 10u + 43u + 1u + 1u);
  // Index 52 is the last of 10 heading lines plus 43 block lines.
  EXPECT_EQ(pages[0].lines[52], "  b 3");
  EXPECT_EQ(pages[0].lines[53], "");
  EXPECT_EQ(pages[0].lines[54], "  Page  1");
  // Page 2: a new heading block, then the moved block.
  EXPECT_EQ(Lines(pages[1], 0, 10), HeadingBlock());
  EXPECT_EQ(pages[1].lines[10], "  c 1");
  EXPECT_EQ(pages[1].lines.back(), "  Page  2");
}

TEST_F(PrinterPagesTest, ABlockEndingExactlyAtTheBreakStillGetsItsPageNumber) {
  Block(40, "a");
  Block(3, "b");  // 56 lines counted: the page is full
  // Ends the full page; only two pages come out, so filling to the break adds no empty page.
  PrnManager2(PageCommand::kEndReportPage);
  Block(2, "next report");
  PrnManager2(PageCommand::kEndReportPage);
  PrnManager2(PageCommand::kEndPrintDocument);

  const auto& pages = printer.documents().at(0).pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].lines.back(), "  Page  1");
  EXPECT_EQ(pages[1].lines[10], "  next report 1");
}

TEST_F(PrinterPagesTest, PageNumbersRunOnThroughADocumentAndEndOfDocumentAddsNoPage) {
  for (int copy = 0; copy < 2; ++copy) {
    Block(5, "first report");
    PrnManager2(PageCommand::kEndReportPage);
    Block(5, "second report");
    // A forced break ends the page and starts the next one with its heading block, so the counter
    // holds only the 13 heading lines.
    PrnManager2(PageCommand::kBreakWithHeadings, "Owner", "Line two", "Title");
    EXPECT_EQ(nLinesPrinted(), 13);
    Block(5, "after forced break");
    PrnManager2(PageCommand::kEndReportPage);
    // Each document holds its own three pages numbered 1 to 3.
    PrnManager2(PageCommand::kEndPrintDocument);  // counter 0: no further page number
  }
  ASSERT_EQ(printer.documents().size(), 2u);
  for (const auto& document : printer.documents()) {
    ASSERT_EQ(document.pages.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(document.pages[i].lines.back(), "  Page  " + std::to_string(i + 1));
      EXPECT_EQ(Lines(document.pages[i], 0, 10), HeadingBlock());
    }
    EXPECT_EQ(document.pages[2].lines[10], "  after forced break 1");
  }
}

TEST_F(PrinterPagesTest, EndOfDocumentInTheMiddleOfAPageEndsThatPageFirst) {
  Block(3, "row");
  // The counter is not zero here, so the open page gets its filler and page number before the
  // document closes.
  PrnManager2(PageCommand::kEndPrintDocument);
  EXPECT_EQ(nLinesPrinted(), 0);
  ASSERT_EQ(printer.documents().size(), 1u);
  ASSERT_EQ(printer.documents()[0].pages.size(), 1u);
  EXPECT_EQ(printer.documents()[0].pages[0].lines.back(), "  Page  1");
}

TEST_F(PrinterPagesTest, OrientationTakesEffectOnTheNextPageAndChangesLinesPerPage) {
  Block(3, "portrait");
  PrnManager2(PageCommand::kEndReportPage);
  // Set between pages, so page 1 stays portrait.
  printer.SetOrientation(PageOrientation::kLandscape);
  Block(3, "landscape");
  PrnManager2(PageCommand::kEndReportPage);
  const auto& pages = printer.current().pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].orientation, PageOrientation::kPortrait);
  EXPECT_EQ(pages[1].orientation, PageOrientation::kLandscape);
  // The foot area begins six lines above the page length: 63 - 6 = 57; 16 lines are counted (13 +
  // 3), so 41 empty lines fill up to it.
  EXPECT_EQ(pages[0].lines.size(), 10u + 3u + (57u - 16u) + 1u);
  // 48 - 6 = 42.
  EXPECT_EQ(pages[1].lines.size(), 10u + 3u + (42u - 16u) + 1u);  // L = 48
}

TEST_F(PrinterPagesTest, NewFontIsSetAndTheOldOnePutBack) {
  FontInfo saved;
  // The lowercase name still finds the font; `saved` receives the font the printer had before,
  // Arial 10.
  SetNewFont("courier new", 9, false, saved);
  EXPECT_EQ(saved.FontName, "Arial");
  EXPECT_EQ(saved.FontSize, 10);
  EXPECT_EQ(printer.FontName(), "Courier New");
  EXPECT_EQ(printer.FontSize(), 9);
  // Restoring goes back to the saved name and size with no warning.
  SetOldFont(saved);
  EXPECT_EQ(printer.FontName(), "Arial");
  EXPECT_EQ(printer.FontSize(), 10);
  EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(PrinterPagesTest, AMissingFontWarnsOpensTheFontDialogAndTriesTheChosenFont) {
  ProgramSettings().ReportFontName = "Lucida Console";
  ProgramSettings().ReportFontSize = 11;
  // Answers the scripted font dialog gives in turn; the first names a font that is not installed
  // either, so its use also fails.
  ui.fonts = {{"Nowhere Mono", 10.5f, true}, {"Courier New", 4, true}};
  // The don't-show box as it is left after each warning: clear after the first, ticked after the
  // second.
  ui.dont_show = {false, true};
  FontInfo saved;
  SetNewFont("Lucida Console", 11, false, saved);

  ASSERT_EQ(ui.warnings.size(), 2u);
  EXPECT_EQ(ui.warnings[0],
            "This program requires the Lucida Console (11 point) font, which is not available "
            "on this system. Please install this font. The program will use the default font "
            "for this system. Report formatting may be affected. As an alternative, the "
            "program will let you select a font.");
  EXPECT_NE(ui.warnings[1].find("the Nowhere Mono (10.5 point) font"), std::string::npos);
  // Ticking the box is stored in HideErrMsg, which is what silences later warnings.
  EXPECT_TRUE(ProgramSettings().HideErrMsg);  // the box ticked the second time
  EXPECT_EQ(ui.font_requests.size(), 2u);
  // The font dialog's choice, with its size below 5 taken as 10 and bold not taken over.
  EXPECT_EQ(printer.FontName(), "Courier New");
  EXPECT_EQ(printer.FontSize(), 10);
  EXPECT_FALSE(printer.FontBold());
  EXPECT_EQ(saved.FontName, "Arial");
}

TEST_F(PrinterPagesTest, AHiddenWarningStillOpensTheFontDialog) {
  // The warning is suppressed, yet the dialog is still shown.
  ProgramSettings().HideErrMsg = true;
  ui.fonts = {{"Courier New", 10, false}};
  FontInfo saved;
  SetNewFont("Missing Font", 10, false, saved);
  EXPECT_TRUE(ui.warnings.empty());
  EXPECT_EQ(ui.font_requests.size(), 1u);
  EXPECT_EQ(printer.FontName(), "Courier New");
}

TEST_F(PrinterPagesTest, ACancelledFontDialogKeepsThePrinterFontInsteadOfAskingAgain) {
  ProgramSettings().ReportFontName = "Missing Font";
  ProgramSettings().ReportFontSize = 10;
  FontInfo saved;
  // No scripted fonts are queued, so the dialog returns the missing font itself and the printer
  // keeps Arial rather than asking again.
  SetNewFont("Missing Font", 10, false, saved);  // the dialog gives the same font back
  EXPECT_EQ(ui.warnings.size(), 1u);
  EXPECT_EQ(ui.font_requests.size(), 1u);
  EXPECT_EQ(printer.FontName(), "Arial");
  SetOldFont(saved);
  // Putting Arial back needs no warning.
  EXPECT_EQ(ui.warnings.size(), 1u);
}

// A font that cannot be put back leaves the rest as it is; only the report font, the
// person's choice, is worth a warning.
TEST_F(PrinterPagesTest, AnOldFontThatIsGoneIsLeftAloneAndReportedOnlyWhenChosen) {
  // A font that is not installed, with size and bold that differ from the printer's.
  FontInfo saved{"Gone Sans", 8, true};
  for (const bool chosen : {false, true}) {
    SCOPED_TRACE(chosen ? "the report font" : "the printer's own font");
    ui.warnings.clear();
    ProgramSettings().ReportFontName = chosen ? "Gone Sans" : "Courier New";
    // Set before each restore to show that a failed restore leaves the size alone as well as the
    // name.
    printer.SetFontSize(12);
    SetOldFont(saved);
    EXPECT_EQ(printer.FontName(), "Arial");
    EXPECT_EQ(printer.FontSize(), 12);
    EXPECT_TRUE(ui.font_requests.empty());
    if (!chosen) {
      EXPECT_TRUE(ui.warnings.empty());
      continue;
    }
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_EQ(ui.warnings[0],
              "The Gone Sans (8 point) font, could not be located. The program will use the "
              "default font. Report formatting may be affected.");
  }
}

TEST_F(PrinterPagesTest, AFailureWhilePagingEndsTheProgramThroughTheFatalMessage) {
  // Makes the paging fail inside PrnManager2, whose fatal message then ends the program; here that
  // ending throws ProgramExit instead of leaving the process.
  printer.line_height_per_point = 0;  // a line height of 0 cannot be divided by
  EXPECT_THROW(Block(3, "row"), ProgramExit);
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().title, "WARNING!");
  // The message names the routine where the failure happened.
  EXPECT_NE(ui.messages.back().text.find("PrnManager2()"), std::string::npos);
}

}  // namespace
}  // namespace tallowin
