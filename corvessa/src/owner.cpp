// The scenario object: initial values, the write rules and read forms of its inputs, the edit
// protocol and the operations that pass a failure on with their name in front.
#include "corvessa/owner.h"

#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "calculation.h"
#include "corvessa/input_values.h"
#include "shared_utility/text.h"

namespace corvessa {
namespace {

MessageBoxHandler& MessageBoxHandlerSlot() {
  static MessageBoxHandler handler;
  return handler;
}

}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) {
  MessageBoxHandlerSlot() = std::move(handler);
}

void ShowLibraryMessage(const std::string& title, const std::string& text) {
  if (const auto& handler = MessageBoxHandlerSlot()) {
    handler(title, text);
  } else {
    std::cerr << title << ": " << text << '\n';
  }
}

Owner::Owner()
    : regular_(std::make_shared<IraAnnualResults>()),
      roth_(std::make_shared<IraAnnualResults>()),
      summary_regular_(std::make_shared<IraSummary>()),
      summary_roth_(std::make_shared<IraSummary>()) {}

std::optional<Owner::TextInput> Owner::FindTextInput(std::string_view name) {
  const std::optional<Input> input = FindInput(name);
  if (!input || Catalogue(*input).kind == InputKind::kFlag) return std::nullopt;
  return input;
}

std::string Owner::GetProperty(std::string_view name) const {
  auto input = FindTextInput(name);
  if (!input) Raise(err::kInvalidCall);
  return GetText(*input);
}

void Owner::LetProperty(std::string_view name, std::string_view text) {
  auto input = FindTextInput(name);
  if (!input) Raise(err::kInvalidCall);
  LetText(*input, text);
}

void Owner::LetText(Input input, std::string_view text) {
  const InputEntry& entry = Catalogue(input);
  if (entry.kind == InputKind::kFlag) {
    // "True"/"False" in any letter case, or a number (0 is false); anything else is a type
    // mismatch, whether or not the write is taken.
    bool value = false;
    if (shared_utility::EqualNoCase(text, "True")) {
      value = true;
    } else if (!shared_utility::EqualNoCase(text, "False")) {
      if (!IsNumber(text)) Raise(err::kTypeMismatch);
      value = TextToDouble(text) != 0.0;
    }
    LetFlag(input, value);
    return;
  }
  switch (entry.let) {
    case LetKind::kAlways:
      // Stored whatever the flags; such a write does not make the scenario dirty.
      inputs_.SetText(input, text);
      return;
    case LetKind::kNumber:
      if (!editing_) return;
      if (!IsNumber(text)) Raise(err::kNotANumber);
      break;
    case LetKind::kPlain:
    case LetKind::kSwitch:
      if (!editing_) return;
      break;
  }
  inputs_.SetText(input, text);
  dirty_ = true;
}

void Owner::LetFlag(Input input, bool value) {
  if (Catalogue(input).kind != InputKind::kFlag) Raise(err::kInvalidCall);
  if (Catalogue(input).let == LetKind::kAlways) {
    inputs_.SetFlag(input, value);
    return;
  }
  if (!editing_) return;
  inputs_.SetFlag(input, value);
  dirty_ = true;
}

void Owner::BeginEdit() {
  Guard("Corvessa.BeginEdit", [&] { editing_ = true; });
}

void Owner::ApplyEdit(const std::string& msFname) {
  Guard("Corvessa.ApplyEdit", [&] {
    // A failed save leaves every flag as it was, so the edit stays open and unsaved.
    if (dirty_ || new_) {
      Save(msFname);
      new_ = false;
    }
    dirty_ = false;
    editing_ = false;
  });
}

void Owner::Save(const std::string& msFname) const {
  Guard("Corvessa.Save", [&] { SaveImpl(msFname); });
}

bool Owner::Fetch(const std::string& msFname, OldVersionNotice notice) {
  return Guard("Corvessa.Fetch", [&] { return FetchImpl(msFname, notice); });
}

bool Owner::Load(const std::string& msFname, OldVersionNotice notice) {
  return Guard("Corvessa.Load", [&] {
    const bool read = Fetch(msFname, notice);
    new_ = false;  // only once the file has been read
    return read;
  });
}

void Owner::Calculate() {
  Guard("Corvessa.Calculate", [&] {
    if (new_) Raise(err::kIncompleteInformation);
    RunCalculation();
  });
}

void Owner::RunCalculation() {
  // The inputs are read once; the results are kept as far as they were made, also when the
  // calculation fails on the way.
  c_calcs::CalculationResults results;
  auto keep = [&] {
    if (results.regular) regular_ = std::move(results.regular);
    if (results.roth) roth_ = std::move(results.roth);
    if (results.summary_regular) summary_regular_ = std::move(results.summary_regular);
    if (results.summary_roth) summary_roth_ = std::move(results.summary_roth);
    if (results.estate_regular) estate_regular_ = std::move(results.estate_regular);
    if (results.estate_roth) estate_roth_ = std::move(results.estate_roth);
    if (results.net_roll_amt) net_roll_amt_ = std::move(*results.net_roll_amt);
    if (results.kept_in_ira) kept_in_ira_ = std::move(*results.kept_in_ira);
  };
  try {
    c_calcs::RothCalcMaster(InputValues(inputs_), results);
  } catch (...) {
    keep();
    throw;
  }
  keep();
}

std::optional<std::string> NoAnalysisYearsReason(const Owner& calculated) {
  if (calculated.colAnnualResultsRegular()->Count() > 0) return std::nullopt;
  const std::string first =
      calculated.IsRollover() ? calculated.RolloverYr() : calculated.ContribStartYr();
  return "The calculation gives no years to report: the analysis starts in " + first +
         ", after the estate tax year " + calculated.EstateTaxYr() + ".";
}

}  // namespace corvessa
