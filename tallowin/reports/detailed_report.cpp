#include "reports/detailed_report.h"

#include <deque>
#include <functional>
#include <utility>

#include "corvessa/c_calcs.h"
#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"

namespace tallowin {
namespace {

using corvessa::Currency;

constexpr const char* kCrLf = "\r\n";

// The rules every section of this report shares.
struct Rules {
  std::string wide = "  " + GetPrintLine(60);
  std::string r3 = GetPrintLine(3);
  std::string r4 = GetPrintLine(4);
  std::string r10 = GetPrintLine(10);
};
const Rules& SharedRules() {
  static const Rules rules;
  return rules;
}

void Line(std::string& buffer, const std::string& text) {
  buffer += text + kCrLf;
}

std::string Emit(OutputMode mode, ReportDestination& destination, const ReportHeadings& headings,
                 std::string buffer, int16_t lines) {
  return PrintOrDisplay(destination, mode, std::move(buffer), lines, headings.heading1,
                        headings.heading2, headings.heading3);
}

std::string TypeWord(corvessa::eIraType type) {
  return type == corvessa::ROTH ? "ROTH" : "TRADITIONAL";
}

// The first year is always shown; a later one only while its account holds more than 1.
bool PassesRowFilter(const corvessa::IraAnnualResult& record, bool first) {
  return first || Currency::FromText(record.BalanceBeg()) > Currency::FromUnits(1);
}

// "##,###,##0" of the negated amount: a payment shown as a negative cash flow.
std::string Negated(const std::string& amount_text) {
  return corvessa::NumberForm(-Currency::FromText(amount_text));
}

// Whether the conversion tax is paid out of the traditional IRA: only a rollover can.
bool PaysTaxFromIRA() {
  return corvessa::c_calcs::PaysRolloverTaxFromIRA(*App().CurrentOwner);
}

Currency TaxAtDeath(const std::shared_ptr<corvessa::TaxOnEstate>& estate) {
  return estate ? Currency::FromText(estate->TaxAtDeath()) : Currency();
}

// The rows of a table on their way out, a block each; the last two are held back and go out
// in one block with the lines that close the table, so that on paper those lines never begin
// a page alone. The text is the same whatever the destination.
class TableRows {
 public:
  // `after_row` runs after each row sent on its own, given the row's place among the records.
  TableRows(OutputMode mode, ReportDestination& destination, const ReportHeadings& headings,
            std::string& buffer, std::function<void(int position)> after_row = {})
      : mode_(mode),
        destination_(destination),
        headings_(headings),
        buffer_(buffer),
        after_row_(std::move(after_row)) {}

  void Add(int position, std::string text) {
    held_.push_back({position, std::move(text)});
    if (held_.size() <= kKeptWithTheEnd) return;
    const Held row = std::move(held_.front());
    held_.pop_front();
    Line(buffer_, row.text);
    buffer_ = Emit(mode_, destination_, headings_, std::move(buffer_), 1);
    if (after_row_) after_row_(row.position);
  }

  // The held rows and `closing`, `closing_lines` lines ending in CR LF, as one block.
  void Close(const std::string& closing, int16_t closing_lines) {
    for (const Held& row : held_) Line(buffer_, row.text);
    buffer_ += closing;
    const auto lines = static_cast<int16_t>(held_.size() + static_cast<size_t>(closing_lines));
    held_.clear();
    buffer_ = Emit(mode_, destination_, headings_, std::move(buffer_), lines);
  }

