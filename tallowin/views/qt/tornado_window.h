#pragma once
// View > What Matters Most: every numeric input the scenario uses moved down and up by a
// step the person sets (rates 2 points, amounts 20 %, years 5 by default), each move a whole
// calculation in the background on all cores, and the change of Roth NPV minus regular NPV
// drawn as bars, largest first (a tornado chart). The chart can be saved as a PNG picture.
#include <memory>
#include <optional>
#include <string>

#include "corvessa/tornado.h"
#include "views/qt/what_if_window.h"

class QLabel;
class QLineEdit;
class QScrollArea;

namespace tallowin {

class TornadoWidget;

class TornadoWindow : public WhatIfWindow {
  Q_OBJECT
 public:
  // Opens on a copy of `scenario`, with the caller's input checks made on each moved
  // scenario (see WhatIfWindow), and starts the chart with the default steps at once.
  TornadoWindow(const corvessa::Owner& scenario, corvessa::InputCheck check,
                std::string scenario_file, QWidget* parent = nullptr);

  TornadoWidget* chart() const { return chart_; }
  // The chart shown: the last one calculated, whole or stopped; null before the first ends.
  std::shared_ptr<const corvessa::Tornado> Result() const { return tornado_; }
  // The sentence over the chart: the scenario's NPVs and verdict as it stands.
  QString BaseText() const;

  void SetSteps(const corvessa::TornadoSteps& steps);
  // The steps as the controls say; nothing (and why, in `why`) when one cannot be read.
  std::optional<corvessa::TornadoSteps> Steps(QString* why) const;
  // Starts the chart for the steps in the controls.
  bool Calculate() override;

  QImage Image() override;

 private:
  void Finished(std::shared_ptr<const corvessa::Tornado> tornado);
  void Failed(const QString& message) override;
  // The scroll area as wide as the page needs, so that the sentence and the chart are never
  // cut at the side (only the rows scroll), and high enough for the sentence and a few rows.
  void FitScrollToPage();

  QLineEdit* rate_step_;
  QLineEdit* amount_step_;
  QLineEdit* year_step_;
  QScrollArea* scroll_;
  QWidget* page_;  // what the picture shows: the sentence and the chart
  QLabel* base_;
  TornadoWidget* chart_;
  std::shared_ptr<const corvessa::Tornado> tornado_;
};

// The command: What Matters Most for `scenario`, owned by `parent`, deleted when closed,
// titled "What Matters Most - FILE" and shown.
TornadoWindow* OpenTornadoWindow(const corvessa::Owner& scenario, corvessa::InputCheck check,
                                 const std::string& scenario_file, QWidget* parent);

}  // namespace tallowin
