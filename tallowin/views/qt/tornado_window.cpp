/*
 * Runs the what-if tornado for one scenario and shows it. Three step fields are parsed into
 * TornadoSteps; Calculate checks them, counts the calculations (the scenario plus two per
 * applicable input) and starts a background job through WhatIfWindow::Start. The job runs
 * RunTornado and returns a closure that calls Finished, which passes the result to the chart,
 * refits the scroll area and writes the sentence over it. Failed keeps any earlier chart. page_
 * holds that sentence and the chart and is what Image saves.
 */
#include "views/qt/tornado_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "views/qt/chart_widget.h"
#include "views/qt/plot_support.h"
#include "views/qt/plot_widget.h"
#include "views/qt/tornado_widget.h"
#include "views/qt/verdict.h"
#include "views/qt/what_if_labels.h"

namespace tallowin {

using corvessa::Tornado;
using corvessa::TornadoSteps;
using corvessa::WhatIfInput;

namespace {

// A step is typed as the scenario's own inputs are: a rate step and the share of an amount
// as a percentage (hundredths kept, as for a rate), the year step in whole years.
const WhatIfInput& PercentInput() {
  // Both lookups are dereferenced without a check, so these input names must exist.
  return *corvessa::FindWhatIfInput("ROR");
}
const WhatIfInput& YearInput() {
  return *corvessa::FindWhatIfInput("RetirementYear");
}

// A narrow text field with an object name and an accessible name.
QLineEdit* StepField(QWidget* parent, const QString& name, const QString& accessible) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setAccessibleName(accessible);
  field->setMaximumWidth(70);
  return field;
}

}  // namespace

TornadoWindow::TornadoWindow(const corvessa::Owner& scenario, corvessa::InputCheck check,
                             std::string scenario_file, QWidget* parent)
    : WhatIfWindow(scenario, std::move(check), std::move(scenario_file), "Tornado",
                   "-what-matters-most.png", "chart", parent) {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* steps = new QHBoxLayout;
  rate_step_ = StepField(central, "txtRateStep", "Rate step in points");
  amount_step_ = StepField(central, "txtAmountStep", "Amount step in percent");
  year_step_ = StepField(central, "txtYearStep", "Year step in years");
  // Each row reads "label, field, unit"; the & in each label marks its shortcut key, and setBuddy
  // below sends that key to the field.
  const struct {
    const char* before;
    QLineEdit* field;
    const char* after;
  } kSteps[] = {{"Move &rates by", rate_step_, "points,"},
                {"a&mounts by", amount_step_, "%,"},
                {"&years by", year_step_, "years, down and up."}};
  for (const auto& step : kSteps) {
    auto* label = new QLabel(step.before, central);
    label->setBuddy(step.field);
    steps->addWidget(label);
    steps->addWidget(step.field);
    steps->addWidget(new QLabel(step.after, central));
    // Pressing Return in any field recalculates.
    connect(step.field, &QLineEdit::returnPressed, this, &TornadoWindow::Calculate);
  }
  steps->addStretch(1);
  layout->addLayout(steps);
  layout->addWidget(runBar());

  // Made without a parent; setWidget below hands it to the scroll area.
  page_ = new QWidget;
  page_->setObjectName("tornadoPage");
  // The base-colour fill gives the page, and so the saved picture, a solid background.
  page_->setBackgroundRole(QPalette::Base);
  page_->setAutoFillBackground(true);
  auto* page_layout = new QVBoxLayout(page_);
  base_ = new QLabel(page_);
  base_->setObjectName("lblBase");
  base_->setWordWrap(true);
  QFont bold = base_->font();
  bold.setBold(true);
  base_->setFont(bold);
  chart_ = new TornadoWidget(page_);
  page_layout->addWidget(base_);
  page_layout->addWidget(chart_, 1);
  // On a small screen the chart's rows scroll; its picture is always the whole of it.
  scroll_ = new QScrollArea(central);
  scroll_->setObjectName("tornadoScroll");
  // The page follows the viewport's width, so with the horizontal bar off only the rows scroll
  // vertically.
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The chart in it takes the focus and its keys; the area itself is no stop of Tab.
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setWidget(page_);
  layout->addWidget(scroll_, 1);
  setCentralWidget(central);
  // Sized now for the empty chart, and again in Finished once the rows are known.
  FitScrollToPage();

  // Fills the fields from a default-initialised TornadoSteps, then starts at once.
  SetSteps({});
  Calculate();
}

QString TornadoWindow::BaseText() const {
  return base_->text();
}

