#include "reports/yearly_csv.h"

#include <cstdint>
#include <cstring>

#include "corvessa/c_calcs.h"
#include "corvessa/error.h"
#include "corvessa/money.h"
#include "corvessa/results.h"
#include "shared_utility/file_io.h"

namespace tallowin {
namespace {

// A text field: quoted when it holds a comma, a quote, CR or LF (quotes doubled), and
// neutralised when a spreadsheet would read it as a formula.
std::string TextField(const std::string& text) {
  std::string value = text;
  if (!value.empty() && std::strchr("=+-@\t\r", value.front()) != nullptr) value = "'" + value;
  if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// A stored amount or year: its plain number, or, should it not be a number, a text field.
std::string NumberField(const std::string& stored) {
  if (corvessa::IsNumber(stored)) return corvessa::Currency::FromText(stored).Text();
  return TextField(stored);
}

// A stored amount: its plain number, or, should it not be a number, a text field.
std::string AmountField(const corvessa::StoredAmount::Plain& value) {
  return value.is_number ? value.text : TextField(value.text);
}

std::string AlternativeName(corvessa::eIraType type) {
  return type == corvessa::ROTH ? "Roth" : "Regular";
}

// One row, handed to `sink` whole.
void AppendRow(const CsvSink& sink, const std::vector<std::string>& fields) {
  std::string row;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) row += ',';
    row += fields[i];
  }
  row += "\r\n";
  sink(row);
}

[[noreturn]] void RaiseWriteFailure(const std::string& file_name, const std::string& why) {
  corvessa::Raise(corvessa::err::kPathFileAccess, "Reports.YearlyResultsCsv",
                  "The yearly results could not be written to " + file_name + ": " + why);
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
  YearlyResultsCsv(owner, [&out](std::string_view row) { out += row; });
  return out;
}

void YearlyResultsCsv(const corvessa::Owner& owner, const CsvSink& out) {
  std::vector<std::string> header;
  for (const auto& name : YearlyCsvColumns()) header.push_back(TextField(name));
  AppendRow(out, header);
  const std::string name = TextField(owner.OwnerName());
  for (const auto* records :
       {owner.colAnnualResultsRegular().get(), owner.colAnnualResultsRoth().get()}) {
    if (records == nullptr) continue;
    int32_t index = 0;
    for (const auto& item : *records) {
      const corvessa::IraAnnualResult& r = *item;
      ++index;
      const corvessa::Currency pv =
          corvessa::c_calcs::IRACalcPV(owner, r, corvessa::CheckedInt16(index));
      AppendRow(out, {"Year",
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
                      ""});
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
    AppendRow(out, row);
  }
}

void WriteYearlyResultsCsv(const corvessa::Owner& owner, const std::string& file_name) {
  // Row by row into the new, still unnamed file: a failing calculation of a present value
  // (an exception) leaves the old file alone.
  const auto failure = shared_utility::ReplaceFile(file_name, [&owner](int fd, int) {
    shared_utility::BufferedWriter writer(fd);
    YearlyResultsCsv(owner, [&writer](std::string_view row) { writer.Write(row); });
    return writer.Flush();
  });
  if (failure) RaiseWriteFailure(file_name, failure.what);
}

}  // namespace tallowin
