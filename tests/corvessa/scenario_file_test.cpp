#include <gtest/gtest.h>
#include <sys/stat.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "corvessa/error.h"
#include "corvessa/input_values.h"
#include "corvessa/inputs.h"
#include "corvessa/owner.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using corvessa::Owner;

std::optional<corvessa::Error> ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const corvessa::Error& e) {
    return e;
  }
  return std::nullopt;
}

// Every input set away from its initial value, with texts whose read forms differ from what
// was typed.
void FillScenario(Owner& o) {
  o.BeginEdit();
  o.SetOwnerName("Pat  ");
  o.SetLine2("Line two");
  o.SetOwnerDOB("1/5/1950");
  o.SetSpouseDOB("01/05/1952");
  o.SetCostOfCapital("5.50");
  o.SetROR("8");
  o.SetIsRollover(false);
  o.SetIsIRAUsed4RolloverTax(true);
  o.SetIsEarlyDistributionPenalty(true);
  o.SetRolloverYr("2011");
  o.SetRolloverAmount("150000");
  o.SetIsUsingMultiYrSpread(false);
  o.SetRolloverOfNonDedIRAInTotalRollover("1234567.5");
  o.SetContribAnnualAmount("5,000");
  o.SetContribStartYr("2012");
  o.SetContribStopYr("2019");
  o.SetRetirementYear("2021");
  o.SetIsOwnerGoing2TakeDistFromRoth(false);
  o.SetRetirementPayoutYrs("20");
  o.SetRetirementPayoutYearlyDollars("99999.5");
  o.SetIsDistMethodFixedYrs(false);
  o.SetTaxRateCurrent("28.125");
  o.SetTaxRateEstate("45");
  o.SetTaxRateInRetirement("28.375");
  o.SetTaxRateBeneficiary("0.125");
  o.SetEstateTaxYr("2041");
  o.SetVersion("QVL2011.10   ");
}

// What FillScenario saves: the read forms, "True"/"False", Ver without its trailing blanks.
const char kFilledFile[] =
    "[General]\r\n"
    "Ver=QVL2011.10\r\n"
    "Name=Pat\r\n"
    "Optional Line=Line two\r\n"
    "DOB Owner=1/5/1950\r\n"
    "DOB Spouse=01/05/1952\r\n"
    "Min Req ROR=5.5\r\n"
    "[Contributions]\r\n"
    "ROR=8\r\n"
    "Rollover=False\r\n"
    "IRA Funds 4 Tax=True\r\n"
    "Early W/D Penalty=True\r\n"
    "Rollover Year=2011\r\n"
    "Rollover Amt=150,000\r\n"
    "Spread Tax=False\r\n"
    "Nondeductible IRA=1,234,568\r\n"
    "Yearly Contrib=5,000\r\n"
    "Start Contrib=2012\r\n"
    "Stop Contrib=2019\r\n"
    "[Distributions]\r\n"
    "Start Retirement=2021\r\n"
    "Dist from Roth=False\r\n"
    "Dist Yrs=20\r\n"
    "Dist Amt=100,000\r\n"
    "Dist Over Fixed Num of Yrs=False\r\n"
    "[Tax]\r\n"
    "Curr Rate=28.12\r\n"
    "Est Rate=45\r\n"
    "Retire Rate=28.38\r\n"
    "Bene Rate=0.12\r\n"
    "Est Tax Yr=2041\r\n";

// The smallest file that loads: the two number-kind keys whose default is empty.
const std::string kMinimalFile =
    "[Distributions]\r\nStart Retirement=2025\r\n[Tax]\r\nEst Tax Yr=2050\r\n";

// Padded with a comment line in front so that the file has exactly `size` bytes.
std::string PaddedTo(const std::string& text, size_t size) {
  const size_t overhead = text.size() + 3;  // ";" and CR LF
  EXPECT_GE(size, overhead);
  std::string padded = ";";
  padded.append(size - overhead, 'x').append("\r\n").append(text);
  return padded;
}

// Long enough not to count as a 1998 file.
std::string Scenario(const std::string& text) {
  return PaddedTo(text, text.size() + 400);
}

class ScenarioFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    corvessa::SetMessageBoxHandler([this](const std::string& title, const std::string& text) {
      messages_.emplace_back(title, text);
    });
  }
  void TearDown() override { corvessa::SetMessageBoxHandler(nullptr); }

  std::string Path(const std::string& name = "scenario.qvl") const { return folder_.File(name); }
  void WriteBytes(const std::string& bytes, const std::string& name = "scenario.qvl") const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string ReadBytes(const std::string& name = "scenario.qvl") const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  const corvessa::scratch::ScratchFolder folder_{
      std::string("scenario_file_") +
      ::testing::UnitTest::GetInstance()->current_test_info()->name()};
  std::vector<std::pair<std::string, std::string>> messages_;
};

TEST_F(ScenarioFileTest, SaveWritesTheReadFormsInTableOrder) {
  Owner o;
  FillScenario(o);
  o.Save(Path());
  EXPECT_EQ(ReadBytes(), kFilledFile);
  EXPECT_TRUE(o.IsNew()) << "Save changes no flag";
  EXPECT_TRUE(o.IsDirty());

  // Reading it back stores exactly the saved texts.
  Owner loaded;
  loaded.Load(Path());
  EXPECT_EQ(loaded.StoredText(Owner::TextInput::RolloverAmount), "150,000");
  EXPECT_EQ(loaded.StoredText(Owner::TextInput::TaxRateCurrent), "28.12");
  EXPECT_EQ(loaded.StoredText(Owner::TextInput::OwnerName), "Pat");
  EXPECT_EQ(loaded.Version(), "QVL2011.10");
}

TEST_F(ScenarioFileTest, SaveThenLoadGivesTheSameReadsForEveryProperty) {
  for (const bool filled : {true, false}) {
    Owner saved;
    if (filled) FillScenario(saved);
    saved.Save(Path());
    Owner loaded;
    loaded.Load(Path());
    const char* which = filled ? "filled scenario" : "fresh scenario";
    for (const corvessa::InputEntry& entry : corvessa::Catalogue()) {
      if (entry.input == corvessa::Input::Version) continue;  // saved without trailing blanks
      EXPECT_EQ(loaded.GetText(entry.input), saved.GetText(entry.input))
          << which << ", " << entry.property;
    }
    EXPECT_EQ(loaded.Version(), filled ? "QVL2011.10" : "") << which;
    EXPECT_FALSE(loaded.IsNew()) << which;
    EXPECT_TRUE(loaded.IsEditing()) << which;
    EXPECT_TRUE(loaded.IsDirty()) << which;
  }
}

// A value of each input's kind, made distinct by the input's place `i`: as typed, as the
// scenario presents it and the file holds it, and as the calculation reads it (an amount's
// currency text, a rate's percentage, a year, a date's year, a flag, a text).
struct KindSample {
  std::string typed;
  std::string presented;
  std::string read;
};

KindSample SampleOf(const corvessa::InputEntry& entry, size_t i) {
  const std::string n = std::to_string(i);
  switch (entry.kind) {
    case corvessa::InputKind::kMoney:
      return {n + "234567.5", n + ",234,568", n + "234568"};  // halves away from zero
    case corvessa::InputKind::kRate:
      return {n + ".125", n + ".12", n + ".12"};  // an exact half: to the even hundredth
    case corvessa::InputKind::kYear:
      return {std::to_string(2030 + i), std::to_string(2030 + i), std::to_string(2030 + i)};
    case corvessa::InputKind::kDate:
      return {"3/1/" + std::to_string(1950 + i), "3/1/" + std::to_string(1950 + i),
              std::to_string(1950 + i)};
    case corvessa::InputKind::kFlag: {
      const std::string other = entry.initial == "True" ? "False" : "True";
      return {other, other, other};
    }
    case corvessa::InputKind::kText:
      return {"Text " + n + "  ", "Text " + n, "Text " + n};  // written without the blanks
  }
  return {};
}

