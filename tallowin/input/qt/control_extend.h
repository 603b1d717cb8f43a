#pragma once
// Small routines the input form's controls share: the live write of a field into the
// scenario, the read-back, select-all on focus and Enter as Tab.
#include <QObject>
#include <string>

class QLineEdit;

namespace corvessa {
class Owner;
}

namespace tallowin {

// Writes `text` into the property `property` of `target` (a refusal is raised); a write
// that changes the scenario marks the inputs unsaved.
void LetField(corvessa::Owner& target, const std::string& property, const std::string& text);

// Writes the box's text into the property `property` of `target`. A lone "-" is not
// written (the start of a negative number). A refused write shows "(10001) ..." or
// "(10002) ..." (any other failure goes to the error reporter and the program goes on),
// beeps, and unless the caret is at the start puts the last accepted value back with the
// caret one place to the left. A write that changes the scenario marks the inputs unsaved.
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
