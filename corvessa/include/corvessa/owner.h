#pragma once
// The scenario object: every input of one scenario, its edit protocol, its file and its
// results.
//
// Inputs are held as text exactly as typed or read (booleans apart) and converted only where
// used. Writes ("Let") take effect only inside an edit opened by BeginEdit (except the
// "always" kind); reads ("Get") present the text in the property's form. Which inputs there
// are, and each one's initial value, write rule, read form and file entry, is the catalogue's
// (inputs.h).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "corvessa/error.h"
#include "corvessa/inputs.h"
#include "corvessa/money.h"
#include "corvessa/results.h"

namespace corvessa {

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
  // The inputs by enumerator (inputs.h); the name stays for the callers that knew the text
  // inputs by it.
  using TextInput = Input;
  // What an input's write takes: a flag's value or a text.
  template <Input I>
  using Arg = std::conditional_t<Catalogue(I).kind == InputKind::kFlag, bool, std::string_view>;

  Owner();

  // An input by enumerator: a text input's read form, or a flag's value; and its write rule.
  template <Input I>
  auto Get() const {
    if constexpr (Catalogue(I).kind == InputKind::kFlag) {
      return inputs_.Flag(I);
    } else {
      return GetText(I);
    }
  }
  template <Input I>
  void Let(Arg<I> value) {
    if constexpr (Catalogue(I).kind == InputKind::kFlag) {
      LetFlag(I, value);
    } else {
      LetText(I, value);
    }
  }

  // Every input by name, as its catalogue row says: a text input's Name() is its read form
  // and SetName(text) its write rule (which may raise 10002); a flag's Name() is its value
  // and SetName(bool) its write rule.
#define CORVESSA_INPUT_ACCESSORS(Name)     \
  auto Name() const {                      \
    return Get<Input::Name>();             \
  }                                        \
  void Set##Name(Arg<Input::Name> value) { \
    Let<Input::Name>(value);               \
  }
  CORVESSA_INPUTS(CORVESSA_INPUT_ACCESSORS)
#undef CORVESSA_INPUT_ACCESSORS

  // Text inputs by property name, as the input form binds its fields: exactly the catalogue's
  // property ("ROR", not "ror"); a flag or an unknown name raises invalid call (5).
  std::string GetProperty(std::string_view name) const;
  void LetProperty(std::string_view name, std::string_view text);
  // The text input of that property name; nothing for a flag or an unknown name.
  static std::optional<TextInput> FindTextInput(std::string_view name);

  // Any input by enumerator. GetText gives the read form (a flag's "True" or "False"),
  // StoredText the text as stored. LetText applies the input's write rule; a flag takes
  // "True" or "False" in any letter case or a number (0 is false), any other text is a type
  // mismatch (13).
  std::string GetText(Input input) const {
    return inputs_.Presented(input);
  }
  const std::string& StoredText(Input input) const {
    return inputs_.Text(input);
  }
  void LetText(Input input, std::string_view text);
  void LetFlag(Input input, bool value);
  // Every input as stored, for reading them all at once (input_values.h).
  const StoredInputs& Inputs() const {
    return inputs_;
  }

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
  // first missing entry and its section: a file naming this program's version, or one of
  // this format cut below the 1998 size, lacks an entry; an entry under another section is
  // missing), or the entry whose value is refused. A file of another version takes each
  // catalogue row's value for a missing entry (file.missing).
  bool Fetch(const std::string& msFname, OldVersionNotice notice = OldVersionNotice::kShow);
  bool Load(const std::string& msFname, OldVersionNotice notice = OldVersionNotice::kShow);
  // Runs the calculation; 10005 while the scenario has never been saved or loaded.
  void Calculate();
  // The calculation itself, whatever the flags (what Calculate runs once the scenario has
  // been saved or loaded, and c_calcs::RothCalcMaster on a scenario): new result
  // collections and summaries, filled year by year; what was made before a failure stays.
  void RunCalculation();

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

  void SaveImpl(const std::string& msFname) const;
  bool FetchImpl(const std::string& msFname, OldVersionNotice notice);

  StoredInputs inputs_;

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
