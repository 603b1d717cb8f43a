// Report runs on screen, on paper and into the output file: the Inputs report's text, the
// report choice and its settings, copies and report orders, and the Detailed Analysis
// report's pages with the recording printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "app/settings.h"
#include "app/window_hooks.h"
#include "corvessa/owner.h"
#include "reports/detailed_report.h"
#include "reports/inputs_report.h"
#include "reports/printer_destination.h"
#include "reports/printer_font.h"
#include "reports/printer_pages.h"
#include "reports/recording_printer.h"
#include "reports/report_choice.h"
#include "reports/routing.h"
#include "reports/run_reports.h"
#include "shared_utility/profile_file.h"
#include "test_support.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;
using Inputs = std::vector<std::pair<const char*, const char*>>;
using Page = RecordingPrinter::RecordedPage;

// A viewer window as the report run sees it.
struct ScreenRecord {
  std::string caption;
  std::string text;
  bool shown = false;
};
class RecordingScreen : public ReportDestination {
 public:
  explicit RecordingScreen(std::shared_ptr<ScreenRecord> record) : record_(std::move(record)) {}
  void Begin(const std::string& caption, const std::string& title) override {
    record_->caption = caption;
    record_->text = title;
  }
  void Emit(const std::string& block, int16_t, const ReportHeadings&) override {
    record_->text += block;
  }
  void Finish() override { record_->shown = true; }

 private:
  std::shared_ptr<ScreenRecord> record_;
};

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

// Index of the first line of `page` that starts with `prefix`, or -1.
int FindLine(const Page& page, const std::string& prefix) {
  for (size_t i = 0; i < page.lines.size(); ++i) {
    if (page.lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
  }
  return -1;
}

const Inputs kRollover = {{"OwnerName", "Pat Owner"},
                          {"Line2", "Rollover of 2010"},
                          {"OwnerDOB", "6/15/1950"},
                          {"SpouseDOB", "2/29/1952"},
                          {"CostOfCapital", "5"},
                          {"ROR", "10"},
                          {"RolloverYr", "2010"},
                          {"RolloverAmount", "100000"},
                          {"RolloverOfNonDedIRAInTotalRollover", "2500"},
                          {"RetirementYear", "2060"},
                          {"RetirementPayoutYrs", "3"},
                          {"TaxRateCurrent", "25"},
                          {"TaxRateInRetirement", "20"},
                          {"TaxRateEstate", "40"},
                          {"TaxRateBeneficiary", "30"},
                          {"EstateTaxYr", "2070"}};

class ReportRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& settings = ProgramSettings();
    settings.IniFile = (dir_ / "Tallowin.ini").string();
    settings.ReportFontName = "Courier New";
    settings.ReportFontSize = 10;
    Options().OutputFile = (dir_ / "out.txt").string();
    nLinesPrinted() = 0;
    SetPrinter(&printer);
    SetDestinationFactory([this](OutputMode mode) -> std::unique_ptr<ReportDestination> {
      if (mode == kOutputPrinter) return std::make_unique<PrinterDestination>();
      screens.push_back(std::make_shared<ScreenRecord>());
      return std::make_unique<RecordingScreen>(screens.back());
    });
  }
  void TearDown() override {
    SetPrinter(nullptr);
    SetDestinationFactory(nullptr);
    nLinesPrinted() = 0;
  }

  // The Inputs report of the scenario in use, in `mode`, as a report command runs it.
  void InputsReport(OutputMode mode) {
    const auto destination = MakeDestination(mode);
    RunIPReport(*Scenario().CurrentOwner, Scenario().CurrentFile, *destination);
  }

  // A scenario saved to a file (so that it can be calculated), made the current one.
  void UseScenario(const Inputs& inputs, bool spread = true) {
    auto owner = std::make_shared<corvessa::Owner>();
    owner->BeginEdit();
    for (const auto& [name, text] : inputs) owner->LetProperty(name, text);
    owner->SetIsUsingMultiYrSpread(spread);
    Scenario().CurrentFile = (dir_ / "scenario.qvl").string();
    owner->ApplyEdit(Scenario().CurrentFile);
    Scenario().CurrentOwner = owner;
  }

  void Choose(int16_t input, int16_t summary, int16_t detail) {
    ui.report_choices.push_back({ChoiceEnd::kOk, {input, summary, detail}});
  }

  // The Detailed Analysis report of the rollover scenario, retired from 2015, paid out over
  // `payout_years`, on paper: the pages of its print document.
  const std::vector<Page>& PrintDetailedReport(const char* payout_years, const char* estate_year) {
    Inputs inputs = kRollover;
    inputs.push_back({"RetirementYear", "2015"});
    inputs.push_back({"RetirementPayoutYrs", payout_years});
    inputs.push_back({"EstateTaxYr", estate_year});
    UseScenario(inputs);
    Scenario().CurrentOwner->Calculate();
    PrinterDestination destination;
    RunDetailReport(*Scenario().CurrentOwner, Scenario().CurrentFile, destination);
    PrnManager2(PageCommand::kEndPrintDocument);
    return printer.documents().back().pages;
  }

  int IniValue(const char* key) {
    return shared_utility::ProfileFile(ProgramSettings().IniFile)
        .GetPrivateProfileInt("User Preferences", key, -1);
  }

  test::ProgramUnderTest program;
  ScriptedUi& ui = program.ui;
  test::ScratchFolder scratch{"report_run"};
  const fs::path dir_ = scratch.path();
  RecordingPrinter printer;
  std::vector<std::shared_ptr<ScreenRecord>> screens;
};

