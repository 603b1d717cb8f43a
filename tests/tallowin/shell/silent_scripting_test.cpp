// The built program as a script drives it: outputs that would overwrite the scenario are
// refused before any work, every expected failure is one line naming the file, mistyped
// switches and shell patterns are told as such, standard output and the JSON document carry
// the CSV file's figures, batches and maps say what a script needs, and notes change nothing.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "csv_reader.h"
#include "test_support.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;

using test::CsvColumns;
using test::CsvRecord;
using test::ParseCsv;
using test::ReadFile;
using test::WriteFile;

std::string Example(const std::string& name) {
  return std::string(VANTRELL_SOURCE_DIR "/examples/") + name;
}

// An example with one entry changed.
std::string Changed(const std::string& example, const std::string& entry, const std::string& now) {
  std::string text = ReadFile(Example(example));
  const size_t at = text.find(entry);
  EXPECT_NE(at, std::string::npos) << entry;
  if (at != std::string::npos) text.replace(at, entry.size(), now);
  return text;
}

const std::string kUsageHint = "Try 'tallowin --help' for more information.\n";

class SilentScriptingTest : public ::testing::Test {
 protected:
  test::ProgramRun Run(const std::vector<std::string>& args) {
    return test::RunProgram(VANTRELL_TALLOWIN_EXE, args, dir_);
  }
  // The program run with its standard output sent to `out` (">>" when `append`).
  test::ProgramRun RunTo(const fs::path& out, const std::vector<std::string>& args,
                         bool append = false) {
    std::vector<std::string> shell = {
        "-c",
        std::string("out=$1; shift; exec \"$0\" \"$@\" ") + (append ? ">>" : ">") + " \"$out\"",
        VANTRELL_TALLOWIN_EXE, out.string()};
    shell.insert(shell.end(), args.begin(), args.end());
    return test::RunProgram("/bin/sh", shell, dir_);
  }
  std::string File(const std::string& name) const { return scratch_.File(name); }

  test::ScratchFolder scratch_{"silent_scripting"};
  const fs::path dir_ = scratch_.path();
};

