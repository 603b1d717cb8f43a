// The scenario file: every input of the scenario as one key=value entry of a profile (INI)
// file, in four sections. Save writes what the property reads give; Fetch reads each entry
// back through the property's write rule, so a value the property refuses stops the read.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "corvessa/error.h"
#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "shared_utility/profile_file.h"
#include "shared_utility/text.h"

namespace corvessa {
namespace {

using shared_utility::EqualNoCase;
using TextInput = Owner::TextInput;

// One entry of the file: a text input, or a boolean input through its accessors.
struct Entry {
  std::string_view section;
  std::string_view key;
  TextInput text;
  bool (Owner::*get_bool)() const;
  void (Owner::*set_bool)(bool);
  std::string_view default_value;  // when the key is missing
};

constexpr Entry Text(std::string_view section, std::string_view key, TextInput input,
                     std::string_view default_value) {
  return {section, key, input, nullptr, nullptr, default_value};
}

constexpr Entry Bool(std::string_view section, std::string_view key, bool (Owner::*get)() const,
                     void (Owner::*set)(bool), std::string_view default_value) {
  return {section, key, TextInput::kCount, get, set, default_value};
}

// In writing order. The default of "Ver" is the Version that Fetch sets before reading.
constexpr Entry kEntries[] = {
    Text("General", "Ver", TextInput::Version, ""),
    Text("General", "Name", TextInput::OwnerName, ""),
    Text("General", "Optional Line", TextInput::Line2, ""),
    Text("General", "DOB Owner", TextInput::OwnerDOB, ""),
    Text("General", "DOB Spouse", TextInput::SpouseDOB, ""),
    Text("General", "Min Req ROR", TextInput::CostOfCapital, "5"),
    Text("Contributions", "ROR", TextInput::ROR, "0"),
    Bool("Contributions", "Rollover", &Owner::IsRollover, &Owner::SetIsRollover, "True"),
    Bool("Contributions", "IRA Funds 4 Tax", &Owner::IsIRAUsed4RolloverTax,
         &Owner::SetIsIRAUsed4RolloverTax, "False"),
    Bool("Contributions", "Early W/D Penalty", &Owner::IsEarlyDistributionPenalty,
         &Owner::SetIsEarlyDistributionPenalty, "False"),
    Text("Contributions", "Rollover Year", TextInput::RolloverYr, ""),
    Text("Contributions", "Rollover Amt", TextInput::RolloverAmount, "0"),
    Bool("Contributions", "Spread Tax", &Owner::IsUsingMultiYrSpread,
         &Owner::SetIsUsingMultiYrSpread, "True"),
    Text("Contributions", "Nondeductible IRA", TextInput::RolloverOfNonDedIRAInTotalRollover, "0"),
    Text("Contributions", "Yearly Contrib", TextInput::ContribAnnualAmount, "0"),
    Text("Contributions", "Start Contrib", TextInput::ContribStartYr, ""),
    Text("Contributions", "Stop Contrib", TextInput::ContribStopYr, ""),
    Text("Distributions", "Start Retirement", TextInput::RetirementYear, ""),
    Bool("Distributions", "Dist from Roth", &Owner::IsOwnerGoing2TakeDistFromRoth,
         &Owner::SetIsOwnerGoing2TakeDistFromRoth, "False"),
    Text("Distributions", "Dist Yrs", TextInput::RetirementPayoutYrs, "0"),
    Text("Distributions", "Dist Amt", TextInput::RetirementPayoutYearlyDollars, "0"),
    Bool("Distributions", "Dist Over Fixed Num of Yrs", &Owner::IsDistMethodFixedYrs,
         &Owner::SetIsDistMethodFixedYrs, "True"),
    Text("Tax", "Curr Rate", TextInput::TaxRateCurrent, "0"),
    Text("Tax", "Est Rate", TextInput::TaxRateEstate, "0"),
    Text("Tax", "Retire Rate", TextInput::TaxRateInRetirement, "0"),
    Text("Tax", "Bene Rate", TextInput::TaxRateBeneficiary, "0"),
    Text("Tax", "Est Tax Yr", TextInput::EstateTaxYr, ""),
};
static_assert(std::size(kEntries) == 27);

// "True"/"False" in any letter case, or a number (0 is false); anything else is a type
// mismatch.
bool TextToBool(std::string_view text) {
  if (EqualNoCase(text, "True")) return true;
  if (EqualNoCase(text, "False")) return false;
  if (!IsNumber(text)) Raise(err::kTypeMismatch);
  return TextToDouble(text) != 0.0;
}

// The default that tells a missing entry from an empty one: no value read from a file holds
// a line break.
constexpr std::string_view kMissing = "\n";

// A version entry as this format writes it: the program's "QVL2011.10" or the library's
// "2010.20", a year of 2009 or later, a point and a number (blanks around it and the letter
// case of "QVL" do not matter).
bool IsThisFormatsVersion(std::string_view text) {
  std::string version = TrimmedForm(text);
  if (version.size() >= 3 && EqualNoCase(std::string_view(version).substr(0, 3), "QVL")) {
    version.erase(0, 3);
  }
  const size_t point = version.find('.');
  auto digits = [](std::string_view part) {
    return !part.empty() &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (point != 4 || !digits(std::string_view(version).substr(0, 4)) ||
      !digits(std::string_view(version).substr(5))) {
    return false;
  }
  return std::stoi(version.substr(0, 4)) >= 2009;
}

// A value as a message quotes it: in double quotes, at most 40 characters of it.
std::string Quoted(std::string_view value) {
  constexpr size_t kShown = 40;
  if (value.size() <= kShown) return "\"" + std::string(value) + "\"";
  return "\"" + std::string(value.substr(0, kShown)) + "...\"";
}

}  // namespace

std::string OldVersionFileMessage(const std::string& msFname) {
  return msFname +
         " looks like it was created with the "
         "1998 version of this program. This newer version "
         "cannot read files created with the 1998 version. ";
}

void Owner::SaveImpl(const std::string& msFname) const {
  // All entries go to the file in one replacement, so a failed save leaves the old file
  // whole.
  std::vector<shared_utility::ProfileEntry> entries;
  entries.reserve(std::size(kEntries));
  for (const Entry& entry : kEntries) {
    std::string value;
    if (entry.get_bool) {
      value = (this->*entry.get_bool)() ? "True" : "False";
    } else if (entry.text == TextInput::Version) {
      value = TrimmedForm(Version());
    } else {
      value = GetText(entry.text);
    }
    entries.push_back({std::string(entry.section), std::string(entry.key), std::move(value)});
  }
  shared_utility::ProfileFile ini;
  ini.setIniFilename(msFname);
  ini.WriteEntries(entries);
}

bool Owner::FetchImpl(const std::string& msFname, OldVersionNotice notice) {
  BeginEdit();
  if (msFname.empty()) Raise(err::kNoFilename);

  // The file is read once, into memory: every key below comes from this one snapshot, so
  // a file saved while it is read never gives a scenario mixing two versions. A missing
  // file is "file not found"; a folder, FIFO or device, a file too large to be a scenario
  // or one that cannot be read is a file access failure, refused without waiting.
  shared_utility::ProfileFile ini;
  ini.setIniFilename(msFname);
  size_t size = 0;
  try {
    size = ini.Read();
  } catch (const shared_utility::ProfileFileError& e) {
    RaiseWithDetail(e.number(), e.what());
  }

  // Which entries the file holds. A file holding none (empty, random bytes, UTF-16 text) is
  // no scenario file; a short one without this format's version entry comes from the 1998
  // version; a short one with it was cut short (or written by hand) and is incomplete.
  std::array<bool, std::size(kEntries)> present{};
  const Entry* first_missing = nullptr;
  for (size_t i = 0; i < std::size(kEntries); ++i) {
    present[i] =
        ini.WinGetPrivateProfileString(kEntries[i].section, kEntries[i].key, kMissing) != kMissing;
    if (!present[i] && !first_missing && i > 0) first_missing = &kEntries[i];
  }
  const std::string incomplete =
      first_missing ? msFname + " is incomplete: it has no \"" + std::string(first_missing->key) +
                          "\" entry in [" + std::string(first_missing->section) + "]."
                    : std::string();
  if (std::find(present.begin(), present.end(), true) == present.end()) {
    RaiseWithDetail(err::kNotANumber, msFname + " is not a scenario file.");
  }
  const bool this_format = present[0] && IsThisFormatsVersion(ini.WinGetPrivateProfileString(
                                             kEntries[0].section, kEntries[0].key, ""));
  if (size <= kOldVersionFileMaxBytes) {
    if (!this_format) {
      if (notice == OldVersionNotice::kShow) {
        ShowLibraryMessage("File Compatibility Warning",
                           OldVersionFileMessage(msFname) +
                               "\r\n\r\n"
                               "Please use menu choice File - New to start a new scenario.");
      }
      return false;
    }
    if (first_missing) RaiseWithDetail(err::kNotANumber, incomplete);
  }

  SetVersion(kLibraryVersion);
  for (size_t i = 0; i < std::size(kEntries); ++i) {
    const Entry& entry = kEntries[i];
    const std::string default_value =
        entry.text == TextInput::Version ? Version() : std::string(entry.default_value);
    const std::string value =
        ini.WinGetPrivateProfileString(entry.section, entry.key, default_value);
    try {
      if (entry.set_bool) {
        (this->*entry.set_bool)(TextToBool(value));
      } else {
        LetText(entry.text, value);
      }
    } catch (const Error& e) {
      // A missing entry whose default the input refuses; or a value it refuses, named.
      if (!present[i]) RaiseWithDetail(e.number(), incomplete);
      RaiseWithDetail(e.number(), msFname + " cannot be read: its \"" + std::string(entry.key) +
                                      "\" entry in [" + std::string(entry.section) + "] is " +
                                      (entry.set_bool ? "not True or False" : "not a number") +
                                      " (" + Quoted(value) + ").");
    }
  }
  return true;
}

}  // namespace corvessa
