// The failure guard: a body's result comes back; a failure goes to its route with the
// procedure's location text and ends the program; the program already ending passes through
// every guard untouched.
#include "app/failure_guard.h"

#include <gtest/gtest.h>

#include <string>

#include "corvessa/error.h"
#include "test_support.h"

namespace tallowin {
namespace {

class FailureGuardTest : public ::testing::Test {
 protected:
  test::ProgramUnderTest program;
  ScriptedUi& ui = program.ui;
};

TEST_F(FailureGuardTest, ABodyThatSucceedsGivesItsResult) {
  EXPECT_EQ(ShutdownGuard("Anywhere", [] { return 7; }), 7);
  EXPECT_EQ(ReportErrorLoggedGuard("Anywhere", [] { return std::string("text"); }), "text");
  EXPECT_EQ(Guarded([] { return 1; }, [] { return 2; }), 1);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FailureGuardTest, AFailureEndsTheProgramThroughItsRoute) {
  try {
    ShutdownGuard(
        "GetFonts", []() -> int { corvessa::Raise(corvessa::err::kDivisionByZero); },
        kExitCalcFailed);
    FAIL() << "the program went on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, kExitCalcFailed);
  }
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "WARNING!");
  EXPECT_NE(ui.messages[0].text.find("Error Number:   11\n"), std::string::npos);
  EXPECT_NE(ui.messages[0].text.find("Location:           GetFonts"), std::string::npos);

  // The status the failure gives: a file that cannot be written.
  try {
    ReportErrorGuard(
        "Reports.RouteOutput", [] { corvessa::Raise(corvessa::err::kPathFileAccess); },
        kStatusOfFailure);
    FAIL() << "the program went on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, kExitOutputFailed);
  }
}

// Whatever a guard would do with a failure, the program's own end is no failure: no second
// message, and the status it ends with is kept.
TEST_F(FailureGuardTest, TheProgramsOwnEndPassesThroughEveryGuard) {
  const auto end = [] { throw ProgramExit{kExitChecksFailed}; };
  const auto ends_with = [&](auto&& guarded) {
    try {
      guarded();
    } catch (const ProgramExit& exit) {
      return exit.status;
    }
    return -1;
  };
  EXPECT_EQ(ends_with([&] { ShutdownGuard("A", end); }), kExitChecksFailed);
  EXPECT_EQ(ends_with([&] { ReportErrorGuard("B", end); }), kExitChecksFailed);
  EXPECT_EQ(ends_with([&] { ReportErrorLoggedGuard("C", end); }), kExitChecksFailed);
  EXPECT_EQ(ends_with([&] { Guarded(end, [] {}); }), kExitChecksFailed);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FailureGuardTest, AHandlerOfItsOwnReadsTheFailureInFlight) {
  const int number = Guarded([]() -> int { corvessa::Raise(corvessa::err::kOverflow); },
                             [] { return static_cast<int>(CurrentFailure().number); });
  EXPECT_EQ(number, corvessa::err::kOverflow);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace tallowin
