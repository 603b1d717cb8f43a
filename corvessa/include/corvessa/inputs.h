#pragma once
// The catalogue of a scenario's inputs: one row per input, holding everything the library and
// the program say about it (its property name, its entry in the scenario file, its kind, its
// initial value, how it takes a write and presents its value, the input form's caption, the
// short label the views show, the help text and what the what-if analyses need). The scenario
// object, the scenario file, the edit protocol's lookup by name, the calculation's reading of
// the inputs and the what-if analyses all read this table; nothing else lists the inputs.
//
// An input is reached by its enumerator, so a misspelt input is a compile error:
//
//   const corvessa::InputEntry& entry = corvessa::Catalogue(corvessa::Input::EstateTaxYr);
//   entry.caption   // "Year When Estate Tax Is Paid:"
//   entry.label     // "Estate tax year"
//   entry.file.key  // "Est Tax Yr"
//
// and every input is listed, in the order of the scenario file, by `Catalogue()`. A name
// typed or read at run time (a command line, a form binding by name) is looked up with
// FindInput. The inherited names stay as data: property names, file sections and keys and
// captions are texts in the rows.
//
// Adding an input (docs/architecture.md walks through it): its name in CORVESSA_INPUTS at the
// place the file writes it, and its row at the same place in kCatalogue; the compiler then
// checks the row (see the static_asserts below) and the scenario object has its accessors.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvessa {

// The library's version text, written into a scenario's Version before a file is read.
inline constexpr std::string_view kLibraryVersion = "2010.20";

// Every input by the name of its property, in the order the scenario file writes them. Each
// name gives an enumerator of Input and the scenario object's accessors (owner.h).
#define CORVESSA_INPUTS(X)              \
  X(Version)                            \
  X(OwnerName)                          \
  X(Line2)                              \
  X(OwnerDOB)                           \
  X(SpouseDOB)                          \
  X(CostOfCapital)                      \
  X(ROR)                                \
  X(IsRollover)                         \
  X(IsIRAUsed4RolloverTax)              \
  X(IsEarlyDistributionPenalty)         \
  X(RolloverYr)                         \
  X(RolloverAmount)                     \
  X(IsUsingMultiYrSpread)               \
  X(RolloverOfNonDedIRAInTotalRollover) \
  X(ContribAnnualAmount)                \
  X(ContribStartYr)                     \
  X(ContribStopYr)                      \
  X(RetirementYear)                     \
  X(IsOwnerGoing2TakeDistFromRoth)      \
  X(RetirementPayoutYrs)                \
  X(RetirementPayoutYearlyDollars)      \
  X(IsDistMethodFixedYrs)               \
  X(TaxRateCurrent)                     \
  X(TaxRateEstate)                      \
  X(TaxRateInRetirement)                \
  X(TaxRateBeneficiary)                 \
  X(EstateTaxYr)

enum class Input : uint8_t {
#define CORVESSA_INPUT_ENUMERATOR(Name) Name,
  CORVESSA_INPUTS(CORVESSA_INPUT_ENUMERATOR)
#undef CORVESSA_INPUT_ENUMERATOR
};

#define CORVESSA_INPUT_ONE(Name) +1
inline constexpr size_t kInputCount = 0 CORVESSA_INPUTS(CORVESSA_INPUT_ONE);
#undef CORVESSA_INPUT_ONE

constexpr size_t IndexOf(Input input) {
  return static_cast<size_t>(input);
}

// What an input holds, and so how the calculation reads it (input_values.h).
enum class InputKind : uint8_t {
  kMoney,  // an amount, used in whole currency units as presented
  kRate,   // a percentage ("28" is 28 %), used as the presented text in a 32-bit float
  kYear,   // a calendar year or a number of years, a 16-bit whole number
  kDate,   // a date of birth, M/d/yyyy, of which the calculation uses the year
  kFlag,   // a yes/no switch
  kText,   // free text the calculation never reads
};

// How an input takes a write. Outside an edit (BeginEdit) only kAlways stores; a write that
// stores marks the scenario changed, but for kAlways.
enum class LetKind : uint8_t {
  kNumber,  // a text that passes the number test (money.h), else error 10002
  kPlain,   // any text
  kSwitch,  // a flag
  kAlways,  // stored whatever the edit state; the scenario is not marked changed
};

// How a text is presented (read), and written to the scenario file.
enum class GetForm : uint8_t {
  kAsStored,  // as stored
  kTrimmed,   // trailing blanks removed
  kMoney,     // MoneyForm: whole units, "," between groups of three digits
  kRate,      // RateForm: at most two decimals; empty when not a number
};

