#include "shared_utility/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

namespace shared_utility {

namespace fs = std::filesystem;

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

FileWriteFailure ReplaceFile(const std::string& filename, std::string_view text) {
  fs::path target(filename);
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    // Replace the file the link points to, not the link.
    const fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }
  struct stat old_stat {};
  const bool had_file = ::stat(target.c_str(), &old_stat) == 0;
  // A file marked read-only is not replaced behind the user's back.
  if (had_file && ::access(target.c_str(), W_OK) != 0) {
    return {errno, "cannot write " + filename};
  }

  fs::path temp;
  int fd = -1;
  std::random_device seed;
  std::mt19937 rng(seed());
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = target;
    temp += ".tmp" + std::to_string(rng() % 1000000);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return {errno, "cannot create a temporary file beside " + filename};

  if (had_file) {
    // The new file keeps the old one's owner (when allowed) and permissions.
    [[maybe_unused]] const int owner_kept = ::fchown(fd, old_stat.st_uid, old_stat.st_gid);
    ::fchmod(fd, old_stat.st_mode & 07777);
  }
  int failure = WriteAll(fd, text);
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) {
    ::unlink(temp.c_str());
    return {failure, "cannot write " + filename};
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    return {saved, "cannot replace " + filename};
  }
  // Make the rename itself durable; a failure here no longer risks the data.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return {};
}

}  // namespace shared_utility
