// A batch of scenario files, one scenario per file on the pool's threads.
#include "corvessa/batch.h"

#include <filesystem>
#include <system_error>

#include "corvessa/error.h"
#include "corvessa/owner.h"
#include "corvessa/results.h"
#include "shared_utility/file_io.h"
#include "shared_utility/profile_file.h"

namespace corvessa {
namespace {

void Fail(BatchRow& row, BatchStatus status, int32_t number, std::string message) {
  row.status = status;
  row.error_number = number;
  row.message = std::move(message);
}

// A file of the 1998 version would "load" as the scenario's initial values after a warning
// box; here it is a row of its own, and no box is shown from the pool's threads.
bool IsOldVersionFile(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  return !ec && size <= kOldVersionFileMaxBytes;
}

void RunRow(BatchRow& row, const InputCheck& check) {
  // A file far larger than any scenario is named with the size limit, as a run of one file is.
  if (const shared_utility::FileRead read =
          shared_utility::CheckReadableFile(row.file, shared_utility::kMaxProfileFileBytes);
      read.status == shared_utility::ReadStatus::kTooLarge) {
    Fail(row, BatchStatus::kNotRead, err::kPathFileAccess, read.what);
    return;
  }
  if (IsOldVersionFile(row.file)) {
    Fail(row, BatchStatus::kOldVersion, 0, TrimmedForm(OldVersionFileMessage(row.file)));
    return;
  }
  Owner owner;
  try {
    owner.Load(row.file);
  } catch (const Error& e) {
    row.owner_name = owner.OwnerName();
    Fail(row, BatchStatus::kNotRead, e.number(),
         "The file cannot be read: " + std::string(StandardDescription(e.number())));
    return;
  }
  row.owner_name = owner.OwnerName();
  if (check) {
    if (std::optional<std::string> message = check(owner)) {
      Fail(row, BatchStatus::kCheckFailed, 0, std::move(*message));
      return;
    }
  }
  try {
    owner.Calculate();
    const IraSummary& roth = *owner.oSummaryRoth();
    const IraSummary& regular = *owner.oSummaryRegular();
    row.roth_cashflow = Currency::FromText(roth.Cashflow());
    row.regular_cashflow = Currency::FromText(regular.Cashflow());
    row.roth_npv = Currency::FromText(roth.NPV());
    row.regular_npv = Currency::FromText(regular.NPV());
    row.cashflow_difference = row.roth_cashflow - row.regular_cashflow;
    row.npv_difference = row.roth_npv - row.regular_npv;
  } catch (const Error& e) {
    row.roth_cashflow = row.regular_cashflow = row.cashflow_difference = Currency();
    row.roth_npv = row.regular_npv = row.npv_difference = Currency();
    Fail(row, BatchStatus::kCalculationFailed, e.number(), CalculationFailureReason(e.number()));
    return;
  }
  row.break_even = FindBreakEvenRetirementRate(owner);
  row.break_even_text = BreakEvenSentence(row.break_even);
  row.status = BatchStatus::kCalculated;
}

}  // namespace

std::string_view BatchStatusText(BatchStatus status) {
  switch (status) {
    case BatchStatus::kNotRun:
      return "Not run";
    case BatchStatus::kCalculated:
      return "OK";
    case BatchStatus::kNotRead:
      return "Not read";
    case BatchStatus::kOldVersion:
      return "Old version";
    case BatchStatus::kCheckFailed:
      return "Input check failed";
    case BatchStatus::kCalculationFailed:
      return "Calculation failed";
  }
  return {};
}

std::vector<BatchRow> RunBatch(const std::vector<std::string>& files, const WhatIfRun& run) {
  std::vector<BatchRow> rows(files.size());
  for (size_t i = 0; i < files.size(); ++i) rows[i].file = files[i];
  RunWhatIfTasks(
      rows.size(), [&](size_t index) { RunRow(rows[index], run.check); }, run);
  for (BatchRow& row : rows) {
    if (row.status == BatchStatus::kNotRun) row.message = "The batch was stopped first.";
  }
  return rows;
}

}  // namespace corvessa
