// The command line: switch and extension found in any letter case, names kept as typed, and
// the parse failure reported with a non-zero exit instead of a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvessa/error.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/main_mod.h"
#include "shell/ui.h"

namespace tallowin {
namespace {

// One row of the parse table, where an empty expected name means the parse finds no name for that
// switch and extension.
struct ParseRow {
  const char* label;
  const char* line;
  const char* input;   // GetCommandLineFilename(line, ".qvl", "/input")
  const char* output;  // GetCommandLineFilename(line, ".txt", "/output")
  bool silent;
};

const ParseRow kParseRows[] = {
    {"names with blanks need no quotes", "/silent /input /my data/a.qvl /output /out/r.txt",
     "/my data/a.qvl", "/out/r.txt", true},
    {"capitals: switches found, names keep their case",
     "/SILENT /INPUT /Data/My Plan.QVL /Output /Out/Report.TXT", "/Data/My Plan.QVL",
     "/Out/Report.TXT", true},
    {"a longer word that begins with /silent counts", "/silently /input a.qvl", "a.qvl", "", true},
    {"no /silent: an interactive start", "/input Plan.qvl", "Plan.qvl", "", false},
    {"two blanks: the name begins with a blank", "/silent /input  a.qvl /output  r.txt", " a.qvl",
     " r.txt", true},
    {"a quoted name keeps its opening quote", "/silent /input \"a b.qvl\" /output \"r.txt\"",
     "\"a b.qvl", "\"r.txt", true},
    {"missing switch", "/silent a.qvl r.txt", "", "", true},
    {"missing extension", "/silent /input a.dat /output r.csv", "", "", true},
    {"switch at the very end", "/silent /output", "", "", true},
    {"empty line", "", "", "", false},
};

// Every row is read three ways, each with its label so that a failure names its row.
TEST(CommandLineTest, ParseTable) {
  for (const ParseRow& row : kParseRows) {
    EXPECT_EQ(GetCommandLineFilename(row.line, ".qvl", "/input"), row.input) << row.label;
    EXPECT_EQ(GetCommandLineFilename(row.line, ".txt", "/output"), row.output) << row.label;
    EXPECT_EQ(IsSilent(row.line), row.silent) << row.label;
  }
}

// The first ".qvl" ends inside the /output name written before /input.
TEST(CommandLineTest, ExtensionBeforeTheNameIsAFailure) {
  // Unlike the "missing extension" row, which gives an empty name, an extension found before the
  // switch's name raises kInvalidCall, so the call must throw rather than return.
  try {
    GetCommandLineFilename("/silent /output r.qvl.txt /input a.qvl", ".qvl", "/input");
    FAIL() << "no failure";
  } catch (const corvessa::Error& e) {
    EXPECT_EQ(e.number(), corvessa::err::kInvalidCall);
  }
}

// Each test starts from a reset App() with the scripted Ui installed, and TearDown detaches the Ui
// before resetting, so state and messages never carry over between tests.
class MainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApp();
    SetUi(&ui);
  }
  void TearDown() override {
    SetUi(nullptr);
    ResetApp();
  }
  ScriptedUi ui;
};

TEST_F(MainTest, ParseFailureIsReportedWithUsageStatus) {
  bool interactive = false;
  testing::internal::CaptureStderr();
  // The same line as the failure test above, with /SILENT in capitals: the parse failure goes to
  // stderr with its location, and Main returns kExitUsage without running the interactive start.
  int status = Main({"/SILENT", "/output", "r.qvl.txt", "/input", "a.qvl"}, [&] {
    interactive = true;
    return 0;
  });
  std::string text = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, kExitUsage);
  EXPECT_FALSE(interactive);
  EXPECT_NE(text.find("MainMod.GetCommandLineFilename"), std::string::npos) << text;
}

TEST_F(MainTest, InteractiveStartKeepsTheNamesAndLoadsNothing) {
  bool interactive = false;
  // "My" and "Plan.QVL" arrive as separate arguments, yet CurrentFile is "My Plan.QVL", so Main
  // joins them with one blank before parsing; its status is the interactive start's 9.
  int status = Main({"/input", "My", "Plan.QVL"}, [&] {
    interactive = true;
    return 9;
  });
  EXPECT_EQ(status, 9);
  EXPECT_TRUE(interactive);
  EXPECT_FALSE(App().SilentMode);
  EXPECT_EQ(App().CurrentFile, "My Plan.QVL");
  EXPECT_EQ(App().VersionShort, "QVL2011.10");
  EXPECT_EQ(App().VersionLong, "QVL2011.10.6");
  EXPECT_TRUE(App().IniFile.empty());
}

TEST_F(MainTest, SilentRunWithoutInputOrOutputIsAUsageError) {
  // Each silent line lacks one of the two names, and each must end with kExitUsage and exactly one
  // WARNING message.
  const std::vector<std::vector<std::string>> lines = {{"/silent", "/output", "/tmp/r.txt"},
                                                       {"/silent", "/input", "/tmp/a.qvl"}};
  for (const auto& args : lines) {
    ui.messages.clear();
    EXPECT_EQ(Main(args, [] { return 0; }), kExitUsage) << args[1];
    ASSERT_EQ(ui.messages.size(), 1u) << args[1];
    EXPECT_EQ(ui.messages[0].title, "WARNING");
  }
}

}  // namespace
}  // namespace tallowin
