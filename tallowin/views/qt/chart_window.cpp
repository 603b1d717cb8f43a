/*
 * Builds the chart window: a File menu with Save Image and Close, the chart over a bold sentence
 * that reads as a search message beside a busy bar until the break-even search hands back its
 * result. ViewChart is the way in: it checks and calculates the scenario, works out the chart's
 * data under the wait cursor with any failure reported, then makes a window that deletes itself
 * when closed. The result, once it arrives, goes to the label and to the chart's text alternative,
 * and the bar is hidden, which is what Searching reads. Image and SaveImage draw the central
 * widget under the scenario's title.
 */
#include "views/qt/chart_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/failure_guard.h"
#include "app/file_operations.h"
#include "app/qt/center_form.h"
#include "app/scenario_in_use.h"
#include "app/ui.h"
#include "reports/calculation.h"
#include "reports/run_reports.h"
#include "reports/saved_file.h"
#include "views/qt/break_even_search.h"
#include "views/qt/out_of_date.h"
#include "views/qt/plot_support.h"
#include "views/qt/plot_widget.h"
#include "views/qt/save_dialogs.h"

namespace tallowin {
namespace {

// The hourglass while the chart's points are worked out; the arrow is back before any
// message about a failure.
class WaitCursor {
 public:
  // Override cursors stack in Qt, so each one set here is taken off exactly once, when the object
  // leaves its scope.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  // Not copyable: a copy would restore the cursor a second time.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

ChartWindow::ChartWindow(ChartData data, const corvessa::Owner& scenario, QWidget* parent)
    : QMainWindow(parent),
      image_title_(ScenarioImageTitle(scenario.OwnerName(), Scenario().CurrentFile)) {
  setObjectName("frmChart");
  setWindowFlag(Qt::Window);
  MarkOutOfDateOnChange(this);
  QMenu* file = menuBar()->addMenu("&File");
  QAction* save = file->addAction("Save &Image...");
  save->setObjectName("mnuChartSaveImage");
  connect(save, &QAction::triggered, this, &ChartWindow::SaveImage);
  QAction* close_action = file->addAction("&Close");
  close_action->setObjectName("mnuChartClose");
  connect(close_action, &QAction::triggered, this, &QWidget::close);
  // Esc closes the chart, as File > Close does.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  auto* central = new QWidget(this);
  central->setObjectName("chartPage");
  central->setBackgroundRole(QPalette::Base);
  central->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(central);
  chart_ = new ChartWidget(std::move(data), central);
  break_even_ = new QLabel("Finding the break-even tax rate in retirement...", central);
  break_even_->setObjectName("lblBreakEven");
  break_even_->setWordWrap(true);
  QFont bold = break_even_->font();
  bold.setBold(true);
  break_even_->setFont(bold);
  busy_ = new QProgressBar(central);
  busy_->setObjectName("pbBreakEven");
  busy_->setRange(0, 0);  // busy, no end known
  busy_->setMaximumWidth(160);
  busy_->setTextVisible(false);
  busy_->setAccessibleName("Finding the break-even tax rate");
  auto* sentence = new QHBoxLayout;
  sentence->addWidget(break_even_, 1);
  sentence->addWidget(busy_);
  layout->addWidget(chart_, 1);
  layout->addLayout(sentence);
  setCentralWidget(central);
  KeepWrappedLinesWhole(central);
  // Where a save says what it wrote.
  statusBar()->setObjectName("sbChart");
  // The chart is there at once; the rate follows when the search has found it.
  search_ = std::make_unique<BreakEvenSearch>(
      scenario, this, [this](const corvessa::BreakEven& result) { ShowBreakEven(result); });
}

// Defaulted here, where BreakEvenSearch is a complete type, as std::unique_ptr needs it to destroy
// the search along with the window.
ChartWindow::~ChartWindow() = default;

// Run by the search when it has a result.
void ChartWindow::ShowBreakEven(const corvessa::BreakEven& result) {
  const QString sentence = QString::fromStdString(corvessa::BreakEvenSentence(result));
  break_even_->setText(sentence);
  chart_->SetBreakEvenSentence(sentence);
  busy_->hide();
  KeepWrappedLinesWhole(centralWidget());
}

// isHidden rather than isVisible: before the window is first shown the bar is not visible either,
// but it counts as hidden only after ShowBreakEven hides it.
bool ChartWindow::Searching() const {
  return !busy_->isHidden();
}

QString ChartWindow::BreakEvenText() const {
  return break_even_->text();
}

// Drawn from the central widget, so the sentence, or the searching text and bar if the search is
// still running, is in the picture too.
QImage ChartWindow::Image() {
  return TitledImage(PlainImage(centralWidget()), image_title_);
}

void ChartWindow::SaveImage() {
  const std::string name =
      AskSaveFileName("Save Image", Scenario().CurrentFile, ".png", "PNG Images (*.png)", "png");
  // An empty name ends the save with nothing written and nothing said.
  if (name.empty()) return;
  const QImage image = Image();
  // SavePng gives a non-empty reason on failure, which ends the message; an empty one means the
  // file was written.
  if (const std::string why = SavePng(image, name); !why.empty()) {
    TellSaveFailure("Save Image", "The chart could not be saved as " + name + ". " + why);
    return;
  }
  TellSaved(this, SavedFileMessage("Saved the chart as", name, ImageSizeText(image)));
}

// A transparent 32 by 32 pixmap: grey axes down the left and along the bottom, then two lines from
// the same start in the series' own colours, the Roth one steeper, ending at 5 against 14.
QIcon ChartIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(70, 70, 70), 2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(4, 4), QPointF(4, 28));
  painter.drawLine(QPointF(4, 28), QPointF(29, 28));
  painter.setPen(QPen(ChartWidget::SeriesColor(ChartWidget::kRegularBalance), 2.5, Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF({{7, 24}, {14, 20}, {21, 17}, {28, 14}}));
  painter.setPen(QPen(ChartWidget::SeriesColor(ChartWidget::kRothBalance), 2.5, Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF({{7, 24}, {14, 17}, {21, 11}, {28, 5}}));
  painter.end();
  return QIcon(pixmap);
}

ChartWindow* ViewChart(QWidget* parent) {
  if (CheckAndCalculate("frmMain.ViewChart") != Calculation::kDone) return nullptr;
  const ScenarioInUse& scenario = Scenario();
  ChartData data;
  const bool made = Guarded(
      [&] {
        // Made inside the guarded call, so that unwinding from a failure restores the cursor
        // before the failure handler shows anything.
        const WaitCursor busy;
        data = MakeChartData(*scenario.CurrentOwner);
        return true;
      },
      [] {
        HandleReportFailure("frmMain.ViewChart");
        return false;
      });
  if (!made) return nullptr;
  auto* window = new ChartWindow(std::move(data), *scenario.CurrentOwner, parent);
  // The window deletes itself on close, so the pointer returned is not to be used after the user
  // closes it.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle("Chart - " + QString::fromStdString(scenario.CurrentFile));
  window->resize(SizeOnScreen(window, QSize(960, 640)));
  window->show();
  return window;
}

}  // namespace tallowin
