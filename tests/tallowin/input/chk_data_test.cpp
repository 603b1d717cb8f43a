// The input checks as one table: each row changes a passing scenario and names the one
// message that must be shown (or none), with the current year fixed at 2026.
#include "input/chk_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/program.h"
#include "app/run_options.h"
#include "corvessa/owner.h"
#include "test_support.h"

namespace tallowin {
namespace {

// The current year given to every check, so the windows stay fixed: rollover years 2009 to 2034,
// contribution starts from 2026, and contribution stops up to 2075.
constexpr int16_t kThisYear = 2026;

// A rollover scenario that passes every check in 2026.
void Passing(corvessa::Owner& o) {
  // The one BeginEdit for each owner; the row changes and Contributions call setters without
  // opening another edit, so they write inside this one.
  o.BeginEdit();
  o.SetIsRollover(true);
  // 2015 lies inside the rollover window. Retirement in 2030 is after 2026, and the estate year
  // 2045 is after retirement, so each year check passes.
  o.SetRolloverYr("2015");
  // The thousands separator is read as part of the number: the row with a nondeductible part of
  // 100,000 equals this amount and passes.
  o.SetRolloverAmount("100,000");
  o.SetRetirementYear("2030");
  o.SetIsDistMethodFixedYrs(true);
  o.SetRetirementPayoutYrs("20");
  // Not looked at while the fixed-years method is on; the row that turns the method off with 0
  // fails.
  o.SetRetirementPayoutYearlyDollars("0");
  o.SetEstateTaxYr("2045");
}

// Switches a passing rollover to contributions. The retirement, estate and payout inputs from
// Passing stay as they were, so only the contribution checks can change the outcome.
void Contributions(corvessa::Owner& o) {
  o.SetIsRollover(false);
  // Equal to kThisYear, the earliest start year accepted.
  o.SetContribStartYr("2026");
  o.SetContribStopYr("2030");
  o.SetContribAnnualAmount("5,000");
}

// One scenario. `change` runs on a fresh owner after Passing, and `message` is the text expected
// both from InputCheckMessage and in ChkData's warning box.
struct Row {
  const char* label;
  std::function<void(corvessa::Owner&)> change;
  const char* message;  // "" when every check passes
};

// Every row builds its own owner, so the order of the rows has no effect on the results.
const Row kRows[] = {
    {"a passing rollover", [](corvessa::Owner&) {}, ""},
    {"the years File New gave in 2011: rollover amount, then retirement fail; the last message "
     "is shown",
     [](corvessa::Owner& o) {
       o.SetRolloverYr("2011");
       // Both the amount check (0) and the retirement check (2020 is before 2026) fail. The
       // rollover year 2011 and the estate year 2040 (after 2020) pass, so only these two messages
       // compete.
       o.SetRolloverAmount("0");
       o.SetRetirementYear("2020");
       o.SetEstateTaxYr("2040");
     },
     "The retirement year is too early."},
    // The window runs to eight years from now: 2034 in 2026.
    {"rollover year 2035 is past the window", [](corvessa::Owner& o) { o.SetRolloverYr("2035"); },
     "The rollover year must be between 2009 and 2034."},
    {"rollover year 2008 is before the window", [](corvessa::Owner& o) { o.SetRolloverYr("2008"); },
     "The rollover year must be between 2009 and 2034."},
    {"a conversion this year passes", [](corvessa::Owner& o) { o.SetRolloverYr("2026"); }, ""},
    {"rollover year 2034 with 5,000 passes",
     [](corvessa::Owner& o) {
       // 2034 is the last year of the window: 2026 + 8.
       o.SetRolloverYr("2034");
       o.SetRolloverAmount("5000");
     },
     ""},
    {"rollover year 2009.4 rounds to 2009 and passes",
     [](corvessa::Owner& o) { o.SetRolloverYr("2009.4"); }, ""},
    {"rollover year 2034.5 rounds to even 2034 and passes",
     [](corvessa::Owner& o) { o.SetRolloverYr("2034.5"); }, ""},
    {"rollover year 2035.5 rounds to 2036 and fails",
     [](corvessa::Owner& o) { o.SetRolloverYr("2035.5"); },
     "The rollover year must be between 2009 and 2034."},
    {"rollover amount 0.4 reads 0", [](corvessa::Owner& o) { o.SetRolloverAmount("0.4"); },
     "The rollover amount should probably be larger than 0."},
    {"rollover amount 0.5 reads 1 and passes",
     [](corvessa::Owner& o) { o.SetRolloverAmount("0.5"); }, ""},
    {"rollover year abc", [](corvessa::Owner& o) { o.SetRolloverYr("abc"); },
     "The rollover year must be a number. Rollover year input: abc."},
    // The nondeductible part is a share of the rollover amount.
    {"a nondeductible part of 150,000 in a rollover of 100,000",
     [](corvessa::Owner& o) { o.SetRolloverOfNonDedIRAInTotalRollover("150,000"); },
     "The nondeductible part of the rollover should not be larger than the rollover amount."},
    {"a nondeductible part equal to the rollover passes",
     [](corvessa::Owner& o) { o.SetRolloverOfNonDedIRAInTotalRollover("100,000"); }, ""},
    {"100,000.4 reads 100,000 and passes",
     [](corvessa::Owner& o) { o.SetRolloverOfNonDedIRAInTotalRollover("100000.4"); }, ""},
    // The nondeductible part is compared only with an amount that passed its own check, so
    // that the amount's message is not hidden behind it.
    {"rollover 0 with a nondeductible part: the amount is told",
     [](corvessa::Owner& o) {
       // The amount fails its own check, so the part of 1 is never compared with 0.
       o.SetRolloverAmount("0");
       o.SetRolloverOfNonDedIRAInTotalRollover("1");
     },
     "The rollover amount should probably be larger than 0."},
    {"a negative rollover amount: the amount is told, not the nondeductible part",
     [](corvessa::Owner& o) { o.SetRolloverAmount("-5"); },
     "The rollover amount should probably be larger than -5."},
    {"the nondeductible check stays inside the rollover year window",
     [](corvessa::Owner& o) {
       // 2040 is past 2034. The part of 150,000 would also fail against 100,000, yet only the
       // year's message is expected.
       o.SetRolloverYr("2040");
       o.SetRolloverOfNonDedIRAInTotalRollover("150,000");
     },
     "The rollover year must be between 2009 and 2034."},
    {"a nondeductible part of a contribution scenario is not looked at",
     [](corvessa::Owner& o) {
       Contributions(o);
       // Contributions turned the rollover off, so a part that would fail in a rollover passes
       // here.
       o.SetRolloverOfNonDedIRAInTotalRollover("150,000");
     },
     ""},
    {"contributions with an empty start year",
     [](corvessa::Owner& o) {
       Contributions(o);
       // An empty start year gets the start-year message, not a not-a-number message.
       o.SetContribStartYr("");
     },
     "The contribution start year should be on or after 2026."},
    {"contributions starting this year pass", [](corvessa::Owner& o) { Contributions(o); }, ""},
    {"contributions starting last year",
     [](corvessa::Owner& o) {
       Contributions(o);
       // One year before kThisYear.
       o.SetContribStartYr("2025");
     },
     "The contribution start year should be on or after 2026."},
    // Stop years run to 49 years from now: 2075 in 2026.
    {"stop year 2075 passes",
     [](corvessa::Owner& o) {
       Contributions(o);
       // 2075 is 2026 + 49, the last stop year accepted.
       o.SetContribStopYr("2075");
     },
     ""},
    {"stop year 2076",
     [](corvessa::Owner& o) {
       Contributions(o);
       o.SetContribStopYr("2076");
     },
     "The contribution stop year is too late."},
    {"stop year before the start year passes",
     [](corvessa::Owner& o) {
       Contributions(o);
       // There is no order check between the stop and start years, so a stop of 2026 before a
       // start of 2028 passes.
       o.SetContribStopYr("2026");
       o.SetContribStartYr("2028");
     },
     ""},
    {"contribution of 0",
     [](corvessa::Owner& o) {
       Contributions(o);
       o.SetContribAnnualAmount("0");
     },
     "Should be greater than zero."},
    {"the rollover fields are not looked at for contributions",
     [](corvessa::Owner& o) {
       Contributions(o);
       // "abc" would fail as a rollover year in a rollover scenario; with the rollover off it
       // gives no message.
       o.SetRolloverYr("abc");
     },
     ""},
    {"retirement in the current year", [](corvessa::Owner& o) { o.SetRetirementYear("2026"); },
     "The retirement year is too early."},
    {"retirement next year passes",
     [](corvessa::Owner& o) {
       // 2027 is the first year after 2026, so it passes. The estate year 2028 keeps the estate
       // year after retirement.
       o.SetRetirementYear("2027");
       o.SetEstateTaxYr("2028");
     },
     ""},
    {"estate year equal to the retirement year",
     [](corvessa::Owner& o) { o.SetEstateTaxYr("2030"); },
     "Estate tax year needs to be after the retirement year."},
    {"an estate failure hides a retirement failure",
     [](corvessa::Owner& o) {
       // Both the retirement and estate checks fail, and the estate message is expected, the same
       // rule as the first failing row: the later check's message is the one given.
       o.SetRetirementYear("2020");
       o.SetEstateTaxYr("2020");
     },
     "Estate tax year needs to be after the retirement year."},
    {"0 payout years", [](corvessa::Owner& o) { o.SetRetirementPayoutYrs("0"); },
     "Please enter number of years to distribute IRA funds during retirement."},
    {"0.5 payout years round to 0", [](corvessa::Owner& o) { o.SetRetirementPayoutYrs("0.5"); },
     "Please enter number of years to distribute IRA funds during retirement."},
    {"1.5 payout years round to 2 and pass",
     [](corvessa::Owner& o) { o.SetRetirementPayoutYrs("1.5"); }, ""},
    {"fixed after-tax amount of 0",
     [](corvessa::Owner& o) {
       // With the fixed-years method off, the yearly after-tax amount is checked instead of the
       // payout years.
       o.SetIsDistMethodFixedYrs(false);
       o.SetRetirementPayoutYearlyDollars("0");
     },
     "Please enter annual after tax retirement distribution amount."},
    {"fixed after-tax amount of 12,000 passes",
     [](corvessa::Owner& o) {
       o.SetIsDistMethodFixedYrs(false);
       o.SetRetirementPayoutYearlyDollars("12,000");
     },
     ""},
    {"the distribution check is skipped when retirement fails",
     [](corvessa::Owner& o) {
       o.SetRetirementYear("2026");
       o.SetEstateTaxYr("2027");
       // Zero payout years would fail too, but the retirement failure is the only message
       // expected.
       o.SetRetirementPayoutYrs("0");
     },
     "The retirement year is too early."},
    // A year the program cannot hold: the input is named and the person can correct it.
    {"estate tax year 40000", [](corvessa::Owner& o) { o.SetEstateTaxYr("40000"); },
     "Year When Estate Tax Is Paid: 40000 is out of range."},
    {"retirement year -40000, read before the estate year",
     [](corvessa::Owner& o) { o.SetRetirementYear("-40000"); },
     "First Year Of Retirement: -40000 is out of range."},
    {"contribution stop year 99999",
     [](corvessa::Owner& o) {
       Contributions(o);
       // Read without the separator as 99999, beyond the 16-bit maximum of 32767.
       o.SetContribStopYr("99,999");
     },
     "Year That Annual Contributions Stop: 99,999 is out of range."},
    // An amount beyond the currency range, as a scenario file can hold one.
    {"rollover amount of a million billion",
     [](corvessa::Owner& o) { o.SetRolloverAmount("1,000,000,000,000,000"); },
     "Rollover Amount: 1,000,000,000,000,000 is out of range."},
    {"nondeductible part of a million billion",
     [](corvessa::Owner& o) { o.SetRolloverOfNonDedIRAInTotalRollover("1,000,000,000,000,000"); },
     "Nondeductible IRA included in Rollover Amount: 1,000,000,000,000,000 is out of range."},
};

// program.ui is a ScriptedUi that records each message box instead of showing it; `ui` reads those
// records directly.
class ChkDataTest : public ::testing::Test {
 protected:
  test::ProgramUnderTest program;
  ScriptedUi& ui = program.ui;
};

TEST_F(ChkDataTest, EachRowShowsOnlyItsMessage) {
  for (const Row& row : kRows) {
    // The fixture lives for the whole loop, so the recorded messages are cleared for each row.
    ui.messages.clear();
    corvessa::Owner owner;
    Passing(owner);
    row.change(owner);
    const bool expect_ok = std::string(row.message).empty();
    // The form the analyses call from their threads answers the same message and shows
    // nothing.
    const std::optional<std::string> message = InputCheckMessage(owner, kThisYear);
    // value_or("") turns "no message" into the empty text used by passing rows.
    EXPECT_EQ(message.value_or(""), row.message) << row.label;
    // InputCheckMessage only answers; it must not record a box.
    EXPECT_TRUE(ui.messages.empty()) << row.label;
    // ChkData is checked after the message form so that any box recorded here comes from ChkData
    // alone.
    EXPECT_EQ(ChkData(owner, kThisYear), expect_ok) << row.label;
    if (expect_ok) {
      // gtest builds the streamed text only when the expectation fails, that is when at least one
      // message exists, so front() here has something to read.
      EXPECT_TRUE(ui.messages.empty()) << row.label << ": " << ui.messages.front().text;
      continue;
    }
    // ASSERT ends the test on a wrong count, so the [0] reads below always find an element.
    ASSERT_EQ(ui.messages.size(), 1u) << row.label;
    EXPECT_EQ(ui.messages[0].title, "WARNING") << row.label;
    EXPECT_EQ(ui.messages[0].text, row.message) << row.label;
    EXPECT_EQ(ui.messages[0].icon, Icon::kCritical) << row.label;
    EXPECT_EQ(ui.messages[0].buttons, Buttons::kOk) << row.label;
  }
}

// The windows of years follow the calendar; up to 2011 they are the fixed 2019 and 2060.
TEST(InputYearBoundsTest, FollowTheCalendar) {
  // Expected last years for each current year. Years up to 2011 give 2019 and 2060; after that the
  // bounds are the year + 8 and the year + 49, for example 2040 gives 2048 and 2089.
  const struct {
    int16_t current_year;
    int16_t last_rollover;
    int16_t last_contrib_stop;
  } kCases[] = {
      {2005, 2019, 2060}, {2011, 2019, 2060}, {2012, 2020, 2061},
      {2026, 2034, 2075}, {2040, 2048, 2089},
  };
  for (const auto& c : kCases) {
    const YearBounds bounds = InputYearBounds(c.current_year);
    // The first rollover year is 2009 whatever the current year.
    EXPECT_EQ(bounds.first_rollover, 2009) << c.current_year;
    EXPECT_EQ(bounds.last_rollover, c.last_rollover) << c.current_year;
    EXPECT_EQ(bounds.last_contrib_stop, c.last_contrib_stop) << c.current_year;
  }
  // In 2011 a conversion in 2020 is refused with the fixed bounds' message.
  corvessa::Owner owner;
  Passing(owner);
  // 2020 is one past the 2019 bound for 2011, so the message names 2019.
  owner.SetRolloverYr("2020");
  owner.SetRetirementYear("2030");
  EXPECT_EQ(InputCheckMessage(owner, 2011),
            std::optional<std::string>("The rollover year must be between 2009 and 2019."));
}

// Without windows a year beyond the 16-bit range is a failing check like any other: its
// message names the input, and the program goes on to answer false (the silent run then ends
// with the failed-checks status), never through the fatal message.
TEST_F(ChkDataTest, YearBeyondRangeIsAFailingCheckInASilentRun) {
  // A silent run still records the warning through the ScriptedUi, as the assertions below show.
  Options().SilentMode = true;
  corvessa::Owner owner;
  Passing(owner);
  // 40000 does not fit in 16 bits, so the check fails with an out-of-range message instead of a
  // year-window message.
  owner.SetRetirementYear("40000");
  EXPECT_FALSE(ChkData(owner, kThisYear));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "WARNING");
  EXPECT_EQ(ui.messages[0].text, "First Year Of Retirement: 40000 is out of range.");
  // The analyses' form says the same.
  ui.messages.clear();
  EXPECT_EQ(InputCheckMessage(owner, kThisYear),
            std::optional<std::string>("First Year Of Retirement: 40000 is out of range."));
  // ProgramInputCheck() gives a callable that takes only the owner. Its answer must equal the
  // message form's answer, and the out-of-range message does not depend on the year.
  EXPECT_EQ(ProgramInputCheck()(owner), InputCheckMessage(owner, kThisYear));
  // Neither form recorded a box after the clear.
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace tallowin
