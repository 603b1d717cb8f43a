/*
 * Holds the one notion of "changed": ScenarioInputs snapshots every input of an owner as stored
 * and as presented text, and ScenarioInUse keeps the snapshot taken when the scenario is opened or
 * saved, then compares the current inputs with it by meaning. LetInput, LetSwitch and
 * RestoreInputs are the write paths. Each compares the value before and after the write, and only
 * a change in meaning to the scenario in use sends an edit notice. Opened and Saved retake the
 * snapshot and send the replaced or saved notice.
 */
#include "app/scenario_in_use.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <utility>

#include "app/scenario_events.h"
#include "corvessa/error.h"
#include "corvessa/money.h"

namespace tallowin {
namespace {

using TextInput = corvessa::Owner::TextInput;

// A date as month/day/year, each part digits only ("6/1/1975", "06/01/1975").
std::optional<std::array<int, 3>> DateParts(std::string_view text) {
  std::array<int, 3> parts{};
  for (size_t i = 0; i < parts.size(); ++i) {
    // The first two parts end at the next slash and the last runs to the end, so "6/1/1975/2"
    // fails: its last part "1975/2" does not parse to its end.
    const size_t slash = i + 1 < parts.size() ? text.find('/') : text.size();
    if (slash == std::string_view::npos || slash == 0) return std::nullopt;
    const std::string_view part = text.substr(0, slash);
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    // min keeps the last part, whose slash equals the size, from removing past the end.
    text.remove_prefix(std::min(text.size(), slash + 1));
  }
  return parts;
}

bool IsCurrentOwner(const corvessa::Owner& owner) {
  return Scenario().CurrentOwner.get() == &owner;
}

}  // namespace

bool SameMeaning(TextInput input, std::string_view a, std::string_view b) {
  switch (input) {
    case TextInput::Version:
      return true;
    case TextInput::OwnerName:
    case TextInput::Line2:
      return a == b;
    case TextInput::OwnerDOB:
    case TextInput::SpouseDOB: {
      const auto date_a = DateParts(a);
      const auto date_b = DateParts(b);
      // If either text is not a date, it falls back to exact text.
      if (date_a && date_b) return *date_a == *date_b;
      return a == b;
    }
    default:
      if (corvessa::IsNumber(a) && corvessa::IsNumber(b)) {
        return corvessa::TextToDouble(a) == corvessa::TextToDouble(b);
      }
      return a == b;
  }
}

ScenarioInputs::ScenarioInputs() : ScenarioInputs(corvessa::Owner()) {}

ScenarioInputs::ScenarioInputs(const corvessa::Owner& owner) {
  for (size_t i = 0; i < kTexts; ++i) {
    const auto input = static_cast<TextInput>(i);
    // The stored text is what WriteInto puts back; the presented text is what the comparisons use.
    stored_[i] = owner.StoredText(input);
    presented_[i] = owner.GetText(input);
  }
}

void ScenarioInputs::WriteInto(corvessa::Owner& owner) const {
  owner.BeginEdit();
  for (size_t i = 0; i < kTexts; ++i) owner.LetText(static_cast<TextInput>(i), stored_[i]);
}

bool ScenarioInputs::SameMeaning(const ScenarioInputs& other) const {
  for (size_t i = 0; i < kTexts; ++i) {
    if (!tallowin::SameMeaning(static_cast<TextInput>(i), presented_[i], other.presented_[i])) {
      return false;
    }
  }
  return true;
}

void ScenarioInUse::Opened() {
  open_ = true;
  // Cleared without its own notice; the replaced notice that follows covers it.
  not_a_number_yet_.clear();
  saved_ = ScenarioInputs(*CurrentOwner);
  ScenarioChanges().Notify(ScenarioChange::kReplaced);
}

void ScenarioInUse::Saved() {
  saved_ = ScenarioInputs(*CurrentOwner);
  ScenarioChanges().Notify(ScenarioChange::kSaved);
}

bool ScenarioInUse::InputsSaved() const {
  // With no owner there is nothing to lose, so it counts as saved.
  return !CurrentOwner || ScenarioInputs(*CurrentOwner).SameMeaning(saved_);
}

void ScenarioInUse::SetNotANumberYet(std::string property) {
  // The same property again sends nothing, so keystrokes within one field do not repeat the
  // notice.
  if (property == not_a_number_yet_) return;
  not_a_number_yet_ = std::move(property);
  ScenarioEdited();
}

bool LetInput(corvessa::Owner& owner, std::string_view property, std::string_view text) {
  const std::optional<TextInput> input = corvessa::Owner::FindTextInput(property);
  // An unknown name is refused by the library as it always is.
  if (!input) {
    // Handing the unknown name to the library gives the library's own refusal; if it does not
    // raise, nothing changed.
    owner.LetProperty(property, text);
    return false;
  }
  // A typed "06/01/1975" over a stored "6/1/1975" writes nothing and keeps the stored form.
  if (SameMeaning(*input, owner.StoredText(*input), text)) return false;
  const std::string before = owner.GetText(*input);
  owner.LetText(*input, text);
  // The write may reshape or keep the value, so the presented text before and after decides, not
  // the typed text.
  const bool changed = !SameMeaning(*input, before, owner.GetText(*input));
  // Writes to other owners, such as scratch objects, stay silent.
  if (changed && IsCurrentOwner(owner)) ScenarioEdited();
  return changed;
}

bool LetSwitch(corvessa::Owner& owner, void (corvessa::Owner::*set)(bool),
               bool (corvessa::Owner::*get)() const, bool value) {
  // Reading through `get` on both sides means a set that has no effect sends no notice.
  const bool before = (owner.*get)();
  (owner.*set)(value);
  const bool changed = (owner.*get)() != before;
  if (changed && IsCurrentOwner(owner)) ScenarioEdited();
  return changed;
}

void RestoreInputs(const ScenarioInputs& inputs) {
  corvessa::Owner& owner = *Scenario().CurrentOwner;
  // Compared before writing, since afterwards the two would always match.
  const bool changed = !ScenarioInputs(owner).SameMeaning(inputs);
  inputs.WriteInto(owner);
  if (changed) ScenarioEdited();
}

bool TakesOnlyNumbers(std::string_view property) {
  corvessa::Owner probe;
  probe.BeginEdit();
  try {
    // A fresh probe owner is used, so the scenario in use is never touched; a property that takes
    // "x", or one that raises another error, gives false.
    probe.LetProperty(property, "x");
  } catch (const corvessa::Error& e) {
    return e.number() == corvessa::err::kNotANumber;
  }
  return false;
}

}  // namespace tallowin