TEST_F(ReportRunTest, InputsReportListsEveryInputInFortyOneLines) {
  UseScenario(kRollover);
  InputsReport(kOutputFile);
  const std::vector<std::string> expected = {
      "",
      "  " + GetPrintLine(60),
      "  INPUTS:",
      "  ",
      "  General",
      "  --------------",
      "  Filename: " + Scenario().CurrentFile,
      "  Owner's Birthdate: 6/15/1950",
      "  Spouse's Birthdate: 2/29/1952",
      "  Cost of Capital: 5%",
      "",
      "  Contributions",
      "  --------------",
      "  Rollover or annual contributions: Rollover",
      "  Rollover tax paid from IRA funds: No",
      "  If paid from IRA funds, is there an early distribution penalty: No",
      "  Rollover year: 2010",
      "  Rollover amount: 100,000",
      "  Spread rollover over 2011 & 2012: Yes",
      "  Nondeductible IRA amount included in total rollover: 2,500",
      "  Annual contribution amount: 0",
      "  Contribution start year: ",
      "  Contribution stop year: ",
      "  Rate of return on IRA funds: 10%",
      "",
      "  Distributions",
      "  --------------",
      "  Take distributions from the Roth IRA: Yes",
      "  Distribute over years or by amount: Fixed Number of Years",
      "  Retirement year: 2060",
      "  After tax distribution amount: 0",
      "  Number of distribution years: 3",
      "",
      "  Tax Information",
      "  ---------------",
      "  Current tax rate: 25",
      "  Retirement tax rate: 20",
      "  Estate tax rate: 40",
      "  Beneficiary's tax rate: 30",
      "  Estate tax year: 2070",
      "",
      "",  // the extra line end after each report in the output file
  };
  EXPECT_EQ(SplitCrLf(test::ReadFile(Options().OutputFile)), expected);
}

TEST_F(ReportRunTest, InputsReportOfAnnualContributionsLeavesTheRolloverAnswersEmpty) {
  Inputs inputs = kRollover;
  inputs.push_back({"ContribAnnualAmount", "2000"});
  inputs.push_back({"ContribStartYr", "2030"});
  inputs.push_back({"ContribStopYr", "2040"});
  inputs.push_back({"RetirementPayoutYearlyDollars", "12000"});
  UseScenario(inputs);
  Scenario().CurrentOwner->BeginEdit();
  Scenario().CurrentOwner->SetIsRollover(false);
  Scenario().CurrentOwner->SetIsDistMethodFixedYrs(false);
  Scenario().CurrentOwner->SetIsOwnerGoing2TakeDistFromRoth(false);
  InputsReport(kOutputFile);
  const std::vector<std::string> lines = SplitCrLf(test::ReadFile(Options().OutputFile));
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines[13], "  Rollover or annual contributions: Annual Contributions");
  EXPECT_EQ(lines[14], "  Rollover tax paid from IRA funds: ");
  EXPECT_EQ(lines[15], "  If paid from IRA funds, is there an early distribution penalty: ");
  EXPECT_EQ(lines[17], "  Rollover amount: 100,000");
  EXPECT_EQ(lines[18], "  Spread rollover over 2011 & 2012: ");
  EXPECT_EQ(lines[20], "  Annual contribution amount: 2,000");
  EXPECT_EQ(lines[21], "  Contribution start year: 2030");
  EXPECT_EQ(lines[27], "  Take distributions from the Roth IRA: No");
  EXPECT_EQ(lines[28], "  Distribute over years or by amount: Fixed After Tax Amount Per Year");
  EXPECT_EQ(lines[30], "  After tax distribution amount: 12,000");
}

