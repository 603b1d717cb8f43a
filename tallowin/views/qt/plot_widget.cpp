#include "views/qt/plot_widget.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tallowin {

PlotWidget::PlotWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void PlotWidget::SetPlain(bool plain) {
  plain_ = plain;
  update();
}

void PlotWidget::PictureChanged() {
  laid_out_ = QSize();
  update();
}

void PlotWidget::EnsurePicture() {
  if (laid_out_ == size() && laid_out_ratio_ == devicePixelRatioF()) return;
  laid_out_ = size();
  laid_out_ratio_ = devicePixelRatioF();
  ++layouts_;
  LayOut();
  picture_ = QPixmap(size() * laid_out_ratio_);
  picture_.setDevicePixelRatio(laid_out_ratio_);
  picture_.fill(palette().color(QPalette::Base));
  QPainter painter(&picture_);
  painter.setFont(font());
  DrawPicture(painter);
}

void PlotWidget::paintEvent(QPaintEvent*) {
  EnsurePicture();
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
  if (plain_) return;
  painter.setFont(font());
  painter.setRenderHint(QPainter::Antialiasing);
  DrawPick(painter);
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
}

void PlotWidget::mouseMoveEvent(QMouseEvent* event) {
  EnsurePicture();
  PickAt(event->position());
}

void PlotWidget::leaveEvent(QEvent*) {
  PickAt(std::nullopt);
}

void PlotWidget::keyPressEvent(QKeyEvent* event) {
  EnsurePicture();
  if (!PickByKey(event->key())) QWidget::keyPressEvent(event);
}

void PlotWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (event->reason() != Qt::MouseFocusReason) PickFromKeyboard();
  update();
}

void PlotWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

QImage PlainImage(QWidget* widget) {
  QList<PlotWidget*> plots = widget->findChildren<PlotWidget*>();
  if (auto* plot = qobject_cast<PlotWidget*>(widget)) plots << plot;
  for (PlotWidget* plot : plots) plot->SetPlain(true);
  const QImage image = widget->grab().toImage();
  for (PlotWidget* plot : plots) plot->SetPlain(false);
  return image;
}

}  // namespace tallowin
