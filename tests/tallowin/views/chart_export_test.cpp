// The chart's data against the calculated results, its axis ticks, and the Export Yearly
// Results command with scripted dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/scenario_in_use.h"
#include "app/settings.h"
#include "app/window_hooks.h"
#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "reports/saved_file.h"
#include "reports/view_commands.h"
#include "reports/yearly_csv.h"
#include "test_support.h"
#include "views/chart_data.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;
using corvessa::Currency;

// Loads an example scenario from the source tree into a shared owner, the form
// Scenario().CurrentOwner holds.
std::shared_ptr<corvessa::Owner> Loaded(const std::string& example) {
  auto owner = std::make_shared<corvessa::Owner>();
  owner->Load(std::string(VANTRELL_SOURCE_DIR "/examples/") + example);
  return owner;
}

// The series are the records' ending balances, and the cumulative discounted cash flow ends
// at each alternative's NPV as the engine summed it.
TEST(ChartDataTest, SeriesFollowTheResults) {
  for (const char* example :
       {"rollover_ira_funds_penalty.qvl", "contributions_fixed_withdrawal.qvl"}) {
    SCOPED_TRACE(example);
    auto owner = Loaded(example);
    owner->Calculate();
    // The chart data is built after Calculate, from the results stored in the owner.
    const ChartData data = MakeChartData(*owner);
    const auto& regular = *owner->colAnnualResultsRegular();
    const auto& roth = *owner->colAnnualResultsRoth();
    // One chart year per record; the result collections are indexed from 1, hence the i + 1 below.
    ASSERT_EQ(data.years.size(), static_cast<size_t>(regular.Count()));
    for (size_t i = 0; i < data.years.size(); ++i) {
      const auto& r = *regular.Item(static_cast<int64_t>(i) + 1);
      const auto& t = *roth.Item(static_cast<int64_t>(i) + 1);
      EXPECT_EQ(data.years[i].year, r.Yr());
      // Compared as text, so the chart's amounts must match the stored figures exactly.
      EXPECT_EQ(data.years[i].regular_balance.Text(), r.StoredBalanceEnd());
      EXPECT_EQ(data.years[i].roth_balance.Text(), t.StoredBalanceEnd());
    }
    // The last year's cumulative discounted cash flow must equal the summary's NPV for each
    // alternative.
    EXPECT_EQ(data.years.back().regular_cumulative_pv.Text(),
              owner->oSummaryRegular()->StoredNPV());
    EXPECT_EQ(data.years.back().roth_cumulative_pv.Text(), owner->oSummaryRoth()->StoredNPV());
    // Every value lies within the ticks.
    ASSERT_GE(data.ticks.size(), 2u);
    for (const ChartYear& y : data.years) {
      for (Currency v :
           {y.regular_balance, y.roth_balance, y.regular_cumulative_pv, y.roth_cumulative_pv}) {
        // The first tick is at or below every plotted value and the last at or above it; ticks are
        // whole units, hence FromUnits.
        EXPECT_LE(Currency::FromUnits(data.ticks.front()), v);
        EXPECT_GE(Currency::FromUnits(data.ticks.back()), v);
      }
    }
  }
}

