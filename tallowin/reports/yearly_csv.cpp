/*
 * Builds the yearly-results CSV of a calculated owner. The streaming YearlyResultsCsv writes the
 * header from YearlyCsvColumns. It then writes a Year row for each record of the regular and then
 * the Roth collection, a Summary row for each alternative, and last the break-even row from
 * BreakEvenRow. Each row has the header's 27 fields. The break-even result is passed in: the forms
 * without it run the search on the spot, while StartBreakEvenSearch runs it on its own thread over
 * a working copy. WriteYearlyResultsCsv gives the streaming form to WriteCsvFile.
 */
#include "reports/yearly_csv.h"

#include <cstdint>

#include "corvessa/break_even.h"
#include "corvessa/c_calcs.h"
#include "corvessa/error.h"
#include "corvessa/money.h"
#include "corvessa/results.h"
#include "corvessa/what_if.h"

namespace tallowin {
namespace {

// A stored amount or year: its plain number, or, should it not be a number, its text.
corvessa::StoredAmount::Plain NumberValue(const std::string& stored) {
  // A numeric text is re-rendered through Currency to get its plain form. Any other text is kept
  // as it is and marked as text, so Field quotes it.
  if (corvessa::IsNumber(stored)) return {corvessa::Currency::FromText(stored).Text(), true};
  return {stored, false};
}

// A value as a CSV field: a number as it is, a text quoted and neutralised.
std::string Field(const corvessa::StoredAmount::Plain& value) {
  // Numbers go out unquoted, so a negative amount is not prefixed as if it were a formula.
  return value.is_number ? value.text : CsvTextField(value.text);
}

// The columns after a year's values: Cashflow and NPV (of the summary rows), BreakEvenRate
// and BreakEven (of the break-even row).
constexpr size_t kTrailingColumns = 4;
// Indices into YearlyCsvColumns: 23 is "Cashflow", 24 "NPV", 25 "BreakEvenRate" and 26
// "BreakEven".
constexpr size_t kCashflowColumn = 23;
constexpr size_t kBreakEvenRateColumn = 25;

// The break-even row: the alternative ahead above the rate, the rate and its sentence (or
// why there is none) in columns of their own.
std::vector<std::string> BreakEvenRow(const corvessa::BreakEven& found, const std::string& name) {
  // The row is sized to the header, so every column this function does not set stays empty.
  std::vector<std::string> row(YearlyCsvColumns().size());
  row[0] = "BreakEven";
  row[1] = name;
  // Only a found rate fills Alternative and BreakEvenRate; any other outcome leaves them empty.
  if (found.outcome == corvessa::BreakEven::Outcome::kFound) {
    // The alternative ahead above the rate; none when both are equal there.
    if (found.above != corvessa::BreakEven::Leader::kEqual) {
      row[2] = AlternativeName(found.above == corvessa::BreakEven::Leader::kRoth
                                   ? corvessa::ROTH
                                   : corvessa::TRADITIONAL);
    }
    row[kBreakEvenRateColumn] = corvessa::RateHundredthsText(found.rate_hundredths);
  }
  // The sentence is written for every outcome, so a row without a rate still says why.
  row[kBreakEvenRateColumn + 1] = CsvTextField(corvessa::BreakEvenSentence(found));
  return row;
}

}  // namespace

std::string AlternativeName(corvessa::eIraType type) {
  return type == corvessa::ROTH ? "Roth" : "Regular";
}

const std::vector<std::string>& YearlyCsvColumns() {
  // The order fixes the column indices used by the constants above; the static vector is built
  // once, on first call.
  static const std::vector<std::string> columns = {"Record",
                                                   "Owner",
                                                   "Alternative",
                                                   "Year",
                                                   "AgeOwner",
                                                   "AgeSpouse",
                                                   "BalanceBeg",
                                                   "Contrib",
                                                   "Income",
                                                   "Distribution",
                                                   "BalanceEnd",
                                                   "NonDedBalanceBeg",
                                                   "NonDedBalanceEnd",
                                                   "IraDeduction",
                                                   "IraDistributionIncome",
                                                   "RolloverIncome",
                                                   "TaxableIncChg",
                                                   "IncTax",
                                                   "EstTax",
                                                   "NonDedDistribution",
                                                   "FinalIRAPayOff",
                                                   "NetCashflow4Yr",
                                                   "PresentValue",
                                                   "Cashflow",
                                                   "NPV",
                                                   "BreakEvenRate",
                                                   "BreakEven"};
  // Keeps Cashflow and NPV directly before BreakEvenRate, so the four trailing columns are exactly
  // the four last names.
  static_assert(kCashflowColumn + 2 == kBreakEvenRateColumn);
  return columns;
}

std::vector<corvessa::StoredAmount::Plain> YearRecordValues(const corvessa::Owner& owner,
                                                            const corvessa::IraAnnualResult& r,
                                                            int32_t index) {
  // The present value is computed here from the record and its position; the index is converted by
  // CheckedInt16 before the call.
  const corvessa::Currency pv =
      corvessa::c_calcs::IRACalcPV(owner, r, corvessa::CheckedInt16(index));
  // Twenty values, for columns 3 through 22 in header order. Year and the ages go through
  // NumberValue; the amounts come already split by the Plain accessors.
  return {NumberValue(r.Yr()),
          NumberValue(r.AgeOwner()),
          NumberValue(r.AgeSpouse()),
          r.PlainBalanceBeg(),
          r.PlainContrib(),
          r.PlainIncome(),
          r.PlainDistribution(),
          r.PlainBalanceEnd(),
          r.PlainNonDedBalanceBeg(),
          r.PlainNonDedBalanceEnd(),
          r.PlainIraDeduction(),
          r.PlainIraDistributionIncome(),
          r.PlainRolloverIncome(),
          r.PlainTaxableIncChg(),
          r.PlainIncTax(),
          r.PlainEstTax(),
          r.PlainNonDedDistribution(),
          r.PlainFinalIRAPayOff(),
          r.PlainNetCashflow4Yr(),
          {pv.Text(), true}};
}

std::string YearlyResultsCsv(const corvessa::Owner& owner) {
  std::string out;
  YearlyResultsCsv(
      owner, [&out](std::string_view row) { out += row; },
      corvessa::FindBreakEvenRetirementRate(owner));
  return out;
}

std::future<corvessa::BreakEven> StartBreakEvenSearch(const corvessa::Owner& owner) {
  // The search reads its own working copy, kept alive by the shared_ptr captured in the lambda, so
  // it does not touch the caller's owner while that owner is still being worked on.
  auto copy = std::make_shared<const corvessa::Owner>(corvessa::WorkingCopy(owner));
  // std::launch::async forces a new thread rather than deferred evaluation. The future's get waits
  // for the result and rethrows any exception from the search.
  return std::async(std::launch::async,
                    [copy] { return corvessa::FindBreakEvenRetirementRate(*copy); });
}

void YearlyResultsCsv(const corvessa::Owner& owner, const CsvSink& out,
                      const corvessa::BreakEven& break_even) {
  std::vector<std::string> header;
  for (const auto& name : YearlyCsvColumns()) header.push_back(CsvTextField(name));
  out(CsvRow(header));
  // The owner name is quoted once and reused in every row.
  const std::string name = CsvTextField(owner.OwnerName());
  for (const auto* records :
       {owner.colAnnualResultsRegular().get(), owner.colAnnualResultsRoth().get()}) {
    // A missing collection is skipped and adds no Year rows.
    if (records == nullptr) continue;
    int32_t index = 0;
    for (const auto& item : *records) {
      const corvessa::IraAnnualResult& r = *item;
      std::vector<std::string> row = {"Year", name, AlternativeName(r.IRAType())};
      // The pre-increment makes the first record's index 1, as YearRecordValues expects.
      for (const auto& value : YearRecordValues(owner, r, ++index)) row.push_back(Field(value));
      // Three leading fields plus twenty values make 23; four empty fields bring the row to the
      // header's 27.
      row.resize(row.size() + kTrailingColumns);
      out(CsvRow(row));
    }
  }
  for (const auto* summary : {owner.oSummaryRegular().get(), owner.oSummaryRoth().get()}) {
    // A missing summary is skipped like a missing collection.
    if (summary == nullptr) continue;
    std::vector<std::string> row(YearlyCsvColumns().size());
    row[0] = "Summary";
    row[1] = name;
    row[2] = AlternativeName(summary->IRAType());
    row[kCashflowColumn] = Field(summary->PlainCashflow());
    row[kCashflowColumn + 1] = Field(summary->PlainNPV());
    out(CsvRow(row));
  }
  out(CsvRow(BreakEvenRow(break_even, name)));
}

void WriteYearlyResultsCsv(const corvessa::Owner& owner, const std::string& file_name) {
  // The search runs before WriteCsvFile starts, so its duration passes before any file is written.
  WriteYearlyResultsCsv(owner, file_name, corvessa::FindBreakEvenRetirementRate(owner));
}

void WriteYearlyResultsCsv(const corvessa::Owner& owner, const std::string& file_name,
                           const corvessa::BreakEven& break_even) {
  // Row by row into the new, still unnamed file: a failing calculation of a present value
  // (an exception) leaves the old file alone.
  WriteCsvFile(
      file_name, [&](const CsvSink& sink) { YearlyResultsCsv(owner, sink, break_even); },
      "Reports.YearlyResultsCsv", "The yearly results");
}

}  // namespace tallowin
