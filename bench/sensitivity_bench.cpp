// Time of the what-if analyses: the default 41 x 41 sensitivity map of a 60-year scenario
// (goal: 0.2 s on a 2-core machine), the tornado of the same scenario, and a batch of 1,000
// scenario files (goal: 2 s). Wall time decides; the CPU column counts every thread of the
// process, so it shows what the pool's threads did together.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "corvessa/batch.h"
#include "corvessa/sensitivity.h"
#include "corvessa/tornado.h"
#include "scenario_generator.h"
#include "scratch_folder.h"

namespace {

using corvessa::Owner;
using Folder = corvessa::scratch::ScratchFolder;

// The 2010 conversion example (tax paid from the IRA over 2011 and 2012) carried on to an
// estate tax in 2069: 60 analysis years.
std::unique_ptr<Owner> Scenario60Years(const Folder& folder) {
  auto owner = std::make_unique<Owner>();
  owner->Load(std::string(VANTRELL_SOURCE_DIR "/examples/rollover_2010_spread.qvl"));
  owner->SetEstateTaxYr("2069");
  owner->ApplyEdit(folder.File("sixty_years.qvl"));
  return owner;
}

// Threads: the argument (1, or 2 for both cores of the goal's machine).
void BM_SensitivityMap41x41Of60Years(benchmark::State& state) {
  Folder folder("bench_map");
  auto owner = Scenario60Years(folder);
  corvessa::TaskPool pool(static_cast<unsigned>(state.range(0)));
  size_t calculated = 0;
  for (auto _ : state) {
    const corvessa::SensitivityGrid grid = corvessa::RunSensitivityGrid(
        *owner, corvessa::DefaultAcrossAxis(), corvessa::DefaultDownAxis(), {.pool = &pool});
    calculated = 0;
    for (const corvessa::WhatIfResult& cell : grid.cells) calculated += cell.Calculated();
  }
  state.counters["cells"] = static_cast<double>(calculated);
}
BENCHMARK(BM_SensitivityMap41x41Of60Years)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_TornadoOf60Years(benchmark::State& state) {
  Folder folder("bench_tornado");
  auto owner = Scenario60Years(folder);
  corvessa::TaskPool pool(2);
  for (auto _ : state) {
    const corvessa::Tornado tornado = corvessa::RunTornado(*owner, {}, {.pool = &pool});
    benchmark::DoNotOptimize(tornado.bars.data());
  }
}
BENCHMARK(BM_TornadoOf60Years)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// 1,000 generated scenarios of every kind and of 1 to 60 years, each loaded, calculated and
// its break-even rate searched (about 30 more calculations).
void BM_BatchOf1000Files(benchmark::State& state) {
  Folder folder("bench_batch");
  corvessa::scenarios::ScenarioGenerator generator(20261213);
  std::vector<std::string> files;
  for (int n = 0; n < 1000; ++n) {
    files.push_back(folder.File("scenario" + std::to_string(n) + ".qvl"));
    generator.Next().owner->Save(files.back());
  }
  corvessa::TaskPool pool(static_cast<unsigned>(state.range(0)));
  size_t calculated = 0;
  for (auto _ : state) {
    calculated = 0;
    for (const corvessa::BatchRow& row : corvessa::RunBatch(files, {.pool = &pool})) {
      calculated += row.status == corvessa::BatchStatus::kCalculated;
    }
  }
  state.counters["calculated"] = static_cast<double>(calculated);
}
BENCHMARK(BM_BatchOf1000Files)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
