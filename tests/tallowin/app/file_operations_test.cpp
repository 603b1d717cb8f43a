// File commands through the scripted Ui: what is asked, what is loaded or saved, and what
// state changes; and the fatal message with its exact text.
#include "app/file_operations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/calendar.h"
#include "app/error_routes.h"
#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "app/settings.h"
#include "app/window_hooks.h"
#include "test_support.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;

class FileOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Options().VersionShort = MakeVersionShort();
    Windows().set_status_text = [this](const std::string& t) { status = t; };
    Windows().init_ip = [this] {
      ++forms;
      rollover_year_in_form = Scenario().CurrentOwner->RolloverYr();
    };
  }

  // A scenario saved by the program itself.
  std::string SavedScenario(const std::string& name, const std::string& owner_name) {
    auto& o = *Scenario().CurrentOwner;
    o.BeginEdit();
    o.SetOwnerName(owner_name);
    Save((dir / name).string());
    return (dir / name).string();
  }

  test::ProgramUnderTest program;
  ScriptedUi& ui = program.ui;
  test::ScratchFolder scratch{"fileops"};
  const fs::path dir = scratch.path();
  std::string status;
  int forms = 0;
  std::string rollover_year_in_form;
};

TEST_F(FileOperationsTest, SaveStampsThePaddedVersionAndTheDataFolder) {
  const std::string file = SavedScenario("plan.qvl", "Pat");
  EXPECT_EQ(ProgramSettings().DataPath, dir.string());
  EXPECT_EQ(Scenario().CurrentOwner->Version(), "QVL2011.10           ");
  EXPECT_TRUE(Scenario().InputsSaved());
  EXPECT_NE(test::ReadFile(file).find("Name=Pat"), std::string::npos);
}

TEST_F(FileOperationsTest, OpenLoadsANewScenarioOrKeepsTheOldOne) {
  const std::string file = SavedScenario("plan.qvl", "Pat");
  auto before = Scenario().CurrentOwner;
  EXPECT_EQ(OpenFile(file), OpenResult::kLoaded);
  EXPECT_NE(Scenario().CurrentOwner, before);
  EXPECT_EQ(Scenario().CurrentOwner->OwnerName(), "Pat");
  EXPECT_EQ(status, "File: " + file);
  EXPECT_TRUE(ui.messages.empty());

  // A file that is gone: the message, and the scenario stays.
  before = Scenario().CurrentOwner;
  const std::string gone = (dir / "gone.qvl").string();
  EXPECT_EQ(OpenFile(gone), OpenResult::kMissing);
  EXPECT_EQ(Scenario().CurrentOwner, before);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "WARNING");
  EXPECT_EQ(ui.messages[0].text, gone + " does not exist.");
  EXPECT_EQ(ui.messages[0].icon, Icon::kExclamation);

  // A file of this version with an entry gone is not opened as if it were whole: the
  // message names the entry, and the scenario stays.
  std::string text = test::ReadFile(file);
  const size_t line = text.find("Retire Rate=");
  text.erase(line, text.find('\n', line) + 1 - line);
  const std::string damaged = (dir / "damaged.qvl").string();
  test::WriteFile(damaged, text);
  EXPECT_EQ(OpenFile(damaged), OpenResult::kUnreadable);
  EXPECT_EQ(Scenario().CurrentOwner, before);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].title, "WARNING");
  EXPECT_EQ(ui.messages[1].text,
            damaged + " is incomplete: it has no \"Retire Rate\" entry in [Tax].");
}

TEST_F(FileOperationsTest, OpenDialogCancelledAndUnsavedQuestion) {
  EXPECT_EQ(OpenFile(""), OpenResult::kNoName);
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0], "Open");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Filename Empty!");
  EXPECT_EQ(ui.messages[0].icon, Icon::kCritical);

  // Unsaved inputs: Cancel ends the command with nothing changed.
  ui.messages.clear();
  Scenario().CurrentOwner->BeginEdit();
  Scenario().CurrentOwner->SetOwnerName("Changed");
  Scenario().CurrentFile = "keep.qvl";
  ui.answers.push_back(Answer::kCancel);
  EXPECT_EQ(OpenFile("other.qvl"), OpenResult::kCancelled);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Unsaved Data Exists!");
  EXPECT_EQ(ui.messages[0].text,
            "Current Inputs have not been Saved!\nDo you want to save them first?");
  EXPECT_EQ(Scenario().CurrentFile, "keep.qvl");
}

