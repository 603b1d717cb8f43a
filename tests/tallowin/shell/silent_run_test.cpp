// The built program run silently, end to end: the examples against their stored reports,
// appending twice, and the bad-input table (each a clear message on standard error, a
// non-zero exit, no hang, and an output file untouched or holding whole reports only).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/exit_codes.h"
#include "test_support.h"

namespace tallowin {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::WriteFile;

using RunResult = test::ProgramRun;

class SilentRunTest : public ::testing::Test {
 protected:
  // Runs the program with these arguments, without a display: the silent run needs none.
  RunResult Run(const std::vector<std::string>& args) {
    return test::RunProgram(VANTRELL_TALLOWIN_EXE, args, dir_);
  }

  fs::path Example(const std::string& name) {
    return fs::path(VANTRELL_SOURCE_DIR) / "examples" / name;
  }

  test::ScratchFolder scratch_{"silent"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(SilentRunTest, ExamplesGiveTheirStoredReports) {
  int examples = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(VANTRELL_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() != ".qvl") continue;
    ++examples;
    const fs::path out = dir_ / (entry.path().stem().string() + ".txt");
    RunResult r = Run({"/silent", "/input", entry.path().string(), "/output", out.string()});
    EXPECT_EQ(r.status, kExitOk) << entry.path() << ": " << r.err;
    EXPECT_EQ(r.err, "") << entry.path();
    fs::path expected = entry.path();
    expected.replace_extension(".txt");
    EXPECT_EQ(ReadFile(out), ReadFile(expected)) << entry.path();
  }
  EXPECT_GE(examples, 4);
}

// Text already in the file stays in front; a second run adds a second, identical set.
TEST_F(SilentRunTest, AppendingTwiceKeepsBothRuns) {
  const fs::path in = Example("rollover_outside_money.qvl");
  const fs::path out = dir_ / "My Reports.TXT";
  WriteFile(out, "earlier text\r\n");
  // Switches and extension in capitals; the file names keep their case and blanks.
  ASSERT_EQ(Run({"/SILENT", "/Input", in.string(), "/OUTPUT", out.string()}).status, kExitOk);
  const std::string once = ReadFile(out);
  ASSERT_EQ(Run({"/silent", "/input", in.string(), "/output", out.string()}).status, kExitOk);
  const std::string reports = once.substr(std::string("earlier text\r\n").size());
  EXPECT_EQ(ReadFile(out), once + reports);
  // Detailed Analysis first, then the Summary, each followed by one extra CR LF.
  EXPECT_LT(reports.find("ROTH IRA ACTIVITY REPORT"), reports.find("NET PRESENT"));
  EXPECT_NE(reports.find("distribution over a number of years.\r\n\r\n"), std::string::npos);
  EXPECT_EQ(reports.substr(reports.size() - 26), "  using a regular IRA.\r\n\r\n");
}

// The attributes of a file that a write must keep, as the test reads them.
struct FileState {
  struct stat info {};
  std::map<std::string, std::string> attributes;  // extended attributes, the ACL among them
};

FileState StateOf(const fs::path& path) {
  FileState state;
  EXPECT_EQ(::stat(path.c_str(), &state.info), 0) << path;
  char names[4096];
  const ssize_t length = ::listxattr(path.c_str(), names, sizeof names);
  for (ssize_t at = 0; at < length;) {
    const std::string name(names + at);
    at += static_cast<ssize_t>(name.size()) + 1;
    char value[4096];
    const ssize_t size = ::getxattr(path.c_str(), name.c_str(), value, sizeof value);
    if (size >= 0) state.attributes[name] = std::string(value, static_cast<size_t>(size));
  }
  return state;
}

// An access ACL as the kernel stores it: the owner, the group and the mask read and write,
// and user `uid` read and write (what `setfacl -m u:UID:rw` gives a 0660 file).
std::string AclNamingUser(uint32_t uid) {
  std::string acl;
  auto put = [&acl](uint32_t value, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) acl += static_cast<char>((value >> (8 * i)) & 0xff);
  };
  put(2, 4);  // version
  const uint32_t none = 0xffffffff;
  for (const auto& [tag, perm, id] :
       {std::tuple{0x01u, 6u, none}, std::tuple{0x02u, 6u, uid}, std::tuple{0x04u, 6u, none},
        std::tuple{0x10u, 6u, none}, std::tuple{0x20u, 0u, none}}) {
    put(tag, 2);
    put(perm, 2);
    put(id, 4);
  }
  return acl;
}

// Sets or clears the append-only attribute (chattr +a); false where the file system or the
// process cannot.
bool SetAppendOnly(const fs::path& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int flags = 0;
  bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_APPEND_FL) : (flags & ~FS_APPEND_FL);
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  if (fd >= 0) ::close(fd);
  return done;
}

