/*
 * Tests ProfileFile, which looks up, parses and rewrites section-and-key text files. Each test
 * works in its own folder under the system temporary directory; SetUp creates the folder and
 * TearDown removes it. The fixture's helpers write and read raw bytes and list the folder, so
 * tests can compare a file byte for byte and check that no temporary file is left beside it. Read
 * tests build a ProfileFile over bytes already on disk and query it. Write tests call WriteEntry
 * and then inspect the disk, or catch ProfileFileError and check its number.
 */
#include "shared_utility/profile_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using shared_utility::ProfileFile;
using shared_utility::ProfileFileError;

class ProfileFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep this folder apart from other tests and other test
    // processes; remove_all first clears anything a crashed earlier run with the same id left
    // behind.
    dir_ = fs::temp_directory_path() /
           ("profile_file_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Most tests use the single default file "test.ini", so Path(), WriteBytes and ReadBytes without
  // a name all refer to it.
  std::string Path(const std::string& name = "test.ini") const { return (dir_ / name).string(); }
  void WriteBytes(const std::string& bytes, const std::string& name = "test.ini") const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string ReadBytes(const std::string& name = "test.ini") const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Entries come back in directory order, which is unspecified, so a check on more than one name
  // sorts them first.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    return names;
  }

  fs::path dir_;
};

// The lookup rules, over one file that holds every kind of line.
TEST_F(ProfileFileTest, LookupFollowsTheWindowsProfileRules) {
  // Each line gets the line end under test, and a final "Last=end" line is added afterwards, so
  // the last line is checked both with and without a full line end.
  const std::vector<std::string> lines = {
      "stray=before any section",
      "[General]",
      "; Name=a comment",
      "  Name = José Smith   ",
      "name=second occurrence",
      "a line without an equals sign",
      "Empty=",
      "\t Spaced Key \t=  v  ",
      "Quoted=\"  padded  \"",
      "Single='x'",
      "Unbalanced=\"x'",
      "Eq=a=b",
      "[ Other ] ; a comment after the name",
      "x=1",
      "[GENERAL]",
      "Late=from the repeated section",
      "Name=repeated",
  };
  struct Row {
    const char* label;
    const char* section;
    const char* key;
    const char* expected;
  };
  // "Name" appears three times: in [General], as lower-case "name" just below it, and in the
  // repeated [GENERAL]. Only the first, "José Smith", is returned. "Late" exists only in the
  // repeated section, so repeated sections are still searched.
  const Row rows[] = {
      {"names match in any letter case", "general", "NAME", "José Smith"},
      {"first occurrence wins", "General", "name", "José Smith"},
      {"lines before the first section are not entries", "General", "stray", "DEFAULT"},
      {"comment lines are ignored", "General", "; Name", "DEFAULT"},
      {"a line without = is no entry", "General", "a line without an equals sign", "DEFAULT"},
      {"an empty value is a value", "General", "Empty", ""},
      {"blanks and tabs around key and value", "General", " spaced key ", "v"},
      {"matching double quotes are removed", "General", "Quoted", "  padded  "},
      {"matching single quotes are removed", "General", "Single", "x"},
      {"unmatched quotes stay", "General", "Unbalanced", "\"x'"},
      {"the value runs from the first =", "General", "Eq", "a=b"},
      {"section name trimmed, text after ] ignored", "other", "X", "1"},
      {"a key only in a repeated section", "General", "Late", "from the repeated section"},
      {"missing section", "Missing", "x", "DEFAULT"},
      {"missing key", "Other", "y", "DEFAULT"},
      {"empty key", "General", "", "DEFAULT"},
  };
  // The third variant ends the final line with a lone CR after CR LF lines, so the lookup of
  // "last" must still give "end" with no CR attached.
  const struct {
    const char* label;
    const char* eol;
    const char* tail;
  } endings[] = {
      {"CR LF", "\r\n", ""}, {"LF", "\n", ""}, {"CR LF, last line ends in CR", "\r\n", "\r"}};
  for (const auto& ending : endings) {
    std::string text;
    for (const auto& line : lines) text += line + ending.eol;
    text += std::string("Last=end") + ending.tail;
    WriteBytes(text);
    // One instance per line-ending variant, built after its bytes are written, because an instance
    // answers from what it read first.
    ProfileFile ini(Path());
    for (const Row& row : rows) {
      EXPECT_EQ(ini.WinGetPrivateProfileString(row.section, row.key, "DEFAULT"), row.expected)
          << row.label << " [" << row.section << "] " << row.key << " with " << ending.label;
    }
    EXPECT_EQ(ini.WinGetPrivateProfileString("GENERAL", "last", "DEFAULT"), "end") << ending.label;
  }
}

