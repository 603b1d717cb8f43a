#include "input/qt/ip_support.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>

#include "app/failure_guard.h"
#include "app/file_operations.h"
#include "app/qt/center_form.h"
#include "app/scenario_in_use.h"
#include "corvessa/owner.h"
#include "input/qt/frm_ip.h"

namespace tallowin {
namespace {
// The input form while it is loaded.
QPointer<FrmIP> g_form;
}  // namespace

std::unique_ptr<FrmIP> LoadIP(QWidget* parent) {
  auto form = std::make_unique<FrmIP>(parent);
  g_form = form.get();
  form->LoadForm();
  // Over the main window the form keeps out of the way of the dashboard's answer, which
  // follows what is typed; otherwise it opens in the middle of the screen.
  if (qobject_cast<QMainWindow*>(parent) && parent->isVisible()) {
    PlaceInCorner(form.get());
  } else {
    CenterForm(form.get());
  }
  SetInitialIP();
  return form;
}

void InitIP() {
  const std::unique_ptr<FrmIP> form = ShutdownGuard("InitIP", [] {
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    // The main window just shown may not be active yet: the form still opens over it.
    if (!parent) {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) && window->isVisible()) parent = window;
      }
    }
    return LoadIP(parent);
  });
  form->exec();
}

void SetInitialIP() {
  ShutdownGuard("SetInitialIP", [] {
    if (g_form) g_form->ShowFilename();
  });
}

bool SaveInputs() {
  return ShutdownGuard("GetInputs", [] { return Save(Scenario().CurrentFile); });
}

}  // namespace tallowin
