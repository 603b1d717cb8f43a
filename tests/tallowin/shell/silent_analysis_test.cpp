// The silent what-if runs of the built program, end to end: map cells picked at random
// against full silent runs of scenario files with the cells' inputs, and a batch folder of
// good, failing and odd files, each row and the exit status as documented.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "corvessa/break_even.h"
#include "corvessa/owner.h"
#include "csv_reader.h"
#include "test_support.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;

using test::CsvColumns;
using test::CsvRecord;
using test::CsvWholeNumber;
using test::ParseCsv;
using test::ReadFile;
using test::WriteFile;

std::string Example(const std::string& name) {
  return std::string(VANTRELL_SOURCE_DIR "/examples/") + name;
}

class SilentAnalysisTest : public ::testing::Test {
 protected:
  test::ProgramRun Run(const std::vector<std::string>& args) {
    return test::RunProgram(VANTRELL_TALLOWIN_EXE, args, dir_);
  }
  std::string File(const std::string& name) const { return scratch_.File(name); }

  // The summary rows of the scenario file's silent run, as its yearly CSV file gives them:
  // for "Roth" and "Regular", the "Cashflow" and the "NPV".
  using Summaries = std::map<std::string, std::map<std::string, std::string>>;
  Summaries SilentSummaries(const std::string& scenario) {
    const std::string csv = File("yearly.csv");
    const test::ProgramRun run = Run({"/silent", "/input", scenario, "/csv", csv});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    const std::vector<CsvRecord> rows = ParseCsv(ReadFile(csv));
    auto col = CsvColumns(rows.at(0));
    Summaries summaries;
    for (const CsvRecord& row : rows) {
      if (row[col["Record"]] != "Summary") continue;
      for (const char* figure : {"Cashflow", "NPV"}) {
        summaries[row[col["Alternative"]]][figure] = row[col[figure]];
      }
    }
    return summaries;
  }

  test::ScratchFolder scratch_{"silent_analysis"};
  const fs::path dir_ = scratch_.path();
};

// Cells of the silent map, picked at random, each against a silent run of a scenario file
// written with that cell's two inputs: the same NPVs to the unit, and their difference.
TEST_F(SilentAnalysisTest, MapCellsAgreeWithFullSilentRuns) {
  const struct {
    const char* label;
    const char* example;
    std::vector<std::string> axes;  // after the file name; none for the default map
    size_t cells;                   // the map's cells
  } kMaps[] = {
      {"the default map", "rollover_ira_funds_penalty.qvl", {}, 41 * 41},
      {"a year across and an amount down",
       "rollover_outside_money.qvl",
       {"retirementyear", "2030", "2040", "6", "ROLLOVERAMOUNT", "10,000", "400,000", "5"},
       30},
      {"contributions: their amount and the estate year",
       "contributions_fixed_withdrawal.qvl",
       {"ContribAnnualAmount", "500", "9,000", "4", "EstateTaxYr", "2050", "2090", "5"},
       20},
  };
  // The cells are picked from a fixed seed, so that a failing run can be repeated.
  constexpr unsigned kSeed = 20261215;
  std::cout << "cells picked with seed " << kSeed << "\n";
  std::mt19937 random(kSeed);
  SCOPED_TRACE("seed " + std::to_string(kSeed));
  for (const auto& map : kMaps) {
    SCOPED_TRACE(map.label);
    const std::string grid_file = File("grid.csv");
    std::vector<std::string> args = {"/silent", "/input", Example(map.example), "/sensitivity",
                                     grid_file};
    args.insert(args.end(), map.axes.begin(), map.axes.end());
    const test::ProgramRun run = Run(args);
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<CsvRecord> rows = ParseCsv(ReadFile(grid_file));
    ASSERT_EQ(rows.size(), map.cells + 1);
    const CsvRecord& header = rows[0];
    auto col = CsvColumns(header);
    std::uniform_int_distribution<size_t> pick(1, map.cells);
    for (int n = 0; n < 4; ++n) {
      const CsvRecord& cell = rows[pick(random)];
      SCOPED_TRACE(header[0] + "=" + cell[0] + " " + header[1] + "=" + cell[1]);
      ASSERT_EQ(cell[col["Status"]], "OK") << cell[col["Reason"]];
      corvessa::Owner owner;
      owner.Load(Example(map.example));
      owner.BeginEdit();
      owner.LetProperty(header[0], cell[0]);
      owner.LetProperty(header[1], cell[1]);
      const std::string scenario = File("cell.qvl");
      owner.ApplyEdit(scenario);
      Summaries silent = SilentSummaries(scenario);
      const std::string& roth = silent["Roth"]["NPV"];
      const std::string& regular = silent["Regular"]["NPV"];
      EXPECT_EQ(cell[col["RothNPV"]], roth);
      EXPECT_EQ(cell[col["RegularNPV"]], regular);
      EXPECT_EQ(CsvWholeNumber(cell[col["Difference"]]),
                CsvWholeNumber(roth) - CsvWholeNumber(regular));
    }
  }
}