TEST_F(ReportRunTest, InputsReportOnScreenAndOnPaper) {
  UseScenario(kRollover);
  InputsReport(kOutputScreen);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0]->caption, "Inputs Report");
  EXPECT_TRUE(screens[0]->shown);
  const std::vector<std::string> shown = SplitCrLf(screens[0]->text);
  ASSERT_EQ(shown.size(), 3u + 41u);
  EXPECT_EQ(shown[0], "  Pat Owner");
  EXPECT_EQ(shown[1], "  Rollover of 2010");
  EXPECT_EQ(shown[2], "  Inputs - Vantrell");
  EXPECT_EQ(shown[3], "");
  EXPECT_EQ(shown[5], "  INPUTS:");

  // On paper: portrait whatever came before, headings, the 41 lines, the page number, and
  // the printer's own font back afterwards.
  printer.SetOrientation(PageOrientation::kLandscape);
  InputsReport(kOutputPrinter);
  PrnManager2(PageCommand::kEndPrintDocument);
  ASSERT_EQ(printer.documents().size(), 1u);
  const auto& pages = printer.documents()[0].pages;
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].orientation, PageOrientation::kPortrait);
  EXPECT_EQ(pages[0].lines[6], "         Pat Owner");
  EXPECT_EQ(pages[0].lines[8], "         Inputs - Vantrell");
  EXPECT_EQ(pages[0].lines[12], "  INPUTS:");
  EXPECT_EQ(pages[0].lines[10 + 39], "  Estate tax year: 2070");
  EXPECT_EQ(pages[0].lines.back(), "  Page  1");
  EXPECT_EQ(printer.FontName(), "Arial");
}

