#pragma once
// Fields and rows of the program's CSV files (RFC 4180, UTF-8, CR LF line ends).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tallowin {

// A text field: quoted when it holds a comma, a quote, CR or LF (quotes doubled), and with a
// "'" in front when it starts with "=", "+", "-", "@", a tab or a CR, so that a spreadsheet
// does not take it for a formula. Numbers are written as they are, not through this.
std::string CsvTextField(std::string_view text);

// The fields joined by commas, ended with CR LF.
std::string CsvRow(const std::vector<std::string>& fields);

// Where the rows of a CSV file go, one whole row at a time, so that memory holds one row.
using CsvSink = std::function<void(std::string_view row)>;
// Hands every row of a file to the sink.
using CsvRows = std::function<void(const CsvSink& sink)>;

// Streams the rows into a new unnamed file beside `file_name` that then replaces it, so the
// file is either the old one or the whole new one, even when the program is killed; only a
// regular file (or a missing one) is replaced. An exception from `rows` leaves the old file
// and is passed on. A failure raises error 75 (path/file access) from `source`, described
// as "`what` could not be written to FILE: " and the reason.
void WriteCsvFile(const std::string& file_name, const CsvRows& rows, const std::string& source,
                  const std::string& what);

}  // namespace tallowin