// Every output kind, given the scenario file itself through a hard or a symbolic link (or,
// for "-", standard output sent to it): status 2 and one line naming both, before anything is
// read or calculated (the scenario fails its checks, which would give 4), and the scenario's
// bytes as they were. The same for a batch's summary and report files and its folder's files.
TEST_F(SilentScriptingTest, AnOutputThatIsTheScenarioIsRefusedBeforeAnyWork) {
  // Retirement in 2020: the checks refuse it, so any work done would end with status 4.
  const std::string failing =
      Changed("rollover_outside_money.qvl", "Start Retirement=2032", "Start Retirement=2020");
  const fs::path scenario = dir_ / "s.qvl";
  const fs::path folder = dir_ / "plans";
  fs::create_directories(folder);
  fs::create_directories(dir_ / "reports");
  WriteFile(folder / "a.qvl", failing);
  const struct {
    const char* label;
    const char* link;               // made to the scenario: "hard" or "symbolic"
    const char* name;               // the link's name, in the scratch folder
    std::vector<std::string> args;  // LINK stands for the link's path
    const char* target;  // what the link leads to ("s.qvl", or a file of the batch folder)
    const char* said;    // part of the one line
  } kCases[] = {
      {"report file, hard link", "hard", "h.txt", {"/output", "LINK"}, "s.qvl", "which /output"},
      {"report file, symbolic link",
       "symbolic",
       "l.txt",
       {"/output", "LINK"},
       "s.qvl",
       "which /output"},
      {"CSV file, hard link", "hard", "h.csv", {"/csv", "LINK"}, "s.qvl", "which /csv"},
      {"CSV file, symbolic link", "symbolic", "l.csv", {"/csv", "LINK"}, "s.qvl", "which /csv"},
      {"JSON file, hard link", "hard", "h.json", {"/json", "LINK"}, "s.qvl", "which /json"},
      {"JSON file, symbolic link", "symbolic", "l.json", {"/json", "LINK"}, "s.qvl", "which /json"},
      {"map file, hard link",
       "hard",
       "hm.csv",
       {"/sensitivity", "LINK"},
       "s.qvl",
       "which /sensitivity"},
      {"map file, symbolic link",
       "symbolic",
       "lm.csv",
       {"/sensitivity", "LINK"},
       "s.qvl",
       "which /sensitivity"},
      {"batch summary, hard link to a file of the folder",
       "hard",
       "hs.csv",
       {"/batch", "FOLDER", "/csv", "LINK"},
       "plans/a.qvl",
       "a scenario file of the batch folder"},
      {"batch summary, symbolic link into the folder",
       "symbolic",
       "ls.csv",
       {"/batch", "FOLDER", "/csv", "LINK"},
       "plans/a.qvl",
       "would be written in the batch folder"},
      {"batch report file, hard link",
       "hard",
       "reports/a.txt",
       {"/batch", "FOLDER", "/csv", "SUMMARY", "/output", "REPORTS"},
       "plans/a.qvl",
       "a scenario file of the batch folder"},
      {"batch report file, symbolic link",
       "symbolic",
       "reports/a.txt",
       {"/batch", "FOLDER", "/csv", "SUMMARY", "/output", "REPORTS"},
       "plans/a.qvl",
       "a scenario file of the batch folder"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    WriteFile(scenario, failing);
    const fs::path target = dir_ / c.target;
    const fs::path link = dir_ / c.name;
    fs::remove(link);
    if (std::string(c.link) == "hard") {
      fs::create_hard_link(target, link);
    } else {
      fs::create_symlink(target, link);
    }
    std::vector<std::string> args = {"/silent"};
    if (c.args[0] != "/batch") args.insert(args.end(), {"/input", scenario.string()});
    for (const std::string& arg : c.args) {
      args.push_back(arg == "LINK"      ? link.string()
                     : arg == "FOLDER"  ? folder.string()
                     : arg == "SUMMARY" ? File("summary.csv")
                     : arg == "REPORTS" ? (dir_ / "reports").string()
                                        : arg);
    }
    const test::ProgramRun run = Run(args);
    EXPECT_EQ(run.status, kExitUsage) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_EQ(ReadFile(target), failing);
    EXPECT_FALSE(fs::exists(File("summary.csv")));
    fs::remove(link);
  }
  // Standard output sent to the scenario file by the shell (">>"): the CSV is not added to it.
  WriteFile(scenario, failing);
  const test::ProgramRun run =
      RunTo(scenario, {"/silent", "/input", scenario.string(), "/csv", "-"}, true);
  EXPECT_EQ(run.status, kExitUsage) << run.err;
  EXPECT_NE(run.err.find("standard output (-): is the scenario file"), std::string::npos)
      << run.err;
  EXPECT_EQ(ReadFile(scenario), failing);
}

// A failure the scenario causes is one line, "FILE: message", with the status the table of
// statuses gives it; none is the block of an unexpected failure.
TEST_F(SilentScriptingTest, ExpectedFailuresAreOneLineNamingTheFile) {
  WriteFile(dir_ / "huge amount.qvl",
            Changed("rollover_ira_funds_penalty.qvl", "Rollover Amt=200,000",
                    "Rollover Amt=1,000,000,000,000,000"));
  WriteFile(dir_ / "negative.qvl",
            Changed("rollover_ira_funds_penalty.qvl", "Rollover Amt=200,000", "Rollover Amt=-5"));
  WriteFile(dir_ / "overflow.qvl", Changed("rollover_ira_funds_penalty.qvl", "Rollover Amt=200,000",
                                           "Rollover Amt=900,000,000,000,000"));
  const struct {
    const char* file;
    int status;
    const char* message;
  } kCases[] = {
      // An amount the program cannot hold is a failing check that names the input, as the
      // batch's row says it.
      {"huge amount.qvl", kExitChecksFailed,
       "Rollover Amount: 1,000,000,000,000,000 is out of range."},
      // The amount's own message, not the nondeductible part's comparison with it.
      {"negative.qvl", kExitChecksFailed, "The rollover amount should probably be larger than -5."},
      {"overflow.qvl", kExitCalcFailed, "The calculation fails: Overflow."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    const std::string scenario = File(c.file);
    for (const char* output : {"/output", "/csv"}) {
      const std::string out = File(output == std::string("/csv") ? "out.csv" : "out.txt");
      const test::ProgramRun run = Run({"/silent", "/input", scenario, output, out});
      EXPECT_EQ(run.status, c.status) << output << ": " << run.err;
      // Notes would come first, each a line of its own.
      const size_t last_line = run.err.rfind('\n', run.err.size() - 2) + 1;
      EXPECT_EQ(run.err.substr(last_line), scenario + ": " + c.message + "\n") << output;
      for (size_t at = 0; at < last_line; at = run.err.find('\n', at) + 1) {
        EXPECT_EQ(run.err.compare(at, 6, "NOTE: "), 0) << run.err;
      }
    }
  }
}

// A mistyped switch, several files where one is wanted, and --version, as a script meets
// them: one line and a pointer to --help, nothing written.
TEST_F(SilentScriptingTest, MistypedSwitchesAndShellPatterns) {
  for (const char* name : {"a.qvl", "b.qvl", "c.qvl"}) {
    fs::copy_file(Example("rollover_outside_money.qvl"), dir_ / name);
  }
  const std::string a = File("a.qvl");
  const std::string b = File("b.qvl");
  const struct {
    const char* label;
    std::vector<std::string> args;
    std::string said;
  } kCases[] = {
      {"a typo for /csv after the report's name",
       {"/silent", "/input", a, "/output", File("r.txt"), "/cvs", File("res.txt")},
       "tallowin: \"/cvs\" is not a switch: did you mean /csv?\n" + kUsageHint},
      {"clients/*.qvl expanded by the shell",
       {"/silent", "/input", a, b, File("c.qvl"), "/output", File("r.txt")},
       "tallowin: /input was given 3 names (\"" + a + "\", \"" + b +
           "\", ...) where it reads one scenario file: to calculate every scenario file of a "
           "folder, use /batch FOLDER /csv SUMMARY.csv.\n" +
           kUsageHint},
      {"two existing CSV files for one output",
       {"/silent", "/input", a, "/csv", File("x.csv"), File("y.csv")},
       "tallowin: /csv was given 2 names (\"" + File("x.csv") + "\", \"" + File("y.csv") +
           "\") where it takes one file (\"" + File("x.csv") +
           "\" exists, so they are not taken for one name with blanks).\n" + kUsageHint},
      {"both outputs on standard output",
       {"/silent", "/input", a, "/output", "-", "/csv", "-"},
       "standard output (-): is named for two outputs (/csv and /output): give each output a "
       "file of its own.\n"},
  };
  WriteFile(File("x.csv"), "x\r\n");
  WriteFile(File("y.csv"), "y\r\n");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    const test::ProgramRun run = RunTo(File("stdout.txt"), c.args);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.err, c.said);
    EXPECT_EQ(ReadFile(File("stdout.txt")), "");
  }
  EXPECT_FALSE(fs::exists(File("r.txt")));
  EXPECT_FALSE(fs::exists(File("res.txt")));
  EXPECT_EQ(ReadFile(File("x.csv")), "x\r\n");
  const test::ProgramRun version = RunTo(File("version.txt"), {"--version"});
  EXPECT_EQ(version.status, kExitOk);
  EXPECT_EQ(ReadFile(File("version.txt")).rfind("tallowin (Vantrell) 2011.10.6\n", 0), 0u);
}