TEST_F(ProfileFileTest, ReadsWindows1252AndUtf8WithOrWithoutByteOrderMark) {
  struct Row {
    const char* label;
    std::string bytes;
    const char* expected;
  };
  // Expected values are UTF-8 literals. Windows-1252 input must be converted to them, while UTF-8
  // input, with or without the mark shown in the label, must come back unchanged and must not hide
  // the first section header.
  const Row rows[] = {
      {"Windows-1252 e acute (0xE9)", "[General]\r\nName=Jos\xE9\r\n", "José"},
      {"Windows-1252 0x80-0x9F block: euro, curly quotes, S caron",
       "[General]\r\nName=\x80 \x93q\x94 \x8A\r\n", "€ “q” Š"},
      {"Windows-1252 unassigned 0x81 kept as U+0081", "[General]\r\nName=a\x81\r\n", "a\xC2\x81"},
      {"UTF-8 without byte order mark", "[General]\r\nName=José\r\n", "José"},
      {"UTF-8 byte order mark before the first section", "\xEF\xBB\xBF[General]\r\nName=José\r\n",
       "José"},
  };
  for (const Row& row : rows) {
    WriteBytes(row.bytes);
    EXPECT_EQ(ProfileFile(Path()).WinGetPrivateProfileString("General", "Name", "DEFAULT"),
              row.expected)
        << row.label;
  }
}

TEST_F(ProfileFileTest, FilesWithoutEntriesGiveTheDefault) {
  // A fixed seed gives the same garbage bytes on every run, so a failure can be repeated.
  std::mt19937 rng(12345);
  std::string garbage(4096, '\0');
  for (char& c : garbage) c = static_cast<char>(rng());
  fs::create_directory(dir_ / "folder.ini");
  struct Row {
    const char* label;
    const char* name;
    std::string bytes;
    bool create;
  };
  // The NUL row passes an explicit length of 18 so that the embedded NUL stays in the string;
  // without it the constructor would stop at the NUL.
  const Row rows[] = {
      {"missing file", "missing.ini", "", false},
      {"empty file", "empty.ini", "", true},
      {"binary bytes", "garbage.ini", garbage, true},
      {"a folder in place of the file", "folder.ini", "", false},
      {"NUL bytes around the entry", "nul.ini", std::string("[Gen\0eral]\nName=x\n", 18), true},
  };
  for (const Row& row : rows) {
    if (row.create) WriteBytes(row.bytes, row.name);
    ProfileFile ini(Path(row.name));
    EXPECT_EQ(ini.WinGetPrivateProfileString("General", "Name", "DEFAULT"), "DEFAULT") << row.label;
    // The integer lookup must also fall back to its default, -7, when there is no usable entry.
    EXPECT_EQ(ini.GetPrivateProfileInt("General", "Name", -7), -7) << row.label;
  }
  // A default-constructed instance has no file to read, yet it must still answer with the default
  // rather than fail.
  EXPECT_EQ(ProfileFile().WinGetPrivateProfileString("General", "Name", "D"), "D")
      << "no file name";
}

TEST_F(ProfileFileTest, GetPrivateProfileIntTakesTheLeadingDigits) {
  WriteBytes(
      "[S]\r\nplain=42\r\nblanks=   7\r\ntrailing=12abc\r\nword=abc\r\nempty=\r\n"
      "negative=-5\r\nhuge=99999999999\r\nhugeneg=-99999999999\r\n");
  struct Row {
    const char* key;
    int32_t expected;
  };
  // "word" and "empty" exist but have no leading digits, so they give 0; only the missing key
  // gives the default 380. Values beyond the 32-bit range saturate. The minimum is written as
  // -2147483647 - 1 because 2147483648 does not fit in an int before it is negated.
  const Row rows[] = {
      {"plain", 42},   {"blanks", 7},    {"trailing", 12},     {"word", 0},
      {"empty", 0},    {"negative", -5}, {"huge", 2147483647}, {"hugeneg", -2147483647 - 1},
      {"missing", 380}};
  ProfileFile ini(Path());
  for (const Row& row : rows) {
    // Section "s" matches "[S]", since lookup ignores letter case.
    EXPECT_EQ(ini.GetPrivateProfileInt("s", row.key, 380), row.expected) << row.key;
  }
}

