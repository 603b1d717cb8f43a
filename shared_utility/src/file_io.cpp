#include "shared_utility/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <thread>

namespace shared_utility {
namespace {

using Clock = std::chrono::steady_clock;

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

 private:
  int fd_;
};

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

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

// Opens an existing file for reading without waiting (a FIFO or a device never blocks the
// open) and checks on the descriptor that it is a regular file. -1 with errno set (EINVAL
// for a file that is not regular).
// `fd`, opened without waiting, when it is a regular file (which never blocks: reads and
// writes go on as usual); otherwise it is closed and -1 given with errno set (EINVAL for a
// file that is not regular).
int KeepIfRegular(int fd, struct stat& info) {
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int saved = S_ISREG(info.st_mode) ? errno : EINVAL;
    ::close(fd);
    errno = saved;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

int OpenRegular(const char* path, struct stat& info) {
  return KeepIfRegular(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY), info);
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

std::string WriteFailureReason(int error_number) {
  if (error_number == EFBIG) return "the file size limit was reached";
  return std::strerror(error_number);
}

namespace {

FileWriteFailure CannotWrite(const std::string& name, int error_number,
                             const std::string& outcome) {
  return Failure(error_number,
                 name + " cannot be written: " + WriteFailureReason(error_number) + outcome);
}

constexpr const char* kLeftAsItWas = "; it was left as it was.";

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens `path`, known to name a regular file, for writing without waiting, and checks on the
// descriptor that it still is one. O_CREAT does not make a file here (it exists) but lets
// the kernel refuse, as it refuses `>>`, another user's file in a shared sticky folder where
// the system protects those. -1 with errno set (EINVAL for a file that is not regular).
int OpenForWriting(const std::string& path, int access, struct stat& info) {
  return KeepIfRegular(
      ::open(path.c_str(), access | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666), info);
}

// The append-only and immutable attributes of a file or folder (statx needs no permission
// to read the folder).
bool HasAttribute(const std::string& path, uint64_t attribute) {
  struct statx info {};
  return ::statx(AT_FDCWD, path.c_str(), 0, 0, &info) == 0 &&
         (info.stx_attributes_mask & attribute) && (info.stx_attributes & attribute);
}

// Why an existing file could not be opened for writing, in words.
FileWriteFailure OpenRefused(const std::string& name, const std::string& path, int error_number,
                             bool appending) {
  if (error_number == EINVAL) return Failure(EINVAL, NotRegular(name));
  if (error_number == EPERM && !appending && HasAttribute(path, STATX_ATTR_APPEND)) {
    return Failure(EPERM, name +
                              " is append-only (chattr +a): bytes can only be added at its end, "
                              "so it cannot be replaced; it was left as it was.");
  }
  if (error_number == EPERM && HasAttribute(path, STATX_ATTR_IMMUTABLE)) {
    return Failure(EPERM, name + " is immutable (chattr +i) and cannot be written.");
  }
  return CannotWrite(name, error_number, ".");
}

// What `name` stands for now: a regular file (`info`), or, when `missing`, a name in an
// existing folder (`key`, the folder's and the name's). A link to nothing, anything but a
// regular file and a missing folder are refused. A name given to a file while it is looked
// at (another writer making it) is looked at again.
FileWriteFailure LookUp(const std::string& name, const std::string& folder, struct stat& info,
                        FileKey& key, bool& missing) {
  for (int look = 0; look < 3; ++look) {
    if (::stat(name.c_str(), &info) == 0) {
      if (!S_ISREG(info.st_mode)) return Failure(EINVAL, NotRegular(name));
      missing = false;
      return {};
    }
    if (errno != ENOENT) {
      return Failure(errno, name + " cannot be reached: " + std::strerror(errno) + ".");
    }
    struct stat link_info {};
    if (::lstat(name.c_str(), &link_info) == 0) {
      if (S_ISLNK(link_info.st_mode) && ::stat(name.c_str(), &info) != 0) {
        return Failure(ENOENT,
                       name + " is a link to a missing file; only regular files are written.");
      }
      continue;
    }
    struct stat folder_info {};
    if (::stat(folder.c_str(), &folder_info) != 0 || !S_ISDIR(folder_info.st_mode)) {
      return Failure(ENOENT,
                     name + " cannot be written: the folder " + folder + " does not exist.");
    }
    key = {folder_info.st_dev, folder_info.st_ino, BaseName(name)};
    missing = true;
    return {};
  }
  return Failure(EAGAIN, name + " is being made and removed by another program meanwhile.");
}

FileWriteFailure TakesNoNewFiles(const std::string& name, const std::string& folder,
                                 int error_number) {
  return Failure(error_number, name + " cannot be created: the folder " + folder +
                                   " does not take new files (" + std::strerror(error_number) +
                                   ").");
}

// An unnamed file in `folder`: it has no name until it is given one, and vanishes when
// closed, or when the process dies. -1 with errno set.
int OpenUnnamed(const std::string& folder, mode_t mode) {
  return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
}

// The file system cannot make unnamed files (as opposed to refusing this writer).
bool NoUnnamedFiles(int error_number) {
  return error_number == EOPNOTSUPP || error_number == EISDIR || error_number == EINVAL;
}

// Whether `folder`, on a file system without unnamed files, takes a new file: one is made
// under a random name and removed at once. 0 or the errno.
int ProbeFolder(const std::string& folder) {
  std::string name = folder + "/.tallowin-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  ::unlink(name.c_str());
  ::close(fd);
  return 0;
}

std::string TempFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

// An unnamed file for bytes bound elsewhere: in `folder` when it takes one, otherwise in the
// temporary folder. Where no file system makes unnamed files, a file made under a random
// name and removed at once. -1 with errno set.
int OpenScratch(const std::string& folder, bool& in_folder) {
  in_folder = false;
  int fd = OpenUnnamed(folder, 0600);
  if (fd >= 0) {
    in_folder = true;
    return fd;
  }
  const std::string temp = TempFolder();
  fd = OpenUnnamed(temp, 0600);
  if (fd >= 0 || !NoUnnamedFiles(errno)) return fd;
  std::string name = temp + "/.tallowin-XXXXXX";
  fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(name.c_str());
  return fd;
}

// Gives the unnamed file `fd` the name `path`, which must not exist (EEXIST when it does).
int LinkUnnamed(int fd, const std::string& path) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  const int saved = errno;
  if (saved == ENOENT || saved == EACCES) {
    // No /proc here: the same by the descriptor itself, where that is allowed.
    if (::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return 0;
  }
  return saved;
}

// Makes a new or renamed name in `folder` durable; a failure no longer risks the data.
void SyncFolder(const std::string& folder) {
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

// Takes the advisory lock of the file `fd`, trying again until `deadline`. 0, or how long
// it waited in vain while another held the lock. A file system without locks lets the
// writer go on alone.
Clock::duration TakeLock(int fd, Clock::time_point deadline) {
  const auto start = Clock::now();
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Clock::duration::zero();
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return Clock::duration::zero();
    const auto now = Clock::now();
    if (now >= deadline) return std::max<Clock::duration>(now - start, Clock::duration(1));
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

FileWriteFailure InUse(const std::string& name, Clock::duration waited) {
  const auto tenths = std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() / 100;
  const std::string seconds =
      std::to_string(tenths / 10) + (tenths % 10 != 0 ? "." + std::to_string(tenths % 10) : "");
  return Failure(EWOULDBLOCK, name + " is in use by another program: it stayed locked for the " +
                                  seconds +
                                  " seconds this run waited for its turn; it was left "
                                  "as it was.");
}

// EFBIG when a file of `size` bytes would pass the file size limit (`ulimit -f`).
int WithinSizeLimit(off_t size) {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
  return static_cast<rlim_t>(size) > limit.rlim_cur ? EFBIG : 0;
}

// Reserves room for `length` bytes from `offset` without changing the file's length, so that
// a full disk refuses a write before its first byte. 0, or the errno of a full disk or a
// quota; a file system that cannot reserve room lets the write go on.
int Reserve(int fd, off_t offset, off_t length) {
  if (length <= 0) return 0;
  if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, length) == 0) return 0;
  return errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? errno : 0;
}

// Copies `length` bytes from offset `from_at` of `from` to offset `to_at` of `to`; 0 or the
// errno. Uses the kernel's copy where it can.
int CopyRange(int from, off_t from_at, int to, off_t to_at, off_t length) {
  while (length > 0) {
    const ssize_t n = ::copy_file_range(from, &from_at, to, &to_at,
                                        static_cast<size_t>(std::min<off_t>(length, 1 << 30)), 0);
    if (n > 0) {
      length -= n;
      continue;
    }
    if (n == 0) return EIO;  // the source ended early
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP &&
        errno != EBADF) {
      return errno;
    }
    break;  // no kernel copy here: read and write
  }
  char buffer[kChunk];
  while (length > 0) {
    const ssize_t n =
        ::pread(from, buffer, static_cast<size_t>(std::min<off_t>(length, kChunk)), from_at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::pwrite(to, buffer + done, static_cast<size_t>(n - done), to_at);
      if (w < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += w;
      to_at += w;
    }
    from_at += n;
    length -= n;
  }
  return 0;
}

off_t SizeOf(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 ? info.st_size : 0;
}

// ---------------------------------------------------------------------------------------
// What a renamed file must keep

// Every extended attribute of a file by name (the ACLs are among them); false when they
// cannot all be read. A file system without them has none.
bool ReadAttributes(int fd, std::map<std::string, std::string>& attributes) {
  attributes.clear();
  std::vector<char> names(256);
  ssize_t length;
  while ((length = ::flistxattr(fd, names.data(), names.size())) < 0) {
    if (errno == ENOTSUP) return true;
    if (errno != ERANGE) return false;
    const ssize_t needed = ::flistxattr(fd, nullptr, 0);
    if (needed < 0) return false;
    names.resize(static_cast<size_t>(needed) + 1);
  }
  for (size_t at = 0; at < static_cast<size_t>(length);) {
    const std::string name(names.data() + at);
    at += name.size() + 1;
    std::string value(64, '\0');
    ssize_t size;
    while ((size = ::fgetxattr(fd, name.c_str(), value.data(), value.size())) < 0) {
      if (errno != ERANGE) return false;
      const ssize_t needed = ::fgetxattr(fd, name.c_str(), nullptr, 0);
      if (needed < 0) return false;
      value.resize(static_cast<size_t>(needed) + 1);
    }
    value.resize(static_cast<size_t>(size));
    attributes.emplace(name, std::move(value));
  }
  return true;
}

// The file attributes of chattr a user may set (no dump, no access time, ...); append-only
// and immutable files are never written at all.
constexpr int kKeptFlags = FS_FL_USER_MODIFIABLE & ~(FS_APPEND_FL | FS_IMMUTABLE_FL);

bool CopyFileFlags(int from, int to) {
  int old_flags = 0;
  int new_flags = 0;
  if (::ioctl(from, FS_IOC_GETFLAGS, &old_flags) != 0) return true;  // none on this system
  if (::ioctl(to, FS_IOC_GETFLAGS, &new_flags) != 0) return false;
  if ((old_flags & kKeptFlags) == (new_flags & kKeptFlags)) return true;
  int wanted = (new_flags & ~kKeptFlags) | (old_flags & kKeptFlags);
  return ::ioctl(to, FS_IOC_SETFLAGS, &wanted) == 0 &&
         ::ioctl(to, FS_IOC_GETFLAGS, &new_flags) == 0 &&
         (old_flags & kKeptFlags) == (new_flags & kKeptFlags);
}

// Gives the new file `to` the owner, group, mode, extended attributes (ACLs among them) and
// file attributes of `from`. True only when every one of them is seen on `to` afterwards.
bool CopyFileProperties(int from, int to) {
  struct stat old_info {};
  struct stat new_info {};
  if (::fstat(from, &old_info) != 0 || ::fstat(to, &new_info) != 0) return false;
  if ((new_info.st_uid != old_info.st_uid || new_info.st_gid != old_info.st_gid) &&
      ::fchown(to, old_info.st_uid, old_info.st_gid) != 0) {
    return false;
  }
  std::map<std::string, std::string> old_attributes;
  std::map<std::string, std::string> new_attributes;
  if (!ReadAttributes(from, old_attributes) || !ReadAttributes(to, new_attributes)) return false;
  for (const auto& [name, value] : new_attributes) {
    if (!old_attributes.count(name) && ::fremovexattr(to, name.c_str()) != 0) return false;
  }
  for (const auto& [name, value] : old_attributes) {
    const auto found = new_attributes.find(name);
    if ((found == new_attributes.end() || found->second != value) &&
        ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
      return false;
    }
  }
  // After the ACL, which sets the group bits too; a set-group-ID bit the writer may not set
  // is dropped without an error, and seen below.
  if (::fchmod(to, old_info.st_mode & 07777) != 0) return false;
  if (!CopyFileFlags(from, to)) return false;
  return ::fstat(to, &new_info) == 0 && new_info.st_uid == old_info.st_uid &&
         new_info.st_gid == old_info.st_gid &&
         (new_info.st_mode & 07777) == (old_info.st_mode & 07777) &&
         ReadAttributes(to, new_attributes) && new_attributes == old_attributes;
}

// The hidden name a finished new file has for the moment before its rename: random, so that
// nobody can make it first.
constexpr const char* kNamePart = ".tallowin-";
constexpr size_t kRandomDigits = 12;

std::string RandomName(const std::string& folder, const std::string& base) {
  unsigned char bytes[kRandomDigits / 2] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    const auto seed = static_cast<uint64_t>(Clock::now().time_since_epoch().count()) ^
                      (static_cast<uint64_t>(::getpid()) << 32);
    std::memcpy(bytes, &seed, sizeof bytes);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = folder + "/." + base + kNamePart;
  for (unsigned char b : bytes) {
    name += kHex[b >> 4];
    name += kHex[b & 15];
  }
  return name;
}

}  // namespace

std::optional<FileKey> FileKeyOf(const std::string& name) {
  struct stat info {};
  if (::stat(name.c_str(), &info) == 0) return FileKey{info.st_dev, info.st_ino, ""};
  if (::stat(FolderOf(name).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    return FileKey{info.st_dev, info.st_ino, BaseName(name)};
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// CommitFiles

FileWriteFailure CommitFiles(const std::vector<OutputFile*>& files,
                             std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  auto release_all = [&files] {
    for (OutputFile* file : files) file->Release();
  };
  std::vector<OutputFile*> order = files;
  std::stable_sort(order.begin(), order.end(),
                   [](OutputFile* a, OutputFile* b) { return a->key() < b->key(); });
  for (OutputFile* file : order) {
    if (FileWriteFailure failure = file->Prepare(deadline)) {
      release_all();
      return failure;
    }
  }
  std::vector<std::string> written;
  for (OutputFile* file : files) {
    if (FileWriteFailure failure = file->Commit()) {
      release_all();
      for (size_t i = 0; i < written.size(); ++i) {
        failure.what += (i == 0 ? " " : " and ") + written[i];
      }
      if (!written.empty()) {
        failure.what += written.size() == 1 ? " was already written." : " were already written.";
      }
      return failure;
    }
    written.push_back(file->name());
  }
  release_all();
  return {};
}

// ---------------------------------------------------------------------------------------
// AppendedFile

void AppendedFile::Close() {
  EndTurn();
  CloseFd(file_);
  CloseFd(spool_);
}

FileWriteFailure AppendedFile::Open(const std::string& filename) {
  name_ = filename;
  if (filename.empty()) return Failure(ENOENT, "No file name was given.");
  folder_ = FolderOf(filename);
  struct stat info {};
  bool missing = false;
  bool unused = false;
  if (FileWriteFailure failure = LookUp(filename, folder_, info, key_, missing)) return failure;
  if (!missing) {
    file_ = OpenForWriting(filename, O_WRONLY | O_APPEND, info);
    if (file_ < 0) return OpenRefused(filename, filename, errno, true);
    key_ = {info.st_dev, info.st_ino, ""};
    spool_ = OpenScratch(folder_, unused);
  } else {
    // The text collected in the folder itself becomes the new file, whole, when it is named.
    spool_ = OpenUnnamed(folder_, 0666);
    spool_in_folder_ = spool_ >= 0;
    if (spool_ < 0) {
      if (!NoUnnamedFiles(errno)) return TakesNoNewFiles(filename, folder_, errno);
      if (const int refused = ProbeFolder(folder_)) {
        return TakesNoNewFiles(filename, folder_, refused);
      }
      spool_ = OpenScratch(TempFolder(), unused);
    }
  }
  if (spool_ < 0) {
    return Failure(
        errno, "No room for the text to append to " + filename + ": " + std::strerror(errno) + ".");
  }
  return {};
}

void AppendedFile::Write(std::string_view text) {
  if (error_ != 0) return;
  buffer_.append(text);
  if (buffer_.size() >= kChunk) {
    error_ = WriteAll(spool_, buffer_);
    buffer_.clear();
  }
}

FileWriteFailure AppendedFile::PrepareAppend(Clock::time_point deadline) {
  deadline_ = deadline;
  if (error_ == 0 && !buffer_.empty()) error_ = WriteAll(spool_, buffer_);
  buffer_ = std::string();
  if (error_ != 0) {
    return Failure(error_, "The text to append to " + name_ + " could not be collected: " +
                               WriteFailureReason(error_) + "; the file was left as it was.");
  }
  size_ = static_cast<size_t>(SizeOf(spool_));
  if (file_ < 0) return {};  // made whole by Commit
  return TakeTurn();
}

FileWriteFailure AppendedFile::TakeTurn() {
  if (const auto waited = TakeLock(file_, deadline_); waited != Clock::duration::zero()) {
    return InUse(name_, waited);
  }
  locked_ = true;
  const off_t old_size = SizeOf(file_);
  int refused = WithinSizeLimit(old_size + static_cast<off_t>(size_));
  if (refused == 0) refused = Reserve(file_, old_size, static_cast<off_t>(size_));
  if (refused != 0) {
    EndTurn();
    return CannotWrite(name_, refused, kLeftAsItWas);
  }
  return {};
}

FileWriteFailure AppendedFile::OpenAppearedFile() {
  struct stat info {};
  file_ = OpenForWriting(name_, O_WRONLY | O_APPEND, info);
  if (file_ < 0) return OpenRefused(name_, name_, errno, true);
  return {};
}

FileWriteFailure AppendedFile::AppendNow() {
  if (file_ < 0) {
    if (spool_in_folder_) {
      if (::fsync(spool_) != 0) return CannotWrite(name_, errno, "; it was not made.");
      const int failure = LinkUnnamed(spool_, name_);
      if (failure == 0) {
        SyncFolder(folder_);
        return {};
      }
      if (failure != EEXIST) {
        return Failure(failure, name_ + " cannot be created: " + std::strerror(failure) + ".");
      }
      // Another writer made the file meanwhile: the text goes at its end.
    }
    if (FileWriteFailure failure = OpenAppearedFile()) return failure;
    if (FileWriteFailure failure = TakeTurn()) return failure;
  }
  return AppendCollected();
}

FileWriteFailure AppendedFile::AppendCollected() {
  if (size_ == 0) return {};
  // One write of the whole text (in pieces of a gigabyte at most): a writer that does not
  // take turns (`>>`) cannot put its bytes inside it.
  std::string copy;
  const char* text = nullptr;
  void* mapped = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, spool_, 0);
  if (mapped != MAP_FAILED) {
    text = static_cast<const char*>(mapped);
  } else {
    if (::lseek(spool_, 0, SEEK_SET) < 0) return CannotWrite(name_, errno, kLeftAsItWas);
    if (const int failure = ReadAll(spool_, size_, copy)) {
      return CannotWrite(name_, failure, kLeftAsItWas);
    }
    text = copy.data();
  }
  off_t start = -1;
  size_t done = 0;
  int failure = 0;
  while (done < size_) {
    const ssize_t n = ::write(file_, text + done, std::min<size_t>(size_ - done, size_t{1} << 30));
    if (n < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      break;
    }
    if (start < 0) start = ::lseek(file_, 0, SEEK_CUR) - n;
    done += static_cast<size_t>(n);
  }
  if (mapped != MAP_FAILED) ::munmap(mapped, size_);
  if (failure == 0 && ::fsync(file_) != 0) failure = errno;
  if (failure == 0) return {};
  if (done == 0) return CannotWrite(name_, failure, kLeftAsItWas);
  // Cut back this run's own bytes while the turn is still ours; bytes that a writer that
  // does not take turns put after them are never cut.
  struct stat info {};
  if (start >= 0 && ::fstat(file_, &info) == 0 &&
      info.st_size == start + static_cast<off_t>(done) && ::ftruncate(file_, start) == 0) {
    ::fsync(file_);
    return CannotWrite(name_, failure, "; it was cut back to its old length.");
  }
  return CannotWrite(name_, failure,
                     "; the part already appended could not be taken back and remains at the "
                     "end of the file.");
}

void AppendedFile::EndTurn() {
  if (locked_) ::flock(file_, LOCK_UN);
  locked_ = false;
}

// ---------------------------------------------------------------------------------------
// ReplacedFile

void ReplacedFile::Close() {
  EndTurn();
  CloseFd(file_);
  CloseFd(content_);
  CloseFd(backup_);
}

FileWriteFailure ReplacedFile::Open(const std::string& filename) {
  name_ = filename;
  if (filename.empty()) return Failure(ENOENT, "No file name was given.");
  struct stat info {};
  bool missing = false;
  path_ = filename;
  folder_ = FolderOf(filename);
  if (FileWriteFailure failure = LookUp(filename, folder_, info, key_, missing)) return failure;
  if (!missing) {
    struct stat link_info {};
    if (::lstat(filename.c_str(), &link_info) == 0 && S_ISLNK(link_info.st_mode)) {
      // The file the link leads to is replaced, not the link.
      std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(filename.c_str(), nullptr),
                                                           &std::free);
      if (!resolved) {
        return Failure(errno, filename + " cannot be reached: " + std::strerror(errno) + ".");
      }
      path_ = resolved.get();
      folder_ = FolderOf(path_);
    }
    if (FileWriteFailure failure = OpenExisting()) return failure;
    content_ = OpenScratch(folder_, content_in_folder_);
  } else {
    // New content in the folder itself becomes the new file, whole, when it is named.
    content_ = OpenUnnamed(folder_, 0666);
    content_in_folder_ = content_ >= 0;
    if (content_ < 0) {
      if (!NoUnnamedFiles(errno)) return TakesNoNewFiles(filename, folder_, errno);
      if (const int refused = ProbeFolder(folder_)) {
        return TakesNoNewFiles(filename, folder_, refused);
      }
      bool unused = false;
      content_ = OpenScratch(TempFolder(), unused);
    }
    route_ = Route::kCreate;
  }
  if (content_ < 0) {
    return Failure(
        errno, "No room for the new content of " + filename + ": " + std::strerror(errno) + ".");
  }
  return {};
}

FileWriteFailure ReplacedFile::OpenExisting() {
  struct stat info {};
  readable_ = true;
  int fd = OpenForWriting(path_, O_RDWR, info);
  if (fd < 0 && errno == EACCES) {
    readable_ = false;  // a write-only file
    fd = OpenForWriting(path_, O_WRONLY, info);
  }
  if (fd < 0) return OpenRefused(name_, path_, errno, false);
  CloseFd(file_);
  file_ = fd;
  key_ = {info.st_dev, info.st_ino, ""};
  route_ = Route::kInPlace;
  return {};
}

FileWriteFailure ReplacedFile::TakeTurn(Clock::time_point deadline) {
  deadline_ = deadline;
  for (;;) {
    if (file_ < 0) {
      route_ = Route::kCreate;
      return {};
    }
    if (const auto waited = TakeLock(file_, deadline); waited != Clock::duration::zero()) {
      return InUse(name_, waited);
    }
    locked_ = true;
    // Another writer may have renamed a new file over this one while this one waited: the
    // turn is then that file's.
    struct stat mine {};
    struct stat named {};
    const bool current = ::fstat(file_, &mine) == 0 && ::stat(path_.c_str(), &named) == 0;
    if (current && SameFile(mine, named)) {
      old_size_ = mine.st_size;
      return {};
    }
    const int gone = errno;
    EndTurn();
    CloseFd(file_);
    if (current) {
      if (FileWriteFailure failure = OpenExisting()) return failure;
    } else if (gone != ENOENT) {
      return Failure(gone, name_ + " cannot be reached: " + std::strerror(gone) + ".");
    }
  }
}

int ReplacedFile::OldContent(bool& readable) {
  readable = file_ < 0 || readable_;
  if (file_ < 0 || !readable_) return -1;
  ::lseek(file_, 0, SEEK_SET);
  return file_;
}

FileWriteFailure ReplacedFile::Ready() {
  new_size_ = SizeOf(content_);
  if (route_ == Route::kCreate) {
    if (content_in_folder_ && ::fsync(content_) != 0) {
      return CannotWrite(name_, errno, "; it was not made.");
    }
    return {};
  }
  if (KeepsTheFile()) {
    route_ = Route::kRename;
    if (::fsync(content_) != 0) return CannotWrite(name_, errno, kLeftAsItWas);
    // Held until the end: a finished file left under its hidden name by a kill is told from
    // one whose writer is still at work by this lock (see RemoveLeftovers).
    ::flock(content_, LOCK_EX | LOCK_NB);
    return {};
  }
  route_ = Route::kInPlace;
  return PrepareInPlace();
}

bool ReplacedFile::KeepsTheFile() {
  struct stat info {};
  return content_in_folder_ && ::fstat(file_, &info) == 0 && info.st_nlink == 1 &&
         ::faccessat(AT_FDCWD, folder_.c_str(), W_OK | X_OK, AT_EACCESS) == 0 &&
         !HasAttribute(folder_, STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE) &&
         CopyFileProperties(file_, content_);
}

FileWriteFailure ReplacedFile::PrepareInPlace() {
  int refused = WithinSizeLimit(new_size_);
  if (refused == 0) refused = Reserve(file_, old_size_, new_size_ - old_size_);
  if (refused != 0) return CannotWrite(name_, refused, kLeftAsItWas);
  if (readable_ && old_size_ > 0 && backup_ < 0) {
    // The old content, copied aside, is put back should the write fail half way.
    bool unused = false;
    backup_ = OpenScratch(folder_, unused);
    const int failure = backup_ < 0 ? errno : CopyRange(file_, 0, backup_, 0, old_size_);
    if (failure != 0) {
      CloseFd(backup_);
      return Failure(failure, "No room for a copy of the old content of " + name_ + " (" +
                                  WriteFailureReason(failure) +
                                  "), which it is written over; it was left as it was.");
    }
  }
  return {};
}

FileWriteFailure ReplacedFile::ReplaceNow() {
  switch (route_) {
    case Route::kCreate:
      return CommitCreate();
    case Route::kRename: {
      bool in_place_instead = false;
      FileWriteFailure failure = CommitRename(in_place_instead);
      if (!in_place_instead) return failure;
      route_ = Route::kInPlace;
      if (FileWriteFailure refused = PrepareInPlace()) return refused;
      return CommitInPlace();
    }
    case Route::kInPlace:
      return CommitInPlace();
  }
  return {};
}

FileWriteFailure ReplacedFile::CommitCreate() {
  if (content_in_folder_) {
    const int failure = LinkUnnamed(content_, path_);
    if (failure == 0) {
      SyncFolder(folder_);
      return {};
    }
    if (failure != EEXIST) {
      return Failure(failure, name_ + " cannot be created: " + std::strerror(failure) + ".");
    }
  } else {
    Fd fd(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
    if (fd.get() >= 0) {
      int failure = CopyRange(content_, 0, fd.get(), 0, new_size_);
      if (failure == 0 && ::fsync(fd.get()) != 0) failure = errno;
      if (failure == 0) {
        SyncFolder(folder_);
        return {};
      }
      ::unlink(path_.c_str());  // made by this writer a moment ago
      return CannotWrite(name_, failure, "; it was not made.");
    }
    if (errno != EEXIST) {
      return Failure(errno, name_ + " cannot be created: " + std::strerror(errno) + ".");
    }
  }
  // Another writer made the file meanwhile: the new content replaces that one.
  if (FileWriteFailure failure = OpenExisting()) return failure;
  if (FileWriteFailure failure = TakeTurn(deadline_)) return failure;
  if (route_ == Route::kCreate) {
    return Failure(EAGAIN, name_ + " was made and removed again by another program meanwhile; " +
                               "it was not written.");
  }
  if (FileWriteFailure failure = Ready()) return failure;
  return ReplaceNow();
}

FileWriteFailure ReplacedFile::CommitRename(bool& in_place_instead) {
  std::string hidden;
  int failure = EEXIST;
  for (int attempt = 0; attempt < 100 && failure == EEXIST; ++attempt) {
    hidden = RandomName(folder_, BaseName(path_));
    failure = LinkUnnamed(content_, hidden);
  }
  // A folder that takes no such name, or a file that takes no rename (a mount point, say):
  // the content is written into the file itself.
  if (failure != 0 || ::rename(hidden.c_str(), path_.c_str()) != 0) {
    if (failure == 0) ::unlink(hidden.c_str());
    in_place_instead = true;
    return {};
  }
  SyncFolder(folder_);
  RemoveLeftovers();
  return {};
}

void ReplacedFile::RemoveLeftovers() {
  DIR* dir = ::opendir(folder_.c_str());
  if (!dir) return;  // a folder that cannot be listed: nothing is looked for
  const std::string prefix = "." + BaseName(path_) + kNamePart;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + kRandomDigits || name.substr(0, prefix.size()) != prefix) {
      continue;
    }
    int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
      fd = ::openat(::dirfd(dir), entry->d_name, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    const Fd left(fd);
    struct stat info {};
    struct stat named {};
    // Only this user's own whole file, which no writer holds any more, and which still has
    // the name.
    if (left.get() >= 0 && ::fstat(left.get(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_nlink == 1 && info.st_uid == ::geteuid() &&
        ::flock(left.get(), LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(::dirfd(dir), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(info, named)) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

FileWriteFailure ReplacedFile::CommitInPlace() {
  int failure = CopyRange(content_, 0, file_, 0, new_size_);
  if (failure == 0 && ::ftruncate(file_, new_size_) != 0) failure = errno;
  if (failure == 0 && ::fsync(file_) != 0) failure = errno;
  if (failure == 0) return {};
  if (backup_ >= 0 || old_size_ == 0) {
    int restored = backup_ >= 0 ? CopyRange(backup_, 0, file_, 0, old_size_) : 0;
    if (restored == 0 && ::ftruncate(file_, old_size_) != 0) restored = errno;
    if (restored == 0 && ::fsync(file_) != 0) restored = errno;
    if (restored == 0) return CannotWrite(name_, failure, "; its old content was put back.");
    return CannotWrite(name_, failure,
                       "; its old content could not be put back (" + WriteFailureReason(restored) +
                           "), so it may hold part of the new one.");
  }
  return CannotWrite(name_, failure,
                     "; it could not be read to keep a copy, so it may hold part of the new "
                     "content.");
}

void ReplacedFile::EndTurn() {
  if (locked_) ::flock(file_, LOCK_UN);
  locked_ = false;
  if (content_ >= 0) ::flock(content_, LOCK_UN);
}

// ---------------------------------------------------------------------------------------
// ReplaceFile

FileWriteFailure ReplaceFile(const std::string& filename, const ContentWriter& write) {
  ReplacedFile file;
  if (FileWriteFailure failure = file.Open(filename)) return failure;
  if (FileWriteFailure failure = file.TakeTurn(Clock::now() + kTurnWait)) return failure;
  bool readable = true;
  const int old_fd = file.OldContent(readable);
  if (!readable) {
    return Failure(EACCES, filename + " cannot be read, so it cannot be changed: " +
                               std::strerror(EACCES) + ".");
  }
  if (const int failure = write(file.fd(), old_fd)) {
    return CannotWrite(filename, failure, kLeftAsItWas);
  }
  if (FileWriteFailure failure = file.Ready()) return failure;
  return file.Commit();
}

FileWriteFailure ReplaceFile(const std::string& filename, std::string_view text) {
  ReplacedFile file;
  if (FileWriteFailure failure = file.Open(filename)) return failure;
  if (const int failure = WriteAll(file.fd(), text)) {
    return CannotWrite(filename, failure, kLeftAsItWas);
  }
  return CommitFiles({&file});
}

// ---------------------------------------------------------------------------------------
// StandardOutput

void StandardOutput::Close() {
  CloseFd(spool_);
}

FileWriteFailure StandardOutput::Open() {
  struct stat info {};
  // A closed standard output is refused at once: the unnamed file would otherwise take its
  // number and be copied onto itself.
  if (::fstat(STDOUT_FILENO, &info) != 0) {
    return Failure(errno, name_ + " cannot be written: " + std::strerror(errno) + ".");
  }
  key_ = S_ISREG(info.st_mode) ? FileKey{info.st_dev, info.st_ino, ""} : FileKey{0, 0, "-"};
  bool unused = false;
  spool_ = OpenScratch(TempFolder(), unused);
  if (spool_ < 0) {
    return Failure(errno, "No room for the text for the " + name_ + ": " +
                              std::string(std::strerror(errno)) + ".");
  }
  return {};
}

void StandardOutput::Write(std::string_view text) {
  if (error_ != 0) return;
  buffer_.append(text);
  if (buffer_.size() >= kChunk) {
    error_ = WriteAll(spool_, buffer_);
    buffer_.clear();
  }
}

FileWriteFailure StandardOutput::Collected() {
  if (error_ == 0 && !buffer_.empty()) error_ = WriteAll(spool_, buffer_);
  buffer_ = std::string();
  if (error_ != 0) {
    return Failure(error_, "The text for the " + name_ + " could not be collected: " +
                               WriteFailureReason(error_) + "; nothing was written there.");
  }
  size_ = SizeOf(spool_);
  return {};
}

FileWriteFailure StandardOutput::CopyOut() {
  char buffer[kChunk];
  for (off_t at = 0; at < size_;) {
    const ssize_t n =
        ::pread(spool_, buffer, static_cast<size_t>(std::min<off_t>(kChunk, size_ - at)), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return CannotWrite(name_, n < 0 ? errno : EIO, ".");
    if (const int failure =
            WriteAll(STDOUT_FILENO, std::string_view(buffer, static_cast<size_t>(n)))) {
      return CannotWrite(name_, failure, ".");
    }
    at += n;
  }
  return {};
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

}  // namespace shared_utility
