#pragma once
// The chart's drawing: year by year the ending balances of both alternatives and their
// cumulative discounted net cash flow, with the figures of the year picked.
#include <array>
#include <utility>
#include <vector>

#include "corvessa/money.h"
#include "views/chart_data.h"
#include "views/qt/plot_support.h"
#include "views/qt/plot_widget.h"

namespace tallowin {

// The drawing. The mouse, or the arrow keys, pick a year and show its figures. The points
// are worked out once for the data and the size; a paint draws them from that layout, so a
// hover costs the same at any number of years.
class ChartWidget : public PlotWidget {
  Q_OBJECT
 public:
  enum Series { kRegularBalance, kRothBalance, kRegularCumulativePV, kRothCumulativePV };
  static constexpr int kSeriesCount = 4;

  explicit ChartWidget(ChartData data, QWidget* parent = nullptr);

  const ChartData& data() const { return data_; }
  // New data: nothing picked, the picture worked out again.
  void SetData(ChartData data);
  // The values one line is drawn through, year by year.
  std::vector<corvessa::Currency> SeriesValues(Series series) const;
  static QString SeriesName(Series series);
  // Whether the series is drawn: all four, or the cumulative ones alone when the data say so.
  bool Drawn(Series series) const;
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
  QSize sizeHint() const override;
  // Wide enough for the axis labels and the longest legend entry, high enough for the plot
  // under the legend's rows at that width. The legend takes more rows the narrower the chart:
  // its height follows its width.
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  // The plot area, every point, the drawn lines and the year labels for the current size.
  void LayOut() override;
  void DrawPicture(QPainter& painter) override;
  void DrawPick(QPainter& painter) override;
  void PickAt(std::optional<QPointF> point) override;
  bool PickByKey(int key) override;
  void PickFromKeyboard() override;

 private:
  double YOf(corvessa::Currency value) const;
  // Left of the plot: the room of the value axis's labels.
  double PlotLeft() const;
  // The room of a series' entry in the legend: its line and its name.
  double LegendEntryWidth(Series series) const;
  // The legend's entries set out over the plot from `left` to `right`.
  std::vector<LegendSpot> Legend(double left, double right) const;
  void UpdateDescription();

  ChartData data_;
  int hovered_ = -1;
  QString break_even_;
  QRectF plot_;
  std::vector<LegendSpot> legend_;
  std::array<std::vector<QPointF>, kSeriesCount> points_;
  std::array<QPolygonF, kSeriesCount> lines_;  // at most four points per pixel column
  std::vector<std::pair<double, QString>> year_labels_;
};

}  // namespace tallowin
