#include "shared_utility/error_reporter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <iostream>
#include <string_view>

#include "shared_utility/file_io.h"

namespace shared_utility {
namespace {

constexpr std::string_view kSaveQuestion =
    "Do you want to save your data before the program shuts down?";

// Each line break (CR LF, CR or LF) of `text` replaced by `separator`.
std::string ReplaceLineBreaks(std::string_view text, std::string_view separator) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += separator;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  const size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return std::string(buffer, n);
}

// One line of the error log. The log is a convenience: when it cannot be written the
// failure is still reported, so write errors are ignored.
void AppendToLog(const std::string& log_file, int32_t number, const std::string& description,
                 const std::string& location) {
  if (log_file.empty()) return;
  std::string line = Timestamp() + " Error " + std::to_string(number) + ": " +
                     ReplaceLineBreaks(description, " | ") +
                     " | Location: " + ReplaceLineBreaks(location, " | ") + "\n";
  // Only a regular file (or a new one) takes the line: a FIFO or a device in the log's place
  // is passed over, never opened in a way that waits.
  struct stat info {};
  if (::stat(log_file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return;
  const int fd = ::open(log_file.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    // One write of the whole line: lines of several runs never interleave.
    (void)WriteAll(fd, line);
  }
  ::close(fd);
}

}  // namespace

ErrorReporter::ErrorReporter() : err_(&std::cerr) {}

std::string ErrorReporter::FormatReport(int32_t number, const std::string& description,
                                        const std::string& location) {
  return "Error Number: " + std::to_string(number) + "\n" +
         "Description: " + ReplaceLineBreaks(description, "\n") + "\n" +
         "Location: " + ReplaceLineBreaks(location, "\n");
}

void ErrorReporter::ReportError(int32_t number, const std::string& description,
                                const std::string& location, const std::string& title,
                                bool& save_first) {
  const std::string text = FormatReport(number, description, location);
  if (prompt_) {
    save_first = prompt_(title, text + "\n\n" + std::string(kSaveQuestion));
    return;
  }
  if (err_) *err_ << title << ": " << text << std::endl;
  save_first = false;
}

void ErrorReporter::ReportErrorAndContinue(int32_t number, const std::string& description,
                                           const std::string& location, const std::string& title) {
  const std::string text = FormatReport(number, description, location);
  if (notice_) {
    notice_(title, text);
  } else if (err_) {
    *err_ << title << ": " << text << std::endl;
  }
}

void ErrorReporter::ReportErrorLogged(int32_t number, const std::string& description,
                                      const std::string& location, bool silent,
                                      const std::string& log_file, const std::string& title,
                                      bool& save_first) {
  AppendToLog(log_file, number, description, location);
  if (silent) {
    // Nobody is there to answer: report on the error stream and never wait.
    if (err_) *err_ << title << ": " << FormatReport(number, description, location) << std::endl;
    save_first = false;
    return;
  }
  ReportError(number, description, location, title, save_first);
}

}  // namespace shared_utility
