// The chart of a 30,753-year scenario (2015 to 32767) drawn offscreen into an image: the
// first paint at a size (the points worked out, the lines and axes drawn) and one hover (the
// mouse moved to another year, and the repaint it causes). A hover must stay well under
// 20 ms at any length.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <memory>
#include <string>

#include "corvessa/c_calcs.h"
#include "corvessa/owner.h"
#include "views/chart_data.h"
#include "views/qt/chart_widget.h"

namespace {

const tallowin::ChartData& LongChart() {
  static const tallowin::ChartData data = [] {
    corvessa::Owner owner;
    owner.Load(std::string(VANTRELL_SOURCE_DIR "/tests/data/long_span_every_year_shown.qvl"));
    corvessa::c_calcs::RothCalcMaster(owner);
    return tallowin::MakeChartData(owner);
  }();
  return data;
}

void Paint(tallowin::ChartWidget& chart, QImage& image) {
  QPainter painter(&image);
  chart.render(&painter);
}

void MoveMouse(QWidget& widget, double x) {
  const QPointF at(x, widget.height() / 2.0);
  QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&widget, &move);
}

// A new size each time: the layout is worked out again, then everything is drawn.
void BM_ChartPaintNewSize(benchmark::State& state) {
  tallowin::ChartWidget chart(LongChart());
  QImage image(902, 520, QImage::Format_ARGB32_Premultiplied);
  int width = 900;
  for (auto _ : state) {
    width = width == 900 ? 901 : 900;
    chart.resize(width, 520);
    Paint(chart, image);
  }
  state.counters["years"] = static_cast<double>(LongChart().years.size());
  state.counters["layouts"] = chart.LayoutCount();
}
BENCHMARK(BM_ChartPaintNewSize)->Unit(benchmark::kMillisecond);

// The mouse moved to another year and the chart painted again.
void BM_ChartHover(benchmark::State& state) {
  tallowin::ChartWidget chart(LongChart());
  chart.resize(900, 520);
  QImage image(900, 520, QImage::Format_ARGB32_Premultiplied);
  Paint(chart, image);
  double x = 200;
  for (auto _ : state) {
    x = x == 200 ? 600 : 200;
    MoveMouse(chart, x);
    Paint(chart, image);
  }
  state.counters["years"] = static_cast<double>(LongChart().years.size());
  state.counters["layouts"] = chart.LayoutCount();
}
BENCHMARK(BM_ChartHover)->Unit(benchmark::kMillisecond);

}  // namespace
