// Time of one calculation of typical scenarios and of the longest span of years.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "corvessa/c_calcs.h"
#include "corvessa/owner.h"

namespace {

using corvessa::Owner;

// Each pair sets one property from its text, numbers included with their thousands separators
// ("5,000"); BeginEdit is called before any property is set.
std::unique_ptr<Owner> Scenario(std::initializer_list<std::pair<const char*, const char*>> texts) {
  auto owner = std::make_unique<Owner>();
  owner->BeginEdit();
  for (const auto& [name, text] : texts) owner->LetProperty(name, text);
  return owner;
}

// Every iteration recalculates the same owner in place; DoNotOptimize on the Roth summary keeps
// the calculation's result in use so the timed call is not dropped.
void Run(benchmark::State& state, Owner& owner) {
  for (auto _ : state) {
    corvessa::c_calcs::RothCalcMaster(owner);
    benchmark::DoNotOptimize(owner.oSummaryRoth());
  }
  // The counter reports the rows of annual Roth results left by the last calculation, one per
  // analysis year.
  state.counters["years"] = owner.colAnnualResultsRoth()->Count();
}

// Thirty years of contributions, twenty of payouts, estate tax in the sixtieth year.
void BM_Contributions60Years(benchmark::State& state) {
  // Years traced: contributions 2010 to 2039 are 30 years, payouts from 2040 for 20 years end in
  // 2059, and the estate tax in 2069 makes 2010 to 2069 sixty analysis years.
  auto owner = Scenario({{"OwnerDOB", "3/14/1970"},
                         {"SpouseDOB", "7/2/1972"},
                         {"ContribStartYr", "2010"},
                         {"ContribStopYr", "2039"},
                         {"ContribAnnualAmount", "5,000"},
                         {"ROR", "7.5"},
                         {"CostOfCapital", "5"},
                         {"RetirementYear", "2040"},
                         {"RetirementPayoutYrs", "20"},
                         {"TaxRateCurrent", "28"},
                         {"TaxRateInRetirement", "25"},
                         {"TaxRateEstate", "45"},
                         {"TaxRateBeneficiary", "28"},
                         {"EstateTaxYr", "2069"}});
  // Marked as not a rollover, so the scenario is the contribution one the inputs above describe,
  // with no rollover amount.
  owner->SetIsRollover(false);
  Run(state, *owner);
}
BENCHMARK(BM_Contributions60Years);

// A 2010 conversion whose tax is paid from the IRA over 2011 and 2012 (the spread search).
void BM_RolloverSpreadPaidFromIRA60Years(benchmark::State& state) {
  auto owner = Scenario({{"OwnerDOB", "3/14/1960"},
                         {"RolloverAmount", "100,000"},
                         {"RolloverOfNonDedIRAInTotalRollover", "20,000"},
                         {"RolloverYr", "2010"},
                         {"ROR", "8"},
                         {"CostOfCapital", "5"},
                         {"RetirementYear", "2025"},
                         {"RetirementPayoutYrs", "25"},
                         {"TaxRateCurrent", "25"},
                         {"TaxRateInRetirement", "25"},
                         {"TaxRateEstate", "45"},
                         {"TaxRateBeneficiary", "28"},
                         {"EstateTaxYr", "2069"}});
  owner->SetIsIRAUsed4RolloverTax(true);
  Run(state, *owner);
}
BENCHMARK(BM_RolloverSpreadPaidFromIRA60Years);

// Every year from 2010 to the largest 16-bit year.
void BM_SpanTo32767(benchmark::State& state) {
  // No birth dates are set; the span runs 2010 to 32767, that is 32767 - 2010 + 1 = 30,758
  // analysis years.
  auto owner = Scenario({{"RolloverAmount", "100,000"},
                         {"RolloverYr", "2010"},
                         {"ROR", "3"},
                         {"RetirementYear", "2030"},
                         {"RetirementPayoutYrs", "20"},
                         {"TaxRateCurrent", "28"},
                         {"TaxRateInRetirement", "25"},
                         {"TaxRateEstate", "45"},
                         {"TaxRateBeneficiary", "28"},
                         {"EstateTaxYr", "32767"}});
  Run(state, *owner);
}
// Reported in milliseconds, since one calculation covers over thirty thousand years.
BENCHMARK(BM_SpanTo32767)->Unit(benchmark::kMillisecond);

}  // namespace
