// The dashboard's costs. For the 60-year scenario: one update's calculations (verdict,
// break-even search and the hinges' tornado, on the worker's pool), in wall time and in the
// CPU time of every thread of the process, and the window thread's part (the figures shown
// and painted). For the 2015-32767 scenario: the window thread's work for one keystroke in the
// input form (the input written, the seam told, the update asked for) while the worker is busy
// calculating the long scenario. Goals: at most 5 ms of worker time and 2 ms on the window
// thread per 60-year update; under 16 ms per keystroke on the long scenario.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>
#include <string>

#include "app/calendar.h"
#include "app/scenario_in_use.h"
#include "corvessa/break_even.h"
#include "corvessa/owner.h"
#include "corvessa/task_pool.h"
#include "corvessa/tornado.h"
#include "corvessa/what_if.h"
#include "input/qt/frm_ip.h"
#include "input/qt/ip_support.h"
#include "views/dashboard.h"
#include "views/qt/dashboard_widget.h"

namespace {

corvessa::Owner Loaded(const char* file) {
  corvessa::Owner owner;
  owner.Load(std::string(VANTRELL_SOURCE_DIR "/") + file);
  return owner;
}

// The 60-year scenario (a 2010 conversion paid from the IRA, 2010 to 2069) as the input form
// leaves it: the form turns the two-year spread off, so every update made while typing is
// calculated without it.
const corvessa::Owner& SixtyYears() {
  static const corvessa::Owner owner = [] {
    corvessa::Owner loaded = Loaded("bench/sixty_years.qvl");
    loaded.BeginEdit();
    loaded.SetIsUsingMultiYrSpread(false);
    return loaded;
  }();
  return owner;
}

// The same scenario as stored, with the 2010 spread on: each calculation searches the amount
// kept back for the tax, up to the search's bound of evaluations. What the dashboard costs
// for such a file between its opening and the form's.
const corvessa::Owner& SixtyYearsWithSpread() {
  static const corvessa::Owner owner = Loaded("bench/sixty_years.qvl");
  return owner;
}

// One whole update's calculations on a preview copy, as the worker makes them.
void DashboardUpdate(benchmark::State& state, const corvessa::Owner& scenario) {
  corvessa::TaskPool pool;
  corvessa::WhatIfRun run;
  run.pool = &pool;
  const int year = tallowin::SystemYear();
  size_t hinges = 0;
  for (auto _ : state) {
    corvessa::Owner preview = corvessa::PreviewCopy(scenario);
    const tallowin::DashboardFigures figures = tallowin::CalculateDashboard(preview, year, run);
    if (figures.Failed()) state.SkipWithError(figures.failure.c_str());
    hinges = figures.hinges.size();
    benchmark::DoNotOptimize(figures);
  }
  state.counters["hinges"] = static_cast<double>(hinges);
  state.counters["threads"] = pool.ThreadCount();
}
void BM_DashboardUpdate60Years(benchmark::State& state) {
  DashboardUpdate(state, SixtyYears());
}
BENCHMARK(BM_DashboardUpdate60Years)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
void BM_DashboardUpdate60YearsWithSpread(benchmark::State& state) {
  DashboardUpdate(state, SixtyYearsWithSpread());
}
BENCHMARK(BM_DashboardUpdate60YearsWithSpread)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The update's two searches apart: the break-even tax rate (some thirty calculations) and the
// hinges' tornado (two calculations per input the scenario uses).
void BM_BreakEven60Years(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(corvessa::FindBreakEvenRetirementRate(SixtyYears()));
  }
}
BENCHMARK(BM_BreakEven60Years)->Unit(benchmark::kMillisecond);

void BM_Tornado60Years(benchmark::State& state) {
  corvessa::TaskPool pool;
  corvessa::WhatIfRun run;
  run.pool = &pool;
  for (auto _ : state) benchmark::DoNotOptimize(corvessa::RunTornado(SixtyYears(), {}, run));
}
BENCHMARK(BM_Tornado60Years)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// New figures set into a dashboard on the screen, `figures` and `other` in turn, and the
// dashboard painted again: the window thread's part of an update.
void TimeShowing(benchmark::State& state, const tallowin::DashboardFigures& figures,
                 const tallowin::DashboardFigures& other) {
  tallowin::DashboardWidget dashboard(
      nullptr, [&](corvessa::Owner&, const corvessa::WhatIfRun&) { return figures; });
  dashboard.resize(1000, 700);
  dashboard.show();
  QCoreApplication::processEvents();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    dashboard.ShowFigures(flip ? other : figures);
    dashboard.repaint();
  }
  state.counters["years"] = static_cast<double>(figures.chart.years.size());
}

// Two updates of the 60-year scenario (rate of return 6 and 7 %): every label and the chart
// change.
void BM_DashboardShow60Years(benchmark::State& state) {
  corvessa::Owner preview = corvessa::PreviewCopy(SixtyYears());
  corvessa::Owner changed = corvessa::PreviewCopy(SixtyYears());
  changed.SetROR("7");
  tallowin::Scenario().CurrentFile = "sixty_years.qvl";
  TimeShowing(state, tallowin::CalculateDashboard(preview, tallowin::SystemYear()),
              tallowin::CalculateDashboard(changed, tallowin::SystemYear()));
}
BENCHMARK(BM_DashboardShow60Years)->Unit(benchmark::kMillisecond);

// An update of the 2015-32767 scenario landing (30,753 years in the chart).
void BM_DashboardShowLongSpan(benchmark::State& state) {
  corvessa::Owner preview =
      corvessa::PreviewCopy(Loaded("tests/data/long_span_every_year_shown.qvl"));
  const tallowin::DashboardFigures figures =
      tallowin::CalculateDashboard(preview, tallowin::SystemYear());
  tallowin::DashboardFigures other = figures;
  other.verdict += ".";
  TimeShowing(state, figures, other);
}
BENCHMARK(BM_DashboardShowLongSpan)->Unit(benchmark::kMillisecond);

// A keystroke in the input form on the 2015-32767 scenario while the worker calculates it: the
// field written into the scenario, the seam told, and (as 150 ms later) the update asked for,
// which copies the inputs and stops the calculation running.
void BM_KeystrokeDuringLongUpdate(benchmark::State& state) {
  tallowin::ScenarioInUse& scenario = tallowin::Scenario();
  scenario.CurrentOwner =
      std::make_shared<corvessa::Owner>(Loaded("tests/data/long_span_every_year_shown.qvl"));
  scenario.CurrentFile = "long_span_every_year_shown.qvl";
  scenario.Opened();
  tallowin::DashboardWidget dashboard;
  std::unique_ptr<tallowin::FrmIP> form = tallowin::LoadIP();
  auto* ror = form->findChild<QLineEdit*>("txtROR");
  int keystroke = 0;
  for (auto _ : state) {
    ror->setText(++keystroke % 2 ? "0.5" : "0");
    dashboard.UpdateNow();
    QCoreApplication::processEvents();
  }
  state.counters["updating"] = dashboard.Updating();
}
BENCHMARK(BM_KeystrokeDuringLongUpdate)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
