#pragma once
// The scenario object: every input of one scenario, its edit protocol, its file and its
// results.
//
// Inputs are held as text exactly as typed or read (booleans apart) and converted only where
// used. Writes ("Let") take effect only inside an edit opened by BeginEdit (except the
// "always" kind); reads ("Get") present the text in the property's form.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "corvessa/error.h"
#include "corvessa/money.h"
#include "corvessa/results.h"

namespace corvessa {

// The library's version text, written into a scenario's Version before a file is read.
inline constexpr std::string_view kLibraryVersion = "2010.20";

// How a text input accepts a write.
enum class LetKind { kNumber, kPlain, kAlways };
// How a text input presents its value.
enum class GetForm { kAsStored, kTrimmed, kMoney, kRate };

// X(Name, Initial, LetKind, GetForm) for every text input, in the order of the input table.
#define CORVESSA_OWNER_TEXT_INPUTS(X)                         \
  X(OwnerName, "", kPlain, kTrimmed)                          \
  X(Line2, "", kPlain, kTrimmed)                              \
  X(OwnerDOB, "", kPlain, kAsStored)                          \
  X(SpouseDOB, "", kPlain, kAsStored)                         \
  X(CostOfCapital, "3", kNumber, kRate)                       \
  X(ROR, "3", kNumber, kRate)                                 \
  X(RolloverYr, "2010", kPlain, kAsStored)                    \
  X(RolloverAmount, "0", kNumber, kMoney)                     \
  X(RolloverOfNonDedIRAInTotalRollover, "0", kNumber, kMoney) \
  X(ContribAnnualAmount, "0", kNumber, kMoney)                \
  X(ContribStartYr, "", kPlain, kAsStored)                    \
  X(ContribStopYr, "", kPlain, kAsStored)                     \
  X(RetirementYear, "2020", kNumber, kAsStored)               \
  X(RetirementPayoutYrs, "0", kNumber, kAsStored)             \
  X(RetirementPayoutYearlyDollars, "0", kNumber, kMoney)      \
  X(TaxRateCurrent, "0", kNumber, kRate)                      \
  X(TaxRateInRetirement, "0", kNumber, kRate)                 \
  X(TaxRateEstate, "0", kNumber, kRate)                       \
  X(EstateTaxYr, "2040", kNumber, kAsStored)                  \
  X(TaxRateBeneficiary, "0", kNumber, kRate)                  \
  X(Version, "", kAlways, kAsStored)

// X(Name, Initial, Always) for every boolean input; Always = true stores outside an edit
// and leaves the dirty flag alone.
#define CORVESSA_OWNER_BOOL_INPUTS(X)           \
  X(IsRollover, true, false)                    \
  X(IsIRAUsed4RolloverTax, false, false)        \
  X(IsEarlyDistributionPenalty, false, false)   \
  X(IsUsingMultiYrSpread, true, false)          \
  X(IsOwnerGoing2TakeDistFromRoth, true, false) \
  X(IsDistMethodFixedYrs, true, true)

// A scenario file of this size or less comes from the program's 1998 version, whose format
// is not read: Fetch shows a warning instead and reads nothing. A short file that holds this
// format's version entry ("Ver=QVL2011.10") is read as any other (and is incomplete when an
// entry is missing); one that holds no entry of a scenario at all is not a scenario file.
inline constexpr std::uintmax_t kOldVersionFileMaxBytes = 350;
// Whether Fetch tells of a 1998-version file with the library's message box.
enum class OldVersionNotice { kShow, kQuiet };
// What that warning says first about the file: "FILE looks like it was created with the 1998
// version of this program. This newer version cannot read files created with the 1998
// version. "
std::string OldVersionFileMessage(const std::string& msFname);

// Receives a message box that the library shows itself (the old-version file warning).
// The default writes "TITLE: TEXT" to standard error; the windowed program installs a
// dialog.
using MessageBoxHandler = std::function<void(const std::string& title, const std::string& text)>;
void SetMessageBoxHandler(MessageBoxHandler handler);
void ShowLibraryMessage(const std::string& title, const std::string& text);

class Owner {
 public:
  enum class TextInput {
#define CORVESSA_ENUM_ENTRY(Name, Initial, Let, Get) Name,
    CORVESSA_OWNER_TEXT_INPUTS(CORVESSA_ENUM_ENTRY)
#undef CORVESSA_ENUM_ENTRY
        kCount
  };

  Owner();

  // Text inputs: Name() is the Get form, SetName(text) the Let (may raise 10002).
#define CORVESSA_TEXT_ACCESSORS(Name, Initial, Let, Get) \
  std::string Name() const {                             \
    return GetText(TextInput::Name);                     \
  }                                                      \
  void Set##Name(std::string_view text) {                \
    LetText(TextInput::Name, text);                      \
  }
  CORVESSA_OWNER_TEXT_INPUTS(CORVESSA_TEXT_ACCESSORS)
#undef CORVESSA_TEXT_ACCESSORS

  // Boolean inputs.
#define CORVESSA_BOOL_ACCESSORS(Name, Initial, Always) \
  bool Name() const {                                  \
    return Name##_;                                    \
  }                                                    \
  void Set##Name(bool value) {                         \
    LetSwitch(Name##_, value, Always);                 \
  }
  CORVESSA_OWNER_BOOL_INPUTS(CORVESSA_BOOL_ACCESSORS)
#undef CORVESSA_BOOL_ACCESSORS

