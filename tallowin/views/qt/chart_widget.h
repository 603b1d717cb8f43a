#pragma once
// The chart's drawing: year by year the ending balances of both alternatives and their
// cumulative discounted net cash flow, with the figures of the year picked.
#include <QPixmap>
#include <QWidget>
#include <array>
#include <utility>
#include <vector>

#include "corvessa/money.h"
#include "views/chart_data.h"

namespace tallowin {

// An amount as the charts and their read-outs show it ("$1,234", "-$56"), and a money tick's
// label of whole units.
QString MoneyText(corvessa::Currency amount);
QString TickLabel(int64_t units);

// The drawing. The mouse, or the arrow keys, pick a year and show its figures. The points
// are worked out once for the data and the size; a paint draws them from that layout, so a
// hover costs the same at any number of years.
class ChartWidget : public QWidget {
  Q_OBJECT
 public:
  enum Series { kRegularBalance, kRothBalance, kRegularCumulativePV, kRothCumulativePV };
  static constexpr int kSeriesCount = 4;

  explicit ChartWidget(ChartData data, QWidget* parent = nullptr);

  const ChartData& data() const { return data_; }
  // The values one line is drawn through, year by year.
  std::vector<corvessa::Currency> SeriesValues(Series series) const;
  static QString SeriesName(Series series);
  // Its colour: the regular alternative brown, the Roth one green.
  static QColor SeriesColor(Series series);

  // The year picked, -1 when none; its read-out lines. Picking one sets the chart's text
  // alternative (its accessible description) to the break-even sentence and these lines.
  int HoveredYear() const { return hovered_; }
  void SetHoveredYear(int year_index);
  QStringList Readout() const;
  // The sentence under the chart, part of the text alternative.
  void SetBreakEvenSentence(const QString& sentence);
  // Where a year's value is drawn, in the widget's coordinates (tests and hover).
  QPointF PointOf(Series series, int year_index);
  // The years labelled on the year axis, left to right.
  QStringList YearLabels();
  // How many times the points have been worked out (once per data and size).
  int LayoutCount() const { return layouts_; }

  QSize sizeHint() const override { return {900, 520}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  // Works out the plot area, every point, the drawn lines and the year labels for the
  // current size, and draws everything but the picked year into `background_`.
  void EnsureLayout();
  void DrawBackground();
  void DrawPicked(QPainter& painter);
  double YOf(corvessa::Currency value) const;
  void UpdateDescription();

  ChartData data_;
  int hovered_ = -1;
  QString break_even_;
  // The layout, for `laid_out_` (size and pixel ratio).
  QSize laid_out_;
  qreal laid_out_ratio_ = 0;
  int layouts_ = 0;
  QRectF plot_;
  std::array<std::vector<QPointF>, kSeriesCount> points_;
  std::array<QPolygonF, kSeriesCount> lines_;  // at most four points per pixel column
  std::vector<std::pair<double, QString>> year_labels_;
  QPixmap background_;
};

}  // namespace tallowin
