// How the time of one calculation, and of rendering both silent reports, grows with the
// number of analysis years (10 to 30,000): it must grow linearly.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/run_options.h"
#include "corvessa/c_calcs.h"
#include "corvessa/owner.h"
#include "reports/detailed_report.h"
#include "reports/summary_report.h"

namespace {

using corvessa::Owner;

// A 2015 rollover of 100,000,000 that keeps a balance every year (no growth, 1 withdrawn a
// year from 2016), so that every year is also a row of every report table.
std::shared_ptr<Owner> Span(int64_t years) {
  auto owner = std::make_shared<Owner>();
  owner->BeginEdit();
  owner->SetRolloverYr("2015");
  owner->SetRolloverAmount("100,000,000");
  owner->SetROR("0");
  owner->SetRetirementYear("2016");
  owner->SetIsDistMethodFixedYrs(false);
  owner->SetRetirementPayoutYearlyDollars("1");
  owner->SetTaxRateCurrent("25");
  owner->SetTaxRateInRetirement("25");
  owner->SetTaxRateEstate("45");
  owner->SetTaxRateBeneficiary("28");
  owner->SetEstateTaxYr(std::to_string(2015 + years - 1));
  return owner;
}

// From 10 to 30,000 analysis years, with the fitted line per year.
void YearSpans(benchmark::internal::Benchmark* b) {
  for (int years : {10, 100, 1000, 10000, 30000}) b->Arg(years);
  b->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

void BM_CalculateYears(benchmark::State& state) {
  auto owner = Span(state.range(0));
  for (auto _ : state) {
    corvessa::c_calcs::RothCalcMaster(*owner);
    benchmark::DoNotOptimize(owner->oSummaryRoth());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CalculateYears)->Apply(YearSpans);

class MemoryDestination : public tallowin::ReportDestination {
 public:
  void Emit(const std::string& block, int16_t, const tallowin::ReportHeadings&) override {
    size += block.size();
  }
  size_t size = 0;
};

// The Detailed Analysis and Summary reports of a silent run, kept in memory.
void BM_ReportsYears(benchmark::State& state) {
  auto owner = Span(state.range(0));
  corvessa::c_calcs::RothCalcMaster(*owner);
  tallowin::Options().SilentMode = true;
  for (auto _ : state) {
    MemoryDestination detail;
    tallowin::RunDetailReport(*owner, "", detail);
    tallowin::RunSummReport(*owner, detail);
    benchmark::DoNotOptimize(detail.size);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReportsYears)->Apply(YearSpans);

}  // namespace
