// The windows are a library of their own: the program maps no Qt library unless the windows
// are wanted, says why when their library is missing or broken, and the library uses the
// program's one copy of its state.
#include "shell/windows_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "app/run_options.h"
#include "test_support.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;

class WindowsLibraryTest : public ::testing::Test {
 protected:
  test::ScratchFolder scratch_{"windows"};
  const fs::path dir_ = scratch_.path();
};

// With LD_DEBUG=libs the loader names every library it maps on standard error: the core is
// named (so the check sees the loader's report), Qt never.
TEST_F(WindowsLibraryTest, NoQtLibraryUnlessTheWindowsAreWanted) {
  const std::string scenario =
      (fs::path(VANTRELL_SOURCE_DIR) / "examples" / "rollover_outside_money.qvl").string();
  const struct {
    const char* label;
    std::vector<std::string> args;
    int status;
  } kCases[] = {
      {"--help", {"--help"}, kExitOk},
      {"usage error", {"/bogus"}, kExitUsage},
      {"silent run",
       {"/silent", "/input", scenario, "/output", (dir_ / "r.txt").string(), "/csv",
        (dir_ / "r.csv").string()},
       kExitOk},
      {"no display", {}, kExitFailure},
  };
  for (const auto& c : kCases) {
    const test::ProgramRun run =
        test::RunProgram(VANTRELL_TALLOWIN_EXE, c.args, dir_, "LD_DEBUG=libs");
    EXPECT_EQ(run.status, c.status) << c.label;
    EXPECT_NE(run.err.find("libtallowin_core.so"), std::string::npos) << c.label;
    EXPECT_EQ(run.err.find("libQt6"), std::string::npos) << c.label << ":\n" << run.err;
  }
}

// A program whose windows library is missing, or not a library, says so and ends with 1.
TEST_F(WindowsLibraryTest, MissingOrBrokenLibraryIsAClearFailure) {
  const fs::path program = dir_ / "tallowin";
  fs::copy_file(VANTRELL_TALLOWIN_EXE, program);
  test::ProgramRun run = test::RunProgram(program.string(), {}, dir_, "QT_QPA_PLATFORM=offscreen");
  EXPECT_EQ(run.status, kExitFailure);
  EXPECT_NE(run.err.find("the windows cannot start: libtallowin_windows.so is not installed "
                         "(looked for " +
                         (dir_.parent_path() / "lib").string()),
            std::string::npos)
      << run.err;

  test::WriteFile(dir_ / "libtallowin_windows.so", "not a library\n");
  run = test::RunProgram(program.string(), {}, dir_, "QT_QPA_PLATFORM=offscreen");
  EXPECT_EQ(run.status, kExitFailure);
  EXPECT_NE(run.err.find("the windows cannot start: " + (dir_ / "libtallowin_windows.so").string() +
                         ": "),
            std::string::npos)
      << run.err;
}

TEST_F(WindowsLibraryTest, LookedForInThePrivateFolderThenBesideTheProgram) {
  const std::vector<std::string> places = WindowsLibraryPlaces("/usr/bin/tallowin");
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(fs::path(places[0]).parent_path().filename(), "vantrell");
  EXPECT_EQ(places[0].rfind("/usr/lib/", 0), 0u) << places[0];
  EXPECT_EQ(places[1], "/usr/bin/libtallowin_windows.so");
}

// The windows library defines none of the core's state: what it finds for the program's run
// options is the copy this program (linked with the core, as the executable is) sets.
TEST_F(WindowsLibraryTest, TheWindowsShareTheProgramState) {
  void* library = dlopen(VANTRELL_WINDOWS_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_NE(dlsym(library, kWindowsEntry), nullptr);
  // tallowin::Options(), as the windows library resolves it.
  void* options = dlsym(library, "_ZN8tallowin7OptionsEv");
  ASSERT_NE(options, nullptr);
  using OptionsFunction = RunOptions& (*)();
  OptionsFunction windows_options = reinterpret_cast<OptionsFunction>(options);
  Options().StartFile = "set by the program.qvl";
  EXPECT_EQ(&windows_options(), &Options());
  EXPECT_EQ(windows_options().StartFile, "set by the program.qvl");
  Options().StartFile.clear();
}

}  // namespace
}  // namespace tallowin
