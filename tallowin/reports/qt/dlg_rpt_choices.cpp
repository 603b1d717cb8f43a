/*
 * Builds a modal dialog with one check box per report, laid out in the reports' dialog order but
 * stored by report index, and reads the boxes back as a ReportChoice of 0 (clear), 1 (ticked) or 2
 * (greyed). RunReportChoices centres the dialog on the primary screen, runs it, and overwrites the
 * caller's choice only when OK ended it.
 */
#include "reports/qt/dlg_rpt_choices.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tallowin {
namespace {

// Any value other than 1 or 2 shows as clear.
Qt::CheckState StateOf(int16_t value) {
  switch (value) {
    case 1:
      return Qt::Checked;
    case 2:
      return Qt::PartiallyChecked;
    default:
      return Qt::Unchecked;
  }
}

int16_t ValueOf(const QCheckBox* box) {
  switch (box->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    default:
      return 0;
  }
}

QCheckBox* MakeBox(const QString& caption, const char* name, int16_t value, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  // A remembered greyed box shows greyed; a click makes it ticked or clear.
  if (value == 2) box->setTristate(true);
  box->setCheckState(StateOf(value));
  return box;
}

}  // namespace

DlgRptChoices::DlgRptChoices(const QString& title, const ReportChoice& choice, QWidget* parent)
    : QDialog(parent) {
  setObjectName("dlgRptChoices");
  setWindowTitle(title);
  setModal(true);
  auto* frame = new QGroupBox("Check Desired Reports", this);
  auto* layout_of_boxes = new QVBoxLayout(frame);
  // boxes_ is indexed by report index, so Boxes() returns values in report order whatever order
  // the dialog shows them in.
  boxes_.resize(Reports().size());
  for (const size_t index : ReportsInOrder(&ReportKind::dialog_order)) {
    const ReportKind& report = Reports()[index];
    // A choice shorter than the report list leaves the extra reports clear.
    const int16_t value = index < choice.size() ? choice[index] : 0;
    boxes_[index] = MakeBox(report.choice_label, report.choice_box, value, frame);
    layout_of_boxes->addWidget(boxes_[index]);
  }

  btnOK = new QPushButton("OK", this);
  btnOK->setObjectName("btnOK");
  btnOK->setDefault(true);
  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(buttons);

  connect(btnOK, &QPushButton::clicked, this, [this] {
    end_ = ChoiceEnd::kOk;
    accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, [this] {
    end_ = ChoiceEnd::kCancel;
    reject();
  });
  // Escape and the close box leave end_ at kClosed.
}

// One value per slot of boxes_, in report-index order.
ReportChoice DlgRptChoices::Boxes() const {
  ReportChoice choice;
  for (const QCheckBox* box : boxes_) choice.push_back(ValueOf(box));
  return choice;
}

QCheckBox* DlgRptChoices::Box(size_t index) const {
  return boxes_.at(index);
}

ChoiceEnd RunReportChoices(const std::string& title, ReportChoice& choice) {
  DlgRptChoices dialog(QString::fromStdString(title), choice, QApplication::activeWindow());
  dialog.adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->geometry();
    // Centred on the primary screen's full geometry after adjustSize has fixed the dialog's size.
    dialog.move((area.width() - dialog.width()) / 2, (area.height() - dialog.height()) / 2);
  }
  dialog.exec();
  // Cancel, Escape and the close box leave the caller's choice untouched; how the dialog ended is
  // returned in every case.
  if (dialog.End() == ChoiceEnd::kOk) choice = dialog.Boxes();
  return dialog.End();
}

}  // namespace tallowin
