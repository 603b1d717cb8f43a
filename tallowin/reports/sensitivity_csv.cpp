/*
 * Turns a sensitivity grid into CSV text. The streaming SensitivityGridCsv writes the header from
 * SensitivityCsvColumns, then walks the grid row by row and column by column, handing each
 * finished row to a sink. The string overload collects those rows into one string, and
 * WriteSensitivityGridCsv gives the streaming form to WriteCsvFile. Status words come from
 * WhatIfStatusText.
 */
#include "reports/sensitivity_csv.h"

#include "corvessa/money.h"
#include "reports/csv_text.h"

namespace tallowin {

using corvessa::WhatIfResult;

std::vector<std::string> SensitivityCsvColumns(const corvessa::SensitivityGrid& grid) {
  // A missing axis input falls back to "Across" or "Down", so the header keeps its seven columns
  // either way.
  return {grid.across_input ? std::string(grid.across_input->property) : "Across",
          grid.down_input ? std::string(grid.down_input->property) : "Down",
          "Status",
          "RothNPV",
          "RegularNPV",
          "Difference",
          "Reason"};
}

std::string_view WhatIfStatusText(WhatIfResult::Status status) {
  switch (status) {
    case WhatIfResult::Status::kNotRun:
      return "Not run";
    case WhatIfResult::Status::kCalculated:
      return "OK";
    case WhatIfResult::Status::kCheckFailed:
      return "Input check failed";
    case WhatIfResult::Status::kCalculationFailed:
      return "Calculation failed";
  }
  // Reached only for a status outside the four cases, which is written as "Not run".
  return "Not run";
}

std::string SensitivityGridCsv(const corvessa::SensitivityGrid& grid) {
  std::string out;
  // The lambda appends each row in turn, so the string matches the streamed file byte for byte.
  SensitivityGridCsv(grid, [&out](std::string_view row) { out += row; });
  return out;
}

void SensitivityGridCsv(const corvessa::SensitivityGrid& grid, const CsvSink& sink) {
  std::vector<std::string> header;
  for (const std::string& name : SensitivityCsvColumns(grid)) header.push_back(CsvTextField(name));
  sink(CsvRow(header));
  // Without both inputs no value texts can be made, so a grid missing either one yields a
  // header-only file.
  if (!grid.across_input || !grid.down_input) return;
  // The values of each axis as the scenario would hold them, made once.
  std::vector<std::string> across;
  // The across texts are made once and indexed by column for every row, instead of once per cell.
  for (int64_t value : grid.across_values) {
    across.push_back(corvessa::WhatIfValueText(*grid.across_input, value));
  }
  for (int32_t row = 0; row < grid.Rows(); ++row) {
    const std::string down = corvessa::WhatIfValueText(*grid.down_input, grid.down_values[row]);
    for (int32_t column = 0; column < grid.Columns(); ++column) {
      const WhatIfResult& cell = grid.Cell(row, column);
      // Only a calculated cell has figures; any other cell leaves the three amount fields empty,
      // while its reason is still written, quoted by CsvTextField.
      const bool figures = cell.Calculated();
      sink(CsvRow({across[column], down, std::string(WhatIfStatusText(cell.status)),
                   figures ? cell.roth_npv.Text() : "", figures ? cell.regular_npv.Text() : "",
                   figures ? cell.difference.Text() : "", CsvTextField(cell.reason)}));
    }
  }
}

void WriteSensitivityGridCsv(const corvessa::SensitivityGrid& grid, const std::string& file_name) {
  WriteCsvFile(
      file_name, [&grid](const CsvSink& sink) { SensitivityGridCsv(grid, sink); },
      "Reports.SensitivityGridCsv", "The sensitivity map");
}

}  // namespace tallowin
