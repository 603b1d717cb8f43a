// The inputs an analysis may vary, their values in their own units, and the scenario left
// exactly as it was by every analysis.
#include "corvessa/what_if.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <string>

#include "corvessa/error.h"
#include "corvessa/sensitivity.h"
#include "corvessa/tornado.h"
#include "what_if_test_support.h"

namespace corvessa {
namespace {

using what_if_test::LoadExample;

TEST(WhatIfTest, InputsAreFoundByNameInAnyLetterCase) {
  EXPECT_EQ(FindWhatIfInput("taxrateinretirement"), FindWhatIfInput("TaxRateInRetirement"));
  ASSERT_NE(FindWhatIfInput("ROR"), nullptr);
  EXPECT_EQ(FindWhatIfInput("ror")->caption, "Rate of return on IRA funds");
  EXPECT_EQ(FindWhatIfInput("ror")->kind, WhatIfKind::kRate);
  // Not numbers, or moving the date the NPVs are discounted to.
  for (const char* name : {"OwnerName", "OwnerDOB", "RolloverYr", "ContribStartYr", "ContribStopYr",
                           "IsRollover", "", "RORX"}) {
    EXPECT_EQ(FindWhatIfInput(name), nullptr) << name;
  }
  // Every entry names a text input of the scenario under its own name.
  for (const WhatIfInput& input : WhatIfInputs()) {
    EXPECT_EQ(Owner::FindTextInput(input.property), input.text_input) << input.property;
  }
  // Reached by enumerator, the same entry as by name.
  EXPECT_EQ(&WhatIfInputOf<Input::EstateTaxYr>(), FindWhatIfInput("EstateTaxYr"));
  EXPECT_EQ(&WhatIfInputOf<Input::CostOfCapital>(), FindWhatIfInput("CostOfCapital"));
}

TEST(WhatIfTest, ValuesInTheInputsOwnUnit) {
  const struct {
    const char* property;
    const char* text;
    std::optional<int64_t> value;
    const char* written;  // WhatIfValueText of the value
  } kCases[] = {
      {"TaxRateInRetirement", "27.35", 2735, "27.35"},
      {"TaxRateInRetirement", "5.50", 550, "5.5"},
      {"TaxRateInRetirement", "28.125", 2812, "28.12"},  // two decimals, halves to even
      {"TaxRateInRetirement", "28.375", 2838, "28.38"},
      {"ROR", "-0.5", -50, "-0.5"},
      {"ROR", ".25", 25, "0.25"},
      {"ROR", "1000000", 100'000'000, "1000000"},
      {"ROR", "1000000.01", std::nullopt, nullptr},  // beyond what an analysis accepts
      {"ROR", "5%", std::nullopt, nullptr},
      {"RolloverAmount", "150,000", 150000, "150000"},
      {"RolloverAmount", "99999.5", 100000, "100000"},  // whole units, halves away from zero
      {"RolloverAmount", "-2.5", -3, "-3"},
      {"RolloverAmount", "99999999999999999999", std::nullopt, nullptr},
      {"RetirementYear", "2,030", 2030, "2030"},
      {"RetirementYear", "2018.5", 2018, "2018"},  // the whole year, halves to even
      {"RetirementYear", "2019.5", 2020, "2020"},
      {"EstateTaxYr", "40000", 40000, "40000"},  // beyond a year: the calculation says so
      {"EstateTaxYr", "", std::nullopt, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.property) + " " + c.text);
    const WhatIfInput& input = *FindWhatIfInput(c.property);
    EXPECT_EQ(ParseWhatIfValue(input, c.text), c.value);
    if (c.value) {
      EXPECT_EQ(WhatIfValueText(input, *c.value), c.written);
    }
  }
  EXPECT_EQ(WhatIfPresentedText(*FindWhatIfInput("RolloverAmount"), "14814.0"), "14,814");
}

TEST(WhatIfTest, InputsApplyToTheScenariosThatUseThem) {
  Owner owner;
  owner.BeginEdit();
  const struct {
    bool rollover;
    bool fixed_years;
    std::vector<std::string> not_applying;
  } kCases[] = {
      {true, true, {"ContribAnnualAmount", "RetirementPayoutYearlyDollars"}},
      {true, false, {"ContribAnnualAmount", "RetirementPayoutYrs"}},
      {false,
       true,
       {"RolloverAmount", "RolloverOfNonDedIRAInTotalRollover", "RetirementPayoutYearlyDollars"}},
      {false,
       false,
       {"RolloverAmount", "RolloverOfNonDedIRAInTotalRollover", "RetirementPayoutYrs"}},
  };
  for (const auto& c : kCases) {
    owner.SetIsRollover(c.rollover);
    owner.SetIsDistMethodFixedYrs(c.fixed_years);
    std::vector<std::string> not_applying;
    for (const WhatIfInput& input : WhatIfInputs()) {
      EXPECT_EQ(WhatIfApplies(input, owner), WhatIfNotApplicableReason(input, owner).empty());
      if (!WhatIfApplies(input, owner)) not_applying.emplace_back(input.property);
    }
    EXPECT_EQ(not_applying, c.not_applying) << c.rollover << c.fixed_years;
  }
}

// Every analysis works on copies: the scenario's inputs, result objects (the very same
// objects, with the same figures) and flags are as they were.
TEST(WhatIfTest, AnalysesLeaveTheScenarioItsResultsAndFlagsAlone) {
  const std::pair<const char*, std::function<void(const Owner&)>> kAnalyses[] = {
      {"map", [](const Owner& o) { RunSensitivityGrid(o); }},
      {"map of amounts and years",
       [](const Owner& o) {
         RunSensitivityGrid(o, {"RolloverAmount", 0, 1'000'000, 5}, {"EstateTaxYr", 2030, 2060, 4});
       }},
      {"tornado", [](const Owner& o) { RunTornado(o); }},
      {"one what-if", [](const Owner& o) {
         const WhatIfWrite writes[] = {{FindWhatIfInput("ROR"), "9"}};
         CalculateWhatIf(o, writes);
       }}};
  for (const auto& [label, analysis] : kAnalyses) {
    SCOPED_TRACE(label);
    auto owner = LoadExample("rollover_2010_spread.qvl");
    owner->Calculate();
    const Owner before = *owner;
    const auto regular = owner->colAnnualResultsRegular();
    const auto roth = owner->colAnnualResultsRoth();
    const auto summary = owner->oSummaryRoth();
    const auto estate = owner->oTaxOnEstateRoth();
    const std::string npv = summary->StoredNPV();
    const std::string last_balance = roth->Item(roth->Count())->StoredBalanceBeg();
    const std::string estate_tax = estate->StoredTaxAtDeath();

    analysis(*owner);

    for (const WhatIfInput& input : WhatIfInputs()) {
      EXPECT_EQ(owner->StoredText(input.text_input), before.StoredText(input.text_input));
    }
    EXPECT_EQ(owner->colAnnualResultsRegular(), regular);
    EXPECT_EQ(owner->colAnnualResultsRoth(), roth);
    EXPECT_EQ(owner->oSummaryRoth(), summary);
    EXPECT_EQ(owner->oTaxOnEstateRoth(), estate);
    EXPECT_EQ(summary->StoredNPV(), npv);
    EXPECT_EQ(roth->Item(roth->Count())->StoredBalanceBeg(), last_balance);
    EXPECT_EQ(estate->StoredTaxAtDeath(), estate_tax);
    EXPECT_EQ(owner->KeptInIRA(), before.KeptInIRA());
    EXPECT_EQ(owner->IsNew(), before.IsNew());
    EXPECT_EQ(owner->IsEditing(), before.IsEditing());
    EXPECT_EQ(owner->IsDirty(), before.IsDirty());
  }
}

// A cell, a bar or a row fails alone, with its reason, whatever fails in it: the checks
// (here one that raises), or a calculation that gives no year to report.
TEST(WhatIfTest, AFailureStaysInItsCalculation) {
  auto owner = LoadExample("rollover_2010_spread.qvl");
  const WhatIfWrite after_the_estate[] = {{FindWhatIfInput("EstateTaxYr"), "2005"},
                                          {FindWhatIfInput("RetirementYear"), "2004"}};
  const WhatIfResult none = CalculateWhatIf(*owner, after_the_estate);
  EXPECT_EQ(none.status, WhatIfResult::Status::kCalculationFailed);
  EXPECT_EQ(none.reason,
            "The calculation gives no years to report: the analysis starts in 2010, after the "
            "estate tax year 2005.");
  const WhatIfWrite ror[] = {{FindWhatIfInput("ROR"), "9"}};
  const WhatIfResult raised = CalculateWhatIf(
      *owner, ror, [](const Owner&) -> std::optional<std::string> { Raise(err::kOverflow); });
  EXPECT_EQ(raised.status, WhatIfResult::Status::kCalculationFailed);
  EXPECT_EQ(raised.reason, "The calculation fails: Overflow");
  const WhatIfResult thrown = CalculateWhatIf(
      *owner, ror, [](const Owner&) -> std::optional<std::string> { throw std::bad_alloc(); });
  EXPECT_EQ(thrown.reason, "The calculation fails: Out of memory");
}

// A preview of a scenario never saved or loaded calculates, to the figures the same inputs
// give once saved and loaded; the scenario itself is still refused, as before.
TEST(WhatIfTest, PreviewOfANewScenarioCalculatesAsTheSavedOne) {
  Owner typed;
  typed.BeginEdit();
  typed.SetRolloverAmount("100000");
  typed.SetTaxRateCurrent("25");
  typed.SetTaxRateInRetirement("28");
  typed.SetROR("6");
  ASSERT_TRUE(typed.IsNew());

  Owner preview = PreviewCopy(typed);
  preview.Calculate();

  const what_if_test::ScratchFolder folder;
  const std::string file = folder.File("typed.qvl");
  Owner saved = typed;
  saved.ApplyEdit(file);
  Owner loaded;
  loaded.Load(file);
  loaded.Calculate();
  EXPECT_EQ(preview.oSummaryRoth()->StoredNPV(), loaded.oSummaryRoth()->StoredNPV());
  EXPECT_EQ(preview.oSummaryRegular()->StoredNPV(), loaded.oSummaryRegular()->StoredNPV());

  EXPECT_TRUE(typed.IsNew());
  try {
    typed.Calculate();
    ADD_FAILURE() << "a new scenario was calculated";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::kIncompleteInformation);
  }
}

}  // namespace
}  // namespace corvessa
