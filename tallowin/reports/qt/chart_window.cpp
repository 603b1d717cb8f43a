/*
 * Draws four year-by-year money series from ChartData with QPainter and puts the drawing in a main
 * window, with the break-even sentence under it and a File menu to save the page as a PNG. Every
 * position goes through PlotArea, which is worked out again from the font and the tick labels on
 * each call, so XOf, YOf, PointOf and paintEvent agree after a resize or a font change. Mouse
 * moves set hovered_ to the nearest year and repaint, and paintEvent then draws the marker and the
 * Readout box for that year. ViewChart calculates the scenario, builds the data under a wait
 * cursor and opens a window that deletes itself when closed.
 */
#include "reports/qt/chart_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "corvessa/money.h"
#include "reports/routing.h"
#include "reports/view_commands.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/file_operations.h"
#include "shell/ui.h"

namespace tallowin {

using corvessa::Currency;

namespace {

struct SeriesStyle {
  QColor color;
  Qt::PenStyle pen;
};

// Regular series share one colour and Roth series another; balances are drawn solid and cumulative
// PV dashed, with black solid for any value outside the enum.
SeriesStyle StyleOf(ChartWidget::Series series) {
  const QColor regular(0x9a, 0x6a, 0x1c);
  const QColor roth(0x1f, 0x7a, 0x4d);
  switch (series) {
    case ChartWidget::kRegularBalance:
      return {regular, Qt::SolidLine};
    case ChartWidget::kRothBalance:
      return {roth, Qt::SolidLine};
    case ChartWidget::kRegularCumulativePV:
      return {regular, Qt::DashLine};
    case ChartWidget::kRothCumulativePV:
      return {roth, Qt::DashLine};
  }
  return {Qt::black, Qt::SolidLine};
}

// Tick values are currency units, so the axis labels use the same dollar form as the amounts.
QString TickLabel(int64_t units) {
  return QString::fromStdString(corvessa::DollarForm(Currency::FromUnits(units)));
}

// Height kept free above the plot for the legend row, which makes the plot's top 28 + 12 = 40
// pixels.
constexpr int kLegendHeight = 28;

}  // namespace

ChartWidget::ChartWidget(ChartData data, QWidget* parent)
    : QWidget(parent), data_(std::move(data)) {
  setObjectName("chartWidget");
  // Without tracking, mouseMoveEvent would arrive only while a button is held, and hovering alone
  // would never pick a year.
  setMouseTracking(true);
  setMinimumSize(480, 300);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

// One value per entry of data_.years, in the same order, so index i here is the year drawn at
// XOf(i).
std::vector<Currency> ChartWidget::SeriesValues(Series series) const {
  std::vector<Currency> values;
  for (const ChartYear& y : data_.years) {
    switch (series) {
      case kRegularBalance:
        values.push_back(y.regular_balance);
        break;
      case kRothBalance:
        values.push_back(y.roth_balance);
        break;
      case kRegularCumulativePV:
        values.push_back(y.regular_cumulative_pv);
        break;
      case kRothCumulativePV:
        values.push_back(y.roth_cumulative_pv);
        break;
    }
  }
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

QStringList ChartWidget::Readout() const {
  QStringList lines;
  // An empty list when no year is hovered or hovered_ lies outside the years.
  if (hovered_ < 0 || hovered_ >= static_cast<int>(data_.years.size())) return lines;
  for (const std::string& line : ChartReadout(data_.years[static_cast<size_t>(hovered_)])) {
    lines << QString::fromStdString(line);
  }
  return lines;
}

// With the widest tick label 60 pixels, a font 16 pixels high and a 900 by 520 widget, the plot
// starts at x 74 and y 40, and is 806 wide and 438 high; the bottom margin holds the year labels
// and the "Year" caption, and each side is at least 10.
QRectF ChartWidget::PlotArea() const {
  const QFontMetrics metrics(font());
  int label_width = 0;
  for (int64_t tick : data_.ticks) {
    label_width = std::max(label_width, metrics.horizontalAdvance(TickLabel(tick)));
  }
  const double left = label_width + 14;
  const double top = kLegendHeight + 12;
  const double bottom = metrics.height() * 2 + 10;
  return QRectF(left, top, std::max(10.0, width() - left - 20),
                std::max(10.0, height() - top - bottom));
}

double ChartWidget::XOf(int year_index) const {
  const QRectF plot = PlotArea();
  const int count = static_cast<int>(data_.years.size());
  // With one year or none, the point is placed at the centre, so count - 1 is never zero in the
  // division below.
  if (count <= 1) return plot.center().x();
  // With 11 years and a plot 500 wide, year 5 lands 250 pixels right of the plot's left edge.
  return plot.left() + plot.width() * year_index / (count - 1);
}

double ChartWidget::YOf(Currency value) const {
  const QRectF plot = PlotArea();
  // The first tick is put on the plot's bottom edge and the last on its top edge, linear between;
  // with fewer than two ticks there is no scale, so the vertical centre is used.
  if (data_.ticks.size() < 2) return plot.center().y();
  // Positions on the screen only: the amounts themselves are never rounded here.
  const double low = static_cast<double>(data_.ticks.front());
  const double high = static_cast<double>(data_.ticks.back());
  return plot.bottom() - plot.height() * (value.ToDouble() - low) / (high - low);
}

QPointF ChartWidget::PointOf(Series series, int year_index) const {
  // at() throws for an index outside the series rather than reading past its end.
  return {XOf(year_index), YOf(SeriesValues(series).at(static_cast<size_t>(year_index)))};
}

void ChartWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF plot = PlotArea();
  const QFontMetrics metrics(font());
  const QColor text = palette().color(QPalette::Text);

  // Value axis: a grid line and a label per tick; the zero line darker.
  for (int64_t tick : data_.ticks) {
    const double y = YOf(Currency::FromUnits(tick));
    painter.setPen(QPen(tick == 0 ? QColor(120, 120, 120) : QColor(225, 225, 225), 1));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(text);
    const QString label = TickLabel(tick);
    // Each label is right-aligned 8 pixels left of the plot and centred on its grid line.
    painter.drawText(
        QPointF(plot.left() - 8 - metrics.horizontalAdvance(label), y + metrics.ascent() / 2.0 - 1),
        label);
  }
  // Year axis: labels spaced so that they do not overlap.
  const int count = static_cast<int>(data_.years.size());
  painter.setPen(QPen(text, 1));
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  painter.drawLine(plot.bottomLeft(), plot.topLeft());
  if (count > 0) {
    const double room = count > 1 ? plot.width() / (count - 1) : plot.width();
    const int label_width = metrics.horizontalAdvance("00000") + 8;
    // Label spacing: if a year label needs 48 pixels and the years are 20 apart, every third year
    // gets a label (years 0, 3, 6, and so on).
    const int every = std::max(1, static_cast<int>(std::ceil(label_width / room)));
    for (int i = 0; i < count; i += every) {
      const QString year = QString::fromStdString(data_.years[static_cast<size_t>(i)].year);
      const double x = XOf(i);
      painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
      painter.drawText(
          QPointF(x - metrics.horizontalAdvance(year) / 2.0, plot.bottom() + 6 + metrics.ascent()),
          year);
    }
    painter.drawText(QPointF(plot.center().x() - metrics.horizontalAdvance("Year") / 2.0,
                             plot.bottom() + 8 + metrics.height() + metrics.ascent()),
                     "Year");
  }

  // The four lines.
  for (int s = 0; s < kSeriesCount; ++s) {
    const auto series = static_cast<Series>(s);
    const SeriesStyle style = StyleOf(series);
    painter.setPen(QPen(style.color, 2.2, style.pen, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    for (int i = 0; i < count; ++i) {
      const QPointF p = PointOf(series, i);
      // Each path starts at the first year, and with no years it stays empty and draws nothing.
      if (i == 0) {
        path.moveTo(p);
      } else {
        path.lineTo(p);
      }
    }
    painter.drawPath(path);
  }

  // Legend across the top.
  double x = plot.left();
  // Each legend entry is a 28-pixel sample of the line with its name 34 pixels from the entry's
  // start, and the next entry starts 22 pixels after the name.
  for (int s = 0; s < kSeriesCount; ++s) {
    const auto series = static_cast<Series>(s);
    const SeriesStyle style = StyleOf(series);
    const double y = kLegendHeight / 2.0 + 4;
    painter.setPen(QPen(style.color, 2.2, style.pen));
    painter.drawLine(QPointF(x, y), QPointF(x + 28, y));
    painter.setPen(text);
    painter.drawText(QPointF(x + 34, y + metrics.ascent() / 2.0 - 1), SeriesName(series));
    x += 34 + metrics.horizontalAdvance(SeriesName(series)) + 22;
  }

  // The hovered year: a marker line and its figures in a box kept inside the plot.
  if (hovered_ >= 0 && hovered_ < count) {
    const double hx = XOf(hovered_);
    painter.setPen(QPen(QColor(90, 90, 90), 1, Qt::DotLine));
    painter.drawLine(QPointF(hx, plot.top()), QPointF(hx, plot.bottom()));
    for (int s = 0; s < kSeriesCount; ++s) {
      const auto series = static_cast<Series>(s);
      painter.setPen(Qt::NoPen);
      painter.setBrush(StyleOf(series).color);
      painter.drawEllipse(PointOf(series, hovered_), 3.5, 3.5);
    }
    const QStringList lines = Readout();
    int box_width = 0;
    for (const QString& line : lines) {
      box_width = std::max(box_width, metrics.horizontalAdvance(line));
    }
    QRectF box(0, 0, box_width + 16, metrics.height() * lines.size() + 12);
    box.moveTopLeft(QPointF(hx + 12, plot.top() + 8));
    // The box flips to the left of the marker when it would pass the plot's right edge, so it
    // stays inside the plot.
    if (box.right() > plot.right()) box.moveRight(hx - 12);
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    painter.setBrush(QColor(255, 255, 240, 235));
    painter.drawRect(box);
    painter.setPen(QColor(20, 20, 20));
    for (int i = 0; i < lines.size(); ++i) {
      QFont f = font();
      // The first read-out line is bold; the widget's font is set back once the box is drawn.
      f.setBold(i == 0);
      painter.setFont(f);
      painter.drawText(
          QPointF(box.left() + 8, box.top() + 6 + metrics.ascent() + i * metrics.height()),
          lines[i]);
    }
    painter.setFont(font());
  }
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) {
  const int count = static_cast<int>(data_.years.size());
  int nearest = -1;
  // The hit area reaches 6 pixels beyond the plot, and the nearest year is found by x alone; the
  // strict comparison keeps the earlier year when two are equally near.
  if (count > 0 && PlotArea().adjusted(-6, -6, 6, 6).contains(event->position())) {
    double best = 0;
    for (int i = 0; i < count; ++i) {
      const double distance = std::abs(XOf(i) - event->position().x());
      if (nearest < 0 || distance < best) {
        nearest = i;
        best = distance;
      }
    }
  }
  // Repaints only when the hovered year changes, not on every move.
  if (nearest != hovered_) {
    hovered_ = nearest;
    update();
  }
}

// Leaving the widget clears the hover, so no marker stays drawn.
void ChartWidget::leaveEvent(QEvent*) {
  if (hovered_ != -1) {
    hovered_ = -1;
    update();
  }
}

ChartWindow::ChartWindow(ChartData data, QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmChart");
  // Makes the window a separate top-level window even though it has a parent.
  setWindowFlag(Qt::Window);
  QMenu* file = menuBar()->addMenu("&File");
  QAction* save = file->addAction("Save &Image...");
  save->setObjectName("mnuChartSaveImage");
  connect(save, &QAction::triggered, this, &ChartWindow::SaveImage);
  QAction* close_action = file->addAction("&Close");
  close_action->setObjectName("mnuChartClose");
  connect(close_action, &QAction::triggered, this, &QWidget::close);

  auto* central = new QWidget(this);
  central->setObjectName("chartPage");
  central->setBackgroundRole(QPalette::Base);
  central->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(central);
  // The sentence is read before `data` is moved into the chart widget, which would leave it
  // unusable here.
  const QString sentence = QString::fromStdString(data.break_even_sentence);
  chart_ = new ChartWidget(std::move(data), central);
  break_even_ = new QLabel(sentence, central);
  break_even_->setObjectName("lblBreakEven");
  break_even_->setWordWrap(true);
  QFont bold = break_even_->font();
  bold.setBold(true);
  break_even_->setFont(bold);
  // Stretch factor 1 gives the chart all the extra height, and the label keeps its natural height.
  layout->addWidget(chart_, 1);
  layout->addWidget(break_even_);
  setCentralWidget(central);
}

QString ChartWindow::BreakEvenText() const {
  return break_even_->text();
}

// Grabs the central widget, so the saved image holds the break-even sentence as well as the chart.
QImage ChartWindow::Image() {
  return centralWidget()->grab().toImage();
}

// QSaveFile writes to a temporary file and commit() renames it over the target; after
// cancelWriting() the commit discards it, so a failed PNG encoding leaves an existing file as it
// was.
bool ChartWindow::SaveImageTo(const QString& file_name) {
  QSaveFile file(file_name);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!Image().save(&file, "PNG")) {
    file.cancelWriting();
    file.commit();
    return false;
  }
  return file.commit();
}

// The proposed name is the current scenario's folder and base name with .png; with no current
// scenario, the data folder is offered with no name, and an empty answer means the dialog was
// cancelled.
void ChartWindow::SaveImage() {
  AppState& app = App();
  std::string folder = DataFolder();
  std::string proposed;
  if (!app.CurrentFile.empty()) {
    const QFileInfo scenario(QString::fromStdString(app.CurrentFile));
    folder = scenario.absolutePath().toStdString();
    proposed = (scenario.absolutePath() + "/" + scenario.completeBaseName() + ".png").toStdString();
  }
  const std::string name =
      CurrentUi().SaveFileNameOfType("Save Image", folder, proposed, "PNG Images (*.png)", "png");
  if (name.empty()) return;
  if (!SaveImageTo(QString::fromStdString(name))) {
    CurrentUi().MessageBox("Save Image", "The chart could not be saved as " + name + ".",
                           Icon::kCritical, Buttons::kOk);
  }
}

// The two lines use the same colours as the balance series on the chart.
QIcon ChartIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(70, 70, 70), 2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(4, 4), QPointF(4, 28));
  painter.drawLine(QPointF(4, 28), QPointF(29, 28));
  painter.setPen(QPen(StyleOf(ChartWidget::kRegularBalance).color, 2.5, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
  painter.drawPolyline(QPolygonF({{7, 24}, {14, 20}, {21, 17}, {28, 14}}));
  painter.setPen(QPen(StyleOf(ChartWidget::kRothBalance).color, 2.5, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
  painter.drawPolyline(QPolygonF({{7, 24}, {14, 17}, {21, 11}, {28, 5}}));
  painter.end();
  return QIcon(pixmap);
}

// Returns null when the scenario is refused or the data cannot be built. The cursor is restored on
// every path so the override stays balanced; ProgramExit is passed on, and any other exception
// goes through HandleReportFailure.
ChartWindow* ViewChart(QWidget* parent) {
  if (!CalculateCurrentScenario("frmMain.ViewChart")) return nullptr;
  ChartData data;
  try {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    data = MakeChartData(*App().CurrentOwner);
    QApplication::restoreOverrideCursor();
  } catch (const ProgramExit&) {
    QApplication::restoreOverrideCursor();
    throw;
  } catch (...) {
    QApplication::restoreOverrideCursor();
    HandleReportFailure("frmMain.ViewChart");
    return nullptr;
  }
  auto* window = new ChartWindow(std::move(data), parent);
  // The window frees itself when closed, so the returned pointer must not be used after that.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle("Chart - " + QString::fromStdString(App().CurrentFile));
  window->resize(960, 640);
  window->show();
  return window;
}

}  // namespace tallowin
