// The yearly results CSV: its fields against the calculated records, quoting and formula
// neutralising, the summaries against the NPV, and the silent run's /csv switch end to end.
#include "reports/yearly_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../../corvessa/engine_test_support.h"
#include "app/exit_codes.h"
#include "corvessa/break_even.h"
#include "corvessa/c_calcs.h"
#include "corvessa/owner.h"
#include "csv_reader.h"
#include "test_support.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;
using test::CsvColumns;
using test::CsvRecord;
using test::CsvWholeNumber;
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

// An amount as the reports print it ("1,234,567", "-61,659"), without its group separators:
// the CSV file gives the same figure as a plain number.
std::string Unseparated(std::string printed) {
  std::erase(printed, ',');
  return printed;
}

// The scenario the calculation's own tests work by hand (a 2010 conversion of 100,000 without
// the spread, 10 % growth, three payout years from 2011, estate tax in 2013, a 5 % cost of
// capital): its CSV rows, figure by figure, and the summaries.
TEST(YearlyCsvTest, HandWorkedScenarioRowByRow) {
  auto owner = corvessa::engine_test::MakeScenario({{"OwnerDOB", "6/15/1950"},
                                                    {"SpouseDOB", "2/29/1952"},
                                                    {"OwnerName", "Hand Worked"},
                                                    {"RolloverAmount", "100000"},
                                                    {"RolloverYr", "2010"},
                                                    {"ROR", "10"},
                                                    {"CostOfCapital", "5"},
                                                    {"RetirementYear", "2011"},
                                                    {"RetirementPayoutYrs", "3"},
                                                    {"TaxRateCurrent", "25"},
                                                    {"TaxRateInRetirement", "20"},
                                                    {"TaxRateEstate", "40"},
                                                    {"TaxRateBeneficiary", "30"},
                                                    {"EstateTaxYr", "2013"}});
  owner->SetIsUsingMultiYrSpread(false);
  corvessa::c_calcs::RothCalcMaster(*owner);
  const std::vector<Row> rows = ParseCsv(YearlyResultsCsv(*owner));
  ASSERT_GE(rows.size(), 11u);
  std::map<std::string, size_t> col = CsvColumns(rows[0]);
  const std::vector<std::string> kColumns = {"Record",
                                             "Alternative",
                                             "Year",
                                             "AgeOwner",
                                             "AgeSpouse",
                                             "BalanceBeg",
                                             "Contrib",
                                             "Income",
                                             "Distribution",
                                             "BalanceEnd",
                                             "IraDistributionIncome",
                                             "RolloverIncome",
                                             "TaxableIncChg",
                                             "IncTax",
                                             "EstTax",
                                             "NetCashflow4Yr",
                                             "PresentValue",
                                             "Cashflow",
                                             "NPV"};
  // 2011 and 2012 pay out a third and then a half of the balance, taxed at 20 %; 2013 is the
  // estate-tax year: the whole account is paid, the regular IRA's less 25,733 of tax at death
  // (40 % estate tax, then 30 % on what is left after the deduction), the Roth's less 17,747.
  // The Roth pays 25 % of the 100,000 converted in 2010. Present values at 5 %: each year's
  // net cash flow divided by 1.05 once, twice, three times (the first year as it is), to the
  // dollar; the summaries add them up.
  const std::vector<std::vector<std::string>> kExpected = {
      {"Year", "Regular", "2010", "60", "58", "100000", "0", "10000", "0", "110000", "0", "0", "0",
       "0", "0", "0", "0", "", ""},
      {"Year", "Regular", "2011", "61", "59", "110000", "0", "11000", "40333", "80667", "40333",
       "0", "40333", "-8067", "0", "32266", "30730", "", ""},
      {"Year", "Regular", "2012", "62", "60", "80667", "0", "8067", "44367", "44367", "44367", "0",
       "44367", "-8873", "0", "35494", "32194", "", ""},
      {"Year", "Regular", "2013", "63", "61", "44367", "0", "0", "44367", "0", "0", "0", "0", "0",
       "25733", "18634", "16097", "", ""},
      {"Year", "Roth", "2010", "60", "58", "100000", "0", "10000", "0", "110000", "0", "100000",
       "100000", "-25000", "0", "-25000", "-25000", "", ""},
      {"Year", "Roth", "2011", "61", "59", "110000", "0", "11000", "40333", "80667", "40333", "0",
       "40333", "-8067", "0", "32266", "30730", "", ""},
      {"Year", "Roth", "2012", "62", "60", "80667", "0", "8067", "44367", "44367", "44367", "0",
       "44367", "-8873", "0", "35494", "32194", "", ""},
      {"Year", "Roth", "2013", "63", "61", "44367", "0", "0", "44367", "0", "44367", "0", "44367",
       "-8873", "17747", "17747", "15331", "", ""},
      {"Summary", "Regular", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "86394",
       "79021"},
      {"Summary", "Roth", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "60507",
       "53255"},
  };
  for (size_t r = 0; r < kExpected.size(); ++r) {
    const Row& row = rows[r + 1];
    ASSERT_EQ(row.size(), rows[0].size());
    SCOPED_TRACE(row[col["Record"]] + " " + row[col["Alternative"]] + " " + row[col["Year"]]);
    EXPECT_EQ(row[col["Owner"]], "Hand Worked");
    for (size_t c = 0; c < kColumns.size(); ++c) {
      EXPECT_EQ(row[col[kColumns[c]]], kExpected[r][c]) << kColumns[c];
    }
  }
}

