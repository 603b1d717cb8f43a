#pragma once
// What a save or export command says once it has written its file: the file's name and what
// it holds, a sentence for the status bar.
#include <cstdint>
#include <string>

namespace tallowin {

// "1,681": a count with its thousands marked, as the amounts are.
std::string CountText(uint64_t n);
// The size of a file as the status bar gives it: "812 bytes", "9.4 KB", "2.1 MB" (1 KB is
// 1024 bytes).
std::string FileSizeText(uint64_t bytes);

// "`done` FILE: `contents`, SIZE." with the size of the file now at `file_name`; without the
// size when it cannot be read. `contents` may be empty ("Saved the chart as FILE: 9.4 KB.").
std::string SavedFileMessage(const std::string& done, const std::string& file_name,
                             const std::string& contents);

}  // namespace tallowin