// One write of the report file and the CSV file by a silent run: the folder and the files as
// the row makes them, and the user who runs the program.
struct WriteRow {
  const char* label;
  const char* run_as;  // setpriv's options, or nullptr for this process's user
  fs::perms folder_mode;
  uid_t folder_owner;
  gid_t folder_group;
  fs::perms file_mode;
  uid_t file_owner;  // kMine: this process's
  gid_t file_group;
  enum Extra { kNone, kAcl, kAttribute, kHardLink, kScript, kAppendOnly } extra = kNone;

  static constexpr uid_t kMine = static_cast<uid_t>(-1);
};

constexpr auto kRw = fs::perms::owner_read | fs::perms::owner_write;
constexpr auto kGroupRw = fs::perms::group_read | fs::perms::group_write;
constexpr auto kFolder0755 = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec;

// A folder of scratch files for the write rows: the scenario, and the reports and CSV file a
// plain run of it writes.
struct WriteSetup {
  fs::path dir;
  fs::path in;
  std::string pair;
  std::string csv;
};

WriteSetup PrepareWrites(const fs::path& dir, const fs::path& example) {
  WriteSetup setup{dir, dir / "scenario.qvl", "", ""};
  fs::copy_file(example, setup.in);
  fs::permissions(dir, kFolder0755);
  const RunResult plain =
      test::RunProgram(VANTRELL_TALLOWIN_EXE,
                       {"/silent", "/input", setup.in.string(), "/output",
                        (dir / "pair.txt").string(), "/csv", (dir / "new.csv").string()},
                       dir);
  EXPECT_EQ(plain.status, kExitOk) << plain.err;
  setup.pair = ReadFile(dir / "pair.txt");
  setup.csv = ReadFile(dir / "new.csv");
  return setup;
}