TEST(YearlyCsvTest, EveryYearAndSummaryAgainstTheRecords) {
  auto owner = Calculated("rollover_ira_funds_penalty.qvl");
  const std::vector<Row> rows = ParseCsv(YearlyResultsCsv(*owner));
  const auto& regular = *owner->colAnnualResultsRegular();
  const auto& roth = *owner->colAnnualResultsRoth();
  // The years, the two summaries, then the break-even row last.
  ASSERT_EQ(rows.size(), 1u + regular.Count() + roth.Count() + 3u);
  ASSERT_EQ(rows[0], YearlyCsvColumns());
  std::map<std::string, size_t> col = CsvColumns(rows[0]);
  for (const Row& row : rows) ASSERT_EQ(row.size(), rows[0].size());

  // Each figure is the one the reports print, without its group separators.
  bool saw_negative = false;
  size_t r = 1;
  for (const auto* records : {&regular, &roth}) {
    int64_t pv_sum = 0;
    int64_t cashflow_sum = 0;
    for (const auto& item : *records) {
      const Row& row = rows[r++];
      SCOPED_TRACE(row[col["Alternative"]] + " " + item->Yr());
      EXPECT_EQ(row[col["Record"]], "Year");
      EXPECT_EQ(row[col["Owner"]], "Lee Example");
      EXPECT_EQ(row[col["Alternative"]], item->IRAType() == corvessa::ROTH ? "Roth" : "Regular");
      EXPECT_EQ(row[col["Year"]], item->Yr());
      EXPECT_EQ(row[col["AgeOwner"]], item->AgeOwner());
      EXPECT_EQ(row[col["BalanceBeg"]], Unseparated(item->BalanceBeg()));
      EXPECT_EQ(row[col["Income"]], Unseparated(item->Income()));
      EXPECT_EQ(row[col["Distribution"]], Unseparated(item->Distribution()));
      EXPECT_EQ(row[col["BalanceEnd"]], Unseparated(item->BalanceEnd()));
      EXPECT_EQ(row[col["NonDedBalanceEnd"]], Unseparated(item->NonDedBalanceEnd()));
      EXPECT_EQ(row[col["RolloverIncome"]], Unseparated(item->RolloverIncome()));
      EXPECT_EQ(row[col["TaxableIncChg"]], Unseparated(item->TaxableIncChg()));
      EXPECT_EQ(row[col["IncTax"]], Unseparated(item->IncTax()));
      EXPECT_EQ(row[col["EstTax"]], Unseparated(item->EstTax()));
      EXPECT_EQ(row[col["NetCashflow4Yr"]], Unseparated(item->NetCashflow4Yr()));
      EXPECT_EQ(row[col["Cashflow"]], "");
      for (const std::string& field : row) {
        EXPECT_EQ(field.find(','), std::string::npos);
        EXPECT_NE(field.rfind("'", 0), 0u) << "a number was neutralised: " << field;
        if (field.rfind("-", 0) == 0) saw_negative = true;
      }
      pv_sum += CsvWholeNumber(row[col["PresentValue"]]);
      cashflow_sum += CsvWholeNumber(row[col["NetCashflow4Yr"]]);
    }
    // The summary row: the totals the Summary report prints, and they are the sums of the
    // years' present values and net cash flows written above it.
    const auto& summary = records == &regular ? *owner->oSummaryRegular() : *owner->oSummaryRoth();
    const Row& total = rows[rows.size() - (records == &regular ? 3 : 2)];
    EXPECT_EQ(total[col["Record"]], "Summary");
    EXPECT_EQ(total[col["Year"]], "");
    EXPECT_EQ(total[col["NPV"]], Unseparated(summary.NPV()));
    EXPECT_EQ(total[col["Cashflow"]], Unseparated(summary.Cashflow()));
    EXPECT_EQ(CsvWholeNumber(total[col["NPV"]]), pv_sum);
    EXPECT_EQ(CsvWholeNumber(total[col["Cashflow"]]), cashflow_sum);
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
    const char* wording;          // part of the sentence
  } kCases[] = {
      {"a rate", "rollover_ira_funds_penalty.qvl", "",
       " % (converting to the Roth IRA pays above it)"},
      {"a rate with contributions", "contributions_fixed_withdrawal.qvl", "",
       " % (contributing to the Roth IRA pays above it)"},
      // Retirement after the estate-tax year: the rate is never applied, so no rate.
      {"no rate", "rollover_ira_funds_penalty.qvl", "2060",
       "No break-even tax rate in retirement: "},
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
    EXPECT_TRUE(std::any_of(last.begin(), last.end(), [&](const std::string& field) {
      return field.find(c.wording) != std::string::npos;
    }));
    EXPECT_EQ(last[col["Record"]], "BreakEven");
    EXPECT_EQ(last[col["Owner"]], owner->OwnerName());
    EXPECT_EQ(rows[rows.size() - 2][col["Record"]], "Summary");
    const corvessa::BreakEven found = corvessa::FindBreakEvenRetirementRate(*owner);
    EXPECT_EQ(last[col["Cashflow"]], corvessa::BreakEvenSentence(found));
    if (found.outcome == corvessa::BreakEven::Outcome::kFound) {
      saw_rate = true;
      EXPECT_EQ(last[col["NPV"]], corvessa::RateHundredthsText(found.rate_hundredths));
      EXPECT_EQ(last[col["Alternative"]], found.roth_ahead_above ? "Roth" : "Regular");
    } else {
      saw_none = true;
      EXPECT_EQ(last[col["NPV"]], "");
      EXPECT_EQ(last[col["Alternative"]], "");
    }
    for (const char* empty : {"Year", "BalanceEnd", "PresentValue"}) {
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
  const std::string good = std::string(VANTRELL_SOURCE_DIR "/examples/rollover_outside_money.qvl");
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
