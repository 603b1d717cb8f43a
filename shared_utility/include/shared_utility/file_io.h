#pragma once
// Reading and writing the user's files as long-lived Unix tools do: nothing waits on a file
// that is not a regular one, a written file stays the user's (owner, group, mode, ACLs,
// extended attributes, hard links), and a failure never leaves half a file.
//
// Only regular files are read or written. A symbolic link is followed to the regular file it
// names; a FIFO, a device, a socket, a folder or a link to nothing in a file's place is
// refused at once (files are opened without waiting and checked on the open descriptor).
//
// Writing comes in two kinds, both opened before the work that makes their content, so that
// a file that cannot be written costs no work:
//   AppendedFile  bytes added at the end, where `>>` puts them, under a lock on the file;
//   ReplacedFile  new content in place of the old, renamed over it when that keeps the file
//                 as it was, otherwise written into the file itself.
#include <sys/types.h>

#include <chrono>
#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// How long a write waits for its turn on a file that another program keeps locked; then it
// gives up with a message saying the file is in use by another program. A turn lasts as long
// as one run's bytes take to reach the disk, a fraction of a second, so only a program that
// is stopped or stuck while holding the lock makes anyone wait this long.
inline constexpr std::chrono::milliseconds kTurnWait{10000};

// Which file a name stands for: two names have equal keys when they name one existing file
// (through symbolic or hard links alike), or one missing name in one folder.
struct FileKey {
  dev_t device = 0;  // of the file, or of the folder of a missing one
  ino_t inode = 0;
  std::string missing_name;  // the name in that folder of a file still to be made
  auto operator<=>(const FileKey&) const = default;
};

// The key of the file `name` stands for now: an existing file (a link followed to it), or a
// missing name in an existing folder; nothing when the folder is missing too. A file a run
// reads compared with the keys of the files it writes tells an output that would overwrite
// its own input.
std::optional<FileKey> FileKeyOf(const std::string& name);

// A file the program is going to write, open since before the work that makes its content.
// Putting the content in place goes in two steps so that several files go in together (see
// CommitFiles): Prepare takes the file's turn and makes every check and reservation, and
// changes nothing; Commit then changes the file; Release ends the turn.
//
// (The virtual functions of this interface and of the two kinds of file are defined in this
// header, so that every library linking this code gets the same table of them, and the
// sanitizers see no second definition.)
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // The name the file was given, for messages.
  virtual const std::string& name() const = 0;
  virtual FileKey key() const = 0;
  virtual FileWriteFailure Prepare(std::chrono::steady_clock::time_point deadline) = 0;
  virtual FileWriteFailure Commit() = 0;
  virtual void Release() = 0;
};

// Puts the new content of every file in place: first each file's turn is taken (locks taken
// in one order, so that runs writing the same files never wait on each other in a circle)
// and every check made, and only when all passed is each file changed, in the order given.
// A failure up to then leaves every file as it was. What remains is a failure of the disk
// while the files are changed (the message then names the files already written). Each file
// is released at the end. Waits `wait` at most in all for the turns.
FileWriteFailure CommitFiles(const std::vector<OutputFile*>& files,
                             std::chrono::milliseconds wait = kTurnWait);

// Bytes added at the end of a file, as `>>` adds them: the same file (its inode, owner,
// group, mode, ACLs, attributes and links stay as they are, and descriptors other programs
// hold on it go on working), written where only the file itself needs to be writable.
//
// The text is collected in an unnamed file (it vanishes with the process) until it is
// complete. Commit then appends it with one write under an advisory lock (`flock`) on the
// file itself, which writers of this program take turns on, and flushes it to disk; room for
// it is reserved first, so a full disk or the file size limit refuse the append before its
// first byte. A failure after the first byte cuts the file back to its old length while the
// lock is still held. A process killed during that one write may leave the part written so
// far at the end of the file; nothing before it is touched.
//
// A missing file is made only on Commit, and whole: the collected text is given the file's
// name in one step (when another writer makes the file first, the text is appended to it).
// On a file system without unnamed files the text waits in the temporary folder, and a
// missing file is made on Commit as `>>` makes it.
class AppendedFile : public OutputFile {
 public:
  AppendedFile() = default;
  ~AppendedFile() override { Close(); }
  AppendedFile(const AppendedFile&) = delete;
  AppendedFile& operator=(const AppendedFile&) = delete;

  // Opens `filename` for appending (without waiting; only a regular file or a link to one,
  // or a missing name in a folder that takes new files) and the unnamed file that collects
  // the text.
  FileWriteFailure Open(const std::string& filename);
  // Collects text to append; the first failure is kept for Prepare.
  void Write(std::string_view text);

  const std::string& name() const override { return name_; }
  FileKey key() const override { return key_; }
  FileWriteFailure Prepare(std::chrono::steady_clock::time_point deadline) override {
    return PrepareAppend(deadline);
  }
  FileWriteFailure Commit() override { return AppendNow(); }
  void Release() override { EndTurn(); }

 private:
  FileWriteFailure PrepareAppend(std::chrono::steady_clock::time_point deadline);
  FileWriteFailure AppendNow();
  void EndTurn();
  void Close();
  FileWriteFailure OpenAppearedFile();
  FileWriteFailure TakeTurn();
  FileWriteFailure AppendCollected();

  std::string name_;
  std::string folder_;
  FileKey key_;
  int file_ = -1;                 // the file, or -1 while it is missing
  int spool_ = -1;                // the collected text
  bool spool_in_folder_ = false;  // an unnamed file of the file's folder, which can be named
  int error_ = 0;
  std::string buffer_;
  size_t size_ = 0;  // of the collected text
  bool locked_ = false;
  std::chrono::steady_clock::time_point deadline_;
};