// A write changes only the key's line; everything else stays, with CR LF line ends.
TEST_F(ProfileFileTest, WriteKeepsEveryOtherLine) {
  WriteBytes(
      "; scenario notes\n"
      "\n"
      "[General]\n"
      "Name = Old Name\n"
      "; keep me\n"
      "Extra=kept\n"
      "\n"
      "; trailing comment of General\n"
      "[Tax]\n"
      "Curr Rate=28\n");
  ProfileFile ini(Path());
  ini.WriteEntry("general", "NAME", "José");
  ini.WriteEntry("General", "DOB Owner", "1/5/1950");
  ini.WriteEntry("Distributions", "Dist Yrs", "20");
  ini.WriteEntry("Tax", "Est Rate", "45");
  // The existing line is rewritten as key=value, with no blanks, using the key's case as given. A
  // new key goes after the section's last entry, ahead of its blank line and trailing comment. A
  // new section is appended at the end. Every LF becomes CR LF.
  EXPECT_EQ(ReadBytes(),
            "; scenario notes\r\n"
            "\r\n"
            "[General]\r\n"
            "NAME=José\r\n"
            "; keep me\r\n"
            "Extra=kept\r\n"
            "DOB Owner=1/5/1950\r\n"
            "\r\n"
            "; trailing comment of General\r\n"
            "[Tax]\r\n"
            "Curr Rate=28\r\n"
            "Est Rate=45\r\n"
            "[Distributions]\r\n"
            "Dist Yrs=20\r\n");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"test.ini"}) << "no temporary file left";
}

TEST_F(ProfileFileTest, WriteConvertsWindows1252AndKeepsTheByteOrderMark) {
  WriteBytes("[General]\r\nName=Jos\xE9\r\n");
  ProfileFile(Path()).WriteEntry("General", "Line2", "x");
  // A Windows-1252 file is written back in UTF-8, and the old line changes along with the new one.
  EXPECT_EQ(ReadBytes(), "[General]\r\nName=José\r\nLine2=x\r\n");

  WriteBytes("\xEF\xBB\xBF[General]\nName=José\n");
  ProfileFile(Path()).WriteEntry("General", "Name", "Ana");
  // The leading byte-order mark survives a rewrite, while LF line ends become CR LF.
  EXPECT_EQ(ReadBytes(), "\xEF\xBB\xBF[General]\r\nName=Ana\r\n");
}

TEST_F(ProfileFileTest, EveryWrittenValueReadsBackUnchanged) {
  // Reads trim blanks and strip matching quotes, so leading or trailing blanks and quoted values
  // only come back unchanged if WriteEntry stores them in a form the lookup turns back into the
  // original.
  const std::vector<std::string> values = {
      "150,000", "28.12",      "True",        "False",        "1/5/1950", "José Smith",
      "",        "  leading",  "trailing  ",  "\"quoted\"",   "'single'", "\"",
      "a=b",     "semi;colon", "[not a sec]", "  \"both\"  ", "€",        "tab\tinside"};
  ProfileFile ini(Path("new.ini"));
  for (size_t i = 0; i < values.size(); ++i) {
    ini.WriteEntry("General", "Key" + std::to_string(i), values[i]);
  }
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(ini.WinGetPrivateProfileString("General", "Key" + std::to_string(i), "DEFAULT"),
              values[i])
        << "value [" << values[i] << "]";
  }
  // Overwriting keeps one entry per key.
  ini.WriteEntry("General", "Key0", "200,000");
  EXPECT_EQ(ini.WinGetPrivateProfileString("General", "key0", ""), "200,000");
  // The old value is gone from the bytes on disk, not just hidden by first-occurrence lookup, so
  // the key keeps one line.
  EXPECT_EQ(ReadBytes("new.ini").find("150,000"), std::string::npos);
}

TEST_F(ProfileFileTest, RefusedEntriesWriteNothing) {
  const std::string before = "[General]\r\nName=Pat\r\n";
  struct Row {
    const char* label;
    std::string section, key, value;
  };
  const Row rows[] = {
      {"CR in the value", "General", "Name", "a\rb"},
      {"LF in the value", "General", "Name", "a\nb"},
      {"LF in the key", "General", "Na\nme", "x"},
      {"CR in the section", "Gen\reral", "Name", "x"},
      {"] in the section", "Gen]eral", "Name", "x"},
      {"= in the key", "General", "Na=me", "x"},
      {"key starting with [", "General", "[Name", "x"},
      {"key starting with ;", "General", ";Name", "x"},
      {"empty key", "General", "", "x"},
      {"blank key", "General", "  ", "x"},
      {"NUL in the value", "General", "Name", std::string("a\0b", 3)},
      {"value not UTF-8", "General", "Name", "Jos\xE9"},
  };
  for (const Row& row : rows) {
    // Each refusal is tried both against an existing file and with no file at all. A refused entry
    // must neither change the file nor create one.
    for (const bool exists : {true, false}) {
      if (exists) {
        WriteBytes(before);
      } else {
        fs::remove(Path());
      }
      try {
        ProfileFile(Path()).WriteEntry(row.section, row.key, row.value);
        ADD_FAILURE() << row.label << ": not refused";
      } catch (const ProfileFileError& e) {
        // Every kind of refused input gives the same error number, 5.
        EXPECT_EQ(e.number(), 5) << row.label;
        EXPECT_NE(std::string(e.what()), "") << row.label;
      }
      if (exists) {
        EXPECT_EQ(ReadBytes(), before) << row.label;
      } else {
        EXPECT_FALSE(fs::exists(Path())) << row.label;
      }
    }
    // The last pass removed the file, so an empty folder also shows that no temporary file was
    // left by either pass.
    EXPECT_EQ(FolderEntries().size(), 0u) << row.label;
  }
}

