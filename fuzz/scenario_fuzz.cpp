// A scenario file of arbitrary bytes, as a silent run meets it: loaded into a scenario,
// checked, calculated when the checks pass, and rendered into the Detailed Analysis and
// Summary reports of a silent run (kept in memory here instead of appended to a file).
//
// What may happen is fixed: the load fails with "not a number" (10002), a type mismatch (13)
// or a file access error (75); the checks refuse with a message, or end the program through
// ErrorShutdown for a year beyond 16 bits (6); the calculation fails with an overflow (6), a
// division by zero (11) or a text that does not convert (13); the Summary report fails only
// when the difference of the alternatives leaves the currency range. Anything else stops the
// fuzzer with the input kept.
#include <cstdint>
#include <memory>
#include <string>

#include "app/program.h"
#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "app/ui.h"
#include "corvessa/error.h"
#include "corvessa/owner.h"
#include "fuzz_support.h"
#include "input/chk_data.h"
#include "reports/detailed_report.h"
#include "reports/summary_report.h"
#include "reports/yearly_csv.h"

namespace {

using tallowin::Options;
using tallowin::ProgramExit;
using tallowin::Scenario;
using tallowin::TerminateHook;

// Answers every box with its default, as a silent run does, and keeps the last text instead
// of writing it to standard error.
class QuietUi : public tallowin::SilentUi {
 public:
  tallowin::Answer MessageBox(const std::string& title, const std::string& text, tallowin::Icon,
                              tallowin::Buttons buttons) override {
    last_title = title;
    last_text = text;
    return buttons == tallowin::Buttons::kOk ? tallowin::Answer::kOk : tallowin::Answer::kNo;
  }
  std::string last_title;
  std::string last_text;
};

// A report's whole text, as mode 3 would append it.
class MemoryDestination : public tallowin::ReportDestination {
 public:
  void Emit(const std::string& block, int16_t, const tallowin::ReportHeadings&) override {
    text += block;
  }
  void Finish() override { finished = true; }
  std::string text;
  bool finished = false;
};

QuietUi g_ui;

void Expect(bool condition, const std::string& what) {
  if (!condition) fuzz::Fail(what);
}

size_t CountLines(const std::string& text) {
  size_t lines = 0;
  for (size_t pos = 0; (pos = text.find("\r\n", pos)) != std::string::npos; pos += 2) ++lines;
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tallowin::SetUi(&g_ui);
  corvessa::SetMessageBoxHandler([](const std::string&, const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fuzz::ScratchFile("scenario.qvl");
  fuzz::WriteBytes(file, data, size);

  tallowin::ResetProgramState();
  Options().SilentMode = true;
  Scenario().CurrentFile = file;
  TerminateHook() = [](int status) { throw ProgramExit{status}; };
  g_ui.last_title.clear();
  g_ui.last_text.clear();
  auto owner = std::make_shared<corvessa::Owner>();
  Scenario().CurrentOwner = owner;

  try {
    owner->Load(file);
  } catch (const corvessa::Error& e) {
    Expect(e.number() == corvessa::err::kNotANumber || e.number() == corvessa::err::kTypeMismatch ||
               e.number() == corvessa::err::kPathFileAccess,
           "load failed with " + std::to_string(e.number()) + " from " + e.source());
    return 0;
  }

  try {
    if (!tallowin::ChkData(*owner)) {
      Expect(g_ui.last_title == "WARNING", "refused checks without their message");
      return 0;
    }
  } catch (const ProgramExit&) {
    Expect(g_ui.last_title == "WARNING!" &&
               g_ui.last_text.find("Error Number:   6\n") != std::string::npos,
           "the checks ended the program with: " + g_ui.last_text);
    return 0;
  }

  try {
    owner->Calculate();
  } catch (const corvessa::Error& e) {
    Expect(e.number() == corvessa::err::kOverflow || e.number() == corvessa::err::kDivisionByZero ||
               e.number() == corvessa::err::kTypeMismatch,
           "calculation failed with " + std::to_string(e.number()) + " from " + e.source());
    return 0;
  }

  // The Summary report's differences of the two alternatives may leave the currency range
  // even though each total fits; the report then fails with the overflow error, as any
  // currency arithmetic does, and the silent run ends with it.
  bool differences_fit = true;
  try {
    auto value = [](const std::string& text) { return corvessa::Currency::FromText(text); };
    const auto cash =
        value(owner->oSummaryRoth()->Cashflow()) - value(owner->oSummaryRegular()->Cashflow());
    const auto npv = value(owner->oSummaryRoth()->NPV()) - value(owner->oSummaryRegular()->NPV());
    (void)-cash, (void)-npv;  // their absolute values are written out too
  } catch (const corvessa::Error& e) {
    Expect(e.number() == corvessa::err::kOverflow, "a summary total does not convert");
    differences_fit = false;
  }

  MemoryDestination detail;
  MemoryDestination summary;
  try {
    tallowin::RunDetailReport(*owner, file, detail);
  } catch (const ProgramExit&) {
    fuzz::Fail("the Detailed Analysis report of a calculated scenario failed");
  }
  try {
    tallowin::RunSummReport(*owner, summary);
    Expect(differences_fit, "the Summary report wrote differences out of range");
  } catch (const ProgramExit&) {
    Expect(!differences_fit, "the Summary report of a calculated scenario failed");
    return 0;
  }
  Expect(detail.finished && summary.finished, "a report was not finished");
  // The Summary report of a silent run: blocks of 6, 5 and 14 lines.
  Expect(CountLines(summary.text) == 25 && summary.text.ends_with("\r\n"),
         "the summary has not 25 whole lines");
  Expect(detail.text.starts_with("  " + tallowin::GetPrintLine(60) + "\r\n"),
         "the detailed report does not start with its rule");

  // The yearly results file: a header, every year of both alternatives, two summaries and the
  // break-even row.
  std::string csv;
  try {
    // The break-even search (thirty more calculations) has its own tests; here its row is
    // written from a given answer so that the fuzzer stays fast.
    tallowin::YearlyResultsCsv(
        *owner, [&csv](std::string_view row) { csv += row; }, corvessa::BreakEven{});
  } catch (...) {
    fuzz::Fail("the yearly results of a calculated scenario failed");
  }
  const size_t years = static_cast<size_t>(owner->colAnnualResultsRoth()->Count());
  Expect(CountLines(csv) == 1 + 2 * years + 3 && csv.ends_with("\r\n"),
         "the yearly results have not one row per year and summary and the break-even row");
  return 0;
}