// In which scenarios the what-if analyses may vary an input: those whose calculation uses it.
enum class WhatIfUse : uint8_t {
  kNever,          // not varied
  kAlways,         // in every scenario
  kRollover,       // a rollover only
  kContributions,  // annual contributions only
  kFixedYears,     // distributing over a fixed number of years only
  kFixedAmount,    // distributing a fixed after-tax amount each year only
};

// The input's entry in the scenario file.
struct FileEntry {
  std::string_view section;
  std::string_view key;
  // What is read when the entry is missing from a file that does not name this program's
  // version (a file that does is incomplete instead).
  std::string_view missing;
  GetForm form;  // the form written
};

// What the what-if analyses (what_if.h, tornado.h, sensitivity.h) need. Values are in the
// input's own unit: hundredths of a percent for a rate, whole years, whole currency units.
struct WhatIfTraits {
  WhatIfUse use = WhatIfUse::kNever;
  // Place in the analyses' lists, from 1 (the order of the Inputs report); 0 when not varied.
  uint8_t rank = 0;
  // Where a move of the input stops (What Matters Most); nothing when it has no bound.
  std::optional<int64_t> lowest = std::nullopt;
  std::optional<int64_t> highest = std::nullopt;
};

struct InputEntry {
  Input input;
  std::string_view property;  // the scenario object's property name ("TaxRateInRetirement")
  InputKind kind;
  std::string_view initial;  // a new scenario's value; a flag's is "True" or "False"
  LetKind let;
  GetForm get;
  FileEntry file;
  std::string_view caption;  // the input form's label ("Tax Rate During Retirement (28% = 28):")
  std::string_view label;    // the views' short label ("Retirement tax rate")
  std::string_view help;     // the input form's help text
  WhatIfTraits what_if = {};
};

inline constexpr int64_t kPercentHundredths = 10000;  // 100 % as a what-if rate value

