#pragma once
// The about window: the start-up splash ("Run Program") and Help > About.
#include <QDialog>

namespace tallowin {

class FrmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit FrmAbout(QWidget* parent = nullptr);
};

// No system-information tool exists here: the button says so.
void StartSysInfo();

}  // namespace tallowin
