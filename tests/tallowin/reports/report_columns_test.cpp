// The report columns over many scenarios made up from a fixed seed: every shown row of the
// activity and cash-flow tables holds each figure in its own columns, and the summary's
// amounts sit in theirs. A silent run of a scenario that reports every year from 2015 to
// 32767, which once took tens of minutes because each row copied the whole report so far.
// And a Summary whose difference of the alternatives leaves the currency range: the overflow
// error, never a wrong figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../corvessa/scenario_generator.h"
#include "app/exit_codes.h"
#include "app/program.h"
#include "app/run_options.h"
#include "corvessa/c_calcs.h"
#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "reports/detailed_report.h"
#include "reports/summary_report.h"
#include "shared_utility/error_reporter.h"
#include "shell/main_mod.h"
#include "test_support.h"

namespace tallowin {
namespace {

using corvessa::Currency;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kScenarios = 60;
#else
constexpr int kScenarios = 300;
#endif

class MemoryDestination : public ReportDestination {
 public:
  void Emit(const std::string& block, int16_t, const ReportHeadings&) override { text += block; }
  std::string text;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  for (size_t end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2) {
    lines.push_back(text.substr(pos, end - pos));
  }
  return lines;
}

// A figure in columns `from` to `to` (counted from 1): right-aligned there, or its first
// characters when it is wider than the field.
struct Column {
  size_t from;
  size_t to;
  std::string text;
};

void ExpectColumns(const std::string& line, size_t length, const std::vector<Column>& columns) {
  ASSERT_EQ(line.size(), length) << line;
  std::string blanks(length, ' ');
  for (const Column& c : columns) {
    const size_t width = c.to - c.from + 1;
    const std::string field = line.substr(c.from - 1, width);
    const std::string expected = c.text.size() <= width
                                     ? std::string(width - c.text.size(), ' ') + c.text
                                     : c.text.substr(0, width);
    EXPECT_EQ(field, expected) << "columns " << c.from << "-" << c.to << " of [" << line << "]";
    blanks.replace(c.from - 1, width, field);
  }
  EXPECT_EQ(line, blanks) << "text outside the columns";
}

// An amount as the reports print it ("1,068,247", "-61,659", "$983,727", "-$84,520"), read
// digit by digit; fails the test on any other text.
int64_t PrintedAmount(const std::string& text) {
  size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  if (i < text.size() && text[i] == '$') ++i;
  int64_t value = 0;
  size_t digits = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    const size_t left = text.size() - i;  // the characters from here to the end
    if (c == ',' && digits > 0 && left % 4 == 0) continue;
    if (c < '0' || c > '9' || (digits > 0 && left % 4 == 0)) {
      ADD_FAILURE() << "not a printed amount: [" << text << "]";
      return 0;
    }
    value = value * 10 + (c - '0');
    ++digits;
  }
  if (digits == 0) ADD_FAILURE() << "not a printed amount: [" << text << "]";
  return negative ? -value : value;
}

// An amount printed as the reports print it, with a dollar sign or without: a minus sign
// first, then the digits in groups of three.
std::string Printed(int64_t value, bool dollar) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return (value < 0 ? "-" : "") + std::string(dollar ? "$" : "") + text;
}

// A payment shown as a negative cash flow: the amount printed with the other sign.
std::string Negated(const std::string& printed) {
  return Printed(-PrintedAmount(printed), false);
}

// The records a table shows: the first, and later ones while their account holds more than 1
// at the start of the year.
std::vector<const corvessa::IraAnnualResult*> Shown(const corvessa::IraAnnualResults& records) {
  std::vector<const corvessa::IraAnnualResult*> shown;
  for (int i = 1; i <= records.Count(); ++i) {
    const auto& r = *records.Item(i);
    if (i == 1 || PrintedAmount(r.BalanceBeg()) > 1) shown.push_back(&r);
  }
  return shown;
}

size_t Find(const std::vector<std::string>& lines, const std::string& title) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == title) return i;
  }
  ADD_FAILURE() << "no line " << title;
  return lines.size();
}

