// A scenario file that another program changed between its load (or last save) and the next
// save: the question before it is written over, its three answers, and every save that asks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/file_identity.h"
#include "app/file_operations.h"
#include "app/program.h"
#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "app/window_hooks.h"
#include "test_support.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;

constexpr const char* kQuestionTitle = "File Changed on Disk";

timespec ModifiedTime(const fs::path& file) {
  struct stat info {};
  EXPECT_EQ(::stat(file.c_str(), &info), 0);
  return info.st_mtim;
}

// Puts the modification time back to `time`, as a program copying times (cp -p) does.
void SetModifiedTime(const fs::path& file, timespec time) {
  const timespec times[2] = {{0, UTIME_OMIT}, time};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// Swaps one name in a scenario file's text for another of the same length.
std::string Renamed(std::string text, const std::string& from, const std::string& to) {
  EXPECT_EQ(from.size(), to.size());
  const size_t at = text.find("Name=" + from);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) text.replace(at + 5, from.size(), to);
  return text;
}

class ScenarioFileChangedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Options().VersionShort = MakeVersionShort();
    Windows().set_status_text = [this](const std::string& text) { status = text; };
    // A scenario saved under the owner name "Mine", opened, then edited here.
    Scenario() = ScenarioInUse{};
    fs::remove(file);
    Scenario().CurrentOwner->BeginEdit();
    Scenario().CurrentOwner->SetOwnerName("Mine");
    ASSERT_TRUE(Save(file.string()));
    Scenario().FileOnDisk = {};  // known from here on only by its opening
    ASSERT_EQ(OpenFile(file.string()), OpenResult::kLoaded);
    Scenario().CurrentOwner->BeginEdit();
    Scenario().CurrentOwner->SetOwnerName("Here");
    mine = test::ReadFile(file);
  }

  // The file as another program leaves it: the owner named "Them" (same length as "Mine").
  std::string Theirs() const { return Renamed(mine, "Mine", "Them"); }

  size_t Questions() const {
    size_t n = 0;
    for (const auto& message : ui.messages) n += message.title == kQuestionTitle;
    return n;
  }

  test::ProgramUnderTest program;
  ScriptedUi& ui = program.ui;
  test::ScratchFolder scratch{"file_changed"};
  const fs::path file = scratch.path() / "plan.qvl";
  std::string mine;
  std::string status;
};

