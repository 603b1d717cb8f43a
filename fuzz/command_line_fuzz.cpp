// The command line of arbitrary arguments (the input split at NUL bytes): the parse never
// fails by an exception, and a line it accepts names only what it was given. Every argument
// is a whole switch or part of the name after one; /silent is set exactly when it is one of
// the arguments; each name is its switch's following arguments up to the next switch, joined
// with single blanks, and ends in its extension in any letter case.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "shared_utility/text.h"
#include "shell/main_mod.h"

namespace {

using shared_utility::LowerCase;

bool IsSwitch(const std::string& arg) {
  const std::string lower = LowerCase(arg);
  return lower == "/silent" || lower == "/input" || lower == "/output" || lower == "/csv";
}

void CheckName(const std::vector<std::string>& args, const std::string& name, const char* sw,
               const std::string& extension) {
  size_t at = args.size();
  for (size_t i = 0; i < args.size(); ++i) {
    if (LowerCase(args[i]) == sw) at = i;
  }
  if (at == args.size()) {
    if (!name.empty()) fuzz::Fail(std::string("a name without ") + sw);
    return;
  }
  std::string joined;
  for (size_t i = at + 1; i < args.size() && !IsSwitch(args[i]); ++i) {
    if (!joined.empty()) joined += ' ';
    joined += args[i];
  }
  if (joined != name) fuzz::Fail(std::string("the ") + sw + " name is not its arguments");
  if (name.size() < extension.size() ||
      LowerCase(name.substr(name.size() - extension.size())) != extension) {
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
  for (const std::string& arg : args) silent = silent || LowerCase(arg) == "/silent";
  if (silent != line.silent) fuzz::Fail("/silent disagrees with the arguments");
  CheckName(args, line.input, "/input", ".qvl");
  CheckName(args, line.output, "/output", ".txt");
  CheckName(args, line.csv, "/csv", ".csv");
  return 0;
}
