// The dashboard's figures against the library's own, its verdict and notes, what Copy
// gives, the worker that hands on only the newest inputs' figures, and the "scenario
// changed" seam.
#include "views/dashboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "app/scenario_events.h"
#include "corvessa/break_even.h"
#include "corvessa/money.h"
#include "corvessa/tornado.h"
#include "input/chk_data.h"
#include "views/dashboard_worker.h"

namespace tallowin {
namespace {

using corvessa::Currency;
using corvessa::Owner;

// A fixed current year, so year windows, retirement-year checks and the plausibility notes do not
// depend on the clock.
constexpr int kThisYear = 2026;

Owner Loaded(const std::string& example) {
  Owner owner;
  owner.Load(std::string(VANTRELL_SOURCE_DIR "/examples/") + example);
  return owner;
}

// The dashboard of an example with one input typed over.
DashboardFigures DashboardOf(const std::string& example, const char* property, const char* text) {
  // BeginEdit comes before the property is typed over, and the dashboard is calculated on a
  // preview copy, not on the scenario itself.
  Owner scenario = Loaded(example);
  scenario.BeginEdit();
  scenario.LetProperty(property, text);
  Owner preview = corvessa::PreviewCopy(scenario);
  return CalculateDashboard(preview, kThisYear);
}

// NPV() gives text; parsing it makes the comparison one of amounts.
Currency Npv(const std::shared_ptr<corvessa::IraSummary>& summary) {
  return Currency::FromText(summary->NPV());
}

// Each example's dashboard: the NPVs and cash flows the Summary report shows, the chart's and
// the CSV's break-even sentence (naming what the Roth alternative does), and What Matters
// Most's three largest bars.
TEST(DashboardTest, FiguresAreTheLibrarysOwn) {
  const struct {
    const char* example;
    const char* roth_move;
  } kCases[] = {
      {"rollover_2010_spread.qvl", "(converting to the Roth IRA pays above it)"},
      {"rollover_ira_funds_penalty.qvl", "(converting to the Roth IRA pays above it)"},
      {"rollover_outside_money.qvl", "(converting to the Roth IRA pays above it)"},
      {"contributions_fixed_withdrawal.qvl", "(contributing to the Roth IRA pays above it)"}};
  for (const auto& [example, roth_move] : kCases) {
    SCOPED_TRACE(example);
    Owner scenario = Loaded(example);
    // The dashboard runs on the uncalculated copy first; only afterwards is the scenario
    // calculated for the reference figures, so the dashboard cannot lean on results already stored
    // in it.
    Owner preview = corvessa::PreviewCopy(scenario);
    const DashboardFigures figures = CalculateDashboard(preview, kThisYear);
    ASSERT_FALSE(figures.Failed()) << figures.failure;

    scenario.Calculate();
    EXPECT_EQ(figures.roth_npv, Npv(scenario.oSummaryRoth()));
    EXPECT_EQ(figures.regular_npv, Npv(scenario.oSummaryRegular()));
    EXPECT_EQ(figures.roth_cashflow, Currency::FromText(scenario.oSummaryRoth()->Cashflow()));
    EXPECT_EQ(figures.regular_cashflow, Currency::FromText(scenario.oSummaryRegular()->Cashflow()));
    EXPECT_EQ(figures.first_year, scenario.colAnnualResultsRoth()->Item(1)->Yr());
    // The break-even sentence is rebuilt from the library's own search on the calculated scenario.
    EXPECT_EQ(figures.break_even,
              corvessa::BreakEvenSentence(corvessa::FindBreakEvenRetirementRate(scenario)));
    EXPECT_TRUE(figures.break_even.ends_with(roth_move)) << figures.break_even;
    ASSERT_FALSE(figures.chart.years.empty());
    EXPECT_TRUE(figures.chart.cumulative_pv_only);

    // The hinges must be the tornado's first kDashboardHinges bars, in the tornado's order.
    const corvessa::Tornado tornado = corvessa::RunTornado(scenario);
    ASSERT_EQ(figures.hinges.size(), kDashboardHinges);
    for (size_t i = 0; i < kDashboardHinges; ++i) {
      EXPECT_EQ(figures.hinges[i].caption, tornado.bars[i].input->caption);
      EXPECT_EQ(figures.hinges[i].down_change, tornado.bars[i].down.change);
      EXPECT_EQ(figures.hinges[i].up_change, tornado.bars[i].up.change);
    }
  }
}

TEST(DashboardTest, AFailingCheckIsTheFiguresPlace) {
  // 2000 lies outside the 2009..2034 window, so the check fails and the figures hold only its
  // message.
  const DashboardFigures figures = DashboardOf("rollover_outside_money.qvl", "RolloverYr", "2000");
  ASSERT_TRUE(figures.Failed());
  EXPECT_EQ(figures.failure, "The rollover year must be between 2009 and 2034.");
  EXPECT_TRUE(figures.verdict.empty());
  EXPECT_TRUE(figures.hinges.empty());
  EXPECT_EQ(DashboardLines(figures), std::vector<std::string>{figures.failure});
}

TEST(DashboardTest, VerdictNamesTheLeaderTheAmountAndTheYears) {
  const struct {
    bool rollover;
    int64_t difference;
    const char* sentence;
  } kCases[] = {
      {true, 12345,
       "Converting to the Roth IRA leaves $12,345 more in net present value than keeping the "
       "regular IRA, over 2026 to 2085."},
      {true, -500,
       "Keeping the regular IRA leaves $500 more in net present value than converting to the "
       "Roth IRA, over 2026 to 2085."},
      {false, 7,
       "Contributing to the Roth IRA leaves $7 more in net present value than contributing to "
       "the regular IRA, over 2026 to 2085."},
      {false, -7,
       "Contributing to the regular IRA leaves $7 more in net present value than contributing "
       "to the Roth IRA, over 2026 to 2085."},
      {true, 0, "Both alternatives leave the same net present value, over 2026 to 2085."},
  };
  for (const auto& c : kCases) {
    // A blank owner with only the rollover flag set; the sign of the difference picks the leader
    // (positive Roth, negative regular, zero a tie) and the amount is shown without its sign, so
    // -500 reads $500.
    Owner scenario;
    scenario.BeginEdit();
    scenario.SetIsRollover(c.rollover);
    EXPECT_EQ(DashboardVerdict(scenario, Currency::FromUnits(c.difference), "2026", "2085"),
              c.sentence);
  }
}

// Notes refuse nothing and change no figure; each appears only past its bound.
TEST(DashboardTest, PlausibilityNotes) {
  const struct {
    const char* label;
    std::function<void(Owner&)> edit;
    std::vector<std::string> notes;
  } kCases[] = {
      {"ordinary", [](Owner&) {}, {}},
      {"contributions stop before they start",
       [](Owner& o) {
         o.SetIsRollover(false);
         o.SetContribStartYr("2030");
         o.SetContribStopYr("2028");
       },
       {"The contribution stop year 2028 is before the start year 2030: no contributions are "
        "made."}},
      {"a rollover's contribution years are not used",
       [](Owner& o) {
         // A rollover does not use the contribution years, so the same reversed years give no
         // note.
         o.SetContribStartYr("2030");
         o.SetContribStopYr("2028");
       },
       {}},
      {"25 % is still plausible", [](Owner& o) { o.SetROR("25"); }, {}},
      {"high rates",
       [](Owner& o) {
         // The bound is 25% itself: 25 gives no note, 25.01 does, and each rate over it gets its
         // own note.
         o.SetROR("25.01");
         o.SetCostOfCapital("40");
       },
       {"A rate of return of 25.01% is far above 25% a year: check that it is meant.",
        "A cost of capital of 40% is far above 25% a year: check that it is meant."}},
      {"estate tax after the 110th birthday",
       [](Owner& o) {
         // Born in 1985, the owner turns 110 in 2095: an estate tax year of 2095 passes, 2096 gets
         // the note.
         o.SetOwnerDOB("4/12/1985");
         o.SetEstateTaxYr("2096");
       },
       {"The estate tax year 2096 is after the owner's 110th birthday."}},
      {"on the 110th birthday",
       [](Owner& o) {
         o.SetOwnerDOB("4/12/1985");
         o.SetEstateTaxYr("2095");
       },
       {}},
      {"no date of birth, more than 100 years ahead",
       [](Owner& o) { o.SetEstateTaxYr("2127"); },
       {"The estate tax year 2127 is more than 100 years from now."}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    Owner scenario = Loaded("rollover_outside_money.qvl");
    scenario.BeginEdit();
    // The example's date of birth is cleared so only the cases that set one are judged by the
    // 110th birthday.
    scenario.SetOwnerDOB("");
    c.edit(scenario);
    EXPECT_EQ(PlausibilityNotes(scenario, kThisYear), c.notes);
  }
}

TEST(DashboardTest, CopiedLinesHoldBothNpvsAndTheNotes) {
  // A 30% rate of return keeps the figures calculable but adds one note.
  const DashboardFigures figures = DashboardOf("contributions_fixed_withdrawal.qvl", "ROR", "30");
  ASSERT_FALSE(figures.Failed());
  const std::vector<std::string> lines = DashboardLines(figures);
  // Verdict, Roth NPV, regular NPV, break-even sentence, one line per hinge, then the note: 4 +
  // kDashboardHinges + 1.
  ASSERT_EQ(lines.size(), 4 + kDashboardHinges + 1);
  EXPECT_EQ(lines[0], figures.verdict);
  EXPECT_NE(lines[1].find(corvessa::DollarForm(figures.roth_npv)), std::string::npos);
  EXPECT_NE(lines[2].find(corvessa::DollarForm(figures.regular_npv)), std::string::npos);
  EXPECT_EQ(lines[3], figures.break_even);
  EXPECT_EQ(lines[4], figures.hinges[0].Line());
  EXPECT_EQ(lines.back(),
            "Note: A rate of return of 30% is far above 25% a year: check that it is meant.");
}

// Each move by how much it changes the difference, or why it cannot be calculated.
TEST(DashboardTest, HingeLineSaysBothMovesOrWhyNot) {
  // As the cases show, each side reads its signed change or "it cannot be calculated" with the
  // failure's first letter lowered and its final period dropped, so "The retirement year is too
  // early." becomes "(the retirement year is too early)"; "(flips the verdict)" is added when
  // flips is set.
  const std::optional<Currency> minus = Currency::FromUnits(-4120);
  const std::optional<Currency> plus = Currency::FromUnits(4120);
  const struct {
    std::optional<Currency> down, up;
    const char* down_failure;
    const char* up_failure;
    bool flips;
    const char* line;
  } kCases[] = {
      {minus, plus, "", "", false,
       "Tax rate in retirement 28%: at 26% the difference changes by -$4,120, at 30% by "
       "+$4,120"},
      {minus, std::nullopt, "", "The retirement year is too early.", true,
       "Tax rate in retirement 28%: at 26% the difference changes by -$4,120, at 30% it cannot "
       "be calculated (the retirement year is too early) (flips the verdict)"},
      {std::nullopt, plus, "The calculation fails: Overflow", "", false,
       "Tax rate in retirement 28%: at 26% it cannot be calculated (the calculation fails: "
       "Overflow), at 30% the difference changes by +$4,120"},
  };
  for (const auto& c : kCases) {
    DashboardHinge hinge;
    hinge.caption = "Tax rate in retirement";
    hinge.value = "28%";
    hinge.down_value = "26%";
    hinge.up_value = "30%";
    hinge.down_change = c.down;
    hinge.up_change = c.up;
    hinge.down_failure = c.down_failure;
    hinge.up_failure = c.up_failure;
    hinge.flips = c.flips;
    EXPECT_EQ(hinge.Line(), c.line);
  }
}

// A move that fails the checks carries the check's message into the dashboard's line.
TEST(DashboardTest, AMoveThatFailsTheChecksSaysWhy) {
  Owner scenario = Loaded("rollover_outside_money.qvl");
  scenario.BeginEdit();
  // Retirement in 2027, one year after kThisYear; the tornado's downward move to 2022 fails the
  // check, while the upward move to 2032 calculates.
  scenario.SetRetirementYear(std::to_string(kThisYear + 1));
  corvessa::WhatIfRun run;
  // Each trial the tornado makes is checked with InputCheckMessage at the fixed current year.
  run.check = [](const Owner& trial) { return InputCheckMessage(trial, kThisYear); };
  const corvessa::Tornado tornado = corvessa::RunTornado(corvessa::PreviewCopy(scenario), {}, run);
  const auto bar = std::find_if(
      tornado.bars.begin(), tornado.bars.end(),
      [](const corvessa::TornadoBar& b) { return b.input->property == "RetirementYear"; });
  ASSERT_NE(bar, tornado.bars.end());
  // TakeHinges is given a tornado of just that bar, so the single hinge is the retirement-year
  // move.
  corvessa::Tornado only;
  only.bars = {*bar};
  DashboardFigures figures;
  TakeHinges(only, figures);
  ASSERT_EQ(figures.hinges.size(), 1u);
  // The failed side carries no change, only the failure's text.
  EXPECT_FALSE(figures.hinges[0].down_change);
  EXPECT_NE(figures.hinges[0].Line().find(
                "at 2022 it cannot be calculated (the retirement year is too early), at 2032 the "
                "difference changes by "),
            std::string::npos)
      << figures.hinges[0].Line();
}

// When no move changes the difference, one line says so instead of three drivers of $0.
TEST(DashboardTest, NothingMovesTheDifference) {
  // Both moves calculated and no change set, so this bar moves nothing.
  corvessa::TornadoBar still;
  still.input = corvessa::FindWhatIfInput("ROR");
  still.down.result.status = corvessa::WhatIfResult::Status::kCalculated;
  still.up.result.status = corvessa::WhatIfResult::Status::kCalculated;
  corvessa::TornadoBar failed = still;
  failed.input = corvessa::FindWhatIfInput("TaxRateEstate");
  failed.up.result.status = corvessa::WhatIfResult::Status::kCheckFailed;
  corvessa::Tornado tornado;
  // A bar whose move failed its check counts as no move either, so with all three bars still the
  // figures say nothing moves and keep no hinge.
  tornado.bars = {still, failed, still};
  DashboardFigures figures;
  TakeHinges(tornado, figures);
  EXPECT_TRUE(figures.nothing_moves);
  EXPECT_TRUE(figures.hinges.empty());
  EXPECT_EQ(DashboardLines(figures).back(), kNothingMoves);

  // A change of one unit on one bar is enough: every bar, the failed one included, becomes a
  // hinge.
  tornado.bars[0].up.change = Currency::FromUnits(1);
  TakeHinges(tornado, figures);
  EXPECT_FALSE(figures.nothing_moves);
  EXPECT_EQ(figures.hinges.size(), 3u);
}

// Every failing check is listed, in the order they run; the checks' one message (ChkData's)
// stays the last of them.
TEST(DashboardTest, EveryFailingCheckIsListed) {
  Owner scenario = Loaded("rollover_outside_money.qvl");
  scenario.BeginEdit();
  // Two faults at once: a rollover year past the window and a nondeductible part far above the
  // rollover amount.
  scenario.SetRolloverYr("2040");
  scenario.SetRolloverOfNonDedIRAInTotalRollover("999,999,999");
  Owner preview = corvessa::PreviewCopy(scenario);
  const DashboardFigures figures = CalculateDashboard(preview, kThisYear);
  const std::string nondeductible =
      "The nondeductible part of the rollover should not be larger than the rollover amount.";
  const std::string window = "The rollover year must be between 2009 and 2034.";
  // Failures are joined by newlines in the order the checks run, the nondeductible check first.
  EXPECT_EQ(figures.failure, nondeductible + "\n" + window);
  EXPECT_TRUE(figures.prompt.empty());
  // FailureText puts a heading over the list and a bullet before each failure.
  EXPECT_EQ(FailureText(figures),
            "This scenario cannot be calculated:\n\u2022 " + nondeductible + "\n\u2022 " + window);
  // InputCheckMessage gives only the last failure, the window message.
  EXPECT_EQ(InputCheckMessage(scenario, kThisYear), window);
}

// A scenario as File > New starts it asks for what is still to be entered.
TEST(DashboardTest, ANewScenarioSaysWhatToEnter) {
  Owner scenario;
  scenario.BeginEdit();
  // As File > New leaves it, the years are set but the rollover amount and payout years are not.
  scenario.SetRolloverYr(std::to_string(kThisYear));
  scenario.SetRetirementYear(std::to_string(kThisYear + 9));
  scenario.SetEstateTaxYr(std::to_string(kThisYear + 29));
  Owner preview = corvessa::PreviewCopy(scenario);
  DashboardFigures figures = CalculateDashboard(preview, kThisYear);
  EXPECT_EQ(figures.prompt, "Enter the rollover amount and the payout years to see the answer.");
  // The prompt stands in for the failure, both in FailureText and as the only copied line.
  EXPECT_EQ(FailureText(figures), figures.prompt);
  EXPECT_EQ(DashboardLines(figures), std::vector<std::string>{figures.prompt});

  // Once the amount is entered, it drops out of the prompt.
  scenario.SetRolloverAmount("50000");
  preview = corvessa::PreviewCopy(scenario);
  figures = CalculateDashboard(preview, kThisYear);
  EXPECT_EQ(figures.prompt, "Enter the payout years to see the answer.");

  // A year out of the window is no input still to enter: the checks are said.
  scenario.SetRolloverYr("2000");
  preview = corvessa::PreviewCopy(scenario);
  figures = CalculateDashboard(preview, kThisYear);
  EXPECT_TRUE(figures.prompt.empty());
  EXPECT_EQ(FailureText(figures).rfind("This scenario cannot be calculated:", 0), 0u);
}

TEST(DashboardTest, AFieldWithoutANumberYetIsNamedAsWhatMattersMostNamesIt) {
  // The field is named by its caption, "Retirement tax rate", not by its property name.
  const DashboardFigures figures = NotANumberYetFigures("TaxRateInRetirement");
  EXPECT_TRUE(figures.Failed());
  EXPECT_EQ(FailureText(figures), "Retirement tax rate: not a number yet");
}

// The worker hands on the newest request's figures only: a request still waiting is replaced,
// and the one running when a newer comes is stopped and never handed on.
TEST(DashboardWorkerTest, OnlyTheNewestInputsFiguresAreHandedOn) {
  // first_started tells the test the worker is inside the first calculation; release_first holds
  // it there until the later requests are in.
  std::promise<void> first_started;
  std::promise<void> release_first;
  // Shared so the calculation running on the worker's thread can wait on it.
  std::shared_future<void> released = release_first.get_future().share();
  std::mutex mutex;
  std::vector<uint64_t> handed;
  std::vector<std::string> calculated;
  std::promise<void> last_done;
  {
    DashboardWorker worker(
        [&](Owner& preview, const corvessa::WhatIfRun& run) {
          {
            // The calculation and the hand-on run off the test's thread, so both lists are guarded
            // by one mutex.
            const std::lock_guard lock(mutex);
            calculated.push_back(preview.OwnerName());
          }
          if (preview.OwnerName() == "first") {
            first_started.set_value();
            released.wait();
            // By the time it is released newer requests have come, so the run's stop token has
            // been asked to stop.
            EXPECT_TRUE(run.stop.stop_requested());
          }
          DashboardFigures figures;
          figures.verdict = preview.OwnerName();
          return figures;
        },
        [&](uint64_t request, std::shared_ptr<const DashboardFigures> figures) {
          const std::lock_guard lock(mutex);
          handed.push_back(request);
          // Handing on "third" is the last event the test waits for.
          if (figures->verdict == "third") last_done.set_value();
        },
        1);
    auto named = [](const char* name) {
      Owner owner;
      owner.BeginEdit();
      owner.SetOwnerName(name);
      return corvessa::PreviewCopy(owner);
    };
    // Request numbers start at 1 and rise by one per request.
    EXPECT_EQ(worker.Request(named("first")), 1U);
    first_started.get_future().wait();
    EXPECT_EQ(worker.Request(named("second")), 2U);
    // "second" is still waiting behind the running first request, so "third" replaces it and it is
    // never calculated.
    EXPECT_EQ(worker.Request(named("third")), 3U);
    release_first.set_value();
    // A bounded wait, so a worker that never hands on fails the test instead of hanging it.
    ASSERT_EQ(last_done.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
  }
  // Checked after the worker's scope has ended, so nothing can still be added to the lists.
  EXPECT_EQ(handed, std::vector<uint64_t>{3});
  // The first request is calculated but, once stopped, is never handed on; only request 3 is.
  EXPECT_EQ(calculated, (std::vector<std::string>{"first", "third"}));
}

// Each notice reaches every listener once; a listener that leaves is told nothing more, even
// when another leaves while a notice is being given.
TEST(ScenarioEventsTest, EachNoticeOncePerListener) {
  ScenarioEvents events;
  std::vector<std::string> heard;
  int second = 0;
  // The first listener removes the second while the first notice is being given; the second has
  // already subscribed, yet hears nothing.
  const int first = events.Subscribe([&](ScenarioChange change) {
    heard.push_back(change == ScenarioChange::kEdited ? "first edited" : "first replaced");
    events.Unsubscribe(second);
  });
  second = events.Subscribe([&](ScenarioChange) { heard.push_back("second"); });
  events.Notify(ScenarioChange::kEdited);
  // With the first listener gone too, the kReplaced notice reaches no listener.
  events.Unsubscribe(first);
  events.Notify(ScenarioChange::kReplaced);
  EXPECT_EQ(heard, std::vector<std::string>{"first edited"});
  EXPECT_EQ(events.Count(), 2);
}

}  // namespace
}  // namespace tallowin
