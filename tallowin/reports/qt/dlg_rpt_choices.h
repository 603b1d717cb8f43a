#pragma once
// The report choice dialog: which of the reports to produce, a check box each.
#include <QDialog>
#include <vector>

#include "reports/report_dialogs.h"

class QCheckBox;
class QPushButton;

namespace tallowin {

class DlgRptChoices : public QDialog {
  Q_OBJECT
 public:
  // Titled `title`, with the boxes of `choice` (0 clear, 1 ticked, 2 greyed).
  DlgRptChoices(const QString& title, const ReportChoice& choice, QWidget* parent = nullptr);

  // The boxes as they stand, in the order of the reports' table.
  ReportChoice Boxes() const;
  // The box of the report at `index` of the table (chkRptInput, chkRptSummary, chkRptDetail).
  QCheckBox* Box(size_t index) const;
  // How the dialog was left, once it has closed.
  ChoiceEnd End() const { return end_; }

  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

 private:
  std::vector<QCheckBox*> boxes_;  // in table order
  ChoiceEnd end_ = ChoiceEnd::kClosed;
};

// Shows the dialog modally, centred on the screen; after OK `choice` holds the boxes.
ChoiceEnd RunReportChoices(const std::string& title, ReportChoice& choice);

}  // namespace tallowin
