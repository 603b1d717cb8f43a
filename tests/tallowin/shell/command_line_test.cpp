// The command line: switches only as whole arguments, in any order and letter case; names
// kept as typed and never cut short; anything else a usage error with status 2.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "app/settings.h"
#include "shell/main_mod.h"
#include "test_support.h"

namespace tallowin {
namespace {

// One expected outcome of ParseCommandLine. The names are compared even in error rows, so those
// rows also pin what the parser had set when it stopped: "a switch without its name" keeps input
// "a.qvl", while "a switch given twice" leaves input empty.
struct ParseRow {
  const char* label;
  std::vector<std::string> args;
  bool ok;  // false: a usage error
  // Checked in error rows too: an error after /silent still leaves silent true, while a misspelt
  // first switch such as "/silnet" leaves it false.
  bool silent;
  // Empty when the switch is absent or its name was refused. A name given over several arguments
  // is expected joined by single blanks, so "/my" "data/a.qvl" gives "/my data/a.qvl".
  const char* input;
  const char* output;
  const char* csv;
};

const ParseRow kParseRows[] = {
    {"names with blanks need no quotes",
     {"/silent", "/input", "/my", "data/a.qvl", "/output", "/out/r.txt"},
     true,
     true,
     "/my data/a.qvl",
     "/out/r.txt",
     ""},
    {"capitals: switches found, names keep their case",
     {"/SILENT", "/INPUT", "/Data/My", "Plan.QVL", "/Output", "/Out/Report.TXT"},
     true,
     true,
     "/Data/My Plan.QVL",
     "/Out/Report.TXT",
     ""},
    {"any order",
     {"/csv", "r.csv", "/input", "a.qvl", "/silent"},
     true,
     true,
     "a.qvl",
     "",
     "r.csv"},
    {"folders named like switches are folders",
     {"/silent", "/input", "/home/output/csv/input/silent/a.qvl", "/output", "/srv/silent/r.txt"},
     true,
     true,
     "/home/output/csv/input/silent/a.qvl",
     "/srv/silent/r.txt",
     ""},
    {"a name holding its extension earlier is not shortened",
     {"/silent", "/input", "a.qvl", "/output", "x.txt.d/r.txt", "/csv", "keep.csv.d/new.csv"},
     true,
     true,
     "a.qvl",
     "x.txt.d/r.txt",
     "keep.csv.d/new.csv"},
    {"no /silent: an interactive start", {"/input", "Plan.qvl"}, true, false, "Plan.qvl", "", ""},
    {"nothing at all", {}, true, false, "", "", ""},
    {"a name that does not end in its extension",
     {"/silent", "/input", "a.qvl", "/csv", "keep.csv.bak"},
     false,
     true,
     "a.qvl",
     "",
     ""},
    {"an output name ending elsewhere",
     {"/silent", "/input", "a.qvl", "/output", "x.txt", "old"},
     false,
     true,
     "a.qvl",
     "",
     ""},
    {"a misspelt switch",
     {"/silnet", "/input", "a.qvl", "/output", "r.txt"},
     false,
     false,
     "",
     "",
     ""},
    {"a longer word is not /silent", {"/silently", "/input", "a.qvl"}, false, false, "", "", ""},
    {"a word before any switch", {"a.qvl", "r.txt"}, false, false, "", "", ""},
    {"a switch given twice",
     {"/silent", "/input", "a.qvl", "/input", "b.qvl"},
     false,
     true,
     "",
     "",
     ""},
    {"a switch without its name",
     {"/silent", "/input", "a.qvl", "/output"},
     false,
     true,
     "a.qvl",
     "",
     ""},
    {"the usage asked for", {"/?"}, false, false, "", "", ""},
    {"the usage asked for in words", {"/HELP"}, false, false, "", "", ""},
};

// error.empty() is compared with ok, so a good row fails on any error text and an error row fails
// on an empty message; the parser's message goes into the failure output.
TEST(CommandLineTest, ParseTable) {
  for (const ParseRow& row : kParseRows) {
    const CommandLine line = ParseCommandLine(row.args);
    EXPECT_EQ(line.error.empty(), row.ok) << row.label << ": " << line.error;
    EXPECT_EQ(line.silent, row.silent) << row.label;
    EXPECT_EQ(line.input, row.input) << row.label;
    EXPECT_EQ(line.output, row.output) << row.label;
    EXPECT_EQ(line.csv, row.csv) << row.label;
  }
}

// /sensitivity and /batch: the map's name ends at the first argument ending in .csv and
// the words after it are its axes; the batch's folder is any name.
struct AnalysisRow {
  const char* label;
  std::vector<std::string> args;
  const char* error;  // part of the usage error; "" when the line is good
  // The map name joins its words up to the first argument ending in .csv, in any letter case: "My"
  // "Map.CSV" gives "My Map.CSV".
  const char* sensitivity;
  // The axis words exactly as typed, eight for two inputs: each input's name, low value, high
  // value and step count. Group separators such as "50,000" stay in the list as typed.
  std::vector<std::string> axes;
  // The batch folder joins its words like any other name: "/my" "plans" gives "/my plans".
  const char* batch;
};

// The error rows show the checks. An axis must name a known input, its low and high must be
// numbers, and its steps a whole number. /sensitivity needs a name ending in .csv. These switches
// run only with /silent. /batch refuses /input and /sensitivity and needs /csv and a folder.
const AnalysisRow kAnalysisRows[] = {
    {"default map",
     {"/silent", "/input", "a.qvl", "/sensitivity", "My", "Map.CSV"},
     "",
     "My Map.CSV",
     {},
     ""},
    {"axes in any letter case, values as typed",
     {"/SILENT", "/input", "a.qvl", "/Sensitivity", "m.csv", "taxrateinretirement", "0", "60", "41",
      "ROR", "0", "12.5", "41"},
     "",
     "m.csv",
     {"taxrateinretirement", "0", "60", "41", "ROR", "0", "12.5", "41"},
     ""},
    {"amounts with group separators",
     {"/silent", "/input", "a.qvl", "/sensitivity", "m.csv", "RolloverAmount", "50,000", "250,000",
      "5", "EstateTaxYr", "2045", "2060", "16"},
     "",
     "m.csv",
     {"RolloverAmount", "50,000", "250,000", "5", "EstateTaxYr", "2045", "2060", "16"},
     ""},
    {"with /output and /csv",
     {"/silent", "/sensitivity", "m.csv", "/input", "a.qvl", "/output", "r.txt", "/csv", "y.csv"},
     "",
     "m.csv",
     {},
     ""},
    {"batch folder with blanks",
     {"/silent", "/batch", "/my", "plans", "/csv", "sum.csv"},
     "",
     "",
     {},
     "/my plans"},
    {"unknown input",
     {"/silent", "/sensitivity", "m.csv", "Foo", "0", "1", "2", "ROR", "0", "12", "41"},
     "\"Foo\" is not an input",
     "",
     {},
     ""},
    {"a value that is not a number",
     {"/silent", "/sensitivity", "m.csv", "ROR", "0", "12%", "41", "TaxRateCurrent", "0", "60",
      "41"},
     "\"12%\" is not a value of ROR",
     "",
     {},
     ""},
    {"steps that are not a whole number",
     {"/silent", "/sensitivity", "m.csv", "ROR", "0", "12", "4.5", "TaxRateCurrent", "0", "60",
      "41"},
     "\"4.5\" is not a whole number",
     "",
     {},
     ""},
    {"too few axis words",
     {"/silent", "/sensitivity", "m.csv", "ROR", "0", "12"},
     "eight words",
     "",
     {},
     ""},
    {"no name ending in .csv",
     {"/silent", "/sensitivity", "map.txt"},
     "does not end in .csv",
     "",
     {},
     ""},
    {"no name at all",
     {"/silent", "/sensitivity", "/input", "a.qvl"},
     "needs a file name ending in .csv",
     "",
     {},
     ""},
    {"map without /silent",
     {"/input", "a.qvl", "/sensitivity", "m.csv"},
     "only with /silent",
     "",
     {},
     ""},
    {"batch with /input",
     {"/silent", "/batch", "d", "/input", "a.qvl", "/csv", "s.csv"},
     "/batch takes no /input",
     "",
     {},
     ""},
    {"batch with /sensitivity",
     {"/silent", "/batch", "d", "/sensitivity", "m.csv", "/csv", "s.csv"},
     "/batch takes no",
     "",
     {},
     ""},
    {"batch without /csv", {"/silent", "/batch", "d"}, "/batch needs /csv", "", {}, ""},
    {"batch without a folder",
     {"/silent", "/batch", "/csv", "s.csv"},
     "needs a folder name",
     "",
     {},
     ""},
};

// The expected error is found as a substring, and an empty one is found in any message. So the
// second check is the one that fails a good row whose parse reported an error; the map, axes and
// folder are compared only on good lines.
TEST(CommandLineTest, AnalysisSwitches) {
  for (const AnalysisRow& row : kAnalysisRows) {
    const CommandLine line = ParseCommandLine(row.args);
    EXPECT_NE(line.error.find(row.error), std::string::npos) << row.label << ": " << line.error;
    EXPECT_EQ(line.error.empty(), !*row.error) << row.label << ": " << line.error;
    if (!line.error.empty()) continue;
    EXPECT_EQ(line.sensitivity, row.sensitivity) << row.label;
    // The axes compare as a whole list, so both the order and the count of words matter.
    EXPECT_EQ(line.sensitivity_axes, row.axes) << row.label;
    EXPECT_EQ(line.batch, row.batch) << row.label;
  }
}

// What scripts give: "-" for standard output, /json, /batch with a report folder, a switch
// mistyped where a switch may stand, and several files where one name is wanted (a shell
// pattern expanded), told apart from a name with blanks that is still to be made.
TEST(CommandLineTest, ScriptsSwitchesAndPatterns) {
  // Real files are made because the parser looks at the disk: when a word after a switch names an
  // existing file, such as a.qvl or old.csv, the words are taken as several names rather than one
  // name with blanks, and that is an error.
  const test::ScratchFolder scratch("command_line");
  for (const char* name : {"a.qvl", "b.qvl", "old.csv"}) test::WriteFile(scratch.File(name), "");
  const std::string a = scratch.File("a.qvl");
  const std::string b = scratch.File("b.qvl");
  // "-" is kept for /output and /json but refused for /input, whose name must end in .qvl. A
  // mistyped word close to a switch, like "/cvs", names the nearest switch; one far from all of
  // them lists every switch. A name's first word is never a switch, and an existing folder such as
  // /tmp stays a word of the name.
  const struct {
    const char* label;
    std::vector<std::string> args;
    std::string error;  // "" for a good line, else how the usage error starts
    // With /batch, the /output name is a folder; with "-", it is kept as typed.
    std::string output;
    std::string json;
  } kCases[] = {
      {"standard output for the reports, a JSON file",
       {"/silent", "/input", a, "/output", "-", "/JSON", "r.JSON"},
       "",
       "-",
       "r.JSON"},
      {"standard output for the JSON document",
       {"/silent", "/input", a, "/json", "-"},
       "",
       "",
       "-"},
      {"not for the scenario",
       {"/silent", "/input", "-", "/csv", "r.csv"},
       "the /input name \"-\" does not end in .qvl",
       "",
       ""},
      {"with /batch, /output names a folder",
       {"/silent", "/batch", "plans", "/csv", "s.csv", "/output", "my reports"},
       "",
       "my reports",
       ""},
      {"/batch takes no /json",
       {"/silent", "/batch", "plans", "/csv", "s.csv", "/json", "r.json"},
       "/batch takes no /input, /sensitivity or /json",
       "",
       ""},
      {"/json only with /silent",
       {"/input", a, "/json", "r.json"},
       "/batch, /sensitivity and /json run only with /silent",
       "",
       ""},
      {"a mistyped switch after a name",
       {"/silent", "/input", a, "/output", "r.txt", "/cvs", "res.csv"},
       "\"/cvs\" is not a switch: did you mean /csv?",
       "",
       ""},
      {"a word far from every switch",
       {"/silent", "/input", a, "/output", "r.txt", "/frobnicate"},
       "\"/frobnicate\" is not a switch (/silent, /input, /output, /csv, /json, /sensitivity, "
       "/batch)",
       "",
       ""},
      {"a name's first word is the name's, even when it looks like a switch",
       {"/silent", "/input", a, "/output", "/reports", "2026/r.txt"},
       "",
       "/reports 2026/r.txt",
       ""},
      {"an existing folder that looks like a switch is a name's word",
       {"/silent", "/input", a, "/output", "x", "/tmp", "r.txt"},
       "",
       "x /tmp r.txt",
       ""},
      {"a shell pattern of scenario files",
       {"/silent", "/input", a, b, "/csv", "r.csv"},
       "/input was given 2 names (\"" + a + "\", \"" + b +
           "\") where it reads one scenario file: to calculate every scenario file of a folder, "
           "use /batch FOLDER /csv SUMMARY.csv",
       "",
       ""},
      {"an existing file and more words for an output",
       {"/silent", "/input", a, "/csv", scratch.File("old.csv"), "new.csv"},
       "/csv was given 2 names (\"" + scratch.File("old.csv") +
           "\", \"new.csv\") where it takes one file (\"" + scratch.File("old.csv") +
           "\" exists, so they are not taken for one name with blanks)",
       "",
       ""},
  };
  // Only the start of the message is compared, so a message may go on after the expected text;
  // output and JSON names are checked only on good lines.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.error.empty(), c.error.empty()) << line.error;
    EXPECT_EQ(line.error.substr(0, c.error.size()), c.error);
    if (!c.error.empty()) continue;
    EXPECT_EQ(line.output, c.output);
    EXPECT_EQ(line.json, c.json);
  }
}

// gtest makes a new fixture for each test; ui refers to the program's ScriptedUi so a test can
// read which dialogs were opened.
class MainTest : public ::testing::Test {
 protected:
  test::ProgramUnderTest program;
  ScriptedUi& ui = program.ui;
};

// A bad command line starts nothing: the reason in one line and a pointer to --help on
// standard error, status 2; "/?" shows the usage there.
TEST_F(MainTest, UsageErrorsStartNothing) {
  const struct {
    std::vector<std::string> args;
    std::string said;
  } kCases[] = {
      {{"/silnet", "/input", "a.qvl", "/output", "r.txt"},
       "tallowin: \"/silnet\" is not a switch: did you mean /silent?\n"
       "Try 'tallowin --help' for more information.\n"},
      {{"/?"}, UsageText()},
  };
  // Main is given an interactive-start lambda that only sets a flag. This shows whether Main went
  // on past the command line; standard error is captured around the call to compare everything
  // printed.
  for (const auto& c : kCases) {
    bool interactive = false;
    testing::internal::CaptureStderr();
    const int status = Main(c.args, [&] {
      interactive = true;
      return 0;
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
    // Both a real error and the usage that was asked for end with kExitUsage, and neither reaches
    // the interactive start.
    EXPECT_EQ(status, kExitUsage) << c.args[0];
    EXPECT_FALSE(interactive) << c.args[0];
  }
}

// Without /silent, Main returns whatever the interactive start returns (9 here). It keeps the
// input words joined as "My Plan.QVL" in the scenario with their capitals, sets the version
// strings and leaves the settings file name empty.
TEST_F(MainTest, InteractiveStartKeepsTheNamesAndLoadsNothing) {
  bool interactive = false;
  int status = Main({"/INPUT", "My", "Plan.QVL"}, [&] {
    interactive = true;
    return 9;
  });
  EXPECT_EQ(status, 9);
  EXPECT_TRUE(interactive);
  EXPECT_FALSE(Options().SilentMode);
  EXPECT_EQ(Scenario().CurrentFile, "My Plan.QVL");
  EXPECT_EQ(Options().VersionShort, "QVL2011.10");
  EXPECT_EQ(Options().VersionLong, "QVL2011.10.6");
  EXPECT_TRUE(ProgramSettings().IniFile.empty());
}

// A silent run needs /input and something to write. Each missing part is a usage error whose
// standard error starts with the reason, and no message box is shown for it.
TEST_F(MainTest, SilentRunWithoutInputOrOutputIsAUsageError) {
  const struct {
    std::vector<std::string> args;
    const char* said;
  } kCases[] = {
      {{"/silent", "/output", "/tmp/r.txt"}, "tallowin: /silent needs /input"},
      {{"/silent", "/input", "/tmp/a.qvl"}, "tallowin: nothing to write: give /output"},
  };
  for (const auto& c : kCases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Main(c.args, [] { return 0; }), kExitUsage) << c.args[1];
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
    EXPECT_TRUE(ui.messages.empty());
  }
}

}  // namespace
}  // namespace tallowin
