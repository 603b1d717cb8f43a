#include "input/qt/ip_support.h"

#include <QApplication>
#include <QPointer>

#include "app/failure_guard.h"
#include "app/file_operations.h"
#include "app/qt/center_form.h"
#include "app/scenario_events.h"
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
  CenterForm(form.get());
  SetInitialIP();
  return form;
}

void InitIP() {
  const std::unique_ptr<FrmIP> form = ShutdownGuard("InitIP", [] {
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    return LoadIP(parent);
  });
  const long notices = ScenarioChanges().Count();
  form->exec();
  // OK saved what was typed, Cancel kept it: when the form changed anything, the views look
  // again once it has closed. A form closed untouched changed nothing and says nothing.
  if (ScenarioChanges().Count() != notices) ScenarioEdited();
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
