#include "reports/summary_report.h"

#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"

namespace tallowin {
namespace {

using corvessa::Currency;

constexpr const char* kCrLf = "\r\n";

// Dollar(x, "$##,###,##0") of an amount text, right-aligned in 11 columns.
std::string DollarField(const std::string& amount_text) {
  return RightAlign(corvessa::DollarForm(Currency::FromText(amount_text)), 11);
}

Currency Abs(Currency value) {
  return value < Currency() ? -value : value;
}

}  // namespace

void RunSummReport(OutputMode mode) {
  try {
    auto destination = MakeDestination(mode);
    RunSummReport(mode, *destination);
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    HandleReportFailure("SummaryReport.RunSummReport");
  }
}

void RunSummReport(OutputMode mode, ReportDestination& destination) {
  try {
    const corvessa::Owner& owner = *App().CurrentOwner;
    destination.Begin(kSummaryTitle);

    const std::string owner_name = owner.OwnerName();
    const std::string line2 = owner.Line2();
    const std::string heading3 = std::string(kSummaryTitle) + kCrLf + kCrLf;
    if (mode == kOutputScreen) {
      destination.SetText("  " + owner_name + kCrLf + "  " + line2 + kCrLf + "  " + kSummaryTitle +
                          kCrLf + kCrLf + kCrLf);
    }
    auto emit = [&](std::string& buffer, int16_t lines) {
      buffer = PrintOrDisplay(destination, mode, buffer, lines, owner_name, line2, heading3);
    };
    auto line = [](std::string& buffer, const std::string& text) { buffer += text + kCrLf; };

    const std::string roth_cf = owner.oSummaryRoth()->Cashflow();
    const std::string roth_npv = owner.oSummaryRoth()->NPV();
    const std::string reg_cf = owner.oSummaryRegular()->Cashflow();
    const std::string reg_npv = owner.oSummaryRegular()->NPV();
    const Currency cash_diff = Currency::FromText(roth_cf) - Currency::FromText(reg_cf);
    const Currency npv_diff = Currency::FromText(roth_npv) - Currency::FromText(reg_npv);
    const Currency one_cent = Currency::FromRaw(100);
    const std::string more_less = cash_diff > one_cent ? " more " : " less ";
    const std::string better_worse = npv_diff > one_cent ? " better " : " worse ";

    std::string buffer;
    line(buffer, "  " + GetPrintLine(60));
    line(buffer, "");
    line(buffer,
         "  "
         "                                           NET    AFTER-TAX");
    line(buffer,
         "  "
         "                                        CASHFLOW NET PRESENT");
    line(buffer,
         "  "
         "                                       TO FAMILY    VALUE");
    line(buffer, std::string("  "
                             "                                      ") +
                     GetPrintLine(11) + " " + GetPrintLine(11));
    emit(buffer, 6);

    line(buffer, "  Roth IRA                              " + DollarField(roth_cf) + " " +
                     DollarField(roth_npv));
    line(buffer, "  Regular or Traditional IRA            " + RightAlign(reg_cf, 11) + " " +
                     RightAlign(reg_npv, 11));
    line(buffer,
         "  "
         "                                       ----------  ----------");
    line(buffer, "  Savings (-Cost) For Using A Roth IRA  " + DollarField(cash_diff.Text()) + " " +
                     DollarField(npv_diff.Text()));
    line(buffer,
         "  "
         "                                       ==========  ==========");
    emit(buffer, 5);

    line(buffer, "");
    line(buffer, "");
    line(buffer, "");
    line(buffer, "  For this scenario, using a Roth IRA will result in an estimated " +
                     corvessa::DollarForm(Abs(cash_diff)) + more_less);
    line(buffer, "  cash than using a regular IRA. With the Roth IRA " + roth_cf + " more cash");
    line(buffer, "  should be received than paid out. With a regular IRA " + reg_cf + " more cash");
    line(buffer, "  should be received than paid out.");
    line(buffer, "");
    line(buffer, "  When considering cashflows that occur at different times, a time value");
    line(buffer, "  of money analysis is useful. In this analysis, cashflows have been");
    line(buffer, "  discounted back to the first analysis year using an after tax cost");
    line(buffer, "  of capital of " + owner.CostOfCapital() +
                     "%. For this scenario, a Roth IRA will result in ");
    line(buffer, "  an estimated net present value of " + corvessa::DollarForm(Abs(npv_diff)) +
                     better_worse + "than that from");
    line(buffer, "  using a regular IRA.");
    emit(buffer, 14);

    if (mode == kOutputPrinter) destination.PrnManager2(kEndReportPage, "", "", "");
    destination.Finish(buffer);
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    HandleReportFailure("SummaryReport.RunSummReport");
  }
}

}  // namespace tallowin
