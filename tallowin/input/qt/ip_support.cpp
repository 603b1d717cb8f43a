#include "input/qt/ip_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>

#include "corvessa/owner.h"
#include "input/qt/control_extend.h"
#include "input/qt/frm_ip.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/file_operations.h"

namespace tallowin {
namespace {
// The input form while it is loaded.
QPointer<FrmIP> g_form;
}  // namespace

std::unique_ptr<FrmIP> LoadIP(QWidget* parent) {
  auto form = std::make_unique<FrmIP>(parent);
  g_form = form.get();
  form->LoadForm();
  // The two-year spread is off, and cannot be chosen, whenever the form is open.
  auto* spread = form->findChild<QCheckBox*>("chkIsUsingMultiYrSpread");
  spread->setChecked(false);
  spread->hide();
  App().CurrentOwner->SetIsUsingMultiYrSpread(false);
  CenterForm(form.get());
  SetInitialIP();
  return form;
}

void InitIP() {
  std::unique_ptr<FrmIP> form;
  try {
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    form = LoadIP(parent);
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ErrorShutdown(CurrentFailure().number, "InitIP");
  }
  form->exec();
}

void SetInitialIP() {
  try {
    if (g_form) g_form->ShowFilename();
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ErrorShutdown(CurrentFailure().number, "SetInitialIP");
  }
}

bool GetInputs() {
  try {
    return Save(App().CurrentFile);
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ErrorShutdown(CurrentFailure().number, "GetInputs");
  }
}

}  // namespace tallowin
