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

// A stored amount or year: its plain number, or, should it not be a number, a text field.
std::string NumberField(const std::string& stored) {
  if (corvessa::IsNumber(stored)) return corvessa::Currency::FromText(stored).Text();
  return CsvTextField(stored);
}

// A stored amount: its plain number, or, should it not be a number, a text field.
std::string AmountField(const corvessa::StoredAmount::Plain& value) {
  return value.is_number ? value.text : CsvTextField(value.text);
}

std::string AlternativeName(corvessa::eIraType type) {
  return type == corvessa::ROTH ? "Roth" : "Regular";
}

// The break-even row: the rate under NPV and its sentence (or why there is none) under
// Cashflow.
std::vector<std::string> BreakEvenRow(const corvessa::BreakEven& found, const std::string& name) {
  std::vector<std::string> row(YearlyCsvColumns().size());
  row[0] = "BreakEven";
  row[1] = name;
  if (found.outcome == corvessa::BreakEven::Outcome::kFound) {
    // The alternative ahead above the rate; none when both are equal there.
    if (found.above != corvessa::BreakEven::Leader::kEqual) {
      row[2] = found.above == corvessa::BreakEven::Leader::kRoth ? "Roth" : "Regular";
    }
    row[row.size() - 1] = corvessa::RateHundredthsText(found.rate_hundredths);
  }
  row[row.size() - 2] = CsvTextField(corvessa::BreakEvenSentence(found));
  return row;
}

}  // namespace

const std::vector<std::string>& YearlyCsvColumns() {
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
                                                   "NPV"};
  return columns;
}

std::string YearlyResultsCsv(const corvessa::Owner& owner) {
  std::string out;
  YearlyResultsCsv(
      owner, [&out](std::string_view row) { out += row; },
      corvessa::FindBreakEvenRetirementRate(owner));
  return out;
}

std::future<corvessa::BreakEven> StartBreakEvenSearch(const corvessa::Owner& owner) {
  auto copy = std::make_shared<const corvessa::Owner>(corvessa::WorkingCopy(owner));
  return std::async(std::launch::async,
                    [copy] { return corvessa::FindBreakEvenRetirementRate(*copy); });
}

void YearlyResultsCsv(const corvessa::Owner& owner, const CsvSink& out,
                      const corvessa::BreakEven& break_even) {
  std::vector<std::string> header;
  for (const auto& name : YearlyCsvColumns()) header.push_back(CsvTextField(name));
  out(CsvRow(header));
  const std::string name = CsvTextField(owner.OwnerName());
  for (const auto* records :
       {owner.colAnnualResultsRegular().get(), owner.colAnnualResultsRoth().get()}) {
    if (records == nullptr) continue;
    int32_t index = 0;
    for (const auto& item : *records) {
      const corvessa::IraAnnualResult& r = *item;
      ++index;
      const corvessa::Currency pv =
          corvessa::c_calcs::IRACalcPV(owner, r, corvessa::CheckedInt16(index));
      out(CsvRow({"Year",
                  name,
                  AlternativeName(r.IRAType()),
                  NumberField(r.Yr()),
                  NumberField(r.AgeOwner()),
                  NumberField(r.AgeSpouse()),
                  AmountField(r.PlainBalanceBeg()),
                  AmountField(r.PlainContrib()),
                  AmountField(r.PlainIncome()),
                  AmountField(r.PlainDistribution()),
                  AmountField(r.PlainBalanceEnd()),
                  AmountField(r.PlainNonDedBalanceBeg()),
                  AmountField(r.PlainNonDedBalanceEnd()),
                  AmountField(r.PlainIraDeduction()),
                  AmountField(r.PlainIraDistributionIncome()),
                  AmountField(r.PlainRolloverIncome()),
                  AmountField(r.PlainTaxableIncChg()),
                  AmountField(r.PlainIncTax()),
                  AmountField(r.PlainEstTax()),
                  AmountField(r.PlainNonDedDistribution()),
                  AmountField(r.PlainFinalIRAPayOff()),
                  AmountField(r.PlainNetCashflow4Yr()),
                  pv.Text(),
                  "",
                  ""}));
    }
  }
  for (const auto* summary : {owner.oSummaryRegular().get(), owner.oSummaryRoth().get()}) {
    if (summary == nullptr) continue;
    std::vector<std::string> row(YearlyCsvColumns().size());
    row[0] = "Summary";
    row[1] = name;
    row[2] = AlternativeName(summary->IRAType());
    row[row.size() - 2] = AmountField(summary->PlainCashflow());
    row[row.size() - 1] = AmountField(summary->PlainNPV());
    out(CsvRow(row));
  }
  out(CsvRow(BreakEvenRow(break_even, name)));
}

void WriteYearlyResultsCsv(const corvessa::Owner& owner, const std::string& file_name) {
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
