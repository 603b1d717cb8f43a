/*
 * Builds the row of Calculate, a progress bar, Cancel and a selectable, wrapping message line, and
 * moves it between idle and running as a window calls Started, then Progressed any number of
 * times, then Stopped. Only SetMessage signals a change of the message, and Stopped reaches it
 * through SetMessage.
 */
#include "views/qt/what_if_run_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tallowin {

WhatIfRunBar::WhatIfRunBar(QWidget* parent) : QWidget(parent) {
  setObjectName("whatIfRunBar");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  calculate_ = new QPushButton("C&alculate", this);
  calculate_->setObjectName("btnCalculate");
  calculate_->setAccessibleName("Calculate");
  progress_ = new QProgressBar(this);
  progress_->setObjectName("pbProgress");
  progress_->setAccessibleName("Progress of the calculation");
  // A range of 0 to 1 at value 0 shows an empty bar until Started turns the range into
  // thousandths.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  progress_->setMaximumWidth(220);
  cancel_ = new QPushButton("Cance&l", this);
  cancel_->setObjectName("btnCancel");
  cancel_->setAccessibleName("Cancel the calculation");
  cancel_->setEnabled(false);
  message_ = new QLabel(this);
  message_->setObjectName("lblRunMessage");
  message_->setWordWrap(true);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(calculate_);
  layout->addWidget(progress_);
  layout->addWidget(cancel_);
  layout->addWidget(message_, 1);
}

void WhatIfRunBar::Started(size_t total) {
  calculate_->setEnabled(false);
  cancel_->setEnabled(true);
  progress_->setRange(0, 1000);
  progress_->setValue(0);
  progress_->show();
  message_->setText(QString("Calculating %1 scenarios...").arg(total));
}

void WhatIfRunBar::Progressed(size_t done, size_t total) {
  // Thousandths of the run: 37 done of 200 gives 185; with no total the bar shows full.
  progress_->setValue(total ? static_cast<int>(done * 1000 / total) : 1000);
  message_->setText(QString("Calculating: %1 of %2 done.").arg(done).arg(total));
}

void WhatIfRunBar::Stopped(const QString& message) {
  // Cancel gives the focus back to Calculate before it goes grey.
  const bool refocus = cancel_->hasFocus();
  calculate_->setEnabled(true);
  cancel_->setEnabled(false);
  if (refocus) calculate_->setFocus();
  SetMessage(message);
}

void WhatIfRunBar::SetMessage(const QString& message) {
  message_->setText(message);
  // The window listens for this to keep the wrapped message whole; Started and Progressed set the
  // text without signalling.
  emit messageChanged();
}

QString WhatIfRunBar::Message() const {
  return message_->text();
}

}  // namespace tallowin
