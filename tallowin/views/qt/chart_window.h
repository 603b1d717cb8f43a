#pragma once
// View > Chart: year by year the ending balances of both alternatives and their cumulative
// discounted net cash flow, drawn with QPainter, with the break-even tax rate in retirement
// written under it (searched in the background) and File > Save Image to keep it as a PNG.
#include <QIcon>
#include <QMainWindow>
#include <memory>

#include "corvessa/break_even.h"
#include "corvessa/owner.h"
#include "views/chart_data.h"
#include "views/qt/chart_widget.h"

class QLabel;
class QProgressBar;

namespace tallowin {

class BreakEvenSearch;

class ChartWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Shows `data` at once and starts the break-even search on a copy of `scenario`.
  ChartWindow(ChartData data, const corvessa::Owner& scenario, QWidget* parent = nullptr);
  ~ChartWindow() override;

  ChartWidget* chart() const { return chart_; }
  QString BreakEvenText() const;
  // True until the break-even rate is filled in.
  bool Searching() const;

  // File > Save Image...: asks for a PNG file name and saves the chart and its break-even
  // line; the status bars then name the file, the picture's size and the file's; a file
  // that cannot be written gets a message.
  void SaveImage();
  // The chart and its break-even line as a picture, under a title naming the scenario.
  QImage Image();

 private:
  void ShowBreakEven(const corvessa::BreakEven& result);

  ChartWidget* chart_;
  QLabel* break_even_;
  QProgressBar* busy_;
  std::unique_ptr<BreakEvenSearch> search_;
  QString image_title_;  // the scenario charted, as its saved picture names it
};

// The toolbar's picture of the command: two rising lines over a pair of axes.
QIcon ChartIcon();

// The command: checks and calculates the current scenario as the reports do (their refusals
// and "Notice" included), then opens a chart window owned by `parent`. Null when refused.
ChartWindow* ViewChart(QWidget* parent);

}  // namespace tallowin
