/*
 * Builds the error window: a word-wrapped message above a row with the don't-show box on the left
 * and OK on the right. The caller sets the text, runs it modally, then reads the box. Each time
 * the window is shown it is centred.
 */
#include "app/qt/frm_error.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt/center_form.h"

namespace tallowin {

FrmError::FrmError(QWidget* parent) : QDialog(parent) {
  setObjectName("frmError");
  setWindowTitle("Error Warning");
  lblErrInfo_ = new QLabel(this);
  lblErrInfo_->setObjectName("lblErrInfo");
  lblErrInfo_->setWordWrap(true);
  lblErrInfo_->setMinimumWidth(360);
  chkDontShow_ = new QCheckBox("Don't show this message again", this);
  chkDontShow_->setObjectName("chkDontShow");
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("btnOK");
  ok->setDefault(true);
  // OK ends the window's modal display; the close box counts as the box left clear.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(chkDontShow_);
  buttons->addStretch();
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblErrInfo_);
  layout->addLayout(buttons);
}

void FrmError::SetMessage(const QString& message) {
  lblErrInfo_->setText(message);
}

bool FrmError::DontShow() const {
  return chkDontShow_->isChecked();
}

void FrmError::showEvent(QShowEvent* event) {
  // The base handler runs first, so CenterForm sees a visible window and measures its frame
  // instead of resizing it.
  QDialog::showEvent(event);
  CenterForm(this);
}

}  // namespace tallowin