// New content in place of a file's old content. The content is written (through fd()) into
// an unnamed file, then, in the file's turn (an advisory lock on the file, so that writers
// of this program take turns), flushed to disk and put in place in one of two ways:
//   - renamed over the old file, when that keeps the file as it was: it has one link, its
//     folder takes new files, and its owner, group, mode, ACLs, extended attributes and file
//     attributes were all copied onto the new file. Readers see the old or the whole new
//     file, even after a kill or a power cut.
//   - otherwise written into the existing file itself, as editors do in that case: room is
//     reserved and the old content copied aside first, so a failure puts the old content
//     back; only a kill during that write can leave the file part new.
// A missing file is made whole, in one step. A refusal changes nothing and leaves nothing
// behind. The unnamed file is given a random name (created exclusively) only for the two
// system calls of the rename; a file left there by a kill between them is removed by the
// next write of the same file. On a file system without unnamed files the content waits in
// the temporary folder and is written into the file itself (a missing file is made under
// its own name, exclusively).
class ReplacedFile : public OutputFile {
 public:
  ReplacedFile() = default;
  ~ReplacedFile() override { Close(); }
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  // Opens `filename` (without waiting; only a regular file or a link to one, or a missing
  // name in a folder that takes new files) and the unnamed file for its new content.
  FileWriteFailure Open(const std::string& filename);
  // The unnamed file taking the new content, from its start.
  int fd() const { return content_; }

  const std::string& name() const override { return name_; }
  FileKey key() const override { return key_; }
  // TakeTurn, then Ready.
  FileWriteFailure Prepare(std::chrono::steady_clock::time_point deadline) override {
    if (FileWriteFailure failure = TakeTurn(deadline)) return failure;
    return Ready();
  }
  FileWriteFailure Commit() override { return ReplaceNow(); }
  void Release() override { EndTurn(); }

  // Takes the file's turn: from then on no other writer of this program changes it.
  FileWriteFailure TakeTurn(std::chrono::steady_clock::time_point deadline);
  // The file as it is in this turn, for reading from its start; -1 when it is missing, or
  // when it cannot be read (a write-only file: `readable` tells which).
  int OldContent(bool& readable);
  // The content is complete: flushes it and chooses how it is put in place.
  FileWriteFailure Ready();

 private:
  enum class Route { kCreate, kRename, kInPlace };

  FileWriteFailure ReplaceNow();
  void EndTurn();
  void Close();
  FileWriteFailure OpenExisting();
  bool KeepsTheFile();
  FileWriteFailure PrepareInPlace();
  FileWriteFailure CommitCreate();
  FileWriteFailure CommitRename(bool& in_place_instead);
  FileWriteFailure CommitInPlace();
  void RemoveLeftovers();

  std::string name_;
  std::string path_;    // the regular file a link leads to, or the name of a missing file
  std::string folder_;  // path_'s folder
  FileKey key_;
  int file_ = -1;  // the file, or -1 while it is missing
  bool readable_ = false;
  int content_ = -1;                // the new content
  bool content_in_folder_ = false;  // an unnamed file of path_'s folder, which can be named
  int backup_ = -1;                 // the old content, while it is written in place
  off_t old_size_ = 0;
  off_t new_size_ = 0;
  Route route_ = Route::kCreate;
  bool locked_ = false;
  std::chrono::steady_clock::time_point deadline_;
};

// Text for standard output ("-" for a file name on the command line), collected in an
// unnamed file until the run's files are put in place, then copied to standard output whole:
// a run that fails writes nothing there. Its key is the file standard output is, when a shell
// sent it to a regular file (so that `> INPUT` or the name of another output is told as the
// same file), otherwise one of its own that every other standard output shares.
inline constexpr std::string_view kStandardOutputName = "-";
class StandardOutput : public OutputFile {
 public:
  StandardOutput() = default;
  ~StandardOutput() override { Close(); }
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // The unnamed file for the text.
  FileWriteFailure Open();
  // The unnamed file, for writers that stream into a descriptor; or Write.
  int fd() const { return spool_; }
  void Write(std::string_view text);

  const std::string& name() const override { return name_; }
  FileKey key() const override { return key_; }
  FileWriteFailure Prepare(std::chrono::steady_clock::time_point) override { return Collected(); }
  FileWriteFailure Commit() override { return CopyOut(); }
  void Release() override {}

 private:
  void Close();
  FileWriteFailure Collected();
  FileWriteFailure CopyOut();

  std::string name_ = "standard output (-)";
  FileKey key_;
  int spool_ = -1;
  off_t size_ = 0;  // of the text, once complete
  int error_ = 0;
  std::string buffer_;
};

// Puts new content in place of `filename` (a ReplacedFile). `write` writes the content to
// `fd`; `old_fd` reads the file as it is in this writer's turn (from its start), or is -1
// when there is none, so that a change made from the old content loses no other writer's
// change. Returns 0 or the errno of a failure; an exception leaves the file untouched and is
// passed on. An existing file that cannot be read is refused.
using ContentWriter = std::function<int(int fd, int old_fd)>;
FileWriteFailure ReplaceFile(const std::string& filename, const ContentWriter& write);
FileWriteFailure ReplaceFile(const std::string& filename, std::string_view text);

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

// The sentence for a failed write's errno: EFBIG is the file size limit (`ulimit -f`).
std::string WriteFailureReason(int error_number);

}  // namespace shared_utility
