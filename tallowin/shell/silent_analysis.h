#pragma once
// The what-if analyses of a silent run: the sensitivity map of the scenario (/sensitivity)
// and a batch of scenario files (/batch), without windows.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/file_operations.h"
#include "corvessa/owner.h"
#include "corvessa/sensitivity.h"
#include "reports/run_reports.h"
#include "shared_utility/file_io.h"

namespace tallowin {

// The map's two axes from the words that follow the /sensitivity file name: none for the
// default map, or eight, "INPUT FROM TO STEPS INPUT FROM TO STEPS", across and then down.
// INPUT is a property name of the inputs a map can vary, in any letter case ("ROR",
// "taxrateinretirement"); FROM and TO are values as a person types them in the input's own
// unit (percent for a rate, "5.5"; years; whole currency, "150,000"); STEPS is a whole
// number. Answers why not, for a usage message, when a word cannot be read; whether the
// scenario can take the axes is CheckGridAxes's business.
std::optional<std::string> ParseGridAxes(const std::vector<std::string>& words,
                                         corvessa::GridAxis& across, corvessa::GridAxis& down);

// What a silent run says on standard error about `file`: "FILE: TEXT" on one line
// (SilentLine), through the Ui as a "WARNING".
void SayAbout(const std::string& file, const std::string& text);
// The scenario's plausibility notes (they refuse nothing), one line each on standard error:
// "NOTE: FILE: TEXT".
void SayNotes(const std::string& file, const std::vector<std::string>& notes);

// The exit status of a silent run's scenario file as OpenFile ended (kExitOk when it was
// read), and of its reports as RouteOutput ended (kExitOk when they were made).
int OpenStatus(OpenResult result);
int ReportRunStatus(ReportRun run);

// Opens a file a silent run is to write (see shared_utility::ReplacedFile), before anything
// is calculated: a regular file that can be written (or a link to one), or a missing file in
// a folder that takes new ones. False, said, when it cannot be written.
bool OpenOutputFile(shared_utility::ReplacedFile& file, const std::string& name);

// An output of a run: what named it ("/csv"), its name and the file it stands for.
struct NamedOutput {
  std::string switch_name;
  std::string name;
  shared_utility::FileKey key;
};
// A file a run reads: no output may be it.
struct ReadFile {
  std::string name;
  shared_utility::FileKey key;
};
// Every output of a run against the others and against the files the run reads (the
// scenario file, or those of the batch folder, `inputs_are` saying which for the message):
// one file given for two outputs (by one name twice, by two names for one file through
// links, or "-" twice), or an output that is a file the run reads (by another name or
// through a link: writing it would destroy the scenario), said as a usage error. False when
// each output has a file of its own that the run does not read.
bool OutputsClash(const std::vector<NamedOutput>& outputs, const std::vector<ReadFile>& inputs,
                  const std::string& inputs_are);

// The axes `words` give (ParseGridAxes) for a map of `scenario`; nothing, said as a usage
// error, when they cannot make one (CheckGridAxes).
std::optional<std::pair<corvessa::GridAxis, corvessa::GridAxis>> SilentGridAxes(
    const corvessa::Owner& scenario, const std::vector<std::string>& words);

// The map of `scenario`, whose checks have passed and which has been calculated, over the
// axes SilentGridAxes gave, each cell checked with the program's input checks. While it is
// calculated, standard error shows how far it is when it is a terminal (never in a file or a
// pipe), and Ctrl+C (SIGINT) stops it: nothing, said on standard error; nothing is written.
std::optional<corvessa::SensitivityGrid> SilentSensitivityGrid(
    const corvessa::Owner& scenario, const std::pair<corvessa::GridAxis, corvessa::GridAxis>& axes);

// How many cells of a calculated map have no figures and the most common reason, as a
// sentence ("1,640 of 1,681 cells have no figures; the most common reason (1,600 cells):
// ..."); nothing when every cell has figures.
std::optional<std::string> FailedCellsSummary(const corvessa::SensitivityGrid& grid);

// /batch FOLDER /csv SUMMARY.csv [/output REPORTS]: every scenario file (*.qvl, in any letter
// case, not a hidden one) directly in `folder`, in the order of their names, calculated and
// summed up in one row each of `summary_file` (reports/batch_csv.h), which is opened before
// the first file is calculated and put in place whole at the end
// (shared_utility::ReplacedFile). With a `report_folder`, each scenario calculated also has
// its reports appended to REPORTS/NAME.txt as a single run appends them, as the batch goes;
// every such file is tried before the first scenario is calculated. The plausibility notes of
// each scenario go to standard error (SayNotes) and into the summary's Notes column. Nothing
// in the folder is written. Answers the exit status: kExitOk when every file was calculated,
// kExitSomeFailed when the summary was written but some file has no figures, otherwise what
// stopped it (no such folder, no scenario file in it, an unreadable one, a summary or report
// file that cannot be written, or one that lies in the folder or is one of its files).
int RunSilentBatch(const std::string& folder, const std::string& summary_file,
                   const std::string& report_folder);

}  // namespace tallowin
