#pragma once
// The main window's central area: the answer for the scenario in use, kept up to date as the
// inputs change. The verdict, both NPVs and total cash flows, the break-even tax rate in
// retirement, a compact chart of the cumulative discounted net cash flows, the three inputs
// the verdict hinges on most and notes on unusual inputs; the failing check's message in
// their place when the scenario cannot be calculated (every failing check, or what is still
// to be entered, or the field of the input form that holds no number yet); with no scenario
// open, the way in (New, Open, the recent files). It listens to the "scenario changed" seam; the
// figures are worked out on a copy on a thread of its own, and only the newest inputs' figures are
// shown.
#include <QWidget>
#include <array>
#include <memory>

#include "views/dashboard.h"
#include "views/dashboard_worker.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;

namespace tallowin {

class ChartWidget;

class DashboardWidget : public QWidget {
  Q_OBJECT
 public:
  enum class Page { kWelcome, kFigures };

  // `calculate` works out the figures (CalculateDashboard against today's year when empty;
  // tests give slow or counting ones).
  explicit DashboardWidget(QWidget* parent = nullptr, DashboardWorker::Calculate calculate = {});
  ~DashboardWidget() override;

  // How long after the last edit the update starts: 150 ms, so that typing a number asks
  // for one update, not one per digit. A replaced scenario is updated at once.
  void SetDelay(int milliseconds);
  // Starts an update for the scenario in use now (or shows the way in when there is none).
  void UpdateNow();
  // True from a change until the newest inputs' figures are shown.
  bool Updating() const { return updating_; }
  Page CurrentPage() const;
  // The figures shown; null before the first update has arrived.
  const DashboardFigures* Figures() const { return figures_.get(); }
  // Updates whose figures were dropped because newer inputs had been asked for meanwhile.
  int DroppedUpdates() const { return dropped_; }
  // What Copy puts on the clipboard: a line per part.
  QString Text() const;
  // Ctrl+C and the context menu's Copy.
  void Copy();
  // Shows figures: the window thread's part of an update (the benchmark times it).
  void ShowFigures(const DashboardFigures& figures);
  // The way in's recent files, from the settings.
  void RefreshRecentFiles();
  // The scenario's file name over the figures, as it stands now (a save may have changed it).
  void ShowScenarioName();
  ChartWidget* chart() const { return chart_; }

 signals:
  // The way in's buttons: File > New, File > Open, a recent file (1 to 5).
  void newRequested();
  void openRequested();
  void recentRequested(int n);
  // The newest inputs' figures are shown.
  void updated();

 private:
  void Changed(bool replaced);
  void Arrived(uint64_t request, std::shared_ptr<const DashboardFigures> figures);
  void SetUpdating(bool updating);
  // A label that is one part of the dashboard (a stop of Tab with a focus frame).
  QLabel* MakePart(const char* name, const QString& accessible_name, bool wrap = true);
  QWidget* MakeWelcomePage();
  QWidget* MakeFiguresPage();

  std::unique_ptr<DashboardWorker> worker_;
  QTimer* delay_;
  QStackedWidget* pages_;
  QScrollArea* scroll_;
  QLabel* scenario_;
  QLabel* status_;
  QLabel* verdict_;
  QWidget* numbers_;                // the table of the four figures
  std::array<QLabel*, 4> amounts_;  // Roth NPV and cash flow, regular NPV and cash flow
  QLabel* break_even_;
  ChartWidget* chart_;
  QLabel* hinges_title_;
  std::vector<QLabel*> hinges_;
  QLabel* failure_;
  QLabel* notes_;
  QWidget* figures_box_;
  QLabel* recent_title_;
  std::vector<QPushButton*> recent_;
  std::shared_ptr<const DashboardFigures> figures_;
  uint64_t latest_ = 0;
  bool updating_ = false;
  int dropped_ = 0;
};

}  // namespace tallowin
