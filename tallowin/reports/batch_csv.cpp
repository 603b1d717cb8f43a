/*
 * Turns one batch result into a CSV line matching the twelve header names. Only a calculated file
 * fills the figure columns, and every row ends with its notes.
 */
#include "reports/batch_csv.h"

#include "corvessa/break_even.h"
#include "corvessa/money.h"

namespace tallowin {

using corvessa::BatchStatus;

const std::vector<std::string>& BatchCsvColumns() {
  static const std::vector<std::string> columns = {
      "File",    "Owner",      "Status",     "Message",       "RothCashflow", "RegularCashflow",
      "RothNPV", "RegularNPV", "Difference", "BreakEvenRate", "BreakEven",    "Notes"};
  return columns;
}

std::string BatchCsvRow(const std::string& file, const corvessa::BatchRow& row) {
  std::vector<std::string> fields = {CsvTextField(file), CsvTextField(row.owner_name),
                                     std::string(corvessa::BatchStatusText(row.status)),
                                     CsvTextField(row.message)};
  // The five amounts, then the rate and the sentence, give 4 + 7 = 11 fields before Notes.
  if (row.status == BatchStatus::kCalculated) {
    const bool found = row.break_even.outcome == corvessa::BreakEven::Outcome::kFound;
    for (const corvessa::Currency& amount : {row.roth_cashflow, row.regular_cashflow, row.roth_npv,
                                             row.regular_npv, row.npv_difference}) {
      fields.push_back(amount.Text());
    }
    fields.push_back(found ? corvessa::RateHundredthsText(row.break_even.rate_hundredths) : "");
    fields.push_back(CsvTextField(row.break_even_text));
  } else {
    // A file without figures has its 4 leading fields padded with empty ones to 11, so Notes still
    // lands in column 12.
    fields.resize(BatchCsvColumns().size() - 1);
  }
  std::string notes;
  // Notes ["a.", "b."] become "a. b.", and no notes give an empty field.
  for (const std::string& note : row.notes) notes += (notes.empty() ? "" : " ") + note;
  fields.push_back(CsvTextField(notes));
  return CsvRow(fields);
}

}  // namespace tallowin
