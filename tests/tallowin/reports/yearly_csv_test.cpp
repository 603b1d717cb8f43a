// The yearly results CSV: its fields against the calculated records, quoting and formula
// neutralising, the summaries against the NPV, and the silent run's /csv switch end to end.
#include "reports/yearly_csv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "corvessa/break_even.h"
#include "corvessa/error.h"
#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "csv_reader.h"
#include "test_support.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;
using test::CsvRecord;
using Row = CsvRecord;
using test::ParseCsv;

using test::ReadFile;

std::shared_ptr<corvessa::Owner> Calculated(const std::string& example,
                                            const std::string& name = "") {
  auto owner = std::make_shared<corvessa::Owner>();
  owner->Load(std::string(VANTRELL_SOURCE_DIR "/examples/") + example);
  if (!name.empty()) {
    owner->BeginEdit();
    owner->SetOwnerName(name);
  }
  owner->Calculate();
  return owner;
}

// The plain number of a stored amount, independently of the exporter: the amount's value
// with no group separators.
std::string Plain(const std::string& stored) {
  return corvessa::Currency::FromText(stored).Text();
}

TEST(YearlyCsvTest, EveryYearAndSummaryAgainstTheRecords) {
  auto owner = Calculated("rollover_ira_funds_penalty.qvl");
  const std::vector<Row> rows = ParseCsv(YearlyResultsCsv(*owner));
  const auto& regular = *owner->colAnnualResultsRegular();
  const auto& roth = *owner->colAnnualResultsRoth();
  // The years, the two summaries, then the break-even row last.
  ASSERT_EQ(rows.size(), 1u + regular.Count() + roth.Count() + 3u);
  ASSERT_EQ(rows[0], YearlyCsvColumns());
  std::map<std::string, size_t> col;
  for (size_t c = 0; c < rows[0].size(); ++c) col[rows[0][c]] = c;
  for (const Row& row : rows) ASSERT_EQ(row.size(), rows[0].size());

  bool saw_negative = false;
  size_t r = 1;
  for (const auto* records : {&regular, &roth}) {
    corvessa::Currency pv_sum;
    for (const auto& item : *records) {
      const Row& row = rows[r++];
      SCOPED_TRACE(row[col["Alternative"]] + " " + item->Yr());
      EXPECT_EQ(row[col["Record"]], "Year");
      EXPECT_EQ(row[col["Owner"]], "Lee Example");
      EXPECT_EQ(row[col["Alternative"]], item->IRAType() == corvessa::ROTH ? "Roth" : "Regular");
      EXPECT_EQ(row[col["Year"]], item->Yr());
      EXPECT_EQ(row[col["AgeOwner"]], item->AgeOwner());
      EXPECT_EQ(row[col["BalanceBeg"]], Plain(item->StoredBalanceBeg()));
      EXPECT_EQ(row[col["Income"]], Plain(item->StoredIncome()));
      EXPECT_EQ(row[col["Distribution"]], Plain(item->StoredDistribution()));
      EXPECT_EQ(row[col["BalanceEnd"]], Plain(item->StoredBalanceEnd()));
      EXPECT_EQ(row[col["NonDedBalanceEnd"]], Plain(item->StoredNonDedBalanceEnd()));
      EXPECT_EQ(row[col["RolloverIncome"]], Plain(item->StoredRolloverIncome()));
      EXPECT_EQ(row[col["TaxableIncChg"]], Plain(item->StoredTaxableIncChg()));
      EXPECT_EQ(row[col["IncTax"]], Plain(item->StoredIncTax()));
      EXPECT_EQ(row[col["EstTax"]], Plain(item->StoredEstTax()));
      EXPECT_EQ(row[col["NetCashflow4Yr"]], Plain(item->StoredNetCashflow4Yr()));
      EXPECT_EQ(row[col["Cashflow"]], "");
      for (const std::string& field : row) {
        EXPECT_EQ(field.find(','), std::string::npos);
        EXPECT_NE(field.rfind("'", 0), 0u) << "a number was neutralised: " << field;
        if (field.rfind("-", 0) == 0) saw_negative = true;
      }
      pv_sum += corvessa::Currency::FromText(row[col["PresentValue"]]);
    }
    // The summary row: the engine's totals, and its NPV is the sum of the years' present
    // values written above it.
    const auto& summary = records == &regular ? *owner->oSummaryRegular() : *owner->oSummaryRoth();
    const Row& total = rows[rows.size() - (records == &regular ? 3 : 2)];
    EXPECT_EQ(total[col["Record"]], "Summary");
    EXPECT_EQ(total[col["Year"]], "");
    EXPECT_EQ(total[col["NPV"]], Plain(summary.StoredNPV()));
    EXPECT_EQ(total[col["Cashflow"]], Plain(summary.StoredCashflow()));
    EXPECT_EQ(total[col["NPV"]], pv_sum.Text());
  }
  EXPECT_TRUE(saw_negative) << "the example should have a tax as a negative number";
}

