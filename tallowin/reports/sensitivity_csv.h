#pragma once
// A sensitivity map as a CSV file (RFC 4180, UTF-8 without a byte order mark, CR LF line
// ends, a header row): one row per cell, row after row of the map, each with the two input
// values, the cell's status, both NPVs and their difference (Roth minus regular), and why
// the cell has no figures.
//
// The header names the two inputs by their property names ("TaxRateInRetirement", "ROR"),
// then "Status", "RothNPV", "RegularNPV", "Difference", "Reason". An input value is written
// as the scenario would hold it ("27.35" for 27.35 %, "2030", "150000"); amounts are plain
// numbers with no group separators; a cell without figures leaves them empty. The status is
// "OK", "Not run" (the map was stopped first), "Input check failed" or "Calculation failed".
#include <string>
#include <string_view>
#include <vector>

#include "corvessa/sensitivity.h"
#include "reports/csv_text.h"

namespace tallowin {

// The header row's names, in column order.
std::vector<std::string> SensitivityCsvColumns(const corvessa::SensitivityGrid& grid);

// A cell's status as the file writes it.
std::string_view WhatIfStatusText(corvessa::WhatIfResult::Status status);

// The whole file's text.
std::string SensitivityGridCsv(const corvessa::SensitivityGrid& grid);
// The same text handed to `sink` a row at a time.
void SensitivityGridCsv(const corvessa::SensitivityGrid& grid, const CsvSink& sink);

// Writes the file's new content and puts it in place of `file_name` (WriteCsvFile); only a
// regular file (or a missing one) is replaced. A failure raises error 75 (path/file access)
// with the file name and the reason.
void WriteSensitivityGridCsv(const corvessa::SensitivityGrid& grid, const std::string& file_name);

}  // namespace tallowin