// What the calculation reads of one input, as the sample's `read` writes it.
template <corvessa::Input I>
std::string ReadAsItsKind(const corvessa::InputValues& values, const Owner& owner) {
  using corvessa::InputKind;
  constexpr InputKind kind = corvessa::Catalogue(I).kind;
  if constexpr (kind == InputKind::kMoney) {
    return values.Amount<I>().Text();
  } else if constexpr (kind == InputKind::kRate) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + 32, values.Percent<I>()).ptr);
  } else if constexpr (kind == InputKind::kYear) {
    return std::to_string(values.Year<I>());
  } else if constexpr (kind == InputKind::kDate) {
    return values.DateYear<I>() ? std::to_string(*values.DateYear<I>()) : "no date";
  } else if constexpr (kind == InputKind::kFlag) {
    return values.Flag<I>() ? "True" : "False";
  } else {
    return owner.GetText(I);
  }
}

template <size_t... I>
std::vector<std::string> ReadAllAsTheirKinds(const Owner& owner, std::index_sequence<I...>) {
  const corvessa::InputValues values(owner.Inputs());
  return {ReadAsItsKind<static_cast<corvessa::Input>(I)>(values, owner)...};
}

// The entries of a scenario file, section by section, read line by line.
std::map<std::string, std::map<std::string, std::string>> EntriesOf(const std::string& file) {
  std::map<std::string, std::map<std::string, std::string>> entries;
  std::string section;
  std::istringstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
    } else if (const size_t equals = line.find('='); equals != std::string::npos) {
      entries[section][line.substr(0, equals)] = line.substr(equals + 1);
    }
  }
  return entries;
}

// Every input of the catalogue, each set to a value of its kind: the file holds it under its
// own section and key in the form its kind is presented in, and the scenario read back from
// the file presents the same text, which the calculation reads as a value of that kind.
TEST_F(ScenarioFileTest, EveryInputRoundTripsThroughTheFileAsItsKind) {
  Owner saved;
  saved.BeginEdit();
  for (const corvessa::InputEntry& entry : corvessa::Catalogue()) {
    saved.LetText(entry.input, SampleOf(entry, corvessa::IndexOf(entry.input) + 1).typed);
  }
  saved.Save(Path());
  const auto file = EntriesOf(ReadBytes());

  Owner loaded;
  ASSERT_TRUE(loaded.Load(Path()));
  const std::vector<std::string> read =
      ReadAllAsTheirKinds(loaded, std::make_index_sequence<corvessa::kInputCount>());
  size_t entries_in_file = 0;
  for (const auto& [section, keys] : file) entries_in_file += keys.size();
  EXPECT_EQ(entries_in_file, corvessa::kInputCount) << "one entry per input, none else";
  for (const corvessa::InputEntry& entry : corvessa::Catalogue()) {
    const size_t i = corvessa::IndexOf(entry.input);
    const KindSample sample = SampleOf(entry, i + 1);
    SCOPED_TRACE(std::string(entry.property) + ", \"" + std::string(entry.caption) + "\"");
    const auto section = file.find(std::string(entry.file.section));
    ASSERT_NE(section, file.end());
    const auto value = section->second.find(std::string(entry.file.key));
    ASSERT_NE(value, section->second.end()) << entry.file.key;
    EXPECT_EQ(value->second, sample.presented);
    EXPECT_EQ(loaded.GetText(entry.input), sample.presented);
    EXPECT_EQ(read[i], sample.read);
  }
}

