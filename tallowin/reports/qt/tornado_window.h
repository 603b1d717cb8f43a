#pragma once
// View > What Matters Most: every numeric input the scenario uses moved down and up by a
// step the person sets (rates 2 points, amounts 20 %, years 5 by default), each move a whole
// calculation in the background on all cores, and the change of Roth NPV minus regular NPV
// drawn as bars, largest first (a tornado chart). The chart can be saved as a PNG picture.
#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>

#include "corvessa/owner.h"
#include "corvessa/tornado.h"
#include "corvessa/what_if.h"

class QLabel;
class QLineEdit;

namespace tallowin {

class TornadoWidget;
class WhatIfJob;
class WhatIfRunBar;

class TornadoWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Works on a copy of `scenario` made here, so the scenario, its results and its flags are
  // never touched; `check` is made on each moved scenario before it is calculated (on the
  // pool's threads, so it must not open windows). `scenario_file` names the scenario's file,
  // where the Save dialog opens. The chart with the default steps is started at once.
  TornadoWindow(const corvessa::Owner& scenario, corvessa::InputCheck check,
                std::string scenario_file, QWidget* parent = nullptr);
  // A calculation still running is stopped, and the calculations already started are
  // waited for.
  ~TornadoWindow() override;

  TornadoWidget* chart() const { return chart_; }
  WhatIfRunBar* runBar() const { return run_bar_; }
  // The chart shown: the last one calculated, whole or stopped; null before the first ends.
  std::shared_ptr<const corvessa::Tornado> Result() const { return tornado_; }
  // The sentence over the chart: the scenario's NPVs and verdict as it stands.
  QString BaseText() const;

  void SetSteps(const corvessa::TornadoSteps& steps);
  // The steps as the controls say; nothing (and why, in `why`) when one cannot be read.
  std::optional<corvessa::TornadoSteps> Steps(QString* why) const;
  // Calculate: starts the chart for the steps in the controls and returns at once. False,
  // with the reason shown under the controls, when they cannot be used or a run is going.
  bool Calculate();
  void Cancel();
  bool Running() const { return job_ != nullptr; }

  // File > Save Image...: asks for a file name and saves the chart; a file that cannot be
  // written gets a message. SaveImageTo answers "" when written, otherwise why not.
  void SaveImage();
  std::string SaveImageTo(const std::string& file_name);
  QImage Image();

 signals:
  // A chart has been calculated, whole or up to Cancel, or could not be made.
  void calculationFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Finished(std::shared_ptr<const corvessa::Tornado> tornado);
  void Failed(const QString& message);

  std::shared_ptr<const corvessa::Owner> scenario_;
  corvessa::InputCheck check_;
  std::string scenario_file_;
  QLineEdit* rate_step_;
  QLineEdit* amount_step_;
  QLineEdit* year_step_;
  WhatIfRunBar* run_bar_;
  QWidget* page_;  // what the picture shows: the sentence and the chart
  QLabel* base_;
  TornadoWidget* chart_;
  QAction* save_image_;
  std::shared_ptr<const corvessa::Tornado> tornado_;
  std::unique_ptr<WhatIfJob> job_;  // last: stopped and joined before the rest goes
};

// The command: What Matters Most for `scenario`, owned by `parent`, deleted when closed,
// titled "What Matters Most - FILE" and shown.
TornadoWindow* OpenTornadoWindow(const corvessa::Owner& scenario, corvessa::InputCheck check,
                                 const std::string& scenario_file, QWidget* parent);

}  // namespace tallowin
