/*
 * Picks where each report run's text goes and collects file output in a spool. MakeDestination
 * gives a FileDestination for every mode other than screen or printer. For those two it uses the
 * installed factory, and raises an invalid-call error when the factory yields nothing. A
 * FileDestination writes into the spool that an ActiveReportSpool has made current, so a silent
 * run's reports are appended together. Without an active spool, it owns one and appends it in
 * Finish.
 */
#include "reports/routing.h"

#include "app/run_options.h"
#include "corvessa/error.h"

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

ReportSpool::ReportSpool(std::string file_name)
    : file_name_(std::move(file_name)),
      to_standard_output_(file_name_ == shared_utility::kStandardOutputName) {
  // The open is attempted now, but its failure is kept until AppendToFile, which raises it before
  // committing anything.
  open_failure_ = to_standard_output_ ? standard_output_.Open() : file_.Open(file_name_);
}

void ReportSpool::AppendToFile() {
  if (open_failure_) RaiseWriteFailure(file_name_, open_failure_.what);
  if (const auto failure = shared_utility::CommitFiles({&file()})) {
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
  // Mode 3, and any value that is neither screen nor printer, writes to the output file.
  if (mode != kOutputScreen && mode != kOutputPrinter) {
    return std::make_unique<FileDestination>(Options().OutputFile);
  }
  if (Factory()) {
    if (auto destination = Factory()(mode)) return destination;
  }
  corvessa::Raise(corvessa::err::kInvalidCall, "Reports.MakeDestination",
                  "Reports cannot be shown or printed in this program run.");
}

}  // namespace tallowin
