// A profile file of arbitrary bytes: every read answers without failing, an entry written
// reads back exactly as written (also when it replaces one), and every other entry of the
// file reads the same before and after the write. A refused write leaves the file as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "shared_utility/profile_file.h"
#include "shared_utility/text.h"

namespace {

using shared_utility::ProfileFile;
using shared_utility::ProfileFileError;

constexpr std::string_view kMissing = "\x01missing";

using shared_utility::Trim;

bool SameName(std::string_view a, std::string_view b) {
  return shared_utility::EqualNoCase(Trim(a), Trim(b));
}

// The section and key names the file's own lines mention, as a reader would look them up.
std::vector<std::pair<std::string, std::string>> NamesIn(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> names;
  std::string section;
  size_t pos = 0;
  while (pos < text.size() && names.size() < 64) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '[') {
      std::string_view name = line.substr(1);
      section = std::string(Trim(name.substr(0, name.find(']'))));
    } else if (size_t eq = line.find('='); eq != std::string_view::npos) {
      names.emplace_back(section, std::string(line.substr(0, eq)));
    }
    pos = end + 1;
  }
  return names;
}

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::string section = provider.ConsumeRandomLengthString(24);
  const std::string key = provider.ConsumeRandomLengthString(24);
  const std::string value = provider.ConsumeRandomLengthString(48);
  const std::string text = provider.ConsumeRemainingBytesAsString();

  const std::string file = fuzz::ScratchFile("profile.ini");
  fuzz::WriteBytes(file, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  ProfileFile ini(file);

  const auto names = NamesIn(text);
  std::vector<std::string> before;
  for (const auto& [s, k] : names) {
    before.push_back(ini.WinGetPrivateProfileString(s, k, kMissing));
    (void)ini.GetPrivateProfileInt(s, k, -1);
  }

  try {
    ini.WriteEntry(section, key, value);
  } catch (const ProfileFileError& e) {
    if (e.number() != 5) fuzz::Fail("a write failed with " + std::to_string(e.number()));
    if (ReadAll(file) != text) fuzz::Fail("a refused write changed the file");
    return 0;
  }
  if (ini.WinGetPrivateProfileString(section, key, kMissing) != value) {
    fuzz::Fail("the written value does not read back");
  }
  for (size_t i = 0; i < names.size(); ++i) {
    const auto& [s, k] = names[i];
    if (SameName(s, section) && SameName(k, key)) continue;
    if (ini.WinGetPrivateProfileString(s, k, kMissing) != before[i]) {
      fuzz::Fail("the write changed another entry: [" + s + "] " + k);
    }
  }

  // The same entry again, now replacing the line just written.
  const std::string replacement = value + "2";
  ini.WriteEntry(section, key, replacement);
  if (ini.WinGetPrivateProfileString(section, key, kMissing) != replacement) {
    fuzz::Fail("the replaced value does not read back");
  }
  return 0;
}