 private:
  static constexpr size_t kKeptWithTheEnd = 2;
  struct Held {
    int position;
    std::string text;
  };
  OutputMode mode_;
  ReportDestination& destination_;
  const ReportHeadings& headings_;
  std::string& buffer_;
  std::function<void(int position)> after_row_;
  std::deque<Held> held_;
};

}  // namespace

void RunDetailReport(OutputMode mode) {
  try {
    auto destination = MakeDestination(mode);
    RunDetailReport(mode, *destination);
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    HandleReportFailure("DetailedReport.RunDetailReport");
  }
}

void RunDetailReport(OutputMode mode, ReportDestination& destination) {
  try {
    const corvessa::Owner& owner = *App().CurrentOwner;
    destination.Begin("Detailed Analysis Report - " + App().CurrentFile);
    const ReportHeadings headings{owner.OwnerName(), owner.Line2(), kDetailTitle};
    if (mode == kOutputScreen) {
      destination.SetText("  " + headings.heading1 + kCrLf + "  " + headings.heading2 + kCrLf +
                          "  " + kDetailTitle + kCrLf);
    }
    std::string buffer;
    buffer = DispActivityByYr(mode, *owner.colAnnualResultsRoth(), destination, headings,
                              std::move(buffer));
    buffer = DispActivityByYr(mode, *owner.colAnnualResultsRegular(), destination, headings,
                              std::move(buffer));
    buffer = DisplayCashflows(mode, *owner.colAnnualResultsRoth(), *owner.oSummaryRoth(),
                              destination, headings, std::move(buffer));
    buffer = DisplayCashflows(mode, *owner.colAnnualResultsRegular(), *owner.oSummaryRegular(),
                              destination, headings, std::move(buffer));

    const Currency one = Currency::FromUnits(1);
    const Currency roth_tax = TaxAtDeath(owner.oTaxOnEstateRoth());
    const Currency reg_tax = TaxAtDeath(owner.oTaxOnEstateRegular());
    if (roth_tax > one || reg_tax > one) {
      if (roth_tax > one) {
        buffer = DispEstateTaxes(mode, *owner.oTaxOnEstateRoth(), destination, headings,
                                 std::move(buffer));
      }
      if (reg_tax > one) {
        buffer = DispEstateTaxes(mode, *owner.oTaxOnEstateRegular(), destination, headings,
                                 std::move(buffer));
      }
      Line(buffer, "  Assumptions:");
      Line(buffer, "  The deduction for IRD to the beneficiary is the product of IRD");
      Line(buffer, "   and the estate tax rate.");
      Line(buffer, "  The IRA is distributed to the beneficiary at death.  Actually");
      Line(buffer, "   the beneficiary will have the option to spread the IRA");
      Line(buffer, "   distribution over a number of years.");
      buffer = Emit(mode, destination, headings, std::move(buffer), 6);
      if (mode == kOutputPrinter) destination.PrnManager2(kEndReportPage, "", "", "");
    }
    destination.Finish(buffer);
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    HandleReportFailure("DetailedReport.RunDetailReport");
  }
}

std::string DispActivityByYr(OutputMode mode, const corvessa::IraAnnualResults& results,
                             ReportDestination& destination, const ReportHeadings& headings,
                             std::string buffer) {
  try {
    const Rules& rule = SharedRules();
    const std::string type = TypeWord(results.Item(1)->IRAType());

    std::string heading;
    Line(heading, rule.wide);
    Line(heading, "");
    Line(heading, "  " + type + " IRA ACTIVITY REPORT");
    Line(heading, "");
    Line(heading,
         "  "
         "     OWN SP'SE  BEGINNING    CONTRI-              DISTRI-     ENDING");
    Line(heading,
         "  "
         "YEAR AGE  AGE    BALANCE      BUTION     INCOME   BUTIONS    BALANCE");
    Line(heading, "  " + rule.r4 + " " + rule.r3 + "  " + rule.r3 + "  " + rule.r10 + " " +
                      rule.r10 + " " + rule.r10 + " " + rule.r10 + " " + rule.r10);
    Line(heading, "");
    buffer += heading;
    buffer = Emit(mode, destination, headings, std::move(buffer), 8);
    destination.SetTableHeading(heading, 8);

    TableRows rows(mode, destination, headings, buffer);
    int position = 0;
    for (const auto& record : results) {
      if (PassesRowFilter(*record, position == 0)) {
        rows.Add(position, "  " + record->Yr() + " " + RightAlign(record->AgeOwner(), 3) + "  " +
                               RightAlign(record->AgeSpouse(), 3) + "  " +
                               RightAlign(record->BalanceBeg(), 10) + " " +
                               RightAlign(record->Contrib(), 10) + " " +
                               RightAlign(record->Income(), 10) + " " +
                               RightAlign(record->Distribution(), 10) + " " +
                               RightAlign(record->BalanceEnd(), 10) + " ");
      }
      ++position;
    }

    std::string closing;
    int16_t closing_lines = 6;
    if (type == "ROTH" && PaysTaxFromIRA()) {
      const corvessa::Owner& owner = *App().CurrentOwner;
      const std::string kept = owner.KeptInIRA();
      const std::string net = owner.NetRollAmt();
      Line(closing, "");
      Line(closing,
           "    "
           " The rollover tax is to be paid from IRA funds. The best way to accomplish ");
      Line(closing,
           "    this is to retain " + kept + " in the Regular IRA and rollover " + net + " to a");
      Line(closing,
           "    Roth IRA. This program has determined that by retaining " + kept + " in the");
      Line(closing,
           "    "
           "Regular IRA, Regular IRA distributions can be made at a level that will");
      Line(closing,
           "    "
           "pay the tax on the IRA rollover, and tax and any penalties on the Regular");
      Line(closing,
           "    IRA distributions. With a " + net + " rollover the Regular IRA balance will be");
      Line(closing, "    used up at the end of the rollover year(s).");
      closing_lines += 8;
    }
    Line(closing, "");
    Line(closing, "  ASSUMPTIONS:");
    Line(closing, "  Contributions are made on January 1.");
    Line(closing, "  Distributions are made on December 31.");
    Line(closing, "  Annual income is earned on the Beginning Balance plus the Contributions.");
    Line(closing, "");
    rows.Close(closing, closing_lines);

    if (mode == kOutputPrinter) {
      destination.PrnManager2(kEndReportPage, "", "", "");
      if (type == "TRADITIONAL") destination.SetLandscape(true);
    }
    return buffer;
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ReportErrorLoggedRoute("DetailedReport.DispActivityByYr", ReportFailureStatus());
  }
}

std::string DisplayCashflows(OutputMode mode, const corvessa::IraAnnualResults& results,
                             const corvessa::IraSummary& summary, ReportDestination& destination,
                             const ReportHeadings& headings, std::string buffer) {
  try {
    const Rules& rule = SharedRules();
    const std::string type = TypeWord(results.Item(1)->IRAType());

    std::string heading;
    Line(heading, GetPrintLine(112));
    Line(heading, "");
    Line(heading, "  " + type + " CASHFLOW REPORT");
    Line(heading, "");
    Line(heading, "  Cash received by IRA owner is positive, and cash paid is negative.");
    Line(heading, "  Increases in Tax Change are negative, and reductions in tax are positive.");
    Line(heading, "");
    Line(heading,
         "  "
         "     OWN SP'SE   IRA       IRA     ROLLOVER  CHANGE IN      TAX       IRA       IRA    "
         "   ESTATE       NET");
    Line(heading,
         "  "
         "YEAR AGE AGE     DED.   DIST INC    INCOME   TAX. INC.    CHANGE    DISTRIB   CONTRIB  "
         "     TAX     CASHFLOW");
    Line(heading, "  " + rule.r4 + " " + rule.r3 + "  " + rule.r3 + "  " + GetPrintLine(7) + " " +
                      rule.r10 + " " + rule.r10 + " " + rule.r10 + " " + GetPrintLine(9) + " " +
                      rule.r10 + " " + rule.r10 + " " + rule.r10 + " " + rule.r10);
    Line(heading, "");
    auto header = [&] {
      buffer += heading;
      buffer = Emit(mode, destination, headings, std::move(buffer), 11);
      destination.SetTableHeading(heading, 11);
    };
    header();

    // On paper the column headings are repeated after rows 20 and 40, where a page of US
    // Letter is full; on a shorter page the table has already gone on to the next page under
    // its headings, and a break here would leave a page of a row or two.
    TableRows rows(mode, destination, headings, buffer, [&](int position) {
      if ((position == 20 || position == 40) && mode == kOutputPrinter &&
          !destination.TableContinued()) {
        destination.PrnManager2(kPageBreakWithHeadings, headings.heading1, headings.heading2,
                                headings.heading3);
        header();
      }
    });
    int position = 0;
    for (const auto& record : results) {
      if (PassesRowFilter(*record, position == 0)) {
        const auto& r = *record;
        rows.Add(position,
                 "  " + r.Yr() + " " + RightAlign(r.AgeOwner(), 3) + "  " +
                     RightAlign(r.AgeSpouse(), 3) + "  " + RightAlign(r.IraDeduction(), 7) + " " +
                     RightAlign(r.IraDistributionIncome(), 10) + " " +
                     RightAlign(r.RolloverIncome(), 10) + " " + RightAlign(r.TaxableIncChg(), 10) +
                     " " + RightAlign(r.IncTax(), 9) + " " + RightAlign(r.Distribution(), 10) +
                     " " + RightAlign(Negated(r.Contrib()), 10) + " " +
                     RightAlign(Negated(r.EstTax()), 10) + " " +
                     RightAlign(r.NetCashflow4Yr(), 10) + " ");
      }
      ++position;
    }

    std::string closing;
    int16_t closing_lines = 4;
    Line(closing, std::string(101, ' ') + rule.r10);
    Line(closing, std::string(104, ' ') + summary.Cashflow());
    Line(closing, std::string(101, ' ') + "==========");
    Line(closing, "");
    if (type == "ROTH" && PaysTaxFromIRA()) {
      Line(closing, "");
      Line(closing,
           "    "
           " During the years where there is rollover income, amounts in the IRA DIST INC");
      Line(closing,
           "    "
           "column refers to amounts left in the Regular IRA that are used to fund the "
           "payment of the rollover tax.");
      Line(closing,
           "    "
           "The NET CASHFLOW is zero for those years since the IRA distribution equals "
           "the tax change.");
      closing_lines += 4;
    }
    rows.Close(closing, closing_lines);

    if (mode == kOutputPrinter) {
      destination.PrnManager2(kEndReportPage, "", "", "");
      if (type == "TRADITIONAL") destination.SetLandscape(false);
    }
    return buffer;
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ReportErrorLoggedRoute("DetailedReport.DisplayCashflows", ReportFailureStatus());
  }
}

std::string DispEstateTaxes(OutputMode mode, const corvessa::TaxOnEstate& estate,
                            ReportDestination& destination, const ReportHeadings& headings,
                            std::string buffer) {
  try {
    const Rules& rule = SharedRules();
    const bool roth = estate.IRAType() == corvessa::ROTH;

    Line(buffer, rule.wide);
    Line(buffer, "");
    Line(buffer, "  " + TypeWord(estate.IRAType()) + " IRA ESTATE AND BENEFICIARY TAXES");
    Line(buffer, "");
    buffer = Emit(mode, destination, headings, std::move(buffer), 4);

    if (roth) {
      Line(buffer, "  There is no IRD income and no IRD deduction for Roth IRA beneficiaries.");
      Line(buffer, "");
      buffer = Emit(mode, destination, headings, std::move(buffer), 2);
    }

    const std::string dashes = "----------";
    const std::string blank31(31, ' ');
    const std::string blank42(42, ' ');
    Line(buffer,
         "  "
         "IRA Balance at Death           " +
             RightAlign(estate.IraValueDateOfDeath(), 10));
    Line(buffer,
         "  "
         "Estate Tax Rate                " +
             RightAlign(estate.TaxRateEstate() + "%", 10));
    Line(buffer, "  " + blank31 + dashes);
    Line(buffer,
         "  "
         "Estate Tax                                " +
             RightAlign(estate.EstateTax(), 10));
    Line(buffer,
         "  "
         "Income in respect of decedent  " +
             RightAlign(estate.IRD_Income(), 10));
    Line(buffer,
         "  "
         "Less, deduction for IRD at");
    Line(buffer,
         "  "
         "  estate tax rate              " +
             RightAlign(estate.IRD_Deduction(), 10));
    Line(buffer, "");
    Line(buffer, "  " + blank31 + dashes);
    Line(buffer,
         "  "
         "Taxable income to benficiary   " +
             RightAlign(estate.BeneficiaryIncome(), 10));
    Line(buffer,
         "  "
         "Beneficiary's tax rate         " +
             RightAlign(estate.TaxRateBeneficiary() + "%", 10));
    Line(buffer, "  " + blank31 + dashes);
    Line(buffer,
         "  "
         "Tax to beneficiary                        " +
             RightAlign(estate.BeneficiaryIncTax(), 10));
    Line(buffer, "  " + blank42 + dashes);
    Line(buffer,
         "  "
         "Estate related taxes                      " +
             RightAlign(estate.TaxAtDeath(), 10));
    Line(buffer, "  " + blank42 + "==========");
    Line(buffer, "");
    buffer = Emit(mode, destination, headings, std::move(buffer), 17);
    return buffer;
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ReportErrorLoggedRoute("DetailedReport.DispEstateTaxes", ReportFailureStatus());
  }
}

}  // namespace tallowin
