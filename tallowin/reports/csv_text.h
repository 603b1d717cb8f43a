#pragma once
// Fields and rows of the program's CSV files (RFC 4180, UTF-8, CR LF line ends).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shared_utility/file_io.h"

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

// Streams the rows into the new content of `file` (opened, not yet put in place; see
// shared_utility::ReplacedFile), so that a run puts it in place together with its other
// files. An exception from `rows` is passed on. A failure raises error 75 (path/file access)
// from `source`, described as "`what` could not be written to FILE: " and the reason.
void WriteCsvRows(shared_utility::ReplacedFile& file, const CsvRows& rows,
                  const std::string& source, const std::string& what);
// The same for the text of the standard output (a "-" name).
void WriteCsvRows(shared_utility::StandardOutput& file, const CsvRows& rows,
                  const std::string& source, const std::string& what);

// Opens `file_name`, streams the rows into its new content and puts it in place
// (shared_utility::ReplacedFile): the file keeps its owner, permissions, ACLs and links, and
// is the old one or the whole new one, even when the program is killed, except where it must
// be written in place; only a regular file (or a missing one) is replaced. An exception from
// `rows` leaves the old file and is passed on. A failure raises error 75 as WriteCsvRows.
void WriteCsvFile(const std::string& file_name, const CsvRows& rows, const std::string& source,
                  const std::string& what);

}  // namespace tallowin
