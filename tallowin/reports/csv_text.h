#pragma once
// Fields and rows of the program's CSV files (RFC 4180, UTF-8, CR LF line ends).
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

}  // namespace tallowin
