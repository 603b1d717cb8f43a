#include "shell/command_line.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "corvessa/sensitivity.h"
#include "shared_utility/text.h"
#include "shell/silent_analysis.h"

namespace tallowin {
namespace {

using shared_utility::EndsWithNoCase;
using shared_utility::EqualNoCase;

// The switches of the command line; the file switches with the extension their name ends in
// and where the name goes.
enum class NameKind {
  kNone,        // a switch alone
  kFile,        // a file name ending in the extension
  kFileAndAxes  // a file name ending in the extension, then the words of the map's axes
};
struct SwitchRow {
  const char* name;
  NameKind kind;
  const char* extension;  // nullptr: any name (a folder)
  std::string CommandLine::*file;
};
constexpr SwitchRow kSwitches[] = {
    {"/silent", NameKind::kNone, nullptr, nullptr},
    {"/input", NameKind::kFile, ".qvl", &CommandLine::input},
    {"/output", NameKind::kFile, ".txt", &CommandLine::output},
    {"/csv", NameKind::kFile, ".csv", &CommandLine::csv},
    {"/sensitivity", NameKind::kFileAndAxes, ".csv", &CommandLine::sensitivity},
    {"/batch", NameKind::kFile, nullptr, &CommandLine::batch},
};

const SwitchRow* FindSwitch(const std::string& arg) {
  for (const SwitchRow& row : kSwitches) {
    if (EqualNoCase(arg, row.name)) return &row;
  }
  return nullptr;
}

std::string Joined(std::vector<std::string>::const_iterator first,
                   std::vector<std::string>::const_iterator last) {
  std::string name;
  for (; first != last; ++first) {
    if (!name.empty()) name += ' ';
    name += *first;
  }
  return name;
}

// The name after a switch, from the words up to the next switch; for /sensitivity the name
// ends at the first word ending in ".csv" and the words after it are the axes. Answers what
// is wrong, or "".
std::string TakeName(const SwitchRow& row, const std::vector<std::string>& words,
                     CommandLine& line) {
  auto end = words.end();
  if (row.kind == NameKind::kFileAndAxes) {
    end = std::find_if(words.begin(), words.end(), [&row](const std::string& word) {
      return EndsWithNoCase(word, row.extension);
    });
    if (end != words.end()) ++end;
    line.sensitivity_axes.assign(end, words.end());
  }
  const std::string name = Joined(words.begin(), end);
  const std::string switch_name = row.name;
  if (name.empty()) {
    return switch_name + (row.extension
                              ? " needs a file name ending in " + std::string(row.extension)
                              : " needs a folder name");
  }
  if (row.extension && !EndsWithNoCase(name, row.extension)) {
    return "the " + switch_name + " name \"" + name + "\" does not end in " + row.extension;
  }
  line.*(row.file) = name;
  if (row.kind == NameKind::kFileAndAxes) {
    corvessa::GridAxis across;
    corvessa::GridAxis down;
    if (auto why = ParseGridAxes(line.sensitivity_axes, across, down)) return *why;
  }
  return "";
}

// What is wrong with the switches taken together, or "".
std::string CheckCombination(const CommandLine& line) {
  if ((!line.batch.empty() || !line.sensitivity.empty()) && !line.silent) {
    return "/batch and /sensitivity run only with /silent";
  }
  if (line.batch.empty()) return "";
  if (!line.input.empty() || !line.output.empty() || !line.sensitivity.empty()) {
    return "/batch takes no /input, /output or /sensitivity: each scenario file of the folder "
           "is a row of the /csv summary";
  }
  if (line.csv.empty()) return "/batch needs /csv followed by the summary's file name";
  return "";
}

}  // namespace

std::string ScenarioFileArgument(const std::vector<std::string>& args) {
  if (args.size() != 1) return "";
  const std::string& name = args[0];
  if (name.size() <= 4 || !EndsWithNoCase(name, ".qvl")) return "";
  std::error_code ec;
  return std::filesystem::is_regular_file(name, ec) ? name : "";
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool seen[std::size(kSwitches)] = {};
  for (size_t i = 0; i < args.size() && line.error.empty();) {
    const SwitchRow* row = FindSwitch(args[i]);
    if (!row) {
      line.help = args[i] == "/?" || EqualNoCase(args[i], "/help");
      line.error = line.help ? "the usage was asked for"
                             : "\"" + args[i] +
                                   "\" is not a switch (/silent, /input, /output, /csv, "
                                   "/sensitivity, /batch)";
      break;
    }
    const size_t index = static_cast<size_t>(row - kSwitches);
    if (seen[index]) {
      line.error = std::string(row->name) + " is given twice";
      break;
    }
    seen[index] = true;
    ++i;
    if (row->kind == NameKind::kNone) {
      line.silent = true;
      continue;
    }
    // The words up to the next switch.
    const size_t first = i;
    while (i < args.size() && !FindSwitch(args[i])) ++i;
    const std::vector<std::string> words(args.begin() + static_cast<std::ptrdiff_t>(first),
                                         args.begin() + static_cast<std::ptrdiff_t>(i));
    line.error = TakeName(*row, words, line);
  }
  if (line.error.empty()) line.error = CheckCombination(line);
  return line;
}

std::string UsageText() {
  return "Usage:\n"
         "  tallowin                      start the windowed program\n"
         "  tallowin /silent /input SCENARIO.qvl /output REPORT.txt\n"
         "                                compute the scenario and append its Detailed Analysis\n"
         "                                and Summary reports to REPORT.txt, without windows\n"
         "  tallowin /silent /input SCENARIO.qvl [/output REPORT.txt] /csv RESULTS.csv\n"
         "                                also (or only) write every year's results of both\n"
         "                                alternatives and their summaries to RESULTS.csv,\n"
         "                                replacing it; its last row (BreakEven) gives the\n"
         "                                break-even tax rate in retirement, or why there is none\n"
         "  tallowin /silent /input SCENARIO.qvl /sensitivity GRID.csv\n"
         "           [INPUT FROM TO STEPS INPUT FROM TO STEPS]\n"
         "                                also (or only) write the scenario's sensitivity map to\n"
         "                                GRID.csv, one row per cell; without axis words the tax\n"
         "                                rate in retirement 0 to 60 % across and the rate of\n"
         "                                return 0 to 12 % down, 41 values each, that is\n"
         "                                TaxRateInRetirement 0 60 41 ROR 0 12 41\n"
         "  tallowin /silent /batch FOLDER /csv SUMMARY.csv\n"
         "                                calculate every *.qvl file in FOLDER (not its\n"
         "                                subfolders) and write one row per file to SUMMARY.csv\n"
         "  tallowin SCENARIO.qvl         start the windowed program with that scenario open\n"
         "  tallowin --help | -h          show this text\n"
         "\n"
         "A switch is a whole argument, in any order and any letter case. The file name after\n"
         "/input, /output or /csv runs up to the next switch (a name with blanks may be given\n"
         "unquoted) and must end in .qvl, .txt or .csv respectively (in any letter case); file\n"
         "names keep their own letter case. The /sensitivity name ends at the first argument\n"
         "ending in .csv; the arguments after it are the map's axes, across then down: INPUT\n"
         "is an input's property name in any letter case, FROM and TO are values in its own\n"
         "unit as typed (percent for a rate, years, whole currency), STEPS the number of\n"
         "values. The /batch name is a folder's; the summary must lie outside it.\n"
         "\n"
         "The reports are appended to the report file where >> would put them: the same\n"
         "file, which keeps its owner, permissions and links, and only it needs to be\n"
         "writable. Both reports are made first, then appended in one write under a lock on\n"
         "the file, which runs appending to one file take turns on (a run waits 10 seconds\n"
         "at most for its turn). A run that fails leaves the file as it was; a run killed\n"
         "during that one write may leave the first part of its reports at the end. A CSV\n"
         "file is replaced by the whole new one and keeps its owner, permissions and links\n"
         "too. Every file is opened before anything is calculated, so a file that cannot be\n"
         "written costs no work. Only regular files are read or written.\n"
         "\n"
         "Exit status:\n"
         "  0  the reports were written (and the CSV file, when asked for)\n"
         "  1  an unexpected failure, no display for the windows, or standard output or\n"
         "     standard error could not be written\n"
         "  2  command line: an unknown switch, a switch given twice, a name that does not\n"
         "     end in its extension, /input missing, neither /output nor /csv, map axes that\n"
         "     cannot be read or that the scenario cannot take, /sensitivity or /batch\n"
         "     without /silent, /batch with /input, /output or /sensitivity or without /csv,\n"
         "     a batch summary inside its folder, one file given for two outputs (by one\n"
         "     name or through links); also /? and /help, which show this text\n"
         "  3  the scenario file, or the batch folder, does not exist\n"
         "  4  the scenario fails the input checks (for example a rollover year outside 2009\n"
         "     to eight years from now, or a nondeductible part larger than the rollover)\n"
         "  5  the scenario file cannot be read (not a regular file, larger than 1 MB,\n"
         "     unreadable, not a scenario file, incomplete, a value that is not a number, a\n"
         "     file of the 1998 version), or the batch folder cannot be listed\n"
         "  6  the calculation failed (for example an amount out of range, or no year to\n"
         "     report before the estate tax year); no file changed\n"
         "  7  the report file or a CSV file cannot be written (not a regular file, a\n"
         "     missing folder or one that takes no new file, a read-only or immutable\n"
         "     file, an append-only CSV file, a file another program keeps locked for 10\n"
         "     seconds, the file size limit, a full disk); no file changed, unless the disk\n"
         "     failed while the files were put in place (the message then names those\n"
         "     already written)\n"
         "  8  /batch: the summary was written, but some scenario files have no figures\n"
         "     (their rows say why)\n"
         "130  Ctrl+C stopped the sensitivity map; no file changed\n";
}

}  // namespace tallowin
