#pragma once
// "Startup Options": start a new scenario, open one, or go to the main window.
#include <QDialog>

namespace tallowin {

// Each button sets StartChoice (1 new, 2 existing, 0 main window) and closes the window;
// closing it any other way leaves StartChoice at 0.
class FrmStartUp : public QDialog {
  Q_OBJECT
 public:
  explicit FrmStartUp(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace tallowin
