// The sensitivity map's CSV file: the row of every cell with its two input values, status,
// NPVs and reason, quoting and formula neutralising, and a file that is replaced whole or not
// at all.
#include "reports/sensitivity_csv.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "corvessa/error.h"
#include "corvessa/money.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;
using corvessa::Currency;
using corvessa::WhatIfResult;

// Checks the sensitivity map's CSV text and the file writer that stores it. The helpers build
// calculated or failed cells and a 2 by 2 grid. The text test fixes the header, the order of rows,
// the number format, the status words, and the quoting of a reason that starts a formula. The file
// tests run in a folder of their own for each process and test. They check that an older file
// gives way to exactly the new text, and that a FIFO or a folder is refused with a path access
// error that names it.
WhatIfResult Calculated(int64_t roth, int64_t regular) {
  WhatIfResult cell;
  cell.status = WhatIfResult::Status::kCalculated;
  cell.roth_npv = Currency::FromUnits(roth);
  cell.regular_npv = Currency::FromUnits(regular);
  // The difference is Roth minus regular, so 150000 and 152500 give the -2500 that the first
  // expected row holds.
  cell.difference = cell.roth_npv - cell.regular_npv;
  return cell;
}

WhatIfResult Failed(WhatIfResult::Status status, std::string reason) {
  WhatIfResult cell;
  cell.status = status;
  // Only the status and reason are set; the NPV and difference fields stay default and come out
  // empty in the expected rows.
  cell.reason = std::move(reason);
  return cell;
}

// Two values of the tax rate in retirement across (one with decimals, one negative, as an
// axis may hold them) and two retirement years down.
corvessa::SensitivityGrid SmallGrid() {
  corvessa::SensitivityGrid grid;
  grid.across_input = corvessa::FindWhatIfInput("TaxRateInRetirement");
  grid.down_input = corvessa::FindWhatIfInput("RetirementYear");
  grid.across_values = {2735, -50};
  grid.down_values = {2030, 2031};
  // Cells run across first: the first two are the 2030 row at 27.35 and -0.5, the last two the
  // 2031 row, matching the expected CSV order.
  grid.cells = {Calculated(150000, 152500), Calculated(7, 7),
                Failed(WhatIfResult::Status::kCheckFailed, "=HYPERLINK(\"x\"), said the check"),
                Failed(WhatIfResult::Status::kNotRun, "")};
  return grid;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SensitivityCsvTest, OneRowPerCellRowAfterRow) {
  EXPECT_EQ(SensitivityGridCsv(SmallGrid()),
            "TaxRateInRetirement,RetirementYear,Status,RothNPV,RegularNPV,Difference,Reason\r\n"
            "27.35,2030,OK,150000,152500,-2500,\r\n"
            "-0.5,2030,OK,7,7,0,\r\n"
            "27.35,2031,Input check failed,,,,\"'=HYPERLINK(\"\"x\"\"), said the check\"\r\n"
            "-0.5,2031,Not run,,,,\r\n");
}

TEST(SensitivityCsvTest, StatusWords) {
  const std::pair<WhatIfResult::Status, const char*> cases[] = {
      {WhatIfResult::Status::kNotRun, "Not run"},
      {WhatIfResult::Status::kCalculated, "OK"},
      {WhatIfResult::Status::kCheckFailed, "Input check failed"},
      {WhatIfResult::Status::kCalculationFailed, "Calculation failed"}};
  for (const auto& [status, text] : cases) EXPECT_EQ(WhatIfStatusText(status), text);
}

class SensitivityCsvFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel runs and separate tests out of each other's
    // folders; the removal clears what an earlier run left.
    dir_ = fs::temp_directory_path() /
           ("sensitivity_csv_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(SensitivityCsvFileTest, ReplacesTheFileWhole) {
  const fs::path file = dir_ / "map.csv";
  std::ofstream(file) << "an older, longer file that must not show through at its end\n";
  WriteSensitivityGridCsv(SmallGrid(), file.string());
  EXPECT_EQ(ReadFile(file), SensitivityGridCsv(SmallGrid()));
  // Only the target remains in the folder after the write, so no side file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(SensitivityCsvFileTest, RefusesWhatIsNotARegularFile) {
  const fs::path fifo = dir_ / "map.csv";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The FIFO and then the folder itself are each used as the target; both must throw rather than
  // return.
  for (const fs::path& target : {fifo, dir_}) {
    try {
      WriteSensitivityGridCsv(SmallGrid(), target.string());
      ADD_FAILURE() << target << " was written";
    } catch (const corvessa::Error& e) {
      EXPECT_EQ(e.number(), corvessa::err::kPathFileAccess);
      EXPECT_NE(e.description().find(target.string()), std::string::npos) << e.description();
    }
  }
  // The refused write leaves the FIFO in place as a FIFO.
  EXPECT_TRUE(fs::is_fifo(fifo));
}

}  // namespace
}  // namespace tallowin
