/*
 * Builds the text of CSV fields and rows, and streams caller-supplied rows into a file or the
 * standard output. Both WriteCsvRows overloads and WriteCsvFile end in one buffered write. A
 * failed flush, like a failed open or commit, is raised as error 75 with the file's name and the
 * reason.
 */
#include "reports/csv_text.h"

#include "corvessa/error.h"
#include "shared_utility/file_io.h"

namespace tallowin {

std::string CsvTextField(std::string_view text) {
  // The check is made on the raw text, so "-3" becomes "'-3". The apostrophe is added before the
  // quoting test and so lands inside any quotes.
  const bool formula =
      !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
  std::string value;
  value.reserve(text.size() + 1);
  if (formula) value += '\'';
  value += text;
  // A field with none of these characters stays bare, while a"b becomes "a""b".
  if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string CsvRow(const std::vector<std::string>& fields) {
  std::string row;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) row += ',';
    row += fields[i];
  }
  row += "\r\n";
  return row;
}

namespace {

[[noreturn]] void RaiseWriteFailure(const std::string& file_name, const std::string& source,
                                    const std::string& what, const std::string& why) {
  corvessa::Raise(corvessa::err::kPathFileAccess, source,
                  what + " could not be written to " + file_name + ": " + why);
}

// The rows streamed into `fd`, the new content of `name`.
void WriteCsvRowsTo(int fd, const std::string& name, const CsvRows& rows, const std::string& source,
                    const std::string& what) {
  shared_utility::BufferedWriter writer(fd);
  rows([&writer](std::string_view row) { writer.Write(row); });
  // A nonzero result from Flush is the only failure checked here. Its reason adds that the file
  // was left as it was.
  if (const int failure = writer.Flush()) {
    RaiseWriteFailure(name, source, what,
                      name + " cannot be written: " + shared_utility::WriteFailureReason(failure) +
                          "; it was left as it was.");
  }
}

}  // namespace

void WriteCsvRows(shared_utility::ReplacedFile& file, const CsvRows& rows,
                  const std::string& source, const std::string& what) {
  WriteCsvRowsTo(file.fd(), file.name(), rows, source, what);
}

void WriteCsvRows(shared_utility::StandardOutput& file, const CsvRows& rows,
                  const std::string& source, const std::string& what) {
  WriteCsvRowsTo(file.fd(), file.name(), rows, source, what);
}

void WriteCsvFile(const std::string& file_name, const CsvRows& rows, const std::string& source,
                  const std::string& what) {
  shared_utility::ReplacedFile file;
  if (const auto failure = file.Open(file_name)) {
    RaiseWriteFailure(file_name, source, what, failure.what);
  }
  WriteCsvRows(file, rows, source, what);
  // The file is put in place only after all rows were written, so an exception from rows never
  // reaches this commit.
  if (const auto failure = shared_utility::CommitFiles({&file})) {
    RaiseWriteFailure(file_name, source, what, failure.what);
  }
}

}  // namespace tallowin