// A file that names this program's version ("Ver=QVL2011.10") holds every entry this version
// writes; one that lacks any of them was cut short or damaged and is not read as if it were
// whole (a missing "ROR" would be a rate of return of 0 %). The first missing entry is named
// with its section; an entry under another section is missing from its own.
TEST_F(ScenarioFileTest, AFileOfThisVersionLackingAnEntryIsIncomplete) {
  // kFilledFile without the line of `key`, which begins a line.
  auto without = [](std::string file, std::string_view key) {
    const size_t start = file.find("\r\n" + std::string(key) + "=");
    EXPECT_NE(start, std::string::npos) << key;
    file.erase(start, file.find("\r\n", start + 2) - start);
    return file;
  };
  struct Row {
    std::string label;
    std::string file;
    std::string missing;  // what the message names, "" when the file is read
  };
  std::vector<Row> rows;
  for (const corvessa::InputEntry& entry : corvessa::Catalogue()) {
    const std::string named = "\"" + std::string(entry.file.key) + "\" entry in [" +
                              std::string(entry.file.section) + "]";
    // Without its version entry the file names no version: read as any other version's.
    rows.push_back({"without " + std::string(entry.file.key), without(kFilledFile, entry.file.key),
                    entry.input == corvessa::Input::Version ? "" : named});
  }
  std::string moved = without(kFilledFile, "ROR");
  moved.insert(moved.find("Min Req ROR="), "ROR=8\r\n");
  rows.push_back({"ROR moved into [General]", moved, "\"ROR\" entry in [Contributions]"});
  rows.push_back({"two entries missing: the first in the file is named",
                  without(without(kFilledFile, "Est Tax Yr"), "Min Req ROR"),
                  "\"Min Req ROR\" entry in [General]"});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    WriteBytes(row.file);
    ASSERT_GT(row.file.size(), corvessa::kOldVersionFileMaxBytes);
    messages_.clear();
    Owner o;
    if (row.missing.empty()) {
      EXPECT_TRUE(o.Load(Path()));
      EXPECT_EQ(o.Version(), "2010.20");
      EXPECT_EQ(o.RolloverAmount(), "150,000");
      continue;
    }
    const auto e = ErrorOf([&] { o.Load(Path()); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number(), corvessa::err::kNotANumber);
    EXPECT_EQ(e->detail(), Path() + " is incomplete: it has no " + row.missing + ".");
    EXPECT_TRUE(messages_.empty()) << "no 1998 warning";
    EXPECT_TRUE(o.IsNew());
    EXPECT_EQ(o.OwnerName(), "") << "nothing read";
  }

  // A file of another version may lack entries: they take their values for a missing entry.
  std::string other = without(kFilledFile, "ROR");
  other.replace(other.find("QVL2011.10"), 10, "QVL2010.05");
  WriteBytes(other);
  Owner o;
  ASSERT_TRUE(o.Load(Path()));
  EXPECT_EQ(o.ROR(), "0");
  EXPECT_EQ(o.Version(), "QVL2010.05");
}

TEST_F(ScenarioFileTest, MissingKeysTakeTheirDefaults) {
  WriteBytes(Scenario(kMinimalFile));
  Owner o;
  o.Load(Path());
  EXPECT_EQ(o.RetirementYear(), "2025");
  EXPECT_EQ(o.EstateTaxYr(), "2050");
  EXPECT_EQ(o.Version(), "2010.20") << "the library's version when Ver is missing";
  EXPECT_EQ(o.OwnerName(), "");
  EXPECT_EQ(o.CostOfCapital(), "5");
  EXPECT_EQ(o.ROR(), "0");
  EXPECT_EQ(o.RolloverYr(), "") << "read as empty text, not the initial 2010";
  EXPECT_EQ(o.RolloverAmount(), "0");
  EXPECT_EQ(o.RetirementPayoutYrs(), "0");
  EXPECT_TRUE(o.IsRollover());
  EXPECT_FALSE(o.IsIRAUsed4RolloverTax());
  EXPECT_FALSE(o.IsEarlyDistributionPenalty());
  EXPECT_TRUE(o.IsUsingMultiYrSpread());
  EXPECT_FALSE(o.IsOwnerGoing2TakeDistFromRoth()) << "file default False, initial value True";
  EXPECT_TRUE(o.IsDistMethodFixedYrs());
  EXPECT_EQ(o.TaxRateCurrent(), "0");
}

TEST_F(ScenarioFileTest, BooleanEntriesAcceptTrueFalseAndNumbers) {
  struct Row {
    const char* text;
    bool expected;
  };
  const Row rows[] = {{"True", true},   {"true", true}, {"TRUE", true},  {"False", false},
                      {"fAlSe", false}, {"1", true},    {"0", false},    {"-1", true},
                      {"0.0", false},   {"2.5", true},  {" True ", true}};
  for (const Row& row : rows) {
    WriteBytes(Scenario(kMinimalFile + "[Contributions]\r\nRollover=" + row.text + "\r\n" +
                        "[Distributions]\r\nDist from Roth=" + row.text + "\r\n"));
    Owner o;
    o.Load(Path());
    EXPECT_EQ(o.IsRollover(), row.expected) << "Rollover=" << row.text;
    EXPECT_EQ(o.IsOwnerGoing2TakeDistFromRoth(), row.expected) << "Dist from Roth=" << row.text;
  }
}

