#include "app/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "shared_utility/file_io.h"
#include "shared_utility/profile_file.h"

namespace tallowin {
namespace {

// The coarsest time resolution of the file systems a scenario may sit on (FAT keeps
// modification times to 2 seconds; the others stamp from a clock that moves in ticks): a
// file modified this close to the moment it was read may have been modified again since
// without its time moving.
constexpr time_t kTimeResolutionSeconds = 2;

bool operator==(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The full name with every link resolved, to tell whether two names are one file.
std::string ResolvedName(const std::string& file) {
  std::error_code ec;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(file, ec);
  return ec ? std::string() : resolved.string();
}

// Closes the descriptor it holds.
class OpenFile {
 public:
  explicit OpenFile(const std::string& file)
      : fd_(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileIdentity TakeFileIdentity(const std::string& file) {
  FileIdentity identity;
  ::clock_gettime(CLOCK_REALTIME, &identity.taken);
  // Opened without waiting, so that a FIFO in the file's place never blocks.
  const OpenFile open(file);
  struct stat info {};
  if (open.fd() < 0 || ::fstat(open.fd(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  if (shared_utility::ReadAll(open.fd(), shared_utility::kMaxProfileFileBytes, identity.content) !=
      0) {
    return {};
  }
  identity.file = ResolvedName(file);
  identity.device = info.st_dev;
  identity.inode = info.st_ino;
  identity.size = info.st_size;
  identity.modified = info.st_mtim;
  identity.status_changed = info.st_ctim;
  return identity;
}

bool ChangedOnDisk(const FileIdentity& before, const std::string& file) {
  if (before.file.empty() || ResolvedName(file) != before.file) return false;
  struct stat info {};
  // Gone, or no longer a regular file: nothing would be lost (the save says what it finds).
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (info.st_dev != before.device || info.st_ino != before.inode || info.st_size != before.size ||
      !(info.st_mtim == before.modified)) {
    return true;
  }
  const bool modified_as_taken =
      before.modified.tv_sec + kTimeResolutionSeconds >= before.taken.tv_sec;
  if (!modified_as_taken && info.st_ctim == before.status_changed) return false;
  const FileIdentity now = TakeFileIdentity(file);
  return !now.file.empty() && now.content != before.content;
}

}  // namespace tallowin
