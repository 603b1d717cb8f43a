// Writing the user's files: only regular files, never a wait on a FIFO, replaced files whole
// or as they were, appends that take turns and give back what they cannot finish, and no
// temporary file left beside them.
#include "shared_utility/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using shared_utility::ReadStatus;
using namespace std::chrono_literals;

// Long enough for a few writers' turns on a busy machine.
constexpr int kTurnWaitForTests = 10000;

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
  // Appends `text` to `name` as a run does, alone, waiting `wait` at most for its turn.
  shared_utility::FileWriteFailure Append(const std::string& name, const std::string& text,
                                          std::chrono::milliseconds wait = 200ms) const {
    shared_utility::AppendedFile file;
    if (auto failure = file.Open(Path(name))) return failure;
    file.Write(text);
    return shared_utility::CommitFiles({&file}, wait);
  }

  fs::path dir_;
};

// The file size limit of the process, lowered for one test and raised again; the signal it
// sends is ignored, as the program ignores it, so that the write that reaches it fails.
class SizeLimit {
 public:
  explicit SizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~SizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  struct rlimit old_ {};
  void (*old_handler_)(int) = nullptr;
};

// What each kind of name gives when it is read, appended to and replaced. Nothing here may
// block: a FIFO without a writer would hold an ordinary open for ever.
TEST_F(FileIoTest, OnlyRegularFilesAreReadOrWritten) {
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
    bool written;       // appending "+" and replacing with "new" both work
    const char* check;  // the file whose bytes change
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
    const auto appended = Append(row.name, "+");
    EXPECT_EQ(!appended, row.written) << row.name << ": " << appended.what;
    if (row.written) {
      EXPECT_EQ(Read(row.check), row.read == ReadStatus::kOk ? "old+" : "+") << row.name;
    }
    const auto replaced = shared_utility::ReplaceFile(path, "new");
    EXPECT_EQ(!replaced, row.written) << row.name << ": " << replaced.what;
    if (row.written) {
      EXPECT_EQ(Read(row.check), "new") << row.name;
    } else {
      EXPECT_NE(appended.what.find(row.name), std::string::npos) << appended.what;
      EXPECT_NE(replaced.what.find(row.name), std::string::npos) << replaced.what;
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

// The writer reads the file it replaces; a failure or an exception in the middle, or the
// file size limit, leaves the old file and nothing else. A finished file that a writer killed
// before its rename left under a hidden name is removed by the next write, unless a writer
// still holds it.
TEST_F(FileIoTest, ReplacementIsWholeOrNothing) {
  Write("r.txt", "old;");
  fs::permissions(Path("r.txt"), fs::perms::owner_read | fs::perms::owner_write);
  auto add = [](const std::string& more) {
    return [more](int fd, int old_fd) {
      std::string bytes;
      if (const int failure = shared_utility::ReadAll(old_fd, 1000, bytes)) return failure;
      return shared_utility::WriteAll(fd, bytes + more);
    };
  };
  EXPECT_FALSE(shared_utility::ReplaceFile(Path("r.txt"), add("new;")));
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
  {
    const SizeLimit limit(6);
    const auto too_large = shared_utility::ReplaceFile(Path("r.txt"), "longer than six");
    EXPECT_NE(too_large.what.find("the file size limit was reached"), std::string::npos)
        << too_large.what;
  }
  EXPECT_EQ(Read("r.txt"), "old;new;");
  EXPECT_EQ(Entries(), std::vector<std::string>{"r.txt"});

  Write(".r.txt.tallowin-0123456789ab", "left by a kill");
  Write(".r.txt.tallowin-ba9876543210", "a writer at work");
  const int held = ::open(Path(".r.txt.tallowin-ba9876543210").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_FALSE(shared_utility::ReplaceFile(Path("r.txt"), add("more;")));
  ::close(held);
  EXPECT_EQ(Read("r.txt"), "old;new;more;");
  EXPECT_EQ(Entries(), (std::vector<std::string>{".r.txt.tallowin-ba9876543210", "r.txt"}));
}

// Writers that change a file from its old content (as settings and scenario files are)
// take turns: none loses another's change, also while others rename new files over it.
TEST_F(FileIoTest, ConcurrentReplacementsLoseNothing) {
  Write("shared.txt", "");
  constexpr int kWriters = 6;
  constexpr int kChanges = 15;
  std::vector<std::thread> writers;
  std::vector<int> failures(kWriters, 0);
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < kChanges; ++i) {
        const std::string line = std::to_string(w) + ":" + std::to_string(i) + "\n";
        const auto failure =
            shared_utility::ReplaceFile(Path("shared.txt"), [&line](int fd, int old_fd) {
              std::string bytes;
              if (const int e = shared_utility::ReadAll(old_fd, 1 << 20, bytes)) return e;
              return shared_utility::WriteAll(fd, bytes + line);
            });
        if (failure) ++failures[w];
      }
    });
  }
  for (std::thread& t : writers) t.join();
  EXPECT_EQ(failures, std::vector<int>(kWriters, 0));
  const std::string text = Read("shared.txt");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kWriters * kChanges);
  for (int w = 0; w < kWriters; ++w) {
    EXPECT_NE(text.find(std::to_string(w) + ":" + std::to_string(kChanges - 1) + "\n"),
              std::string::npos)
        << w;
  }
  EXPECT_EQ(Entries(), std::vector<std::string>{"shared.txt"});
}