// Refused axes, as any usage error: status 2 and nothing written, the other files included.
TEST_F(SilentAnalysisTest, RefusedAxesWriteNothing) {
  const std::string grid = File("grid.csv");
  const std::string report = File("report.txt");
  const std::string yearly = File("yearly.csv");
  const std::vector<std::string> kAxes[] = {
      {"NoSuchInput", "0", "1", "2", "ROR", "0", "12", "41"},
      {"ROR", "0", "x", "41", "TaxRateCurrent", "0", "60", "41"},
      {"ROR", "0", "12", "41", "ror", "0", "12", "41"},                // the same input twice
      {"ROR", "0", "12", "41", "ContribAnnualAmount", "0", "1", "2"},  // unused by a rollover
      {"ROR", "0", "12", "0", "TaxRateCurrent", "0", "60", "41"},      // no values
  };
  for (const auto& axes : kAxes) {
    SCOPED_TRACE(axes[0] + " " + axes[4]);
    for (const std::string& file : {grid, report, yearly}) WriteFile(file, "before\r\n");
    std::vector<std::string> args = {
        "/silent", "/input",       Example("rollover_ira_funds_penalty.qvl"),
        "/output", report,         "/csv",
        yearly,    "/sensitivity", grid};
    args.insert(args.end(), axes.begin(), axes.end());
    const test::ProgramRun run = Run(args);
    EXPECT_EQ(run.status, kExitUsage) << run.err;
    EXPECT_NE(run.err, "");
    for (const std::string& file : {grid, report, yearly}) EXPECT_EQ(ReadFile(file), "before\r\n");
  }
}

