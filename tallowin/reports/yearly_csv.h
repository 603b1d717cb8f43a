#pragma once
// The yearly results of a calculated scenario as a CSV file (RFC 4180, UTF-8 without a byte
// order mark, CR LF line ends, a header row).
//
// Layout: one row per year and alternative (Record "Year"; the regular alternative's years
// first, then the Roth's), then one row per alternative's summary (Record "Summary", with
// only Owner, Alternative, Cashflow and NPV filled), then one last row for the break-even
// tax rate in retirement (Record "BreakEven", with only Owner, Alternative, BreakEvenRate and
// BreakEven filled: the rate as a rate is written, "27.35" for 27.35 %, with Alternative
// naming the alternative ahead above it, "Roth" or "Regular", both empty when there is no
// such rate; and the sentence that gives the rate or says why there is none). The last two
// columns are the break-even row's alone, so that every other column holds one kind of value
// (a program reading Cashflow and NPV reads numbers). Every row has every column and names
// the scenario's owner, so rows of several scenarios can be put together. Amounts are plain
// numbers with a "." for decimals and no group separators ("-2000", "1234.5"); PresentValue
// is the year's net cash flow discounted at the cost of capital, as the NPV sums it. A text
// field starting with "=", "+", "-", "@", a tab or a CR gets a "'" in front, so that a
// spreadsheet does not take it for a formula; numbers, negative ones included, are written
// as numbers.
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "corvessa/break_even.h"
#include "corvessa/owner.h"
#include "corvessa/results.h"
#include "reports/csv_text.h"

namespace tallowin {

// The header row's names, in column order.
const std::vector<std::string>& YearlyCsvColumns();

// "Roth" or "Regular", as the file names an alternative.
std::string AlternativeName(corvessa::eIraType type);

// One year's record of one alternative (at `index` from 1 in its collection) as the file
// gives it, from Year to PresentValue (the columns after Record, Owner and Alternative): each
// value's plain text and whether it is a number.
std::vector<corvessa::StoredAmount::Plain> YearRecordValues(const corvessa::Owner& owner,
                                                            const corvessa::IraAnnualResult& record,
                                                            int32_t index);

// The whole file's text for a calculated scenario.
std::string YearlyResultsCsv(const corvessa::Owner& owner);
// The same text handed to `sink` a row at a time, so that memory holds one row, with the last
// row's break-even search already done.
void YearlyResultsCsv(const corvessa::Owner& owner, const CsvSink& sink,
                      const corvessa::BreakEven& break_even);

// The break-even row's search, some thirty calculations of the scenario (a while on a long
// span), started on a thread of its own from a copy of the scenario made here: it runs while
// the caller goes on calculating and writing the reports.
std::future<corvessa::BreakEven> StartBreakEvenSearch(const corvessa::Owner& owner);

// Streams the text into the new content of `file_name` and puts it in place (WriteCsvFile);
// only a regular file (or a missing one) is replaced. A failure raises error 75 (path/file
// access) with the file name and the reason.
void WriteYearlyResultsCsv(const corvessa::Owner& owner, const std::string& file_name);
void WriteYearlyResultsCsv(const corvessa::Owner& owner, const std::string& file_name,
                           const corvessa::BreakEven& break_even);

}  // namespace tallowin
