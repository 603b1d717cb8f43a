#include "reports/routing.h"

#include "app/failure_guard.h"
#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "app/ui.h"
#include "app/window_hooks.h"
#include "corvessa/error.h"
#include "reports/run_reports.h"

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

[[noreturn]] void RaiseWriteFailure(const std::string& file_name, const std::string& why) {
  corvessa::Raise(corvessa::err::kPathFileAccess, "Reports.OutputFile",
                  "The reports could not be appended to " + file_name + ": " + why);
}

}  // namespace

ReportSpool::ReportSpool(std::string file_name) : file_name_(std::move(file_name)) {
  open_failure_ = file_.Open(file_name_);
}

void ReportSpool::AppendToFile() {
  if (open_failure_) RaiseWriteFailure(file_name_, open_failure_.what);
  if (const auto failure = shared_utility::CommitFiles({&file_})) {
    RaiseWriteFailure(file_name_, failure.what);
  }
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

void FileDestination::Emit(const std::string& block, int16_t, const ReportHeadings&) {
  spool_->Write(block);
}

void FileDestination::Finish() {
  spool_->Write("\r\n");
  if (own_) own_->AppendToFile();
}

void SetDestinationFactory(DestinationFactory factory) {
  Factory() = std::move(factory);
}

std::unique_ptr<ReportDestination> MakeDestination(OutputMode mode) {
  if (mode != kOutputScreen && mode != kOutputPrinter) {
    return std::make_unique<FileDestination>(Options().OutputFile);
  }
  if (Factory()) {
    if (auto destination = Factory()(mode)) return destination;
  }
  corvessa::Raise(corvessa::err::kInvalidCall, "Reports.MakeDestination",
                  "Reports cannot be shown or printed in this program run.");
}

ReportRun RouteOutput(OutputMode mode) {
  return ReportErrorGuard(
      "Reports.RouteOutput", [&] { return RunReports(mode); }, kStatusOfFailure);
}

std::string CalculationFailed(const std::string& why) {
  return "The calculation of " + Scenario().CurrentFile + " failed: " + why;
}

bool TellOverflow() {
  if (Options().SilentMode || CurrentFailure().number != corvessa::err::kOverflow) return false;
  CurrentUi().MessageBox(
      "WARNING",
      CalculationFailed("an amount or a year is out of range (Overflow). Please check the inputs."),
      Icon::kCritical, Buttons::kOk);
  return true;
}

void TellNoData() {
  CurrentUi().MessageBox("Notice",
                         "No data was entered. Please either use menu "
                         "choice File - New to enter new information or "
                         "File - Open to retrieve data that was "
                         "previously saved.",
                         Icon::kExclamation, Buttons::kOk);
  Windows().ShowMainWindow();
}

void HandleReportFailure(const std::string& location) {
  if (TellOverflow()) return;
  if (CurrentFailure().number == corvessa::err::kIncompleteInformation && !Options().SilentMode) {
    return TellNoData();
  }
  EndThroughRoute(Route::kReportErrorLogged, location, kStatusOfFailure);
}

}  // namespace tallowin
