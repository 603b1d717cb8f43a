// The catalogue's look-up by name and the stored inputs of a scenario.
#include "corvessa/inputs.h"

#include <string>
#include <string_view>

#include "corvessa/money.h"

namespace corvessa {

// Walks the catalogue in order and returns the first entry whose property equals the name exactly;
// an unknown name gives nullopt.
std::optional<Input> FindInput(std::string_view property) {
  for (const InputEntry& entry : Catalogue()) {
    if (entry.property == property) return entry.input;
  }
  return std::nullopt;
}

// kAsStored gives the stored text unchanged, as does any form the switch does not name.
std::string FormOf(GetForm form, std::string_view stored) {
  switch (form) {
    case GetForm::kTrimmed:
      return TrimmedForm(stored);
    case GetForm::kMoney:
      return MoneyForm(stored);
    case GetForm::kRate:
      return RateForm(stored);
    case GetForm::kAsStored:
      break;
  }
  return std::string(stored);
}

StoredInputs::StoredInputs() {
  for (const InputEntry& entry : Catalogue()) {
    if (entry.kind == InputKind::kFlag) {
      // Only the exact text "True" starts a flag as true; any other initial text starts it false.
      SetFlag(entry.input, entry.initial == "True");
    } else {
      SetText(entry.input, entry.initial);
    }
  }
}

const std::string& StoredInputs::Text(Input input) const {
  if (Catalogue(input).kind == InputKind::kFlag) {
    // Static strings keep the returned reference valid after the call returns.
    static const std::string kTrue = "True";
    static const std::string kFalse = "False";
    return Flag(input) ? kTrue : kFalse;
  }
  return texts_[IndexOf(input)];
}

std::string StoredInputs::Presented(Input input) const {
  return FormOf(Catalogue(input).get, Text(input));
}

}  // namespace corvessa
