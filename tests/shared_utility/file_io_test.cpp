// Whole-file writes: only regular files, never a wait on a FIFO, the old file or the whole new
// one, and no temporary file left beside it.
#include "shared_utility/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using shared_utility::ReadStatus;

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("file_io_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

// What each kind of name gives when it is read and when it is replaced. Nothing here may
// block: a FIFO without a writer would hold an ordinary open for ever.
TEST_F(FileIoTest, OnlyRegularFilesAreReadOrReplaced) {
  Write("plain.txt", "old");
  Write("target.txt", "old");
  fs::create_symlink(dir_ / "target.txt", dir_ / "link.txt");
  fs::create_symlink(dir_ / "nothing.txt", dir_ / "dangling.txt");
  fs::create_symlink("/dev/null", dir_ / "device.txt");
  fs::create_directory(dir_ / "folder.txt");
  ASSERT_EQ(::mkfifo(Path("fifo.txt").c_str(), 0600), 0);
  struct Row {
    const char* name;
    ReadStatus read;
    bool replaced;      // ReplaceFile writes "new" there
    const char* check;  // the file whose bytes become "new" (or stay as they were)
  };
  const Row rows[] = {
      {"plain.txt", ReadStatus::kOk, true, "plain.txt"},
      {"link.txt", ReadStatus::kOk, true, "target.txt"},
      {"missing.txt", ReadStatus::kMissing, true, "missing.txt"},
      {"dangling.txt", ReadStatus::kMissing, false, nullptr},
      {"device.txt", ReadStatus::kNotRegular, false, nullptr},
      {"folder.txt", ReadStatus::kNotRegular, false, nullptr},
      {"fifo.txt", ReadStatus::kNotRegular, false, nullptr},
      {"no folder/x.txt", ReadStatus::kMissing, false, nullptr},
  };
  for (const Row& row : rows) {
    const std::string path = Path(row.name);
    const shared_utility::FileRead read = shared_utility::ReadWholeFile(path, 100);
    EXPECT_EQ(read.status, row.read) << row.name;
    if (read.status == ReadStatus::kOk) {
      EXPECT_EQ(read.bytes, "old") << row.name;
    } else {
      EXPECT_NE(read.what.find(row.name), std::string::npos) << read.what;
    }
    const auto check = shared_utility::CheckWritableFile(path);
    const auto failure = shared_utility::ReplaceFile(path, "new");
    EXPECT_EQ(!check, row.replaced) << row.name << ": " << check.what;
    EXPECT_EQ(!failure, row.replaced) << row.name << ": " << failure.what;
    if (row.replaced) {
      EXPECT_EQ(Read(row.check), "new") << row.name;
    } else {
      EXPECT_NE(failure.what.find(row.name), std::string::npos) << failure.what;
    }
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "nothing.txt"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "device.txt"));
  EXPECT_TRUE(fs::is_empty(dir_ / "folder.txt"));
  EXPECT_EQ(fs::status(Path("fifo.txt")).type(), fs::file_type::fifo);
  // Nothing but the files named above: no temporary file anywhere.
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"dangling.txt", "device.txt", "fifo.txt", "folder.txt",
                                      "link.txt", "missing.txt", "plain.txt", "target.txt"}));
  // A size limit refuses larger files without reading them.
  EXPECT_EQ(shared_utility::ReadWholeFile(Path("plain.txt"), 2).status, ReadStatus::kTooLarge);
}

// The writer reads the file it replaces (an append builds old bytes + new ones); a failure
// or an exception in the middle leaves the old file and nothing else; a hidden file left by a
// writer killed just before its rename is removed by the next write.
TEST_F(FileIoTest, ReplacementIsWholeOrNothing) {
  Write("r.txt", "old;");
  fs::permissions(Path("r.txt"), fs::perms::owner_read | fs::perms::owner_write);
  auto append = [](const std::string& more) {
    return [more](int fd, int old_fd) {
      if (const int failure = shared_utility::CopyFileData(old_fd, fd)) return failure;
      return shared_utility::WriteAll(fd, more);
    };
  };
  EXPECT_FALSE(shared_utility::ReplaceFile(Path("r.txt"), append("new;")));
  EXPECT_EQ(Read("r.txt"), "old;new;");
  EXPECT_EQ(fs::status(Path("r.txt")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);

  const auto failed = shared_utility::ReplaceFile(Path("r.txt"), [](int fd, int) {
    shared_utility::WriteAll(fd, "half");
    return EIO;
  });
  EXPECT_TRUE(failed);
  EXPECT_THROW(shared_utility::ReplaceFile(Path("r.txt"),
                                           [](int, int) -> int { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_EQ(Read("r.txt"), "old;new;");

  Write(".r.txt.tallowin-new", "left by a kill");
  EXPECT_FALSE(shared_utility::ReplaceFile(Path("r.txt"), append("more;")));
  EXPECT_EQ(Read("r.txt"), "old;new;more;");
  EXPECT_EQ(Entries(), std::vector<std::string>{"r.txt"});
}

}  // namespace
