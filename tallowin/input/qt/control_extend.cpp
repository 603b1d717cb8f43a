#include "input/qt/control_extend.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

#include "build_version.h"
#include "corvessa/error.h"
#include "corvessa/owner.h"
#include "shared_utility/error_reporter.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/qt/qt_ui.h"
#include "shell/ui.h"

namespace tallowin {

void ReportFieldFailure() {
  const Failure f = CurrentFailure();
  shared_utility::ErrorReporter reporter;
  ConnectReporter(reporter);
  reporter.ReportErrorAndContinue(f.number, f.description, "ControlExtend.TextChg\r" + f.source,
                                  build_version::kProgramTitle);
}

void TextChg(QLineEdit* box, corvessa::Owner& target, const std::string& property) {
  const std::string text = box->text().toStdString();
  if (text == "-") return;
  try {
    const std::string before = target.GetProperty(property);
    target.LetProperty(property, text);
    if (target.GetProperty(property) != before) App().InputsSaved = false;
    return;
  } catch (const ProgramExit&) {
    throw;
  } catch (const corvessa::Error& e) {
    if (e.number() == corvessa::err::kTooManyCharacters ||
        e.number() == corvessa::err::kNotANumber) {
      const char* message = e.number() == corvessa::err::kTooManyCharacters
                                ? "Too many characters entered."
                                : "This item needs to be a number.";
      CurrentUi().MessageBox(build_version::kProgramTitle,
                             "(" + std::to_string(e.number()) + ") " + message, Icon::kNone,
                             Buttons::kOk);
    } else {
      ReportFieldFailure();
    }
  } catch (...) {
    ReportFieldFailure();
  }
  CurrentUi().Beep();
  const int caret = box->cursorPosition();
  if (caret <= 0) return;
  std::string accepted;
  try {
    accepted = GetPropValue(target, property);
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    return;  // nothing to go back to: the box keeps what was typed
  }
  box->setText(QString::fromStdString(accepted));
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
      QCoreApplication::sendEvent(watched, &tab);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void CenterForm(QWidget* form) {
  QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  if (!form->isVisible()) form->adjustSize();
  const QSize size = form->isVisible() ? form->frameGeometry().size() : form->size();
  form->move(area.x() + (area.width() - size.width()) / 2,
             area.y() + (area.height() - size.height()) / 2);
}

}  // namespace tallowin
