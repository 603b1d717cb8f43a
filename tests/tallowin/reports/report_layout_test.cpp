// Report layout from hand-filled results: column positions, the row filter, the paragraphs
// that belong only to a rollover whose tax is paid from IRA funds, the estate sections only
// when a tax at death exceeds 1, and the Summary's wording and amounts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/run_options.h"
#include "corvessa/error.h"
#include "corvessa/owner.h"
#include "corvessa/results.h"
#include "reports/detailed_report.h"
#include "reports/routing.h"
#include "reports/summary_report.h"
#include "test_support.h"

namespace tallowin {
namespace {

using corvessa::IraAnnualResult;
using corvessa::IraAnnualResults;

// Keeps what a report hands to its destination, as the screen shows it: the title the run
// begins with, then the blocks.
class RecordingDestination : public ReportDestination {
 public:
  // Keeps the caption apart and starts text with the title, so text reads as the screen shows the
  // run (title, then blocks) while blocks holds only what a file would get.
  void Begin(const std::string& c, const std::string& title) override {
    caption = c;
    text = title;
  }
  // Appends each block to both strings; the page number and headings are ignored because these
  // tests check only the text.
  void Emit(const std::string& block, int16_t, const ReportHeadings&) override {
    text += block;
    blocks += block;
  }
  // Counted so that Detail and Summary can check that a run finishes its destination exactly once.
  void Finish() override { ++finishes; }
  std::string caption, text, blocks;
  int finishes = 0;
};

// Lines of a report as code points, so that columns count characters, not bytes; checks that
// every line ends in CR LF.
std::vector<std::u32string> Lines(const std::string& text) {
  // Decodes UTF-8 by hand: the lead byte gives the length, its low bits start the code point, and
  // each continuation byte adds six bits. For the em dash E2 80 94: 0xE2 gives n = 3 and mask
  // 0x0F, so 0x2; then (0x2 << 6) | 0x00 = 0x80; then (0x80 << 6) | 0x14 = 0x2014.
  std::vector<std::u32string> lines;
  std::u32string line;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = text[i];
    char32_t cp;
    // Below 0x80 is one byte, below 0xE0 two, below 0xF0 three, and anything higher four.
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    cp = n == 1 ? c : (c & (0xFF >> (n + 1)));
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    i += n;
    // A CR ends a line and must be followed by LF. At the end of the text, text[i] is the string's
    // terminating null, so a lone trailing CR fails here instead of reading past the end.
    if (cp == U'\r') {
      EXPECT_EQ(text[i], '\n') << "CR without LF";
      ++i;
      lines.push_back(line);
      line.clear();
    } else {
      EXPECT_NE(cp, U'\n') << "LF without CR";
      line += cp;
    }
  }
  // Text left over after the last CR LF means the report's final line was not terminated.
  EXPECT_TRUE(line.empty()) << "last line without CR LF";
  return lines;
}

// Maps each em dash to '~' and casts every other code point to one byte, so the expected texts can
// be written in ASCII; only ASCII code points come back unchanged.
std::string Narrow(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) out += c == U'\u2014' ? '~' : static_cast<char>(c);
  return out;
}

// 1-based columns first..last of a line, as text (em dashes as ~).
std::string Cols(const std::u32string& line, size_t first, size_t last) {
  // Columns are 1-based and inclusive, so Cols(a, 18, 27) returns the ten characters at indices 17
  // to 26.
  return Narrow(line.substr(first - 1, last - first + 1));
}

