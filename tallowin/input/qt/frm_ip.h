#pragma once
// The input form: the scenario's inputs on four tabs, written live into CurrentOwner.
#include <QDialog>
#include <QHash>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace corvessa {
class Owner;
}

namespace tallowin {

class EnterAsTab;

class FrmIP : public QDialog {
  Q_OBJECT
 public:
  explicit FrmIP(QWidget* parent = nullptr);

  // Fills every field from CurrentOwner (text changes are not written meanwhile), then
  // opens the scenario's edit.
  void LoadForm();
  // lblFilename shows CurrentFile.
  void ShowFilename();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Tab, Shift+Tab and Enter go through the controls in the form's focus order across all
  // four tabs, showing the tab of the control they reach; hidden and disabled ones are
  // passed over.
  bool focusNextPrevChild(bool next) override;

 private:
  // A check box and the switch of the scenario it writes.
  struct Switch {
    QCheckBox* box;
    std::function<bool(const corvessa::Owner&)> get;
    std::function<void(corvessa::Owner&, bool)> set;
  };

  QLineEdit* AddTextBox(const char* name, const char* property, int max_length = 0);
  QLineEdit* AddDateBox(const char* name, const char* property);
  QCheckBox* AddCheckBox(const char* name, const char* caption,
                         std::function<bool(const corvessa::Owner&)> get,
                         std::function<void(corvessa::Owner&, bool)> set);
  void SwitchClicked(const Switch& sw, bool checked);
  void ApplyEnabling(QCheckBox* box, bool checked);
  void FocusReceived(QWidget* control, Qt::FocusReason reason);
  void FocusLost(QWidget* control);
  void OkClicked();
  void FilenameClicked();
  QWidget* Control(const char* name) const;

  bool loading_ = false;
  EnterAsTab* enter_as_tab_;
  QTabWidget* vsTabIP_;
  QPlainTextEdit* txtHelp_;
  QLabel* lblFilename_;
  QLabel* lblSpreadOff_;  // shown when a stored scenario's spread is turned off
  QPushButton* btnFilename_;
  QHash<QObject*, std::string> text_property_;  // text box -> property name
  QHash<QObject*, std::string> date_property_;  // masked date box -> property name
  std::vector<Switch> switches_;
};

}  // namespace tallowin
