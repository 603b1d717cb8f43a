/*
 * Turns what is typed into the input form's text boxes into scenario inputs. ReadTypedNumber sorts
 * a text as a number, a number still being typed, or never one, and NumberField's validate maps
 * these to Qt's Acceptable, Intermediate and Invalid. TextChg writes a number field's text only
 * once it reads as a whole number, through LetInput. A refused write is answered by a message box
 * or the error reporter, a beep, and a read-back of the last accepted value through GetPropValue.
 * EnterAsTab turns Enter into Tab.
 */
#include "input/qt/control_extend.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <optional>

#include "app/failure_guard.h"
#include "app/qt/qt_ui.h"
#include "app/scenario_in_use.h"
#include "app/ui.h"
#include "build_version.h"
#include "corvessa/error.h"
#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "shared_utility/error_reporter.h"

namespace tallowin {

void ReportFieldFailure() {
  const Failure f = CurrentFailure();
  shared_utility::ErrorReporter reporter;
  ConnectReporter(reporter);
  reporter.ReportErrorAndContinue(f.number, f.description, "ControlExtend.TextChg\r" + f.source,
                                  build_version::kProgramTitle);
}

TypedNumber ReadTypedNumber(std::string_view text) {
  if (corvessa::IsNumber(text)) return TypedNumber::kNumber;
  // IsNumber has already said no, so a text made only of these characters counts as unfinished;
  // the empty text passes all_of too, so "" is kOnItsWay.
  const bool number_characters = std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == ',' || c == ' ';
  });
  return number_characters ? TypedNumber::kOnItsWay : TypedNumber::kNever;
}

QValidator::State NumberField::validate(QString& input, int& /*position*/) const {
  switch (ReadTypedNumber(input.toStdString())) {
    case TypedNumber::kNumber:
      return Acceptable;
    case TypedNumber::kOnItsWay:
      return Intermediate;
    case TypedNumber::kNever:
      break;
  }
  return Invalid;
}

void TextChg(QLineEdit* box, corvessa::Owner& target, const std::string& property) {
  const std::string text = box->text().toStdString();
  // Only the scenario in use keeps NotANumberYet; a write into any other owner leaves it alone.
  const bool in_use = Scenario().CurrentOwner.get() == &target;
  if (qobject_cast<const NumberField*>(box->validator()) &&
      ReadTypedNumber(text) != TypedNumber::kNumber) {
    if (in_use) Scenario().SetNotANumberYet(property);
    return;
  }
  // Cleared before the write, so a text that reads as a number ends the unfinished state even when
  // LetInput then refuses it.
  if (in_use) Scenario().SetNotANumberYet("");
  const bool written = Guarded(
      [&] {
        LetInput(target, property, text);
        return true;
      },
      [] {
        const Failure f = CurrentFailure();
        // Only these two expected input errors get a short numbered box; any other failure is
        // unexpected and goes to the reporter while the form stays open.
        if (f.number == corvessa::err::kTooManyCharacters ||
            f.number == corvessa::err::kNotANumber) {
          const char* message = f.number == corvessa::err::kTooManyCharacters
                                    ? "Too many characters entered."
                                    : "This item needs to be a number.";
          CurrentUi().MessageBox(build_version::kProgramTitle,
                                 "(" + std::to_string(f.number) + ") " + message, Icon::kNone,
                                 Buttons::kOk);
        } else {
          ReportFieldFailure();
        }
        return false;
      });
  if (written) return;
  CurrentUi().Beep();
  // Read before setText, which moves the caret; caret 5 becomes 4, the place of the refused
  // keystroke.
  const int caret = box->cursorPosition();
  if (caret <= 0) return;
  // With nothing to go back to, the box keeps what was typed.
  const std::optional<std::string> accepted =
      Guarded([&]() -> std::optional<std::string> { return GetPropValue(target, property); },
              [] { return std::optional<std::string>(); });
  if (!accepted) return;
  box->setText(QString::fromStdString(*accepted));
  box->setCursorPosition(caret - 1);
}

std::string GetPropValue(const corvessa::Owner& target, const std::string& property) {
  return target.GetProperty(property);
}

void SelectAllText(QLineEdit* box) {
  box->selectAll();
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      // Sent at once to the same control; answering true keeps the Enter from reaching it.
      QCoreApplication::sendEvent(watched, &tab);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tallowin