// A JSON number as the text the CSV file writes for it.
std::string NumberText(const nlohmann::json& value) {
  if (value.is_null()) return "";
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  return value.dump();
}

// "-" sends the reports or the CSV file to standard output, byte for byte what the files
// get; the JSON document holds the CSV file's every figure as numbers, the inputs as the
// scenario file holds them, and the break-even rate and sentence.
TEST_F(SilentScriptingTest, StandardOutputAndJsonCarryTheFilesFigures) {
  for (const char* example :
       {"rollover_ira_funds_penalty.qvl", "contributions_fixed_withdrawal.qvl"}) {
    SCOPED_TRACE(example);
    const std::string scenario = Example(example);
    fs::remove(File("r.txt"));
    ASSERT_EQ(Run({"/silent", "/input", scenario, "/output", File("r.txt"), "/csv", File("y.csv"),
                   "/json", File("y.json")})
                  .status,
              kExitOk);
    ASSERT_EQ(RunTo(File("stdout.txt"), {"/silent", "/input", scenario, "/output", "-"}).status,
              kExitOk);
    EXPECT_EQ(ReadFile(File("stdout.txt")), ReadFile(File("r.txt")));
    ASSERT_EQ(RunTo(File("stdout.txt"), {"/silent", "/input", scenario, "/csv", "-"}).status,
              kExitOk);
    EXPECT_EQ(ReadFile(File("stdout.txt")), ReadFile(File("y.csv")));
    ASSERT_EQ(RunTo(File("stdout.txt"), {"/silent", "/input", scenario, "/json", "-"}).status,
              kExitOk);
    EXPECT_EQ(ReadFile(File("stdout.txt")), ReadFile(File("y.json")));

    const nlohmann::json doc = nlohmann::json::parse(ReadFile(File("y.json")));
    const std::vector<CsvRecord> rows = ParseCsv(ReadFile(File("y.csv")));
    auto col = CsvColumns(rows.at(0));
    std::map<std::string, size_t> seen;
    for (size_t r = 1; r < rows.size(); ++r) {
      const CsvRecord& row = rows[r];
      const std::string& alternative = row[col["Alternative"]];
      if (row[col["Record"]] == "Year") {
        const nlohmann::json& year = doc["Years"][alternative].at(seen[alternative]++);
        // Every column after Record, Owner and Alternative up to PresentValue.
        for (size_t c = 3; c <= col["PresentValue"]; ++c) {
          EXPECT_EQ(NumberText(year.at(rows[0][c])), row[c]) << rows[0][c] << " of " << row[3];
          EXPECT_TRUE(year[rows[0][c]].is_number() || row[c].empty()) << rows[0][c];
        }
      } else if (row[col["Record"]] == "Summary") {
        EXPECT_EQ(NumberText(doc["Summary"][alternative]["Cashflow"]), row[col["Cashflow"]]);
        EXPECT_EQ(NumberText(doc["Summary"][alternative]["NPV"]), row[col["NPV"]]);
      } else {
        EXPECT_EQ(NumberText(doc["BreakEvenRate"]), row[col["BreakEvenRate"]]);
        EXPECT_EQ(doc["BreakEven"], row[col["BreakEven"]]);
        EXPECT_EQ(doc["BreakEvenAbove"].is_null() ? "" : doc["BreakEvenAbove"].get<std::string>(),
                  alternative);
      }
    }
    EXPECT_EQ(seen["Regular"], doc["Years"]["Regular"].size());
    EXPECT_EQ(seen["Roth"], doc["Years"]["Roth"].size());
    EXPECT_GT(seen["Roth"], 0u);
    EXPECT_EQ(doc["Scenario"], scenario);
  }
  // A closed standard output is refused, and nothing is copied onto itself (the file size
  // limit bounds the harm, should that come back).
  const test::ProgramRun closed =
      test::RunProgram("/bin/sh",
                       {"-c", "ulimit -f 10240; exec \"$0\" \"$@\" >&-", VANTRELL_TALLOWIN_EXE,
                        "/silent", "/input", Example("rollover_outside_money.qvl"), "/output", "-"},
                       dir_);
  EXPECT_EQ(closed.status, kExitOutputFailed);
  EXPECT_EQ(closed.err, "standard output (-): cannot be written: Bad file descriptor.\n");
  // The inputs as the file holds them: a number as a number (an amount with its group
  // separator read), a yes/no as a boolean, a name as text, an empty value as null.
  const nlohmann::json doc = nlohmann::json::parse(ReadFile(File("y.json")));
  const nlohmann::json& inputs = doc["Inputs"];
  EXPECT_EQ(inputs["OwnerName"], "Robin Example");
  EXPECT_EQ(inputs["OwnerDOB"], "4/12/1985");
  EXPECT_EQ(inputs["ContribAnnualAmount"], 6000);
  EXPECT_EQ(inputs["ROR"], 6.5);
  EXPECT_EQ(inputs["CostOfCapital"], 4.5);
  EXPECT_EQ(inputs["ContribStartYr"], 2027);
  EXPECT_EQ(inputs["IsRollover"], false);
  EXPECT_EQ(inputs["IsDistMethodFixedYrs"], false);
  EXPECT_EQ(inputs["Version"], "QVL2011.10");
  EXPECT_EQ(doc["Notes"], nlohmann::json::array());
}

