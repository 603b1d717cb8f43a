#pragma once
// The input form: the scenario's inputs on four tabs, written live into the scenario in use.
// Its layout is frm_ip.ui; its controls' behaviour comes from the table of ip_controls.h.
#include <QDialog>
#include <QHash>
#include <memory>

#include "app/scenario_in_use.h"
#include "input/qt/ip_controls.h"

class Ui_frmIP;

namespace tallowin {

class EnterAsTab;

class FrmIP : public QDialog {
  Q_OBJECT
 public:
  explicit FrmIP(QWidget* parent = nullptr);
  ~FrmIP() override;

  // Fills every field from the scenario in use (text changes are not written meanwhile),
  // then opens the scenario's edit. The two-year spread is off and cannot be chosen while
  // the form is open; a stored scenario that had it on is told so.
  void LoadForm();
  // lblFilename shows CurrentFile, and the title "Inputs - " and CurrentFile.
  void ShowFilename();
  // OK (accepted: the scenario was saved) or Cancel, Escape, the close box (rejected: every
  // input is put back as it was when the form was loaded).
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Tab, Shift+Tab and Enter go through the controls in the form's focus order across all
  // four tabs, showing the tab of the control they reach; hidden and disabled ones are
  // passed over.
  bool focusNextPrevChild(bool next) override;

 private:
  void SwitchClicked(const IpControl& control, bool checked);
  void FocusReceived(QWidget* widget, Qt::FocusReason reason);
  void FocusLost(QWidget* widget);
  void OkClicked();
  void FilenameClicked();
  // A number field refused a keystroke: a beep, and the help box says why.
  void NumberRefused();
  QWidget* Widget(const IpControl& control) const;

  std::unique_ptr<Ui_frmIP> ui_;
  EnterAsTab* enter_as_tab_;
  bool loading_ = false;
  bool refusal_shown_ = false;                  // the help box says why a keystroke was refused
  ScenarioInputs on_open_;                      // the inputs as the form found them
  QHash<QObject*, const IpControl*> controls_;  // each widget of the table and its row
};

}  // namespace tallowin
