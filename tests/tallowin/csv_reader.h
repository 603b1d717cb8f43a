#pragma once
// Reading back the program's CSV files in the GoogleTest tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <vector>

namespace tallowin::test {

using CsvRecord = std::vector<std::string>;

// An RFC 4180 reader: quoted fields with doubled quotes, CR LF record ends. Fails the test
// on a bare LF or a record not ended by CR LF.
inline std::vector<CsvRecord> ParseCsv(const std::string& text) {
  std::vector<CsvRecord> rows;
  CsvRecord row;
  std::string field;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      ++i;
      while (i < text.size()) {
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          i += 2;
        } else if (text[i] == '"') {
          ++i;
          break;
        } else {
          field += text[i++];
        }
      }
    }
    if (i < text.size() && text[i] == ',') {
      row.push_back(field);
      field.clear();
      ++i;
    } else if (text.compare(i, 2, "\r\n") == 0) {
      row.push_back(field);
      rows.push_back(row);
      row.clear();
      field.clear();
      i += 2;
    } else if (i < text.size()) {
      EXPECT_NE(text[i], '\n') << "bare LF at " << i;
      field += text[i++];
    }
  }
  EXPECT_TRUE(row.empty() && field.empty()) << "last record not ended by CR LF";
  return rows;
}

// The position of each column of a header row, by name.
inline std::map<std::string, size_t> CsvColumns(const CsvRecord& header) {
  std::map<std::string, size_t> columns;
  for (size_t c = 0; c < header.size(); ++c) columns[header[c]] = c;
  return columns;
}

// A whole number of a CSV file ("-61659"), read by the standard library rather than the
// program's money module; fails the test when the field is anything else.
inline int64_t CsvWholeNumber(const std::string& field) {
  size_t used = 0;
  int64_t value = 0;
  try {
    value = std::stoll(field, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  EXPECT_TRUE(!field.empty() && used == field.size()) << "not a whole number: [" << field << "]";
  return value;
}

}  // namespace tallowin::test