// In the order of CORVESSA_INPUTS, which is the scenario file's writing order.
inline constexpr InputEntry kCatalogue[] = {
    {.input = Input::Version,
     .property = "Version",
     .kind = InputKind::kText,
     .initial = "",
     .let = LetKind::kAlways,
     .get = GetForm::kAsStored,
     .file = {"General", "Ver", kLibraryVersion, GetForm::kTrimmed},
     .caption = "",
     .label = "Version",
     .help = ""},
    {.input = Input::OwnerName,
     .property = "OwnerName",
     .kind = InputKind::kText,
     .initial = "",
     .let = LetKind::kPlain,
     .get = GetForm::kTrimmed,
     .file = {"General", "Name", "", GetForm::kTrimmed},
     .caption = "Name of IRA Owner:",
     .label = "Name of IRA owner",
     .help = "Enter the name of the IRA owner. This input is optional."},
    {.input = Input::Line2,
     .property = "Line2",
     .kind = InputKind::kText,
     .initial = "",
     .let = LetKind::kPlain,
     .get = GetForm::kTrimmed,
     .file = {"General", "Optional Line", "", GetForm::kTrimmed},
     .caption = "Optional Second Line:",
     .label = "Optional second line",
     .help = "Enter the information that you would like printed on each report below the name of "
             "the IRA owner."},
    {.input = Input::OwnerDOB,
     .property = "OwnerDOB",
     .kind = InputKind::kDate,
     .initial = "",
     .let = LetKind::kPlain,
     .get = GetForm::kAsStored,
     .file = {"General", "DOB Owner", "", GetForm::kAsStored},
     .caption = "IRA Owner's Birthday:",
     .label = "Owner's birthdate",
     .help = "Optional input."},
    {.input = Input::SpouseDOB,
     .property = "SpouseDOB",
     .kind = InputKind::kDate,
     .initial = "",
     .let = LetKind::kPlain,
     .get = GetForm::kAsStored,
     .file = {"General", "DOB Spouse", "", GetForm::kAsStored},
     .caption = "Spouse's Birthday:",
     .label = "Spouse's birthdate",
     .help = "Optional input."},
    {.input = Input::CostOfCapital,
     .property = "CostOfCapital",
     .kind = InputKind::kRate,
     .initial = "3",
     .let = LetKind::kNumber,
     .get = GetForm::kRate,
     .file = {"General", "Min Req ROR", "5", GetForm::kRate},
     .caption = "Cost Of Capital (5.5% = 5.5):",
     .label = "Cost of Capital",
     .help = "Enter the after - tax Cost Of Capital.  The Cost Of Capital is used to discount "
             "after - tax cashflows back to either the year of the rollover or the first year of "
             "annual contributions.  The Cost Of Capital should be the minimum after - tax rate "
             "of return that this investor would require before making an investment.",
     .what_if = {WhatIfUse::kAlways, 1, 0}},
    {.input = Input::ROR,
     .property = "ROR",
     .kind = InputKind::kRate,
     .initial = "3",
     .let = LetKind::kNumber,
     .get = GetForm::kRate,
     .file = {"Contributions", "ROR", "0", GetForm::kRate},
     .caption = "Rate Of Return On IRA Funds (5.5% = 5.5):",
     .label = "Rate of return on IRA funds",
     .help = "Enter the rate that the IRA funds would grow each year.  If the IRA funds are "
             "invested in fixed interest funds, the rate of return would be the interest rate.",
     // May well be negative: no bound.
     .what_if = {WhatIfUse::kAlways, 5}},
    {.input = Input::IsRollover,
     .property = "IsRollover",
     .kind = InputKind::kFlag,
     .initial = "True",
     .let = LetKind::kSwitch,
     .get = GetForm::kAsStored,
     .file = {"Contributions", "Rollover", "True", GetForm::kAsStored},
     .caption = "Check the box if this is a rollover from a Traditional IRA. (Leave this "
                "unchecked for annual contributions.)",
     .label = "Rollover or annual contributions",
     .help = "Check this box for IRA rollover situations. Leave this box blank for situations "
             "where there will be annual contributions to the IRA."},
    {.input = Input::IsIRAUsed4RolloverTax,
     .property = "IsIRAUsed4RolloverTax",
     .kind = InputKind::kFlag,
     .initial = "False",
     .let = LetKind::kSwitch,
     .get = GetForm::kAsStored,
     .file = {"Contributions", "IRA Funds 4 Tax", "False", GetForm::kAsStored},
     .caption = "Pay Rollover Tax Using IRA Funds",
     .label = "Rollover tax paid from IRA funds",
     .help = "Check this box if the taxes caused by the rollover will be paid for using funds "
             "that are in the Traditional IRA."},
    {.input = Input::IsEarlyDistributionPenalty,
     .property = "IsEarlyDistributionPenalty",
     .kind = InputKind::kFlag,
     .initial = "False",
     .let = LetKind::kSwitch,
     .get = GetForm::kAsStored,
     .file = {"Contributions", "Early W/D Penalty", "False", GetForm::kAsStored},
     .caption = "Check for 10% Early Distribution Penalty",
     .label = "Early distribution penalty",
     .help = "Check this box if the rollover taxes are paid from IRA funds, and there will be an "
             "early distribution penalty for withdrawing those IRA funds."},
    {.input = Input::RolloverYr,
     .property = "RolloverYr",
     .kind = InputKind::kYear,
     .initial = "2010",
     .let = LetKind::kPlain,
     .get = GetForm::kAsStored,
     .file = {"Contributions", "Rollover Year", "", GetForm::kAsStored},
     .caption = "Rollover Year:",
     .label = "Rollover year",
     .help = "Enter the year when the Roth rollover will take place."},
    {.input = Input::RolloverAmount,
     .property = "RolloverAmount",
     .kind = InputKind::kMoney,
     .initial = "0",
     .let = LetKind::kNumber,
     .get = GetForm::kMoney,
     .file = {"Contributions", "Rollover Amt", "0", GetForm::kMoney},
     .caption = "Rollover Amount:",
     .label = "Rollover amount",
     .help = "Enter the total amount of funds that will be rolled over from the Traditional IRA "
             "to the Roth IRA. If Nondeductible IRA funds will be rolled into the Roth IRA, "
             "include those amounts also.",
     .what_if = {WhatIfUse::kRollover, 2, 0}},
    {.input = Input::IsUsingMultiYrSpread,
     .property = "IsUsingMultiYrSpread",
     .kind = InputKind::kFlag,
     .initial = "True",
     .let = LetKind::kSwitch,
     .get = GetForm::kAsStored,
     .file = {"Contributions", "Spread Tax", "True", GetForm::kAsStored},
     .caption = "Pay Rollover Tax In 2011 && 2012.",
     .label = "Spread rollover over 2011 & 2012",
     .help = "Check this box to spread the income for the Roth conversion over 2011 and 2012. "
             "Leave the box unchecked to include the rollover income entirely in the rollover "
             "year."},
    {.input = Input::RolloverOfNonDedIRAInTotalRollover,
     .property = "RolloverOfNonDedIRAInTotalRollover",
     .kind = InputKind::kMoney,
     .initial = "0",
     .let = LetKind::kNumber,
     .get = GetForm::kMoney,
     .file = {"Contributions", "Nondeductible IRA", "0", GetForm::kMoney},
     .caption = "Nondeductible IRA included in Rollover Amount:",
     .label = "Nondeductible IRA amount included in total rollover",
     .help = "Enter any amounts from a Nondeductible IRA that would be rolled into a Roth IRA.",
     .what_if = {WhatIfUse::kRollover, 3, 0}},
    {.input = Input::ContribAnnualAmount,
     .property = "ContribAnnualAmount",
     .kind = InputKind::kMoney,
     .initial = "0",
     .let = LetKind::kNumber,
     .get = GetForm::kMoney,
     .file = {"Contributions", "Yearly Contrib", "0", GetForm::kMoney},
     .caption = "Annual Contribution Amount:",
     .label = "Annual contribution amount",
     .help = "If this is not a rollover situation, enter the annual contribution amount.",
     .what_if = {WhatIfUse::kContributions, 4, 0}},
    {.input = Input::ContribStartYr,
     .property = "ContribStartYr",
     .kind = InputKind::kYear,
     .initial = "",
     .let = LetKind::kPlain,
     .get = GetForm::kAsStored,
     .file = {"Contributions", "Start Contrib", "", GetForm::kAsStored},
     .caption = "Year That Annual Contributions Start:",
     .label = "Contribution start year",
     .help = "Enter the year when the annual IRA contributions will begin."},
    {.input = Input::ContribStopYr,
     .property = "ContribStopYr",
     .kind = InputKind::kYear,
     .initial = "",
     .let = LetKind::kPlain,
     .get = GetForm::kAsStored,
     .file = {"Contributions", "Stop Contrib", "", GetForm::kAsStored},
     .caption = "Year That Annual Contributions Stop:",
     .label = "Contribution stop year",
     .help = "Enter the last year of annual IRA contributions."},
    {.input = Input::RetirementYear,
     .property = "RetirementYear",
     .kind = InputKind::kYear,
     .initial = "2020",
     .let = LetKind::kNumber,
     .get = GetForm::kAsStored,
     .file = {"Distributions", "Start Retirement", "", GetForm::kAsStored},
     .caption = "First Year Of Retirement:",
     .label = "Retirement year",
     .help = "Enter the first year of retirement.",
     .what_if = {WhatIfUse::kAlways, 6}},
    {.input = Input::IsOwnerGoing2TakeDistFromRoth,
     .property = "IsOwnerGoing2TakeDistFromRoth",
     .kind = InputKind::kFlag,
     .initial = "True",
     .let = LetKind::kSwitch,
     .get = GetForm::kAsStored,
     .file = {"Distributions", "Dist from Roth", "False", GetForm::kAsStored},
     .caption = "Make Distributions From Roth",
     .label = "Take distributions from the Roth IRA",
     .help = "Check the box if there will be distributions from the Roth IRA."},
    {.input = Input::RetirementPayoutYrs,
     .property = "RetirementPayoutYrs",
     .kind = InputKind::kYear,
     .initial = "0",
     .let = LetKind::kNumber,
     .get = GetForm::kAsStored,
     .file = {"Distributions", "Dist Yrs", "0", GetForm::kAsStored},
     .caption = "Withdraw IRA Funds Over How Many Years:",
     .label = "Number of distribution years",
     .help = "Enter the number of years that the IRA funds will be distributed over.",
     .what_if = {WhatIfUse::kFixedYears, 8, 1}},
    {.input = Input::RetirementPayoutYearlyDollars,
     .property = "RetirementPayoutYearlyDollars",
     .kind = InputKind::kMoney,
     .initial = "0",
     .let = LetKind::kNumber,
     .get = GetForm::kMoney,
     .file = {"Distributions", "Dist Amt", "0", GetForm::kMoney},
     .caption = "Annual After-Tax IRA Withdrawal Amount:",
     .label = "After tax distribution amount",
     .help = "Enter the amount of the annual after-tax IRA distribution.",
     .what_if = {WhatIfUse::kFixedAmount, 7, 0}},
    {.input = Input::IsDistMethodFixedYrs,
     .property = "IsDistMethodFixedYrs",
     .kind = InputKind::kFlag,
     .initial = "True",
     .let = LetKind::kAlways,
     .get = GetForm::kAsStored,
     .file = {"Distributions", "Dist Over Fixed Num of Yrs", "True", GetForm::kAsStored},
     .caption = "Distribute over a fixed number of years. (Unchecked to distribute funds using "
                "fixed annual after-tax amounts).",
     .label = "Distribute over years or by amount",
     .help = "Check the box, if you want IRA distributions over a fixed number of years. If the "
             "box is unchecked, the program will assume that distributions will be made using "
             "equal annual after-tax payments."},
    {.input = Input::TaxRateCurrent,
     .property = "TaxRateCurrent",
     .kind = InputKind::kRate,
     .initial = "0",
     .let = LetKind::kNumber,
     .get = GetForm::kRate,
     .file = {"Tax", "Curr Rate", "0", GetForm::kRate},
     .caption = "Current Tax Rate (28% = 28):",
     .label = "Current tax rate",
     .help = "Enter the marginal income tax rate up to the First Year Of Retirement.  The "
             "marginal rate would be the tax rate on the last dollar of income.",
     .what_if = {WhatIfUse::kAlways, 9, 0, kPercentHundredths}},
    {.input = Input::TaxRateEstate,
     .property = "TaxRateEstate",
     .kind = InputKind::kRate,
     .initial = "0",
     .let = LetKind::kNumber,
     .get = GetForm::kRate,
     .file = {"Tax", "Est Rate", "0", GetForm::kRate},
     .caption = "Rate For Estate Tax (45% = 45):",
     .label = "Estate tax rate",
     .help = "Enter the marginal estate tax rate.    The marginal rate would be the tax rate on "
             "the last dollar of net assets. If there will be no estate tax, enter zero.",
     .what_if = {WhatIfUse::kAlways, 11, 0, kPercentHundredths}},
    {.input = Input::TaxRateInRetirement,
     .property = "TaxRateInRetirement",
     .kind = InputKind::kRate,
     .initial = "0",
     .let = LetKind::kNumber,
     .get = GetForm::kRate,
     .file = {"Tax", "Retire Rate", "0", GetForm::kRate},
     .caption = "Tax Rate During Retirement (28% = 28):",
     .label = "Retirement tax rate",
     .help = "Enter the marginal income tax rate on and after the First Year Of Retirement.  The "
             "marginal rate would be the tax rate on the last dollar of income.",
     .what_if = {WhatIfUse::kAlways, 10, 0, kPercentHundredths}},
    {.input = Input::TaxRateBeneficiary,
     .property = "TaxRateBeneficiary",
     .kind = InputKind::kRate,
     .initial = "0",
     .let = LetKind::kNumber,
     .get = GetForm::kRate,
     .file = {"Tax", "Bene Rate", "0", GetForm::kRate},
     .caption = "Beneficiary's Tax Rate(28% = 28):",
     .label = "Beneficiary's tax rate",
     .help = "Enter the marginal tax rate of the estate's beneficiary. This is used in computing "
             "the tax consequences of inheriting the IRA. If there is more than 1 beneficiar, "
             "use an average tax rate.",
     .what_if = {WhatIfUse::kAlways, 12, 0, kPercentHundredths}},
    {.input = Input::EstateTaxYr,
     .property = "EstateTaxYr",
     .kind = InputKind::kYear,
     .initial = "2040",
     .let = LetKind::kNumber,
     .get = GetForm::kAsStored,
     .file = {"Tax", "Est Tax Yr", "", GetForm::kAsStored},
     .caption = "Year When Estate Tax Is Paid:",
     .label = "Estate tax year",
     .help = "Enter the year when the estate tax is paid.  Any normal IRA distributions will "
             "stop the year before this year.  All IRA funds will be assumed to be distributed "
             "in the Year When Estate Tax Is Paid.",
     .what_if = {WhatIfUse::kAlways, 13}},
};

