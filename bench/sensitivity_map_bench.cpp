// The sensitivity map drawn offscreen into an image, at the default 41 x 41 cells and at
// 201 x 201: the first paint at a size (the verdict line worked out, the cells, axes and
// legend drawn) and one hover (the mouse moved to another cell, and the repaint it causes).
// The map's cells are made up here, a smooth surface with a verdict line through it and a
// corner that failed, so that only the drawing is timed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <memory>

#include "corvessa/money.h"
#include "corvessa/sensitivity.h"
#include "views/qt/sensitivity_map_widget.h"

namespace {

std::shared_ptr<const corvessa::SensitivityGrid> MadeUpGrid(int32_t steps) {
  auto grid = std::make_shared<corvessa::SensitivityGrid>();
  grid->across = corvessa::DefaultAcrossAxis();
  grid->down = corvessa::DefaultDownAxis();
  grid->across.steps = grid->down.steps = steps;
  grid->across_input = corvessa::FindWhatIfInput(grid->across.property);
  grid->down_input = corvessa::FindWhatIfInput(grid->down.property);
  for (int32_t p = 0; p < steps; ++p) {
    grid->across_values.push_back(corvessa::AxisValue(grid->across, p));
    grid->down_values.push_back(corvessa::AxisValue(grid->down, p));
  }
  grid->current_across = 2800;
  grid->current_down = 700;
  for (int32_t r = 0; r < steps; ++r) {
    for (int32_t c = 0; c < steps; ++c) {
      corvessa::WhatIfResult cell;
      if (r > steps * 9 / 10 && c < steps / 10) {
        cell.status = corvessa::WhatIfResult::Status::kCalculationFailed;
        cell.reason = "The calculation fails: Overflow";
      } else {
        cell.status = corvessa::WhatIfResult::Status::kCalculated;
        const int64_t x = 1000 * c / steps - 650;
        const int64_t y = 1000 * r / steps;
        cell.roth_npv = corvessa::Currency::FromUnits(300000 + 400 * x + y * y / 5);
        cell.regular_npv = corvessa::Currency::FromUnits(300000);
        cell.difference = cell.roth_npv - cell.regular_npv;
      }
      grid->cells.push_back(cell);
    }
  }
  grid->complete = true;
  return grid;
}

void Paint(tallowin::SensitivityMapWidget& map, QImage& image) {
  QPainter painter(&image);
  map.render(&painter);
}

// A new size each time: the picture is worked out again, then everything is drawn.
void BM_MapPaintNewSize(benchmark::State& state) {
  tallowin::SensitivityMapWidget map;
  map.SetGrid(MadeUpGrid(static_cast<int32_t>(state.range(0))));
  QImage image(1002, 700, QImage::Format_ARGB32_Premultiplied);
  int width = 1000;
  for (auto _ : state) {
    width = width == 1000 ? 1001 : 1000;
    map.resize(width, 700);
    Paint(map, image);
  }
  state.counters["cells"] = static_cast<double>(state.range(0) * state.range(0));
  state.counters["layouts"] = map.LayoutCount();
}
BENCHMARK(BM_MapPaintNewSize)->Arg(41)->Arg(201)->Unit(benchmark::kMillisecond);

// The mouse moved to another cell and the map painted again.
void BM_MapHover(benchmark::State& state) {
  tallowin::SensitivityMapWidget map;
  map.SetGrid(MadeUpGrid(static_cast<int32_t>(state.range(0))));
  map.resize(1000, 700);
  QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
  Paint(map, image);
  const QPointF points[] = {map.CellRect({2, 3}).center(), map.CellRect({15, 30}).center()};
  int next = 0;
  for (auto _ : state) {
    next = 1 - next;
    QMouseEvent move(QEvent::MouseMove, points[next], map.mapToGlobal(points[next]), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&map, &move);
    Paint(map, image);
  }
  state.counters["cells"] = static_cast<double>(state.range(0) * state.range(0));
  state.counters["layouts"] = map.LayoutCount();
}
BENCHMARK(BM_MapHover)->Arg(41)->Arg(201)->Unit(benchmark::kMillisecond);

}  // namespace
