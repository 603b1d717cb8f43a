/*
 * Works out and words the dashboard's figures for one scenario copy. CalculateDashboard fills one
 * DashboardFigures in a fixed order: the plausibility notes, then the program's input checks
 * (which end it with a failure or a prompt), then the calculation, the presented NPVs and cash
 * flows, the verdict, the chart, the break-even sentence and last the hinges taken from a tornado
 * run. Any exception on the way ends it with a failure reason instead. FailureText and
 * DashboardLines turn finished figures into what is shown or copied, with the prompt ahead of the
 * failure, and DashboardHinge::Line words one hinge.
 */
#include "views/dashboard.h"

#include <algorithm>
#include <string_view>

#include "corvessa/error.h"
#include "corvessa/results.h"
#include "corvessa/tornado.h"
#include "input/chk_data.h"
#include "views/what_if_text.h"

namespace tallowin {

using corvessa::Currency;
using corvessa::WhatIfInput;

namespace {

// A year as the calculation reads it (a number, rounded to a whole year); nothing when the
// text is no number or no year the calculation can hold.
std::optional<int> YearOf(std::string_view text) {
  // Text that is a number but out of TextToInt16's range raises corvessa::Error, which is turned
  // into "no year" here.
  if (!corvessa::IsNumber(text)) return std::nullopt;
  try {
    return corvessa::TextToInt16(text);
  } catch (const corvessa::Error&) {
    return std::nullopt;
  }
}

// The year of a date of birth as the scenario keeps it, month/day/year.
std::optional<int> BirthYear(const std::string& date) {
  // The year is whatever follows the last slash: "3/14/1960" gives "1960". A date with no slash
  // gives no year.
  const size_t slash = date.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  return YearOf(std::string_view(date).substr(slash + 1));
}

// A change with its sign: "+$4,120", "-$4,120", "$0".
std::string SignedMoney(Currency amount) {
  // Only a positive amount gets a "+" added. Zero and negative amounts are left as DollarForm
  // writes them.
  return (amount > Currency() ? "+" : "") + corvessa::DollarForm(amount);
}

// Each move fills exactly one of its change and its failure. Line depends on this: an empty change
// makes it print the failure.
DashboardHinge HingeOf(const corvessa::TornadoBar& bar) {
  DashboardHinge hinge;
  hinge.caption = std::string(bar.input->caption);
  hinge.value = PresentedValueLabelText(*bar.input, bar.value);
  hinge.down_value = PresentedValueLabelText(*bar.input, bar.down.value);
  hinge.up_value = PresentedValueLabelText(*bar.input, bar.up.value);
  if (bar.down.result.Calculated()) {
    hinge.down_change = bar.down.change;
  } else {
    hinge.down_failure = bar.down.result.reason;
  }
  if (bar.up.result.Calculated()) {
    hinge.up_change = bar.up.change;
  } else {
    hinge.up_failure = bar.up.result.reason;
  }
  hinge.flips = bar.Flips();
  return hinge;
}

// A message as part of a sentence: without its full stop, and with a small first letter
// where the second is small too ("The retirement year is too early." gives "the retirement
// year is too early").
std::string InSentence(std::string message) {
  while (!message.empty() && (message.back() == '.' || message.back() == ' ')) message.pop_back();
  // The first letter is lowered only when the second is small or a space. This keeps a leading
  // acronym such as "NPV is ..." as it is.
  if (message.size() > 1 && message[0] >= 'A' && message[0] <= 'Z' &&
      ((message[1] >= 'a' && message[1] <= 'z') || message[1] == ' ')) {
    message[0] = static_cast<char>(message[0] - 'A' + 'a');
  }
  return message;
}

// "the rollover amount", "the rollover amount and the payout years", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    // Separator before item i: ", " except before the last, which gets " and ". For {"a", "b",
    // "c"}, i = 1 adds ", " and i = 2 adds " and ". One item gets no separator and none gives "".
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

std::string DashboardHinge::Line() const {
  std::string line = caption + " " + value + ": ";
  // If the down move fails and the up move succeeds, "the difference changes" first appears in the
  // up part. Otherwise only the down part says it and the up part reads "by ...".
  bool said = false;  // "the difference changes" has been said
  auto end = [&](const std::string& at, const std::optional<Currency>& change,
                 const std::string& failure) {
    line += "at " + at + " ";
    if (!change) {
      line += "it cannot be calculated";
      if (!failure.empty()) line += " (" + InSentence(failure) + ")";
      return;
    }
    if (!said) line += "the difference changes ";
    said = true;
    line += "by " + SignedMoney(*change);
  };
  end(down_value, down_change, down_failure);
  line += ", ";
  end(up_value, up_change, up_failure);
  if (flips) line += " (flips the verdict)";
  return line;
}

std::string FailureText(const DashboardFigures& figures) {
  // A prompt means the scenario waits for input, so it is shown alone, without the "cannot be
  // calculated" heading.
  if (!figures.prompt.empty()) return figures.prompt;
  const std::string heading = "This scenario cannot be calculated:";
  if (figures.failure.find('\n') == std::string::npos) return heading + " " + figures.failure;
  std::string text = heading;
  size_t start = 0;
  // The loop runs once per piece between newlines. For "a\nb": end = 1 gives "a" and start = 2;
  // then end = 3 gives "b" and start = 4, past the size, which stops it. A trailing newline would
  // give one more, empty bullet.
  while (start <= figures.failure.size()) {
    const size_t end = std::min(figures.failure.find('\n', start), figures.failure.size());
    text += "\n\u2022 " + figures.failure.substr(start, end - start);
    start = end + 1;
  }
  return text;
}

DashboardFigures NotANumberYetFigures(const std::string& property) {
  DashboardFigures figures;
  const WhatIfInput* input = corvessa::FindWhatIfInput(property);
  // A property that FindWhatIfInput does not know is named by its own text.
  figures.prompt = (input ? std::string(input->caption) : property) + ": not a number yet";
  return figures;
}

std::vector<std::string> PlausibilityNotes(const corvessa::Owner& scenario, int current_year) {
  std::vector<std::string> notes;
  // A rollover has no annual contributions, so its start and stop years are not compared.
  if (!scenario.IsRollover()) {
    const std::optional<int> start = YearOf(scenario.ContribStartYr());
    const std::optional<int> stop = YearOf(scenario.ContribStopYr());
    if (start && stop && *stop < *start) {
      notes.push_back("The contribution stop year " + std::to_string(*stop) +
                      " is before the start year " + std::to_string(*start) +
                      ": no contributions are made.");
    }
  }
  const struct {
    std::string_view property;
    const char* name;
  } kRates[] = {{"ROR", "rate of return"}, {"CostOfCapital", "cost of capital"}};
  for (const auto& rate : kRates) {
    const WhatIfInput& input = *corvessa::FindWhatIfInput(rate.property);
    const std::optional<int64_t> value = corvessa::CurrentWhatIfValue(input, scenario);
    // The rates are in hundredths, so 2500 is the 25 % bound. A value equal to it gets no note,
    // and an input with no current value is skipped.
    if (value && *value > kPlausibleRateHundredths) {
      notes.push_back("A " + std::string(rate.name) + " of " + ValueLabelText(input, *value) +
                      " is far above " + ValueLabelText(input, kPlausibleRateHundredths) +
                      " a year: check that it is meant.");
    }
  }
  const WhatIfInput& estate_year = *corvessa::FindWhatIfInput("EstateTaxYr");
  if (const std::optional<int64_t> estate = corvessa::CurrentWhatIfValue(estate_year, scenario)) {
    // When the date of birth gives a year, the bound is that year plus 110 (born 1960: an estate
    // year above 2070 is noted). Only when it does not is the year measured from current_year.
    if (const std::optional<int> born = BirthYear(scenario.OwnerDOB())) {
      if (*estate > int64_t{*born} + kPlausibleAge) {
        notes.push_back("The estate tax year " + std::to_string(*estate) +
                        " is after the owner's " + std::to_string(kPlausibleAge) + "th birthday.");
      }
    } else if (*estate > int64_t{current_year} + kPlausibleYearsAhead) {
      notes.push_back("The estate tax year " + std::to_string(*estate) + " is more than " +
                      std::to_string(kPlausibleYearsAhead) + " years from now.");
    }
  }
  return notes;
}

std::string DashboardVerdict(const corvessa::Owner& scenario, Currency difference,
                             const std::string& first_year, const std::string& last_year) {
  const std::string over = ", over " + first_year + " to " + last_year + ".";
  // The leader follows the sign of the Roth minus regular difference: above zero the Roth
  // alternative leads. The rollover flag only picks between the convert/keep and contribute
  // wordings.
  const int sign = corvessa::VerdictSign(difference);
  if (sign == 0) return "Both alternatives leave the same net present value" + over;
  // What each alternative is, as the leader starting the sentence and as the other one.
  struct Alternative {
    const char* leading;
    const char* other;
  };
  const bool rollover = scenario.IsRollover();
  const Alternative roth =
      rollover ? Alternative{"Converting to the Roth IRA", "converting to the Roth IRA"}
               : Alternative{"Contributing to the Roth IRA", "contributing to the Roth IRA"};
  const Alternative regular =
      rollover ? Alternative{"Keeping the regular IRA", "keeping the regular IRA"}
               : Alternative{"Contributing to the regular IRA", "contributing to the regular IRA"};
  const Alternative& leader = sign > 0 ? roth : regular;
  const Alternative& other = sign > 0 ? regular : roth;
  std::string by;
  // The amount is always shown as positive: a regular-IRA lead of -12,345 is written as
  // DollarForm(12,345).
  try {
    by = corvessa::DollarForm(sign > 0 ? difference : -difference);
  } catch (const corvessa::Error&) {
    by = corvessa::DollarForm(difference);  // the one amount without a twin
  }
  return std::string(leader.leading) + " leaves " + by + " more in net present value than " +
         other.other + over;
}

DashboardFigures CalculateDashboard(corvessa::Owner& preview, int current_year,
                                    const corvessa::WhatIfRun& run) {
  DashboardFigures figures;
  try {
    // Notes are made before any check, so they reach the figures even when the checks or the
    // calculation fail.
    figures.notes = PlausibilityNotes(preview, current_year);
    const auto year = static_cast<int16_t>(current_year);
    // Every failing message is kept, newline-joined in check order, which is the form FailureText
    // splits into bullets.
    if (const std::vector<InputCheckFailure> failed = InputCheckFailures(preview, year);
        !failed.empty()) {
      std::vector<std::string> to_enter;
      for (const InputCheckFailure& check : failed) {
        if (!figures.failure.empty()) figures.failure += '\n';
        figures.failure += check.message;
        if (check.to_enter) to_enter.emplace_back(check.to_enter);
      }
      // Only inputs still to be entered (a new scenario): say what to fill in.
      if (to_enter.size() == failed.size()) {
        // Any failure without a to_enter means something is wrong rather than missing, so no
        // prompt is set and the failure text is what is shown.
        figures.prompt = "Enter " + Listed(to_enter) + " to see the answer.";
      }
      return figures;
    }
    // The scenario is calculated only after every input check has passed.
    preview.Calculate();
    if (std::optional<std::string> why = corvessa::NoAnalysisYearsReason(preview)) {
      figures.failure = std::move(*why);
      return figures;
    }
    const corvessa::IraSummary& roth = *preview.oSummaryRoth();
    const corvessa::IraSummary& regular = *preview.oSummaryRegular();
    // The presented figures, as the Summary report shows and subtracts them.
    figures.roth_npv = Currency::FromText(roth.NPV());
    figures.regular_npv = Currency::FromText(regular.NPV());
    figures.roth_cashflow = Currency::FromText(roth.Cashflow());
    figures.regular_cashflow = Currency::FromText(regular.Cashflow());
    const corvessa::IraAnnualResults& years = *preview.colAnnualResultsRoth();
    // The annual results are indexed from 1: Item(1) is the first analysis year and Item(Count())
    // the last.
    figures.first_year = years.Item(1)->Yr();
    figures.last_year = years.Item(years.Count())->Yr();
    figures.verdict = DashboardVerdict(preview, figures.roth_npv - figures.regular_npv,
                                       figures.first_year, figures.last_year);
    figures.chart = MakeChartData(preview, true);

    const corvessa::BreakEven break_even = corvessa::FindBreakEven(
        [&](int32_t rate) {
          // A stopped update's figures are dropped: the search ends at once.
          if (run.stop.stop_requested()) corvessa::Raise(corvessa::err::kCancel);
          // Each trial of the search asks for the NPV difference at one retirement tax rate on the
          // same preview. The cancel raised above lands in the catch below as a failure, and the
          // worker does not hand on stopped figures.
          return corvessa::NpvDifferenceAtRetirementRate(preview, rate);
        },
        corvessa::ScenarioKindOf(preview));
    figures.break_even = corvessa::BreakEvenSentence(break_even);
    // The tornado run is skipped once a stop is requested, leaving the hinges empty.
    if (run.stop.stop_requested()) return figures;

    corvessa::WhatIfRun tornado_run = run;
    // The tornado's run is a copy of the caller's, keeping its pool and stop token, with a check
    // added so that each moved trial passes the same input checks against the same year.
    tornado_run.check = [year](const corvessa::Owner& trial) {
      return InputCheckMessage(trial, year);
    };
    TakeHinges(corvessa::RunTornado(preview, {}, tornado_run), figures);
  } catch (...) {
    // Catching everything keeps the promise that CalculateDashboard never raises: a cancel, a
    // failed calculation or anything else becomes the failure text.
    figures.failure = corvessa::CalculationFailureReason(corvessa::ErrorNumberInFlight());
  }
  return figures;
}

void TakeHinges(const corvessa::Tornado& tornado, DashboardFigures& figures) {
  figures.hinges.clear();
  for (const corvessa::TornadoBar& bar : tornado.bars) {
    // Because the bars come largest first, stopping at three keeps the three largest that have a
    // usable move.
    if (figures.hinges.size() == kDashboardHinges) break;
    // A bar both of whose moves failed says nothing of what the verdict hinges on.
    if (!bar.down.result.Calculated() && !bar.up.result.Calculated()) continue;
    // Bars whose moves both failed are skipped without taking up a slot, so a fourth or later bar
    // can still be listed.
    figures.hinges.push_back(HingeOf(bar));
  }
  // The bars come largest first: when the largest moves nothing, none does.
  auto moves_nothing = [](const DashboardHinge& h) {
    // A failed move counts as zero here, so a hinge with one failed move and one zero change also
    // moves nothing.
    return h.down_change.value_or(Currency()) == Currency() &&
           h.up_change.value_or(Currency()) == Currency();
  };
  // With no hinges at all, nothing_moves stays false and kNothingMoves is not said.
  figures.nothing_moves = !figures.hinges.empty() &&
                          std::all_of(figures.hinges.begin(), figures.hinges.end(), moves_nothing);
  if (figures.nothing_moves) figures.hinges.clear();
}

std::vector<std::string> DashboardLines(const DashboardFigures& figures) {
  std::vector<std::string> lines;
  // The prompt is tested first because Failed() is also true when only the prompt is set. In every
  // branch the notes still follow.
  if (!figures.prompt.empty()) {
    lines.push_back(figures.prompt);
  } else if (figures.Failed()) {
    lines.push_back(figures.failure);
  } else {
    lines.push_back(figures.verdict);
    lines.push_back("Roth IRA NPV: " + corvessa::DollarForm(figures.roth_npv) +
                    "; total cash flow: " + corvessa::DollarForm(figures.roth_cashflow));
    lines.push_back("Regular IRA NPV: " + corvessa::DollarForm(figures.regular_npv) +
                    "; total cash flow: " + corvessa::DollarForm(figures.regular_cashflow));
    lines.push_back(figures.break_even);
    for (const DashboardHinge& hinge : figures.hinges) lines.push_back(hinge.Line());
    if (figures.nothing_moves) lines.push_back(kNothingMoves);
  }
  for (const std::string& note : figures.notes) lines.push_back("Note: " + note);
  return lines;
}

}  // namespace tallowin