  // Text inputs by property name, as the input form binds its fields. An unknown name
  // raises error 438-like invalid call (5).
  std::string GetProperty(std::string_view name) const;
  void LetProperty(std::string_view name, std::string_view text);
  static std::optional<TextInput> FindTextInput(std::string_view name);
  std::string GetText(TextInput input) const;
  const std::string& StoredText(TextInput input) const;
  void LetText(TextInput input, std::string_view text);

  // Results.
  std::string NetRollAmt() const {
    return MoneyForm(net_roll_amt_);
  }
  void SetNetRollAmt(std::string text) {
    net_roll_amt_ = std::move(text);
  }
  std::string KeptInIRA() const {
    return MoneyForm(kept_in_ira_);
  }
  void SetKeptInIRA(std::string text) {
    kept_in_ira_ = std::move(text);
  }
  const std::shared_ptr<IraAnnualResults>& colAnnualResultsRegular() const {
    return regular_;
  }
  void SetcolAnnualResultsRegular(std::shared_ptr<IraAnnualResults> c) {
    regular_ = std::move(c);
  }
  const std::shared_ptr<IraAnnualResults>& colAnnualResultsRoth() const {
    return roth_;
  }
  void SetcolAnnualResultsRoth(std::shared_ptr<IraAnnualResults> c) {
    roth_ = std::move(c);
  }
  const std::shared_ptr<IraSummary>& oSummaryRegular() const {
    return summary_regular_;
  }
  void SetoSummaryRegular(std::shared_ptr<IraSummary> s) {
    summary_regular_ = std::move(s);
  }
  const std::shared_ptr<IraSummary>& oSummaryRoth() const {
    return summary_roth_;
  }
  void SetoSummaryRoth(std::shared_ptr<IraSummary> s) {
    summary_roth_ = std::move(s);
  }
  // Null until a calculation reaches the estate-tax year.
  const std::shared_ptr<TaxOnEstate>& oTaxOnEstateRegular() const {
    return estate_regular_;
  }
  void SetoTaxOnEstateRegular(std::shared_ptr<TaxOnEstate> t) {
    estate_regular_ = std::move(t);
  }
  const std::shared_ptr<TaxOnEstate>& oTaxOnEstateRoth() const {
    return estate_roth_;
  }
  void SetoTaxOnEstateRoth(std::shared_ptr<TaxOnEstate> t) {
    estate_roth_ = std::move(t);
  }

  // Edit protocol and file.
  void BeginEdit();
  void ApplyEdit(const std::string& msFname);
  void Save(const std::string& msFname) const;
  // Fetch and Load answer false for a file of the 1998 version, which is not read (the
  // warning is shown instead, unless `notice` is kQuiet), and true when the file's inputs
  // were read. A file that cannot be read raises an error whose detail names the file and
  // says why: "not a scenario file" (no entry of a scenario in it), "incomplete" (naming the
  // first missing entry), or the entry whose value is refused.
  bool Fetch(const std::string& msFname, OldVersionNotice notice = OldVersionNotice::kShow);
  bool Load(const std::string& msFname, OldVersionNotice notice = OldVersionNotice::kShow);
  // Runs the calculation; 10005 while the scenario has never been saved or loaded.
  void Calculate();

  // State flags, for callers and tests that need to see them.
  bool IsNew() const {
    return new_;
  }
  bool IsEditing() const {
    return editing_;
  }
  bool IsDirty() const {
    return dirty_;
  }

 private:
  // Makes a copy that Calculate accepts although the scenario is new (what_if.h).
  friend Owner PreviewCopy(const Owner& scenario);

  void LetSwitch(bool& field, bool value, bool always);
  void SaveImpl(const std::string& msFname) const;
  bool FetchImpl(const std::string& msFname, OldVersionNotice notice);

  std::array<std::string, static_cast<size_t>(TextInput::kCount)> text_;
#define CORVESSA_BOOL_MEMBER(Name, Initial, Always) bool Name##_ = Initial;
  CORVESSA_OWNER_BOOL_INPUTS(CORVESSA_BOOL_MEMBER)
#undef CORVESSA_BOOL_MEMBER

  std::string net_roll_amt_;
  std::string kept_in_ira_;
  std::shared_ptr<IraAnnualResults> regular_;
  std::shared_ptr<IraAnnualResults> roth_;
  std::shared_ptr<IraSummary> summary_regular_;
  std::shared_ptr<IraSummary> summary_roth_;
  std::shared_ptr<TaxOnEstate> estate_regular_;
  std::shared_ptr<TaxOnEstate> estate_roth_;

  bool new_ = true;
  bool editing_ = false;
  bool dirty_ = false;
};

// After Calculate: why the scenario has no year to report (its analysis would start after
// the estate tax year, so both alternatives have no records and every total is 0), or
// nothing when it has years. A calculation without years is a failure for every caller: its
// figures would be empty.
std::optional<std::string> NoAnalysisYearsReason(const Owner& calculated);

}  // namespace corvessa
