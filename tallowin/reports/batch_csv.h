#pragma once
// The summary of a batch of scenario files as a CSV file (RFC 4180, UTF-8 without a byte
// order mark, CR LF line ends, a header row): one row per file, in the batch's order.
//
// Columns: "File" (the file's name in its folder), "Owner", "Status" ("OK", "Not read",
// "Old version", "Input check failed", "Calculation failed", "Not run"), "Message" (why a
// file has no figures; empty when it has them), "RothCashflow", "RegularCashflow",
// "RothNPV", "RegularNPV", "Difference" (Roth NPV minus regular NPV), "BreakEvenRate" (the
// break-even tax rate in retirement as a rate is written, "27.35"; empty when there is
// none), "BreakEven" (the sentence that gives the rate or says why there is none) and
// "Notes" (the scenario's plausibility notes, one sentence after another; empty when there
// are none, or when the file gave no scenario).
// Amounts are plain numbers with no group separators; a row without figures leaves them
// empty. Text fields are quoted and neutralised as in every CSV file of the program.
#include <string>
#include <vector>

#include "corvessa/batch.h"
#include "reports/csv_text.h"

namespace tallowin {

// The header row's names, in column order.
const std::vector<std::string>& BatchCsvColumns();

// One file's row, ended with CR LF; `file` is what the File column says.
std::string BatchCsvRow(const std::string& file, const corvessa::BatchRow& row);

}  // namespace tallowin
