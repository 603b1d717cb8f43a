/*
 * Draws a tornado chart from a shared Tornado: one row per bar, each with a down end and an up end
 * showing how far Roth NPV minus regular NPV moves. SetTornado stores the data, builds the money
 * scale from every calculated end's change and zero, lays out the plot rectangle and sets a
 * minimum size. XOf, BarRect, BarAt and DrawRow all depend on plot_, RowHeight and ticks_
 * agreeing. hovered_ is the one picked row; mouse and key handlers change it only through
 * SetHoveredBar, which also refreshes the read-out and the accessible description. DrawPicture
 * paints the legend, scale, flip line and rows, and DrawPick paints the highlight and read-out
 * over them.
 */
#include "views/qt/tornado_widget.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "views/chart_data.h"
#include "views/qt/plot_support.h"
#include "views/qt/verdict.h"
#include "views/qt/what_if_labels.h"

namespace tallowin {

using corvessa::Currency;
using corvessa::TornadoBar;
using corvessa::TornadoEnd;

namespace {

// Height of the legend band; LayOut starts the rows 16 pixels below it, and sizeHint counts the
// same 28 + 16.
constexpr int kLegendHeight = 28;
const QColor kFailedColor(0xb4, 0xb4, 0xb4);
const QColor kHatchColor(0x60, 0x60, 0x60);
const QColor kFlipColor(0x1a, 0x1a, 0x1a);

// An end's bar: blue when the move favours the Roth IRA, orange when it favours the regular
// one; the move down lighter than the move up.
QColor EndColor(const TornadoEnd& end, bool up) {
  // The sign of the change picks the side, so a change of exactly zero takes the regular (orange)
  // colour; the strength only sets how dark it is.
  const double strength = up ? 0.9 : 0.45;
  return VerdictColor(end.change > Currency() ? strength : -strength);
}

// A diamond before the label of an input whose move flips the verdict.
void DrawFlipMark(QPainter& painter, QPointF centre) {
  const double r = 5;
  painter.setPen(Qt::NoPen);
  painter.setBrush(kFlipColor);
  painter.drawPolygon(QPolygonF({centre + QPointF(0, -r), centre + QPointF(r, 0),
                                 centre + QPointF(0, r), centre + QPointF(-r, 0)}));
}

// One read-out line for one end: the moved value, then either the reason it has no figures or its
// difference and change, plus a note when it flips the verdict.
QString EndLine(const TornadoBar& bar, const TornadoEnd& end, bool up) {
  QString line = QString(up ? "Moved up to %1: " : "Moved down to %1: ")
                     .arg(PresentedValueLabel(*bar.input, end.value));
  if (!end.result.Calculated()) {
    return line + "not calculated: " + QString::fromStdString(end.result.reason);
  }
  line += "Roth minus regular " + MoneyText(end.result.difference) + " (change " +
          MoneyText(end.change) + ")";
  if (end.flips) line += "; flips the verdict";
  return line + ".";
}

}  // namespace

// With no tornado yet, the description becomes Summary's "Nothing calculated yet."
TornadoWidget::TornadoWidget(QWidget* parent) : PlotWidget(parent) {
  setObjectName("tornadoChart");
  setMinimumSize(520, 240);
  setAccessibleName("What matters most");
  UpdateDescription();
}

void TornadoWidget::SetTornado(std::shared_ptr<const corvessa::Tornado> tornado) {
  tornado_ = std::move(tornado);
  // The old pick is cleared because its index may not exist among the new bars.
  hovered_ = -1;
  // The scale takes in every change and zero; the amounts themselves are never rounded here.
  double low = 0;
  double high = 0;
  if (tornado_) {
    for (const TornadoBar& bar : tornado_->bars) {
      for (const TornadoEnd* end : {&bar.down, &bar.up}) {
        if (!end->result.Calculated()) continue;
        low = std::min(low, end->change.ToDouble());
        high = std::max(high, end->change.ToDouble());
      }
    }
  }
  // The bounds are widened to whole units before the ticks are made, e.g. changes of -1200.4 and
  // 3500.6 give AxisTicks(-1201, 3501).
  ticks_ = AxisTicks(static_cast<int64_t>(std::floor(low)), static_cast<int64_t>(std::ceil(high)));
  // Tall enough for every row, the scale and the read-out; wide enough for the labels and
  // bars that can be told apart, and for the legend.
  LayOut();
  // With no painter DrawLegend only measures, returning where the legend ends; 12 pixels of right
  // padding are added.
  const double legend = DrawLegend(nullptr) + 12;
  // Minimum width is the larger of the label column, margin and at least 240 pixels of bars, or
  // the legend; minimum height follows sizeHint, which grows with the row count.
  setMinimumSize(static_cast<int>(std::ceil(std::max(plot_.left() + margin_ + 12 + 240, legend))),
                 sizeHint().height());
  updateGeometry();
  PictureChanged();
  UpdateDescription();
  // Emitted even when nothing was picked, since the pick was just reset.
  emit hoveredBarChanged();
}

// Fixed preferred width of 900; height for at least four rows, e.g. 10 rows of 34 with a 16-pixel
// font give 44 + 340 + 96 + 44 = 524.
QSize TornadoWidget::sizeHint() const {
  const int rows = tornado_ ? static_cast<int>(tornado_->bars.size()) : 0;
  const QFontMetrics metrics(font());
  // The legend, the rows, the scale and its caption, and three lines of read-out.
  return {900, kLegendHeight + 16 + std::max(rows, 4) * RowHeight() + 6 * metrics.height() + 44};
}

// A row holds two bars of half height plus 4 pixels above and below; it is at least 34 or two text
// lines plus 8, e.g. 48 for a 20-pixel font.
int TornadoWidget::RowHeight() const {
  return std::max(34, 2 * QFontMetrics(font()).height() + 8);
}

void TornadoWidget::LayOut() {
  const QFontMetrics metrics(font());
  // Labels are measured bold because DrawRow bolds the labels of rows that flip, so the widest
  // possible label fits.
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics bold_metrics(bold);
  label_width_ = 0;
  if (tornado_) {
    for (int i = 0; i < static_cast<int>(tornado_->bars.size()); ++i) {
      label_width_ = std::max<double>(label_width_, bold_metrics.horizontalAdvance(BarLabel(i)));
    }
  }
  // 12 pixels of edge, 14 for the flip diamond, the widest label, then a 16-pixel gap.
  const double left = 12 + 14 + label_width_ + 16;
  const double top = kLegendHeight + 16;
  const int rows = tornado_ ? static_cast<int>(tornado_->bars.size()) : 0;
  // Room either side for the moved values written beyond the bars' ends.
  margin_ = metrics.horizontalAdvance("$000,000,000") / 2.0 + 8;
  // The plot is at least 10 wide, and at least one row high even when there are no bars.
  plot_ = QRectF(left + margin_, top, std::max(10.0, width() - left - 2 * margin_ - 12),
                 std::max(1, rows) * RowHeight());
}

// Maps a change linearly from the first to the last tick onto plot_; e.g. ticks -2000..4000 on a
// plot at left 300, width 600 put 0 at 300 + 600 × 2000 / 6000 = 500. With fewer than two ticks
// every change lands at the centre.
double TornadoWidget::XOf(double change_units) {
  if (ticks_.size() < 2) return plot_.center().x();
  const double low = static_cast<double>(ticks_.front());
  const double high = static_cast<double>(ticks_.back());
  return plot_.left() + plot_.width() * (change_units - low) / (high - low);
}

QString TornadoWidget::BarLabel(int bar) const {
  // An out-of-range index yields an empty label rather than failing.
  if (!tornado_ || bar < 0 || bar >= static_cast<int>(tornado_->bars.size())) return {};
  const TornadoBar& b = tornado_->bars[static_cast<size_t>(bar)];
  return InputCaption(*b.input) + " (" + PresentedValueLabel(*b.input, b.value) + ")";
}

// EnsurePicture is called before plot_ is read, as in BarAt.
QRectF TornadoWidget::BarRect(int bar, bool up) {
  EnsurePicture();
  if (!tornado_ || bar < 0 || bar >= static_cast<int>(tornado_->bars.size())) return {};
  const TornadoEnd& end = up ? tornado_->bars[static_cast<size_t>(bar)].up
                             : tornado_->bars[static_cast<size_t>(bar)].down;
  if (!end.result.Calculated()) return {};
  // Each row is 4 pixels of padding, the down bar in the upper half, the up bar in the lower half;
  // e.g. RowHeight 34 gives half 13, so bar 2's up end starts at plot_.top() + 68 + 4 + 13.
  const double half = (RowHeight() - 8) / 2.0;
  const double y = plot_.top() + bar * RowHeight() + 4 + (up ? half : 0);
  const double zero = XOf(0);
  const double x = XOf(end.change.ToDouble());
  // Taking min and max of the zero x and the end x lets negative changes extend left; the -1
  // leaves a pixel between the two bars of a row.
  return QRectF(QPointF(std::min(zero, x), y), QPointF(std::max(zero, x), y + half - 1));
}

int TornadoWidget::BarAt(QPointF point) {
  EnsurePicture();
  if (!tornado_ || point.y() < plot_.top() || point.y() >= plot_.bottom()) return -1;
  // The row is the y offset divided by RowHeight; plot_ is one row high even with no bars, so the
  // size check below is what returns -1 then.
  const int bar = static_cast<int>((point.y() - plot_.top()) / RowHeight());
  return bar < static_cast<int>(tornado_->bars.size()) ? bar : -1;
}

void TornadoWidget::SetHoveredBar(int bar) {
  const int count = tornado_ ? static_cast<int>(tornado_->bars.size()) : 0;
  // Anything outside 0..count-1 becomes -1 (nothing picked).
  if (bar < -1 || bar >= count) bar = -1;
  // An unchanged pick returns early so no repaint, description update or signal happens.
  if (bar == hovered_) return;
  hovered_ = bar;
  UpdateDescription();
  update();
  emit hoveredBarChanged();
}

QStringList TornadoWidget::Readout() const {
  QStringList lines;
  // Empty when nothing is picked; otherwise three lines, the down end before the up end.
  if (!tornado_ || hovered_ < 0) return lines;
  const TornadoBar& bar = tornado_->bars[static_cast<size_t>(hovered_)];
  lines << InputCaption(*bar.input) + ": " + PresentedValueLabel(*bar.input, bar.value) +
               " in this scenario";
  lines << EndLine(bar, bar.down, false);
  lines << EndLine(bar, bar.up, true);
  return lines;
}

QStringList TornadoWidget::Summary() const {
  QStringList text;
  if (!tornado_) {
    text << "Nothing calculated yet.";
    return text;
  }
  const corvessa::WhatIfResult& base = tornado_->base;
  if (!base.Calculated()) {
    text << "This scenario cannot be calculated: " + QString::fromStdString(base.reason);
    return text;
  }
  text << "As the scenario stands, Roth NPV minus regular NPV is " + MoneyText(base.difference) +
              ". " + VerdictSentence(base.difference);
  // Bars are listed in the order stored in tornado_->bars; nothing is sorted here, so the "Largest
  // change first" wording relies on that order.
  QStringList order;
  QStringList flips;
  for (int i = 0; i < static_cast<int>(tornado_->bars.size()); ++i) {
    const TornadoBar& bar = tornado_->bars[static_cast<size_t>(i)];
    order << InputCaption(*bar.input) + " " + MoneyText(bar.size);
    if (bar.Flips()) flips << InputCaption(*bar.input);
  }
  if (!order.isEmpty()) text << "Largest change first: " + order.join(", ") + ".";
  text << (flips.isEmpty() ? QString("No single move flips the verdict.")
                           : "Moves that flip the verdict: " + flips.join(", ") + ".");
  text << "The arrow keys pick an input.";
  return text;
}

void TornadoWidget::UpdateDescription() {
  // The summary comes first, then the read-out of the picked row, if any.
  setAccessibleDescription((Summary() + Readout()).join('\n'));
}

// Drawing and measuring walk x the same way, so the width returned without a painter matches what
// is drawn with one.
double TornadoWidget::DrawLegend(QPainter* painter) const {
  const QFontMetrics metrics(font());
  const QColor text = palette().color(QPalette::Text);
  const double y = 8 + kLegendHeight / 2.0;
  double x = 12;
  auto label = [&](const QString& caption) {
    if (painter) {
      painter->setPen(text);
      painter->drawText(QPointF(x, y + metrics.ascent() / 2.0 - 1), caption);
    }
    x += metrics.horizontalAdvance(caption) + 22;
  };
  for (const auto& [share, caption] :
       {std::pair{0.9, "Towards the Roth IRA"}, std::pair{-0.9, "Towards the regular IRA"}}) {
    if (painter) {
      // Each swatch pair shows the lighter half strength beside the full strength, matching
      // EndColor's down and up ends.
      painter->fillRect(QRectF(x, y - 6, 10, 12), VerdictColor(share * 0.5));
      painter->fillRect(QRectF(x + 10, y - 6, 10, 12), VerdictColor(share));
    }
    // 20 pixels of swatches plus a 6-pixel gap.
    x += 26;
    label(caption);
  }
  label("(lighter: input moved down; darker: moved up)");
  if (painter) DrawFlipMark(*painter, QPointF(x + 5, y));
  x += 16;
  label("Flips the verdict");
  // Each label adds 22 pixels after its text; the last trailing gap is taken off.
  return x - 22;
}

void TornadoWidget::DrawRow(QPainter& painter, int index) {
  const QFontMetrics metrics(font());
  const TornadoBar& bar = tornado_->bars[static_cast<size_t>(index)];
  const double top = plot_.top() + index * RowHeight();
  const double middle = top + RowHeight() / 2.0;
  // Odd rows get a faint shade so rows are easier to follow across.
  if (index % 2 == 1) {
    painter.fillRect(QRectF(0, top, width(), RowHeight()), QColor(0, 0, 0, 10));
  }
  if (bar.Flips()) DrawFlipMark(painter, QPointF(12 + 5, middle));
  QFont font = this->font();
  // Bold only for rows that flip; LayOut measures every label bold so this always fits.
  font.setBold(bar.Flips());
  painter.setFont(font);
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(QPointF(12 + 14, middle + metrics.ascent() / 2.0 - 1), BarLabel(index));
  // The plain font is restored before the value labels.
  painter.setFont(this->font());
  for (bool up : {false, true}) {
    const TornadoEnd& end = up ? bar.up : bar.down;
    const QString value = PresentedValueLabel(*bar.input, end.value);
    const double half = (RowHeight() - 8) / 2.0;
    const double y = top + 4 + (up ? half : 0);
    const double baseline = y + half / 2 + metrics.ascent() / 2.0 - 1;
    if (!end.result.Calculated()) {
      // No figures at this end: a hatched box at the zero line and the moved value.
      const QRectF box(XOf(0) - 7, y + 1, 14, half - 3);
      painter.fillRect(box, kFailedColor);
      painter.fillRect(box, QBrush(kHatchColor, Qt::BDiagPattern));
      painter.setPen(palette().color(QPalette::Text));
      painter.drawText(QPointF(box.right() + 4, baseline), value + ": not calculated");
      continue;
    }
    const QRectF rect = BarRect(index, up);
    painter.fillRect(rect, EndColor(end, up));
    // The moved value beyond the bar's end, on the side it grows towards.
    painter.setPen(palette().color(QPalette::Text));
    // A change of zero or more writes the value right of the bar, a negative one left of it, both
    // inside margin_.
    const bool right = end.change >= Currency();
    const double x = right ? rect.right() + 4 : rect.left() - 4 - metrics.horizontalAdvance(value);
    painter.drawText(QPointF(x, baseline), value);
  }
}

void TornadoWidget::DrawPick(QPainter& painter) {
  // Same guard as DrawPicture, so nothing is drawn over the centred summary text.
  if (!tornado_ || !tornado_->base.Calculated() || tornado_->bars.empty()) return;
  if (hovered_ >= 0) {
    QColor highlight = palette().color(QPalette::Highlight);
    highlight.setAlpha(50);
    painter.fillRect(QRectF(0, plot_.top() + hovered_ * RowHeight(), width(), RowHeight()),
                     highlight);
  }
  // The read-out under the scale, where it covers nothing.
  const QFontMetrics metrics(font());
  // Below the tick labels and the axis caption, which DrawPicture puts at plot_.bottom() + 8 and +
  // 12 + one line.
  const double top = plot_.bottom() + 12 + 2 * metrics.height() + 14;
  QStringList lines = Readout();
  painter.setPen(palette().color(QPalette::Text));
  if (lines.isEmpty()) {
    painter.setPen(palette().color(QPalette::PlaceholderText));
    lines << "Point at an input, or pick one with the arrow keys, to see its figures.";
  }
  for (int i = 0; i < lines.size(); ++i) {
    QFont font = this->font();
    // Only the first line (the input and its scenario value) is bold, and only when a row is
    // picked.
    font.setBold(i == 0 && hovered_ >= 0);
    painter.setFont(font);
    painter.drawText(QPointF(12, top + metrics.ascent() + i * metrics.height()), lines[i]);
  }
  painter.setFont(font());
}

void TornadoWidget::DrawPicture(QPainter& painter) {
  const QFontMetrics metrics(font());
  const QColor text = palette().color(QPalette::Text);
  // With no data, no base result or no bars, the summary is shown centred instead of a chart.
  if (!tornado_ || !tornado_->base.Calculated() || tornado_->bars.empty()) {
    painter.setPen(text);
    painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                     Summary().join('\n'));
    return;
  }
  DrawLegend(&painter);
  const int rows = static_cast<int>(tornado_->bars.size());
  // The scale: a grid line per tick, the zero line darker, and the money ticks under the
  // rows, as many labelled (zero always) as fit without meeting.
  int label_width = 0;
  for (int64_t tick : ticks_) {
    label_width = std::max(label_width, metrics.horizontalAdvance(TickLabel(tick)));
  }
  // Spacing is taken from the first two ticks; with one tick the whole plot width is used.
  const double spacing =
      ticks_.size() > 1 ? XOf(static_cast<double>(ticks_[1])) - XOf(static_cast<double>(ticks_[0]))
                        : plot_.width();
  // How many ticks to step between labels, e.g. 60-pixel labels at 30-pixel spacing give ceil(72 /
  // 30) = 3.
  const int stride = std::max(1, static_cast<int>(std::ceil((label_width + 12) / spacing)));
  // Index of the zero tick, or ticks_.size() when zero is not among them; strides are counted from
  // it so zero is labelled.
  const auto zero = std::find(ticks_.begin(), ticks_.end(), 0) - ticks_.begin();
  for (size_t i = 0; i < ticks_.size(); ++i) {
    const int64_t tick = ticks_[i];
    const double x = XOf(static_cast<double>(tick));
    painter.setPen(QPen(tick == 0 ? QColor(90, 90, 90) : QColor(225, 225, 225), tick == 0 ? 2 : 1));
    painter.drawLine(QPointF(x, plot_.top() - 4), QPointF(x, plot_.bottom() + 4));
    // In C++ the remainder keeps the sign of a negative difference, so the != 0 test catches ticks
    // on either side of zero.
    if ((static_cast<std::ptrdiff_t>(i) - zero) % stride != 0) continue;
    const QString label = TickLabel(tick);
    painter.setPen(text);
    painter.drawText(
        QPointF(x - metrics.horizontalAdvance(label) / 2.0, plot_.bottom() + 8 + metrics.ascent()),
        label);
  }
  painter.setPen(text);
  const QString axis = "Change in Roth NPV minus regular NPV";
  painter.drawText(QPointF(plot_.center().x() - metrics.horizontalAdvance(axis) / 2.0,
                           plot_.bottom() + 12 + metrics.height() + metrics.ascent()),
                   axis);
  // Where the verdict flips: the change that cancels the scenario's own difference.
  const double flip = -tornado_->base.difference.ToDouble();
  // Drawn only strictly inside the scale's range.
  if (ticks_.size() >= 2 && flip > static_cast<double>(ticks_.front()) &&
      flip < static_cast<double>(ticks_.back())) {
    const double x = XOf(flip);
    painter.setPen(QPen(kFlipColor, 1.5, Qt::DashLine));
    painter.drawLine(QPointF(x, plot_.top() - 8), QPointF(x, plot_.bottom() + 4));
    const QString label = "verdict flips";
    painter.setPen(text);
    painter.drawText(QPointF(x + 4, plot_.top() - 4), label);
  }
  // Set after the grid lines and text, so only the rows are drawn antialiased.
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < rows; ++i) DrawRow(painter, i);
}

void TornadoWidget::PickAt(std::optional<QPointF> point) {
  // No point (the pointer left) clears the pick.
  SetHoveredBar(point ? BarAt(*point) : -1);
}

// Returns false for other keys and when there are no rows, leaving them to the caller.
bool TornadoWidget::PickByKey(int key) {
  const int count = tornado_ ? static_cast<int>(tornado_->bars.size()) : 0;
  if (count == 0) return false;
  switch (key) {
    case Qt::Key_Up:
      // From no pick (-1) both Up and Down land on row 0.
      SetHoveredBar(std::max(hovered_ - 1, 0));
      return true;
    case Qt::Key_Down:
      SetHoveredBar(std::min(hovered_ + 1, count - 1));
      return true;
    case Qt::Key_Home:
      SetHoveredBar(0);
      return true;
    case Qt::Key_End:
      SetHoveredBar(count - 1);
      return true;
    default:
      return false;
  }
}

// Keeps an existing pick; only picks the first row when none is picked.
void TornadoWidget::PickFromKeyboard() {
  // The first row is picked, so that its figures are read out.
  if (hovered_ < 0 && tornado_ && !tornado_->bars.empty()) SetHoveredBar(0);
}

}  // namespace tallowin