// Matches a substring, not a whole line, starting at line `from`; it returns -1 when nothing
// matches, which is why callers assert the result is not negative before indexing.
int Find(const std::vector<std::u32string>& lines, const std::string& text, int from = 0) {
  for (size_t i = from; i < lines.size(); ++i) {
    if (Narrow(lines[i]).find(text) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

// Counts lines, so a line holding the text twice counts once.
int Count(const std::vector<std::u32string>& lines, const std::string& text) {
  int n = 0;
  for (const auto& l : lines) n += Narrow(l).find(text) != std::string::npos;
  return n;
}

// Every figure is fixed except the type, year and opening balance. The column tests expect exactly
// these values (2,000 contribution, 12,345 income and so on), and the opening balance alone drives
// the row filter.
std::shared_ptr<IraAnnualResult> Year(corvessa::eIraType type, const std::string& yr,
                                      const std::string& balance_beg) {
  auto r = std::make_shared<IraAnnualResult>();
  r->SetIRAType(type);
  r->SetYr(yr);
  r->SetAgeOwner("59");
  r->SetAgeSpouse("7");
  r->SetBalanceBeg(balance_beg);
  r->SetContrib("2000");
  r->SetIncome("12345");
  r->SetDistribution("1234567.5");  // money form 1,234,568
  r->SetBalanceEnd("9876543");
  r->SetIraDeduction("99999");
  r->SetIraDistributionIncome("1000000");
  r->SetRolloverIncome("100000");
  r->SetTaxableIncChg("-50000");
  r->SetIncTax("-14000");
  r->SetEstTax("0");
  r->SetNetCashflow4Yr("-123456");
  return r;
}

// SetUp builds a rollover whose tax is paid from outside money, three years per alternative,
// summaries, and taxes at death of 0 and 1. With this data the default report has no IRA-funds
// paragraphs and no estate sections, and each test turns on only what it checks.
class ReportLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Options().SilentMode = true;
    auto& o = owner();
    o.BeginEdit();
    o.SetOwnerName("Pat Example");
    o.SetLine2("Second line");
    o.SetCostOfCapital("5.5");
    o.SetIsRollover(true);
    o.SetIsIRAUsed4RolloverTax(false);
    o.SetKeptInIRA("68516");
    o.SetNetRollAmt("131484");
    // Each alternative: a first year with nothing in it (always shown), a year at exactly 1
    // (filtered out), a year at 2 (shown).
    for (auto type : {corvessa::ROTH, corvessa::TRADITIONAL}) {
      auto col = std::make_shared<IraAnnualResults>();
      col->Add(Year(type, "2015", "0"));
      col->Add(Year(type, "2016", "1"));
      col->Add(Year(type, "2017", "2"));
      if (type == corvessa::ROTH)
        o.SetcolAnnualResultsRoth(col);
      else
        o.SetcolAnnualResultsRegular(col);
    }
    // The Roth cash flow of 900 is the total that ActivityAndCashflowColumns looks for under the
    // Roth cash-flow table.
    SetSummaries("900", "1000", "700", "1500");
    // Neither 0 nor 1 exceeds 1, so neither estate section appears unless a test raises these.
    SetEstateTaxes("0", "1");
  }
  corvessa::Owner& owner() { return scenario_; }

  // Replaces both summaries on every call, so each test case starts from fresh values instead of
  // the ones set before it.
  void SetSummaries(const char* roth_cf, const char* roth_npv, const char* reg_cf,
                    const char* reg_npv) {
    auto roth = std::make_shared<corvessa::IraSummary>();
    roth->SetCashflow(roth_cf);
    roth->SetNPV(roth_npv);
    auto reg = std::make_shared<corvessa::IraSummary>();
    reg->SetCashflow(reg_cf);
    reg->SetNPV(reg_npv);
    owner().SetoSummaryRoth(roth);
    owner().SetoSummaryRegular(reg);
  }

  // Both alternatives get identical estate figures and differ only in tax at death; the
  // estate-table test reads these amounts back, and 579,928 appears as the traditional total only
  // once that value is set.
  void SetEstateTaxes(const char* roth_tax, const char* reg_tax) {
    for (auto type : {corvessa::ROTH, corvessa::TRADITIONAL}) {
      auto t = std::make_shared<corvessa::TaxOnEstate>();
      t->SetIRAType(type);
      t->SetIraValueDateOfDeath("1067665");
      t->SetTaxRateEstate("35");
      t->SetEstateTax("373683");
      t->SetIRD_Income("1057665");
      t->SetIRD_Deduction("370183");
      t->SetBeneficiaryIncome("687482");
      t->SetTaxRateBeneficiary("30");
      t->SetBeneficiaryIncTax("206245");
      t->SetTaxAtDeath(type == corvessa::ROTH ? roth_tax : reg_tax);
      if (type == corvessa::ROTH)
        owner().SetoTaxOnEstateRoth(t);
      else
        owner().SetoTaxOnEstateRegular(t);
    }
  }

  // Returns the blocks only (the file's view, without title lines), split into lines.
  std::vector<std::u32string> Detail() {
    RecordingDestination d;
    RunDetailReport(scenario_, kFile, d);
    EXPECT_EQ(d.finishes, 1);
    return Lines(d.blocks);
  }
  std::vector<std::u32string> Summary() {
    RecordingDestination d;
    RunSummReport(scenario_, d);
    EXPECT_EQ(d.finishes, 1);
    return Lines(d.blocks);
  }

  // Passed as the report's file name; it shows up only in the screen caption checked by
  // ScreenGetsTitleLinesAndTheFileDoesNot.
  static constexpr const char* kFile = "/data/Plan.qvl";
  test::ProgramUnderTest program;
  ScriptedUi& ui = program.ui;
  // Tests change this owner through owner() between runs, and every Detail or Summary call reports
  // its current state.
  corvessa::Owner scenario_;
};

TEST_F(ReportLayoutTest, ActivityAndCashflowColumns) {
  auto lines = Detail();
  // In the file the report starts with the wide rule, no title lines.
  EXPECT_EQ(Narrow(lines[0]), "  " + std::string(60, '~'));
  int row = Find(lines, "  2015 ");
  ASSERT_GE(row, 0);
  const auto& a = lines[row];
  // 71 columns of fields plus a trailing blank in column 72, which the table below checks.
  ASSERT_EQ(a.size(), 72u) << Narrow(a);
  const std::pair<std::pair<int, int>, std::string> activity[] = {
      {{3, 6}, "2015"},         {{8, 10}, " 59"},         {{13, 15}, "  7"},
      {{18, 27}, "         0"}, {{29, 38}, "     2,000"}, {{40, 49}, "    12,345"},
      {{51, 60}, " 1,234,568"}, {{62, 71}, " 9,876,543"}, {{72, 72}, " "}};
  for (const auto& [cols, text] : activity) {
    EXPECT_EQ(Cols(a, cols.first, cols.second), text) << "activity columns " << cols.first;
  }
  int cash = Find(lines, "ROTH CASHFLOW REPORT");
  ASSERT_GE(cash, 0);
  // The cash-flow table's rule sits two lines above its title and spans all 112 columns.
  EXPECT_EQ(Narrow(lines[cash - 2]), std::string(112, '~'));
  // The search starts at the cash-flow title, because the activity table's 2015 row matches the
  // same text earlier.
  int crow = Find(lines, "  2015 ", cash);
  ASSERT_GE(crow, 0);
  const auto& c = lines[crow];
  ASSERT_EQ(c.size(), 112u) << Narrow(c);
  // The 2,000 contribution prints here as -2,000, since the cash-flow table shows it as money paid
  // out.
  const std::pair<std::pair<int, int>, std::string> cashflow[] = {
      {{3, 6}, "2015"},         {{8, 10}, " 59"},          {{13, 15}, "  7"},
      {{18, 24}, " 99,999"},    {{26, 35}, " 1,000,000"},  {{37, 46}, "   100,000"},
      {{48, 57}, "   -50,000"}, {{59, 67}, "  -14,000"},   {{69, 78}, " 1,234,568"},
      {{80, 89}, "    -2,000"}, {{91, 100}, "         0"}, {{102, 111}, "  -123,456"},
      {{112, 112}, " "}};
  for (const auto& [cols, text] : cashflow) {
    EXPECT_EQ(Cols(c, cols.first, cols.second), text) << "cash flow columns " << cols.first;
  }
  // The total starts in column 105 whatever its length; the rules above and below it.
  int total = Find(lines, "        900", crow);
  ASSERT_GE(total, 0);
  EXPECT_EQ(Narrow(lines[total]), std::string(104, ' ') + "900");
  // The ten-dash rule above the total spans columns 102 to 111, the net cash flow field, while the
  // total itself starts in column 105.
  EXPECT_EQ(Narrow(lines[total - 1]), std::string(101, ' ') + std::string(10, '~'));
  EXPECT_EQ(Narrow(lines[total + 1]), std::string(101, ' ') + "==========");
}

// 2015 has a balance of 0 but is shown as the first year, 2016 at exactly 1 is dropped, and 2017
// at 2 is kept.
TEST_F(ReportLayoutTest, RowFilterShowsTheFirstYearAndBalancesAboveOne) {
  auto lines = Detail();
  // Two activity tables and two cash flow tables.
  EXPECT_EQ(Count(lines, "  2015 "), 4);
  EXPECT_EQ(Count(lines, "  2016 "), 0);
  EXPECT_EQ(Count(lines, "  2017 "), 4);
}

TEST_F(ReportLayoutTest, IraFundsParagraphsOnlyForARolloverPayingFromTheIra) {
  struct Case {
    const char* label;
    bool rollover, ira_funds, expected;
  } cases[] = {{"rollover, tax from IRA funds", true, true, true},
               {"rollover, tax from outside money", true, false, false},
               {"contributions with the box left ticked", false, true, false}};
  for (const Case& k : cases) {
    // Changes the shared owner in place, so each case reruns the report on the settings it has
    // just made.
    owner().SetIsRollover(k.rollover);
    owner().SetIsIRAUsed4RolloverTax(k.ira_funds);
    auto lines = Detail();
    int para = Find(lines, "The rollover tax is to be paid from IRA funds.");
    int flows = Find(lines, "During the years where there is rollover income");
    EXPECT_EQ(para >= 0, k.expected) << k.label;
    EXPECT_EQ(flows >= 0, k.expected) << k.label;
    // Positions are checked only when the paragraphs are present; otherwise Find has returned -1.
    if (!k.expected) continue;
    // After the Roth activity table only, before the traditional one.
    EXPECT_LT(para, Find(lines, "TRADITIONAL IRA ACTIVITY REPORT")) << k.label;
    EXPECT_GT(para, Find(lines, "ROTH IRA ACTIVITY REPORT")) << k.label;
    EXPECT_EQ(Count(lines, "The rollover tax is to be paid"), 1) << k.label;
    EXPECT_EQ(Narrow(lines[para]),
              "     The rollover tax is to be paid from IRA funds. The best way to accomplish ");
    EXPECT_EQ(Narrow(lines[para + 1]),
              "    this is to retain 68,516 in the Regular IRA and rollover 131,484 to a");
    EXPECT_EQ(Narrow(lines[para + 5]),
              "    IRA distributions. With a 131,484 rollover the Regular IRA balance will be");
    EXPECT_LT(flows, Find(lines, "TRADITIONAL CASHFLOW REPORT")) << k.label;
  }
}

TEST_F(ReportLayoutTest, EstateSectionsOnlyWhenATaxAtDeathExceedsOne) {
  struct Case {
    const char* label;
    const char* roth_tax;
    const char* reg_tax;
    bool roth, reg;
  } cases[] = {{"no tax at death (0 and 1)", "0", "1", false, false},
               {"traditional only", "1", "2", false, true},
               {"both", "245664", "579928", true, true}};
  for (const Case& k : cases) {
    SetEstateTaxes(k.roth_tax, k.reg_tax);
    auto lines = Detail();
    EXPECT_EQ(Find(lines, "ROTH IRA ESTATE AND BENEFICIARY TAXES") >= 0, k.roth) << k.label;
    EXPECT_EQ(Find(lines, "TRADITIONAL IRA ESTATE AND BENEFICIARY TAXES") >= 0, k.reg) << k.label;
    EXPECT_EQ(Find(lines, "  Assumptions:") >= 0, k.roth || k.reg) << k.label;
    // This sentence belongs to the Roth estate section and appears only when that section is
    // shown.
    EXPECT_EQ(Find(lines, "There is no IRD income") >= 0, k.roth) << k.label;
  }
  // Amount columns of the estate table: 34-43 after a 31-character label, 45-54 after 42.
  auto lines = Detail();
  int at = Find(lines, "TRADITIONAL IRA ESTATE AND BENEFICIARY TAXES");
  ASSERT_GE(at, 0);
  EXPECT_EQ(Narrow(lines[at + 2]), "  IRA Balance at Death            1,067,665");
  EXPECT_EQ(Narrow(lines[at + 3]), "  Estate Tax Rate                       35%");
  EXPECT_EQ(Narrow(lines[at + 5]), "  Estate Tax                                   373,683");
  EXPECT_EQ(Narrow(lines[at + 16]), "  Estate related taxes                         579,928");
  EXPECT_EQ(Narrow(lines[at + 17]), "                                            ==========");
  // The block ends with an empty line, then the six assumption lines.
  EXPECT_EQ(Narrow(lines[at + 19]), "  Assumptions:");
  // The traditional section comes last: its Assumptions heading at at + 19 and the lines after it
  // end the report at at + 24.
  EXPECT_EQ(lines.size(), static_cast<size_t>(at + 25));
}

TEST_F(ReportLayoutTest, SummaryAmountsAndWording) {
  struct Case {
    const char* label;
    const char *roth_cf, *roth_npv, *reg_cf, *reg_npv;
    const char *roth_row, *reg_row, *savings_row, *sentence4, *sentence13;
  } cases[] = {
      {"Roth ahead: 900 against 700, NPV 1,000 against 500", "900", "1000", "700", "500",
       "  Roth IRA                                     $900      $1,000",
       "  Regular or Traditional IRA                    700         500",
       "  Savings (-Cost) For Using A Roth IRA         $200        $500",
       "  For this scenario, using a Roth IRA will result in an estimated $200 more ",
       "  an estimated net present value of $500 better than that from"},
      {"equal: $0, less and worse", "700", "500", "700", "500",
       "  Roth IRA                                     $700        $500",
       "  Regular or Traditional IRA                    700         500",
       "  Savings (-Cost) For Using A Roth IRA           $0          $0",
       "  For this scenario, using a Roth IRA will result in an estimated $0 less ",
       "  an estimated net present value of $0 worse than that from"},
      {"regular ahead by 500 on NPV, negative Roth cash flow", "-35", "1000", "1,465", "1,500",
       "  Roth IRA                                     -$35      $1,000",
       "  Regular or Traditional IRA                  1,465       1,500",
       "  Savings (-Cost) For Using A Roth IRA      -$1,500       -$500",
       "  For this scenario, using a Roth IRA will result in an estimated $1,500 less ",
       "  an estimated net present value of $500 worse than that from"},
  };
  // Savings are Roth less regular. In the third case the cash flow is -35 - 1,465 = -1,500 and the
  // NPV is 1,000 - 1,500 = -500, and the sentences state the size with "less" and "worse"; a zero
  // difference takes the same wording.
  for (const Case& k : cases) {
    SetSummaries(k.roth_cf, k.roth_npv, k.reg_cf, k.reg_npv);
    auto lines = Summary();
    // Six lines up to the first rule, five lines of table and fourteen of text.
    ASSERT_EQ(lines.size(), 6u + 5u + 14u) << k.label;
    EXPECT_EQ(Narrow(lines[0]), "  " + std::string(60, '~')) << k.label;
    EXPECT_EQ(Narrow(lines[6]), k.roth_row) << k.label;
    EXPECT_EQ(Narrow(lines[7]), k.reg_row) << k.label;
    EXPECT_EQ(Narrow(lines[9]), k.savings_row) << k.label;
    EXPECT_EQ(Narrow(lines[14]), k.sentence4) << k.label;
    // The cash flows appear in these sentences exactly as stored ("-35", "1,465"), not reformatted
    // like the table amounts.
    EXPECT_EQ(Narrow(lines[15]),
              std::string("  cash than using a regular IRA. With the Roth IRA ") + k.roth_cf +
                  " more cash")
        << k.label;
    EXPECT_EQ(Narrow(lines[16]), std::string("  should be received than paid out. With a regular "
                                             "IRA ") +
                                     k.reg_cf + " more cash")
        << k.label;
    // 5.5 is the cost of capital from SetUp.
    EXPECT_EQ(Narrow(lines[22]),
              "  of capital of 5.5%. For this scenario, a Roth IRA will result in ")
        << k.label;
    EXPECT_EQ(Narrow(lines[23]), k.sentence13) << k.label;
  }
  // Column positions: headings NET at 46, CASHFLOW at 43; rules under the fields.
  auto lines = Summary();
  EXPECT_EQ(Cols(lines[2], 46, 48), "NET");
  EXPECT_EQ(Cols(lines[3], 43, 50), "CASHFLOW");
  EXPECT_EQ(Cols(lines[5], 41, 63), std::string(11, '~') + " " + std::string(11, '~'));
  EXPECT_EQ(Cols(lines[8], 42, 51), "----------");
  EXPECT_EQ(Cols(lines[8], 54, 63), "----------");
  EXPECT_EQ(Cols(lines[10], 54, 63), "==========");
}

// An amount of eleven characters fills its field; a longer one is cut to its first eleven.
TEST_F(ReportLayoutTest, SummaryFieldsCutAtElevenCharacters) {
  SetSummaries("1234567", "0", "12345678901", "123456789012");
  auto lines = Summary();
  // $1,234,567 is ten characters, so it gets one leading blank.
  EXPECT_EQ(Cols(lines[6], 41, 51), " $1,234,567");
  // 12,345,678,901 is cut to its first eleven characters "12,345,678,", and 123,456,789,012 is cut
  // to "123,456,789"; column 52 between them stays blank.
  EXPECT_EQ(Cols(lines[7], 41, 63), "12,345,678, 123,456,789");
}

TEST_F(ReportLayoutTest, ScreenGetsTitleLinesAndTheFileDoesNot) {
  RecordingDestination screen;
  RunSummReport(scenario_, screen);
  EXPECT_EQ(screen.caption, "Roth Vs. Regular IRA Analysis Summary");
  // The screen's title lines come before the first rule; the Summary adds two empty lines after
  // its title, and the Detailed Analysis adds none.
  EXPECT_EQ(screen.text.substr(0, screen.text.find("\u2014")),
            "  Pat Example\r\n  Second line\r\n  Roth Vs. Regular IRA Analysis Summary\r\n"
            "\r\n\r\n  ");
  RecordingDestination detail;
  RunDetailReport(scenario_, kFile, detail);
  EXPECT_EQ(detail.caption, "Detailed Analysis Report - /data/Plan.qvl");
  EXPECT_EQ(detail.text.substr(0, detail.text.find("\u2014")),
            "  Pat Example\r\n  Second line\r\n  Roth Vs. Traditional IRA Analysis\r\n  ");
  // The file gets the blocks alone: the report starts with its rule.
  EXPECT_EQ(detail.blocks.substr(0, detail.blocks.find("\u2014")), "  ");
}

TEST(RoutingTest, RulesAndAlignment) {
  // A zero or negative length gives no rule at all.
  EXPECT_EQ(GetPrintLine(0), "");
  EXPECT_EQ(GetPrintLine(-3), "");
  std::string sixty;
  for (int i = 0; i < 60; ++i) sixty += "\u2014";
  EXPECT_EQ(GetPrintLine(60), sixty);
  EXPECT_EQ(RightAlign("700", 11), "        700");
  // RightAlign pads on the left up to the width and keeps only the first characters of longer
  // text.
  EXPECT_EQ(RightAlign("12345678901", 11), "12345678901");
  EXPECT_EQ(RightAlign("123456789012", 11), "12345678901");
}

// A report that cannot be appended (a device in the file's place) is a file access failure
// naming the file and the reason, and the device is left alone.
TEST(RoutingTest, FailedAppendIsReported) {
  // /dev/full stands in for the report file. The test expects Emit to return normally and the
  // failure to come from Finish.
  FileDestination full("/dev/full");
  full.Emit("  a report\r\n", 1, {});
  try {
    full.Finish();
    FAIL() << "no failure";
  } catch (const corvessa::Error& e) {
    EXPECT_EQ(e.number(), corvessa::err::kPathFileAccess);
    EXPECT_NE(e.description().find("/dev/full is not a regular file"), std::string::npos)
        << e.description();
  }
}

}  // namespace
}  // namespace tallowin
