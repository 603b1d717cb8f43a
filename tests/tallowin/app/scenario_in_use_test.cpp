// The one notion of "changed": two texts of an input mean the same when they are the same
// date or number written another way; the scenario in use compares its inputs with what its
// file holds, and its writes tell the views only of a change.
#include "app/scenario_in_use.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/scenario_events.h"
#include "test_support.h"

namespace tallowin {
namespace {

using TextInput = corvessa::Owner::TextInput;

TEST(SameMeaningTest, DatesAndNumbersWrittenAnotherWay) {
  const struct {
    TextInput input;
    const char* a;
    const char* b;
    bool same;
  } kCases[] = {
      {TextInput::OwnerDOB, "6/1/1975", "06/01/1975", true},
      {TextInput::SpouseDOB, "6/1/1975", "6/2/1975", false},
      {TextInput::OwnerDOB, "", "06/01/1975", false},
      {TextInput::OwnerDOB, "June", "June", true},
      {TextInput::RetirementYear, "2030", "2,030.0", true},
      {TextInput::RetirementYear, "2030", "2031", false},
      {TextInput::ROR, "5.5", "5.50", true},
      {TextInput::ContribStartYr, "soon", "soon", true},
      {TextInput::ContribStartYr, "soon", "2030", false},
      // Names are text: the same digits grouped otherwise are another name.
      {TextInput::OwnerName, "1000", "1,000", false},
      {TextInput::Line2, "Plan A", "Plan A", true},
      // The version is the program's stamp, not an input of the person's.
      {TextInput::Version, "QVL2011.10", "2010.20", true},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(SameMeaning(c.input, c.a, c.b), c.same) << c.a << " / " << c.b;
  }
}

// Opened, the scenario's inputs are what its file holds; a change and its undoing are told to
// the views each once, and a write of the same meaning is no change and keeps the stored form.
TEST(ScenarioInUseTest, ChangedOnlyInMeaning) {
  test::ProgramUnderTest program;
  ScenarioInUse& scenario = Scenario();
  EXPECT_FALSE(scenario.IsOpen());
  corvessa::Owner& owner = *scenario.CurrentOwner;
  owner.BeginEdit();
  owner.SetOwnerDOB("6/1/1975");
  scenario.Opened();
  EXPECT_TRUE(scenario.IsOpen());
  EXPECT_TRUE(scenario.InputsSaved());

  std::vector<ScenarioChange> told;
  const int key = ScenarioChanges().Subscribe([&](ScenarioChange c) { told.push_back(c); });
  EXPECT_FALSE(LetInput(owner, "OwnerDOB", "06/01/1975"));
  EXPECT_EQ(owner.OwnerDOB(), "6/1/1975");
  EXPECT_TRUE(LetInput(owner, "ROR", "12"));
  EXPECT_FALSE(scenario.InputsSaved());
  EXPECT_TRUE(LetInput(owner, "ROR", "3.0"));
  EXPECT_TRUE(scenario.InputsSaved());
  EXPECT_TRUE(
      LetSwitch(owner, &corvessa::Owner::SetIsRollover, &corvessa::Owner::IsRollover, false));
  EXPECT_FALSE(scenario.InputsSaved());
  scenario.Saved();
  EXPECT_TRUE(scenario.InputsSaved());
  ScenarioChanges().Unsubscribe(key);
  EXPECT_EQ(told, (std::vector<ScenarioChange>{ScenarioChange::kEdited, ScenarioChange::kEdited,
                                               ScenarioChange::kEdited, ScenarioChange::kSaved}));
}

// What a form found is put back whole, and the views are told only when that changes anything.
TEST(ScenarioInUseTest, RestoreInputsPutsBackWhatWasTaken) {
  test::ProgramUnderTest program;
  corvessa::Owner& owner = *Scenario().CurrentOwner;
  owner.BeginEdit();
  owner.SetOwnerDOB("6/1/1975");
  owner.SetIsUsingMultiYrSpread(true);
  const ScenarioInputs taken(owner);
  owner.SetOwnerDOB("07/04/1952");
  owner.SetRolloverAmount("150000");
  owner.SetIsUsingMultiYrSpread(false);
  const long before = ScenarioChanges().Count();
  RestoreInputs(taken);
  EXPECT_EQ(ScenarioChanges().Count() - before, 1);
  EXPECT_EQ(owner.OwnerDOB(), "6/1/1975");
  EXPECT_EQ(owner.RolloverAmount(), "0");
  EXPECT_TRUE(owner.IsUsingMultiYrSpread());
  EXPECT_TRUE(ScenarioInputs(owner).SameMeaning(taken));
  RestoreInputs(taken);
  EXPECT_EQ(ScenarioChanges().Count() - before, 1);
}

}  // namespace
}  // namespace tallowin