TEST_F(ScenarioFileTest, RefusedValuesStopTheLoadWithTheSourceTrail) {
  struct Row {
    const char* label;
    std::string file;
    int32_t number;
  };
  const Row rows[] = {
      {"only the General section: empty Start Retirement", Scenario("[General]\r\nName=Ann\r\n"),
       corvessa::err::kNotANumber},
      {"Rollover=yes", Scenario("[General]\r\nName=Ann\r\n[Contributions]\r\nRollover=yes\r\n"),
       corvessa::err::kTypeMismatch},
      {"Rollover empty", Scenario("[General]\r\nName=Ann\r\n[Contributions]\r\nRollover=\r\n"),
       corvessa::err::kTypeMismatch},
      {"ROR=abc", Scenario("[General]\r\nName=Ann\r\n[Contributions]\r\nROR=abc\r\n"),
       corvessa::err::kNotANumber},
      {"Min Req ROR=5%", Scenario("[General]\r\nName=Ann\r\nMin Req ROR=5%\r\n"),
       corvessa::err::kNotANumber},
  };
  for (const Row& row : rows) {
    WriteBytes(row.file);
    Owner o;
    const auto e = ErrorOf([&] { o.Load(Path()); });
    ASSERT_TRUE(e) << row.label;
    EXPECT_EQ(e->number(), row.number) << row.label;
    EXPECT_EQ(e->source(), "Corvessa.Load\rCorvessa.Fetch\rCorvessa") << row.label;
    EXPECT_EQ(e->description(), "KPX IRA Owner Object") << row.label;
    // The keys read before the failure keep their new values; the scenario is not loaded.
    EXPECT_EQ(o.OwnerName(), "Ann") << row.label;
    EXPECT_EQ(o.Version(), "2010.20") << row.label;
    EXPECT_TRUE(o.IsNew()) << row.label;
    EXPECT_TRUE(o.IsEditing()) << row.label;
  }
}

