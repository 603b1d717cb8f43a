/*
 * Prints the Inputs report: the scenario's inputs as labelled lines in four groups (general,
 * contributions, distributions, tax information), all from `owner` and none calculated. Each
 * group's lines are queued with Line and then handed on with one Emit, whose count is the number
 * of Line calls since the previous Emit. The whole run is wrapped in ShutdownGuard under the
 * routine's name. The report ends its own page before Finish.
 */
#include "reports/inputs_report.h"

#include "app/failure_guard.h"

namespace tallowin {

std::string Bool2YesNo(bool value) {
  // The guarded lambda's result is the return value; the guard names this routine if the
  // conversion fails.
  return ShutdownGuard("Bool2YesNo", [&] { return value ? "Yes" : "No"; });
}

void RunIPReport(const corvessa::Owner& owner, const std::string& file_name,
                 ReportDestination& destination) {
  ShutdownGuard("RunIPReport", [&] {
    ReportWriter report(destination, {owner.OwnerName(), owner.Line2(), kInputsTitle});
    // On paper the report is always portrait, whatever an earlier report left behind.
    report.SetLandscape(false);
    report.Begin(kInputsCaption);

    report.Line("");
    report.Line("  " + GetPrintLine(60));
    report.Line("  INPUTS:");
    report.Line("  ");
    // Four lines: the blank, the rule, the heading and the spacer just queued.
    report.Emit(4);

    report.Line("  General");
    report.Line("  --------------");
    report.Line("  Filename: " + file_name);
    report.Emit(3);

    report.Line("  Owner's Birthdate: " + owner.OwnerDOB());
    report.Line("  Spouse's Birthdate: " + owner.SpouseDOB());
    report.Line("  Cost of Capital: " + owner.CostOfCapital() + "%");
    report.Line("");
    report.Emit(4);

    // The three rollover answers stay empty for an annual-contribution scenario, so their labels
    // print with nothing after them.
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
    report.Line("  Contributions");
    report.Line("  --------------");
    report.Line("  Rollover or annual contributions: " + kind);
    report.Line("  Rollover tax paid from IRA funds: " + ira_paid);
    report.Line("  If paid from IRA funds, is there an early distribution penalty: " + penalty);
    // The rollover year and amount are printed whatever the kind, as are the annual-contribution
    // fields below.
    report.Line("  Rollover year: " + owner.RolloverYr());
    report.Line("  Rollover amount: " + owner.RolloverAmount());
    report.Line("  Spread rollover over 2011 & 2012: " + spread);
    report.Line("  Nondeductible IRA amount included in total rollover: " +
                owner.RolloverOfNonDedIRAInTotalRollover());
    report.Line("  Annual contribution amount: " + owner.ContribAnnualAmount());
    report.Line("  Contribution start year: " + owner.ContribStartYr());
    report.Line("  Contribution stop year: " + owner.ContribStopYr());
    report.Line("  Rate of return on IRA funds: " + owner.ROR() + "%");
    report.Line("");
    // Fourteen Line calls since the last Emit: the heading, its dashes, and twelve labelled or
    // blank lines.
    report.Emit(14);

    report.Line("  Distributions");
    report.Line("  --------------");
    report.Line("  Take distributions from the Roth IRA: " +
                Bool2YesNo(owner.IsOwnerGoing2TakeDistFromRoth()));
    // Chooses between the two method labels; `std::string` is built first so that the char
    // literals can be concatenated.
    report.Line(std::string("  Distribute over years or by amount: ") +
                (owner.IsDistMethodFixedYrs() ? "Fixed Number of Years"
                                              : "Fixed After Tax Amount Per Year"));
    report.Line("  Retirement year: " + owner.RetirementYear());
    report.Line("  After tax distribution amount: " + owner.RetirementPayoutYearlyDollars());
    report.Line("  Number of distribution years: " + owner.RetirementPayoutYrs());
    report.Line("");
    // Eight lines: the heading, its dashes, five labelled lines and the blank.
    report.Emit(8);

    // The tax rates carry no "%", unlike the cost of capital and the rate of return.
    report.Line("  Tax Information");
    report.Line("  ---------------");
    report.Line("  Current tax rate: " + owner.TaxRateCurrent());
    report.Line("  Retirement tax rate: " + owner.TaxRateInRetirement());
    report.Line("  Estate tax rate: " + owner.TaxRateEstate());
    report.Line("  Beneficiary's tax rate: " + owner.TaxRateBeneficiary());
    report.Line("  Estate tax year: " + owner.EstateTaxYr());
    report.Line("");
    // Eight lines, counting the "Tax Information" heading.
    report.Emit(8);

    // The page is ended before Finish, which expects the report to have ended its last page
    // itself.
    report.EndPage();
    report.Finish();
  });
}

}  // namespace tallowin