// The report file is appended in place (the same file, with everything the user had on it),
// the CSV file gets its new content and keeps what the user had too, whoever writes them.
// Rows whose file system lacks ACLs, attributes or chattr say so and are passed over.
void ExpectWriteKeepsTheFile(const WriteSetup& setup, const WriteRow& row, int row_number) {
  SCOPED_TRACE(row.label);
  using Row = WriteRow;
  const fs::path folder = setup.dir / ("row" + std::to_string(row_number));
  fs::create_directory(folder);
  const fs::path report = folder / "R.txt";
  const fs::path table = folder / "C.csv";
  WriteFile(report, "earlier\r\n");
  WriteFile(table, "old,csv\r\n");
  for (const fs::path& file : {report, table}) {
    if (row.file_owner != Row::kMine) {
      ASSERT_EQ(::chown(file.c_str(), row.file_owner, row.file_group), 0);
    }
    fs::permissions(file, row.file_mode);
  }
  if (row.folder_owner != Row::kMine) {
    ASSERT_EQ(::chown(folder.c_str(), row.folder_owner, row.folder_group), 0);
  }
  fs::permissions(folder, row.folder_mode);
  if (row.extra == Row::kAcl || row.extra == Row::kAttribute) {
    const std::string name = row.extra == Row::kAcl ? "system.posix_acl_access" : "user.origin";
    const std::string value = row.extra == Row::kAcl ? AclNamingUser(1001) : "the user's";
    if (::setxattr(report.c_str(), name.c_str(), value.data(), value.size(), 0) != 0 ||
        ::setxattr(table.c_str(), name.c_str(), value.data(), value.size(), 0) != 0) {
      std::cout << "[ PASSED OVER ] " << row.label << ": " << std::strerror(errno) << "\n";
      return;
    }
  }
  if (row.extra == Row::kHardLink) {
    fs::create_hard_link(report, folder / "R-link.txt");
    fs::create_hard_link(table, folder / "C-link.csv");
  }
  if (row.extra == Row::kAppendOnly && !SetAppendOnly(report, true)) {
    std::cout << "[ PASSED OVER ] " << row.label << ": the file system or process cannot\n";
    return;
  }
  const FileState report_before = StateOf(report);
  const FileState table_before = StateOf(table);

  const std::vector<std::string> silent = {"/silent",       "/input", setup.in.string(), "/output",
                                           report.string(), "/csv",   table.string()};
  RunResult r{};
  if (row.extra == Row::kScript) {
    // The script appends a line, runs the program, appends another, all through its own
    // descriptor on the report file.
    std::vector<std::string> args = {
        "-c", "r=$1; shift; { echo before; \"$0\" \"$@\"; echo after; } >> \"$r\"",
        VANTRELL_TALLOWIN_EXE, report.string()};
    args.insert(args.end(), silent.begin(), silent.end());
    r = test::RunProgram("/bin/sh", args, setup.dir);
  } else if (row.run_as) {
    std::vector<std::string> args;
    std::istringstream options(row.run_as);
    for (std::string word; options >> word;) args.push_back(word);
    args.push_back(VANTRELL_TALLOWIN_EXE);
    args.insert(args.end(), silent.begin(), silent.end());
    r = test::RunProgram("/usr/bin/setpriv", args, setup.dir);
  } else {
    r = test::RunProgram(VANTRELL_TALLOWIN_EXE, silent, setup.dir);
  }
  if (row.extra == Row::kAppendOnly) SetAppendOnly(report, false);
  ASSERT_EQ(r.status, kExitOk) << r.err;

  const std::string script_before = row.extra == Row::kScript ? "before\n" : "";
  const std::string script_after = row.extra == Row::kScript ? "after\n" : "";
  EXPECT_EQ(ReadFile(report), "earlier\r\n" + script_before + setup.pair + script_after);
  EXPECT_EQ(ReadFile(table), setup.csv);
  const FileState report_after = StateOf(report);
  const FileState table_after = StateOf(table);
  EXPECT_EQ(report_after.info.st_ino, report_before.info.st_ino) << "appended in place";
  for (const auto& [before, after] :
       {std::pair{&report_before, &report_after}, std::pair{&table_before, &table_after}}) {
    EXPECT_EQ(after->info.st_uid, before->info.st_uid);
    EXPECT_EQ(after->info.st_gid, before->info.st_gid);
    EXPECT_EQ(after->info.st_mode, before->info.st_mode);
    EXPECT_EQ(after->info.st_nlink, before->info.st_nlink);
    EXPECT_EQ(after->attributes, before->attributes);
  }
  if (row.extra == Row::kHardLink) {
    EXPECT_EQ(ReadFile(folder / "R-link.txt"), ReadFile(report));
    EXPECT_EQ(ReadFile(folder / "C-link.csv"), setup.csv);
  }
  // Nothing else was left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
            row.extra == Row::kHardLink ? 4 : 2);
}

// What a write keeps, by this process's user: a plain file, one with an ACL, an extended
// attribute, a second link, held open by a script around the run, or append-only.
TEST_F(SilentRunTest, WritesKeepTheFileAsItWas) {
  using Row = WriteRow;
  const WriteSetup setup = PrepareWrites(dir_, Example("rollover_outside_money.qvl"));
  const Row rows[] = {
      {"a plain file", nullptr, kFolder0755, Row::kMine, Row::kMine, kRw | fs::perms::group_read,
       Row::kMine, Row::kMine},
      {"a file whose ACL names another user", nullptr, kFolder0755, Row::kMine, Row::kMine,
       kRw | kGroupRw, Row::kMine, Row::kMine, Row::kAcl},
      {"a file with an extended attribute", nullptr, kFolder0755, Row::kMine, Row::kMine, kRw,
       Row::kMine, Row::kMine, Row::kAttribute},
      {"a file with a second hard link", nullptr, kFolder0755, Row::kMine, Row::kMine, kRw,
       Row::kMine, Row::kMine, Row::kHardLink},
      {"a file a script holds open around the run", nullptr, kFolder0755, Row::kMine, Row::kMine,
       kRw, Row::kMine, Row::kMine, Row::kScript},
      {"an append-only report file (chattr +a)", nullptr, kFolder0755, Row::kMine, Row::kMine, kRw,
       Row::kMine, Row::kMine, Row::kAppendOnly},
  };
  int row_number = 0;
  for (const Row& row : rows) ExpectWriteKeepsTheFile(setup, row, ++row_number);
}

