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
  chkRptInput = MakeBox("Input Report", "chkRptInput", choice.input, frame);
  chkRptDetail = MakeBox("Detailed Analysis Report", "chkRptDetail", choice.detail, frame);
  chkRptSummary = MakeBox("Summary Report", "chkRptSummary", choice.summary, frame);
  auto* boxes = new QVBoxLayout(frame);
  boxes->addWidget(chkRptInput);
  boxes->addWidget(chkRptDetail);
  boxes->addWidget(chkRptSummary);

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

ReportChoice DlgRptChoices::Boxes() const {
  return {ValueOf(chkRptInput), ValueOf(chkRptSummary), ValueOf(chkRptDetail)};
}

ChoiceEnd RunReportChoices(const std::string& title, ReportChoice& choice) {
  DlgRptChoices dialog(QString::fromStdString(title), choice, QApplication::activeWindow());
  dialog.adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->geometry();
    dialog.move((area.width() - dialog.width()) / 2, (area.height() - dialog.height()) / 2);
  }
  dialog.exec();
  if (dialog.End() == ChoiceEnd::kOk) choice = dialog.Boxes();
  return dialog.End();
}

}  // namespace tallowin
