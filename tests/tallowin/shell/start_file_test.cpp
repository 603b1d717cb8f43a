// A scenario file given alone on the command line, as a file manager starts the program: it
// goes to the windows as the file to open, and its folder names are not read as switches.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/run_options.h"
#include "shell/command_line.h"
#include "shell/main_mod.h"
#include "test_support.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;

class StartFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_);
    for (const char* name : {"Plan.qvl", "PLAN2.QVL", "notes.txt"}) {
      test::WriteFile(dir_ / name, "[General]\r\n");
    }
    fs::create_directories(dir_ / "folder.qvl");
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  test::ProgramUnderTest program;
  test::ScratchFolder scratch_{"start"};
  // A folder named like a switch, so that a name read for switches would go wrong.
  const fs::path dir_ = scratch_.path() / "silent" / "input";
};

TEST_F(StartFileTest, OnlyAnExistingScenarioFileAlone) {
  const struct {
    const char* label;
    std::vector<std::string> args;
    std::string expected;
  } kCases[] = {
      {"scenario file", {Path("Plan.qvl")}, Path("Plan.qvl")},
      {"capital extension", {Path("PLAN2.QVL")}, Path("PLAN2.QVL")},
      {"missing file", {Path("none.qvl")}, ""},
      {"a folder", {Path("folder.qvl")}, ""},
      {"another extension", {Path("notes.txt")}, ""},
      {"with another argument", {Path("Plan.qvl"), "/silent"}, ""},
      {"the /input switch", {"/input", Path("Plan.qvl")}, ""},
      {"no argument", {}, ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ScenarioFileArgument(c.args), c.expected) << c.label;
  }
}

TEST_F(StartFileTest, MainStartsTheWindowsWithTheFile) {
  int windows = 0;
  const int status = Main({Path("Plan.qvl")}, [&] {
    ++windows;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(Options().StartFile, Path("Plan.qvl"));
  EXPECT_FALSE(Options().SilentMode);
}

}  // namespace
}  // namespace tallowin
