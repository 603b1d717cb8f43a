/*
 * Parses the program's arguments into a CommandLine in two passes and builds the texts the program
 * prints. ParseCommandLine first splits the arguments into switches from the kSwitches table and
 * the words after each, stopping early at an unknown switch, a repeated switch or a request for
 * the usage. TakeName then turns each switch's words into its name, in table order, knowing by
 * then whether /batch was given. CheckCombination finally judges the switches taken together. The
 * first error found is stored in CommandLine::error, and every later step is skipped.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <system_error>

#include "build_version.h"
#include "corvessa/sensitivity.h"
#include "shared_utility/file_io.h"
#include "shared_utility/text.h"
#include "shell/silent_analysis.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;

using shared_utility::EndsWithNoCase;
using shared_utility::EqualNoCase;

// The switches of the command line; the file switches with the extension their name ends in
// and where the name goes.
enum class NameKind {
  kNone,         // a switch alone
  kFile,         // a file name ending in the extension
  kFileAndAxes,  // a file name ending in the extension, then the words of the map's axes
  kFolder        // a folder's name, any text
};
// One switch of the table: `file` is the CommandLine member its name is stored in, nullptr only
// for /silent, which takes no name and never reaches TakeName.
struct SwitchRow {
  const char* name;
  NameKind kind;
  const char* extension;  // kFile and kFileAndAxes
  std::string CommandLine::*file;
  bool standard_output;  // "-" names standard output
};
// The row order is the order TakeName reads names in, so the first faulty name in this order is
// the one reported; /batch has to stay the last row for kBatchSwitch.
constexpr SwitchRow kSwitches[] = {
    {"/silent", NameKind::kNone, nullptr, nullptr, false},
    {"/input", NameKind::kFile, ".qvl", &CommandLine::input, false},
    {"/output", NameKind::kFile, ".txt", &CommandLine::output, true},
    {"/csv", NameKind::kFile, ".csv", &CommandLine::csv, true},
    {"/json", NameKind::kFile, ".json", &CommandLine::json, true},
    {"/sensitivity", NameKind::kFileAndAxes, ".csv", &CommandLine::sensitivity, false},
    {"/batch", NameKind::kFolder, nullptr, &CommandLine::batch, false},
};
// Index of /batch in kSwitches, right only while /batch is the last row.
constexpr size_t kBatchSwitch = std::size(kSwitches) - 1;

// Compares the whole argument with each name, ignoring letter case: "/OUTPUT" matches,
// "/output.txt" does not. The pointer points into kSwitches, which ParseCommandLine relies on to
// get a row's index.
const SwitchRow* FindSwitch(const std::string& arg) {
  for (const SwitchRow& row : kSwitches) {
    if (EqualNoCase(arg, row.name)) return &row;
  }
  return nullptr;
}

// Something names this: a file, a folder or a link, even a link to nothing.
bool Exists(const std::string& name) {
  // symlink_status does not follow the link, so a dangling link counts as existing; with the
  // error_code overload a failed lookup throws nothing and exists() reports false.
  std::error_code ec;
  return fs::exists(fs::symlink_status(name, ec));
}

// An argument meant as a switch: "/" and letters only ("/cvs"), naming nothing that exists
// (a folder "/srv" given as a name stays a name).
bool LooksLikeSwitch(const std::string& arg) {
  // Needs at least one ASCII letter after the slash, so "/", "/?", "/a1" and "/my-data" never
  // qualify; an existing folder such as "/srv" is then excluded by Exists.
  return arg.size() > 1 && arg[0] == '/' &&
         std::all_of(arg.begin() + 1, arg.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }) &&
         !Exists(arg);
}

// The edits (a letter added, left out, changed, or two neighbours swapped) that turn one
// word into the other, without regard to letter case.
size_t EditDistance(std::string_view a, std::string_view b) {
  // Lowers ASCII letters only; other bytes are compared as they are.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // d[i][j] is the distance between the first i letters of a and the first j letters of b; row 0
  // and column 0 count the letters added or left out against an empty word.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t change = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // Two swapped neighbours cost 1, counted from two cells back: "/cvs" against "/csv" reaches
      // 1 here, where changing both letters would cost 2.
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
          lower(a[i - 2]) == lower(b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// What is wrong with an argument where a switch was expected.
std::string NotASwitch(const std::string& arg) {
  const SwitchRow* nearest = nullptr;
  // Only a switch closer than 3 edits is suggested; on a tie the earlier row of kSwitches stays,
  // since only a strictly smaller distance replaces it.
  size_t distance = 3;  // a closer switch is taken for a typo of it
  std::string names;
  for (const SwitchRow& row : kSwitches) {
    names += std::string(names.empty() ? "" : ", ") + row.name;
    if (const size_t d = EditDistance(arg, row.name); d < distance) {
      distance = d;
      nearest = &row;
    }
  }
  const std::string what = "\"" + arg + "\" is not a switch";
  // A suggestion is made only for an argument shaped like a switch; a stray word such as
  // "report.txt" instead gets the list "/silent, /input, /output, /csv, /json, /sensitivity,
  // /batch".
  if (LooksLikeSwitch(arg) && nearest) return what + ": did you mean " + nearest->name + "?";
  return what + " (" + names + ")";
}

// Joins with single blanks, which rebuilds a name with blanks given unquoted: {"My", "Data.qvl"}
// gives "My Data.qvl", and no words give "".
std::string Joined(std::vector<std::string>::const_iterator first,
                   std::vector<std::string>::const_iterator last) {
  std::string name;
  for (; first != last; ++first) {
    if (!name.empty()) name += ' ';
    name += *first;
  }
  return name;
}

// Several names given where one is wanted (a shell pattern expanded): the name they join to
// names nothing, but the first of them does. What to say, or "".
std::string SeveralNames(const SwitchRow& row, const std::vector<std::string>& words,
                         const std::string& name, bool folder) {
  if (words.size() < 2 || Exists(name) || !Exists(words.front())) return "";
  const std::string given = std::string(row.name) + " was given " + std::to_string(words.size()) +
                            " names (\"" + words[0] + "\", \"" + words[1] + "\"" +
                            (words.size() > 2 ? ", ..." : "") + ")";
  // For /input the message points to /batch, which reads every scenario file of a folder.
  if (row.file == &CommandLine::input) {
    return given +
           " where it reads one scenario file: to calculate every scenario file of a folder, "
           "use /batch FOLDER /csv SUMMARY.csv";
  }
  if (folder) return given + " where it takes one folder: give the folder itself";
  return given + " where it takes one file (\"" + words[0] +
         "\" exists, so they are not taken for one name with blanks)";
}

// The name after a switch, from the words up to the next switch; for /sensitivity the name
// ends at the first word ending in ".csv" and the words after it are the axes; with /batch the
// /output name is the folder of the report files. Answers what is wrong, or "".
std::string TakeName(const SwitchRow& row, const std::vector<std::string>& words, bool batch,
                     CommandLine& line) {
  auto end = words.end();
  // The /sensitivity name runs up to and including the first word ending in .csv: {"my",
  // "grid.csv", "ROR", "0", "12", "41", ...} gives the name "my grid.csv" and the rest as axes.
  // Without such a word, end stays at the end, the axes are empty and the whole joined text is
  // refused by SeveralNames or by the extension check.
  if (row.kind == NameKind::kFileAndAxes) {
    end = std::find_if(words.begin(), words.end(), [&row](const std::string& word) {
      return EndsWithNoCase(word, row.extension);
    });
    if (end != words.end()) ++end;
    line.sensitivity_axes.assign(end, words.end());
  }
  const std::vector<std::string> name_words(words.begin(), end);
  const std::string name = Joined(name_words.begin(), name_words.end());
  const std::string switch_name = row.name;
  // /output is a folder whenever /batch appears anywhere on the line, which is why names are taken
  // only after every switch has been seen.
  const bool folder = row.kind == NameKind::kFolder || (batch && row.file == &CommandLine::output);
  // When folder is false the row is a file row, and each file row of kSwitches has an extension,
  // so row.extension is not null here.
  if (name.empty()) {
    return switch_name + (folder ? " needs a folder name"
                                 : " needs a file name ending in " + std::string(row.extension));
  }
  // The standard output name after /output, /csv or /json skips both checks below; with /batch,
  // /output is a folder, so "-" there is just a folder's name.
  if (!(row.standard_output && !folder && name == shared_utility::kStandardOutputName)) {
    if (std::string several = SeveralNames(row, name_words, name, folder); !several.empty()) {
      return several;
    }
    // Folders take any text; a file name only has to end in the row's extension in any letter
    // case, as "Report.TXT" does for /output.
    if (!folder && !EndsWithNoCase(name, row.extension)) {
      return "the " + switch_name + " name \"" + name + "\" does not end in " + row.extension;
    }
  }
  // Stores through the row's member pointer, for example into line.csv for /csv.
  line.*(row.file) = name;
  if (row.kind == NameKind::kFileAndAxes) {
    corvessa::GridAxis across;
    corvessa::GridAxis down;
    // The axes are read only to check them; the GridAxis values are dropped, and a reason from
    // ParseGridAxes becomes the error.
    if (auto why = ParseGridAxes(line.sensitivity_axes, across, down)) return *why;
  }
  return "";
}

// What is wrong with the switches taken together, or "".
std::string CheckCombination(const CommandLine& line) {
  // Checked first, so /batch, /sensitivity or /json without /silent is reported this way even when
  // other parts of the line are also wrong.
  if ((!line.batch.empty() || !line.sensitivity.empty() || !line.json.empty()) && !line.silent) {
    return "/batch, /sensitivity and /json run only with /silent";
  }
  // Without /silent and without those three switches, any set of names passes, for example "/input
  // a.qvl" alone.
  if (!line.silent) return "";
  // A batch line has its own rules and skips the /input and nothing-to-write checks below.
  if (!line.batch.empty()) {
    if (!line.input.empty() || !line.sensitivity.empty() || !line.json.empty()) {
      return "/batch takes no /input, /sensitivity or /json: each scenario file of the folder "
             "is a row of the /csv summary (and, with /output FOLDER, has a report file there)";
    }
    if (line.csv.empty()) return "/batch needs /csv followed by the summary's file name";
    return "";
  }
  if (line.input.empty()) {
    return "/silent needs /input followed by a scenario file name ending in .qvl (or /batch "
           "FOLDER for every scenario file of a folder)";
  }
  // A single run has to ask for at least one of the four outputs.
  if (line.output.empty() && line.csv.empty() && line.json.empty() && line.sensitivity.empty()) {
    return "nothing to write: give /output REPORT.txt, /csv RESULTS.csv, /json RESULTS.json or "
           "/sensitivity GRID.csv";
  }
  return "";
}

}  // namespace

std::string ScenarioFileArgument(const std::vector<std::string>& args) {
  // Only a single argument qualifies. The length test turns away ".qvl" alone, is_regular_file
  // follows links, and a failed lookup gives "" instead of throwing.
  if (args.size() != 1) return "";
  const std::string& name = args[0];
  if (name.size() <= 4 || !EndsWithNoCase(name, ".qvl")) return "";
  std::error_code ec;
  return fs::is_regular_file(name, ec) ? name : "";
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  // The words after each switch, up to the next one (or to a word meant as a switch).
  std::vector<std::string> words[std::size(kSwitches)];
  bool seen[std::size(kSwitches)] = {};
  for (size_t i = 0; i < args.size();) {
    const SwitchRow* row = FindSwitch(args[i]);
    if (!row) {
      // Any unknown argument ends parsing at once. "/?" (exactly) or "/help" (any letter case)
      // sets help with a placeholder error; anything else gets NotASwitch's message. The arguments
      // after it are never looked at.
      line.help = args[i] == "/?" || EqualNoCase(args[i], "/help");
      line.error = line.help ? "the usage was asked for" : NotASwitch(args[i]);
      return line;
    }
    // FindSwitch returns a pointer into kSwitches, so the difference is the row's index.
    const size_t index = static_cast<size_t>(row - kSwitches);
    if (seen[index]) {
      line.error = std::string(row->name) + " is given twice";
      return line;
    }
    seen[index] = true;
    ++i;
    // /silent takes no words, so the next argument is read as a switch again.
    if (row->kind == NameKind::kNone) {
      line.silent = true;
      continue;
    }
    // The first word is the name's even when it looks like a switch ("/my data/a.qvl" given
    // unquoted); a later one that looks like a switch is one ("/output r.txt /cvs res.txt").
    const size_t first = i;
    // A known switch stops even the first word, so "/input /csv r.csv" leaves /input with no
    // words, and TakeName then says it needs a file name. A later "/?" also ends the name, so that
    // the next round reports it as the usage request.
    while (i < args.size() && !FindSwitch(args[i]) &&
           (i == first || (!LooksLikeSwitch(args[i]) && args[i] != "/?"))) {
      ++i;
    }
    words[index].assign(args.begin() + static_cast<std::ptrdiff_t>(first),
                        args.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The names, once it is known whether the line is a batch's.
  for (size_t index = 0; index < std::size(kSwitches) && line.error.empty(); ++index) {
    if (seen[index] && kSwitches[index].kind != NameKind::kNone) {
      line.error = TakeName(kSwitches[index], words[index], seen[kBatchSwitch], line);
    }
  }
  // The combination is judged only when every name is good.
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
         "  tallowin /silent /input SCENARIO.qvl /json RESULTS.json\n"
         "                                also (or only) write the inputs, both summaries, every\n"
         "                                year of both alternatives and the break-even rate as\n"
         "                                one JSON document\n"
         "  tallowin /silent /input SCENARIO.qvl /sensitivity GRID.csv\n"
         "           [INPUT FROM TO STEPS INPUT FROM TO STEPS]\n"
         "                                also (or only) write the scenario's sensitivity map to\n"
         "                                GRID.csv, one row per cell; without axis words the tax\n"
         "                                rate in retirement 0 to 60 % across and the rate of\n"
         "                                return 0 to 12 % down, 41 values each, that is\n"
         "                                TaxRateInRetirement 0 60 41 ROR 0 12 41\n"
         "  tallowin /silent /batch FOLDER /csv SUMMARY.csv [/output REPORTS]\n"
         "                                calculate every *.qvl file in FOLDER (not its\n"
         "                                subfolders, not hidden files) and write one row per\n"
         "                                file to SUMMARY.csv; with /output, append each\n"
         "                                scenario's reports to REPORTS/NAME.txt\n"
         "  tallowin SCENARIO.qvl         start the windowed program with that scenario open\n"
         "  tallowin --help | -h          show this text\n"
         "  tallowin --version            show the program's version\n"
         "\n"
         "A switch is a whole argument, in any order and any letter case; an argument such as\n"
         "/cvs that names no file is taken for a mistyped switch. The file name after /input,\n"
         "/output, /csv or /json runs up to the next switch (a name with blanks may be given\n"
         "unquoted) and must end in .qvl, .txt, .csv or .json respectively (in any letter\n"
         "case); file names keep their own letter case. \"-\" after /output, /csv or /json\n"
         "is the standard output (one of them at a time). The /sensitivity name ends at the\n"
         "first argument ending in .csv; the arguments after it are the map's axes, across\n"
         "then down: INPUT is an input's property name in any letter case, FROM and TO are\n"
         "values in its own unit as typed (percent for a rate, years, whole currency), STEPS\n"
         "the number of values. The /batch name is a folder's; the summary and the report\n"
         "folder must lie outside it.\n"
         "\n"
         "The reports are appended to the report file where >> would put them: the same\n"
         "file, which keeps its owner, permissions and links, and only it needs to be\n"
         "writable. Both reports are made first, then appended in one write under a lock on\n"
         "the file, which runs appending to one file take turns on (a run waits 10 seconds\n"
         "at most for its turn). A run that fails leaves the file as it was; a run killed\n"
         "during that one write may leave the first part of its reports at the end. A CSV\n"
         "or JSON file is replaced by the whole new one and keeps its owner, permissions and\n"
         "links too. Every file is opened before anything is calculated, so a file that\n"
         "cannot be written costs no work. Only regular files are read or written, and no\n"
         "output may be the scenario file or a file of the batch folder.\n"
         "\n"
         "Messages go to standard error, one line each: \"FILE: what is wrong\", naming the\n"
         "file at fault (and the input, where one is). Inputs the checks let through but that\n"
         "look like a slip (a rate of return above 25 %, a tax rate outside 0 to 100 %, ...)\n"
         "are told as \"NOTE: FILE: ...\" lines and change nothing.\n"
         "\n"
         "Exit status:\n"
         "  0  the reports were written (and the CSV and JSON files, when asked for)\n"
         "  1  an unexpected failure, no display for the windows, or standard output or\n"
         "     standard error could not be written\n"
         "  2  command line: an unknown switch, a switch given twice, a name that does not\n"
         "     end in its extension, several names where one is wanted, /input missing,\n"
         "     nothing to write, map axes that cannot be read or that the scenario cannot\n"
         "     take, /sensitivity, /json or /batch without /silent, /batch with /input,\n"
         "     /sensitivity or /json or without /csv, a batch summary or report folder\n"
         "     inside its batch folder, one file given for two outputs (by one name or\n"
         "     through links, standard output included), an output that is the scenario\n"
         "     file or a file of the batch folder; also /? and /help, which show this text\n"
         "  3  the scenario file, or the batch folder, does not exist, or the batch folder\n"
         "     holds no scenario files\n"
         "  4  the scenario fails the input checks (for example a rollover year outside 2009\n"
         "     to eight years from now, a nondeductible part larger than the rollover, or an\n"
         "     amount or year too large for the program to hold, which is named)\n"
         "  5  the scenario file cannot be read (not a regular file, larger than 1 MB,\n"
         "     unreadable, not a scenario file, incomplete, a value that is not a number, a\n"
         "     file of the 1998 version), or the batch folder cannot be listed\n"
         "  6  the calculation failed (an amount that grows out of range, or no year to\n"
         "     report before the estate tax year); no file changed\n"
         "  7  the report file or a CSV or JSON file cannot be written (not a regular file,\n"
         "     a missing folder or one that takes no new file, a read-only or immutable\n"
         "     file, an append-only CSV file, a file another program keeps locked for 10\n"
         "     seconds, the file size limit, a full disk); no file changed, unless the disk\n"
         "     failed while the files were put in place (the message then names those\n"
         "     already written)\n"
         "  8  /batch: the summary was written, but some scenario files have no figures\n"
         "     (their rows say why)\n"
         "130  Ctrl+C stopped the sensitivity map; no file changed\n";
}

// The title in parentheses, then major.minor.revision and the legal notice, each on a line ending
// in a newline.
std::string VersionText() {
  return "tallowin (" + std::string(build_version::kProgramTitle) + ") " +
         std::to_string(build_version::kMajor) + "." + std::to_string(build_version::kMinor) + "." +
         std::to_string(build_version::kRevision) + "\n" + build_version::kLegalNotice + "\n";
}

// Adds a full stop unless the message already ends in one or in "?", so NotASwitch's "did you mean
// /csv?" stays as it is; an empty error gives "tallowin: .".
std::string UsageErrorText(const std::string& error) {
  const bool ended = !error.empty() && (error.back() == '.' || error.back() == '?');
  return "tallowin: " + error + (ended ? "" : ".") +
         "\nTry 'tallowin --help' for more information.\n";
}

}  // namespace tallowin