TEST_F(ReportRunTest, ReportOrdersOnScreenInTheFileAndOnPaperWithCopies) {
  UseScenario(kRollover);
  // Screen: Detailed Analysis, Summary, Inputs, each in a viewer of its own.
  Choose(1, 1, 1);
  EXPECT_EQ(RunReports(kOutputScreen), ReportRun::kDone);
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[0]->caption, "Detailed Analysis Report - " + Scenario().CurrentFile);
  EXPECT_EQ(screens[1]->caption, "Roth Vs. Regular IRA Analysis Summary");
  EXPECT_EQ(screens[2]->caption, "Inputs Report");
  for (const auto& screen : screens) EXPECT_TRUE(screen->shown) << screen->caption;
  EXPECT_EQ(ui.choice_requests.back().first, "Select Reports (View)");
  EXPECT_TRUE(ui.print_dialogs.empty());

  // File: the same order, one after the other.
  Choose(1, 1, 1);
  EXPECT_EQ(RunReports(kOutputFile), ReportRun::kDone);
  const std::string text = test::ReadFile(Options().OutputFile);
  const size_t detail = text.find("ROTH IRA ACTIVITY REPORT");
  const size_t summary = text.find("NET    AFTER-TAX");
  const size_t inputs = text.find("INPUTS:");
  ASSERT_NE(inputs, std::string::npos);
  EXPECT_LT(detail, summary);
  EXPECT_LT(summary, inputs);

  // Paper, three copies: three documents, each Inputs, Summary, Detailed Analysis, each
  // report from a new page, page numbers from 1 in every document.
  Choose(1, 1, 1);
  ui.copies = {3};
  EXPECT_EQ(RunReports(kOutputPrinter), ReportRun::kDone);
  EXPECT_EQ(ui.choice_requests.back().first, "Select Reports (Print)");
  EXPECT_EQ(ui.print_dialogs, std::vector<std::string>{"Print Reports"});
  ASSERT_EQ(printer.documents().size(), 3u);
  for (const auto& document : printer.documents()) {
    ASSERT_GE(document.pages.size(), 6u);
    EXPECT_EQ(document.pages[0].lines[8], "         Inputs - Vantrell");
    EXPECT_EQ(document.pages[1].lines[8], "         Roth Vs. Regular IRA Analysis Summary");
    EXPECT_EQ(document.pages[2].lines[8], "         Roth Vs. Traditional IRA Analysis");
    for (size_t i = 0; i < document.pages.size(); ++i) {
      EXPECT_EQ(document.pages[i].lines.back(), "  Page  " + std::to_string(i + 1));
    }
    // Activity sections portrait, cash-flow sections landscape, each landscape page under the
    // table's headings. (61 years, 17 rows to a landscape page here: four pages a table.)
    EXPECT_EQ(document.pages[2].orientation, PageOrientation::kPortrait);
    int cash_flow_pages = 0;
    for (const Page& page : document.pages) {
      if (FindLine(page, "  ROTH CASHFLOW REPORT") >= 0 ||
          FindLine(page, "  TRADITIONAL CASHFLOW REPORT") >= 0) {
        EXPECT_EQ(page.orientation, PageOrientation::kLandscape);
        ++cash_flow_pages;
      }
      if (page.orientation == PageOrientation::kLandscape) {
        // The table's heading rule, two columns in as the text of every page.
        EXPECT_EQ(page.lines.at(10), "  " + GetPrintLine(112));
      }
      if (FindLine(page, "  TRADITIONAL IRA ACTIVITY REPORT") >= 0 ||
          FindLine(page, "  TRADITIONAL IRA ESTATE AND BENEFICIARY TAXES") >= 0) {
        EXPECT_EQ(page.orientation, PageOrientation::kPortrait);
      }
    }
    EXPECT_EQ(cash_flow_pages, 8);
  }
  EXPECT_EQ(nLinesPrinted(), 0);
  EXPECT_EQ(printer.FontName(), "Arial");  // the printer's font back after the run
}

// Which report a printed page belongs to, by its third heading line.
std::string ReportOf(const Page& page) {
  const std::string& heading = page.lines.at(8);
  if (heading.find("Inputs") != std::string::npos) return "Inputs";
  if (heading.find("Summary") != std::string::npos) return "Summary";
  return "Detailed Analysis";
}

