// The command line of arbitrary bytes: the parse answers or fails with the documented error
// (5, an extension that ends before the name begins), never anything else. A name found is
// the text of the line itself, from one character after the switch up to and including the
// first extension, and the switch and the extension are found in any letter case.
#include <cstdint>
#include <string>

#include "corvessa/error.h"
#include "fuzz_support.h"
#include "shell/main_mod.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return text;
}

void CheckName(const std::string& line, const std::string& extension, const std::string& sw) {
  std::string name;
  try {
    name = tallowin::GetCommandLineFilename(line, extension, sw);
  } catch (const corvessa::Error& e) {
    if (e.number() != corvessa::err::kInvalidCall) {
      fuzz::Fail("the parse failed with " + std::to_string(e.number()));
    }
    const std::string lower = Lower(line);
    const size_t p = lower.find(sw);
    const size_t x = lower.find(extension);
    if (p == std::string::npos || x == std::string::npos ||
        x + extension.size() >= p + sw.size() + 1) {
      fuzz::Fail("the parse failed on a line it can read");
    }
    return;
  }
  if (name.empty()) return;
  const std::string lower = Lower(line);
  const size_t start = lower.find(sw) + sw.size() + 1;
  if (line.compare(start, name.size(), name) != 0) fuzz::Fail("the name is not the line's text");
  if (start + name.size() != lower.find(extension) + extension.size()) {
    fuzz::Fail("the name does not end with the first extension");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const bool silent = tallowin::IsSilent(line);
  if (silent != (Lower(line).find("/silent") != std::string::npos)) {
    fuzz::Fail("IsSilent disagrees with a search for /silent");
  }
  CheckName(line, ".qvl", "/input");
  CheckName(line, ".txt", "/output");
  CheckName(line, ".csv", "/csv");
  return 0;
}
