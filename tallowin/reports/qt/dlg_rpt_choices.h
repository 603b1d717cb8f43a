#pragma once
// The report choice dialog: which of the three reports to produce.
#include <QDialog>

#include "reports/report_dialogs.h"

class QCheckBox;
class QPushButton;

namespace tallowin {

class DlgRptChoices : public QDialog {
  Q_OBJECT
 public:
  // Titled `title`, with the boxes of `choice` (0 clear, 1 ticked, 2 greyed).
  DlgRptChoices(const QString& title, const ReportChoice& choice, QWidget* parent = nullptr);

  // The boxes as they stand.
  ReportChoice Boxes() const;
  // How the dialog was left, once it has closed.
  ChoiceEnd End() const { return end_; }

  QCheckBox* chkRptInput = nullptr;
  QCheckBox* chkRptDetail = nullptr;
  QCheckBox* chkRptSummary = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

 private:
  ChoiceEnd end_ = ChoiceEnd::kClosed;
};

// Shows the dialog modally, centred on the screen; after OK `choice` holds the boxes.
ChoiceEnd RunReportChoices(const std::string& title, ReportChoice& choice);

}  // namespace tallowin