// The last row gives the break-even tax rate in retirement as the search finds it, or
// leaves the rate empty and says why; the rows above it stay as they were.
TEST(YearlyCsvTest, BreakEvenRowComesLast) {
  const struct {
    const char* label;
    const char* example;
    const char* retirement_year;  // "" keeps the example's
  } kCases[] = {
      {"a rate", "rollover_ira_funds_penalty.qvl", ""},
      {"a rate with contributions", "contributions_fixed_withdrawal.qvl", ""},
      // Retirement after the estate-tax year: the rate is never applied, so no rate.
      {"no rate", "rollover_ira_funds_penalty.qvl", "2060"},
  };
  bool saw_rate = false;
  bool saw_none = false;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    auto owner = Calculated(c.example);
    if (*c.retirement_year) {
      owner->BeginEdit();
      owner->SetRetirementYear(c.retirement_year);
      owner->Calculate();
    }
    const std::vector<Row> rows = ParseCsv(YearlyResultsCsv(*owner));
    std::map<std::string, size_t> col;
    for (size_t i = 0; i < rows[0].size(); ++i) col[rows[0][i]] = i;
    const Row& last = rows.back();
    ASSERT_EQ(last.size(), rows[0].size());
    EXPECT_EQ(last[col["Record"]], "BreakEven");
    EXPECT_EQ(last[col["Owner"]], owner->OwnerName());
    EXPECT_EQ(rows[rows.size() - 2][col["Record"]], "Summary");
    const corvessa::BreakEven found = corvessa::FindBreakEvenRetirementRate(*owner);
    EXPECT_EQ(last[col["BreakEven"]], corvessa::BreakEvenSentence(found));
    if (found.outcome == corvessa::BreakEven::Outcome::kFound) {
      saw_rate = true;
      EXPECT_EQ(last[col["BreakEvenRate"]], corvessa::RateHundredthsText(found.rate_hundredths));
      EXPECT_EQ(last[col["Alternative"]], found.roth_ahead_above ? "Roth" : "Regular");
    } else {
      saw_none = true;
      EXPECT_EQ(last[col["BreakEvenRate"]], "");
      EXPECT_EQ(last[col["Alternative"]], "");
    }
    for (const char* empty : {"Year", "BalanceEnd", "PresentValue", "Cashflow", "NPV"}) {
      EXPECT_EQ(last[col[empty]], "") << empty;
    }
  }
  EXPECT_TRUE(saw_rate && saw_none);
}

