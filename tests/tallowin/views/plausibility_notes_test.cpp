// The plausibility notes on tax rates, the cost of capital and dates of birth: each appears
// only past its bound, and a date of birth that is not a date is told once with the ages it
// leaves out (the calculation's own reading of a date decides).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "corvessa/owner.h"
#include "views/dashboard.h"

namespace tallowin {
namespace {

using corvessa::Owner;

TEST(PlausibilityNotesTest, TaxRatesCostOfCapitalAndDatesOfBirth) {
  const struct {
    const char* label;
    std::function<void(Owner&)> edit;
    std::vector<std::string> notes;
  } kCases[] = {
      {"tax rates at 0 % and 100 % are plausible",
       [](Owner& o) {
         o.SetTaxRateCurrent("0");
         o.SetTaxRateInRetirement("100");
       },
       {}},
      {"each tax rate past its end, in the order of the inputs",
       [](Owner& o) {
         o.SetTaxRateCurrent("-0.01");
         o.SetTaxRateInRetirement("120");
         o.SetTaxRateEstate("100.01");
         o.SetTaxRateBeneficiary("-5");
       },
       {"The current tax rate of -0.01% is outside 0% to 100%: check that it is meant.",
        "The tax rate in retirement of 120% is outside 0% to 100%: check that it is meant.",
        "The estate tax rate of 100.01% is outside 0% to 100%: check that it is meant.",
        "The beneficiary's tax rate of -5% is outside 0% to 100%: check that it is meant."}},
      {"a cost of capital just above -100 % is let be",
       [](Owner& o) { o.SetCostOfCapital("-99.99"); },
       {}},
      {"a cost of capital of -100 %",
       [](Owner& o) { o.SetCostOfCapital("-100"); },
       {"A cost of capital of -100% is at or below -100%, where discounting has no meaning: "
        "check that it is meant."}},
      {"a negative rate of return is no slip", [](Owner& o) { o.SetROR("-150"); }, {}},
      {"dates of birth that are no dates",
       [](Owner& o) {
         o.SetOwnerDOB("13/45/1950");
         o.SetSpouseDOB("2/30/1960");
       },
       {"The owner's date of birth \"13/45/1950\" is not a date (month/day/year): the owner's "
        "ages are left out.",
        "The spouse's date of birth \"2/30/1960\" is not a date (month/day/year): the spouse's "
        "ages are left out."}},
      // Without a date the estate year is measured from today, as when none is given.
      {"an owner's date that is no date, and an estate tax year 101 years ahead",
       [](Owner& o) {
         o.SetOwnerDOB("1/1/19500");
         o.SetEstateTaxYr("2127");
       },
       {"The owner's date of birth \"1/1/19500\" is not a date (month/day/year): the owner's ages "
        "are left out.",
        "The estate tax year 2127 is more than 100 years from now."}},
      {"no date of birth at all is no note", [](Owner& o) { o.SetSpouseDOB(""); }, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    Owner scenario;
    scenario.Load(std::string(VANTRELL_SOURCE_DIR "/examples/rollover_outside_money.qvl"));
    scenario.BeginEdit();
    scenario.SetOwnerDOB("");
    c.edit(scenario);
    EXPECT_EQ(PlausibilityNotes(scenario, 2026), c.notes);
  }
}

}  // namespace
}  // namespace tallowin
