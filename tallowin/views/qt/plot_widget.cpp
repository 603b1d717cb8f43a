/*
 * EnsurePicture rebuilds a cached pixmap only when the widget's size or pixel ratio differs from
 * the one it was made for, calling the subclass's LayOut and then DrawPicture. paintEvent copies
 * that pixmap and, unless plain, draws the pick and the focus frame over it. Mouse and key events
 * bring the layout up to date before handing over to the subclass's pick methods.
 */
#include "views/qt/plot_widget.h"

#include <QApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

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
  // An invalid size never equals the widget's size, so the next EnsurePicture rebuilds even at an
  // unchanged size.
  laid_out_ = QSize();
  update();
}

void PlotWidget::EnsurePicture() {
  if (laid_out_ == size() && laid_out_ratio_ == devicePixelRatioF()) return;
  laid_out_ = size();
  laid_out_ratio_ = devicePixelRatioF();
  ++layouts_;
  LayOut();
  // The pixmap holds device pixels: at ratio 2, a 400×300 widget gets an 800×600 pixmap that is
  // painted in 400×300 logical units.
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
  // Picking maps the point through the layout, so the layout must match the current size first.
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
  // Focus from a click leaves picking to the mouse position; focus from Tab or another reason
  // picks at once, so that there is something to read out.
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
  // Plain mode hides every pick and focus frame for the grab; afterwards each plot is set back to
  // not plain.
  for (PlotWidget* plot : plots) plot->SetPlain(true);
  const QImage image = widget->grab().toImage();
  for (PlotWidget* plot : plots) plot->SetPlain(false);
  return image;
}

QImage TitledImage(const QImage& picture, const QString& title) {
  if (picture.isNull()) return picture;
  const qreal ratio = picture.devicePixelRatio();
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetricsF metrics(font);
  constexpr qreal kPadding = 8;
  // The title's band, in whole pixels of the picture.
  const int band = static_cast<int>(std::ceil((metrics.height() + 2 * kPadding) * ratio));
  QImage titled(picture.width(), picture.height() + band, picture.format());
  titled.setDevicePixelRatio(ratio);
  const QPalette palette = QApplication::palette();
  titled.fill(palette.color(QPalette::Base));
  {
    QPainter painter(&titled);
    // Painter positions are in logical units, so the band's pixel height is divided by the ratio.
    painter.drawImage(QPointF(0, band / ratio), picture);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::Text));
    const QRectF line(kPadding, 0, picture.width() / ratio - 2 * kPadding, band / ratio);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(title, Qt::ElideMiddle, line.width()));
  }
  titled.setText("Title", title);
  return titled;
}

QString ScenarioImageTitle(const std::string& owner_name, const std::string& scenario_file) {
  const QString owner = QString::fromStdString(owner_name).trimmed();
  const QString file = QFileInfo(QString::fromStdString(scenario_file)).fileName();
  if (owner.isEmpty() || file.isEmpty()) return owner + file;
  return owner + " - " + file;
}

}  // namespace tallowin