void TornadoWindow::SetSteps(const TornadoSteps& steps) {
  rate_step_->setText(WhatIfFieldText(PercentInput(), steps.rate_hundredths));
  amount_step_->setText(WhatIfFieldText(PercentInput(), steps.amount_percent_hundredths));
  year_step_->setText(WhatIfFieldText(YearInput(), steps.years));
}

// Any field that does not parse gives one shared message; otherwise CheckTornadoSteps may still
// return a reason. `why` is written only on failure.
std::optional<TornadoSteps> TornadoWindow::Steps(QString* why) const {
  const auto rate = corvessa::ParseWhatIfValue(PercentInput(), rate_step_->text().toStdString());
  const auto amount =
      corvessa::ParseWhatIfValue(PercentInput(), amount_step_->text().toStdString());
  const auto years = corvessa::ParseWhatIfValue(YearInput(), year_step_->text().toStdString());
  if (!rate || !amount || !years) {
    *why = "Each step needs a number.";
    return std::nullopt;
  }
  const TornadoSteps steps{*rate, *amount, *years};
  if (const auto reason = corvessa::CheckTornadoSteps(steps)) {
    *why = QString::fromStdString(*reason);
    return std::nullopt;
  }
  return steps;
}

bool TornadoWindow::Calculate() {
  // A second start while a job runs is refused.
  if (Running()) return false;
  QString why;
  const std::optional<TornadoSteps> steps = Steps(&why);
  if (!steps) {
    runBar()->SetMessage(why);
    return false;
  }
  // One calculation for the scenario plus a down and an up move per input that applies, e.g. six
  // inputs give 13; this is the job's total.
  size_t total = 1;
  for (const WhatIfInput& input : corvessa::WhatIfInputs()) {
    if (corvessa::WhatIfApplies(input, scenario())) total += 2;
  }
  // The window's copy of the scenario outlives the job: the window waits for it.
  return Start(total, [this, copy = &scenario(), steps = *steps](const corvessa::WhatIfRun& run) {
    auto tornado = std::make_shared<const Tornado>(corvessa::RunTornado(*copy, steps, run));
    // The returned closure is what calls Finished with the result.
    return std::function<void()>([this, tornado] { Finished(tornado); });
  });
}

void TornadoWindow::FitScrollToPage() {
  page_->ensurePolished();
  // The scroll bar's width is added so that a vertical bar appearing never cuts the page at the
  // side.
  scroll_->setMinimumWidth(page_->minimumSizeHint().width() +
                           scroll_->verticalScrollBar()->sizeHint().width());
  // As tall as the page needs, but at most 14 text lines, so a long chart scrolls instead of
  // growing the window.
  scroll_->setMinimumHeight(
      std::min(page_->minimumSizeHint().height(), 14 * fontMetrics().height()));
}

void TornadoWindow::Finished(std::shared_ptr<const Tornado> tornado) {
  tornado_ = std::move(tornado);
  chart_->SetTornado(tornado_);
  FitScrollToPage();
  const corvessa::WhatIfResult& base = tornado_->base;
  // Three cases: figures for the scenario, a stop before it was calculated (kNotRun), or a reason
  // it cannot be calculated.
  if (base.Calculated()) {
    base_->setText(QString("As the scenario stands: Roth IRA NPV %1, regular IRA NPV %2. %3")
                       .arg(MoneyText(base.roth_npv), MoneyText(base.regular_npv),
                            VerdictSentence(base.difference)));
  } else if (base.status == corvessa::WhatIfResult::Status::kNotRun) {
    base_->setText("Stopped before the scenario itself was calculated.");
  } else {
    base_->setText("This scenario cannot be calculated: " + QString::fromStdString(base.reason));
  }
  // A stopped run still shows its partial chart; the message tells that the inputs not reached are
  // missing.
  Ended(tornado_->complete ? QString("Done.")
                           : QString("Stopped: the inputs not reached are left out."),
        true);
}

void TornadoWindow::Failed(const QString& message) {
  // The second argument is whether an earlier chart is still there to show.
  Ended("The chart could not be made: " + message, tornado_ != nullptr);
}

QImage TornadoWindow::Image() {
  // Renders page_, so the picture holds the sentence as well as the chart.
  return TitledImage(PlainImage(page_), ImageTitle());
}

TornadoWindow* OpenTornadoWindow(const corvessa::Owner& scenario, corvessa::InputCheck check,
                                 const std::string& scenario_file, QWidget* parent) {
  auto* window = new TornadoWindow(scenario, std::move(check), scenario_file, parent);
  // Deleted on close, so the caller does not keep or free the pointer afterwards.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle("What Matters Most - " + QString::fromStdString(scenario_file));
  window->show();
  return window;
}

}  // namespace tallowin
