#include "shared_utility/file_io.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace shared_utility {
namespace {

constexpr size_t kChunk = 1 << 16;

// An open file descriptor, closed when it goes.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes now; 0 or the errno of the close.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return (fd >= 0 && ::close(fd) != 0) ? errno : 0;
  }

 private:
  int fd_;
};

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string NotRegular(const std::string& filename) {
  return filename +
         " is not a regular file (a folder, a FIFO, a device or a socket); only regular files "
         "are read or written.";
}

FileWriteFailure Failure(int error_number, std::string what) {
  return {error_number != 0 ? error_number : EINVAL, std::move(what)};
}

// Where a replacement of `filename` goes: the regular file it names (a link followed), or
// the name of a missing file, and its folder.
struct Target {
  std::string path;
  std::string folder;
  bool exists = false;
};

FileWriteFailure FindTarget(const std::string& filename, Target& target) {
  if (filename.empty()) return Failure(ENOENT, "No file name was given.");
  struct stat link_info {};
  target.path = filename;
  if (::lstat(filename.c_str(), &link_info) != 0) {
    if (errno != ENOENT) {
      return Failure(errno, filename + " cannot be reached: " + std::strerror(errno) + ".");
    }
  } else {
    struct stat info {};
    if (::stat(filename.c_str(), &info) != 0) {
      return Failure(errno, filename +
                                " is a link to a missing file; only regular files are "
                                "written.");
    }
    if (!S_ISREG(info.st_mode)) return Failure(EINVAL, NotRegular(filename));
    if (S_ISLNK(link_info.st_mode)) {
      // Replace the file the link points to, not the link.
      std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(filename.c_str(), nullptr),
                                                           &std::free);
      if (!resolved) {
        return Failure(errno, filename + " cannot be reached: " + std::strerror(errno) + ".");
      }
      target.path = resolved.get();
    }
    target.exists = true;
    // A file marked read-only is not replaced behind the user's back.
    if (::access(target.path.c_str(), W_OK) != 0) {
      return Failure(errno, filename + " cannot be written: " + std::strerror(errno) + ".");
    }
  }
  target.folder = FolderOf(target.path);
  struct stat folder_info {};
  if (::stat(target.folder.c_str(), &folder_info) != 0 || !S_ISDIR(folder_info.st_mode)) {
    return Failure(
        ENOENT, filename + " cannot be written: the folder " + target.folder + " does not exist.");
  }
  if (::access(target.folder.c_str(), W_OK | X_OK) != 0) {
    return Failure(errno, filename + " cannot be written: the folder " + target.folder +
                              " does not take new files (" + std::strerror(errno) +
                              "), and the file is replaced whole, never written in place.");
  }
  return {};
}

// Opens an existing file for reading without waiting (a FIFO or a device never blocks the
// open) and checks on the descriptor that it is a regular file. -1 with errno set (EINVAL
// for a file that is not regular).
int OpenRegular(const char* path, struct stat& info) {
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int saved = S_ISREG(info.st_mode) ? errno : EINVAL;
    ::close(fd);
    errno = saved;
    return -1;
  }
  // A regular file never blocks; reads go on as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// The folder's advisory lock: writers of files in one folder take turns. Where the folder
