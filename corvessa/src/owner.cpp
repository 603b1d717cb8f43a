// The scenario object: initial values, the write rules and read forms of its inputs, the edit
// protocol and the operations that pass a failure on with their name in front.
#include "corvessa/owner.h"

#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "corvessa/c_calcs.h"

namespace corvessa {
namespace {

struct TextInputRule {
  std::string_view name;
  std::string_view initial;
  LetKind let;
  GetForm get;
};

constexpr TextInputRule kTextInputRules[] = {
#define CORVESSA_RULE(Name, Initial, Let, Get) {#Name, Initial, LetKind::Let, GetForm::Get},
    CORVESSA_OWNER_TEXT_INPUTS(CORVESSA_RULE)
#undef CORVESSA_RULE
};
static_assert(std::size(kTextInputRules) == static_cast<size_t>(Owner::TextInput::kCount));

const TextInputRule& RuleOf(Owner::TextInput input) {
  return kTextInputRules[static_cast<size_t>(input)];
}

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
      summary_roth_(std::make_shared<IraSummary>()) {
  for (size_t i = 0; i < text_.size(); ++i) text_[i] = std::string(kTextInputRules[i].initial);
}

std::optional<Owner::TextInput> Owner::FindTextInput(std::string_view name) {
  for (size_t i = 0; i < std::size(kTextInputRules); ++i) {
    if (kTextInputRules[i].name == name) return static_cast<TextInput>(i);
  }
  return std::nullopt;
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

const std::string& Owner::StoredText(TextInput input) const {
  return text_[static_cast<size_t>(input)];
}

std::string Owner::GetText(TextInput input) const {
  const std::string& stored = StoredText(input);
  switch (RuleOf(input).get) {
    case GetForm::kTrimmed:
      return TrimmedForm(stored);
    case GetForm::kMoney:
      return MoneyForm(stored);
    case GetForm::kRate:
      return RateForm(stored);
    case GetForm::kAsStored:
      break;
  }
  return stored;
}

void Owner::LetText(TextInput input, std::string_view text) {
  std::string& stored = text_[static_cast<size_t>(input)];
  switch (RuleOf(input).let) {
    case LetKind::kAlways:
      // Stored whatever the flags; such a write does not make the scenario dirty.
      stored = std::string(text);
      return;
    case LetKind::kNumber:
      if (!editing_) return;
      if (!IsNumber(text)) Raise(err::kNotANumber);
      break;
    case LetKind::kPlain:
      if (!editing_) return;
      break;
  }
  stored = std::string(text);
  dirty_ = true;
}

void Owner::LetSwitch(bool& field, bool value, bool always) {
  if (always) {
    field = value;
    return;
  }
  if (!editing_) return;
  field = value;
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
    c_calcs::RothCalcMaster(*this);
  });
}

std::optional<std::string> NoAnalysisYearsReason(const Owner& calculated) {
  if (calculated.colAnnualResultsRegular()->Count() > 0) return std::nullopt;
  const std::string first =
      calculated.IsRollover() ? calculated.RolloverYr() : calculated.ContribStartYr();
  return "The calculation gives no years to report: the analysis starts in " + first +
         ", after the estate tax year " + calculated.EstateTaxYr() + ".";
}

}  // namespace corvessa