// Text that a spreadsheet would run as a formula gets a quote mark in front; a comma or a
// quote in a name is quoted as RFC 4180 asks.
TEST(YearlyCsvTest, NamesAreQuotedAndNeutralised) {
  const struct {
    const char* name;
    const char* field;  // as read back
    const char* raw;    // as written in the file
  } kCases[] = {
      {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")",
       "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"+1 555", "'+1 555", "'+1 555"},
      {"-5", "'-5", "'-5"},
      {"@SUM(A1)", "'@SUM(A1)", "'@SUM(A1)"},
      {"Smith, Jo", "Smith, Jo", "\"Smith, Jo\""},
      {"Zoë Ünal", "Zoë Ünal", "Zoë Ünal"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto owner = Calculated("rollover_outside_money.qvl", c.name);
    const std::string text = YearlyResultsCsv(*owner);
    const std::vector<Row> rows = ParseCsv(text);
    ASSERT_GE(rows.size(), 3u);
    for (size_t r = 1; r < rows.size(); ++r) EXPECT_EQ(rows[r][1], c.field);
    EXPECT_NE(text.find("\r\nYear," + std::string(c.raw) + ",Regular,"), std::string::npos);
  }
}

class CsvRunTest : public ::testing::Test {
 protected:
  int Run(const std::vector<std::string>& args) {
    const test::ProgramRun run = test::RunProgram(VANTRELL_TALLOWIN_EXE, args, dir_);
    err_ = run.err;
    return run.status;
  }

  test::ScratchFolder scratch_{"csv"};
  const fs::path dir_ = scratch_.path();
  std::string err_;
};

TEST_F(CsvRunTest, SilentRunWritesTheCsvBesideOrWithoutTheReports) {
  const std::string example = "rollover_2010_spread";
  const std::string input = std::string(VANTRELL_SOURCE_DIR "/examples/") + example + ".qvl";
  const std::string expected_csv = YearlyResultsCsv(*Calculated(example + ".qvl"));

  // With /output: the reports as before, and the CSV (switch and extension in capitals).
  const fs::path report = dir_ / "report.txt";
  const fs::path csv = dir_ / "My Results.CSV";
  ASSERT_EQ(Run({"/silent", "/input", input, "/output", report.string(), "/CSV", csv.string()}),
            kExitOk)
      << err_;
  EXPECT_EQ(ReadFile(report),
            ReadFile(std::string(VANTRELL_SOURCE_DIR "/examples/") + example + ".txt"));
  EXPECT_EQ(ReadFile(csv), expected_csv);

  // /csv alone: only the CSV, replacing what the file held.
  const fs::path only = dir_ / "only.csv";
  test::WriteFile(only, "old text that is longer than nothing\n");
  ASSERT_EQ(Run({"/silent", "/input", input, "/csv", only.string()}), kExitOk) << err_;
  EXPECT_EQ(ReadFile(only), expected_csv);
  EXPECT_EQ(err_, "");
  // No temporary file is left beside it.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) files += entry.is_regular_file();
  EXPECT_EQ(files, 4);  // report.txt, My Results.CSV, only.csv, stderr.txt
}

TEST_F(CsvRunTest, FailuresLeaveTheCsvAsItWas) {
  const std::string good =
      std::string(VANTRELL_SOURCE_DIR "/examples/rollover_outside_money.qvl");
  const fs::path csv = dir_ / "kept.csv";
  const std::string before = "earlier,export\r\n";
  // A scenario that fails the input checks: the retirement year before the rollover year.
  std::string text = ReadFile(good);
  const std::string retire = "Start Retirement=";
  const size_t at = text.find(retire);
  ASSERT_NE(at, std::string::npos);
  text.replace(at + retire.size(), 4, "1990");
  const fs::path failing = dir_ / "failing.qvl";
  test::WriteFile(failing, text);

  const struct {
    const char* label;
    std::vector<std::string> args;
    int status;
  } kCases[] = {
      {"inputs that fail the checks",
       {"/silent", "/input", failing.string(), "/csv", csv.string()},
       kExitChecksFailed},
      {"missing folder",
       {"/silent", "/input", good, "/csv", (dir_ / "no such folder" / "r.csv").string()},
       kExitOutputFailed},
      {"missing scenario",
       {"/silent", "/input", (dir_ / "none.qvl").string(), "/csv", csv.string()},
       kExitInputMissing},
  };
  for (const auto& c : kCases) {
    test::WriteFile(csv, before);
    EXPECT_EQ(Run(c.args), c.status) << c.label << "\n" << err_;
    EXPECT_NE(err_, "") << c.label;
    EXPECT_EQ(ReadFile(csv), before) << c.label;
  }
}

}  // namespace
}  // namespace tallowin