// Notes reach a script on standard error and change nothing: the status and the reports are
// those of the same scenario without them.
TEST_F(SilentScriptingTest, NotesGoToStandardErrorAndChangeNothing) {
  const std::string text = Changed("rollover_outside_money.qvl", "Curr Rate=28", "Curr Rate=128");
  WriteFile(File("noted.qvl"), text);
  const test::ProgramRun run =
      Run({"/silent", "/input", File("noted.qvl"), "/output", File("noted.txt")});
  EXPECT_EQ(run.status, kExitOk);
  EXPECT_EQ(run.err, "NOTE: " + File("noted.qvl") +
                         ": The current tax rate of 128% is outside 0% to 100%: check that it is "
                         "meant.\n");
  EXPECT_NE(ReadFile(File("noted.txt")), "");
}

// A batch of a script's folder: hidden files are not part of it, each scenario's reports go to
// REPORTS/NAME.txt exactly as its single run appends them, the notes go to standard error and
// the Notes column; a folder without scenario files is said (3) and writes nothing.
TEST_F(SilentScriptingTest, BatchReportFilesNotesAndEdges) {
  const fs::path folder = dir_ / "plans";
  const fs::path reports = dir_ / "reports";
  fs::create_directories(folder / "empty");
  fs::create_directories(reports);
  fs::copy_file(Example("rollover_outside_money.qvl"), folder / "pat.qvl");
  fs::copy_file(Example("contributions_fixed_withdrawal.qvl"), folder / ".lee.qvl");
  WriteFile(folder / "noted.qvl",
            Changed("contributions_fixed_withdrawal.qvl", "ROR=6.5", "ROR=30"));
  WriteFile(folder / "checks.qvl", Changed("rollover_outside_money.qvl", "Start Retirement=2032",
                                           "Start Retirement=2020"));
  WriteFile(reports / "pat.txt", "earlier\r\n");
  const std::string summary = File("summary.csv");
  const test::ProgramRun run =
      Run({"/silent", "/batch", folder.string(), "/csv", summary, "/output", reports.string()});
  EXPECT_EQ(run.status, kExitSomeFailed) << run.err;
  const std::string note =
      "A rate of return of 30% is far above 25% a year: check that it is meant.";
  EXPECT_EQ(run.err, "NOTE: " + (folder / "noted.qvl").string() + ": " + note + "\n" +
                         folder.string() + ": 1 of 3 scenario files have no figures; " + summary +
                         " says why.\n");
  const std::vector<CsvRecord> rows = ParseCsv(ReadFile(summary));
  ASSERT_EQ(rows.size(), 4u);
  auto col = CsvColumns(rows[0]);
  EXPECT_EQ(rows[0].back(), "Notes");
  EXPECT_EQ(rows[1][col["File"]], "checks.qvl");
  EXPECT_EQ(rows[2][col["File"]], "noted.qvl");
  EXPECT_EQ(rows[2][col["Notes"]], note);
  EXPECT_EQ(rows[3][col["Notes"]], "");
  // The single runs' reports, appended after what the file held; none for the failing file.
  for (const char* name : {"pat", "noted"}) {
    const std::string single = File(std::string(name) + "-single.txt");
    ASSERT_EQ(Run({"/silent", "/input", (folder / (std::string(name) + ".qvl")).string(), "/output",
                   single})
                  .status,
              kExitOk);
    EXPECT_EQ(ReadFile(reports / (std::string(name) + ".txt")),
              (std::string(name) == "pat" ? "earlier\r\n" : "") + ReadFile(single))
        << name;
  }
  EXPECT_FALSE(fs::exists(reports / "checks.txt"));
  EXPECT_FALSE(fs::exists(reports / ".lee.txt"));

  const std::string before = ReadFile(summary);
  const test::ProgramRun empty =
      Run({"/silent", "/batch", (folder / "empty").string(), "/csv", summary});
  EXPECT_EQ(empty.status, kExitInputMissing);
  EXPECT_EQ(empty.err, (folder / "empty").string() +
                           ": holds no scenario files (*.qvl); nothing was written.\n");
  EXPECT_EQ(ReadFile(summary), before);
}

// A map whose cells fail is still written (status 0), and one line says how many failed and
// why most did.
TEST_F(SilentScriptingTest, MapWithFailingCellsSaysHowMany) {
  // Estate tax years 2030 to 2033 against retirement in 2032: the first three fail the checks.
  const std::string grid = File("grid.csv");
  const test::ProgramRun run =
      Run({"/silent", "/input", Example("rollover_outside_money.qvl"), "/sensitivity", grid,
           "EstateTaxYr", "2030", "2033", "4", "ROR", "5", "6", "2"});
  EXPECT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(run.err, grid +
                         ": 6 of 8 cells have no figures; the most common reason (6 cells): Input "
                         "check failed: Estate tax year needs to be after the retirement year.\n");
  EXPECT_EQ(ParseCsv(ReadFile(grid)).size(), 9u);
}

}  // namespace
}  // namespace tallowin