// No printed line is cut at the right edge, whatever size the font dialog offers (its
// standard sizes), and each report is printed as large as it fits on its own: at the size
// chosen when its widest lines fit the page at that size, otherwise at the largest smaller
// size (in half points) at which they do, so that a wide report leaves the others at the
// size chosen. The sizes used are said once in the status bar; the chosen size itself stays.
TEST_F(ReportRunTest, EachReportIsPrintedAtTheLargestSizeThatFitsIt) {
  std::vector<std::string> said;
  Windows().show_status_message = [&](const std::string& text) { said.push_back(text); };
  UseScenario(kRollover);
  for (const float size : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) {
    SCOPED_TRACE(std::to_string(size) + " point");
    ProgramSettings().ReportFontSize = size;
    said.clear();
    const size_t documents = printer.documents().size();
    Choose(1, 1, 1);
    ui.copies = {1};
    ASSERT_EQ(RunReports(kOutputPrinter), ReportRun::kDone);
    ASSERT_EQ(printer.documents().size(), documents + 1);
    // Each report's size, and the largest size at which its widest line fits its page (the
    // width a line takes grows with the size).
    std::map<std::string, std::pair<float, double>> reports;
    for (const Page& page : printer.documents().back().pages) {
      const int width = page.orientation == PageOrientation::kPortrait ? printer.portrait_width
                                                                       : printer.landscape_width;
      EXPECT_LE(page.right_edge, width) << page.lines.at(8);
      if (page.right_edge == 0) continue;
      const double fits_up_to = width / (page.right_edge / double{page.font_size});
      auto [entry, first] = reports.try_emplace(ReportOf(page), page.font_size, fits_up_to);
      EXPECT_EQ(entry->second.first, page.font_size) << "one size for all pages of a report";
      entry->second.second = std::min(entry->second.second, fits_up_to);
    }
    ASSERT_EQ(reports.size(), 3u);
    bool smaller = false;
    for (const auto& [report, printed] : reports) {
      SCOPED_TRACE(report);
      const auto [printed_size, fits_up_to] = printed;
      if (size <= fits_up_to) {
        EXPECT_EQ(printed_size, size);
      } else {
        smaller = true;
        EXPECT_LE(printed_size, fits_up_to);
        EXPECT_GT(printed_size + 0.5, fits_up_to) << "as large as fits";
        if (!said.empty()) {
          EXPECT_NE(said[0].find("the " + report + " at " + FontSizeText(printed_size) + " point"),
                    std::string::npos)
              << said[0];
        }
      }
    }
    // Up to 11 point every report fits the page (the widest line, the heading rule of a cash
    // flow table, takes 114 columns of a landscape page); above it some report is printed
    // smaller, said once.
    EXPECT_EQ(smaller, size > 11);
    EXPECT_EQ(said.size(), smaller ? 1u : 0u);
    EXPECT_EQ(ProgramSettings().ReportFontSize, size);
    EXPECT_EQ(printer.FontName(), "Arial");
  }
  // Where only the Detailed Analysis is too wide, the others stay at the size chosen.
  ProgramSettings().ReportFontSize = 11.5;
  said.clear();
  Choose(1, 1, 1);
  ASSERT_EQ(RunReports(kOutputPrinter), ReportRun::kDone);
  EXPECT_EQ(said, std::vector<std::string>{
                      "Printed the Inputs and the Summary at 11.5 point, the Detailed Analysis at "
                      "11 point: at 11.5 point the widest lines of the Detailed Analysis do not "
                      "fit the page."});
  Windows().show_status_message = nullptr;
}

// Portrait or landscape, no page has text nearer its edge than the reports' own lines
// start, in the third column: the heading rule of the cash flow tables, which starts in the
// first column on screen, is printed from the third, on every page the table goes on to.
TEST_F(ReportRunTest, EveryPrintedPageKeepsTheSameTextMargin) {
  UseScenario(kRollover);
  Choose(1, 1, 1);
  ASSERT_EQ(RunReports(kOutputPrinter), ReportRun::kDone);
  int rules = 0;
  for (const Page& page : printer.documents().back().pages) {
    for (const std::string& line : page.lines) {
      EXPECT_TRUE(line.find_first_not_of(' ') >= kTextColumn - 1) << line;
    }
    if (page.orientation == PageOrientation::kLandscape) {
      EXPECT_GE(FindLine(page, "  " + GetPrintLine(112)), 0);
      ++rules;
    }
  }
  EXPECT_GT(rules, 2) << "the tables go on to further pages";
  // The screen keeps the report's text as it is.
  Choose(0, 0, 1);
  ASSERT_EQ(RunReports(kOutputScreen), ReportRun::kDone);
  EXPECT_NE(screens.back()->text.find("\r\n" + GetPrintLine(112) + "\r\n"), std::string::npos);
}

TEST_F(ReportRunTest, CancelledPrintDialogPrintsNothingAndKeepsTheChoice) {
  UseScenario(kRollover);
  Choose(1, 0, 1);
  ui.copies = {0};
  EXPECT_EQ(RunReports(kOutputPrinter), ReportRun::kDone);
  EXPECT_TRUE(printer.documents().empty());
  EXPECT_TRUE(printer.current().pages.empty());
  EXPECT_EQ(printer.FontName(), "Arial");
  EXPECT_EQ(IniValue("Input Report"), 1);
  EXPECT_EQ(IniValue("Summary Report"), 0);
  EXPECT_EQ(IniValue("Detailed Report"), 1);
}

