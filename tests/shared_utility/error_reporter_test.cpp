/*
 * Checks how ErrorReporter turns an error number, a description and a CR-separated location into
 * text, and where that text goes. FormatReport builds the report. ReportError hands it to a prompt
 * callback, which answers whether to save first; without a prompt it writes the report to the
 * error stream and answers no. ReportErrorAndContinue uses a notice callback or the stream, and
 * ReportErrorLogged also appends one timestamped line to a log file. Each test gets a fresh
 * reporter whose error stream is captured in a string.
 */
#include "shared_utility/error_reporter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using shared_utility::ErrorReporter;

// A failure of Load reached through the file command: location, CR, the source trail.
const std::string kLocation = "File Operations.Open File\rCorvessa.Load\rCorvessa.Fetch\rCorvessa";

// The directory name carries the process id so that separate test runs do not share it; it is
// removed after each test, so every test starts with an empty one.
class ErrorReporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("error_reporter_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    reporter_.setErrorStream(&err_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Lines come back without their newlines, and a log that cannot be opened gives an empty list.
  std::vector<std::string> LogLines(const fs::path& log) const {
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path dir_;
  std::ostringstream err_;
  ErrorReporter reporter_;
};

TEST_F(ErrorReporterTest, ReportShowsNumberDescriptionAndEachPartOfTheLocation) {
  // Each CR in the location becomes a newline, so every part of the location sits on its own line.
  EXPECT_EQ(ErrorReporter::FormatReport(53, "File not found", kLocation),
            "Error Number: 53\n"
            "Description: File not found\n"
            "Location: File Operations.Open File\nCorvessa.Load\nCorvessa.Fetch\nCorvessa");
}

TEST_F(ErrorReporterTest, PromptAnswerIsReturnedAndNothingGoesToTheErrorStream) {
  for (const bool answer : {true, false}) {
    std::string seen_title, seen_text;
    reporter_.setPrompt([&](const std::string& title, const std::string& text) {
      seen_title = title;
      seen_text = text;
      return answer;
    });
    // Starting from the opposite of the answer proves that ReportError wrote save_first rather
    // than leaving it as it was.
    bool save_first = !answer;
    reporter_.ReportError(380, "Invalid property value", "Reports.RouteOutput\rTallowin",
                          "Vantrell", save_first);
    EXPECT_EQ(save_first, answer);
    EXPECT_EQ(seen_title, "Vantrell");
    EXPECT_EQ(seen_text, ErrorReporter::FormatReport(380, "Invalid property value",
                                                     "Reports.RouteOutput\rTallowin") +
                             "\n\nDo you want to save your data before the program shuts down?");
  }
  EXPECT_EQ(err_.str(), "");
}

TEST_F(ErrorReporterTest, WithoutPromptTheReportGoesToTheErrorStreamAndNothingIsSaved) {
  bool save_first = true;
  reporter_.ReportError(13, "Type mismatch", "MainMod.IsSilent\rTallowin", "Vantrell", save_first);
  // With no prompt set, save_first comes back false even though it went in true.
  EXPECT_FALSE(save_first);
  EXPECT_EQ(err_.str(),
            "Vantrell: " +
                ErrorReporter::FormatReport(13, "Type mismatch", "MainMod.IsSilent\rTallowin") +
                "\n");
}

TEST_F(ErrorReporterTest, ContinueUsesTheNoticeOrTheErrorStream) {
  reporter_.ReportErrorAndContinue(6, "Overflow", "ControlExtend.TextChg\rTallowin", "Vantrell");
  EXPECT_NE(err_.str().find("Vantrell: Error Number: 6\n"), std::string::npos) << err_.str();
  std::string seen;
  reporter_.setNotice(
      [&](const std::string& title, const std::string& text) { seen = title + "|" + text; });
  // Emptying the capture shows that once a notice is set, the report goes only to the notice.
  err_.str("");
  reporter_.ReportErrorAndContinue(6, "Overflow", "ControlExtend.TextChg\rTallowin", "Vantrell");
  EXPECT_EQ(seen, "Vantrell|" + ErrorReporter::FormatReport(6, "Overflow",
                                                            "ControlExtend.TextChg\rTallowin"));
  EXPECT_EQ(err_.str(), "");
}

TEST_F(ErrorReporterTest, LoggedReportAppendsOneLinePerFailure) {
  const fs::path log = dir_ / "QVL_err.log";
  { std::ofstream(log) << "earlier line\n"; }
  int prompts = 0;
  reporter_.setPrompt([&](const std::string&, const std::string&) {
    ++prompts;
    return true;
  });
  bool save_first = false;
  reporter_.ReportErrorLogged(53, "File not found", kLocation, false, log.string(), "Vantrell",
                              save_first);
  EXPECT_TRUE(save_first) << "interactive: the prompt's answer";
  // This call is silent while the same prompt is still set: the report goes to the error stream
  // and save_first is cleared.
  reporter_.ReportErrorLogged(10002, "KPX IRA Owner Object\r\nsecond line", "MainMod.RunSilent",
                              true, log.string(), "Vantrell", save_first);
  EXPECT_FALSE(save_first) << "silent: never save";
  EXPECT_EQ(prompts, 1) << "silent never prompts";
  EXPECT_NE(err_.str().find("Vantrell: Error Number: 10002"), std::string::npos) << err_.str();

  const std::vector<std::string> lines = LogLines(log);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "earlier line");
  const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d .*)");
  EXPECT_TRUE(std::regex_match(lines[1], stamp)) << lines[1];
  // The stamp matched above is 19 characters plus a space, so substr(20) leaves only the entry;
  // each CR in the location becomes " | ".
  EXPECT_EQ(lines[1].substr(20),
            "Error 53: File not found | Location: File Operations.Open File | Corvessa.Load | "
            "Corvessa.Fetch | Corvessa");
  // A CR LF inside the description is joined the same way, so each failure stays on one line.
  EXPECT_EQ(lines[2].substr(20),
            "Error 10002: KPX IRA Owner Object | second line | Location: MainMod.RunSilent");
}

TEST_F(ErrorReporterTest, LogThatCannotBeWrittenOrIsNotNamedIsSkipped) {
  bool save_first = true;
  // No log name: nothing is written anywhere but the error stream.
  reporter_.ReportErrorLogged(5, "Invalid procedure call or argument", "x", true, "", "Vantrell",
                              save_first);
  EXPECT_FALSE(save_first);
  // An empty log name writes nothing into the directory.
  EXPECT_TRUE(fs::is_empty(dir_));
  // A folder, a FIFO (an ordinary open would wait for a reader for ever) or a link to a
  // device in place of the log, and a log in a folder that does not exist.
  fs::create_directory(dir_ / "QVL_err.log");
  ASSERT_EQ(::mkfifo((dir_ / "fifo.log").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", dir_ / "device.log");
  for (const fs::path& log : {dir_ / "QVL_err.log", dir_ / "fifo.log", dir_ / "device.log",
                              dir_ / "missing" / "QVL_err.log"}) {
    err_.str("");
    save_first = true;
    reporter_.ReportErrorLogged(5, "Invalid procedure call or argument", "x", true, log.string(),
                                "Vantrell", save_first);
    EXPECT_FALSE(save_first) << log;
    EXPECT_NE(err_.str().find("Error Number: 5"), std::string::npos) << log;
  }
  // The reporter creates no missing folder and leaves the FIFO in place rather than replacing it
  // with a regular file.
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  EXPECT_EQ(fs::status(dir_ / "fifo.log").type(), fs::file_type::fifo);
}

}  // namespace