// What another program does to the file between the load and File > Save, and whether the
// save asks first. The times of a file can fail to tell: a rewrite of the same size whose
// modification time is put back is found by its content; a change of the permissions alone
// keeps the content, so it is no change. A file that is gone loses nothing.
TEST_F(ScenarioFileChangedTest, ChangesByAnotherProgramAreAskedAbout) {
  const struct Case {
    const char* what;
    std::function<void()> change;
    bool asks;
  } cases[] = {
      {"untouched", [] {}, false},
      {"rewritten longer", [this] { test::WriteFile(file, Theirs() + "; a note\r\n"); }, true},
      {"rewritten in place, same size, time put back",
       [this] {
         const timespec before = ModifiedTime(file);
         test::WriteFile(file, Theirs());
         SetModifiedTime(file, before);
       },
       true},
      {"replaced by a rename, same size, time put back",
       [this] {
         const timespec before = ModifiedTime(file);
         const fs::path other = file.string() + ".new";
         test::WriteFile(other, Theirs());
         SetModifiedTime(other, before);
         fs::rename(other, file);
       },
       true},
      {"permissions changed only",
       [this] { fs::permissions(file, fs::perms::group_read, fs::perm_options::add); }, false},
      {"removed", [this] { fs::remove(file); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.change();
    const std::string on_disk = test::ReadFile(file);
    ui.messages.clear();
    ui.answers = {Answer::kCancel};
    const bool saved = Save(Scenario().CurrentFile);
    EXPECT_EQ(Questions(), c.asks ? 1u : 0u);
    EXPECT_EQ(saved, !c.asks);
    if (c.asks) {
      for (const auto& message : ui.messages) {
        EXPECT_EQ(message.buttons, Buttons::kSaveReloadCancel);
        EXPECT_EQ(message.text.rfind(file.string() + " has been changed by another program", 0),
                  0u);
      }
      EXPECT_EQ(test::ReadFile(file), on_disk) << "Cancel writes nothing";
      EXPECT_EQ(Scenario().CurrentOwner->OwnerName(), "Here") << "Cancel keeps the inputs";
      EXPECT_FALSE(Scenario().InputsSaved());
    } else {
      EXPECT_NE(test::ReadFile(file).find("Name=Here"), std::string::npos);
      EXPECT_TRUE(Scenario().InputsSaved());
    }
  }
}

// Save Anyway writes over the other program's changes; the file then is this program's
// again and the next save asks nothing. Reload reads the file into the scenario in use as
// File > Open does (no dialog, the recent files untouched) and writes nothing. Cancel keeps
// the inputs and asks again at the next save.
TEST_F(ScenarioFileChangedTest, SaveAnywayReloadAndCancel) {
  const struct Case {
    Answer answer;
    bool saved;
    const char* owner_after;
    const char* file_holds;
    bool asks_again;
  } cases[] = {
      {Answer::kSaveAnyway, true, "Here", "Name=Here", false},
      {Answer::kReload, false, "Them", "Name=Them", false},
      {Answer::kCancel, false, "Here", "Name=Them", true},
  };
  int recent_files = 0;
  Windows().maint_mru_list = [&](const std::string&) { ++recent_files; };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    SetUp();
    test::WriteFile(file, Theirs() + "; a note\r\n");
    const auto editing = Scenario().CurrentOwner;
    ui.messages.clear();
    ui.answers = {c.answer};
    status.clear();
    EXPECT_EQ(Save(Scenario().CurrentFile), c.saved);
    EXPECT_EQ(Questions(), 1u);
    EXPECT_EQ(Scenario().CurrentOwner->OwnerName(), c.owner_after);
    EXPECT_NE(test::ReadFile(file).find(c.file_holds), std::string::npos);
    EXPECT_EQ(Scenario().InputsSaved(), c.answer != Answer::kCancel);
    EXPECT_EQ(Scenario().CurrentFile, file.string());
    if (c.answer == Answer::kReload) {
      EXPECT_NE(Scenario().CurrentOwner, editing) << "a scenario read anew, as Open gives";
      EXPECT_EQ(status, "File: " + file.string());
    }
    EXPECT_EQ(ui.messages.size(), 1u) << "no other message";

    // The next save of an unchanged file.
    ui.messages.clear();
    ui.answers = {Answer::kCancel};
    Scenario().CurrentOwner->BeginEdit();
    Scenario().CurrentOwner->SetOwnerName("Late");
    EXPECT_EQ(Save(Scenario().CurrentFile), !c.asks_again);
    EXPECT_EQ(Questions(), c.asks_again ? 1u : 0u);
  }
  EXPECT_EQ(recent_files, 0);
  EXPECT_TRUE(ui.dialogs.empty());
}

// Every way a save reaches the scenario's file asks: File > Save (and OK in the input form,
// which saves the same way), Yes to the unsaved-data question, and Save As onto the same file,
// also under another name for it (a link). Save As onto another file asks nothing here (its
// dialog asks before replacing a file).
TEST_F(ScenarioFileChangedTest, EverySaveOntoTheFileAsks) {
  const fs::path link = scratch.path() / "link.qvl";
  const struct Case {
    const char* path;
    std::function<bool()> save;
    bool asks;
  } cases[] = {
      {"File > Save", [] { return Save(Scenario().CurrentFile); }, true},
      {"Yes to the unsaved-data question",
       [this] {
         ui.answers.push_front(Answer::kYes);
         return OfferToSaveFirst();
       },
       true},
      {"Save As onto the same file",
       [this] {
         ui.file_names = {file.string()};
         return SaveAs();
       },
       true},
      {"Save As onto a link to the file",
       [this, &link] {
         fs::create_symlink(file, link);
         ui.file_names = {link.string()};
         return SaveAs();
       },
       true},
      {"Save As onto another file",
       [this] {
         ui.file_names = {(scratch.path() / "other.qvl").string()};
         return SaveAs();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SetUp();
    fs::remove(link);
    test::WriteFile(file, Theirs() + "; a note\r\n");
    ui.messages.clear();
    ui.answers = {Answer::kCancel};
    EXPECT_EQ(c.save(), !c.asks);
    EXPECT_EQ(Questions(), c.asks ? 1u : 0u);
    EXPECT_EQ(test::ReadFile(file), Theirs() + "; a note\r\n");
  }
}

// Where the file's times cannot tell: a file whose status is as it was taken is trusted
// when it was last modified well before it was read; one modified within the file system's
// time resolution of its reading may have been rewritten in that same moment, so its
// content decides.
TEST_F(ScenarioFileChangedTest, ContentDecidesOnlyWhenTheTimesCannotTell) {
  const timespec modified = ModifiedTime(file);
  test::WriteFile(file, Theirs());
  SetModifiedTime(file, modified);
  FileIdentity before = TakeFileIdentity(file);
  before.content = mine;  // as read before the rewrite that left size and time alike
  for (const auto& [seconds_after, changed] :
       {std::pair{0, true}, std::pair{1, true}, std::pair{3, false}, std::pair{60, false}}) {
    SCOPED_TRACE(seconds_after);
    before.taken = before.modified;
    before.taken.tv_sec += seconds_after;
    EXPECT_EQ(ChangedOnDisk(before, file.string()), changed);
  }
  before.taken.tv_sec += 60;
  before.status_changed.tv_nsec ^= 1;  // and the status moved since
  EXPECT_TRUE(ChangedOnDisk(before, file.string()));
  EXPECT_FALSE(ChangedOnDisk(FileIdentity{}, file.string())) << "nothing known of it";
}

}  // namespace
}  // namespace tallowin
