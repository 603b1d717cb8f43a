// The scenario object: initial values, write rules, read forms, the edit flags and the names
// its operations put in front of a failure.
#include "corvessa/owner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "corvessa/error.h"
#include "engine_test_support.h"

namespace corvessa {
namespace {

using engine_test::ErrorOf;

// A path whose folder does not exist: nothing can be written or read there.
const std::string kUnreachableFile = "/nonexistent-folder-of-the-tests/scenario.qvl";

TEST(OwnerTest, NewScenarioHoldsTheInitialValues) {
  Owner owner;
  const std::pair<const char*, const char*> texts[] = {
      {"OwnerName", ""},
      {"Line2", ""},
      {"OwnerDOB", ""},
      {"SpouseDOB", ""},
      {"CostOfCapital", "3"},
      {"ROR", "3"},
      {"RolloverYr", "2010"},
      {"RolloverAmount", "0"},
      {"RolloverOfNonDedIRAInTotalRollover", "0"},
      {"ContribAnnualAmount", "0"},
      {"ContribStartYr", ""},
      {"ContribStopYr", ""},
      {"RetirementYear", "2020"},
      {"RetirementPayoutYrs", "0"},
      {"RetirementPayoutYearlyDollars", "0"},
      {"TaxRateCurrent", "0"},
      {"TaxRateInRetirement", "0"},
      {"TaxRateEstate", "0"},
      {"EstateTaxYr", "2040"},
      {"TaxRateBeneficiary", "0"},
      {"Version", ""},
  };
  // Every text property is read by its name, so each name must resolve and give its initial text.
  for (const auto& [name, initial] : texts) EXPECT_EQ(owner.GetProperty(name), initial) << name;
  EXPECT_TRUE(owner.IsRollover());
  EXPECT_FALSE(owner.IsIRAUsed4RolloverTax());
  EXPECT_FALSE(owner.IsEarlyDistributionPenalty());
  EXPECT_TRUE(owner.IsUsingMultiYrSpread());
  EXPECT_TRUE(owner.IsOwnerGoing2TakeDistFromRoth());
  EXPECT_TRUE(owner.IsDistMethodFixedYrs());

  EXPECT_TRUE(owner.IsNew());
  EXPECT_FALSE(owner.IsEditing());
  EXPECT_FALSE(owner.IsDirty());

  ASSERT_TRUE(owner.colAnnualResultsRegular() && owner.colAnnualResultsRoth());
  // The plain and Roth result collections must be separate objects, so filling one cannot show up
  // in the other.
  EXPECT_NE(owner.colAnnualResultsRegular(), owner.colAnnualResultsRoth());
  EXPECT_EQ(owner.colAnnualResultsRegular()->Count(), 0);
  ASSERT_TRUE(owner.oSummaryRegular() && owner.oSummaryRoth());
  EXPECT_NE(owner.oSummaryRegular(), owner.oSummaryRoth());
  // No estate-tax objects exist until something creates them, so both pointers test false.
  EXPECT_FALSE(owner.oTaxOnEstateRegular());
  EXPECT_FALSE(owner.oTaxOnEstateRoth());
  EXPECT_EQ(owner.NetRollAmt(), "");
  EXPECT_EQ(owner.KeptInIRA(), "");
}

TEST(OwnerTest, WritesOutsideAnEditAreIgnored) {
  Owner owner;
  owner.SetRolloverAmount("500");
  owner.SetOwnerName("Pat");
  owner.SetIsRollover(false);
  // Outside an edit the write is dropped before the number test, so "abc" raises nothing here.
  owner.SetROR("abc");  // ignored before it is even tested
  EXPECT_EQ(owner.RolloverAmount(), "0");
  EXPECT_EQ(owner.OwnerName(), "");
  EXPECT_TRUE(owner.IsRollover());
  EXPECT_EQ(owner.ROR(), "3");
  EXPECT_FALSE(owner.IsDirty());

  // BeginEdit alone does not make the scenario dirty and keeps the new flag.
  owner.BeginEdit();
  EXPECT_TRUE(owner.IsEditing());
  EXPECT_FALSE(owner.IsDirty());
  EXPECT_TRUE(owner.IsNew());
  owner.SetRolloverAmount("500");
  EXPECT_EQ(owner.RolloverAmount(), "500");
  EXPECT_TRUE(owner.IsDirty());
}

TEST(OwnerTest, EachKindOfWriteMarksTheScenarioDirty) {
  struct Row {
    const char* what;
    // A plain function pointer works because each lambda in the table captures nothing.
    void (*write)(Owner&);
  };
  const Row rows[] = {
      {"number", [](Owner& o) { o.SetROR("3"); }},  // the same value still counts
      {"plain", [](Owner& o) { o.SetContribStartYr("abc"); }},
      {"switch", [](Owner& o) { o.SetIsIRAUsed4RolloverTax(false); }},
      {"by name", [](Owner& o) { o.LetProperty("RolloverAmount", "1,500"); }},
  };
  for (const Row& row : rows) {
    // A fresh owner per row keeps one row's dirty flag from hiding another row's failure.
    Owner owner;
    owner.BeginEdit();
    row.write(owner);
    EXPECT_TRUE(owner.IsDirty()) << row.what;
  }
}

TEST(OwnerTest, NumberWriteRefusesATextThatIsNotANumber) {
  Owner owner;
  owner.BeginEdit();
  owner.SetROR("7.5");
  for (const char* text : {"abc", "", "   ", "5%"}) {
    // The refused write must leave the last accepted text "7.5" in place, including for the empty
    // and blank-only texts.
    Error e = ErrorOf([&] { owner.SetROR(text); });
    EXPECT_EQ(e.number(), 10002) << "'" << text << "'";
    EXPECT_EQ(e.description(), "This item needs to be a number.");
    EXPECT_EQ(e.source(), "Corvessa");
    EXPECT_EQ(owner.StoredText(Owner::TextInput::ROR), "7.5");
  }
  Error by_name = ErrorOf([&] { owner.LetProperty("RetirementYear", "soon"); });
  EXPECT_EQ(by_name.number(), 10002);
  EXPECT_EQ(owner.RetirementYear(), "2020");

  Owner clean;
  clean.BeginEdit();
  // The error is caught and ignored here. Only the dirty flag after the refusal matters.
  ErrorOf([&] { clean.SetRolloverAmount("abc"); });
  EXPECT_FALSE(clean.IsDirty()) << "a refused write changes nothing";
}

TEST(OwnerTest, ReadsPresentTheirForm) {
  struct Row {
    const char* name;
    const char* written;
    const char* read;
  };
  // Amount fields read in money form, rate fields in rate form, and name fields with trailing
  // blanks trimmed. Dates, years and counts read exactly as written, even when grouped or
  // fractional.
  const Row rows[] = {
      {"RolloverAmount", "99999.5", "100,000"},
      {"RolloverAmount", "1,500", "1,500"},
      {"RolloverAmount", "1234567.5", "1,234,568"},
      {"ContribAnnualAmount", "-2000", "-2,000"},
      {"RetirementPayoutYearlyDollars", "0", "0"},
      {"TaxRateCurrent", "28.125", "28.12"},
      {"TaxRateCurrent", "28.375", "28.38"},
      {"TaxRateCurrent", "28", "28"},
      {"TaxRateEstate", "5.50", "5.5"},
      {"CostOfCapital", "0.125", "0.12"},
      {"OwnerName", "Pat  ", "Pat"},
      {"Line2", "  Trust  ", "  Trust"},
      {"OwnerDOB", "1/5/1950 ", "1/5/1950 "},
      {"ContribStartYr", "abc", "abc"},
      {"RetirementYear", "2,020", "2,020"},
      {"RetirementPayoutYrs", "20.5", "20.5"},
  };
  for (const Row& row : rows) {
    Owner owner;
    owner.BeginEdit();
    owner.LetProperty(row.name, row.written);
    EXPECT_EQ(owner.GetProperty(row.name), row.read) << row.name << " = '" << row.written << "'";
    auto input = Owner::FindTextInput(row.name);
    ASSERT_TRUE(input.has_value());
    // Only the read form changes. The stored text keeps the written text, blanks and commas
    // included.
    EXPECT_EQ(owner.StoredText(*input), row.written) << "stored unchanged";
    EXPECT_EQ(owner.GetText(*input), row.read);
  }
  Owner owner;
  // These two results are stored without BeginEdit, so the edit rule does not apply to them.
  owner.SetNetRollAmt("202499.9946");
  owner.SetKeptInIRA("-0.4");
  EXPECT_EQ(owner.NetRollAmt(), "202,500");
  EXPECT_EQ(owner.KeptInIRA(), "0");
}

TEST(OwnerTest, AlwaysKindStoresOutsideAnEditWithoutMakingItDirty) {
  Owner owner;
  // This switch and the version text are stored even outside an edit. Neither write sets the dirty
  // flag, inside or outside an edit.
  owner.SetIsDistMethodFixedYrs(false);
  owner.SetVersion("2011.10");
  EXPECT_FALSE(owner.IsDistMethodFixedYrs());
  EXPECT_EQ(owner.Version(), "2011.10");
  EXPECT_FALSE(owner.IsDirty());
  owner.BeginEdit();
  owner.SetIsDistMethodFixedYrs(true);
  owner.SetVersion("");
  EXPECT_TRUE(owner.IsDistMethodFixedYrs());
  EXPECT_FALSE(owner.IsDirty());
}

TEST(OwnerTest, UnknownPropertyNamesAreAnInvalidCall) {
  Owner owner;
  owner.BeginEdit();
  // Names are case sensitive, as "ror" shows. Switches and result fields cannot be reached by name
  // either.
  for (const char* name : {"Nobody", "", "ror", "IsRollover", "NetRollAmt"}) {
    EXPECT_EQ(ErrorOf([&] { owner.GetProperty(name); }).number(), err::kInvalidCall) << name;
    EXPECT_EQ(ErrorOf([&] { owner.LetProperty(name, "1"); }).number(), err::kInvalidCall) << name;
  }
  // Failed lookups by name must not count as writes.
  EXPECT_FALSE(owner.IsDirty());
  EXPECT_EQ(Owner::FindTextInput("TaxRateBeneficiary"), Owner::TextInput::TaxRateBeneficiary);
}

TEST(OwnerTest, CalculateRefusesWhileTheScenarioIsNew) {
  // The refusal must not depend on whether an edit is open.
  for (bool editing : {false, true}) {
    Owner owner;
    if (editing) owner.BeginEdit();
    Error e = ErrorOf([&] { owner.Calculate(); });
    EXPECT_EQ(e.number(), 10005);
    // Operation names are joined with carriage returns, outermost first, in front of the library
    // name.
    EXPECT_EQ(e.source(), "Corvessa.Calculate\rCorvessa");
    EXPECT_EQ(e.description(), "KPX IRA Owner Object");
    EXPECT_TRUE(owner.IsNew());
    EXPECT_EQ(owner.IsEditing(), editing);
    EXPECT_EQ(owner.oSummaryRoth()->NPV(), "0");
  }
}

TEST(OwnerTest, FailedSaveInApplyEditLeavesEveryFlag) {
  Owner owner;
  owner.BeginEdit();
  owner.SetRolloverAmount("500");
  Error e = ErrorOf([&] { owner.ApplyEdit(kUnreachableFile); });
  // rfind with position 0 succeeds only at the start, so this tests that the source begins with
  // the two names.
  EXPECT_EQ(e.source().rfind("Corvessa.ApplyEdit\rCorvessa.Save\r", 0), 0u) << e.source();
  EXPECT_EQ(e.description(), "KPX IRA Owner Object");
  EXPECT_TRUE(owner.IsNew());
  // The failed save must leave the edit open and the scenario new and dirty, so the caller can
  // retry.
  EXPECT_TRUE(owner.IsEditing());
  EXPECT_TRUE(owner.IsDirty());
  EXPECT_EQ(owner.RolloverAmount(), "500");
}

TEST(OwnerTest, FailedLoadCarriesBothNamesAndKeepsTheNewFlag) {
  Owner owner;
  Error e = ErrorOf([&] { owner.Load(kUnreachableFile); });
  // The load failure names Load, then Fetch, and leaves the owner new, as if nothing had been
  // read.
  EXPECT_EQ(e.source().rfind("Corvessa.Load\rCorvessa.Fetch\r", 0), 0u) << e.source();
  EXPECT_EQ(e.description(), "KPX IRA Owner Object");
  EXPECT_TRUE(owner.IsNew());
}

// A scenario file in a folder of its own, removed at the end of the test.
class OwnerFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel runs and separate tests from sharing a folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("corvessa-owner-test-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    file_ = (folder_ / "scenario.qvl").string();
  }
  // The whole folder is removed, so any file a save wrote is removed with it.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  std::string file_;
};

TEST_F(OwnerFileTest, ApplyEditSavesOnlyWhenNewOrDirty) {
  Owner owner;
  owner.BeginEdit();
  // The new flag makes this first ApplyEdit save even though nothing was written.
  owner.ApplyEdit(file_);  // the new flag forces the first save
  EXPECT_TRUE(std::filesystem::exists(file_));
  EXPECT_FALSE(owner.IsNew());
  EXPECT_FALSE(owner.IsEditing());
  EXPECT_FALSE(owner.IsDirty());

  struct Row {
    const char* what;
    void (*change)(Owner&);
    bool saves;
  };
  // One owner runs through every row, so each row starts with the edit closed by the previous
  // ApplyEdit. Writes made without a BeginEdit are ignored.
  const Row rows[] = {
      {"nothing written", [](Owner&) {}, false},
      {"fixed-years switch is stored but does not make it dirty",
       [](Owner& o) { o.SetIsDistMethodFixedYrs(false); }, false},
      {"version text", [](Owner& o) { o.SetVersion("2011.10"); }, false},
      {"a write outside the edit is ignored", [](Owner& o) { o.SetROR("9"); }, false},
      {"the same value written again",
       [](Owner& o) {
         o.BeginEdit();
         o.SetROR("3");
       },
       true},
      {"a switch written",
       [](Owner& o) {
         o.BeginEdit();
         o.SetIsRollover(false);
       },
       true},
  };
  for (const Row& row : rows) {
    // Deleting the file first means its existence afterwards shows whether this ApplyEdit saved.
    std::filesystem::remove(file_);
    row.change(owner);
    owner.ApplyEdit(file_);
    EXPECT_EQ(std::filesystem::exists(file_), row.saves) << row.what;
    EXPECT_FALSE(owner.IsEditing()) << row.what;
    EXPECT_FALSE(owner.IsDirty()) << row.what;
  }
  // The switch written in the second row is still stored after later saves, even though it never
  // made the scenario dirty.
  EXPECT_FALSE(owner.IsDistMethodFixedYrs());
}

TEST_F(OwnerFileTest, CalculateRunsOnceTheScenarioIsSavedOrLoaded) {
  Owner saved;
  saved.BeginEdit();
  saved.SetRolloverAmount("100000");
  saved.SetTaxRateCurrent("28");
  saved.ApplyEdit(file_);
  EXPECT_NO_THROW(saved.Calculate());
  EXPECT_GT(saved.colAnnualResultsRoth()->Count(), 0);

  Owner loaded;
  loaded.Load(file_);
  EXPECT_FALSE(loaded.IsNew());
  // A loaded scenario comes back with an edit open, unlike one finished by ApplyEdit.
  EXPECT_TRUE(loaded.IsEditing());
  EXPECT_EQ(loaded.RolloverAmount(), "100,000");
  EXPECT_NO_THROW(loaded.Calculate());
  // Both owners hold the same inputs, so their Roth summaries must give the same NPV.
  EXPECT_EQ(loaded.oSummaryRoth()->NPV(), saved.oSummaryRoth()->NPV());
}

TEST(OwnerTest, LibraryMessagesGoToTheInstalledHandlerOrStandardError) {
  std::vector<std::string> shown;
  SetMessageBoxHandler([&](const std::string& title, const std::string& text) {
    shown.push_back(title + "|" + text);
  });
  ShowLibraryMessage("File Compatibility Warning", "old file");
  // Clearing the handler sends later messages to standard error, as the second part expects.
  SetMessageBoxHandler(nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{"File Compatibility Warning|old file"});

  testing::internal::CaptureStderr();
  ShowLibraryMessage("File Compatibility Warning", "old file");
  // Without a handler, the title and text go to standard error joined by ": " and ended by a
  // newline.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "File Compatibility Warning: old file\n");
}

}  // namespace
}  // namespace corvessa
