// The scenario file: every input of the scenario as one key=value entry of a profile (INI)
// file, in four sections, as the catalogue (inputs.h) gives them. Save writes what the
// property reads give; Fetch reads each entry back through the property's write rule, so a
// value the property refuses stops the read.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "build_version.h"
#include "corvessa/error.h"
#include "corvessa/inputs.h"
#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "shared_utility/profile_file.h"
#include "shared_utility/text.h"

namespace corvessa {
namespace {

using shared_utility::EqualNoCase;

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

// The version entry this program writes ("QVL2011.10"), in any letter case, blanks around it
// apart.
bool IsThisProgramsVersion(std::string_view text) {
  const std::string own =
      "QVL" + std::to_string(build_version::kMajor) + "." + std::to_string(build_version::kMinor);
  return EqualNoCase(shared_utility::Trim(text), own);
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
  entries.reserve(kInputCount);
  for (const InputEntry& entry : Catalogue()) {
    entries.push_back({std::string(entry.file.section), std::string(entry.file.key),
                       FormOf(entry.file.form, StoredText(entry.input))});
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

  // Which entries the file holds (an entry under another section than its own is not
  // there). A file holding none (empty, random bytes, UTF-16 text) is no scenario file; a
  // short one without this format's version entry comes from the 1998 version.
  std::array<bool, kInputCount> present{};
  const InputEntry* first_missing = nullptr;
  for (const InputEntry& entry : Catalogue()) {
    const bool found =
        ini.WinGetPrivateProfileString(entry.file.section, entry.file.key, kMissing) != kMissing;
    present[IndexOf(entry.input)] = found;
    if (!found && !first_missing && entry.input != Input::Version) first_missing = &entry;
  }
  const std::string incomplete = first_missing
                                     ? msFname + " is incomplete: it has no \"" +
                                           std::string(first_missing->file.key) + "\" entry in [" +
                                           std::string(first_missing->file.section) + "]."
                                     : std::string();
  if (std::find(present.begin(), present.end(), true) == present.end()) {
    RaiseWithDetail(err::kNotANumber, msFname + " is not a scenario file.");
  }
  const InputEntry& version = Catalogue(Input::Version);
  const std::string version_entry =
      present[IndexOf(Input::Version)]
          ? ini.WinGetPrivateProfileString(version.file.section, version.file.key, "")
          : std::string();
  const bool this_format = present[IndexOf(Input::Version)] && IsThisFormatsVersion(version_entry);
  if (size <= kOldVersionFileMaxBytes && !this_format) {
    if (notice == OldVersionNotice::kShow) {
      ShowLibraryMessage("File Compatibility Warning",
                         OldVersionFileMessage(msFname) +
                             "\r\n\r\n"
                             "Please use menu choice File - New to start a new scenario.");
    }
    return false;
  }
  // This version writes every entry: a file that names it and lacks one was cut short or
  // damaged, and is not read as if it were whole (a missing rate would be read as 0 %). A
  // short file of this format is one cut short too.
  if (first_missing && (size <= kOldVersionFileMaxBytes || IsThisProgramsVersion(version_entry))) {
    RaiseWithDetail(err::kNotANumber, incomplete);
  }

  SetVersion(kLibraryVersion);
  for (const InputEntry& entry : Catalogue()) {
    // A file of another version may lack an entry: it takes the row's value for a missing
    // entry ("Ver" the Version just set).
    const std::string missing =
        entry.input == Input::Version ? Version() : std::string(entry.file.missing);
    const std::string value =
        ini.WinGetPrivateProfileString(entry.file.section, entry.file.key, missing);
    try {
      LetText(entry.input, value);
    } catch (const Error& e) {
      // A missing entry whose value the input refuses; or a value it refuses, named.
      if (!present[IndexOf(entry.input)]) RaiseWithDetail(e.number(), incomplete);
      const bool flag = entry.kind == InputKind::kFlag;
      RaiseWithDetail(e.number(), msFname + " cannot be read: its \"" +
                                      std::string(entry.file.key) + "\" entry in [" +
                                      std::string(entry.file.section) + "] is " +
                                      (flag ? "not True or False" : "not a number") + " (" +
                                      Quoted(value) + ").");
    }
  }
  return true;
}

}  // namespace corvessa
