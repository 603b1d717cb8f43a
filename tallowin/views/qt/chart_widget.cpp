/*
 * Draws the analysis years as a line chart of ChartData: both IRAs' ending balances and cumulative
 * PVs, or only the cumulative PVs when cumulative_pv_only is set. LayOut fixes the plot rectangle,
 * each series' points, their thinned polylines and the year labels. DrawPicture paints the grid,
 * axes, lines and legend from these, and DrawPick adds the picked year's marker and readout box.
 * Picking by pointer or key goes through SetHoveredYear, which keeps hovered_ within the years (or
 * -1) and refreshes the accessible description that the readout and break-even sentence make up.
 */
#include "views/qt/chart_widget.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>

#include "views/qt/plot_support.h"

namespace tallowin {

using corvessa::Currency;

namespace {

struct SeriesStyle {
  QColor color;
  Qt::PenStyle pen;
};

// Its colour and line; with `alone` (the cumulative lines drawn without the balances) every
// line is solid: the colours tell the two apart, and dashes would cost a compact chart, drawn
// again at every update, most of its drawing time.
SeriesStyle StyleOf(ChartWidget::Series series, bool alone = false) {
  // Regular is drawn in brown and Roth in green in every series. The cumulative series differ from
  // the balances only by their dashes.
  const QColor regular(0x9a, 0x6a, 0x1c);
  const QColor roth(0x1f, 0x7a, 0x4d);
  const Qt::PenStyle cumulative = alone ? Qt::SolidLine : Qt::DashLine;
  switch (series) {
    case ChartWidget::kRegularBalance:
      return {regular, Qt::SolidLine};
    case ChartWidget::kRothBalance:
      return {roth, Qt::SolidLine};
    case ChartWidget::kRegularCumulativePV:
      return {regular, cumulative};
    case ChartWidget::kRothCumulativePV:
      return {roth, cumulative};
  }
  // Reached only for a value outside the four series.
  return {Qt::black, Qt::SolidLine};
}

constexpr int kLegendHeight = 28;

Currency ValueOf(const ChartYear& year, ChartWidget::Series series) {
  switch (series) {
    case ChartWidget::kRegularBalance:
      return year.regular_balance;
    case ChartWidget::kRothBalance:
      return year.roth_balance;
    case ChartWidget::kRegularCumulativePV:
      return year.regular_cumulative_pv;
    case ChartWidget::kRothCumulativePV:
      return year.roth_cumulative_pv;
  }
  return {};
}

// The line through `points` as drawn: in each pixel column only its first, highest, lowest
// and last point, which looks the same and keeps thousands of years quick to draw.
QPolygonF ThinnedLine(const std::vector<QPointF>& points) {
  // Within each column, "high" is the point with the smallest y, since screen y grows downward.
  QPolygonF line;
  size_t i = 0;
  while (i < points.size()) {
    const double column = std::floor(points[i].x());
    const QPointF first = points[i];
    QPointF high = first;
    QPointF low = first;
    QPointF last = first;
    for (++i; i < points.size() && std::floor(points[i].x()) == column; ++i) {
      last = points[i];
      if (last.y() < high.y()) high = last;
      if (last.y() > low.y()) low = last;
    }
    line << first;
    // Points equal to the first or last are not repeated. For a column with y 50, 20, 80, 60 the
    // line gets (50, 20, 80, 60); with y 50, 50 it gets just the two ends.
    if (high != first && high != last) line << high;
    if (low != first && low != last) line << low;
    if (last != first) line << last;
  }
  return line;
}

}  // namespace

ChartWidget::ChartWidget(ChartData data, QWidget* parent)
    : PlotWidget(parent), data_(std::move(data)) {
  setObjectName("chartWidget");
  setAccessibleName("Chart");
  UpdateDescription();
}

std::vector<Currency> ChartWidget::SeriesValues(Series series) const {
  std::vector<Currency> values;
  values.reserve(data_.years.size());
  for (const ChartYear& y : data_.years) values.push_back(ValueOf(y, series));
  return values;
}

QString ChartWidget::SeriesName(Series series) {
  switch (series) {
    case kRegularBalance:
      return "Regular IRA ending balance";
    case kRothBalance:
      return "Roth IRA ending balance";
    case kRegularCumulativePV:
      return "Regular IRA cumulative PV";
    case kRothCumulativePV:
      return "Roth IRA cumulative PV";
  }
  return {};
}

void ChartWidget::SetData(ChartData data) {
  data_ = std::move(data);
  // The pick is cleared because its index may not exist in the new years.
  hovered_ = -1;
  UpdateDescription();
  updateGeometry();
  PictureChanged();
}

bool ChartWidget::Drawn(Series series) const {
  // A series is drawn either when the chart is full or when it is one of the two cumulative-PV
  // series.
  return !data_.cumulative_pv_only || series == kRegularCumulativePV || series == kRothCumulativePV;
}

QSize ChartWidget::sizeHint() const {
  // The compact chart of two lines sits among other figures.
  return data_.cumulative_pv_only ? QSize(600, 260) : QSize(900, 520);
}

void ChartWidget::SetHoveredYear(int year_index) {
  const int count = static_cast<int>(data_.years.size());
  // Any index outside the years means no pick. An unchanged pick returns early without a repaint
  // or a new description.
  if (year_index < -1 || year_index >= count) year_index = -1;
  if (year_index == hovered_) return;
  hovered_ = year_index;
  UpdateDescription();
  update();
}

QStringList ChartWidget::Readout() const {
  QStringList lines;
  if (hovered_ < 0 || hovered_ >= static_cast<int>(data_.years.size())) return lines;
  for (const std::string& line :
       ChartReadout(data_.years[static_cast<size_t>(hovered_)], data_.cumulative_pv_only)) {
    lines << QString::fromStdString(line);
  }
  return lines;
}

void ChartWidget::SetBreakEvenSentence(const QString& sentence) {
  break_even_ = sentence;
  UpdateDescription();
}

void ChartWidget::UpdateDescription() {
  QStringList text;
  // The description is the break-even sentence, then the picked year's readout, or, with no pick,
  // the range of years with a hint for the keys.
  if (!break_even_.isEmpty()) text << break_even_;
  const QStringList readout = Readout();
  if (!readout.isEmpty()) {
    text << readout;
  } else if (!data_.years.empty()) {
    text << QString("Years %1 to %2; the arrow keys pick a year.")
                .arg(QString::fromStdString(data_.years.front().year),
                     QString::fromStdString(data_.years.back().year));
  }
  setAccessibleDescription(text.join('\n'));
}

QPointF ChartWidget::PointOf(Series series, int year_index) {
  EnsurePicture();
  // at() raises for an index outside the years rather than reading past them.
  return points_[series].at(static_cast<size_t>(year_index));
}

QStringList ChartWidget::YearLabels() {
  EnsurePicture();
  QStringList labels;
  for (const auto& [x, label] : year_labels_) labels << label;
  return labels;
}

double ChartWidget::YOf(Currency value) const {
  // With fewer than two ticks there is no range to scale by, so every value sits at the plot's
  // vertical middle.
  if (data_.ticks.size() < 2) return plot_.center().y();
  // Positions on the screen only: the amounts themselves are never rounded here.
  const double low = static_cast<double>(data_.ticks.front());
  const double high = static_cast<double>(data_.ticks.back());
  // The first and last ticks are mapped linearly to the plot's bottom and top. A value a quarter
  // of the way from the first tick to the last, on a plot 200 high whose bottom is at 300, lands
  // at 300 - 200 × 0.25 = 250.
  return plot_.bottom() - plot_.height() * (value.ToDouble() - low) / (high - low);
}

double ChartWidget::PlotLeft() const {
  const QFontMetrics metrics(font());
  int label_width = 0;
  for (int64_t tick : data_.ticks) {
    label_width = std::max(label_width, metrics.horizontalAdvance(TickLabel(tick)));
  }
  // The left edge leaves room for the widest tick label plus the 8-pixel gap DrawPicture puts
  // before the plot.
  return label_width + 14;
}

double ChartWidget::LegendEntryWidth(Series series) const {
  // 28 pixels of sample line and a 6-pixel gap before the name: the same offsets DrawPicture draws
  // with.
  return 34 + QFontMetrics(font()).horizontalAdvance(SeriesName(series));
}

std::vector<LegendSpot> ChartWidget::Legend(double left, double right) const {
  // The series drawn share the legend's rows; one not drawn keeps an unused spot.
  std::vector<double> widths;
  std::vector<int> drawn;
  for (int s = 0; s < kSeriesCount; ++s) {
    if (!Drawn(Series(s))) continue;
    widths.push_back(LegendEntryWidth(Series(s)));
    drawn.push_back(s);
  }
  const std::vector<LegendSpot> placed = LegendSpots(widths, left, right, 22);
  std::vector<LegendSpot> spots(kSeriesCount, LegendSpot{left, 0});
  // The result is indexed by series, so legend_[s] works for every s. A series that is not drawn
  // keeps {left, 0}, which is never used.
  for (size_t i = 0; i < drawn.size(); ++i) spots[static_cast<size_t>(drawn[i])] = placed[i];
  return spots;
}

QSize ChartWidget::minimumSizeHint() const {
  double widest = 0;
  for (int s = 0; s < kSeriesCount; ++s) {
    if (Drawn(Series(s))) widest = std::max(widest, LegendEntryWidth(Series(s)));
  }
  const double left = PlotLeft();
  const int narrowest = data_.cumulative_pv_only ? 320 : 480;
  // The minimum is wide enough for the tick labels and the widest drawn legend entry on one row,
  // and never narrower than 320 (compact) or 480.
  const int width = std::max(narrowest, static_cast<int>(std::ceil(left + widest + 20)));
  return {width, heightForWidth(width)};
}

int ChartWidget::heightForWidth(int width) const {
  const int plot = data_.cumulative_pv_only ? 180 : 300;
  // Each legend row after the first adds 28 pixels: a compact chart whose legend needs two rows at
  // this width is 180 + 28 = 208 high.
  return plot + (LegendRows(Legend(PlotLeft(), width - 20)) - 1) * kLegendHeight;
}

void ChartWidget::LayOut() {
  const QFontMetrics metrics(font());
  const double left = PlotLeft();
  // The legend over the plot, in as many rows as its entries need at this width.
  legend_ = Legend(left, width() - 20);
  // The bottom margin holds two text lines: the year labels and the "Year" caption below them.
  const double top = LegendRows(legend_) * kLegendHeight + 12;
  const double bottom = metrics.height() * 2 + 10;
  // The plot is kept at least 10 pixels each way, so a tiny widget still gets positive sizes.
  plot_ = QRectF(left, top, std::max(10.0, width() - left - 20),
                 std::max(10.0, height() - top - bottom));

  const int count = static_cast<int>(data_.years.size());
  auto x_of = [this, count](double index) {
    // Years are spread evenly from the plot's left edge to its right. A single year sits at the
    // horizontal centre.
    return count <= 1 ? plot_.center().x() : plot_.left() + plot_.width() * index / (count - 1);
  };
  for (int s = 0; s < kSeriesCount; ++s) {
    std::vector<QPointF>& points = points_[s];
    points.clear();
    points.reserve(data_.years.size());
    for (int i = 0; i < count; ++i) {
      points.emplace_back(x_of(i), YOf(ValueOf(data_.years[static_cast<size_t>(i)], Series(s))));
    }
    // Only the thinned line is drawn. points_ keeps every year, for picking and PointOf.
    lines_[s] = ThinnedLine(points);
  }

  // Round years on the year axis, as many as fit without their labels meeting.
  year_labels_.clear();
  bool first_ok = false;
  bool last_ok = false;
  const int first =
      count > 0 ? QString::fromStdString(data_.years.front().year).toInt(&first_ok) : 0;
  const int last = count > 0 ? QString::fromStdString(data_.years.back().year).toInt(&last_ok) : 0;
  // Year labels are placed only when both end years read as whole numbers.
  if (first_ok && last_ok) {
    const int label_room = metrics.horizontalAdvance("00000") + 12;
    // Each label is given the width of five digits plus 12 pixels, and at least one label is
    // always asked for.
    const int most = std::max(1, static_cast<int>(plot_.width() / label_room));
    // The analysis years follow one another, so a year's place is its distance from the first.
    for (int32_t year : YearTicks(first, last, most)) {
      year_labels_.emplace_back(x_of(year - first), QString::number(year));
    }
  }
}

void ChartWidget::DrawPicture(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QFontMetrics metrics(font());
  const QColor text = palette().color(QPalette::Text);
  // Grid lines faint and the zero line halfway between the page and the text, in the theme's
  // own colours (on a white page: 225 and 120 grey), so that a dark theme gets dark ones.
  const QColor page = palette().color(QPalette::Base);
  auto toward_text = [&](int share) {
    // The colour is the page colour moved share/255 of the way toward the text colour, channel by
    // channel, so a dark theme gets darker lines.
    auto mix = [share](int from, int to) { return from + (to - from) * share / 255; };
    return QColor(mix(page.red(), text.red()), mix(page.green(), text.green()),
                  mix(page.blue(), text.blue()));
  };
  const QColor grid_line = toward_text(30);
  const QColor zero_line = toward_text(135);

  // Value axis: a grid line and a label per tick; the zero line darker.
  for (int64_t tick : data_.ticks) {
    const double y = YOf(Currency::FromUnits(tick));
    // The tick at exactly zero is drawn in the darker line colour.
    painter.setPen(QPen(tick == 0 ? zero_line : grid_line, 1));
    painter.drawLine(QPointF(plot_.left(), y), QPointF(plot_.right(), y));
    painter.setPen(text);
    const QString label = TickLabel(tick);
    // Each label is right-aligned 8 pixels left of the plot and vertically centred on its grid
    // line.
    painter.drawText(QPointF(plot_.left() - 8 - metrics.horizontalAdvance(label),
                             y + metrics.ascent() / 2.0 - 1),
                     label);
  }
  // Year axis.
  painter.setPen(QPen(text, 1));
  painter.drawLine(plot_.bottomLeft(), plot_.bottomRight());
  painter.drawLine(plot_.bottomLeft(), plot_.topLeft());
  for (const auto& [x, year] : year_labels_) {
    painter.drawLine(QPointF(x, plot_.bottom()), QPointF(x, plot_.bottom() + 4));
    painter.drawText(
        QPointF(x - metrics.horizontalAdvance(year) / 2.0, plot_.bottom() + 6 + metrics.ascent()),
        year);
  }
  if (!data_.years.empty()) {
    painter.drawText(QPointF(plot_.center().x() - metrics.horizontalAdvance("Year") / 2.0,
                             plot_.bottom() + 8 + metrics.height() + metrics.ascent()),
                     "Year");
  }

  // The lines.
  painter.setRenderHint(QPainter::Antialiasing);
  for (int s = 0; s < kSeriesCount; ++s) {
    if (!Drawn(Series(s))) continue;
    const SeriesStyle style = StyleOf(Series(s), data_.cumulative_pv_only);
    painter.setPen(QPen(style.color, 2.2, style.pen, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(lines_[s]);
  }

  // Legend across the top.
  for (int s = 0; s < kSeriesCount; ++s) {
    const auto series = static_cast<Series>(s);
    if (!Drawn(series)) continue;
    const SeriesStyle style = StyleOf(series, data_.cumulative_pv_only);
    const double x = legend_[static_cast<size_t>(s)].x;
    const double y = legend_[static_cast<size_t>(s)].row * kLegendHeight + kLegendHeight / 2.0 + 4;
    painter.setPen(QPen(style.color, 2.2, style.pen));
    painter.drawLine(QPointF(x, y), QPointF(x + 28, y));
    painter.setPen(text);
    painter.drawText(QPointF(x + 34, y + metrics.ascent() / 2.0 - 1), SeriesName(series));
  }
}

void ChartWidget::DrawPick(QPainter& painter) {
  if (hovered_ < 0 || hovered_ >= static_cast<int>(data_.years.size())) return;
  const QFontMetrics metrics(font());
  const size_t picked = static_cast<size_t>(hovered_);
  // Every series shares the same x for a year, so series 0 gives the position of the pick line.
  const double hx = points_[0][picked].x();
  painter.setPen(QPen(QColor(90, 90, 90), 1, Qt::DotLine));
  painter.drawLine(QPointF(hx, plot_.top()), QPointF(hx, plot_.bottom()));
  for (int s = 0; s < kSeriesCount; ++s) {
    if (!Drawn(Series(s))) continue;
    painter.setPen(Qt::NoPen);
    // Only the colour is taken here, so the dash setting that StyleOf's default gives does not
    // matter.
    painter.setBrush(StyleOf(Series(s)).color);
    painter.drawEllipse(points_[s][picked], 3.5, 3.5);
  }
  const QStringList lines = Readout();
  int box_width = 0;
  for (const QString& line : lines)
    box_width = std::max(box_width, metrics.horizontalAdvance(line));
  QRectF box(0, 0, box_width + 16, metrics.height() * lines.size() + 12);
  box.moveTopLeft(QPointF(hx + 12, plot_.top() + 8));
  // A box that would pass the plot's right edge is moved to the left of the pick line.
  if (box.right() > plot_.right()) box.moveRight(hx - 12);
  painter.setPen(QPen(QColor(150, 150, 150), 1));
  painter.setBrush(QColor(255, 255, 240, 235));
  painter.drawRect(box);
  painter.setPen(QColor(20, 20, 20));
  for (int i = 0; i < lines.size(); ++i) {
    QFont f = font();
    // Only the first readout line is bold, and the widget's own font is put back after the box.
    f.setBold(i == 0);
    painter.setFont(f);
    painter.drawText(
        QPointF(box.left() + 8, box.top() + 6 + metrics.ascent() + i * metrics.height()), lines[i]);
  }
  painter.setFont(font());
}

void ChartWidget::PickAt(std::optional<QPointF> at) {
  const int count = static_cast<int>(data_.years.size());
  int nearest = -1;
  // A 6-pixel margin around the plot still counts, so points on its edges can be picked.
  if (at && count > 0 && plot_.adjusted(-6, -6, 6, 6).contains(*at)) {
    // The years are evenly spaced: the nearest is found from the position alone.
    const double share = count > 1 ? (at->x() - plot_.left()) / plot_.width() : 0;
    // The nearest year comes from the position alone. With 11 years on a plot from x 100 and 200
    // wide, x 160 gives share 0.3, and 0.3 × 10 rounds to index 3.
    nearest = std::clamp(static_cast<int>(std::lround(share * (count - 1))), 0, count - 1);
  }
  SetHoveredYear(nearest);
}

bool ChartWidget::PickByKey(int key) {
  const int count = static_cast<int>(data_.years.size());
  if (count == 0) return false;
  // A page is a twentieth of the years, at least one: 60 years page by 3.
  const int page = std::max(1, count / 20);
  // With no pick, Left and PageUp start from the first year, and Right goes to the first year
  // rather than the second.
  const int from = std::max(hovered_, 0);
  switch (key) {
    case Qt::Key_Left:
      SetHoveredYear(std::max(from - 1, 0));
      return true;
    case Qt::Key_Right:
      SetHoveredYear(hovered_ < 0 ? 0 : std::min(from + 1, count - 1));
      return true;
    case Qt::Key_PageUp:
      SetHoveredYear(std::max(from - page, 0));
      return true;
    case Qt::Key_PageDown:
      SetHoveredYear(std::min(from + page, count - 1));
      return true;
    case Qt::Key_Home:
      SetHoveredYear(0);
      return true;
    case Qt::Key_End:
      SetHoveredYear(count - 1);
      return true;
    default:
      return false;
  }
}

void ChartWidget::PickFromKeyboard() {
  // The first year is picked, so that its figures are read out.
  if (hovered_ < 0 && !data_.years.empty()) SetHoveredYear(0);
}

QColor ChartWidget::SeriesColor(Series series) {
  return StyleOf(series).color;
}

}  // namespace tallowin
