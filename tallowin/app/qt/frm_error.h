#pragma once
// The error window: a warning with "Don't show this message again".
#include <QDialog>

class QCheckBox;
class QLabel;

namespace tallowin {

class FrmError : public QDialog {
  Q_OBJECT
 public:
  explicit FrmError(QWidget* parent = nullptr);
  void SetMessage(const QString& message);
  // Whether "Don't show this message again" is ticked.
  bool DontShow() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* lblErrInfo_;
  QCheckBox* chkDontShow_;
};

}  // namespace tallowin
