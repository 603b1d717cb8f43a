#include "reports/inputs_report.h"

#include "corvessa/owner.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"

namespace tallowin {
namespace {

constexpr const char* kCrLf = "\r\n";

void Line(std::string& buffer, const std::string& text) {
  buffer += text + kCrLf;
}

}  // namespace

std::string Bool2YesNo(bool value) {
  try {
    return value ? "Yes" : "No";
  } catch (...) {
    ErrorShutdownRoute("Bool2YesNo");
  }
}

void RunIPReport(OutputMode mode) {
  try {
    auto destination = MakeDestination(mode);
    RunIPReport(mode, *destination);
  } catch (...) {
    ErrorShutdownRoute("RunIPReport");
  }
}

void RunIPReport(OutputMode mode, ReportDestination& destination) {
  try {
    const corvessa::Owner& owner = *App().CurrentOwner;
    // On paper the report is always portrait, whatever an earlier report left behind.
    if (mode != kOutputScreen) destination.SetLandscape(false);
    destination.Begin(kInputsCaption);

    const std::string owner_name = owner.OwnerName();
    const std::string line2 = owner.Line2();
    std::string buffer;
    if (mode == kOutputScreen) {
      destination.SetText("  " + owner_name + kCrLf + "  " + line2 + kCrLf + "  " + kInputsTitle +
                          kCrLf);
    }
    auto emit = [&](int16_t lines) {
      buffer = PrintOrDisplay(destination, mode, buffer, lines, owner_name, line2, kInputsTitle);
    };

    Line(buffer, "");
    Line(buffer, "  " + GetPrintLine(60));
    Line(buffer, "  INPUTS:");
    Line(buffer, "  ");
    emit(4);

    Line(buffer, "  General");
    Line(buffer, "  --------------");
    Line(buffer, "  Filename: " + App().CurrentFile);
    emit(3);

    Line(buffer, "  Owner's Birthdate: " + owner.OwnerDOB());
    Line(buffer, "  Spouse's Birthdate: " + owner.SpouseDOB());
    Line(buffer, "  Cost of Capital: " + owner.CostOfCapital() + "%");
    Line(buffer, "");
    emit(4);

    std::string kind = "Annual Contributions";
    std::string ira_paid;
    std::string penalty;
    std::string spread;
    if (owner.IsRollover()) {
      kind = "Rollover";
      ira_paid = Bool2YesNo(owner.IsIRAUsed4RolloverTax());
      penalty = Bool2YesNo(owner.IsEarlyDistributionPenalty());
      spread = Bool2YesNo(owner.IsUsingMultiYrSpread());
    }
    Line(buffer, "  Contributions");
    Line(buffer, "  --------------");
    Line(buffer, "  Rollover or annual contributions: " + kind);
    Line(buffer, "  Rollover tax paid from IRA funds: " + ira_paid);
    Line(buffer, "  If paid from IRA funds, is there an early distribution penalty: " + penalty);
    Line(buffer, "  Rollover year: " + owner.RolloverYr());
    Line(buffer, "  Rollover amount: " + owner.RolloverAmount());
    Line(buffer, "  Spread rollover over 2011 & 2012: " + spread);
    Line(buffer, "  Nondeductible IRA amount included in total rollover: " +
                     owner.RolloverOfNonDedIRAInTotalRollover());
    Line(buffer, "  Annual contribution amount: " + owner.ContribAnnualAmount());
    Line(buffer, "  Contribution start year: " + owner.ContribStartYr());
    Line(buffer, "  Contribution stop year: " + owner.ContribStopYr());
    Line(buffer, "  Rate of return on IRA funds: " + owner.ROR() + "%");
    Line(buffer, "");
    emit(14);

    Line(buffer, "  Distributions");
    Line(buffer, "  --------------");
    Line(buffer, "  Take distributions from the Roth IRA: " +
                     Bool2YesNo(owner.IsOwnerGoing2TakeDistFromRoth()));
    Line(buffer, std::string("  Distribute over years or by amount: ") +
                     (owner.IsDistMethodFixedYrs() ? "Fixed Number of Years"
                                                   : "Fixed After Tax Amount Per Year"));
    Line(buffer, "  Retirement year: " + owner.RetirementYear());
    Line(buffer, "  After tax distribution amount: " + owner.RetirementPayoutYearlyDollars());
    Line(buffer, "  Number of distribution years: " + owner.RetirementPayoutYrs());
    Line(buffer, "");
    emit(8);

    // The tax rates carry no "%", unlike the cost of capital and the rate of return.
    Line(buffer, "  Tax Information");
    Line(buffer, "  ---------------");
    Line(buffer, "  Current tax rate: " + owner.TaxRateCurrent());
    Line(buffer, "  Retirement tax rate: " + owner.TaxRateInRetirement());
    Line(buffer, "  Estate tax rate: " + owner.TaxRateEstate());
    Line(buffer, "  Beneficiary's tax rate: " + owner.TaxRateBeneficiary());
    Line(buffer, "  Estate tax year: " + owner.EstateTaxYr());
    Line(buffer, "");
    emit(8);

    if (mode == kOutputPrinter) destination.PrnManager2(kEndReportPage, "", "", "");
    destination.Finish(buffer);
  } catch (...) {
    ErrorShutdownRoute("RunIPReport");
  }
}

}  // namespace tallowin
