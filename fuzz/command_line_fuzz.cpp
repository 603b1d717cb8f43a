// The command line of arbitrary arguments (the input split at NUL bytes): the parse never
// fails by an exception, and a line it accepts names only what it was given. Every argument
// is a whole switch or part of the name after one; /silent is set exactly when it is one of
// the arguments; each name is its switch's following arguments up to the next switch, joined
// with single blanks, and ends in its extension in any letter case; the /sensitivity name and
// the axis words after it are its arguments, and the /batch folder is its arguments. (A word
// that looks like a mistyped switch ends a name and makes the line a usage error, so every
// accepted line still has its names as the arguments up to the next switch.)
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "shared_utility/text.h"
#include "shell/command_line.h"
#include "shell/main_mod.h"

namespace {

using shared_utility::EndsWithNoCase;
using shared_utility::EqualNoCase;

bool IsSwitch(const std::string& arg) {
  for (const char* sw : {"/silent", "/input", "/output", "/csv", "/json", "/sensitivity", "/batch"}) {
    if (EqualNoCase(arg, sw)) return true;
  }
  return false;
}

// The arguments that follow the switch `sw` up to the next switch; none when it is absent.
std::vector<std::string> Following(const std::vector<std::string>& args, const char* sw,
                                   bool& present) {
  size_t at = args.size();
  for (size_t i = 0; i < args.size(); ++i) {
    if (EqualNoCase(args[i], sw)) at = i;
  }
  present = at != args.size();
  std::vector<std::string> words;
  for (size_t i = at + 1; present && i < args.size() && !IsSwitch(args[i]); ++i) {
    words.push_back(args[i]);
  }
  return words;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

// `extension` empty: any name (a folder's); `standard_output`: "-" may stand for it.
void CheckName(const std::vector<std::string>& args, const std::string& name, const char* sw,
               const std::string& extension, bool standard_output) {
  bool present = false;
  const std::vector<std::string> words = Following(args, sw, present);
  if (!present) {
    if (!name.empty()) fuzz::Fail(std::string("a name without ") + sw);
    return;
  }
  if (Joined(words) != name) fuzz::Fail(std::string("the ") + sw + " name is not its arguments");
  if (!extension.empty() && !EndsWithNoCase(name, extension) && !(standard_output && name == "-")) {
    fuzz::Fail(std::string("the ") + sw + " name does not end in " + extension);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start < input.size()) {
    size_t end = input.find('\0', start);
    if (end == std::string::npos) end = input.size();
    args.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  const tallowin::CommandLine line = tallowin::ParseCommandLine(args);
  if (!line.error.empty()) return 0;
  if (!args.empty() && !IsSwitch(args[0])) fuzz::Fail("a line starting with a word was accepted");
  bool silent = false;
  for (const std::string& arg : args) silent = silent || EqualNoCase(arg, "/silent");
  if (silent != line.silent) fuzz::Fail("/silent disagrees with the arguments");
  bool batch = false;
  Following(args, "/batch", batch);
  CheckName(args, line.input, "/input", ".qvl", false);
  // With /batch the /output name is the folder of the report files.
  CheckName(args, line.output, "/output", batch ? "" : ".txt", true);
  CheckName(args, line.csv, "/csv", ".csv", true);
  CheckName(args, line.json, "/json", ".json", true);
  bool present = false;
  std::vector<std::string> words = Following(args, "/sensitivity", present);
  if (present) {
    if (line.sensitivity_axes.size() != 0 && line.sensitivity_axes.size() != 8) {
      fuzz::Fail("the map's axes are neither none nor eight words");
    }
    if (!line.silent) fuzz::Fail("/sensitivity accepted without /silent");
    const std::vector<std::string> name(
        words.begin(), words.end() - static_cast<std::ptrdiff_t>(line.sensitivity_axes.size()));
    if (Joined(name) != line.sensitivity) fuzz::Fail("the /sensitivity name is not its arguments");
  } else if (!line.sensitivity.empty() || !line.sensitivity_axes.empty()) {
    fuzz::Fail("a map without /sensitivity");
  }
  words = Following(args, "/batch", present);
  if (Joined(words) != line.batch || (present && line.batch.empty())) {
    fuzz::Fail("the /batch folder is not its arguments");
  }
  if (present && (!line.silent || line.csv.empty() || !line.input.empty())) {
    fuzz::Fail("/batch accepted with /input, or without /silent or /csv");
  }
  if (line.silent && !present && line.input.empty()) fuzz::Fail("/silent accepted without /input");
  return 0;
}
