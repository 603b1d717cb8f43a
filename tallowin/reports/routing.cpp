#include "reports/routing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "corvessa/error.h"
#include "reports/run_reports.h"
#include "shared_utility/file_io.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/ui.h"

namespace tallowin {
namespace {

DestinationFactory& Factory() {
  static DestinationFactory factory;
  return factory;
}

[[noreturn]] void RaiseWriteFailure(const std::string& file_name, int error_number) {
  corvessa::Raise(corvessa::err::kPathFileAccess, "Reports.OutputFile",
                  "The report could not be appended to " + file_name + ": " +
                      std::strerror(error_number) + ".");
}

}  // namespace

void FileDestination::Finish(const std::string& buffer) {
  const std::string text = buffer + "\r\n";
  struct stat before {};
  const bool existed = ::stat(file_name_.c_str(), &before) == 0;
  int fd = ::open(file_name_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) RaiseWriteFailure(file_name_, errno);
  int failure = shared_utility::WriteAll(fd, text);
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) {
    // Only whole reports stay in the file.
    if (existed) {
      (void)::truncate(file_name_.c_str(), before.st_size);
    } else {
      (void)::unlink(file_name_.c_str());
    }
    RaiseWriteFailure(file_name_, failure);
  }
}

void SetDestinationFactory(DestinationFactory factory) {
  Factory() = std::move(factory);
}

std::unique_ptr<ReportDestination> MakeDestination(OutputMode mode) {
  if (mode != kOutputScreen && mode != kOutputPrinter) {
    return std::make_unique<FileDestination>(App().OutputFile);
  }
  if (Factory()) {
    if (auto destination = Factory()(mode)) return destination;
  }
  corvessa::Raise(corvessa::err::kInvalidCall, "Reports.MakeDestination",
                  "Reports cannot be shown or printed in this program run.");
}

std::string PrintOrDisplay(ReportDestination& destination, OutputMode mode, std::string buffer,
                           int16_t n_lines, const std::string& heading1,
                           const std::string& heading2, const std::string& heading3) {
  try {
    switch (mode) {
      case kOutputScreen:
        destination.AppendText(buffer);
        return "";
      case kOutputPrinter:
        destination.PrnManager2(n_lines, heading1, heading2, heading3);
        destination.PrintText(buffer);
        return "";
      default:
        return buffer;
    }
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ReportErrorLoggedRoute("Reports.PrintOrDisplay", ReportFailureStatus());
  }
}

std::string GetPrintLine(int n) {
  std::string rule;
  for (int i = 0; i < n; ++i) rule += "\u2014";
  return rule;
}

std::string RightAlign(const std::string& text, size_t width) {
  if (text.size() >= width) return text.substr(0, width);
  return std::string(width - text.size(), ' ') + text;
}

ReportRun RouteOutput(OutputMode mode) {
  try {
    return RunReports(mode);
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ReportErrorRoute("Reports.RouteOutput", ReportFailureStatus());
  }
}

bool TellOverflow() {
  if (App().SilentMode || CurrentFailure().number != corvessa::err::kOverflow) return false;
  CurrentUi().MessageBox("WARNING",
                         "The calculation of " + App().CurrentFile +
                             " failed: an amount or a year is out of range (Overflow). Please "
                             "check the inputs.",
                         Icon::kCritical, Buttons::kOk);
  return true;
}

void HandleReportFailure(const std::string& location) {
  if (TellOverflow()) return;
  if (CurrentFailure().number == corvessa::err::kIncompleteInformation && !App().SilentMode) {
    CurrentUi().MessageBox("Notice",
                           "No data was entered. Please either use menu "
                           "choice File - New to enter new information or "
                           "File - Open to retrieve data that was "
                           "previously saved.",
                           Icon::kExclamation, Buttons::kOk);
    if (App().ShowMainWindow) App().ShowMainWindow();
    return;
  }
  ReportErrorLoggedRoute(location, ReportFailureStatus());
}

int ReportFailureStatus() {
  return CurrentFailure().number == corvessa::err::kPathFileAccess ? kExitOutputFailed
                                                                   : kExitFailure;
}

}  // namespace tallowin