TEST_F(ProfileFileTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  const std::string before = "[General]\r\nName=Pat\r\n";
  WriteBytes(before);
  // Let the temporary file grow no larger than a few bytes: its write fails half way.
  struct rlimit old_limit {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
  // process.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old_limit;
  // Eight bytes is below the size of the rewritten file, so its write is cut off part way.
  small.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  int number = 0;
  try {
    ProfileFile(Path()).WriteEntry("General", "Name", "A much longer name than before");
  } catch (const ProfileFileError& e) {
    number = e.number();
  }
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  // If nothing was thrown, number stays 0 and this check fails.
  EXPECT_EQ(number, 75);
  EXPECT_EQ(ReadBytes(), before);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"test.ini"});
}

TEST_F(ProfileFileTest, UnwritablePlacesGivePathFileAccessError) {
  fs::create_directory(dir_ / "folder.ini");
  struct Row {
    const char* label;
    std::string file;
  };
  const Row rows[] = {
      {"folder does not exist", Path("no such folder/x.ini")},
      {"a folder in place of the file", Path("folder.ini")},
      {"no file name", ""},
  };
  for (const Row& row : rows) {
    try {
      ProfileFile(row.file).WriteEntry("General", "Name", "x");
      ADD_FAILURE() << row.label << ": no error";
    } catch (const ProfileFileError& e) {
      EXPECT_EQ(e.number(), 75) << row.label;
    }
  }
  // The failed write left the folder standing in for the file exactly as it was, with nothing
  // created inside it.
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.ini"));
  EXPECT_TRUE(fs::is_empty(dir_ / "folder.ini"));

  // A folder without write permission takes no new file, but its existing file is written
  // in place, as an editor writes it (permissions are not enforced for the superuser).
  if (::geteuid() != 0) {
    const std::string before = "[General]\r\nName=Pat\r\n";
    WriteBytes(before);
    // With read and execute only, the folder can still be listed and its files opened, but no
    // entry can be created in it.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    int number = 0;
    try {
      ProfileFile(Path("new.ini")).WriteEntry("General", "Name", "x");
    } catch (const ProfileFileError& e) {
      number = e.number();
    }
    EXPECT_EQ(number, 75);
    ProfileFile(Path()).WriteEntry("General", "Name", "Ana");
    // Write permission is restored before reading and before TearDown, which could not otherwise
    // remove the folder's entries.
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(), "[General]\r\nName=Ana\r\n");
    std::vector<std::string> entries = FolderEntries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"folder.ini", "test.ini"}));

    // A file marked read-only.
    WriteBytes(before);
    // The folder is writable again, so this refusal comes from the file's own mode: the writer
    // must not get round it by renaming a new file over it.
    fs::permissions(Path(), fs::perms::owner_read);
    number = 0;
    try {
      ProfileFile(Path()).WriteEntry("General", "Name", "x");
    } catch (const ProfileFileError& e) {
      number = e.number();
    }
    EXPECT_EQ(number, 75);
    EXPECT_EQ(ReadBytes(), before);
  }
}

TEST_F(ProfileFileTest, WriteReplacesTheLinkedFileAndKeepsItsPermissions) {
  WriteBytes("[General]\r\nName=Pat\r\n", "real.ini");
  const auto perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(Path("real.ini"), perms);
  fs::create_symlink(dir_ / "real.ini", dir_ / "link.ini");
  ProfileFile(Path("link.ini")).WriteEntry("General", "Name", "Ana");
  // The write goes through the link: the link stays a link, while the target gets the new bytes
  // and keeps its permission bits.
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.ini"));
  EXPECT_EQ(ReadBytes("real.ini"), "[General]\r\nName=Ana\r\n");
  EXPECT_EQ(fs::status(Path("real.ini")).permissions(), perms);
}