// Every input, in the order of the scenario file.
constexpr std::span<const InputEntry, kInputCount> Catalogue() {
  return std::span<const InputEntry, kInputCount>(kCatalogue);
}
// The row of one input.
constexpr const InputEntry& Catalogue(Input input) {
  return kCatalogue[IndexOf(input)];
}

// The input whose property is `property`, letter case included ("ROR", not "ror"); nothing
// when there is none.
std::optional<Input> FindInput(std::string_view property);

// A stored text presented in a form.
std::string FormOf(GetForm form, std::string_view stored);

// The inputs of one scenario as they are stored: each text as typed or read, each flag's
// value. The scenario object (owner.h) holds one and decides which writes it takes; the
// calculation reads one (input_values.h).
class StoredInputs {
 public:
  // Every input at its initial value.
  StoredInputs();

  // The text as stored; a flag's is "True" or "False".
  const std::string& Text(Input input) const;
  // The text presented in the input's read form.
  std::string Presented(Input input) const;
  bool Flag(Input input) const { return flags_[IndexOf(input)]; }

  void SetText(Input input, std::string_view text) { texts_[IndexOf(input)] = text; }
  void SetFlag(Input input, bool value) { flags_[IndexOf(input)] = value; }

 private:
  std::array<std::string, kInputCount> texts_;  // a flag's slot stays empty
  std::array<bool, kInputCount> flags_{};
};