// A folder of good, failing and odd files: one row each, in the order of their names, with
// the figures of a full calculation or the reason there are none; exit status 8 when some
// failed, 0 when none did; nothing in the folder written.
TEST_F(SilentAnalysisTest, BatchFolderOfGoodFailingAndOddFiles) {
  const fs::path folder = dir_ / "plans";
  fs::create_directories(folder / "x.qvl");
  fs::copy_file(Example("rollover_outside_money.qvl"), folder / "b good.qvl");
  fs::copy_file(Example("contributions_fixed_withdrawal.qvl"), folder / "A.QVL");
  // An example with one entry changed.
  auto variant = [&](const char* example, const std::string& entry, const std::string& now,
                     const char* name) {
    std::string text = ReadFile(Example(example));
    text.replace(text.find(entry), entry.size(), now);
    WriteFile(folder / name, text);
  };
  variant("rollover_ira_funds_penalty.qvl", "Start Retirement=2040", "Start Retirement=2020",
          "checks.qvl");
  variant("rollover_ira_funds_penalty.qvl", "Rollover Amt=200,000", "Rollover Amt=abc",
          "number.qvl");
  // An amount beyond the currency range overflows in the checks: a row like any other.
  variant("rollover_ira_funds_penalty.qvl", "Rollover Amt=200,000",
          "Rollover Amt=1,000,000,000,000,000", "huge.qvl");
  // Contributions that would start after the estate tax year: no year to report, as the
  // silent run of the same file says.
  variant("contributions_fixed_withdrawal.qvl", "Start Contrib=2027", "Start Contrib=2200",
          "no years.qvl");
  const test::ProgramRun alone =
      Run({"/silent", "/input", (folder / "no years.qvl").string(), "/output", File("r.txt")});
  EXPECT_EQ(alone.status, kExitCalcFailed) << alone.err;
  EXPECT_NE(alone.err.find("The calculation gives no years to report: the analysis starts in "
                           "2200, after the estate tax year"),
            std::string::npos)
      << alone.err;
  WriteFile(folder / "old.qvl", "[General]\r\nName=Old\r\n");
  fs::copy_file(fs::path(VANTRELL_TEST_DATA) / "summary_difference_overflow.qvl",
                folder / "overflow.qvl");
  ASSERT_EQ(::mkfifo((folder / "fifo.qvl").c_str(), 0600), 0);
  WriteFile(folder / "notes.txt", "not a scenario\r\n");
  // Every entry of the folder with the time it was last written (a FIFO is left unopened).
  const auto listing = [&folder] {
    std::map<std::string, fs::file_time_type> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
      entries[entry.path().filename().string()] =
          entry.is_fifo() ? fs::file_time_type{} : fs::last_write_time(entry.path());
    }
    return entries;
  };
  const auto before = listing();

  const std::string summary = File("summary.csv");
  const test::ProgramRun run = Run({"/silent", "/batch", folder.string(), "/CSV", summary});
  EXPECT_EQ(run.status, kExitSomeFailed) << run.err;
  EXPECT_NE(run.err.find("8 of 10 scenario files have no figures"), std::string::npos) << run.err;
  const std::vector<CsvRecord> rows = ParseCsv(ReadFile(summary));
  ASSERT_EQ(rows.size(), 11u);
  auto col = CsvColumns(rows[0]);
  const struct {
    const char* file;
    const char* status;
    const char* message;  // part of the message
  } kExpected[] = {
      {"A.QVL", "OK", ""},
      {"b good.qvl", "OK", ""},
      {"checks.qvl", "Input check failed", "The retirement year is too early."},
      {"fifo.qvl", "Not read", "Not a regular file: a FIFO."},
      {"huge.qvl", "Input check failed", "Rollover Amount: 1,000,000,000,000,000 is out of range."},
      {"no years.qvl", "Calculation failed", "The calculation gives no years to report"},
      {"number.qvl", "Not read", "its \"Rollover Amt\" entry in [Contributions] is not a number"},
      {"old.qvl", "Old version", "1998 version"},
      {"overflow.qvl", "Calculation failed", "Overflow"},
      {"x.qvl", "Not read", "Not a regular file: a folder."},
  };
  for (size_t i = 0; i < std::size(kExpected); ++i) {
    const CsvRecord& row = rows[i + 1];
    SCOPED_TRACE(kExpected[i].file);
    ASSERT_EQ(row.size(), rows[0].size());
    EXPECT_EQ(row[col["File"]], kExpected[i].file);
    EXPECT_EQ(row[col["Status"]], kExpected[i].status);
    EXPECT_NE(row[col["Message"]].find(kExpected[i].message), std::string::npos)
        << row[col["Message"]];
    if (row[col["Status"]] != "OK") {
      for (const char* empty : {"RothNPV", "RegularNPV", "Difference", "BreakEvenRate"}) {
        EXPECT_EQ(row[col[empty]], "") << empty;
      }
      continue;
    }
    EXPECT_EQ(row[col["Message"]], "");
    corvessa::Owner owner;
    owner.Load((folder / kExpected[i].file).string());
    owner.Calculate();
    EXPECT_EQ(row[col["Owner"]], owner.OwnerName());
    // The same figures as the file's own silent run gives in its yearly CSV file.
    Summaries silent = SilentSummaries((folder / kExpected[i].file).string());
    EXPECT_EQ(row[col["RothCashflow"]], silent["Roth"]["Cashflow"]);
    EXPECT_EQ(row[col["RegularCashflow"]], silent["Regular"]["Cashflow"]);
    EXPECT_EQ(row[col["RothNPV"]], silent["Roth"]["NPV"]);
    EXPECT_EQ(row[col["RegularNPV"]], silent["Regular"]["NPV"]);
    EXPECT_EQ(CsvWholeNumber(row[col["Difference"]]),
              CsvWholeNumber(silent["Roth"]["NPV"]) - CsvWholeNumber(silent["Regular"]["NPV"]));
    const corvessa::BreakEven found = corvessa::FindBreakEvenRetirementRate(owner);
    ASSERT_EQ(found.outcome, corvessa::BreakEven::Outcome::kFound);
    EXPECT_EQ(row[col["BreakEvenRate"]], corvessa::RateHundredthsText(found.rate_hundredths));
    EXPECT_EQ(row[col["BreakEven"]], corvessa::BreakEvenSentence(found));
    // The contribution example's sentence says what its Roth alternative does.
    EXPECT_TRUE(row[col["BreakEven"]].ends_with(
        owner.IsRollover() ? "(converting to the Roth IRA pays above it)"
                           : "(contributing to the Roth IRA pays above it)"))
        << row[col["BreakEven"]];
  }
  // Nothing in the folder was written, added or removed.
  EXPECT_EQ(listing(), before);

  // Only good files: 0. An empty folder: the header alone, 0.
  const fs::path good = dir_ / "good";
  fs::create_directories(good / "empty");
  fs::copy_file(Example("rollover_outside_money.qvl"), good / "one.qvl");
  EXPECT_EQ(Run({"/silent", "/batch", good.string(), "/csv", summary}).status, kExitOk);
  EXPECT_EQ(ParseCsv(ReadFile(summary)).size(), 2u);
  EXPECT_EQ(Run({"/silent", "/batch", (good / "empty").string(), "/csv", summary}).status, kExitOk);
  EXPECT_EQ(ParseCsv(ReadFile(summary)), std::vector<CsvRecord>{rows[0]});
}

