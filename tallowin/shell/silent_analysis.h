#pragma once
// The what-if analyses of a silent run: the sensitivity map of the scenario (/sensitivity)
// and a batch of scenario files (/batch), without windows.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "corvessa/owner.h"
#include "corvessa/sensitivity.h"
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

// What a silent run says on standard error, as a "WARNING".
void SilentWarning(const std::string& text);

// Opens a file a silent run is to write (see shared_utility::ReplacedFile), before anything
// is calculated: a regular file that can be written (or a link to one), or a missing file in
// a folder that takes new ones. False, said, when it cannot be written.
bool OpenOutputFile(shared_utility::ReplacedFile& file, const std::string& name);

// The same file given for two of a run's outputs (by one name twice, or by two names for one
// file through links), said as a usage error; false when each output has a file of its own.
bool NamedTwice(const std::vector<shared_utility::OutputFile*>& files);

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

// /batch FOLDER /csv SUMMARY.csv: every scenario file (*.qvl, in any letter case) directly in
// `folder`, in the order of their names, calculated and summed up in one row each of
// `summary_file` (reports/batch_csv.h), which is opened before the first file is calculated
// and put in place whole at the end (shared_utility::ReplacedFile). Nothing in the folder is
// written. Answers the exit status: kExitOk when every file was calculated,
// kExitSomeFailed when the summary was written but some file has no figures, otherwise what
// stopped it (no such folder, an unreadable one, a summary file that cannot be written or
// that lies in the folder).
int RunSilentBatch(const std::string& folder, const std::string& summary_file);

}  // namespace tallowin
