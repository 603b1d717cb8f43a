// The yearly results CSV as a data frame reads it: every column holds one kind of value, so
// that Cashflow and NPV read as numbers; the break-even rate and its sentence have columns of
// their own at the end, empty in every other row.
#include <gtest/gtest.h>

#include <charconv>
#include <set>
#include <string>
#include <vector>

#include "corvessa/owner.h"
#include "csv_reader.h"
#include "reports/yearly_csv.h"

namespace tallowin {
namespace {

using test::CsvRecord;

bool IsNumber(const std::string& field) {
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size();
}

TEST(YearlyCsvColumnsTest, EachColumnHoldsOneKindOfValue) {
  // The columns of text; every other one is a number or empty.
  const std::set<std::string> kText = {"Record", "Owner", "Alternative", "BreakEven"};
  for (const char* example :
       {"rollover_ira_funds_penalty.qvl", "contributions_fixed_withdrawal.qvl",
        "rollover_2010_spread.qvl", "rollover_outside_money.qvl"}) {
    SCOPED_TRACE(example);
    corvessa::Owner owner;
    owner.Load(std::string(VANTRELL_SOURCE_DIR "/examples/") + example);
    owner.Calculate();
    const std::vector<CsvRecord> rows = test::ParseCsv(YearlyResultsCsv(owner));
    const CsvRecord& header = rows.at(0);
    ASSERT_GE(header.size(), 4u);
    EXPECT_EQ(header[header.size() - 4], "Cashflow");
    EXPECT_EQ(header[header.size() - 3], "NPV");
    EXPECT_EQ(header[header.size() - 2], "BreakEvenRate");
    EXPECT_EQ(header.back(), "BreakEven");
    for (size_t r = 1; r < rows.size(); ++r) {
      const CsvRecord& row = rows[r];
      ASSERT_EQ(row.size(), header.size());
      const bool break_even = row[0] == "BreakEven";
      EXPECT_EQ(break_even, r + 1 == rows.size()) << "the break-even row comes last";
      for (size_t c = 0; c < row.size(); ++c) {
        if (!kText.count(header[c])) {
          EXPECT_TRUE(row[c].empty() || IsNumber(row[c])) << header[c] << " of row " << r;
        }
        // The break-even columns are that row's alone; it fills nothing else but its names.
        const bool own = c < 3 || header[c] == "BreakEvenRate" || header[c] == "BreakEven";
        if (break_even ? !own : c >= header.size() - 2) {
          EXPECT_EQ(row[c], "") << header[c] << " of row " << r;
        }
      }
      if (break_even) {
        EXPECT_NE(row.back(), "");
      }
    }
  }
}

}  // namespace
}  // namespace tallowin