// Nothing but a regular file is read, and none waits: a FIFO with no writer would block an
// ordinary open for ever.
TEST_F(ScenarioFileTest, FileProblemsGiveTheirErrorNumbers) {
  fs::create_directory(Path("folder.qvl"));
  ASSERT_EQ(::mkfifo(Path("fifo.qvl").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", Path("device.qvl"));
  fs::create_symlink(Path("gone.qvl"), Path("dangling.qvl"));
  // Far larger than any scenario: refused before it is read.
  std::ofstream(Path("huge.qvl"), std::ios::binary) << std::string((1 << 20) + 1, ';');
  struct Row {
    const char* label;
    std::string file;
    int32_t number;
  };
  const Row rows[] = {
      {"missing file", Path("missing.qvl"), corvessa::err::kFileNotFound},
      {"a link to nothing", Path("dangling.qvl"), corvessa::err::kFileNotFound},
      {"a folder", Path("folder.qvl"), corvessa::err::kPathFileAccess},
      {"a FIFO", Path("fifo.qvl"), corvessa::err::kPathFileAccess},
      {"a link to a device", Path("device.qvl"), corvessa::err::kPathFileAccess},
      {"larger than 1 MB", Path("huge.qvl"), corvessa::err::kPathFileAccess},
  };
  for (const Row& row : rows) {
    Owner o;
    const auto e = ErrorOf([&] { o.Load(row.file); });
    ASSERT_TRUE(e) << row.label;
    EXPECT_EQ(e->number(), row.number) << row.label;
    EXPECT_EQ(e->source(), "Corvessa.Load\rCorvessa.Fetch\rCorvessa") << row.label;
    EXPECT_TRUE(o.IsNew()) << row.label;
  }

  Owner o;
  const auto e = ErrorOf([&] { o.Save(Path("no such folder/x.qvl")); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->number(), corvessa::err::kPathFileAccess);
  EXPECT_EQ(e->source(), "Corvessa.Save\rProfileFile");
}

TEST_F(ScenarioFileTest, FetchWithoutFileNameRaisesButLeavesTheEditOpen) {
  Owner o;
  const auto e = ErrorOf([&] { o.Fetch(""); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->number(), corvessa::err::kNoFilename);
  EXPECT_EQ(e->source(), "Corvessa.Fetch\rCorvessa");
  EXPECT_TRUE(o.IsEditing());
  EXPECT_TRUE(o.IsNew());
}

TEST_F(ScenarioFileTest, FilesOf350BytesOrLessAreRefusedWithAWarning) {
  const std::string text = kMinimalFile + "[General]\r\nName=Ann\r\n";
  for (const size_t size : {size_t{350}, size_t{351}, size_t{100}}) {
    WriteBytes(PaddedTo(text, size));
    ASSERT_EQ(fs::file_size(Path()), size);
    messages_.clear();
    Owner o;
    EXPECT_EQ(o.Load(Path()), size > 350) << size << " bytes: Load tells whether it read";
    EXPECT_FALSE(o.IsNew()) << size << " bytes: Load completes either way";
    EXPECT_TRUE(o.IsEditing()) << size;
    if (size <= 350) {
      ASSERT_EQ(messages_.size(), 1u) << size;
      EXPECT_EQ(messages_[0].first, "File Compatibility Warning");
      EXPECT_EQ(messages_[0].second,
                Path() +
                    " looks like it was created with the 1998 version of this program. This "
                    "newer version cannot read files created with the 1998 version. \r\n\r\n"
                    "Please use menu choice File - New to start a new scenario.");
      EXPECT_EQ(o.OwnerName(), "") << size << " bytes: nothing read";
      EXPECT_EQ(o.Version(), "") << size;
      EXPECT_EQ(o.RetirementYear(), "2020") << size;
    } else {
      EXPECT_TRUE(messages_.empty()) << size;
      EXPECT_EQ(o.OwnerName(), "Ann") << size;
      EXPECT_EQ(o.RetirementYear(), "2025") << size;
    }
  }
}

// Every file that gives no scenario says why, naming the file: no scenario entry at all, a
// file of this format cut short, a value an input refuses. Only a short file without this
// format's version entry is taken for the 1998 version. The numbers stay those of the
// failing read.
TEST_F(ScenarioFileTest, FilesThatGiveNoScenarioSayWhy) {
  std::string random_bytes;
  std::mt19937 generator(20);
  for (int i = 0; i < 2000; ++i) random_bytes += static_cast<char>(generator() & 0xff);
  std::string utf16_long = "\xff\xfe";
  for (const char c : Scenario(kFilledFile)) utf16_long += std::string{c, '\0'};
  const std::string saved = kFilledFile;  // written with this format's version entry
  struct Row {
    const char* label;
    std::string bytes;
    std::string detail;  // after the file's path; "" when the 1998 warning is shown
    int32_t number;
  };
  const Row rows[] = {
      {"an empty file", "", " is not a scenario file.", corvessa::err::kNotANumber},
      {"random bytes", random_bytes, " is not a scenario file.", corvessa::err::kNotANumber},
      {"UTF-16 text, long", utf16_long, " is not a scenario file.", corvessa::err::kNotANumber},
      {"UTF-16 text, short", utf16_long.substr(0, 300), " is not a scenario file.",
       corvessa::err::kNotANumber},
      {"a file of this format cut at 300 bytes", saved.substr(0, 300),
       " is incomplete: it has no \"Yearly Contrib\" entry in [Contributions].",
       corvessa::err::kNotANumber},
      {"a file of this format without its last line", saved.substr(0, saved.find("Est Tax Yr")),
       " is incomplete: it has no \"Est Tax Yr\" entry in [Tax].", corvessa::err::kNotANumber},
      {"a long file without the estate tax year names the first missing entry",
       Scenario("[General]\r\nName=Ann\r\n"),
       " is incomplete: it has no \"Optional Line\" entry in [General].",
       corvessa::err::kNotANumber},
      {"a short file with another version entry is a 1998 file",
       "[General]\r\nVer=1.0\r\nName=Ann\r\n", "", 0},
      {"a short file without a version entry is a 1998 file", kMinimalFile, "", 0},
      {"a value that is not a number",
       Scenario("[General]\r\nName=Ann\r\n[Contributions]\r\nROR=abc\r\n"),
       " cannot be read: its \"ROR\" entry in [Contributions] is not a number (\"abc\").",
       corvessa::err::kNotANumber},
      {"a long value is quoted in part",
       Scenario(kMinimalFile + "[Tax]\r\nCurr Rate=" + std::string(50, 'x') + "\r\n"),
       " cannot be read: its \"Curr Rate\" entry in [Tax] is not a number (\"" +
           std::string(40, 'x') + "...\").",
       corvessa::err::kNotANumber},
      {"a switch that is neither True nor False", Scenario("[Contributions]\r\nRollover=yes\r\n"),
       " cannot be read: its \"Rollover\" entry in [Contributions] is not True or False "
       "(\"yes\").",
       corvessa::err::kTypeMismatch},
  };
  for (const Row& row : rows) {
    WriteBytes(row.bytes);
    messages_.clear();
    Owner o;
    if (row.detail.empty()) {
      EXPECT_FALSE(o.Load(Path())) << row.label;
      ASSERT_EQ(messages_.size(), 1u) << row.label;
      EXPECT_EQ(messages_[0].first, "File Compatibility Warning") << row.label;
      continue;
    }
    const auto e = ErrorOf([&] { o.Load(Path()); });
    ASSERT_TRUE(e) << row.label;
    EXPECT_EQ(e->number(), row.number) << row.label;
    EXPECT_EQ(e->detail(), Path() + row.detail) << row.label;
    EXPECT_TRUE(messages_.empty()) << row.label << ": no 1998 warning";
    EXPECT_TRUE(o.IsNew()) << row.label;
  }
}

TEST_F(ScenarioFileTest, SavingOverAFileKeepsItsOtherEntries) {
  WriteBytes(
      "; notes kept by hand\r\n"
      "[General]\r\n"
      "Name=Old\r\n"
      "Advisor=Lee\r\n"
      "[Other]\r\n"
      "Key=kept\r\n");
  Owner o;
  FillScenario(o);
  o.Save(Path());
  const std::string saved = ReadBytes();
  EXPECT_EQ(saved.rfind("; notes kept by hand\r\n[General]\r\nName=Pat\r\nAdvisor=Lee\r\nVer=", 0),
            0u)
      << saved;
  EXPECT_NE(saved.find("[Other]\r\nKey=kept\r\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("Old"), std::string::npos) << saved;
  Owner loaded;
  loaded.Load(Path());
  EXPECT_EQ(loaded.OwnerName(), "Pat");
  EXPECT_EQ(loaded.RolloverAmount(), "150,000");
}

// As the Windows program writes it: CR LF, Windows-1252 text, its own letter case of keys.
TEST_F(ScenarioFileTest, LoadsAFileWrittenTheWindowsWay) {
  std::string file = kFilledFile;
  const std::string from = "Name=Pat\r\n";
  file.replace(file.find(from), from.size(), "NAME = Jos\xE9 Ni\xF1o\r\n");
  WriteBytes(file);
  Owner o;
  o.Load(Path());
  EXPECT_EQ(o.OwnerName(), "José Niño");
  EXPECT_EQ(o.RolloverAmount(), "150,000");
  EXPECT_EQ(o.TaxRateInRetirement(), "28.38");
  EXPECT_FALSE(o.IsDistMethodFixedYrs());
  EXPECT_EQ(o.EstateTaxYr(), "2041");
}

}  // namespace

// A value the file cannot hold (a line break in the second line of the name) stops the save
// before anything is written: the file keeps its earlier save whole.
TEST_F(ScenarioFileTest, RefusedSaveLeavesTheEarlierFileWhole) {
  Owner o;
  FillScenario(o);
  o.Save(Path());
  const std::string before = ReadBytes();

  o.SetOwnerName("Lee");  // written before the refused entry when entries went one by one
  o.SetLine2("first\nsecond");
  const auto e = ErrorOf([&] { o.Save(Path()); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->number(), corvessa::err::kInvalidCall);
  EXPECT_EQ(e->source().rfind("Corvessa.Save\r", 0), 0u) << e->source();
  EXPECT_EQ(ReadBytes(), before);
}