// cannot be locked (a file system without locks) the write goes on alone.
void LockFolder(int dir_fd) {
  if (dir_fd < 0) return;
  while (::flock(dir_fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

// Gives the finished unnamed file `fd` the name `path` (which must not exist).
int LinkUnnamed(int fd, const std::string& path) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  const int saved = errno;
  if (::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return 0;
  return saved;
}

}  // namespace

int WriteAll(int fd, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

int ReadAll(int fd, size_t max_bytes, std::string& bytes) {
  char buffer[kChunk];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() > max_bytes) return EFBIG;
  }
}

namespace {

std::string TooLarge(const std::string& filename, size_t max_bytes) {
  return filename + " is larger than " + std::to_string(max_bytes / 1024) +
         " KB, far more than such a file holds; it is not read.";
}

}  // namespace

FileRead CheckReadableFile(const std::string& filename, size_t max_bytes) {
  FileRead result;
  struct stat info {};
  if (::stat(filename.c_str(), &info) != 0) {
    result.status = errno == ENOENT ? ReadStatus::kMissing : ReadStatus::kFailed;
    result.error_number = errno;
    result.what = errno == ENOENT ? filename + " does not exist."
                                  : filename + " cannot be read: " + std::strerror(errno) + ".";
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.status = ReadStatus::kNotRegular;
    result.what = NotRegular(filename);
  } else if (static_cast<uintmax_t>(info.st_size) > max_bytes) {
    result.status = ReadStatus::kTooLarge;
    result.what = TooLarge(filename, max_bytes);
  } else {
    result.status = ReadStatus::kOk;
  }
  return result;
}

FileRead ReadWholeFile(const std::string& filename, size_t max_bytes) {
  // A name that is not a regular file is refused before it is opened at all.
  FileRead result = CheckReadableFile(filename, max_bytes);
  if (result.status != ReadStatus::kOk) return result;
  struct stat info {};
  Fd fd(OpenRegular(filename.c_str(), info));
  if (fd.get() < 0) {
    if (errno == EINVAL) {
      result.status = ReadStatus::kNotRegular;
      result.what = NotRegular(filename);
      return result;
    }
    result.status = errno == ENOENT ? ReadStatus::kMissing : ReadStatus::kFailed;
    result.error_number = errno;
    result.what = filename + " cannot be read: " + std::strerror(errno) + ".";
    return result;
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  if (const int failure = ReadAll(fd.get(), max_bytes, bytes)) {
    if (failure == EFBIG) {  // grown since it was measured
      result.status = ReadStatus::kTooLarge;
      result.what = TooLarge(filename, max_bytes);
      return result;
    }
    result.status = ReadStatus::kFailed;
    result.error_number = failure;
    result.what = filename + " cannot be read: " + std::strerror(failure) + ".";
    return result;
  }
  result.bytes = std::move(bytes);
  return result;
}

FileWriteFailure CheckWritableFile(const std::string& filename) {
  Target target;
  return FindTarget(filename, target);
}

int CopyFileData(int from_fd, int to_fd) {
  // An empty new file that takes a whole file: the file system may share its blocks.
  struct stat to_info {};
  if (::fstat(to_fd, &to_info) == 0 && to_info.st_size == 0 && ::lseek(from_fd, 0, SEEK_CUR) == 0 &&
      ::ioctl(to_fd, FICLONE, from_fd) == 0) {
    return ::lseek(to_fd, 0, SEEK_END) < 0 ? errno : 0;
  }
  for (;;) {
    const ssize_t n = ::copy_file_range(from_fd, nullptr, to_fd, nullptr, size_t{1} << 30, 0);
    if (n > 0) continue;
    if (n == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP &&
        errno != EBADF) {
      return errno;
    }
    break;  // no kernel copy here: read and write
  }
  char buffer[kChunk];
  for (;;) {
    const ssize_t n = ::read(from_fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    if (const int failure = WriteAll(to_fd, std::string_view(buffer, static_cast<size_t>(n)))) {
      return failure;
    }
  }
}

FileWriteFailure ReplaceFile(const std::string& filename, const ContentWriter& write) {
  Target target;
  if (FileWriteFailure failure = FindTarget(filename, target)) return failure;
  const std::string cannot_write = filename + " cannot be written: ";

  Fd folder(::open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  LockFolder(folder.get());  // released when `folder` closes

  // Under the lock: the file as it is now (another writer may have replaced it meanwhile).
  struct stat old_info {};
  Fd old(OpenRegular(target.path.c_str(), old_info));
  if (old.get() < 0 && errno != ENOENT) {
    if (errno == EINVAL) return Failure(EINVAL, NotRegular(filename));
    return Failure(errno, cannot_write + std::strerror(errno) + ".");
  }

  // The new content goes to an unnamed file: a kill leaves nothing behind. A file system
  // without unnamed files gets the hidden name at once (still removed by the next write).
  const std::string hidden = target.folder + "/." + BaseName(target.path) + ".tallowin-new";
  ::unlink(hidden.c_str());  // left by a writer killed before its rename
  bool named = false;
  Fd fd(::open(target.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (fd.get() < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    fd.Reset(::open(hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    named = fd.get() >= 0;
  }
  if (fd.get() < 0) {
    return Failure(
        errno, "No new file can be made in " + target.folder + ": " + std::strerror(errno) + ".");
  }
  struct Cleanup {
    const std::string& path;
    bool& active;
    ~Cleanup() {
      if (active) ::unlink(path.c_str());
    }
  } cleanup{hidden, named};

  if (old.get() >= 0) {
    // The new file keeps the old one's owner (when allowed) and permissions.
    [[maybe_unused]] const int owner_kept = ::fchown(fd.get(), old_info.st_uid, old_info.st_gid);
    ::fchmod(fd.get(), old_info.st_mode & 07777);
  }
  int failure = write(fd.get(), old.get());
  if (failure == 0 && ::fsync(fd.get()) != 0) failure = errno;
  if (failure != 0) return Failure(failure, cannot_write + std::strerror(failure) + ".");
  if (!named) {
    if (const int link_failure = LinkUnnamed(fd.get(), hidden)) {
      return Failure(link_failure, cannot_write + std::strerror(link_failure) + ".");
    }
    named = true;
  }
  if (const int close_failure = fd.Close()) {
    return Failure(close_failure, cannot_write + std::strerror(close_failure) + ".");
  }
  if (::rename(hidden.c_str(), target.path.c_str()) != 0) {
    return Failure(errno, filename + " cannot be replaced: " + std::strerror(errno) + ".");
  }
  named = false;
  // Make the rename itself durable; a failure here no longer risks the data.
  if (folder.get() >= 0) ::fsync(folder.get());
  return {};
}

FileWriteFailure ReplaceFile(const std::string& filename, std::string_view text) {
  return ReplaceFile(filename, [text](int fd, int) { return WriteAll(fd, text); });
}

void BufferedWriter::Write(std::string_view text) {
  if (error_ != 0) return;
  buffer_.append(text);
  if (buffer_.size() >= kChunk) Flush();
}

int BufferedWriter::Flush() {
  if (error_ == 0 && !buffer_.empty()) error_ = WriteAll(fd_, buffer_);
  buffer_.clear();
  return error_;
}

SpoolFile::SpoolFile(const std::string& folder) {
  const std::string where = folder.empty() ? "." : folder;
  fd_ = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // No unnamed files here: a named one, removed at once.
    std::string name = where + "/.tallowin-spool-XXXXXX";
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ >= 0) ::unlink(name.c_str());
  }
  if (fd_ < 0) error_ = errno;
  writer_ = BufferedWriter(fd_);
}

SpoolFile::~SpoolFile() {
  if (fd_ >= 0) ::close(fd_);
}

void SpoolFile::Write(std::string_view text) {
  if (error_ == 0) writer_.Write(text);
}

int SpoolFile::Finish() {
  if (error_ == 0) error_ = writer_.Flush();
  if (error_ == 0 && ::lseek(fd_, 0, SEEK_SET) < 0) error_ = errno;
  return error_;
}

}  // namespace shared_utility
