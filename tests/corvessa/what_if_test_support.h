#pragma once
// Scenarios for the what-if tests: the examples, scenarios saved to a scratch folder (so that
// they count as saved and Calculate runs), and the reference figures of a whole calculation
// made the ordinary way, through a scenario file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "engine_test_support.h"
#include "scratch_folder.h"

namespace corvessa::what_if_test {

inline std::unique_ptr<Owner> LoadExample(const std::string& name) {
  auto owner = std::make_unique<Owner>();
  owner->Load(std::string(VANTRELL_SOURCE_DIR "/examples/") + name);
  return owner;
}

inline const char* const kExamples[] = {
    "contributions_fixed_withdrawal.qvl", "rollover_2010_spread.qvl",
    "rollover_ira_funds_penalty.qvl", "rollover_outside_money.qvl"};

// A folder of its own for each test, named for it.
class ScratchFolder : public scratch::ScratchFolder {
 public:
  ScratchFolder() : scratch::ScratchFolder(TestName()) {}

 private:
  static std::string TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string("what_if_") + info->test_suite_name() + "_" + info->name();
  }
};

// A scenario written input by input, then saved as the program saves it: no longer new.
inline std::unique_ptr<Owner> SavedScenario(const ScratchFolder& folder,
                                            engine_test::Inputs texts) {
  auto owner = engine_test::MakeScenario(texts);
  owner->ApplyEdit(folder.File("saved.qvl"));
  return owner;
}

struct Figures {
  Currency roth_npv;
  Currency regular_npv;
  Currency difference;
};

// The scenario with the inputs written, saved to a file, loaded into a new scenario and
// calculated: the figures the reports of that file would show. The scenario is left as it is.
inline Figures FiguresThroughFile(const Owner& scenario,
                                  const std::vector<std::pair<std::string, std::string>>& inputs,
                                  const std::string& file) {
  Owner edited = scenario;
  edited.BeginEdit();
  for (const auto& [name, text] : inputs) edited.LetProperty(name, text);
  edited.Save(file);
  Owner loaded;
  loaded.Load(file);
  loaded.Calculate();
  const Currency roth = Currency::FromText(loaded.oSummaryRoth()->NPV());
  const Currency regular = Currency::FromText(loaded.oSummaryRegular()->NPV());
  return {roth, regular, roth - regular};
}

}  // namespace corvessa::what_if_test