// The file is read once: a file changed on disk between two reads of one instance still
// answers from the first version, so a reader never mixes two versions; a new instance sees
// the new file, and an instance's own write becomes its snapshot.
TEST_F(ProfileFileTest, ReadsAnswerFromOneSnapshot) {
  WriteBytes("[General]\r\nName=Old\r\nCity=Old town\r\n");
  ProfileFile ini(Path());
  EXPECT_EQ(ini.WinGetPrivateProfileString("General", "Name", ""), "Old");
  WriteBytes("[General]\r\nName=New\r\nCity=New town\r\n");
  EXPECT_EQ(ini.WinGetPrivateProfileString("General", "City", ""), "Old town");
  EXPECT_EQ(ProfileFile(Path()).WinGetPrivateProfileString("General", "City", ""), "New town");

  ProfileFile writer(Path());
  // Read returns the number of bytes it took, here the whole file.
  EXPECT_EQ(writer.Read(), ReadBytes().size());
  // The write applies to the file as it is on disk now, not to the snapshot.
  WriteBytes("[General]\r\nName=Newer\r\n");
  writer.WriteEntry("General", "City", "Capital");
  EXPECT_EQ(ReadBytes(), "[General]\r\nName=Newer\r\nCity=Capital\r\n");
  // After the write, the instance's snapshot holds the written content, so it sees "Newer" from
  // the disk as it was at write time.
  EXPECT_EQ(writer.WinGetPrivateProfileString("General", "Name", ""), "Newer");
}

// A file up to the size limit is read; a larger one, or anything but a regular file, is
// refused at once: Read names the reason, a plain read gives the default, and a write leaves
// the thing in the file's place as it was.
TEST_F(ProfileFileTest, OnlyRegularFilesUpToTheLimitAreRead) {
  const std::string entry = "[General]\nName=Found\n";
  // Of the filler's semicolons and LF, entry plus filler is one byte over kMaxProfileFileBytes.
  // Dropping the first filler byte makes limit.ini exactly at the limit. With the 21-byte entry,
  // over.ini is kMax + 1 bytes and limit.ini is kMax. The filler is a comment line, so it adds no
  // entries.
  const std::string limit_file =
      std::string(shared_utility::kMaxProfileFileBytes - entry.size(), ';') + "\n";
  WriteBytes(entry + limit_file.substr(1), "limit.ini");
  WriteBytes(entry + limit_file, "over.ini");
  fs::create_directory(dir_ / "folder.ini");
  ASSERT_EQ(::mkfifo(Path("fifo.ini").c_str(), 0600), 0);
  // A link to a device stands for a name that resolves to a file that is not regular.
  fs::create_symlink("/dev/null", dir_ / "device.ini");
  fs::create_symlink(dir_ / "limit.ini", dir_ / "link.ini");
  EXPECT_EQ(ProfileFile(Path("limit.ini")).WinGetPrivateProfileString("General", "Name", ""),
            "Found");
  EXPECT_EQ(ProfileFile(Path("link.ini")).WinGetPrivateProfileString("General", "Name", ""),
            "Found");

  for (const char* name : {"over.ini", "folder.ini", "fifo.ini", "device.ini", "gone.ini"}) {
    ProfileFile ini(Path(name));
    try {
      ini.Read();
      ADD_FAILURE() << name << ": read";
    } catch (const ProfileFileError& e) {
      // A missing file gives 53; everything else refused here gives 75. The message names the file
      // either way.
      EXPECT_EQ(e.number(), std::string(name) == "gone.ini" ? 53 : 75) << name;
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
    // After Read has thrown, a plain lookup on the same instance still answers with the default
    // instead of throwing.
    EXPECT_EQ(ini.WinGetPrivateProfileString("General", "Name", "DEFAULT"), "DEFAULT") << name;
    // A write to a missing file would create it, so only the names that must be refused are
    // written to.
    if (std::string(name) == "gone.ini") continue;
    try {
      ProfileFile(Path(name)).WriteEntry("General", "Name", "x");
      ADD_FAILURE() << name << ": written";
    } catch (const ProfileFileError& e) {
      EXPECT_EQ(e.number(), 75) << name;
    }
  }
  // over.ini keeps its full size, so the refused write did not touch it.
  EXPECT_EQ(fs::file_size(Path("over.ini")), entry.size() + limit_file.size());
  EXPECT_EQ(fs::status(Path("fifo.ini")).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.ini"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "device.ini"));
}

}  // namespace
