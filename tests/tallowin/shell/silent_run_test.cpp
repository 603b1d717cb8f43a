// The built program run silently, end to end: the examples against their stored reports,
// appending twice, and the bad-input table (each a clear message on standard error, a
// non-zero exit, no hang, and an output file untouched or holding whole reports only).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "test_support.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::WriteFile;

using RunResult = test::ProgramRun;

class SilentRunTest : public ::testing::Test {
 protected:
  // Runs the program with these arguments, without a display: the silent run needs none.
  RunResult Run(const std::vector<std::string>& args) {
    return test::RunProgram(VANTRELL_TALLOWIN_EXE, args, dir_);
  }

  fs::path Example(const std::string& name) {
    return fs::path(VANTRELL_SOURCE_DIR) / "examples" / name;
  }

  test::ScratchFolder scratch_{"silent"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(SilentRunTest, ExamplesGiveTheirStoredReports) {
  int examples = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(VANTRELL_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() != ".qvl") continue;
    ++examples;
    const fs::path out = dir_ / (entry.path().stem().string() + ".txt");
    RunResult r = Run({"/silent", "/input", entry.path().string(), "/output", out.string()});
    EXPECT_EQ(r.status, kExitOk) << entry.path() << ": " << r.err;
    EXPECT_EQ(r.err, "") << entry.path();
    fs::path expected = entry.path();
    expected.replace_extension(".txt");
    EXPECT_EQ(ReadFile(out), ReadFile(expected)) << entry.path();
  }
  EXPECT_GE(examples, 4);
}

// Text already in the file stays in front; a second run adds a second, identical set.
TEST_F(SilentRunTest, AppendingTwiceKeepsBothRuns) {
  const fs::path in = Example("rollover_outside_money.qvl");
  const fs::path out = dir_ / "My Reports.TXT";
  WriteFile(out, "earlier text\r\n");
  // Switches and extension in capitals; the file names keep their case and blanks.
  ASSERT_EQ(Run({"/SILENT", "/Input", in.string(), "/OUTPUT", out.string()}).status, kExitOk);
  const std::string once = ReadFile(out);
  ASSERT_EQ(Run({"/silent", "/input", in.string(), "/output", out.string()}).status, kExitOk);
  const std::string reports = once.substr(std::string("earlier text\r\n").size());
  EXPECT_EQ(ReadFile(out), once + reports);
  // Detailed Analysis first, then the Summary, each followed by one extra CR LF.
  EXPECT_LT(reports.find("ROTH IRA ACTIVITY REPORT"), reports.find("NET PRESENT"));
  EXPECT_NE(reports.find("distribution over a number of years.\r\n\r\n"), std::string::npos);
  EXPECT_EQ(reports.substr(reports.size() - 26), "  using a regular IRA.\r\n\r\n");
}

// "Pay Rollover Tax Using IRA Funds" left ticked on a contribution scenario changes nothing:
// the reports are those of the stored example, without the IRA-funds paragraphs.
TEST_F(SilentRunTest, TickLeftOverFromARolloverChangesNothing) {
  const fs::path example = Example("contributions_fixed_withdrawal.qvl");
  std::string text = ReadFile(example);
  const std::string clear = "IRA Funds 4 Tax=False";
  ASSERT_NE(text.find(clear), std::string::npos);
  text.replace(text.find(clear), clear.size(), "IRA Funds 4 Tax=True");
  const fs::path ticked = dir_ / "ticked.qvl";
  WriteFile(ticked, text);
  const fs::path out = dir_ / "ticked.txt";
  RunResult r = Run({"/silent", "/input", ticked.string(), "/output", out.string()});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  fs::path expected = example;
  expected.replace_extension(".txt");
  EXPECT_EQ(ReadFile(out), ReadFile(expected));
}

// Scenario files for the bad-input table, written beside the output.
const char* const kGoodScenario =
    "[General]\r\nName=Bad Input\r\nMin Req ROR=5\r\n"
    "[Contributions]\r\nROR=6\r\nRollover=True\r\nIRA Funds 4 Tax=False\r\n"
    "Rollover Year=2015\r\nRollover Amt=%AMOUNT%\r\nSpread Tax=False\r\n"
    "Nondeductible IRA=0\r\nYearly Contrib=0\r\n"
    "[Distributions]\r\nStart Retirement=%RETIRE%\r\nDist from Roth=True\r\nDist Yrs=10\r\n"
    "Dist Amt=0\r\nDist Over Fixed Num of Yrs=True\r\n"
    "[Tax]\r\nCurr Rate=28\r\nEst Rate=40\r\nRetire Rate=25\r\nBene Rate=28\r\n"
    "Est Tax Yr=2050\r\n; padding so that the file is not taken for a 1998 one\r\n";

std::string Scenario(const std::string& amount, const std::string& retire = "2035") {
  std::string text = kGoodScenario;
  text.replace(text.find("%AMOUNT%"), 8, amount);
  text.replace(text.find("%RETIRE%"), 8, retire);
  return text;
}

TEST_F(SilentRunTest, BadInputTable) {
  const std::string before = "earlier report\r\n";
  WriteFile(dir_ / "good.qvl", Scenario("100,000"));
  WriteFile(dir_ / "old.qvl", "[General]\r\nName=Old\r\n");
  WriteFile(dir_ / "bad number.qvl", Scenario("abc"));
  WriteFile(dir_ / "empty.qvl", "");
  std::string basis = Scenario("100,000");
  basis.replace(basis.find("Nondeductible IRA=0"), 19, "Nondeductible IRA=150,000");
  WriteFile(dir_ / "basis.qvl", basis);
  WriteFile(dir_ / "cut.qvl", "[General]\r\nVer=QVL2011.10\r\nName=Cut Short\r\n[Contr");
  WriteFile(dir_ / "overflow.qvl", Scenario("900,000,000,000,000"));
  WriteFile(dir_ / "checks.qvl", Scenario("100,000", "2020"));
  fs::create_directories(dir_ / "folder.txt");
  ASSERT_EQ(::mkfifo((dir_ / "fifo.txt").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir_ / "fifo.qvl").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", dir_ / "device.csv");
  fs::create_symlink(dir_ / "nothing.csv", dir_ / "dangling.csv");
  WriteFile(dir_ / "huge.qvl", Scenario("100,000") + std::string(2 << 20, ';'));
  fs::copy_file(fs::path(VANTRELL_TEST_DATA) / "summary_difference_overflow.qvl",
                dir_ / "summary overflow.qvl");
  const std::string good = (dir_ / "good.qvl").string();
  const std::string out = (dir_ / "out.txt").string();

  struct Row {
    const char* label;
    std::vector<std::string> args;
    int status;
    std::string message;  // part of what standard error must hold
    std::string output;   // the file written to, when it should stay untouched
  } rows[] = {
      {"missing input file",
       {"/silent", "/input", (dir_ / "none.qvl").string(), "/output", out},
       kExitInputMissing,
       "none.qvl does not exist.",
       out},
      {"missing /input", {"/silent", "/output", out}, kExitUsage, "/input", out},
      {"missing /output", {"/silent", "/input", good}, kExitUsage, "/output", ""},
      {"output folder that does not exist",
       {"/silent", "/input", good, "/output", (dir_ / "no such folder" / "r.txt").string()},
       kExitOutputFailed,
       "no such folder does not exist.",
       ""},
      {"output folder that cannot take a file",
       {"/silent", "/input", good, "/output", "/proc/tallowin_report.txt"},
       kExitOutputFailed,
       "/proc",
       ""},
      {"output name that is a folder",
       {"/silent", "/input", good, "/output", (dir_ / "folder.txt").string()},
       kExitOutputFailed,
       "folder.txt is not a regular file",
       ""},
      {"output name that is a FIFO: refused, never waited on",
       {"/silent", "/input", good, "/output", (dir_ / "fifo.txt").string()},
       kExitOutputFailed,
       "fifo.txt is not a regular file",
       ""},
      {"CSV name that is a link to a device",
       {"/silent", "/input", good, "/csv", (dir_ / "device.csv").string()},
       kExitOutputFailed,
       "device.csv is not a regular file",
       ""},
      {"CSV name that is a link to nothing",
       {"/silent", "/input", good, "/csv", (dir_ / "dangling.csv").string()},
       kExitOutputFailed,
       "dangling.csv is a link to a missing file",
       ""},
      {"scenario that is a FIFO",
       {"/silent", "/input", (dir_ / "fifo.qvl").string(), "/output", out},
       kExitLoadFailed,
       "fifo.qvl is not a regular file",
       out},
      {"scenario far larger than any real one",
       {"/silent", "/input", (dir_ / "huge.qvl").string(), "/output", out},
       kExitLoadFailed,
       "huge.qvl is larger than 1024 KB",
       out},
      {"1998-version file",
       {"/silent", "/input", (dir_ / "old.qvl").string(), "/output", out},
       kExitLoadFailed,
       "File Compatibility Warning",
       out},
      {"a value that is not a number: the entry is named",
       {"/silent", "/input", (dir_ / "bad number.qvl").string(), "/output", out},
       kExitLoadFailed,
       "WARNING: " + (dir_ / "bad number.qvl").string() +
           " cannot be read: its \"Rollover Amt\" entry in [Contributions] is not a number "
           "(\"abc\").",
       out},
      {"an empty file is no scenario file",
       {"/silent", "/input", (dir_ / "empty.qvl").string(), "/output", out},
       kExitLoadFailed,
       "WARNING: " + (dir_ / "empty.qvl").string() + " is not a scenario file.",
       out},
      {"a file of this version cut short is incomplete, not a 1998 file",
       {"/silent", "/input", (dir_ / "cut.qvl").string(), "/output", out},
       kExitLoadFailed,
       "WARNING: " + (dir_ / "cut.qvl").string() +
           " is incomplete: it has no \"Optional Line\" entry in [General].",
       out},
      {"a nondeductible part larger than the rollover fails the checks",
       {"/silent", "/input", (dir_ / "basis.qvl").string(), "/output", out},
       kExitChecksFailed,
       "WARNING: The nondeductible part of the rollover should not be larger than the rollover "
       "amount.",
       out},
      {"a calculation that overflows",
       {"/silent", "/input", (dir_ / "overflow.qvl").string(), "/output", out},
       kExitCalcFailed,
       "Error Type:        Overflow",
       out},
      {"a calculation that overflows, for the CSV file alone: the same message",
       {"/silent", "/input", (dir_ / "overflow.qvl").string(), "/csv", (dir_ / "r.csv").string()},
       kExitCalcFailed,
       "Error Type:        Overflow",
       ""},
      {"inputs that fail the checks",
       {"/silent", "/input", (dir_ / "checks.qvl").string(), "/output", out},
       kExitChecksFailed,
       "WARNING: The retirement year is too early.",
       out},
      {"a Summary difference out of range: neither report is appended",
       {"/silent", "/input", (dir_ / "summary overflow.qvl").string(), "/output", out},
       kExitCalcFailed,
       "SummaryReport.RunSummReport",
       out},
      {"a CSV name that only holds its extension earlier",
       {"/silent", "/input", good, "/csv", (dir_ / "keep.csv.bak").string()},
       kExitUsage,
       "does not end in .csv",
       ""},
      {"a misspelt switch",
       {"/silnet", "/input", good, "/output", out},
       kExitUsage,
       "\"/silnet\" is not a switch",
       out},
      {"no /silent and no display: said, not a crash",
       {"/input", good, "/output", out},
       kExitFailure,
       "no display: start the windows from a desktop, or use /silent",
       out},
  };
  for (const Row& row : rows) {
    if (!row.output.empty()) WriteFile(row.output, before);
    RunResult r = Run(row.args);
    EXPECT_EQ(r.status, row.status) << row.label << "\n" << r.err;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << row.label << "\n" << r.err;
    // Nobody is there to answer a question.
    EXPECT_EQ(r.err.find("Do you want"), std::string::npos) << row.label << "\n" << r.err;
    if (!row.output.empty()) {
      EXPECT_EQ(ReadFile(row.output), before) << row.label;
    }
  }
  EXPECT_FALSE(fs::exists("/proc/tallowin_report.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "keep.csv"));
  EXPECT_FALSE(fs::exists(dir_ / "r.csv"));
  EXPECT_FALSE(fs::exists(dir_ / "nothing.csv"));
  EXPECT_EQ(fs::status(dir_ / "fifo.txt").type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(dir_ / "device.csv"));
}

TEST_F(SilentRunTest, HelpListsTheExitCodes) {
  const fs::path out = dir_ / "help.txt";
  std::string command = "'";
  command += VANTRELL_TALLOWIN_EXE;
  command += "' --help > '" + out.string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string text = ReadFile(out);
  for (const char* code :
       {"  0  the reports were written", "  2  command line", "  3  the scenario file",
        "  7  the report file", "  8  /batch: the summary was written"}) {
    EXPECT_NE(text.find(code), std::string::npos) << code;
  }
}

}  // namespace
}  // namespace tallowin