void CheckActivity(const std::vector<std::string>& lines, const std::string& title,
                   const corvessa::IraAnnualResults& records) {
  const size_t first_row = Find(lines, title) + 6;
  const auto shown = Shown(records);
  ASSERT_LE(first_row + shown.size(), lines.size());
  for (size_t k = 0; k < shown.size(); ++k) {
    const auto& r = *shown[k];
    ExpectColumns(lines[first_row + k], 72,
                  {{3, 6, r.Yr()},
                   {8, 10, r.AgeOwner()},
                   {13, 15, r.AgeSpouse()},
                   {18, 27, r.BalanceBeg()},
                   {29, 38, r.Contrib()},
                   {40, 49, r.Income()},
                   {51, 60, r.Distribution()},
                   {62, 71, r.BalanceEnd()}});
  }
  EXPECT_EQ(lines[first_row + shown.size()], "") << title << ": a row too many";
}

// Checks a cash-flow table; returns its total as printed under it.
int64_t CheckCashflows(const std::vector<std::string>& lines, const std::string& title,
                       const corvessa::IraAnnualResults& records,
                       const corvessa::IraSummary& summary) {
  const size_t first_row = Find(lines, title) + 9;
  const auto shown = Shown(records);
  if (first_row + shown.size() + 2 > lines.size()) {
    ADD_FAILURE() << title << ": too few lines";
    return 0;
  }
  int64_t net = 0;
  for (size_t k = 0; k < shown.size(); ++k) {
    const auto& r = *shown[k];
    ExpectColumns(lines[first_row + k], 112,
                  {{3, 6, r.Yr()},
                   {8, 10, r.AgeOwner()},
                   {13, 15, r.AgeSpouse()},
                   {18, 24, r.IraDeduction()},
                   {26, 35, r.IraDistributionIncome()},
                   {37, 46, r.RolloverIncome()},
                   {48, 57, r.TaxableIncChg()},
                   {59, 67, r.IncTax()},
                   {69, 78, r.Distribution()},
                   {80, 89, Negated(r.Contrib())},
                   {91, 100, Negated(r.EstTax())},
                   {102, 111, r.NetCashflow4Yr()}});
    net += PrintedAmount(r.NetCashflow4Yr());
  }
  // The total starts in column 105 whatever its length; it adds up every year's net cash flow
  // (the years a table leaves out have none).
  EXPECT_EQ(lines[first_row + shown.size()], std::string(101, ' ') + GetPrintLine(10));
  const std::string& total = lines[first_row + shown.size() + 1];
  EXPECT_EQ(total, std::string(104, ' ') + summary.Cashflow());
  const int64_t printed_total = PrintedAmount(total.substr(std::min<size_t>(104, total.size())));
  if (shown.size() == static_cast<size_t>(records.Count())) {
    EXPECT_EQ(printed_total, net) << title;
  }
  return printed_total;
}

// The Summary's amounts in their columns: the cash flows are the totals the Detailed
// Analysis prints under its cash-flow tables, the NPVs those calculated, and the savings line
// the Roth figure less the regular one. The Roth and savings lines carry a dollar sign.
void CheckSummary(const std::vector<std::string>& lines, const corvessa::Owner& o,
                  int64_t roth_cashflow, int64_t regular_cashflow) {
  ASSERT_EQ(lines.size(), 25u);
  // The NPVs as the calculation stores them: whole dollars, plain digits.
  auto stored = [](const std::string& text) {
    size_t used = 0;
    const int64_t value = std::stoll(text, &used);
    EXPECT_EQ(used, text.size()) << "not whole dollars: " << text;
    return value;
  };
  const int64_t roth_npv = stored(o.oSummaryRoth()->StoredNPV());
  const int64_t regular_npv = stored(o.oSummaryRegular()->StoredNPV());
  ExpectColumns(lines[6], 63,
                {{3, 10, "Roth IRA"},
                 {41, 51, Printed(roth_cashflow, true)},
                 {53, 63, Printed(roth_npv, true)}});
  ExpectColumns(lines[7], 63,
                {{3, 28, "Regular or Traditional IRA"},
                 {41, 51, Printed(regular_cashflow, false)},
                 {53, 63, Printed(regular_npv, false)}});
  ExpectColumns(lines[9], 63,
                {{3, 38, "Savings (-Cost) For Using A Roth IRA"},
                 {41, 51, Printed(roth_cashflow - regular_cashflow, true)},
                 {53, 63, Printed(roth_npv - regular_npv, true)}});
}

class ReportColumnsTest : public ::testing::Test {
 protected:
  void SetUp() override { Options().SilentMode = true; }
  test::ProgramUnderTest program;
  ScriptedUi& ui_ = program.ui;
};

