#pragma once
// Reading and writing files so that nothing waits on a file that is not a regular one and a
// failure, or a kill, never leaves half of a file or a stray temporary file behind.
//
// Only regular files are read or written. A symbolic link is followed to the regular file it
// names; a FIFO, a device, a socket, a folder or a link to nothing in a file's place is
// refused at once (files are opened without waiting and checked on the open descriptor).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace shared_utility {

// Writes the whole of `text` to the open file `fd`, going on after interruptions. Returns 0,
// or the errno of the failure.
int WriteAll(int fd, std::string_view text);

// What went wrong: nothing when error_number is 0. `what` is a whole sentence for the user
// ("/home/pat/a.csv is not a regular file.").
struct FileWriteFailure {
  int error_number = 0;
  std::string what;
  explicit operator bool() const { return error_number != 0; }
};

// ---------------------------------------------------------------------------------------
// Reading

// How a read of a whole file ended.
enum class ReadStatus { kOk, kMissing, kNotRegular, kTooLarge, kFailed };

struct FileRead {
  ReadStatus status = ReadStatus::kMissing;
  int error_number = 0;  // for kFailed
  std::string bytes;     // the file's bytes, for kOk
  // A sentence naming the file and the reason, for every status but kOk.
  std::string what;
};

// The whole file, read once into memory. A file larger than `max_bytes` is refused (as
// kTooLarge) without reading it all.
FileRead ReadWholeFile(const std::string& filename, size_t max_bytes);

// Appends what is left of the open file `fd` to `bytes`; 0, the errno of a failure, or
// EFBIG once `bytes` would grow past `max_bytes`.
int ReadAll(int fd, size_t max_bytes, std::string& bytes);

// The same checks without reading: kOk for a regular file of at most `max_bytes`.
FileRead CheckReadableFile(const std::string& filename, size_t max_bytes);

// ---------------------------------------------------------------------------------------
// Writing

// Whether `filename` can be written as a whole new file: an existing regular file that is
// not read-only (or a link to one), or a missing file in an existing folder, in either case
// in a folder that takes a new file (the file is replaced, never written in place).
FileWriteFailure CheckWritableFile(const std::string& filename);

// Writes the content of a new file to `fd`, a new unnamed file; returns 0 or the errno of a
// failure. `old_fd` reads the file being replaced (from its start), or is -1 when there is
// none. An exception leaves the file untouched and is passed on.
using ContentWriter = std::function<int(int fd, int old_fd)>;

// Puts new content in place of `filename`. The content is written by `write` into an
// unnamed file in the same folder, flushed to disk, given a hidden name and renamed over the
// old file, and the folder is flushed: readers see the old or the whole new file, never a
// part of one, and a kill leaves no temporary file (see the note below). Writers of files in
// one folder take turns (an advisory lock on the folder), so `old_fd` always reads the file
// that the new one replaces and concurrent writers never lose each other's work. A link is
// followed; an existing file keeps its owner (when allowed) and permissions; a file that is
// not a regular one, or is read-only, is refused and stays as it was.
//
// The only moment a kill can leave a file beside the target is between giving the finished
// file its hidden name (".NAME.tallowin-new") and the rename, two system calls apart; that
// file is whole, and the next write of NAME removes it.
FileWriteFailure ReplaceFile(const std::string& filename, const ContentWriter& write);
FileWriteFailure ReplaceFile(const std::string& filename, std::string_view text);

// Copies everything from `from_fd` (from its current offset) to the end of `to_fd`; 0 or
// errno. Uses the kernel's copy where it can.
int CopyFileData(int from_fd, int to_fd);

// Streams text to an open file through a buffer; the first failure is kept.
class BufferedWriter {
 public:
  explicit BufferedWriter(int fd) : fd_(fd) {}
  void Write(std::string_view text);
  // Writes out the buffer; 0 or the first errno.
  int Flush();

 private:
  int fd_;
  int error_ = 0;
  std::string buffer_;
};

// An unnamed file in `folder` (a folder name; "" is the current folder) for collecting text
// that goes somewhere else later; it vanishes when closed, or when the process dies. Text is
// buffered; the first failure is kept and reported by Finish.
class SpoolFile {
 public:
  explicit SpoolFile(const std::string& folder);
  ~SpoolFile();
  SpoolFile(const SpoolFile&) = delete;
  SpoolFile& operator=(const SpoolFile&) = delete;

  void Write(std::string_view text);
  // Writes out the buffer and rewinds the file for reading; 0 or the first errno.
  int Finish();
  // The open file, for reading after Finish; -1 when it could not be created.
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  int error_ = 0;
  BufferedWriter writer_{-1};
};

}  // namespace shared_utility
