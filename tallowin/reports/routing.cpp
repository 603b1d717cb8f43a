#include "reports/routing.h"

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

ReportSpool*& Active() {
  static ReportSpool* active = nullptr;
  return active;
}

std::string FolderOf(const std::string& file_name) {
  const size_t slash = file_name.rfind('/');
  return slash == std::string::npos ? "." : file_name.substr(0, slash + (slash == 0));
}

[[noreturn]] void RaiseWriteFailure(const std::string& file_name, const std::string& why) {
  corvessa::Raise(corvessa::err::kPathFileAccess, "Reports.OutputFile",
                  "The reports could not be appended to " + file_name + ": " + why);
}

}  // namespace

ReportSpool::ReportSpool(std::string file_name)
    : file_name_(std::move(file_name)), spool_(FolderOf(file_name_)) {}

void ReportSpool::AppendToFile() {
  if (const int failure = spool_.Finish()) RaiseWriteFailure(file_name_, std::strerror(failure));
  const int spool_fd = spool_.fd();
  const auto failure = shared_utility::ReplaceFile(file_name_, [spool_fd](int fd, int old_fd) {
    if (old_fd >= 0) {
      if (const int copy_failure = shared_utility::CopyFileData(old_fd, fd)) return copy_failure;
    }
    if (::lseek(spool_fd, 0, SEEK_SET) < 0) return errno;
    return shared_utility::CopyFileData(spool_fd, fd);
  });
  if (failure) RaiseWriteFailure(file_name_, failure.what);
}

ActiveReportSpool::ActiveReportSpool(ReportSpool& spool) {
  Active() = &spool;
}

ActiveReportSpool::~ActiveReportSpool() {
  Active() = nullptr;
}

FileDestination::FileDestination(std::string file_name) : spool_(Active()) {
  if (!spool_) {
    own_ = std::make_unique<ReportSpool>(std::move(file_name));
    spool_ = own_.get();
  }
}

void FileDestination::AppendText(const std::string& text) {
  spool_->Write(text);
}

void FileDestination::Finish(const std::string& buffer) {
  spool_->Write(buffer);
  spool_->Write("\r\n");
  if (own_) own_->AppendToFile();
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
        if (!destination.Streams()) return buffer;
        destination.AppendText(buffer);
        return "";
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
  switch (CurrentFailure().number) {
    case corvessa::err::kPathFileAccess:
      return kExitOutputFailed;
    case corvessa::err::kOverflow:
    case corvessa::err::kDivisionByZero:
      return kExitCalcFailed;
    default:
      return kExitFailure;
  }
}

}  // namespace tallowin