TEST_F(ReportColumnsTest, GeneratedScenarios) {
  corvessa::scenarios::ScenarioGenerator generator(4345);
  for (int n = 0; n < kScenarios && !HasFailure(); ++n) {
    corvessa::scenarios::Generated g = generator.Next();
    SCOPED_TRACE("scenario " + std::to_string(n) + ": " + g.label);
    auto owner = std::shared_ptr<corvessa::Owner>(std::move(g.owner));
    corvessa::c_calcs::RothCalcMaster(*owner);
    MemoryDestination detail;
    MemoryDestination summary;
    RunDetailReport(*owner, "", detail);
    RunSummReport(*owner, summary);

    const std::vector<std::string> lines = Lines(detail.text);
    CheckActivity(lines, "  ROTH IRA ACTIVITY REPORT", *owner->colAnnualResultsRoth());
    CheckActivity(lines, "  TRADITIONAL IRA ACTIVITY REPORT", *owner->colAnnualResultsRegular());
    const int64_t roth_total = CheckCashflows(
        lines, "  ROTH CASHFLOW REPORT", *owner->colAnnualResultsRoth(), *owner->oSummaryRoth());
    const int64_t regular_total =
        CheckCashflows(lines, "  TRADITIONAL CASHFLOW REPORT", *owner->colAnnualResultsRegular(),
                       *owner->oSummaryRegular());
    CheckSummary(Lines(summary.text), *owner, roth_total, regular_total);
  }
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ReportColumnsTest, SilentRunReportingEveryYearTo32767) {
  const test::ScratchFolder scratch("long_span");
  const std::string output = scratch.File("long_span.txt");
  const std::string input = std::string(VANTRELL_TEST_DATA) + "/long_span_every_year_shown.qvl";
  const int status = Main({"/silent", "/input", input, "/output", output}, [] {
    ADD_FAILURE() << "not a silent run";
    return 1;
  });
  EXPECT_EQ(status, kExitOk);
  const std::string text = test::ReadFile(output);

  // Every year from 2015 to 32767 in each of the four tables: the balance falls by the
  // withdrawal of 1 a year from 2040 and never reaches 1.
  const std::vector<std::string> lines = Lines(text);
  size_t rows = 0;
  for (const std::string& line : lines) {
    if (line.size() > 8 && line.compare(0, 2, "  ") == 0 && std::isdigit(line[2]) &&
        line.find_first_not_of("0123456789", 2) >= 6) {
      ++rows;
    }
  }
  EXPECT_EQ(rows, 4u * (32767 - 2015 + 1));
  // The Roth's last year: 99,969,273 at the start, all of it paid out at death.
  EXPECT_NE(text.find("\r\n  32767           99,969,273          0          0 99,969,273 "
                      "         0 \r\n"),
            std::string::npos);
}

TEST_F(ReportColumnsTest, SummaryDifferenceBeyondTheRangeIsAnOverflow) {
  auto owner = std::make_shared<corvessa::Owner>();
  owner->Load(std::string(VANTRELL_TEST_DATA) + "/summary_difference_overflow.qvl");
  owner->Calculate();
  // Each total fits (the Roth's conversion income earns a tax saving at -99 %, the regular
  // payout is taxed at 199.99 %), their difference does not.
  const Currency roth = Currency::FromText(owner->oSummaryRoth()->Cashflow());
  const Currency regular = Currency::FromText(owner->oSummaryRegular()->Cashflow());
  EXPECT_GT(roth, Currency::FromUnits(790'000'000'000'000));
  EXPECT_LT(regular, Currency::FromUnits(-390'000'000'000'000));
  std::ostringstream reported;
  ProgramReporter() = std::make_unique<shared_utility::ErrorReporter>();
  ProgramReporter()->setErrorStream(&reported);
  MemoryDestination summary;
  try {
    RunSummReport(*owner, summary);
    ADD_FAILURE() << "the report was written: " << summary.text;
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, kExitCalcFailed);
  }
  EXPECT_EQ(summary.text, "");
  EXPECT_NE(reported.str().find("Error Number: 6"), std::string::npos) << reported.str();
  EXPECT_NE(reported.str().find("SummaryReport.RunSummReport"), std::string::npos);
}

}  // namespace
}  // namespace tallowin
