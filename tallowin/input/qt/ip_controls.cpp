/*
 * Holds the input form's controls in one table, built on first use, and finds a row by its name.
 * IpControls makes the vector once as a function-local static, so every caller shares the same
 * rows and any pointer FindIpControl hands out stays valid until the program ends. The rows stand
 * in the form's focus order. Each row fills only the fields its kind uses and leaves the rest at
 * the struct's defaults. Every enabled_by entry names a switch row placed above the row that names
 * it.
 */
#include "input/qt/ip_controls.h"

#include <algorithm>

namespace tallowin {

using corvessa::Owner;

// Rows use designated initializers, so their fields must be given in the struct's declaration
// order. A text or date row sets property, and a switch row sets get and set instead. Only txtName
// and txtLine2 set max_length; every other row leaves it at 0. A row without help
// (fraContribution, btnOK, btnCancel, txtHelp, vsTabIP) keeps the empty string.
const std::vector<IpControl>& IpControls() {
  // The vector is built once, on the first call, by the language's static initialization, and
  // later calls reuse it. Each enabled_by array holds up to two boxes, and unused entries keep a
  // null box. Conditions on one box come in opposite pairs. The rollover rows want ChkIsRollover
  // ticked, while fraContribution and the contribution rows want it clear. txtDistYrs wants
  // chkDistYrs ticked, while txtDistAmt wants it clear. So in any state of either box, exactly one
  // side of each pair has its condition met.
  static const std::vector<IpControl> controls = {
      {.name = "btnFilename",
       .kind = IpKind::kButton,
       .help = "You can change or choose a filename by clicking on the button"},
      {.name = "txtName",
       .kind = IpKind::kText,
       .property = "OwnerName",
       .max_length = 89,
       .help = "Enter the name of the IRA owner. This input is optional."},
      {.name = "txtLine2",
       .kind = IpKind::kText,
       .property = "Line2",
       .max_length = kLine2Length,
       .help = "Enter the information that you would like printed on each report below the name of "
               "the IRA owner."},
      {.name = "MaskDOB_Owner",
       .kind = IpKind::kDate,
       .property = "OwnerDOB",
       .help = "Optional input."},
      {.name = "MaskDOB_Spouse",
       .kind = IpKind::kDate,
       .property = "SpouseDOB",
       .help = "Optional input."},
      {.name = "txtCostOfCapital",
       .kind = IpKind::kText,
       .property = "CostOfCapital",
       .help = "Enter the after - tax Cost Of Capital.  The Cost Of Capital is used to discount "
               "after - tax cashflows back to either the year of the rollover or the first year of "
               "annual contributions.  The Cost Of Capital should be the minimum after - tax rate "
               "of return that this investor would require before making an investment."},
      {.name = "txtROR",
       .kind = IpKind::kText,
       .property = "ROR",
       .help = "Enter the rate that the IRA funds would grow each year.  If the IRA funds are "
               "invested in fixed interest funds, the rate of return would be the interest rate."},
      {.name = "ChkIsRollover",
       .kind = IpKind::kSwitch,
       .get = &Owner::IsRollover,
       .set = &Owner::SetIsRollover,
       .help = "Check this box for IRA rollover situations. Leave this box blank for situations "
               "where there will be annual contributions to the IRA."},
      {.name = "chkIsIRAUsed4RolloverTax",
       .kind = IpKind::kSwitch,
       .get = &Owner::IsIRAUsed4RolloverTax,
       .set = &Owner::SetIsIRAUsed4RolloverTax,
       .help = "Check this box if the taxes caused by the rollover will be paid for using funds "
               "that are in the Traditional IRA.",
       .enabled_by = {{{"ChkIsRollover", true}}}},
      {.name = "chkIsEarlyDistributionPenalty",
       .kind = IpKind::kSwitch,
       .get = &Owner::IsEarlyDistributionPenalty,
       .set = &Owner::SetIsEarlyDistributionPenalty,
       .help = "Check this box if the rollover taxes are paid from IRA funds, and there will be an "
               "early distribution penalty for withdrawing those IRA funds.",
       .enabled_by = {{{"ChkIsRollover", true}, {"chkIsIRAUsed4RolloverTax", true}}}},
      {.name = "chkIsUsingMultiYrSpread",
       .kind = IpKind::kSwitch,
       .get = &Owner::IsUsingMultiYrSpread,
       .set = &Owner::SetIsUsingMultiYrSpread,
       .help =
           "Check this box to spread the income for the Roth conversion over 2011 and 2012. Leave "
           "the box unchecked to include the rollover income entirely in the rollover year."},
      {.name = "txtRolloverYr",
       .kind = IpKind::kText,
       .property = "RolloverYr",
       .help = "Enter the year when the Roth rollover will take place.",
       .enabled_by = {{{"ChkIsRollover", true}}}},
      {.name = "txtRolloverAmount",
       .kind = IpKind::kText,
       .property = "RolloverAmount",
       .help = "Enter the total amount of funds that will be rolled over from the Traditional IRA "
               "to the Roth IRA. If Nondeductible IRA funds will be rolled into the Roth IRA, "
               "include those amounts also.",
       .enabled_by = {{{"ChkIsRollover", true}}}},
      {.name = "txtNondeductibleAmt",
       .kind = IpKind::kText,
       .property = "RolloverOfNonDedIRAInTotalRollover",
       .help = "Enter any amounts from a Nondeductible IRA that would be rolled into a Roth IRA.",
       .enabled_by = {{{"ChkIsRollover", true}}}},
      {.name = "fraContribution",
       .kind = IpKind::kFrame,
       .enabled_by = {{{"ChkIsRollover", false}}}},
      {.name = "txtContribAnnualAmt",
       .kind = IpKind::kText,
       .property = "ContribAnnualAmount",
       .help = "If this is not a rollover situation, enter the annual contribution amount.",
       .enabled_by = {{{"ChkIsRollover", false}}}},
      {.name = "txtStartYr",
       .kind = IpKind::kText,
       .property = "ContribStartYr",
       .help = "Enter the year when the annual IRA contributions will begin.",
       .enabled_by = {{{"ChkIsRollover", false}}}},
      {.name = "txtStopYr",
       .kind = IpKind::kText,
       .property = "ContribStopYr",
       .help = "Enter the last year of annual IRA contributions.",
       .enabled_by = {{{"ChkIsRollover", false}}}},
      {.name = "txtRetirementYr",
       .kind = IpKind::kText,
       .property = "RetirementYear",
       .help = "Enter the first year of retirement."},
      {.name = "chkDistributeFromRoth",
       .kind = IpKind::kSwitch,
       .get = &Owner::IsOwnerGoing2TakeDistFromRoth,
       .set = &Owner::SetIsOwnerGoing2TakeDistFromRoth,
       .help = "Check the box if there will be distributions from the Roth IRA."},
      {.name = "chkDistYrs",
       .kind = IpKind::kSwitch,
       .get = &Owner::IsDistMethodFixedYrs,
       .set = &Owner::SetIsDistMethodFixedYrs,
       .help = "Check the box, if you want IRA distributions over a fixed number of years. If the "
               "box is unchecked, the program will assume that distributions will be made using "
               "equal annual after-tax payments."},
      {.name = "txtDistYrs",
       .kind = IpKind::kText,
       .property = "RetirementPayoutYrs",
       .help = "Enter the number of years that the IRA funds will be distributed over.",
       .enabled_by = {{{"chkDistYrs", true}}}},
      {.name = "txtDistAmt",
       .kind = IpKind::kText,
       .property = "RetirementPayoutYearlyDollars",
       .help = "Enter the amount of the annual after-tax IRA distribution.",
       .enabled_by = {{{"chkDistYrs", false}}}},
      {.name = "txtCurrentTaxRate",
       .kind = IpKind::kText,
       .property = "TaxRateCurrent",
       .help = "Enter the marginal income tax rate up to the First Year Of Retirement.  The "
               "marginal rate would be the tax rate on the last dollar of income."},
      {.name = "txtRetirementTaxRate",
       .kind = IpKind::kText,
       .property = "TaxRateInRetirement",
       .help = "Enter the marginal income tax rate on and after the First Year Of Retirement.  The "
               "marginal rate would be the tax rate on the last dollar of income."},
      {.name = "txtEstateRate",
       .kind = IpKind::kText,
       .property = "TaxRateEstate",
       .help = "Enter the marginal estate tax rate.    The marginal rate would be the tax rate on "
               "the last dollar of net assets. If there will be no estate tax, enter zero."},
      {.name = "txtDODYr",
       .kind = IpKind::kText,
       .property = "EstateTaxYr",
       .help = "Enter the year when the estate tax is paid.  Any normal IRA distributions will "
               "stop the year before this year.  All IRA funds will be assumed to be distributed "
               "in the Year When Estate Tax Is Paid."},
      {.name = "txtBeneficiaryTaxRate",
       .kind = IpKind::kText,
       .property = "TaxRateBeneficiary",
       .help = "Enter the marginal tax rate of the estate's beneficiary. This is used in computing "
               "the tax consequences of inheriting the IRA. If there is more than 1 beneficiar, "
               "use an average tax rate."},
      {.name = "btnOK", .kind = IpKind::kButton},
      {.name = "btnCancel", .kind = IpKind::kButton},
      {.name = "txtHelp", .kind = IpKind::kOther},
      {.name = "vsTabIP", .kind = IpKind::kOther},
  };
  // Returns a reference to the one static vector, not a copy, so its rows have the same addresses
  // on every call.
  return controls;
}

// Matching is exact and case-sensitive: "chkIsRollover" finds nothing, while "ChkIsRollover" finds
// the switch row. With names unique, the first match is the only one.
const IpControl* FindIpControl(std::string_view name) {
  const auto& controls = IpControls();
  // A linear scan over the rows. Each row's name is compared as a string_view, read up to its
  // terminating null, so every row relies on carrying a name.
  const auto it = std::find_if(controls.begin(), controls.end(),
                               [name](const IpControl& c) { return name == c.name; });
  // Returns the row's address inside the static vector, or null when no row has that name, such as
  // a widget absent from the table.
  return it == controls.end() ? nullptr : &*it;
}

}  // namespace tallowin