// Writers appending to a file that does not exist yet: one of them makes it, with its whole
// text, and the others append theirs to it; none is refused or lost.
TEST_F(FileIoTest, ConcurrentAppendsToANewFileLoseNothing) {
  constexpr int kWriters = 6;
  for (int round = 0; round < 20; ++round) {
    fs::remove(Path("new.txt"));
    std::vector<std::thread> writers;
    std::vector<std::string> failures(kWriters);
    for (int w = 0; w < kWriters; ++w) {
      writers.emplace_back([&, w] {
        failures[w] = Append("new.txt", std::string(100, static_cast<char>('a' + w)) + "\n",
                             std::chrono::milliseconds(kTurnWaitForTests))
                          .what;
      });
    }
    for (std::thread& t : writers) t.join();
    EXPECT_EQ(failures, std::vector<std::string>(kWriters)) << "round " << round;
    std::string text = Read("new.txt");
    ASSERT_EQ(text.size(), kWriters * 101u) << "round " << round;
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size(); at += 101) lines.push_back(text.substr(at, 101));
    std::sort(lines.begin(), lines.end());
    for (int w = 0; w < kWriters; ++w) {
      std::string expected(100, static_cast<char>('a' + w));
      expected += '\n';
      EXPECT_EQ(lines[w], expected) << "round " << round;
    }
  }
  EXPECT_EQ(Entries(), std::vector<std::string>{"new.txt"});
}

// An append waits a bounded time for its turn and then says the file is in use; the file
// size limit refuses it before its first byte; and a write that fails half way is cut back
// to the file's length before it, keeping what a writer that takes no turns (`>>`) added.
TEST_F(FileIoTest, AppendsTakeTurnsAndGiveBackWhatTheyCannotFinish) {
  Write("r.txt", "old\n");
  const int holder = ::open(Path("r.txt").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  const auto in_use = Append("r.txt", "report\n", 100ms);
  EXPECT_NE(in_use.what.find("in use by another program"), std::string::npos) << in_use.what;
  ::close(holder);
  EXPECT_FALSE(Append("r.txt", "report\n"));
  EXPECT_EQ(Read("r.txt"), "old\nreport\n");

  const std::string reports(1000, 'r');
  {
    const SizeLimit limit(500);
    const auto too_large = Append("r.txt", reports);
    EXPECT_NE(too_large.what.find("the file size limit was reached"), std::string::npos)
        << too_large.what;
  }
  EXPECT_EQ(Read("r.txt"), "old\nreport\n");

  // The turn is taken and the limit checked; then a script appends with `>>` before the
  // reports go in, so that they reach the limit half way.
  shared_utility::AppendedFile file;
  ASSERT_FALSE(file.Open(Path("r.txt")));
  file.Write(reports);
  {
    const SizeLimit limit(11 + 1000 + 100);
    ASSERT_FALSE(file.Prepare(std::chrono::steady_clock::now() + 1s));
    std::ofstream(Path("r.txt"), std::ios::app) << std::string(200, 's');
    const auto cut = file.Commit();
    file.Release();
    EXPECT_NE(cut.what.find("the file size limit was reached; it was cut back to its old length"),
              std::string::npos)
        << cut.what;
  }
  EXPECT_EQ(Read("r.txt"), "old\nreport\n" + std::string(200, 's'));
  EXPECT_EQ(Entries(), std::vector<std::string>{"r.txt"});
}

}  // namespace
