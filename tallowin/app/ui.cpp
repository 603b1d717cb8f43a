/*
 * Keeps the Ui in force as a global pointer and falls back to a function-local SilentUi when none
 * is set; SilentUi prints each message box and returns the most cautious answer its buttons allow.
 */
#include "app/ui.h"

#include <iostream>

namespace tallowin {
namespace {
SilentUi& DefaultUi() {
  static SilentUi ui;
  return ui;
}
Ui* g_ui = nullptr;

Answer DefaultAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::kOk:
      return Answer::kOk;
    case Buttons::kYesNo:
      return Answer::kNo;
    case Buttons::kYesNoCancel:
    case Buttons::kOkCancel:
    case Buttons::kSaveReloadCancel:
      return Answer::kCancel;
  }
  // This is reached only for a value outside the enum.
  return Answer::kOk;
}
}  // namespace

Ui& CurrentUi() {
  return g_ui ? *g_ui : DefaultUi();
}
void SetUi(Ui* ui) {
  g_ui = ui;
}

Answer SilentUi::MessageBox(const std::string& title, const std::string& text, Icon,
                            Buttons buttons) {
  std::cerr << title << ": " << text << '\n';
  return DefaultAnswer(buttons);
}

}  // namespace tallowin
