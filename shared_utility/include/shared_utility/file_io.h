#pragma once
// Writing files so that a failure never leaves half of one behind.
#include <string>
#include <string_view>

namespace shared_utility {

// Writes the whole of `text` to the open file `fd`, going on after interruptions. Returns 0,
// or the errno of the failure.
int WriteAll(int fd, std::string_view text);

// What went wrong in ReplaceFile: nothing when error_number is 0.
struct FileWriteFailure {
  int error_number = 0;
  std::string what;  // for example "cannot write /home/pat/a.qvl"
  explicit operator bool() const { return error_number != 0; }
};

// Puts `text` in place of `filename` through a temporary file in the same folder: written,
// flushed to disk and renamed over the old file, so readers see the old or the new file,
// never a part of one. A link is followed; an existing file keeps its owner (when allowed)
// and permissions; a file marked read-only is not replaced. On failure the temporary file is
// removed and the old file stays.
FileWriteFailure ReplaceFile(const std::string& filename, std::string_view text);

}  // namespace shared_utility