// The year axis labels round years only, as many as there is room for.
TEST(ChartDataTest, YearTicks) {
  // The expected ticks are multiples of one step, kept inside first..last and no more than `most`;
  // e.g. 2015..2050 at most 3 takes step 20, and only 2020 and 2040 fall inside the range.
  const struct {
    int32_t first, last, most;
    std::vector<int32_t> ticks;
  } kCases[] = {
      {2015, 2020, 10, {2015, 2016, 2017, 2018, 2019, 2020}},
      {2015, 2050, 10, {2015, 2020, 2025, 2030, 2035, 2040, 2045, 2050}},
      {2015, 2050, 3, {2020, 2040}},
      {2015, 32767, 10, {5000, 10000, 15000, 20000, 25000, 30000}},
      {2015,
       32767,
       20,
       {4000, 6000, 8000, 10000, 12000, 14000, 16000, 18000, 20000, 22000, 24000, 26000, 28000,
        30000, 32000}},
      {2016, 2016, 1, {2016}},
      {-5, 5, 3, {-5, 0, 5}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(YearTicks(c.first, c.last, c.most), c.ticks)
        << c.first << ".." << c.last << ", at most " << c.most;
  }
}

// The expected ticks reach one step past an end when needed: 0..725393 at step 100000 runs 0 to
// 800000, and -250..1300 at step 200 runs -400 to 1400; the empty span 0..0 still gets -1, 0 and
// 1.
TEST(ChartDataTest, AxisTicks) {
  const struct {
    int64_t low, high;
    std::vector<int64_t> ticks;
  } kCases[] = {
      {0, 725393, {0, 100000, 200000, 300000, 400000, 500000, 600000, 700000, 800000}},
      {-84520, 303342, {-100000, -50000, 0, 50000, 100000, 150000, 200000, 250000, 300000, 350000}},
      {-7, 0, {-7, -6, -5, -4, -3, -2, -1, 0}},
      {0, 0, {-1, 0, 1}},
      {-250, 1300, {-400, -200, 0, 200, 400, 600, 800, 1000, 1200, 1400}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(AxisTicks(c.low, c.high), c.ticks) << c.low << ".." << c.high;
  }
}

TEST(ChartDataTest, ReadoutUsesMoneyForms) {
  // Fields in order: year text, regular balance, Roth balance, regular cumulative PV, Roth
  // cumulative PV; the readout shows whole dollars, so 2.5 appears as $3 and -35 as -$35.
  const ChartYear year{"2040", Currency::FromUnits(1234567), Currency::FromUnits(0),
                       Currency::FromUnits(-35), Currency::FromText("2.5")};
  EXPECT_EQ(
      ChartReadout(year),
      (std::vector<std::string>{"2040", "Regular IRA balance: $1,234,567", "Roth IRA balance: $0",
                                "Regular IRA cumulative PV: -$35", "Roth IRA cumulative PV: $3"}));
}

class ExportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { ProgramSettings().DataPath = dir_.string(); }
  void UseExample(const std::string& example) {
    Scenario().CurrentOwner = Loaded(example);
    Scenario().CurrentFile = (dir_ / "Lee.QVL").string();
  }
  // Declaration order matters: dir_ is initialised from scratch_ and must follow it, and program
  // is built before both and torn down after them.
  test::ProgramUnderTest program;
  ScriptedUi& ui = program.ui;
  test::ScratchFolder scratch_{"export"};
  const fs::path dir_ = scratch_.path();
};

// Written, the status bar names the file, its rows under the header and its size.
TEST_F(ExportCommandTest, WritesTheChosenFile) {
  std::vector<std::string> status;
  // Status bar messages are caught through the window hook instead of being shown.
  Windows().show_status_message = [&status](const std::string& text) { status.push_back(text); };
  for (const char* example : {"rollover_outside_money.qvl", "contributions_fixed_withdrawal.qvl"}) {
    SCOPED_TRACE(example);
    UseExample(example);
    const fs::path chosen = dir_ / (std::string(example) + ".csv");
    // Queues the name the scripted save dialog answers with.
    ui.file_names.push_back(chosen.string());
    // Cleared on each pass so the checks see only this example's dialog, busy label and status.
    ui.dialogs.clear();
    ui.busy.clear();
    status.clear();
    ASSERT_TRUE(ExportYearlyResults());
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0], "Export Yearly Results");
    // Written behind the busy indicator, off the window's thread.
    EXPECT_EQ(ui.busy, std::vector<std::string>{"Exporting Yearly Results"});
    const std::string written = test::ReadFile(chosen);
    EXPECT_EQ(written, YearlyResultsCsv(*Scenario().CurrentOwner));
    EXPECT_GT(Scenario().CurrentOwner->colAnnualResultsRoth()->Count(), 0);
    EXPECT_TRUE(ui.messages.empty());
    size_t lines = 0;
    // Counts CRLF line ends: the header plus one per year row, so a file with 61 line ends reports
    // "60 rows".
    for (size_t at = written.find("\r\n"); at != std::string::npos;
         at = written.find("\r\n", at + 2)) {
      ++lines;
    }
    EXPECT_EQ(status, std::vector<std::string>{"Exported the yearly results to " + chosen.string() +
                                               ": " + CountText(lines - 1) + " rows, " +
                                               FileSizeText(written.size()) + "."});
  }
}

