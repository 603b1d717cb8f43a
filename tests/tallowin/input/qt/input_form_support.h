#pragma once
// What the input form tests share: the form opened and active, its controls by name, and
// the focus given as Tab gives it.
#include <QCoreApplication>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "input/qt/frm_ip.h"
#include "input/qt/ip_support.h"

namespace tallowin::test {

inline std::unique_ptr<FrmIP> OpenInputForm() {
  auto form = LoadIP();
  form->show();
  form->activateWindow();
  if (!QTest::qWaitForWindowActive(form.get())) qWarning("input form not active");
  return form;
}

template <class T = QWidget>
T* FormControl(FrmIP& form, const char* name) {
  T* control = form.findChild<T*>(name);
  if (!control) qFatal("no control %s", name);
  return control;
}

// Gives `control` the focus as Tab would, on its own tab.
inline void FocusAsTab(FrmIP& form, QWidget* control) {
  auto* tabs = FormControl<QTabWidget>(form, "vsTabIP");
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->widget(i)->isAncestorOf(control)) tabs->setCurrentIndex(i);
  }
  control->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
}

}  // namespace tallowin::test
