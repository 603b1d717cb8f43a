/*
 * Writes the Summary report for a calculated owner. It reads the cash flow and NPV texts of both
 * summaries and takes their Roth-minus-regular differences as Currency. It then lays out a
 * fixed-column table and a narrative paragraph whose wording follows the signs of those
 * differences. Everything runs inside Guarded, so a failure while reading or writing goes to
 * HandleReportFailure with this function's location.
 */
#include "reports/summary_report.h"

#include "app/failure_guard.h"
#include "corvessa/money.h"
#include "reports/run_reports.h"

namespace tallowin {
namespace {

using corvessa::Currency;

// Dollar(x, "$##,###,##0") of an amount text, right-aligned in 11 columns.
std::string DollarField(const std::string& amount_text) {
  // FromText parses the amount text, DollarForm formats it, and RightAlign pads it to 11 columns
  // so it sits under the 11-character rules of the heading.
  return RightAlign(corvessa::DollarForm(Currency::FromText(amount_text)), 11);
}

Currency Abs(Currency value) {
  // A value below a default-constructed Currency is negated, so the narrative prints a magnitude
  // and the chosen words carry the sign.
  return value < Currency() ? -value : value;
}

}  // namespace

void RunSummReport(const corvessa::Owner& owner, ReportDestination& destination) {
  Guarded(
      [&] {
        // The writer's header lines are the owner's name, the second line, and the title followed
        // by two CR LF pairs.
        ReportWriter report(destination, {owner.OwnerName(), owner.Line2(),
                                          std::string(kSummaryTitle) + "\r\n\r\n"});
        report.Begin(kSummaryTitle);

        const std::string roth_cf = owner.oSummaryRoth()->Cashflow();
        const std::string roth_npv = owner.oSummaryRoth()->NPV();
        const std::string reg_cf = owner.oSummaryRegular()->Cashflow();
        const std::string reg_npv = owner.oSummaryRegular()->NPV();
        // Both differences are Roth minus regular, so a positive value is a saving for the Roth.
        const Currency cash_diff = Currency::FromText(roth_cf) - Currency::FromText(reg_cf);
        const Currency npv_diff = Currency::FromText(roth_npv) - Currency::FromText(reg_npv);
        // The threshold is one_cent: a difference at or below it, zero included, reads as " less "
        // or " worse ".
        const Currency one_cent = Currency::FromRaw(100);
        // For example, a cash_diff of exactly zero picks " less ".
        const std::string more_less = cash_diff > one_cent ? " more " : " less ";
        const std::string better_worse = npv_diff > one_cent ? " better " : " worse ";

        report.Line("  " + GetPrintLine(60));
        report.Line("");
        report.Line(
            "  "
            "                                           NET    AFTER-TAX");
        report.Line(
            "  "
            "                                        CASHFLOW NET PRESENT");
        report.Line(
            "  "
            "                                       TO FAMILY    VALUE");
        report.Line(std::string("  "
                                "                                      ") +
                    GetPrintLine(11) + " " + GetPrintLine(11));
        // The count equals the Line calls since the report began: six here. Adding a line to this
        // block means changing it.
        report.Emit(6);

        report.Line("  Roth IRA                              " + DollarField(roth_cf) + " " +
                    DollarField(roth_npv));
        report.Line("  Regular or Traditional IRA            " + RightAlign(reg_cf, 11) + " " +
                    RightAlign(reg_npv, 11));
        report.Line(
            "  "
            "                                       ----------  ----------");
        // Each difference is turned back into text so DollarField can parse it the same way as the
        // stored amounts.
        report.Line("  Savings (-Cost) For Using A Roth IRA  " + DollarField(cash_diff.Text()) +
                    " " + DollarField(npv_diff.Text()));
        report.Line(
            "  "
            "                                       ==========  ==========");
        // Five Line calls since the previous Emit.
        report.Emit(5);

        report.Line("");
        report.Line("");
        report.Line("");
        // Because of Abs, the sign appears only in the chosen word: a difference of -1,500 prints
        // as $1,500 followed by " less ".
        report.Line("  For this scenario, using a Roth IRA will result in an estimated " +
                    corvessa::DollarForm(Abs(cash_diff)) + more_less);
        // The stored cash flow texts are inserted as they are, without DollarForm.
        report.Line("  cash than using a regular IRA. With the Roth IRA " + roth_cf + " more cash");
        report.Line("  should be received than paid out. With a regular IRA " + reg_cf +
                    " more cash");
        report.Line("  should be received than paid out.");
        report.Line("");
        report.Line("  When considering cashflows that occur at different times, a time value");
        report.Line("  of money analysis is useful. In this analysis, cashflows have been");
        report.Line("  discounted back to the first analysis year using an after tax cost");
        report.Line("  of capital of " + owner.CostOfCapital() +
                    "%. For this scenario, a Roth IRA will result in ");
        report.Line("  an estimated net present value of " + corvessa::DollarForm(Abs(npv_diff)) +
                    better_worse + "than that from");
        report.Line("  using a regular IRA.");
        // Fourteen Line calls since the previous Emit, the three blank lines included.
        report.Emit(14);

        // EndPage closes the report's single page before Finish.
        report.EndPage();
        report.Finish();
      },
      [] { HandleReportFailure("SummaryReport.RunSummReport"); });
}

}  // namespace tallowin