// What a write keeps when the program runs as another user (through setpriv): a group
// member's file in a shared set-group-ID folder, a set-group-ID file, a writable file in a
// folder the writer may not write, a write-only file. Skipped, saying so, where this process
// cannot run the program as other users.
TEST_F(SilentRunTest, WritesByOtherUsersKeepTheFileAsItWas) {
  using Row = WriteRow;
  const bool other_users =
      ::geteuid() == 0 &&
      test::RunProgram(
          "/usr/bin/setpriv",
          {"--reuid=1002", "--regid=1002", "--clear-groups", VANTRELL_TALLOWIN_EXE, "--help"}, dir_)
              .status == kExitOk;
  if (!other_users) {
    GTEST_SKIP() << "needs root and setpriv, and the program reachable by other users";
  }
  const WriteSetup setup = PrepareWrites(dir_, Example("rollover_outside_money.qvl"));
  const auto all_rw = kRw | kGroupRw | fs::perms::others_read | fs::perms::others_write;
  const auto folder_2775 = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                           fs::perms::others_exec | fs::perms::set_gid;
  const Row rows[] = {
      {"another member's file in a group folder", "--reuid=1002 --regid=1002 --groups=5000",
       folder_2775, 0, 5000, kRw | kGroupRw, 1001, 5000},
      {"a set-group-ID file of a group other than its owner's own",
       "--reuid=1001 --regid=1001 --groups=5000", kFolder0755, 1001, 1001,
       kRw | kGroupRw | fs::perms::set_gid, 1001, 5000},
      {"a writable file in a folder the writer may not write",
       "--reuid=1002 --regid=1002 "
       "--clear-groups",
       kFolder0755, 0, 0, all_rw, 0, 0},
      {"a write-only file of the writer's own", "--reuid=1001 --regid=1001 --clear-groups",
       kFolder0755, 1001, 1001, fs::perms::owner_write, 1001, 1001},
  };
  int row_number = 0;
  for (const Row& row : rows) ExpectWriteKeepsTheFile(setup, row, ++row_number);
}

// "Pay Rollover Tax Using IRA Funds" left ticked on a contribution scenario changes nothing:
// the reports are those of the stored example, without the IRA-funds paragraphs.
TEST_F(SilentRunTest, TickLeftOverFromARolloverChangesNothing) {
  const fs::path example = Example("contributions_fixed_withdrawal.qvl");
  std::string text = ReadFile(example);
  const std::string clear = "IRA Funds 4 Tax=False";
  ASSERT_NE(text.find(clear), std::string::npos);
  text.replace(text.find(clear), clear.size(), "IRA Funds 4 Tax=True");
  const fs::path ticked = dir_ / "ticked.qvl";
  WriteFile(ticked, text);
  const fs::path out = dir_ / "ticked.txt";
  RunResult r = Run({"/silent", "/input", ticked.string(), "/output", out.string()});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  fs::path expected = example;
  expected.replace_extension(".txt");
  EXPECT_EQ(ReadFile(out), ReadFile(expected));
}

// Scenario files for the bad-input table, written beside the output.
const char* const kGoodScenario =
    "[General]\r\nName=Bad Input\r\nMin Req ROR=5\r\n"
    "[Contributions]\r\nROR=6\r\nRollover=True\r\nIRA Funds 4 Tax=False\r\n"
    "Rollover Year=2015\r\nRollover Amt=%AMOUNT%\r\nSpread Tax=False\r\n"
    "Nondeductible IRA=0\r\nYearly Contrib=0\r\n"
    "[Distributions]\r\nStart Retirement=%RETIRE%\r\nDist from Roth=True\r\nDist Yrs=10\r\n"
    "Dist Amt=0\r\nDist Over Fixed Num of Yrs=True\r\n"
    "[Tax]\r\nCurr Rate=28\r\nEst Rate=40\r\nRetire Rate=25\r\nBene Rate=28\r\n"
    "Est Tax Yr=2050\r\n; padding so that the file is not taken for a 1998 one\r\n";

