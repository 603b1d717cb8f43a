#pragma once
// Small routines the input form's controls share: the live write of a field into the
// scenario, the read-back, select-all on focus and Enter as Tab.
#include <QObject>
#include <QValidator>
#include <string>
#include <string_view>

class QLineEdit;

namespace corvessa {
class Owner;
}

namespace tallowin {

// What a number field makes of its text as the person types.
enum class TypedNumber {
  kNumber,    // a number: written into the input
  kOnItsWay,  // only characters a number is made of, not a number yet ("", "-", ".", "1,"):
              // kept in the box, not written
  kNever,     // a character no number holds: the keystroke is refused
};
TypedNumber ReadTypedNumber(std::string_view text);

// The validator of a text box whose input takes only numbers, as ReadTypedNumber reads it.
class NumberField : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

// What the help box says when a number field refuses a keystroke.
inline constexpr const char* kNumberRefusedHelp =
    "This item needs to be a number: only digits, a minus sign, a decimal point and \",\" "
    "between groups of three digits can be typed here.";

// Writes the box's text into the property `property` of `target` (through LetInput: only a
// change in meaning is written and told to the views). A number field's text on its way to
// a number is not written: the input keeps its last number and, for the scenario in use,
// NotANumberYet names it until the box holds a number again. A refused write shows
// "(10001) ..." or "(10002) ..." (any other failure goes to the error reporter and the
// program goes on), beeps, and unless the caret is at the start puts the last accepted value
// back with the caret one place to the left.
void TextChg(QLineEdit* box, corvessa::Owner& target, const std::string& property);
// Inside a catch block: a field's unexpected failure goes to the error reporter with the
// location "ControlExtend.TextChg", and the form stays open.
void ReportFieldFailure();

// The property's value in its presented form.
std::string GetPropValue(const corvessa::Owner& target, const std::string& property);

// Selects the whole text of the box.
void SelectAllText(QLineEdit* box);

// Enter in a watched control is swallowed and a Tab keystroke sent instead, so the focus
// moves on to the next control. Install with `control->installEventFilter(filter)`.
class EnterAsTab : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tallowin
