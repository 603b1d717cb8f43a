#include "reports/detailed_report.h"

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

    Line(buffer, rule.wide);
    Line(buffer, "");
    Line(buffer, "  " + type + " IRA ACTIVITY REPORT");
    Line(buffer, "");
    Line(buffer,
         "  "
         "     OWN SP'SE  BEGINNING    CONTRI-              DISTRI-     ENDING");
    Line(buffer,
         "  "
         "YEAR AGE  AGE    BALANCE      BUTION     INCOME   BUTIONS    BALANCE");
    Line(buffer, "  " + rule.r4 + " " + rule.r3 + "  " + rule.r3 + "  " + rule.r10 + " " +
                     rule.r10 + " " + rule.r10 + " " + rule.r10 + " " + rule.r10);
    Line(buffer, "");
    buffer = Emit(mode, destination, headings, std::move(buffer), 8);

    bool first = true;
    for (const auto& record : results) {
      if (PassesRowFilter(*record, first)) {
        Line(buffer,
             "  " + record->Yr() + " " + RightAlign(record->AgeOwner(), 3) + "  " +
                 RightAlign(record->AgeSpouse(), 3) + "  " + RightAlign(record->BalanceBeg(), 10) +
                 " " + RightAlign(record->Contrib(), 10) + " " + RightAlign(record->Income(), 10) +
                 " " + RightAlign(record->Distribution(), 10) + " " +
                 RightAlign(record->BalanceEnd(), 10) + " ");
        buffer = Emit(mode, destination, headings, std::move(buffer), 1);
      }
      first = false;
    }

    if (type == "ROTH" && PaysTaxFromIRA()) {
      const corvessa::Owner& owner = *App().CurrentOwner;
      const std::string kept = owner.KeptInIRA();
      const std::string net = owner.NetRollAmt();
      Line(buffer, "");
      Line(buffer,
           "    "
           " The rollover tax is to be paid from IRA funds. The best way to accomplish ");
      Line(buffer,
           "    this is to retain " + kept + " in the Regular IRA and rollover " + net + " to a");
      Line(buffer,
           "    Roth IRA. This program has determined that by retaining " + kept + " in the");
      Line(buffer,
           "    "
           "Regular IRA, Regular IRA distributions can be made at a level that will");
      Line(buffer,
           "    "
           "pay the tax on the IRA rollover, and tax and any penalties on the Regular");
      Line(buffer,
           "    IRA distributions. With a " + net + " rollover the Regular IRA balance will be");
      Line(buffer, "    used up at the end of the rollover year(s).");
      buffer = Emit(mode, destination, headings, std::move(buffer), 8);
    }

    Line(buffer, "");
    Line(buffer, "  ASSUMPTIONS:");
    Line(buffer, "  Contributions are made on January 1.");
    Line(buffer, "  Distributions are made on December 31.");
    Line(buffer, "  Annual income is earned on the Beginning Balance plus the Contributions.");
    Line(buffer, "");
    buffer = Emit(mode, destination, headings, std::move(buffer), 6);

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

    auto header = [&] {
      Line(buffer, GetPrintLine(112));
      Line(buffer, "");
      Line(buffer, "  " + type + " CASHFLOW REPORT");
      Line(buffer, "");
      Line(buffer, "  Cash received by IRA owner is positive, and cash paid is negative.");
      Line(buffer, "  Increases in Tax Change are negative, and reductions in tax are positive.");
      Line(buffer, "");
      Line(buffer,
           "  "
           "     OWN SP'SE   IRA       IRA     ROLLOVER  CHANGE IN      TAX       IRA       IRA    "
           "   ESTATE       NET");
      Line(buffer,
           "  "
           "YEAR AGE AGE     DED.   DIST INC    INCOME   TAX. INC.    CHANGE    DISTRIB   CONTRIB  "
           "     TAX     CASHFLOW");
      Line(buffer, "  " + rule.r4 + " " + rule.r3 + "  " + rule.r3 + "  " + GetPrintLine(7) + " " +
                       rule.r10 + " " + rule.r10 + " " + rule.r10 + " " + GetPrintLine(9) + " " +
                       rule.r10 + " " + rule.r10 + " " + rule.r10 + " " + rule.r10);
      Line(buffer, "");
      buffer = Emit(mode, destination, headings, std::move(buffer), 11);
    };
    header();

    int position = 0;
    for (const auto& record : results) {
      if (PassesRowFilter(*record, position == 0)) {
        const auto& r = *record;
        Line(buffer,
             "  " + r.Yr() + " " + RightAlign(r.AgeOwner(), 3) + "  " +
                 RightAlign(r.AgeSpouse(), 3) + "  " + RightAlign(r.IraDeduction(), 7) + " " +
                 RightAlign(r.IraDistributionIncome(), 10) + " " +
                 RightAlign(r.RolloverIncome(), 10) + " " + RightAlign(r.TaxableIncChg(), 10) +
                 " " + RightAlign(r.IncTax(), 9) + " " + RightAlign(r.Distribution(), 10) + " " +
                 RightAlign(Negated(r.Contrib()), 10) + " " + RightAlign(Negated(r.EstTax()), 10) +
                 " " + RightAlign(r.NetCashflow4Yr(), 10) + " ");
        buffer = Emit(mode, destination, headings, std::move(buffer), 1);
        // On paper the column headings are repeated after rows 20 and 40.
        if ((position == 20 || position == 40) && mode == kOutputPrinter) {
          destination.PrnManager2(kPageBreakWithHeadings, headings.heading1, headings.heading2,
                                  headings.heading3);
          header();
        }
      }
      ++position;
    }

    Line(buffer, std::string(101, ' ') + rule.r10);
    Line(buffer, std::string(104, ' ') + summary.Cashflow());
    Line(buffer, std::string(101, ' ') + "==========");
    Line(buffer, "");
    buffer = Emit(mode, destination, headings, std::move(buffer), 4);

    if (type == "ROTH" && PaysTaxFromIRA()) {
      Line(buffer, "");
      Line(buffer,
           "    "
           " During the years where there is rollover income, amounts in the IRA DIST INC");
      Line(buffer,
           "    "
           "column refers to amounts left in the Regular IRA that are used to fund the "
           "payment of the rollover tax.");
      Line(buffer,
           "    "
           "The NET CASHFLOW is zero for those years since the IRA distribution equals "
           "the tax change.");
      buffer = Emit(mode, destination, headings, std::move(buffer), 4);
    }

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
