#pragma once
// The scenario in use: the one scenario object the program edits, calculates and reports,
// the file it belongs to, whether one is open at all, and whether its inputs differ from what
// its file holds. That last answer is the one notion of "changed" the program has: the window
// title's mark, the unsaved-data questions (New, Open, a recent file, Exit) and the notices to
// the views all come from it, and every write of an input by the person goes through LetInput
// or LetSwitch, where the value before and after is compared once.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "app/file_identity.h"
#include "corvessa/owner.h"

namespace tallowin {

// Whether two texts of an input mean the same: the same date written another way ("6/1/1975"
// and "06/01/1975"), the same number ("5.5" and "5.50", "2030" and "2,030"), or the same text.
// The owner's name and the second line are plain text; the Version is never compared.
bool SameMeaning(corvessa::Owner::TextInput input, std::string_view a, std::string_view b);

// Every input of a scenario at one moment: each text as stored and as presented (what the
// scenario file gets), a switch's as "True" or "False".
class ScenarioInputs {
 public:
  ScenarioInputs();  // a new, empty scenario's
  explicit ScenarioInputs(const corvessa::Owner& owner);

  // Writes every input back into `owner` through its edit (the edit is left open).
  void WriteInto(corvessa::Owner& owner) const;
  // True when both hold the same inputs in meaning (see SameMeaning), compared as presented.
  bool SameMeaning(const ScenarioInputs& other) const;

 private:
  // Every input of the library's catalogue; a switch's texts are "True" or "False".
  static constexpr size_t kTexts = corvessa::kInputCount;
  std::array<std::string, kTexts> stored_;
  std::array<std::string, kTexts> presented_;
};

class ScenarioInUse {
 public:
  // Replaced by a new object by a new scenario and by every file opened.
  std::shared_ptr<corvessa::Owner> CurrentOwner = std::make_shared<corvessa::Owner>();
  // Full name of its scenario file.
  std::string CurrentFile;
  // The scenario's file as this program last read or wrote it, to ask before a save replaces
  // changes another program made to it since.
  FileIdentity FileOnDisk;

  // A scenario was started (File > New) or read from its file: it is open, and its inputs as
  // they stand now are what its file holds (a new scenario: its starting values). The views
  // are told that the scenario was replaced.
  void Opened();
  // The scenario's inputs as they stand were just written to its file; the views are told.
  void Saved();
  // True until a scenario is started or opened: the commands that need one say so.
  bool IsOpen() const { return open_; }
  // The scenario has no unsaved changes: its inputs mean what its file holds.
  bool InputsSaved() const;

  // A field of the input form holds text on its way to a number ("", "-", "."): the input of
  // `property` keeps its last number meanwhile, and the views say it is not a number yet.
  // Empty when no field does. The views are told when this changes.
  void SetNotANumberYet(std::string property);
  const std::string& NotANumberYet() const { return not_a_number_yet_; }

 private:
  ScenarioInputs saved_;
  bool open_ = false;
  std::string not_a_number_yet_;
};

ScenarioInUse& Scenario();

// Writes `text` into the input `property` of `owner` (the library's write rules apply and
// raise). A text that means what the input already holds is not written, so a date or number
// written another way keeps its form. True when the input's presented value changed in
// meaning; the views are told when `owner` is the scenario in use.
bool LetInput(corvessa::Owner& owner, std::string_view property, std::string_view text);
// Writes a switch of `owner` through `set`; true, and the views told (the scenario in use),
// when `get` then reads another value.
bool LetSwitch(corvessa::Owner& owner, void (corvessa::Owner::*set)(bool),
               bool (corvessa::Owner::*get)() const, bool value);
// Puts `inputs` back into the scenario in use; the views are told when that changed anything.
void RestoreInputs(const ScenarioInputs& inputs);

// True when the input `property` takes only numbers: the library's write rule refuses other
// text (10002).
bool TakesOnlyNumbers(std::string_view property);

}  // namespace tallowin
