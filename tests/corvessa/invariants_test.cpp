// What must hold for every valid scenario, checked over a few thousand made up from a fixed
// seed (scenario_generator.h): the account arithmetic of every year, the link between years,
// the account emptied at death, the split of a conversion whose tax is paid from the IRA,
// the summaries' totals, an undiscounted first year, and no failed calculation.
#include <gtest/gtest.h>

#include <string>

#include "corvessa/c_calcs.h"
#include "corvessa/error.h"
#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "scenario_generator.h"

namespace corvessa {
namespace {

// Fewer scenarios under the sanitizers, which run every check many times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kScenarios = 400;
#else
constexpr int kScenarios = 2000;
#endif

Currency Value(const std::string& presented) {
  return Currency::FromText(presented);
}

// Checks one alternative; returns whether it had a cash flow only in its first year.
bool CheckAlternative(const Owner& o, const scenarios::Generated& g, eIraType type) {
  const bool roth = type == ROTH;
  const IraAnnualResults& records = roth ? *o.colAnnualResultsRoth() : *o.colAnnualResultsRegular();
  const IraSummary& summary = roth ? *o.oSummaryRoth() : *o.oSummaryRegular();
  const char* name = roth ? "Roth" : "traditional";
  EXPECT_EQ(records.Count(), g.span) << name;
  if (records.Count() != g.span) return false;

  Currency cashflow_total;
  bool later_cashflow = false;
  for (int i = 1; i <= records.Count(); ++i) {
    const IraAnnualResult& r = *records.Item(i);
    SCOPED_TRACE(std::string(name) + " year " + r.Yr());
    EXPECT_EQ(r.Yr(), std::to_string(g.first_year + i - 1));
    EXPECT_EQ(r.IRAType(), type);
    EXPECT_EQ(Value(r.BalanceEnd()), Value(r.BalanceBeg()) + Value(r.Contrib()) +
                                         Value(r.Income()) - Value(r.Distribution()));
    if (i > 1) {
      EXPECT_EQ(r.BalanceBeg(), records.Item(i - 1)->BalanceEnd());
    }
    cashflow_total += Value(r.NetCashflow4Yr());
    if (i > 1 && Value(r.NetCashflow4Yr()) != Currency()) later_cashflow = true;
  }

  // At death the account is paid out, except a Roth whose distribution the schedule of the
  // conversion tax forces to 0 in that year: it keeps its balance and is valued at 0.
  const IraAnnualResult& last = *records.Item(records.Count());
  const int schedule_rows =
      c_calcs::PaysRolloverTaxFromIRA(o) ? (o.IsUsingMultiYrSpread() ? 3 : 1) : 0;
  const bool forced_to_zero = roth && o.IsOwnerGoing2TakeDistFromRoth() && g.span <= schedule_rows;
  if (forced_to_zero) {
    EXPECT_EQ(last.Distribution(), "0");
  } else {
    EXPECT_EQ(last.BalanceEnd(), "0") << name << " account not emptied at death";
  }
  const auto& estate = roth ? o.oTaxOnEstateRoth() : o.oTaxOnEstateRegular();
  if (estate) {
    EXPECT_EQ(estate->IraValueDateOfDeath(), last.Distribution());
    EXPECT_EQ(last.EstTax(), estate->TaxAtDeath());
  } else {
    ADD_FAILURE() << name << " has no taxes at death";
  }

  EXPECT_EQ(Value(summary.Cashflow()), cashflow_total) << name << " cash-flow total";
  if (later_cashflow) return false;
  // The first analysis year is the valuation date: it is not discounted.
  EXPECT_EQ(summary.NPV(), records.Item(1)->NetCashflow4Yr()) << name << " NPV";
  return true;
}

TEST(InvariantsTest, EveryGeneratedScenario) {
  scenarios::ScenarioGenerator generator(20111006);
  int first_year_only = 0;
  int paid_from_ira = 0;
  for (int n = 0; n < kScenarios; ++n) {
    const scenarios::Generated g = generator.Next();
    Owner& o = *g.owner;
    SCOPED_TRACE("scenario " + std::to_string(n) + ": " + g.label);
    try {
      c_calcs::RothCalcMaster(o);
    } catch (const Error& e) {
      ADD_FAILURE() << "calculation failed: " << e.number() << " at " << e.source();
      continue;
    }
    if (c_calcs::PaysRolloverTaxFromIRA(o)) {
      ++paid_from_ira;
      EXPECT_EQ(Value(o.NetRollAmt()) + Value(o.KeptInIRA()), Value(o.RolloverAmount()));
      EXPECT_EQ(o.colAnnualResultsRoth()->Item(1)->BalanceBeg(), o.NetRollAmt());
    } else {
      EXPECT_EQ(o.NetRollAmt(), "");
      EXPECT_EQ(o.KeptInIRA(), "");
    }
    first_year_only += CheckAlternative(o, g, TRADITIONAL);
    first_year_only += CheckAlternative(o, g, ROTH);
    if (HasFailure()) break;  // one scenario's report is enough to go on
  }
  // The checks that depend on the kind of scenario were reached, not skipped.
  EXPECT_GT(first_year_only, kScenarios / 200);
  EXPECT_GT(paid_from_ira, kScenarios / 8);
}

}  // namespace
}  // namespace corvessa
