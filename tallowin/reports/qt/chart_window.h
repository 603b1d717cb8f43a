#pragma once
// View > Chart: year by year the ending balances of both alternatives and their cumulative
// discounted net cash flow, drawn with QPainter, with the break-even tax rate in retirement
// written under it and File > Save Image to keep it as a PNG.
#include <QIcon>
#include <QMainWindow>
#include <QWidget>
#include <vector>

#include "corvessa/money.h"
#include "reports/chart_data.h"

class QLabel;

namespace tallowin {

// The drawing. Moving the mouse over it picks the nearest year and shows its figures.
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

  // The year under the mouse, -1 when none; its read-out lines.
  int HoveredYear() const { return hovered_; }
  QStringList Readout() const;
  // Where a year's value is drawn, in the widget's coordinates (tests and hover).
  QPointF PointOf(Series series, int year_index) const;

  QSize sizeHint() const override { return {900, 520}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QRectF PlotArea() const;
  double YOf(corvessa::Currency value) const;
  double XOf(int year_index) const;

  ChartData data_;
  int hovered_ = -1;
};

class ChartWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit ChartWindow(ChartData data, QWidget* parent = nullptr);

  ChartWidget* chart() const { return chart_; }
  QString BreakEvenText() const;

  // File > Save Image...: asks for a PNG file name and saves the chart and its break-even
  // line; a file that cannot be written gets a message.
  void SaveImage();
  // Writes the image to `file_name` through a temporary file renamed over it; false (and
  // nothing changed) when that fails.
  bool SaveImageTo(const QString& file_name);
  QImage Image();

 private:
  ChartWidget* chart_;
  QLabel* break_even_;
};

// The toolbar's picture of the command: two rising lines over a pair of axes.
QIcon ChartIcon();

// The command: checks and calculates the current scenario as the reports do (their refusals
// and "Notice" included), then opens a chart window owned by `parent`. Null when refused.
ChartWindow* ViewChart(QWidget* parent);

}  // namespace tallowin
