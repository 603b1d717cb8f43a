/*
 * Builds the start-up dialog from a table of three buttons and centres it once shown. Each button
 * stores its own value in the run options' StartChoice and then accepts the dialog.
 */
#include "shell/qt/frm_start_up.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt/center_form.h"
#include "app/run_options.h"

namespace tallowin {

FrmStartUp::FrmStartUp(QWidget* parent) : QDialog(parent) {
  setObjectName("frmStartUp");
  setWindowTitle("Startup Options");
  auto* layout = new QVBoxLayout(this);
  const struct {
    const char* name;
    const char* caption;
    int16_t choice;
  } buttons[] = {
      {"cmdNew", "New Scenario", 1}, {"cmdOld", "Old Scenario", 2}, {"cmdMain", "Main Window", 0}};
  for (const auto& b : buttons) {
    auto* button = new QPushButton(b.caption, this);
    button->setObjectName(b.name);
    button->setMinimumWidth(220);
    // The choice is captured by value because b is gone by the time of the click. StartChoice is
    // set before accept(), so it is already in place when exec() returns.
    connect(button, &QPushButton::clicked, this, [this, choice = b.choice] {
      Options().StartChoice = choice;
      accept();
    });
    layout->addWidget(button);
  }
}

void FrmStartUp::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterForm(this);
}

}  // namespace tallowin
