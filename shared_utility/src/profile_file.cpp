#include "shared_utility/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "shared_utility/file_io.h"
#include "shared_utility/text.h"

namespace shared_utility {
namespace {

constexpr int32_t kInvalidCall = 5;
constexpr int32_t kFileNotFound = 53;
constexpr int32_t kPathFileAccess = 75;

// ---------------------------------------------------------------------------------------
// Text helpers

bool IsQuote(char c) {
  return c == '"' || c == '\'';
}

// A value enclosed in a matching pair of quotes is read without them, as the Windows profile
// functions do; WriteEntry quotes a value whose blanks or quotes would otherwise be lost.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && IsQuote(v.front()) && v.front() == v.back()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

bool NeedsQuotes(std::string_view v) {
  if (v.empty()) return false;
  return Trim(v).size() != v.size() ||  // a blank at either end
         (v.size() >= 2 && IsQuote(v.front()) && v.front() == v.back());
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (n - i < len) return false;
    const auto c1 = static_cast<unsigned char>(s[i + 1]);
    if (c1 < lo || c1 > hi) return false;
    for (size_t k = 2; k < len; ++k) {
      const auto ck = static_cast<unsigned char>(s[i + k]);
      if (ck < 0x80 || ck > 0xBF) return false;
    }
    i += len;
  }
  return true;
}

// Windows-1252 bytes 0x80-0x9F; the five unassigned ones map to the C1 control of the same
// value, as Windows itself converts them.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string Cp1252ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 4);
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    char16_t u = c;
    if (c >= 0x80 && c <= 0x9F) u = kCp1252High[c - 0x80];
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// Reading the file

constexpr std::string_view kBom = "\xEF\xBB\xBF";

struct Content {
  bool bom = false;
  std::string text;  // UTF-8, line ends as in the file
};

Content Decode(std::string bytes) {
  Content c;
  if (std::string_view(bytes).starts_with(kBom)) {
    c.bom = true;
    bytes.erase(0, kBom.size());
  }
  c.text = IsValidUtf8(bytes) ? std::move(bytes) : Cp1252ToUtf8(bytes);
  return c;
}

// Calls f(line) for every line of `text` without its line end (LF, CR LF, or a CR closing
// the text); stops when f returns false.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    const size_t end = (nl == std::string_view::npos) ? text.size() : nl;
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!f(line)) return;
    pos = (nl == std::string_view::npos) ? text.size() : nl + 1;
  }
}

// One line as the profile rules see it.
struct Parsed {
  enum Kind { kOther, kSection, kEntry } kind = kOther;
  std::string_view name;   // section name or key
  std::string_view value;  // entry value, quotes removed
};

Parsed ParseLine(std::string_view raw) {
  const std::string_view line = Trim(raw);
  Parsed p;
  if (line.empty() || line.front() == ';') return p;
  if (line.front() == '[') {
    std::string_view name = line.substr(1);
    name = name.substr(0, name.find(']'));
    p.kind = Parsed::kSection;
    p.name = Trim(name);
    return p;
  }
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return p;  // a line without "=" says nothing
  p.kind = Parsed::kEntry;
  p.name = Trim(line.substr(0, eq));
  p.value = Unquote(Trim(line.substr(eq + 1)));
  return p;
}

std::optional<std::string> Lookup(std::string_view text, std::string_view section,
                                  std::string_view key) {
  section = Trim(section);
  key = Trim(key);
  if (key.empty()) return std::nullopt;
  std::optional<std::string> found;
  bool in_section = false;
  ForEachLine(text, [&](std::string_view raw) {
    const Parsed p = ParseLine(raw);
    if (p.kind == Parsed::kSection) {
      in_section = EqualNoCase(p.name, section);
    } else if (p.kind == Parsed::kEntry && in_section && EqualNoCase(p.name, key)) {
      found = std::string(p.value);
      return false;
    }
    return true;
  });
  return found;
}

// ---------------------------------------------------------------------------------------
// Writing the file

void Refuse(const std::string& what) {
  throw ProfileFileError(kInvalidCall, "Invalid procedure call or argument: " + what);
}

void CheckEntry(std::string_view section, std::string_view key, std::string_view value) {
  auto has_line_break_or_nul = [](std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
  };
  if (has_line_break_or_nul(section)) Refuse("a section name cannot hold a line break");
  if (section.find(']') != std::string_view::npos) Refuse("a section name cannot hold \"]\"");
  if (has_line_break_or_nul(key)) Refuse("a key cannot hold a line break");
  if (has_line_break_or_nul(value)) Refuse("a value cannot hold a line break");
  const std::string_view k = Trim(key);
  if (k.empty()) Refuse("the key is empty");
  if (k.find('=') != std::string_view::npos) Refuse("a key cannot hold \"=\"");
  if (k.front() == '[') Refuse("a key cannot start with \"[\"");
  if (k.front() == ';') Refuse("a key cannot start with \";\"");
  // Text that is not UTF-8 would make the whole file read back as Windows-1252.
  if (!IsValidUtf8(section) || !IsValidUtf8(key) || !IsValidUtf8(value)) {
    Refuse("the text is not valid UTF-8");
  }
}