TEST_F(ReportRunTest, OnlyTheInputsReportNeedsNoCalculation) {
  // A scenario never saved cannot be calculated; the Inputs report alone still runs.
  Scenario().CurrentOwner = std::make_shared<corvessa::Owner>();
  Scenario().CurrentOwner->BeginEdit();
  for (const auto& [name, text] : kRollover) Scenario().CurrentOwner->LetProperty(name, text);
  Choose(1, 0, 0);
  EXPECT_EQ(RunReports(kOutputScreen), ReportRun::kDone);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0]->caption, "Inputs Report");
  EXPECT_EQ(Scenario().CurrentOwner->colAnnualResultsRoth()->Count(), 0);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReportRunTest, AReportAskedForBeforeAnyDataWasEnteredGivesTheNotice) {
  Scenario().CurrentOwner = std::make_shared<corvessa::Owner>();
  Scenario().CurrentOwner->BeginEdit();
  for (const auto& [name, text] : kRollover) Scenario().CurrentOwner->LetProperty(name, text);
  bool main_shown = false;
  Windows().show_main_window = [&] { main_shown = true; };
  Choose(1, 1, 1);
  EXPECT_NO_THROW(RunReports(kOutputScreen));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Notice");
  EXPECT_EQ(ui.messages[0].text,
            "No data was entered. Please either use menu choice File - New to enter new "
            "information or File - Open to retrieve data that was previously saved.");
  EXPECT_EQ(ui.messages[0].icon, Icon::kExclamation);
  EXPECT_TRUE(main_shown);
  EXPECT_TRUE(screens.empty());
}

TEST_F(ReportRunTest, ReportChoiceIsRememberedInTheSettingsFile) {
  UseScenario(kRollover);
  // No keys yet: all three ticked. Cancel stores 0 for all three.
  ui.report_choices.push_back({ChoiceEnd::kCancel, {1, 1, 1}});
  EXPECT_EQ(RunReports(kOutputScreen), ReportRun::kNothingChosen);
  EXPECT_EQ(ui.choice_requests[0].second[kInputsReport], 1);
  EXPECT_EQ(ui.choice_requests[0].second[kDetailReport], 1);
  EXPECT_EQ(Options().ReportsChosen, ReportChoice({0, 0, 0}));
  for (const char* key : {"Input Report", "Summary Report", "Detailed Report"}) {
    EXPECT_EQ(IniValue(key), 0) << key;
  }
  EXPECT_TRUE(screens.empty());
  EXPECT_EQ(Scenario().CurrentOwner->colAnnualResultsRoth()->Count(), 0);  // nothing calculated

  // The next dialog opens with all boxes clear; OK with one box stores it.
  Choose(0, 1, 0);
  EXPECT_EQ(RunReports(kOutputScreen), ReportRun::kDone);
  const ReportChoice opened = ui.choice_requests[1].second;
  EXPECT_EQ(opened, ReportChoice({0, 0, 0}));
  EXPECT_EQ(IniValue("Summary Report"), 1);
  ASSERT_EQ(screens.size(), 1u);

  // The close box keeps what was read.
  ui.report_choices.push_back({ChoiceEnd::kClosed, {1, 1, 1}});
  GetReports(kOutputScreen);
  EXPECT_EQ(Options().ReportsChosen, ReportChoice({0, 1, 0}));
}

// A damaged settings file is not the person's fault: told once, the report stays chosen,
// and the choice is asked as usual.
TEST_F(ReportRunTest, ARememberedChoiceNoBoxCanTakeIsToldOnce) {
  shared_utility::ProfileFile(ProgramSettings().IniFile)
      .WriteEntry("User Preferences", "Summary Report", "3");
  for (int run = 0; run < 2; ++run) {
    ui.report_choices.push_back({ChoiceEnd::kClosed, {0, 0, 0}});
    GetReports(kOutputScreen);
    EXPECT_EQ(Options().ReportsChosen[kSummaryReport], 1);
  }
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Settings");
  EXPECT_NE(ui.messages[0].text.find("Summary Report"), std::string::npos) << ui.messages[0].text;
  EXPECT_EQ(ui.choice_requests.size(), 2u);
}