std::string Scenario(const std::string& amount, const std::string& retire = "2035") {
  std::string text = kGoodScenario;
  text.replace(text.find("%AMOUNT%"), 8, amount);
  text.replace(text.find("%RETIRE%"), 8, retire);
  return text;
}

TEST_F(SilentRunTest, BadInputTable) {
  const std::string before = "earlier report\r\n";
  WriteFile(dir_ / "good.qvl", Scenario("100,000"));
  WriteFile(dir_ / "old.qvl", "[General]\r\nName=Old\r\n");
  WriteFile(dir_ / "bad number.qvl", Scenario("abc"));
  WriteFile(dir_ / "empty.qvl", "");
  std::string basis = Scenario("100,000");
  basis.replace(basis.find("Nondeductible IRA=0"), 19, "Nondeductible IRA=150,000");
  WriteFile(dir_ / "basis.qvl", basis);
  WriteFile(dir_ / "cut.qvl", "[General]\r\nVer=QVL2011.10\r\nName=Cut Short\r\n[Contr");
  // A whole file of this version but for its estate tax rate: not read as 0 %.
  std::string no_rate = ReadFile(Example("rollover_outside_money.qvl"));
  const size_t rate_line = no_rate.find("Est Rate=");
  no_rate.erase(rate_line, no_rate.find('\n', rate_line) + 1 - rate_line);
  WriteFile(dir_ / "no rate.qvl", no_rate);
  WriteFile(dir_ / "overflow.qvl", Scenario("900,000,000,000,000"));
  WriteFile(dir_ / "checks.qvl", Scenario("100,000", "2020"));
  fs::create_directories(dir_ / "folder.txt");
  ASSERT_EQ(::mkfifo((dir_ / "fifo.txt").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir_ / "fifo.qvl").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", dir_ / "device.csv");
  fs::create_symlink(dir_ / "nothing.csv", dir_ / "dangling.csv");
  WriteFile(dir_ / "huge.qvl", Scenario("100,000") + std::string(2 << 20, ';'));
  fs::copy_file(fs::path(VANTRELL_TEST_DATA) / "summary_difference_overflow.qvl",
                dir_ / "summary overflow.qvl");
  const std::string good = (dir_ / "good.qvl").string();
  const std::string out = (dir_ / "out.txt").string();

  WriteFile(dir_ / "twice.csv", "");
  fs::create_symlink(dir_ / "out.txt", dir_ / "report link.csv");
  WriteFile(dir_ / "append-only.csv", "");
  const bool append_only = SetAppendOnly(dir_ / "append-only.csv", true);

  struct Row {
    const char* label;
    std::vector<std::string> args;
    int status;
    std::string message;        // part of what standard error must hold
    std::string output;         // the file written to, when it should stay untouched
    bool size_limited = false;  // run with a file size limit of 4 KB (ulimit -f 4)
  };
  std::vector<Row> rows = {
      {"missing input file",
       {"/silent", "/input", (dir_ / "none.qvl").string(), "/output", out},
       kExitInputMissing,
       "none.qvl: does not exist.",
       out},
      {"missing /input", {"/silent", "/output", out}, kExitUsage, "/input", out},
      {"missing /output", {"/silent", "/input", good}, kExitUsage, "/output", ""},
      {"output folder that does not exist",
       {"/silent", "/input", good, "/output", (dir_ / "no such folder" / "r.txt").string()},
       kExitOutputFailed,
       "no such folder does not exist.",
       ""},
      {"output folder that cannot take a file",
       {"/silent", "/input", good, "/output", "/proc/tallowin_report.txt"},
       kExitOutputFailed,
       "/proc",
       ""},
      {"output name that is a folder",
       {"/silent", "/input", good, "/output", (dir_ / "folder.txt").string()},
       kExitOutputFailed,
       "folder.txt: is not a regular file",
       ""},
      {"output name that is a FIFO: refused, never waited on",
       {"/silent", "/input", good, "/output", (dir_ / "fifo.txt").string()},
       kExitOutputFailed,
       "fifo.txt: is not a regular file",
       ""},
      {"CSV name that is a link to a device",
       {"/silent", "/input", good, "/csv", (dir_ / "device.csv").string()},
       kExitOutputFailed,
       "device.csv: is not a regular file",
       ""},
      {"CSV name that is a link to nothing",
       {"/silent", "/input", good, "/csv", (dir_ / "dangling.csv").string()},
       kExitOutputFailed,
       "dangling.csv: is a link to a missing file",
       ""},
      {"scenario that is a FIFO",
       {"/silent", "/input", (dir_ / "fifo.qvl").string(), "/output", out},
       kExitLoadFailed,
       "fifo.qvl: is not a regular file",
       out},
      {"scenario far larger than any real one",
       {"/silent", "/input", (dir_ / "huge.qvl").string(), "/output", out},
       kExitLoadFailed,
       "huge.qvl: is larger than 1024 KB",
       out},
      {"1998-version file",
       {"/silent", "/input", (dir_ / "old.qvl").string(), "/output", out},
       kExitLoadFailed,
       "old.qvl: looks like it was created with the 1998 version",
       out},
      {"a value that is not a number: the entry is named",
       {"/silent", "/input", (dir_ / "bad number.qvl").string(), "/output", out},
       kExitLoadFailed,
       (dir_ / "bad number.qvl").string() +
           ": cannot be read: its \"Rollover Amt\" entry in [Contributions] is not a number "
           "(\"abc\").",
       out},
      {"an empty file is no scenario file",
       {"/silent", "/input", (dir_ / "empty.qvl").string(), "/output", out},
       kExitLoadFailed,
       (dir_ / "empty.qvl").string() + ": is not a scenario file.",
       out},
      {"a file of this version cut short is incomplete, not a 1998 file",
       {"/silent", "/input", (dir_ / "cut.qvl").string(), "/output", out},
       kExitLoadFailed,
       (dir_ / "cut.qvl").string() +
           ": is incomplete: it has no \"Optional Line\" entry in [General].",
       out},
      {"a file of this version without one entry is incomplete, naming it",
       {"/silent", "/input", (dir_ / "no rate.qvl").string(), "/output", out},
       kExitLoadFailed,
       (dir_ / "no rate.qvl").string() + ": is incomplete: it has no \"Est Rate\" entry in [Tax].",
       out},
      {"a nondeductible part larger than the rollover fails the checks",
       {"/silent", "/input", (dir_ / "basis.qvl").string(), "/output", out},
       kExitChecksFailed,
       (dir_ / "basis.qvl").string() +
           ": The nondeductible part of the rollover should not be larger than the rollover "
           "amount.",
       out},
      {"a calculation that overflows",
       {"/silent", "/input", (dir_ / "overflow.qvl").string(), "/output", out},
       kExitCalcFailed,
       (dir_ / "overflow.qvl").string() + ": The calculation fails: Overflow.",
       out},
      {"a calculation that overflows, for the CSV file alone: the same message",
       {"/silent", "/input", (dir_ / "overflow.qvl").string(), "/csv", (dir_ / "r.csv").string()},
       kExitCalcFailed,
       (dir_ / "overflow.qvl").string() + ": The calculation fails: Overflow.",
       ""},
      {"inputs that fail the checks",
       {"/silent", "/input", (dir_ / "checks.qvl").string(), "/output", out},
       kExitChecksFailed,
       (dir_ / "checks.qvl").string() + ": The retirement year is too early.",
       out},
      {"a Summary difference out of range: neither report is appended",
       {"/silent", "/input", (dir_ / "summary overflow.qvl").string(), "/output", out},
       kExitCalcFailed,
       (dir_ / "summary overflow.qvl").string() + ": The calculation fails: Overflow.",
       out},
      {"a CSV name that only holds its extension earlier",
       {"/silent", "/input", good, "/csv", (dir_ / "keep.csv.bak").string()},
       kExitUsage,
       "does not end in .csv",
       ""},
      {"a misspelt switch",
       {"/silnet", "/input", good, "/output", out},
       kExitUsage,
       "\"/silnet\" is not a switch",
       out},
      {"no /silent and no display: said, not a crash",
       {"/input", good, "/output", out},
       kExitFailure,
       "no display: start the windows from a desktop, or use /silent",
       out},
      {"one file named for the CSV and the map",
       {"/silent", "/input", good, "/csv", (dir_ / "twice.csv").string(), "/sensitivity",
        (dir_ / "twice.csv").string()},
       kExitUsage,
       "twice.csv: is named for two outputs",
       (dir_ / "twice.csv").string()},
      {"the report file named again through a link",
       {"/silent", "/input", good, "/output", out, "/csv", (dir_ / "report link.csv").string()},
       kExitUsage,
       "is the same file as",
       out},
      {"reports that would pass the file size limit: said, the file as it was",
       {"/silent", "/input", good, "/output", out},
       kExitOutputFailed,
       "the file size limit was reached",
       out,
       true},
  };
  if (append_only) {
    // Refused before anything is calculated: the checks that fail come later, and neither the
    // report file nor the CSV file changes.
    rows.push_back(
        {"a map file that is append-only (chattr +a), with failing checks",
         {"/silent", "/input", (dir_ / "checks.qvl").string(), "/output", out, "/csv",
          (dir_ / "y.csv").string(), "/sensitivity", (dir_ / "append-only.csv").string()},
         kExitOutputFailed,
         "append-only.csv: is append-only (chattr +a)",
         out});
  } else {
    std::cout << "[ PASSED OVER ] the append-only map file: this file system or process cannot "
                 "make one\n";
  }
  for (const Row& row : rows) {
    if (!row.output.empty()) WriteFile(row.output, before);
    std::vector<std::string> args = row.args;
    if (row.size_limited) {
      args.insert(args.begin(), {"-c", "ulimit -f 4; exec \"$0\" \"$@\"", VANTRELL_TALLOWIN_EXE});
    }
    RunResult r = row.size_limited ? test::RunProgram("/bin/sh", args, dir_) : Run(args);
    EXPECT_EQ(r.status, row.status) << row.label << "\n" << r.err;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << row.label << "\n" << r.err;
    // Nobody is there to answer a question.
    EXPECT_EQ(r.err.find("Do you want"), std::string::npos) << row.label << "\n" << r.err;
    if (!row.output.empty()) {
      EXPECT_EQ(ReadFile(row.output), before) << row.label;
    }
  }
  if (append_only) SetAppendOnly(dir_ / "append-only.csv", false);
  EXPECT_EQ(ReadFile(dir_ / "append-only.csv"), "");
  EXPECT_FALSE(fs::exists(dir_ / "y.csv"));
  EXPECT_FALSE(fs::exists("/proc/tallowin_report.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "keep.csv"));
  EXPECT_FALSE(fs::exists(dir_ / "r.csv"));
  EXPECT_FALSE(fs::exists(dir_ / "nothing.csv"));
  EXPECT_EQ(fs::status(dir_ / "fifo.txt").type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(dir_ / "device.csv"));
}

TEST_F(SilentRunTest, HelpListsTheExitCodes) {
  const fs::path out = dir_ / "help.txt";
  std::string command = "'";
  command += VANTRELL_TALLOWIN_EXE;
  command += "' --help > '" + out.string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string text = ReadFile(out);
  // Usage that cannot be written is a failure, said on standard error.
  command = "'";
  command += VANTRELL_TALLOWIN_EXE;
  command += "' --help > /dev/full 2> '" + out.string() + "'";
  const int full = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(full) && WEXITSTATUS(full) == kExitFailure) << full;
  EXPECT_NE(ReadFile(out).find("the standard output could not be written: No space left on device"),
            std::string::npos)
      << ReadFile(out);
  for (const char* code :
       {"  0  the reports were written", "  2  command line", "  3  the scenario file",
        "  7  the report file", "  8  /batch: the summary was written"}) {
    EXPECT_NE(text.find(code), std::string::npos) << code;
  }
}

}  // namespace
}  // namespace tallowin