// The new file text: every line as it was, with CR LF line ends (so the file stays readable
// by the Windows program), and the entry replaced or added.
std::string Rewrite(const Content& content, std::string_view section, std::string_view key,
                    std::string_view value) {
  // First pass: the line of the first occurrence of the entry, or failing that the line
  // after which it joins the first section of that name.
  constexpr size_t kNone = std::numeric_limits<size_t>::max();
  size_t entry_line = kNone, insert_after = kNone;
  bool in_first_section = false, section_seen = false;
  size_t index = 0;
  bool in_section = false;
  ForEachLine(content.text, [&](std::string_view raw) {
    const Parsed p = ParseLine(raw);
    if (p.kind == Parsed::kSection) {
      in_section = EqualNoCase(p.name, section);
      in_first_section = in_section && !section_seen;
      if (in_first_section) {
        section_seen = true;
        insert_after = index;
      }
    } else if (p.kind == Parsed::kEntry) {
      if (in_section && EqualNoCase(p.name, key)) {
        entry_line = index;
        return false;
      }
      if (in_first_section) insert_after = index;
    }
    ++index;
    return true;
  });

  std::string entry(key);
  entry += '=';
  if (NeedsQuotes(value)) {
    entry.append("\"").append(value).append("\"");
  } else {
    entry += value;
  }
  entry += "\r\n";

  std::string out;
  out.reserve(content.text.size() + content.text.size() / 16 + entry.size() + section.size() + 16);
  if (content.bom) out += kBom;
  index = 0;
  ForEachLine(content.text, [&](std::string_view raw) {
    if (index == entry_line) {
      out += entry;
    } else {
      out.append(raw).append("\r\n");
      if (index == insert_after && entry_line == kNone) out += entry;
    }
    ++index;
    return true;
  });
  if (entry_line == kNone && insert_after == kNone) {
    out.append("[").append(section).append("]\r\n").append(entry);
  }
  return out;
}

[[noreturn]] void AccessError(const std::string& what) {
  throw ProfileFileError(kPathFileAccess, "Path/File access error: " + what);
}

}  // namespace

size_t ProfileFile::Read() {
  if (sIniFilename_.empty()) {
    throw ProfileFileError(kFileNotFound, "File not found: no file name given");
  }
  FileRead read = ReadWholeFile(sIniFilename_, kMaxProfileFileBytes);
  if (read.status == ReadStatus::kMissing) throw ProfileFileError(kFileNotFound, read.what);
  if (read.status != ReadStatus::kOk) throw ProfileFileError(kPathFileAccess, read.what);
  const size_t size = read.bytes.size();
  snapshot_ = Decode(std::move(read.bytes)).text;
  return size;
}

const std::string& ProfileFile::Snapshot() const {
  if (!snapshot_) {
    FileRead read;
    if (!sIniFilename_.empty()) read = ReadWholeFile(sIniFilename_, kMaxProfileFileBytes);
    snapshot_ = read.status == ReadStatus::kOk ? Decode(std::move(read.bytes)).text : "";
  }
  return *snapshot_;
}

std::string ProfileFile::WinGetPrivateProfileString(std::string_view section, std::string_view key,
                                                    std::string_view default_value) const {
  std::optional<std::string> value = Lookup(Snapshot(), section, key);
  return value ? std::move(*value) : std::string(default_value);
}

int32_t ProfileFile::GetPrivateProfileInt(std::string_view section, std::string_view key,
                                          int32_t default_value) const {
  const std::optional<std::string> value = Lookup(Snapshot(), section, key);
  if (!value) return default_value;
  std::string_view v = Trim(*value);
  bool negative = false;
  if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
    negative = v.front() == '-';
    v.remove_prefix(1);
  }
  int64_t n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') break;
    n = std::min<int64_t>(n * 10 + (c - '0'), int64_t{1} << 32);  // saturates, no overflow
  }
  if (negative) n = -n;
  return static_cast<int32_t>(std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void ProfileFile::WriteEntry(std::string_view section, std::string_view key,
                             std::string_view value) {
  WriteEntries({ProfileEntry{std::string(section), std::string(key), std::string(value)}});
}

void ProfileFile::WriteEntries(const std::vector<ProfileEntry>& entries) {
  for (const ProfileEntry& e : entries) CheckEntry(e.section, e.key, e.value);
  if (sIniFilename_.empty()) {
    throw ProfileFileError(kPathFileAccess, "Path/File access error: no file name given");
  }
  // The entries are applied to the file as it is when the writers' turn comes, read
  // from the replaced file itself.
  std::string written;
  std::string read_failure;
  auto rewrite = [&](int fd, int old_fd) {
    std::string bytes;
    if (old_fd >= 0) {
      if (const int failure = ReadAll(old_fd, kMaxProfileFileBytes, bytes)) {
        read_failure = sIniFilename_ + (failure == EFBIG ? " is too large for a profile file."
                                                         : " cannot be read.");
        return failure;
      }
    }
    Content content = Decode(std::move(bytes));
    const bool bom = content.bom;
    content.bom = false;
    for (const ProfileEntry& e : entries) {
      content.text = Rewrite(content, Trim(e.section), Trim(e.key), e.value);
    }
    written = content.text;
    if (bom) content.text.insert(0, kBom);
    return WriteAll(fd, content.text);
  };
  if (const FileWriteFailure failure = ReplaceFile(sIniFilename_, rewrite)) {
    AccessError(read_failure.empty() ? failure.what : read_failure);
  }
  snapshot_ = std::move(written);
}

}  // namespace shared_utility