// Cash-flow tables on US Letter (52 landscape lines of 10 point, 21 rows to the first page):
// a page break after the rows at positions 20 and 40, each followed by a new heading block and
// the repeated section header, also when that row is one of the last two, which otherwise go
// out with the table's total (the new page then holds the headings and the total). No page
// of a table begins without its section header; the total never stands alone.
TEST_F(ReportRunTest, CashFlowTablesBreakAfterRowsTwentyAndForty) {
  printer.landscape_height = 52 * 240;
  const std::string total_rule = std::string(101, ' ') + GetPrintLine(10);
  for (const int records : {20, 21, 22, 40, 41, 42, 60}) {
    SCOPED_TRACE(std::to_string(records) + " records");
    const std::string count = std::to_string(records);
    const std::string estate_year = std::to_string(2010 + records - 1);
    const auto& pages = PrintDetailedReport(count.c_str(), estate_year.c_str());
    for (const char* type : {"  ROTH CASHFLOW REPORT", "  TRADITIONAL CASHFLOW REPORT"}) {
      SCOPED_TRACE(type);
      std::vector<std::vector<int>> rows;  // the years on each page of the table
      std::vector<bool> total;             // whether the page holds the table's total
      for (const Page& page : pages) {
        if (FindLine(page, type) < 0) continue;
        EXPECT_EQ(page.orientation, PageOrientation::kLandscape);
        EXPECT_EQ(page.lines.at(8), "         Roth Vs. Traditional IRA Analysis");
        EXPECT_EQ(page.lines.at(10), "  " + GetPrintLine(112));
        EXPECT_EQ(page.lines.at(12), type);
        rows.emplace_back();
        total.push_back(false);
        for (const std::string& line : page.lines) {
          if (line.rfind("  20", 0) == 0) rows.back().push_back(std::stoi(line.substr(2, 4)));
          if (line == total_rule) total.back() = true;
        }
      }
      ASSERT_FALSE(rows.empty());
      std::vector<int> years;
      for (const auto& page : rows) years.insert(years.end(), page.begin(), page.end());
      ASSERT_EQ(years.size(), static_cast<size_t>(records));
      for (int i = 0; i < records; ++i) EXPECT_EQ(years[i], 2010 + i);
      // Positions 20 and 40 are the years 2030 and 2050: each ends its page.
      for (const int year : {2030, 2050}) {
        if (year - 2010 >= records) continue;
        bool ends_a_page = false;
        for (size_t k = 0; k + 1 < rows.size(); ++k) {
          ends_a_page |= !rows[k].empty() && rows[k].back() == year;
        }
        EXPECT_TRUE(ends_a_page) << year;
      }
      EXPECT_EQ(std::count(total.begin(), total.end(), true), 1);
      EXPECT_TRUE(total.back()) << "the total ends the table";
      // The total stands alone on a page only after a break forced by the table's last row.
      if (rows.back().empty()) {
        EXPECT_TRUE(records == 21 || records == 41);
      }
    }
  }
  EXPECT_EQ(printer.FontName(), "Arial");
}

// On a shorter page (A4: 50 landscape lines, 19 rows) a table goes on to the next page under
// its headings, and no page of it holds a lone row or two: every page but a table's last
// is full.
TEST_F(ReportRunTest, AShorterPageRepeatsTheHeadingsAndLeavesNoFragments) {
  printer.landscape_height = 50 * 240;
  const auto& pages = PrintDetailedReport("50", "2059");
  for (const char* type : {"  ROTH CASHFLOW REPORT", "  TRADITIONAL CASHFLOW REPORT"}) {
    std::vector<int> rows;  // rows on each page of the table
    for (const Page& page : pages) {
      if (FindLine(page, type) < 0) continue;
      EXPECT_EQ(page.lines.at(10), "  " + GetPrintLine(112)) << type;
      EXPECT_EQ(page.lines.at(12), type);
      int count = 0;
      for (const std::string& line : page.lines) count += line.rfind("  20", 0) == 0;
      rows.push_back(count);
    }
    // 50 records: 19, 19 and 12 rows.
    EXPECT_EQ(rows, (std::vector<int>{19, 19, 12})) << type;
  }
  // Every landscape page belongs to a table and begins with its headings.
  for (const Page& page : pages) {
    if (page.orientation == PageOrientation::kLandscape) {
      EXPECT_TRUE(FindLine(page, "  ROTH CASHFLOW REPORT") >= 0 ||
                  FindLine(page, "  TRADITIONAL CASHFLOW REPORT") >= 0);
    }
  }
}

}  // namespace
}  // namespace tallowin
