#pragma once
// INI ("profile") files with the Windows profile-file rules: section and key names matched
// without regard to letter case, blanks around keys and values ignored, the first occurrence
// wins, ";" comment lines ignored on read. Reads accept CR LF or LF and UTF-8 or
// Windows-1252 text; writes use UTF-8 and CR LF, keep every other line as it was, and put the
// new file in place as ReplaceFile does: it keeps its owner, permissions, ACLs and links, a
// failed write leaves it as it was, and writers take turns, so none loses another's entries.
//
// The file is read once, into memory, by the first read of an instance (or by Read); every
// later read answers from that snapshot, so a file saved meanwhile never gives a mix of two
// versions. Only a regular file (or a link to one) of at most kMaxProfileFileBytes is read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace shared_utility {

// A failure of the profile file: the classic run-time number (5 invalid argument for a
// refused key or value, 75 path/file access for an unreadable or unwritable file) and a
// message.
class ProfileFileError : public std::runtime_error {
 public:
  ProfileFileError(int32_t number, const std::string& message)
      : std::runtime_error(message), number_(number) {}
  int32_t number() const { return number_; }

 private:
  int32_t number_;
};

// The largest profile file read; a scenario or settings file is a few hundred bytes.
inline constexpr size_t kMaxProfileFileBytes = 1 << 20;

// One key=value entry of a section, for WriteEntries.
struct ProfileEntry {
  std::string section;
  std::string key;
  std::string value;
};

class ProfileFile {
 public:
  ProfileFile() = default;
  explicit ProfileFile(std::string filename) : sIniFilename_(std::move(filename)) {}

  void setIniFilename(std::string filename) {
    sIniFilename_ = std::move(filename);
    snapshot_.reset();
  }
  const std::string& sIniFilename() const { return sIniFilename_; }

  // Reads the file into memory now; later reads answer from this snapshot. Returns its size
  // in bytes. A missing file raises ProfileFileError(53); a file that is not a regular one,
  // is larger than kMaxProfileFileBytes or cannot be read raises ProfileFileError(75), with
  // a message that names the file and the reason.
  size_t Read();

  // The stored value, or `default_value` when the file, the section or the key is missing.
  // A file that cannot be read (see Read) counts as missing, as the Windows profile calls
  // treat it.
  std::string WinGetPrivateProfileString(std::string_view section, std::string_view key,
                                         std::string_view default_value) const;
  // An integer read the Windows way: leading blanks skipped, the leading digits taken,
  // `default_value` when the key is missing, 0 when the value does not start with a number.
  int32_t GetPrivateProfileInt(std::string_view section, std::string_view key,
                               int32_t default_value) const;
  // Creates the file, the section or the key as needed and replaces the key's value. A
  // section, key or value holding CR or LF, or a key holding "=" or starting with "[", is
  // refused with ProfileFileError(5) and nothing is written; so are an empty key, a key
  // starting with ";" (it would read as a comment), a section holding "]", a NUL character
  // and text that is not UTF-8. A value with blanks at either end, or enclosed in a pair of
  // quotes, is written inside double quotes, which a read removes (as the Windows profile
  // functions do), so every value reads back unchanged. A file that cannot be read or
  // replaced gives ProfileFileError(75) and stays as it was. The entry is applied to the file
  // as it is at the moment of writing (writers take turns), and the snapshot becomes the
  // written file.
  void WriteEntry(std::string_view section, std::string_view key, std::string_view value);
  // Several entries in one replacement of the file, applied in order: either all of them
  // reach the file or none does (every entry is checked before anything is written).
  void WriteEntries(const std::vector<ProfileEntry>& entries);

 private:
  // The snapshot of the file's text (UTF-8), taken by the first read; empty for a file
  // that could not be read.
  const std::string& Snapshot() const;

  std::string sIniFilename_;
  mutable std::optional<std::string> snapshot_;
};

}  // namespace shared_utility