// The rows checked when the library is built: in the order of CORVESSA_INPUTS, each named for
// its enumerator, and each kind with the write rule and forms it needs.
namespace catalogue_check {

#define CORVESSA_INPUT_NAME(Name) #Name,
inline constexpr std::string_view kNames[] = {CORVESSA_INPUTS(CORVESSA_INPUT_NAME)};
#undef CORVESSA_INPUT_NAME

constexpr bool RowsFollowTheNames() {
  for (size_t i = 0; i < kInputCount; ++i) {
    if (IndexOf(kCatalogue[i].input) != i || kCatalogue[i].property != kNames[i]) return false;
  }
  return true;
}

constexpr bool KindsHaveTheirRules() {
  for (const InputEntry& e : kCatalogue) {
    if (e.kind == InputKind::kFlag) {
      if (e.let != LetKind::kSwitch && e.let != LetKind::kAlways) return false;
      if (e.get != GetForm::kAsStored || (e.initial != "True" && e.initial != "False")) {
        return false;
      }
    } else if (e.let == LetKind::kSwitch) {
      return false;
    }
    if ((e.kind == InputKind::kMoney) != (e.get == GetForm::kMoney)) return false;
    if ((e.kind == InputKind::kRate) != (e.get == GetForm::kRate)) return false;
    if (e.what_if.use != WhatIfUse::kNever &&
        (e.kind != InputKind::kMoney && e.kind != InputKind::kRate && e.kind != InputKind::kYear)) {
      return false;
    }
    if ((e.what_if.use == WhatIfUse::kNever) != (e.what_if.rank == 0)) return false;
  }
  return true;
}

// The ranks of the varied inputs are 1, 2, ... without a gap or a repeat.
constexpr bool WhatIfRanksAreAList() {
  size_t varied = 0;
  for (const InputEntry& e : kCatalogue) varied += e.what_if.rank != 0 ? 1 : 0;
  for (size_t rank = 1; rank <= varied; ++rank) {
    size_t found = 0;
    for (const InputEntry& e : kCatalogue) found += e.what_if.rank == rank ? 1 : 0;
    if (found != 1) return false;
  }
  return true;
}

// Every file entry has its own section and key.
constexpr bool FileEntriesAreDistinct() {
  for (size_t i = 0; i < kInputCount; ++i) {
    for (size_t j = i + 1; j < kInputCount; ++j) {
      if (kCatalogue[i].file.section == kCatalogue[j].file.section &&
          kCatalogue[i].file.key == kCatalogue[j].file.key) {
        return false;
      }
    }
  }
  return true;
}

// Every label, and every caption there is, tells its input apart from the others.
constexpr bool WordingsAreDistinct() {
  for (size_t i = 0; i < kInputCount; ++i) {
    for (size_t j = i + 1; j < kInputCount; ++j) {
      if (kCatalogue[i].label == kCatalogue[j].label) return false;
      if (!kCatalogue[i].caption.empty() && kCatalogue[i].caption == kCatalogue[j].caption) {
        return false;
      }
    }
  }
  return true;
}

static_assert(std::size(kCatalogue) == kInputCount, "one row per name in CORVESSA_INPUTS");
static_assert(RowsFollowTheNames(), "a row out of the order of CORVESSA_INPUTS or misnamed");
static_assert(KindsHaveTheirRules(), "a row whose write rule or form does not fit its kind");
static_assert(WhatIfRanksAreAList(), "what-if ranks must run 1, 2, ... once each");
static_assert(FileEntriesAreDistinct(), "two rows with the same file entry");
static_assert(WordingsAreDistinct(), "two rows with the same label or caption");

}  // namespace catalogue_check

}  // namespace corvessa
