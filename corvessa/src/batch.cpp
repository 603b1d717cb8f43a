// A batch of scenario files, one scenario per file on the pool's threads.
#include "corvessa/batch.h"

#include <optional>
#include <string>

#include "corvessa/error.h"
#include "corvessa/owner.h"
#include "corvessa/results.h"

namespace corvessa {
namespace {

void Fail(BatchRow& row, BatchStatus status, int32_t number, std::string message) {
  row.status = status;
  row.error_number = number;
  row.message = std::move(message);
}

// Reads the row's file into `owner`; false (and the row says why) when it gives no scenario.
// A file of the 1998 version is a row of its own, and no box is shown from the pool's
// threads.
bool ReadRow(BatchRow& row, Owner& owner) {
  try {
    const bool read = owner.Load(row.file, OldVersionNotice::kQuiet);
    row.owner_name = owner.OwnerName();
    if (!read) Fail(row, BatchStatus::kOldVersion, 0, TrimmedForm(OldVersionFileMessage(row.file)));
    return read;
  } catch (const Error& e) {  // Load passes every failure on as a numbered error
    row.owner_name = owner.OwnerName();
    Fail(row, BatchStatus::kNotRead, e.number(),
         e.detail().empty()
             ? "The file cannot be read: " + std::string(StandardDescription(e.number()))
             : e.detail());
    return false;
  }
}

void RunRow(BatchRow& row, const InputCheck& check, const ScenarioNotes& notes) {
  Owner owner;
  if (!ReadRow(row, owner)) return;
  // Whatever fails after the file was read, the notes and the checks included, is this row's
  // failure, never the batch's.
  try {
    if (notes) row.notes = notes(owner);
    if (check) {
      if (std::optional<std::string> message = check(owner)) {
        Fail(row, BatchStatus::kCheckFailed, 0, std::move(*message));
        return;
      }
    }
  } catch (...) {
    const int32_t number = ErrorNumberInFlight();
    Fail(row, BatchStatus::kCheckFailed, number,
         "The input checks fail: " + std::string(StandardDescription(number)));
    return;
  }
  try {
    owner.Calculate();
    if (std::optional<std::string> why = NoAnalysisYearsReason(owner)) {
      Fail(row, BatchStatus::kCalculationFailed, 0, std::move(*why));
      return;
    }
    const IraSummary& roth = *owner.oSummaryRoth();
    const IraSummary& regular = *owner.oSummaryRegular();
    row.roth_cashflow = Currency::FromText(roth.Cashflow());
    row.regular_cashflow = Currency::FromText(regular.Cashflow());
    row.roth_npv = Currency::FromText(roth.NPV());
    row.regular_npv = Currency::FromText(regular.NPV());
    row.cashflow_difference = row.roth_cashflow - row.regular_cashflow;
    row.npv_difference = row.roth_npv - row.regular_npv;
  } catch (...) {
    const int32_t number = ErrorNumberInFlight();
    row.roth_cashflow = row.regular_cashflow = row.cashflow_difference = Currency();
    row.roth_npv = row.regular_npv = row.npv_difference = Currency();
    Fail(row, BatchStatus::kCalculationFailed, number, CalculationFailureReason(number));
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

std::vector<BatchRow> RunBatch(const std::vector<std::string>& files, const WhatIfRun& run,
                               const ScenarioNotes& notes) {
  std::vector<BatchRow> rows(files.size());
  for (size_t i = 0; i < files.size(); ++i) rows[i].file = files[i];
  RunWhatIfTasks(
      rows.size(), [&](size_t index) { RunRow(rows[index], run.check, notes); }, run);
  for (BatchRow& row : rows) {
    if (row.status == BatchStatus::kNotRun) row.message = "The batch was stopped first.";
  }
  return rows;
}

}  // namespace corvessa
