#pragma once
// The main window's answer: everything the dashboard shows of one scenario, worked out away
// from the window on a copy: the verdict, both alternatives' NPVs and total cash flows, the
// break-even tax rate in retirement, the cumulative discounted net cash flows for the compact
// chart, the three inputs the verdict hinges on most, and notes on inputs a person would want
// to hear about. Nothing here knows of windows; the figures are the library's own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "corvessa/break_even.h"
#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "corvessa/tornado.h"
#include "corvessa/what_if.h"
#include "views/chart_data.h"

namespace tallowin {

// One of the inputs the verdict hinges on most: the input moved down and up by What Matters
// Most's default steps, and what each move does to the NPV difference (Roth minus regular).
struct DashboardHinge {
  std::string caption;  // "Tax rate in retirement"
  std::string value;    // the scenario's own value: "28%", "$100,000", "2040"
  std::string down_value;
  std::string up_value;
  std::optional<corvessa::Currency> down_change;  // nothing when that move could not be calculated
  std::optional<corvessa::Currency> up_change;
  bool flips = false;  // one of the moves changes which alternative leaves more
  // Why a move could not be calculated: the failing check's message, or what failed.
  std::string down_failure;
  std::string up_failure;

  // "Tax rate in retirement 28%: at 26% the difference changes by -$4,120, at 30% by +$4,120
  // (flips the verdict)"; a move that could not be calculated says why: "Retirement year
  // 2031: at 2026 it cannot be calculated (the retirement year is too early), at 2036 the
  // difference changes by +$1,234".
  std::string Line() const;
};

struct DashboardFigures {
  // The scenario's plausibility notes (they refuse nothing and change no figure).
  std::vector<std::string> notes;
  // Why there are no figures: the message of every failing input check, a line each in the
  // order the checks run, or why the calculation failed. Empty when the figures hold.
  std::string failure;
  // Said in place of the figures instead of the failure when the scenario waits for the
  // person rather than being wrong: the inputs still to be entered ("Enter the rollover amount
  // and the payout years to see the answer."), or a field of the input form that does not
  // hold a number yet ("Rate of return on IRA funds: not a number yet").
  std::string prompt;

  std::string verdict;  // the sentence
  corvessa::Currency roth_npv;
  corvessa::Currency regular_npv;
  corvessa::Currency roth_cashflow;
  corvessa::Currency regular_cashflow;
  std::string first_year;
  std::string last_year;
  std::string break_even;              // the break-even sentence, as the chart and the CSV give it
  ChartData chart;                     // the cumulative discounted net cash flows alone
  std::vector<DashboardHinge> hinges;  // at most three, largest first
  // No input moved as What Matters Most moves it changes the NPV difference: no hinges are
  // listed, kNothingMoves is said instead.
  bool nothing_moves = false;

  bool Failed() const { return !failure.empty() || !prompt.empty(); }
};

// Said in place of the hinges when no input moves the difference.
inline constexpr const char* kNothingMoves =
    "No input moved as What Matters Most moves it changes the difference between the two "
    "alternatives.";

// What the dashboard says in place of figures that failed: the prompt, or "This scenario
// cannot be calculated: " and the failure (one failing check), or that line followed by each
// failing check on a line of its own.
std::string FailureText(const DashboardFigures& figures);

// The dashboard of a scenario a field of the input form holds no number for yet: `property`
// named as What Matters Most names it, "Rate of return on IRA funds: not a number yet".
DashboardFigures NotANumberYetFigures(const std::string& property);

// How many inputs the dashboard names.
inline constexpr size_t kDashboardHinges = 3;
// The plausibility bounds: a rate of return or cost of capital above 25 %; an estate tax year
// after the owner's 110th birthday, or, without a date of birth, more than 100 years from now.
inline constexpr int64_t kPlausibleRateHundredths = 2500;
inline constexpr int kPlausibleAge = 110;
inline constexpr int kPlausibleYearsAhead = 100;

// Notes on inputs the checks let through but a person would want to hear about, in this
// order: annual contributions whose stop year is before their start year (none are made); a
// rate of return, then a cost of capital, above 25 %; an estate tax year beyond a plausible
// lifetime.
std::vector<std::string> PlausibilityNotes(const corvessa::Owner& scenario, int current_year);

// The verdict sentence: "Converting to the Roth IRA leaves $12,345 more in net present value
// than keeping the regular IRA, over 2026 to 2085." (contributions: "Contributing to the Roth
// IRA ... than contributing to the regular IRA"); the reverse when the regular IRA leads; "Both
// alternatives leave the same net present value, over 2026 to 2085." when they are equal.
std::string DashboardVerdict(const corvessa::Owner& scenario, corvessa::Currency difference,
                             const std::string& first_year, const std::string& last_year);

// Everything the dashboard shows of `preview` (a corvessa::PreviewCopy of the scenario in use,
// which the call may calculate), with the program's input checks against `current_year`. The
// break-even search and the hinges stop early when `run.stop` is requested (their figures are
// then not to be shown). Never raises: a failure is the figures' `failure`.
DashboardFigures CalculateDashboard(corvessa::Owner& preview, int current_year,
                                    const corvessa::WhatIfRun& run = {});

// The three largest bars of `tornado` that have a move calculated, as the dashboard's hinges;
// none, and nothing_moves set, when none of them changes the NPV difference.
void TakeHinges(const corvessa::Tornado& tornado, DashboardFigures& figures);

// What Copy puts on the clipboard, a line each: the verdict, both NPVs (and cash flows), the
// break-even sentence, the three inputs and the notes; or the failure and the notes.
std::vector<std::string> DashboardLines(const DashboardFigures& figures);

}  // namespace tallowin