TEST_F(ExportCommandTest, CancelledOrUnwritableWritesNothing) {
  std::vector<std::string> status;
  Windows().show_status_message = [&status](const std::string& text) { status.push_back(text); };
  UseExample("rollover_outside_money.qvl");
  // An empty name is the cancelled dialog: the export returns false and no message is shown.
  ui.file_names.push_back("");
  EXPECT_FALSE(ExportYearlyResults());
  EXPECT_TRUE(ui.messages.empty());

  // The parent folder does not exist, so the write fails; the message names the path, and the
  // export must not create the folder.
  ui.file_names.push_back((dir_ / "no such folder" / "r.csv").string());
  EXPECT_FALSE(ExportYearlyResults());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Export Yearly Results");
  EXPECT_NE(ui.messages[0].text.find("no such folder"), std::string::npos) << ui.messages[0].text;
  EXPECT_FALSE(fs::exists(dir_ / "no such folder"));
  EXPECT_TRUE(status.empty());
}

// The counts and sizes the status bar gives after a save.
TEST(SavedFileTest, CountsAndSizesAsTheStatusBarGivesThem) {
  // Counts get thousands separators; sizes stay in bytes below 1024, then use units of 1024: 9626
  // / 1024 = 9.40 gives 9.4 KB, 102400 / 1024 = 100 gives 100 KB, and 1234567 / 1048576 = 1.18
  // gives 1.2 MB.
  const struct {
    uint64_t n;
    const char* count;
    const char* size;
  } kCases[] = {
      {0, "0", "0 bytes"},
      {1, "1", "1 byte"},
      {999, "999", "999 bytes"},
      {1023, "1,023", "1,023 bytes"},
      {1024, "1,024", "1.0 KB"},
      {9626, "9,626", "9.4 KB"},
      {102400, "102,400", "100 KB"},
      {1234567, "1,234,567", "1.2 MB"},
      {5ull << 30, "5,368,709,120", "5.0 GB"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CountText(c.n), c.count);
    EXPECT_EQ(FileSizeText(c.n), c.size) << c.n;
  }
}

// A scenario whose inputs pass the checks but was never saved or loaded gets the reports'
// "Notice" and no dialog.
TEST_F(ExportCommandTest, UnsavedScenarioGivesTheNotice) {
  // Builds an owner with the same inputs as a loaded example but no file behind it: every text
  // input and each of the six flags is copied over.
  const auto loaded = Loaded("rollover_outside_money.qvl");
  auto fresh = std::make_shared<corvessa::Owner>();
  fresh->BeginEdit();
  // Walks the TextInput values 0 through kInputCount - 1.
  for (int i = 0; i < static_cast<int>(corvessa::kInputCount); ++i) {
    const auto input = static_cast<corvessa::Owner::TextInput>(i);
    fresh->LetText(input, loaded->StoredText(input));
  }
  fresh->SetIsRollover(loaded->IsRollover());
  fresh->SetIsIRAUsed4RolloverTax(loaded->IsIRAUsed4RolloverTax());
  fresh->SetIsEarlyDistributionPenalty(loaded->IsEarlyDistributionPenalty());
  fresh->SetIsUsingMultiYrSpread(loaded->IsUsingMultiYrSpread());
  fresh->SetIsOwnerGoing2TakeDistFromRoth(loaded->IsOwnerGoing2TakeDistFromRoth());
  fresh->SetIsDistMethodFixedYrs(loaded->IsDistMethodFixedYrs());
  Scenario().CurrentOwner = fresh;
  // The export stops before any file dialog and shows one message, titled "Notice".
  EXPECT_FALSE(ExportYearlyResults());
  EXPECT_TRUE(ui.dialogs.empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Notice");
}

}  // namespace
}  // namespace tallowin