// A long map shows how far it is on a terminal, never in a file, and Ctrl+C stops it with
// nothing written.
TEST_F(SilentAnalysisTest, LongMapShowsProgressOnATerminalAndStopsOnCtrlC) {
  const std::string span = std::string(VANTRELL_TEST_DATA) + "/kill_run_span.qvl";
  const std::string grid = File("grid.csv");
  const test::ProgramRun to_file = Run({"/silent", "/input", span, "/sensitivity", grid, "ROR", "0",
                                        "12", "3", "TaxRateCurrent", "0", "60", "3"});
  EXPECT_EQ(to_file.status, kExitOk) << to_file.err;
  EXPECT_EQ(to_file.err, "");
  fs::remove(grid);

  // On a terminal: stopped as soon as it shows it has begun.
  int terminal = -1;
  const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::execl(VANTRELL_TALLOWIN_EXE, "tallowin", "/silent", "/input", span.c_str(), "/sensitivity",
            grid.c_str(), "ROR", "0", "12", "201", "TaxRateCurrent", "0", "60", "201", nullptr);
    ::_exit(127);
  }
  std::string shown;
  char buffer[256];
  bool interrupted = false;
  for (;;) {
    const ssize_t got = ::read(terminal, buffer, sizeof buffer);
    if (got <= 0) break;  // the program has ended and closed the terminal
    shown.append(buffer, static_cast<size_t>(got));
    if (!interrupted && shown.find("scenarios calculated") != std::string::npos) {
      interrupted = ::kill(child, SIGINT) == 0;
    }
  }
  ::close(terminal);
  int raw = 0;
  ASSERT_EQ(::waitpid(child, &raw, 0), child);
  EXPECT_TRUE(interrupted) << shown;
  ASSERT_TRUE(WIFEXITED(raw)) << shown;
  EXPECT_EQ(WEXITSTATUS(raw), kExitInterrupted) << shown;
  EXPECT_NE(shown.find("\rSensitivity map: "), std::string::npos) << shown;
  EXPECT_NE(shown.find("no file was written"), std::string::npos) << shown;
  EXPECT_FALSE(fs::exists(grid));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"stderr.txt"});
}

// A batch that cannot start changes nothing: no such folder (3), a file for a folder (3),
// a summary that would go into the folder (2), a summary that is not a regular file (7).
TEST_F(SilentAnalysisTest, BatchRefusals) {
  const fs::path folder = dir_ / "plans";
  fs::create_directories(folder / "sub");
  fs::copy_file(Example("rollover_outside_money.qvl"), folder / "one.qvl");
  WriteFile(folder / "inside.csv", "before\r\n");
  ASSERT_EQ(::mkfifo((dir_ / "fifo.csv").c_str(), 0600), 0);
  const std::string summary = File("summary.csv");
  WriteFile(summary, "before\r\n");
  const struct {
    const char* label;
    std::vector<std::string> args;
    int status;
    const char* message;
  } kCases[] = {
      {"no such folder",
       {"/silent", "/batch", (dir_ / "none").string(), "/csv", summary},
       kExitInputMissing,
       "is not an existing folder"},
      {"a file for a folder",
       {"/silent", "/batch", (folder / "one.qvl").string(), "/csv", summary},
       kExitInputMissing,
       "is not an existing folder"},
      {"summary in the folder",
       {"/silent", "/batch", folder.string(), "/csv", (folder / "inside.csv").string()},
       kExitUsage,
       "would be written in the batch folder"},
      {"summary in a folder below it",
       {"/silent", "/batch", folder.string(), "/csv", (folder / "sub" / "s.csv").string()},
       kExitUsage,
       "would be written in the batch folder"},
      {"summary that is a FIFO",
       {"/silent", "/batch", folder.string(), "/csv", (dir_ / "fifo.csv").string()},
       kExitOutputFailed,
       "is not a regular file"},
  };
  for (const auto& c : kCases) {
    const test::ProgramRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status) << c.label << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.label << "\n" << run.err;
  }
  EXPECT_EQ(ReadFile(summary), "before\r\n");
  EXPECT_EQ(ReadFile(folder / "inside.csv"), "before\r\n");
  EXPECT_FALSE(fs::exists(folder / "sub" / "s.csv"));
}

}  // namespace
}  // namespace tallowin
