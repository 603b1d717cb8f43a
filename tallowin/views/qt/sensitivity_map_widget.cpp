/*
 * Draws Roth NPV minus regular NPV over two inputs as a grid of coloured cells, with hatching over
 * failed cells, the line where the verdict flips, a marker on the scenario's own cell, axes, a
 * colour scale and a wrapping legend. SetGrid and CellsChanged both lead to Recount, which
 * rebuilds the labels, the counts and the symmetric colour scale, marks the picture stale and
 * refreshes the accessible summary. LayOut places everything from font metrics and the legend's
 * rows, DrawPicture fills the cached picture, and DrawPick overlays the picked cell and its
 * read-out. The mouse and the keys both pick through SetHoveredCell, which emits
 * hoveredCellChanged.
 */
#include "views/qt/sensitivity_map_widget.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "views/chart_data.h"
#include "views/qt/plot_support.h"
#include "views/qt/verdict.h"
#include "views/qt/what_if_labels.h"
#include "views/sensitivity_zero_line.h"

namespace tallowin {

using corvessa::Currency;
using corvessa::GridPosition;
using corvessa::SensitivityGrid;
using corvessa::WhatIfResult;

namespace {

// These are the grey fills for failed and not-run cells, the hatch laid over failed ones, and the
// dark ink of the zero line and the marker.
const QColor kFailedColor(0xb4, 0xb4, 0xb4);
const QColor kNotRunColor(0xe8, 0xe8, 0xe8);
const QColor kHatchColor(0x60, 0x60, 0x60);
const QColor kLineColor(0x1a, 0x1a, 0x1a);
// Each legend row adds this much to the layout's top margin and to heightForWidth.
constexpr int kLegendRowHeight = 24;

// Every how many values an axis label fits: a step that divides the axis evenly when one
// does, so the last value is labelled too.
int LabelStride(int count, double room_per_value, double needed) {
  // A single value, or no room per value, labels every value.
  if (count <= 1 || room_per_value <= 0) return 1;
  int fallback = count;
  // The smallest stride with enough room that divides count − 1 wins; failing that, the smallest
  // with enough room; failing that, count, which labels only the first value. With 10 values 30
  // pixels apart and 70 needed, stride 3 gives 90 and 9 % 3 == 0, so the labels fall on 0, 3, 6
  // and 9.
  for (int stride = 1; stride < count; ++stride) {
    if (stride * room_per_value < needed) continue;
    if ((count - 1) % stride == 0) return stride;
    fallback = std::min(fallback, stride);
  }
  return fallback;
}

// The zero line drawn with a pale halo, so it shows on dark and light cells alike.
void DrawZeroLines(QPainter& painter, const std::vector<QLineF>& lines) {
  // The wide translucent white pass goes first and the narrower dark pass over it, leaving a rim
  // of 1.25 pixels on each side.
  painter.setPen(QPen(QColor(255, 255, 255, 200), 4.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLines(lines.data(), static_cast<int>(lines.size()));
  painter.setPen(QPen(kLineColor, 2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

// The scenario's own cell: a dark ring with a white rim and a dot, a few pixels across at
// least, so it shows on any colour and at any cell size.
void DrawMarker(QPainter& painter, QRectF cell) {
  const QPointF centre = cell.center();
  // The radius is 42% of the cell's shorter side, kept between 5 and 12: a 40-pixel cell gives 12,
  // and a 6-pixel cell gives 5.
  const double radius = std::clamp(std::min(cell.width(), cell.height()) * 0.42, 5.0, 12.0);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::white, 4.5));
  painter.drawEllipse(centre, radius, radius);
  painter.setPen(QPen(kLineColor, 2));
  painter.drawEllipse(centre, radius, radius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kLineColor);
  painter.drawEllipse(centre, 2, 2);
}

}  // namespace

SensitivityMapWidget::SensitivityMapWidget(QWidget* parent) : PlotWidget(parent) {
  setObjectName("sensitivityMap");
  setAccessibleName("Sensitivity map");
  // With no grid, the summary is "No map yet.", so the widget has an accessible description before
  // any data arrives.
  summary_ = MakeSummary();
  UpdateDescription();
}

namespace {

// Whether two maps have their cells at the same inputs' values.
bool SameLayout(const SensitivityGrid* a, const SensitivityGrid* b) {
  return a && b && a->across_input == b->across_input && a->down_input == b->down_input &&
         a->across_values == b->across_values && a->down_values == b->down_values;
}

}  // namespace

void SensitivityMapWidget::SetGrid(std::shared_ptr<const SensitivityGrid> grid, bool filling) {
  // A pick survives a new grid only when the cells stand at the same input values. Otherwise its
  // row and column would name other values. A null grid on either side counts as a different
  // layout.
  if (!SameLayout(grid_.get(), grid.get())) hovered_.reset();
  grid_ = std::move(grid);
  // Whether the cells not run are still to come changes the wording of the read-out, the summary
  // and the legend.
  filling_ = filling;
  Recount();
}

void SensitivityMapWidget::CellsChanged() {
  Recount();
}

void SensitivityMapWidget::Recount() {
  // Everything derived from the grid is reset first, so a null grid, or one lacking either input,
  // leaves empty labels, zero counts and no current cell.
  current_.reset();
  across_labels_.clear();
  down_labels_.clear();
  failed_ = 0;
  not_run_ = 0;
  double largest = 0;
  if (grid_ && grid_->across_input && grid_->down_input) {
    for (int64_t value : grid_->across_values) {
      across_labels_ << WhatIfValueLabel(*grid_->across_input, value);
    }
    for (int64_t value : grid_->down_values) {
      down_labels_ << WhatIfValueLabel(*grid_->down_input, value);
    }
    for (const WhatIfResult& cell : grid_->cells) {
      if (cell.Calculated()) {
        // For the colour scale only: the amounts themselves are never rounded here.
        largest = std::max(largest, std::abs(cell.difference.ToDouble()));
      } else if (cell.status == WhatIfResult::Status::kNotRun) {
        ++not_run_;
      } else {
        // A cell that is neither calculated nor waiting to run counts as failed, whatever its
        // reason.
        ++failed_;
      }
    }
    current_ = corvessa::CurrentScenarioCell(*grid_);
  }
  // The scale is symmetric about zero: a largest difference of 1234.4 gives a reach of 1235 and
  // ticks from AxisTicks(-1235, 1235). With no calculated cell, the reach is 0.
  const auto reach = static_cast<int64_t>(std::ceil(largest));
  ticks_ = AxisTicks(-reach, reach);
  // CellColor divides each difference by this, and the scale bar runs from VerdictColor(1) to
  // VerdictColor(-1), so a difference equal to the last tick takes the bar's top colour.
  scale_ = static_cast<double>(ticks_.back());
  PictureChanged();
  // The legend's entries, and with them the room it needs, follow the cells.
  updateGeometry();
  summary_ = MakeSummary();
  UpdateDescription();
  // This is emitted even if the pick is unchanged, because the picked cell's read-out may have
  // changed with the cells.
  emit hoveredCellChanged();
}

void SensitivityMapWidget::SetTitle(const QString& title) {
  title_ = title;
  PictureChanged();
}

void SensitivityMapWidget::SetHoveredCell(std::optional<GridPosition> cell) {
  // A cell outside the grid, or any cell when there is no grid, becomes no pick, so Readout and
  // CellRect stay within the cells.
  if (cell && (!grid_ || cell->row < 0 || cell->row >= grid_->Rows() || cell->column < 0 ||
               cell->column >= grid_->Columns())) {
    cell.reset();
  }
  // Picking the same cell again, as each mouse move within it does, stops here without repainting
  // or signalling.
  if (cell == hovered_) return;
  hovered_ = cell;
  UpdateDescription();
  update();
  emit hoveredCellChanged();
}

QStringList SensitivityMapWidget::Readout() const {
  QStringList lines;
  // With no pick this is empty, and the accessible description is the summary alone.
  if (!hovered_ || !grid_) return lines;
  const auto [row, column] = *hovered_;
  // QStringList::value gives an empty string rather than failing for an index past the labels.
  lines << InputCaption(*grid_->across_input) + ": " + across_labels_.value(column);
  lines << InputCaption(*grid_->down_input) + ": " + down_labels_.value(row);
  const WhatIfResult& cell = grid_->Cell(row, column);
  switch (cell.status) {
    case WhatIfResult::Status::kCalculated:
      lines << "Roth IRA NPV: " + MoneyText(cell.roth_npv);
      lines << "Regular IRA NPV: " + MoneyText(cell.regular_npv);
      lines << "Roth minus regular: " + MoneyText(cell.difference);
      lines << VerdictSentence(cell.difference);
      break;
    case WhatIfResult::Status::kNotRun:
      // While the map is filling, a cell not run is pending; afterwards it means the run stopped
      // before reaching it.
      lines << (filling_ ? "Not calculated yet."
                         : "Not calculated: the map was stopped before this cell.");
      break;
    case WhatIfResult::Status::kCheckFailed:
    case WhatIfResult::Status::kCalculationFailed:
      lines << "Not calculated: " + QString::fromStdString(cell.reason);
      break;
  }
  // This compares optionals, so with no current cell the line is never added.
  if (hovered_ == current_) lines << "This scenario's cell (nearest its own values).";
  return lines;
}

QStringList SensitivityMapWidget::MakeSummary() const {
  QStringList text;
  if (!grid_ || grid_->cells.empty()) {
    text << "No map yet.";
    return text;
  }
  const QString across = InputCaption(*grid_->across_input);
  const QString down = InputCaption(*grid_->down_input);
  text << QString(
              "Roth NPV minus regular NPV, %1 from %2 to %3 across (%4 values), %5 from %6 to "
              "%7 down (%8 values).")
              .arg(across, across_labels_.front(), across_labels_.back())
              .arg(grid_->Columns())
              .arg(down, down_labels_.front(), down_labels_.back())
              .arg(grid_->Rows());
  int roth = 0;
  int regular = 0;
  int even = 0;
  // Each calculated cell adds one to a single count by its VerdictSign. The sentence's total is
  // every cell, so failed and not-run cells make up the gap between the three counts and the
  // total.
  for (const WhatIfResult& cell : grid_->cells) {
    if (!cell.Calculated()) continue;
    const int sign = corvessa::VerdictSign(cell.difference);
    (sign > 0 ? roth : sign < 0 ? regular : even) += 1;
  }
  QString counts = QString(
                       "The Roth IRA is ahead in %1 of %2 cells, the regular IRA in %3, even "
                       "in %4")
                       .arg(roth)
                       .arg(grid_->cells.size())
                       .arg(regular)
                       .arg(even);
  if (failed_) counts += QString("; %1 could not be calculated").arg(failed_);
  if (not_run_) {
    counts +=
        QString(filling_ ? "; %1 are still being calculated" : "; %1 were not run").arg(not_run_);
  }
  text << counts + ".";
  if (current_) {
    QStringList flips;
    // Only the scenario's own row is scanned. A crossing at position p is named by the labels of
    // columns p and p + 1, and the crossings are joined as "A and B, between C and D".
    for (const corvessa::ZeroCrossing& z : corvessa::ZeroCrossingsAlongRow(*grid_, current_->row)) {
      flips << across_labels_.value(z.position) + " and " + across_labels_.value(z.position + 1);
    }
    const QString row = QString("At this scenario's %1 (%2), ")
                            .arg(down.toLower(), down_labels_.value(current_->row));
    text << (flips.isEmpty() ? row + "the verdict does not flip along the map."
                             : row + "the verdict flips between " + across.toLower() + " " +
                                   flips.join(", between ") + ".");
  }
  text << "The arrow keys pick a cell.";
  return text;
}

void SensitivityMapWidget::UpdateDescription() {
  // The summary comes first and the pick's read-out after it, one line each.
  setAccessibleDescription((summary_ + Readout()).join('\n'));
}

// This gives cell centres in widget coordinates from a fractional row and column. With a plot 300
// wide starting at 100 and 10 columns, column 2 sits at 100 + 2.5 × 30 = 175. Fractional values
// let zero-line segments end between centres, and with no grid the map is treated as one cell.
QPointF SensitivityMapWidget::At(double row, double column) const {
  const int rows = grid_ ? grid_->Rows() : 1;
  const int columns = grid_ ? grid_->Columns() : 1;
  return {plot_.left() + (column + 0.5) * plot_.width() / std::max(columns, 1),
          plot_.top() + (row + 0.5) * plot_.height() / std::max(rows, 1)};
}

QRectF SensitivityMapWidget::CellRect(GridPosition cell) {
  // The layout is brought up to date first so that the rectangle matches the current size; the
  // rectangle is empty when there are no cells.
  EnsurePicture();
  if (!grid_ || grid_->cells.empty()) return {};
  const double width = plot_.width() / grid_->Columns();
  const double height = plot_.height() / grid_->Rows();
  return {plot_.left() + cell.column * width, plot_.top() + cell.row * height, width, height};
}

std::optional<GridPosition> SensitivityMapWidget::CellAt(QPointF point) {
  EnsurePicture();
  if (!grid_ || grid_->cells.empty() || !plot_.contains(point)) return std::nullopt;
  // The cells are evenly spaced: the cell is found from the position alone.
  const int column =
      std::clamp(static_cast<int>((point.x() - plot_.left()) / plot_.width() * grid_->Columns()), 0,
                 grid_->Columns() - 1);
  // The clamp keeps a point on the plot's right or bottom edge, where the ratio reaches the count,
  // inside the last cell.
  const int row =
      std::clamp(static_cast<int>((point.y() - plot_.top()) / plot_.height() * grid_->Rows()), 0,
                 grid_->Rows() - 1);
  return GridPosition{row, column};
}

QColor SensitivityMapWidget::CellColor(GridPosition position) const {
  const WhatIfResult& cell = grid_->Cell(position.row, position.column);
  // A calculated cell is coloured by its difference over the scale. With a last tick of 2000, a
  // difference of 1000 gives VerdictColor(0.5), the colour a quarter of the way down the scale
  // bar.
  if (cell.Calculated()) return VerdictColor(cell.difference.ToDouble() / scale_);
  return cell.status == WhatIfResult::Status::kNotRun ? kNotRunColor : kFailedColor;
}

double SensitivityMapWidget::PlotLeft() const {
  const QFontMetrics metrics(font());
  int down_width = 0;
  for (const QString& label : down_labels_) {
    down_width = std::max(down_width, metrics.horizontalAdvance(label));
  }
  // The margin holds a gap, the rotated down caption's line, a gap, the widest down label and a
  // gap. With a 16-pixel line and a 60-pixel label, that is 8 + 16 + 8 + 60 + 8 = 100.
  return 8 + metrics.height() + 8 + down_width + 8;
}

double SensitivityMapWidget::PlotRightMargin() const {
  const QFontMetrics metrics(font());
  int tick_width = 0;
  for (int64_t tick : ticks_) {
    tick_width = std::max(tick_width, metrics.horizontalAdvance(TickLabel(tick)));
  }
  // This is room for the scale bar (a 12 gap, the 16 bar, 6 to the labels, the widest tick label,
  // then 10) or for the bar's longer caption, whichever is wider.
  return std::max(12 + 16 + 6 + tick_width + 10,
                  12 + metrics.horizontalAdvance("Regular IRA ahead") + 10);
}

std::vector<SensitivityMapWidget::LegendEntry> SensitivityMapWidget::LegendEntries() const {
  // The number is the swatch's width before the caption. DrawLegendRow draws swatches by position
  // in this order: flips, then the marker, then the grey boxes.
  std::vector<LegendEntry> entries = {{34, "Verdict flips"}, {22, "This scenario"}};
  // Failed comes before not run, so when there are failed cells their entry is always at index 2,
  // which DrawLegendRow hatches.
  if (failed_) entries.push_back({28, "Not calculated (point at a cell for why)"});
  if (not_run_) entries.push_back({28, filling_ ? "Being calculated" : "Not run (stopped)"});
  return entries;
}

std::vector<LegendSpot> SensitivityMapWidget::Legend(double left, double right) const {
  const QFontMetrics metrics(font());
  std::vector<double> widths;
  for (const LegendEntry& entry : LegendEntries()) {
    widths.push_back(entry.swatch + metrics.horizontalAdvance(entry.caption));
  }
  return LegendSpots(widths, left, right, 24);
}

QSize SensitivityMapWidget::minimumSizeHint() const {
  const QFontMetrics metrics(font());
  double widest = 0;
  for (const LegendEntry& entry : LegendEntries()) {
    widest = std::max(widest, entry.swatch + metrics.horizontalAdvance(entry.caption));
  }
  const double left = PlotLeft();
  // The width fits the widest legend entry beside the left margin, and also a 120-pixel plot with
  // its right margin, and is at least 520. The height then comes from heightForWidth, so that the
  // legend's rows fit.
  const int width = std::max(
      520,
      static_cast<int>(std::ceil(std::max(left + widest, left + 120 + PlotRightMargin()))) + 8);
  return {width, heightForWidth(width)};
}

int SensitivityMapWidget::heightForWidth(int width) const {
  // A height of 360 holds one legend row, plus 24 for each further row the legend wraps to at this
  // width: three rows give 408.
  return 360 + (LegendRows(Legend(PlotLeft(), width - 8)) - 1) * kLegendRowHeight;
}

void SensitivityMapWidget::LayOut() {
  const QFontMetrics metrics(font());
  const int line = metrics.height();
  const double right = PlotRightMargin();
  const double left = PlotLeft();
  // The legend under the title, in as many rows as its entries need at this width.
  legend_ = Legend(left, width() - 8);
  // The top margin is 8, the title line, 6, the legend rows and 8. With a 16-pixel line and one
  // legend row, that is 8 + 16 + 6 + 24 + 8 = 62.
  const double top = 8 + line + 6 + LegendRows(legend_) * kLegendRowHeight + 8;
  const double bottom = 6 + line + 8 + line + 8;
  // The plot is at least 10 × 10 however small the widget is, so cell sizes stay positive.
  plot_ = QRectF(left, top, std::max(10.0, width() - left - right),
                 std::max(10.0, height() - top - bottom));
  // The bar starts a line plus 10 below the plot's top and ends as far above its bottom, leaving
  // room for the captions drawn over and under it.
  scale_bar_ = QRectF(plot_.right() + 12, plot_.top() + line + 10, 16,
                      std::max(10.0, plot_.height() - 2 * (line + 10)));

  // The zero line's segments are turned into widget coordinates once per layout, through At's
  // fractional positions.
  zero_line_.clear();
  if (grid_) {
    for (const MapSegment& s : ZeroLineSegments(*grid_)) {
      zero_line_.emplace_back(At(s.from.row, s.from.column), At(s.to.row, s.to.column));
    }
  }
}

void SensitivityMapWidget::DrawPicture(QPainter& painter) {
  const QFontMetrics metrics(font());
  const QColor text = palette().color(QPalette::Text);
  if (!title_.isEmpty()) {
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(text);
    painter.drawText(QPointF(plot_.left(), 8 + metrics.ascent()), title_);
    painter.setFont(font());
  }
  // Without cells, only the plot's frame is drawn; the axes, the scale and the legend are skipped.
  if (!grid_ || grid_->cells.empty()) {
    painter.setPen(QPen(text, 1));
    painter.drawRect(plot_);
    return;
  }

  // The cells: one pixel each in an image drawn stretched over the plot, unsmoothed.
  const int rows = grid_->Rows();
  const int columns = grid_->Columns();
  QImage cells(columns, rows, QImage::Format_RGB32);
  for (int r = 0; r < rows; ++r) {
    auto* pixels = reinterpret_cast<QRgb*>(cells.scanLine(r));
    for (int c = 0; c < columns; ++c) pixels[c] = CellColor({r, c}).rgb();
  }
  painter.drawImage(plot_, cells);
  // Hatching over the cells that could not be calculated, a run of them at a time.
  const QBrush hatch(kHatchColor, Qt::BDiagPattern);
  const double cell_width = plot_.width() / columns;
  const double cell_height = plot_.height() / rows;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns;) {
      const WhatIfResult::Status status = grid_->Cell(r, c).status;
      if (status != WhatIfResult::Status::kCheckFailed &&
          status != WhatIfResult::Status::kCalculationFailed) {
        ++c;
        continue;
      }
      // Neighbouring cells with the same failed status form one run, so a row of them gets one
      // hatched rectangle with a continuous pattern. A different failed status starts a new run.
      int end = c + 1;
      while (end < columns && grid_->Cell(r, end).status == status) ++end;
      painter.fillRect(QRectF(plot_.left() + c * cell_width, plot_.top() + r * cell_height,
                              (end - c) * cell_width, cell_height),
                       hatch);
      c = end;
    }
  }
  // Antialiasing is turned on only after the cells and the hatching, for the lines and the marker.
  painter.setRenderHint(QPainter::Antialiasing);
  DrawZeroLines(painter, zero_line_);
  // CellRect's EnsurePicture returns at once here, because the layout was just made for this size.
  if (current_) DrawMarker(painter, CellRect(*current_));
  painter.setPen(QPen(text, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot_);
  DrawAxes(painter);
  DrawColourScale(painter);
  DrawLegendRow(painter);
}

void SensitivityMapWidget::DrawLegendRow(QPainter& painter) {
  const QFontMetrics metrics(font());
  const QColor text = palette().color(QPalette::Text);
  const std::vector<LegendEntry> entries = LegendEntries();
  for (size_t i = 0; i < entries.size() && i < legend_.size(); ++i) {
    const double x = legend_[i].x;
    // This is each entry's vertical centre: with a 16-pixel font, row 1 sits at 8 + 16 + 6 + 24 +
    // 12 = 66.
    const double y =
        8 + metrics.height() + 6 + legend_[i].row * kLegendRowHeight + kLegendRowHeight / 2.0;
    // The swatches in the order of LegendEntries.
    if (i == 0) {
      const std::vector<QLineF> swatch_line = {QLineF(x, y, x + 28, y)};
      DrawZeroLines(painter, swatch_line);
    } else if (i == 1) {
      DrawMarker(painter, QRectF(x, y - 7, 14, 14));
    } else {
      const QRectF box(x, y - 7, 22, 14);
      // Index 2 is the failed entry only when there are failed cells; otherwise it is the not-run
      // entry and gets the plain lighter box.
      const bool hatched = failed_ && i == 2;
      painter.fillRect(box, hatched ? kFailedColor : kNotRunColor);
      if (hatched) painter.fillRect(box, QBrush(kHatchColor, Qt::BDiagPattern));
    }
    painter.setPen(text);
    painter.drawText(QPointF(x + entries[i].swatch, y + metrics.ascent() / 2.0 - 1),
                     entries[i].caption);
  }
}

void SensitivityMapWidget::DrawAxes(QPainter& painter) {
  const QFontMetrics metrics(font());
  const QColor text = palette().color(QPalette::Text);
  painter.setPen(text);
  const int rows = grid_->Rows();
  const int columns = grid_->Columns();
  int across_width = 0;
  for (const QString& label : across_labels_) {
    across_width = std::max(across_width, metrics.horizontalAdvance(label));
  }
  // Each across label needs the widest label's width plus 12, and the stride skips values until
  // the labels fit.
  const int across_stride = LabelStride(columns, plot_.width() / columns, across_width + 12);
  for (int c = 0; c < columns; c += across_stride) {
    const double x = At(0, c).x();
    painter.drawLine(QPointF(x, plot_.bottom()), QPointF(x, plot_.bottom() + 4));
    const QString& label = across_labels_[c];
    painter.drawText(
        QPointF(x - metrics.horizontalAdvance(label) / 2.0, plot_.bottom() + 6 + metrics.ascent()),
        label);
  }
  // Down labels need only a line height plus 2 of vertical room each.
  const int down_stride = LabelStride(rows, plot_.height() / rows, metrics.height() + 2);
  for (int r = 0; r < rows; r += down_stride) {
    const double y = At(r, 0).y();
    painter.drawLine(QPointF(plot_.left() - 4, y), QPointF(plot_.left(), y));
    const QString& label = down_labels_[r];
    painter.drawText(QPointF(plot_.left() - 8 - metrics.horizontalAdvance(label),
                             y + metrics.ascent() / 2.0 - 1),
                     label);
  }
  const QString across = CaptionWithUnit(*grid_->across_input);
  painter.drawText(QPointF(plot_.center().x() - metrics.horizontalAdvance(across) / 2.0,
                           plot_.bottom() + 6 + metrics.height() + 8 + metrics.ascent()),
                   across);
  // The down axis's caption reads upwards along its side.
  const QString down = CaptionWithUnit(*grid_->down_input);
  painter.save();
  // The origin moves to the left margin's baseline, half the caption's length below the plot's
  // centre, so that after turning −90° the text runs upwards centred on the plot.
  painter.translate(8 + metrics.ascent(),
                    plot_.center().y() + metrics.horizontalAdvance(down) / 2.0);
  painter.rotate(-90);
  painter.drawText(QPointF(0, 0), down);
  painter.restore();
}

void SensitivityMapWidget::DrawColourScale(QPainter& painter) {
  const QFontMetrics metrics(font());
  const QColor text = palette().color(QPalette::Text);
  QLinearGradient ramp(scale_bar_.topLeft(), scale_bar_.bottomLeft());
  constexpr int kStops = 16;
  for (int i = 0; i <= kStops; ++i) {
    // There are seventeen stops from VerdictColor(1) at the top to VerdictColor(-1) at the bottom,
    // matching CellColor's ratio: stop 4 sits at 0.25 with the value 0.5.
    ramp.setColorAt(static_cast<double>(i) / kStops, VerdictColor(1 - 2.0 * i / kStops));
  }
  painter.fillRect(scale_bar_, ramp);
  painter.setPen(QPen(text, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(scale_bar_);
  for (int64_t tick : ticks_) {
    // Ticks use the same ratio. With a scale of 2000, tick 1000 lands at the centre minus a
    // quarter of the height, a quarter of the way down.
    const double y =
        scale_bar_.center().y() - static_cast<double>(tick) / scale_ * scale_bar_.height() / 2.0;
    painter.setPen(QPen(text, tick == 0 ? 2 : 1));
    painter.drawLine(QPointF(scale_bar_.right(), y), QPointF(scale_bar_.right() + 4, y));
    painter.drawText(QPointF(scale_bar_.right() + 6, y + metrics.ascent() / 2.0 - 1),
                     TickLabel(tick));
  }
  painter.setPen(text);
  painter.drawText(QPointF(scale_bar_.left(), scale_bar_.top() - metrics.descent() - 8),
                   "Roth IRA ahead");
  painter.drawText(QPointF(scale_bar_.left(), scale_bar_.bottom() + 8 + metrics.ascent()),
                   "Regular IRA ahead");
}

void SensitivityMapWidget::DrawPick(QPainter& painter) {
  if (!hovered_) return;
  const QFontMetrics metrics(font());
  const QRectF cell = CellRect(*hovered_);
  painter.setBrush(Qt::NoBrush);
  // A white 3-pixel outline under a dark 1.5-pixel one, a pixel outside the cell, shows on any
  // cell colour.
  painter.setPen(QPen(Qt::white, 3));
  painter.drawRect(cell.adjusted(-1, -1, 1, 1));
  painter.setPen(QPen(kLineColor, 1.5));
  painter.drawRect(cell.adjusted(-1, -1, 1, 1));
  const QStringList lines = Readout();
  int box_width = 0;
  for (const QString& line : lines)
    box_width = std::max(box_width, metrics.horizontalAdvance(line));
  QRectF box(0, 0, box_width + 16, metrics.height() * lines.size() + 12);
  // The read-out box sits below and right of the cell. It moves to the left of the cell or above
  // it when it would pass within 4 pixels of the widget's edge, and is then kept at least 4 pixels
  // inside the top and left edges.
  box.moveTopLeft(cell.bottomRight() + QPointF(12, 12));
  if (box.right() > width() - 4) box.moveRight(cell.left() - 12);
  if (box.bottom() > height() - 4) box.moveBottom(cell.top() - 12);
  box.moveLeft(std::max(box.left(), 4.0));
  box.moveTop(std::max(box.top(), 4.0));
  painter.setPen(QPen(QColor(150, 150, 150), 1));
  painter.setBrush(QColor(255, 255, 240, 240));
  painter.drawRect(box);
  painter.setPen(QColor(20, 20, 20));
  for (int i = 0; i < lines.size(); ++i) {
    painter.drawText(
        QPointF(box.left() + 8, box.top() + 6 + metrics.ascent() + i * metrics.height()), lines[i]);
  }
}

void SensitivityMapWidget::PickAt(std::optional<QPointF> point) {
  // A point outside the plot, or the mouse leaving, clears the pick.
  SetHoveredCell(point ? CellAt(*point) : std::nullopt);
}

bool SensitivityMapWidget::PickByKey(int key) {
  // Returning false with no cells lets the base widget handle the key.
  if (!grid_ || grid_->cells.empty()) return false;
  const int rows = grid_->Rows();
  const int columns = grid_->Columns();
  // The move starts from the pick, else from the scenario's cell, else from the top-left cell.
  GridPosition at = hovered_.value_or(current_.value_or(GridPosition{}));
  // Page keys move a tenth of the rows, at least one row: 25 rows give a move of 2.
  const int page = std::max(1, rows / 10);
  // The first arrow key picks the scenario's own cell; later ones move from the cell picked.
  const int step = hovered_ ? 1 : 0;
  switch (key) {
    case Qt::Key_Left:
      at.column = std::max(at.column - step, 0);
      break;
    case Qt::Key_Right:
      at.column = std::min(at.column + step, columns - 1);
      break;
    case Qt::Key_Up:
      at.row = std::max(at.row - step, 0);
      break;
    case Qt::Key_Down:
      at.row = std::min(at.row + step, rows - 1);
      break;
    // The page keys, Home and End ignore the step, so they move even on the first key.
    case Qt::Key_PageUp:
      at.row = std::max(at.row - page, 0);
      break;
    case Qt::Key_PageDown:
      at.row = std::min(at.row + page, rows - 1);
      break;
    case Qt::Key_Home:
      at.column = 0;
      break;
    case Qt::Key_End:
      at.column = columns - 1;
      break;
    default:
      return false;
  }
  SetHoveredCell(at);
  return true;
}

void SensitivityMapWidget::PickFromKeyboard() {
  // The scenario's own cell is picked, so that its figures are read out.
  if (!hovered_ && grid_ && !grid_->cells.empty()) {
    SetHoveredCell(current_.value_or(GridPosition{}));
  }
}

}  // namespace tallowin