TEST_F(FileOperationsTest, NewFileGivesTheUntitledNameAndItsDefaultsBeforeTheForm) {
  ProgramSettings().DataPath = dir.string();
  NewFile();
  EXPECT_EQ(Scenario().CurrentFile, dir.string() + "/UNTITLED.QVL");
  EXPECT_EQ(status, "File: " + Scenario().CurrentFile);
  EXPECT_EQ(forms, 1);
  // A conversion this year, retirement nine years on, the estate tax twenty years later.
  const int16_t year = SystemYear();
  EXPECT_EQ(rollover_year_in_form, std::to_string(year));
  EXPECT_EQ(Scenario().CurrentOwner->RetirementYear(), std::to_string(year + 9));
  EXPECT_EQ(Scenario().CurrentOwner->EstateTaxYr(), std::to_string(year + 29));
  EXPECT_FALSE(Scenario().CurrentOwner->IsUsingMultiYrSpread());
}

// A new scenario never replaces a file without a question: every save of the untitled name
// (File > Save, OK in the form, Yes to the unsaved-data question) goes through Save As with
// that name proposed, whose dialog asks before replacing; cancelled, nothing is written.
TEST_F(FileOperationsTest, SavingAnUntitledScenarioAsksForItsName) {
  ProgramSettings().DataPath = dir.string();
  const fs::path untitled = dir / "UNTITLED.QVL";
  test::WriteFile(untitled, "someone else's scenario\r\n");
  NewFile();
  Scenario().CurrentOwner->SetOwnerName("Second");

  ui.file_names.push_back("");  // Save As cancelled
  EXPECT_FALSE(Save(Scenario().CurrentFile));
  ASSERT_EQ(ui.dialogs, std::vector<std::string>{"Save As"});
  EXPECT_EQ(ui.proposed_names, std::vector<std::string>{untitled.string()});
  EXPECT_EQ(test::ReadFile(untitled), "someone else's scenario\r\n");
  EXPECT_FALSE(Scenario().InputsSaved());
  EXPECT_EQ(Scenario().CurrentOwner->OwnerName(), "Second") << "the inputs stay";

  // The unsaved-data question's Yes takes the same road, and a name given saves there.
  ui.answers.push_back(Answer::kYes);
  ui.file_names.push_back((dir / "second.qvl").string());
  EXPECT_TRUE(OfferToSaveFirst());
  EXPECT_EQ(ui.proposed_names.size(), 2u);
  EXPECT_NE(test::ReadFile(dir / "second.qvl").find("Name=Second"), std::string::npos);
  EXPECT_EQ(Scenario().CurrentFile, (dir / "second.qvl").string());
  EXPECT_EQ(test::ReadFile(untitled), "someone else's scenario\r\n");

  // Named at last, the scenario saves to its own file without a dialog.
  EXPECT_TRUE(Save(Scenario().CurrentFile));
  EXPECT_EQ(ui.dialogs.size(), 2u);
}

TEST_F(FileOperationsTest, SaveAsCancelledSavesNothing) {
  Scenario().CurrentFile = (dir / "x.qvl").string();
  SaveAs();
  EXPECT_EQ(ui.dialogs.size(), 1u);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Filename Empty!");
  EXPECT_FALSE(fs::exists(dir / "x.qvl"));
}

TEST_F(FileOperationsTest, PathsAndExistence) {
  EXPECT_EQ(GetFilePath("/data/A.QVL"), "/data");
  EXPECT_EQ(GetFilePath("A.QVL"), "");
  const std::string file = SavedScenario("plan.qvl", "Pat");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(dir.string()));  // a folder is not a file
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(FileExists((dir / "*.qvl").string()));
  EXPECT_FALSE(FileExists((dir / "*.txt").string()));
}

// The fatal message, character for character, for error 380; No ends without a save.
TEST_F(FileOperationsTest, ErrorShutdownMessage) {
  try {
    ErrorShutdown(380, "GetIni");
    FAIL() << "returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, kExitFailure);
  }
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "WARNING!");
  EXPECT_EQ(ui.messages[0].buttons, Buttons::kYesNo);
  EXPECT_EQ(ui.messages[0].text,
            "An error has occurred in the Vantrell.\n\nError Number:   380\n"
            "Error Type:        Invalid property value\nLocation:           GetIni\n\n"
            "Do you want to save your data before the program shuts down?");
  EXPECT_TRUE(ui.dialogs.empty());
}

// Yes offers Save As before the end; the scenario, unchanged since its last save, is still
// there and is written under the new name.
TEST_F(FileOperationsTest, ErrorShutdownYesSavesFirst) {
  SavedScenario("plan.qvl", "Pat");
  ui.answers.push_back(Answer::kYes);
  const std::string target = (dir / "rescued.qvl").string();
  ui.file_names.push_back(target);
  EXPECT_THROW(ErrorShutdown(6, "RunReports"), ProgramExit);
  ASSERT_TRUE(fs::exists(target));
  EXPECT_NE(test::ReadFile(target).find("Name=Pat"), std::string::npos);
}

}  // namespace
}  // namespace tallowin
