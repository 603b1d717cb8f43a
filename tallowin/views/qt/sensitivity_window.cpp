/*
 * Builds the sensitivity window: two rows of axis controls, the run bar and the map widget, and
 * runs a map in the background. Calculate reads and checks the two axes, makes a blank grid that
 * the map shows at once, and starts a job that calculates the grid. As each row is finished, its
 * cells are posted to this window's thread, where RowFinished copies them into that blank grid and
 * a single-shot timer redraws the map. When the job ends, Finished shows the whole grid and keeps
 * it for saving as CSV; Failed shows the last whole map again. Both stop the timer and drop the
 * grid being filled.
 */
#include "views/qt/sensitivity_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMetaObject>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "app/qt/center_form.h"
#include "corvessa/error.h"
#include "reports/saved_file.h"
#include "reports/sensitivity_csv.h"
#include "views/qt/plot_widget.h"
#include "views/qt/save_dialogs.h"
#include "views/qt/sensitivity_map_widget.h"
#include "views/qt/what_if_labels.h"

namespace tallowin {

using corvessa::GridAxis;
using corvessa::SensitivityGrid;
using corvessa::WhatIfInput;
using corvessa::WhatIfKind;

namespace {

// Passes the pointer and the length, so the view needs no terminating null.
QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The axis offered when the person picks an input: the default map's own ranges for its two
// inputs; otherwise from nothing to twice the scenario's value for a rate (at least 10 %) or
// an amount, and ten years either side of a year.
GridAxis SuggestedAxis(const WhatIfInput& input, const corvessa::Owner& scenario) {
  // The input is matched to a default axis by the WhatIfInput its property resolves to; a match
  // returns that axis unchanged.
  for (const GridAxis& axis : {corvessa::DefaultAcrossAxis(), corvessa::DefaultDownAxis()}) {
    if (corvessa::FindWhatIfInput(axis.property) == &input) return axis;
  }
  // The scenario's value, or 0 when it has none, is clamped to half the input's limit either side
  // of zero, so that twice it stays within the limit.
  const int64_t limit = corvessa::WhatIfValueLimit(input.kind);
  const int64_t value = std::clamp<int64_t>(
      corvessa::CurrentWhatIfValue(input, scenario).value_or(0), -limit / 2, limit / 2);
  // Every suggested axis starts at 0 with 41 values; only a year changes `from` and `steps`.
  GridAxis axis{std::string(input.property), 0, 0, 41};
  switch (input.kind) {
    case WhatIfKind::kRate:
      // For example, a value of 250 gives 0 to 1000, and a value of 800 gives 0 to 1600.
      axis.to = std::max<int64_t>(2 * value, 1000);
      break;
    case WhatIfKind::kAmount:
      // An amount of zero or below gives 0 to 100000.
      axis.to = value > 0 ? 2 * value : 100000;
      break;
    case WhatIfKind::kYear:
      // For example, a value of 30 gives 20 to 40 with 21 values, one per year.
      axis.from = value - 10;
      if (input.text_input == corvessa::Owner::TextInput::RetirementPayoutYrs) {
        // For payout years, a value of 5 gives `from` -5, raised to 1, so the axis runs from 1 to
        // 15 with 15 values.
        axis.from = std::max<int64_t>(axis.from, 1);
      }
      // This keeps `to` from falling below `from`. A value of -20 gives `from` 1 and `to` 1, so
      // the axis has a single value.
      axis.to = std::max(value + 10, axis.from);
      axis.steps = static_cast<int32_t>(axis.to - axis.from + 1);
      break;
  }
  return axis;
}

// A count with its thousands marked, as the amounts are ("1,681").
QString Count(size_t n) {
  // The locale is fixed, so the separator is a comma whatever the system's locale is.
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(static_cast<qulonglong>(n));
}

// What the run bar says when a map has ended: how many cells have figures, how many could
// not be calculated and how to learn why, and, when stopped, how many were not reached.
QString EndMessage(const SensitivityGrid& grid) {
  size_t figures = 0;
  size_t failed = 0;
  for (const corvessa::WhatIfResult& cell : grid.cells) {
    if (cell.Calculated()) {
      ++figures;
    } else if (cell.status != corvessa::WhatIfResult::Status::kNotRun) {
      ++failed;
    }
  }
  const size_t all = grid.cells.size();
  // Whatever is neither calculated nor failed counts as not reached. For example, with 1681 cells,
  // 1600 with figures and 3 failed, 78 were not reached.
  const size_t not_reached = all - figures - failed;
  QString message;
  // The short message is used only for a complete map with no failures. A complete map with
  // failures gets the "Done: x of y" form.
  if (grid.complete && failed == 0)
    return QString("Done: all %1 cells have figures.").arg(Count(all));
  message = QString(grid.complete ? "Done: %1 of %2 cells have figures"
                                  : "Stopped: %1 of %2 cells have figures")
                .arg(Count(figures), Count(all));
  if (!grid.complete) {
    message +=
        QString(", %1 %2 not reached").arg(Count(not_reached), not_reached == 1 ? "was" : "were");
  }
  message += ".";
  if (failed) {
    message += QString(
                   " %1 could not be calculated: point at a hatched cell, or pick it with the "
                   "arrow keys, to see why.")
                   .arg(Count(failed));
  }
  return message;
}

}  // namespace

// The map gets stretch 1, so it takes the spare height under the controls and run bar.
SensitivityWindow::SensitivityWindow(const corvessa::Owner& scenario, corvessa::InputCheck check,
                                     std::string scenario_file, QWidget* parent)
    : WhatIfWindow(scenario, std::move(check), std::move(scenario_file), "Sensitivity",
                   "-sensitivity.png", "map", parent) {
  connect(AddSaveAction("Save &as CSV...", "mnuSensitivitySaveCsv"), &QAction::triggered, this,
          &SensitivityWindow::SaveCsv);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* axes = new QGridLayout;
  AddAxisRow(axes, 0, "Across", "Acr&oss:", across_);
  AddAxisRow(axes, 1, "Down", "&Down:", down_);
  axes->setColumnStretch(1, 1);
  layout->addLayout(axes);
  layout->addWidget(runBar());
  map_ = new SensitivityMapWidget(central);
  QString title = "Roth NPV minus regular NPV";
  if (!this->scenario().OwnerName().empty()) {
    title += ": " + QString::fromStdString(this->scenario().OwnerName());
  }
  map_->SetTitle(title);
  layout->addWidget(map_, 1);
  setCentralWidget(central);
  // The timer is single-shot and is started only when it is idle, so the rows that arrive within
  // one interval share a single redraw.
  redraw_ = new QTimer(this);
  redraw_->setSingleShot(true);
  redraw_->setInterval(kRedrawMilliseconds);
  connect(redraw_, &QTimer::timeout, this, [this] {
    // The map is redrawn only while a grid is being filled and the map still shows that grid.
    // After Finished or Failed resets filling_, a late timeout does nothing.
    if (filling_ && map_->grid() == filling_.get()) map_->CellsChanged();
  });

  // The controls must be filled before Calculate, because it reads the axes from them.
  SetAxes(corvessa::DefaultAcrossAxis(), corvessa::DefaultDownAxis());
  Calculate();
}

void SensitivityWindow::AddAxisRow(QGridLayout* layout, int row, const QString& name,
                                   const QString& label_text, AxisControls& axis) {
  auto* label = new QLabel(label_text, this);
  axis.input = new QComboBox(this);
  axis.input->setObjectName("cbo" + name);
  axis.input->setAccessibleName("Input " + name.toLower());
  // Only inputs that apply to this scenario are offered. Each item carries its input's property as
  // data, which ShowAxis and Axes look up.
  for (const WhatIfInput& input : corvessa::WhatIfInputs()) {
    if (corvessa::WhatIfApplies(input, scenario())) {
      axis.input->addItem(CaptionWithUnit(input), Text(input.property));
    }
  }
  label->setBuddy(axis.input);
  axis.from = new QLineEdit(this);
  axis.from->setObjectName("txt" + name + "From");
  axis.from->setAccessibleName(name + " from");
  axis.to = new QLineEdit(this);
  axis.to->setObjectName("txt" + name + "To");
  axis.to->setAccessibleName(name + " to");
  axis.steps = new QSpinBox(this);
  axis.steps->setObjectName("spn" + name + "Values");
  axis.steps->setAccessibleName(name + " number of values");
  // The box's own text field is what takes the focus: it carries the name too.
  if (auto* text = axis.steps->findChild<QLineEdit*>())
    text->setAccessibleName(name + " number of values");
  axis.steps->setRange(1, corvessa::kMaxGridSteps);
  axis.current = new QLabel(this);
  axis.current->setObjectName("lbl" + name + "Current");
  // Return in a box of values starts the map, as Calculate does.
  for (QLineEdit* edit : {axis.from, axis.to}) {
    edit->setMaximumWidth(110);
    connect(edit, &QLineEdit::returnPressed, this, &SensitivityWindow::Calculate);
  }
  // The spin box's Return key is handled in eventFilter.
  axis.steps->installEventFilter(this);
  layout->addWidget(label, row, 0);
  layout->addWidget(axis.input, row, 1);
  layout->addWidget(new QLabel("from", this), row, 2);
  layout->addWidget(axis.from, row, 3);
  layout->addWidget(new QLabel("to", this), row, 4);
  layout->addWidget(axis.to, row, 5);
  layout->addWidget(new QLabel("values", this), row, 6);
  layout->addWidget(axis.steps, row, 7);
  layout->addWidget(axis.current, row, 8);
  // `axis` is across_ or down_, members of this window, so the reference lives as long as the
  // connection.
  connect(axis.input, &QComboBox::activated, this, [this, &axis] { InputChosen(axis); });
}

void SensitivityWindow::ShowAxis(AxisControls& axis, const GridAxis& values) {
  const WhatIfInput* input = corvessa::FindWhatIfInput(values.property);
  // An unknown property, or an input this scenario is not offered, gives -1. The box then shows no
  // item.
  const int index = input ? axis.input->findData(Text(input->property)) : -1;
  axis.input->setCurrentIndex(index);
  // With no known input, the range fields keep their old text.
  if (!input) return;
  axis.from->setText(WhatIfFieldText(*input, values.from));
  axis.to->setText(WhatIfFieldText(*input, values.to));
  axis.steps->setValue(values.steps);
  const std::optional<int64_t> current = corvessa::CurrentWhatIfValue(*input, scenario());
  axis.current->setText(current ? "This scenario: " + WhatIfValueLabel(*input, *current)
                                : QString());
}

void SensitivityWindow::InputChosen(AxisControls& axis) {
  const WhatIfInput* input =
      corvessa::FindWhatIfInput(axis.input->currentData().toString().toStdString());
  // Picking an input replaces its range, values and current-value label with the suggested axis.
  if (input) ShowAxis(axis, SuggestedAxis(*input, scenario()));
}

void SensitivityWindow::SetAxes(const GridAxis& across, const GridAxis& down) {
  ShowAxis(across_, across);
  ShowAxis(down_, down);
}

// Reads the across row first, then the down row; the first failure sets `why`, which must not be
// null, and returns nothing.
std::optional<std::pair<GridAxis, GridAxis>> SensitivityWindow::Axes(QString* why) const {
  GridAxis axes[2];
  const AxisControls* controls[2] = {&across_, &down_};
  for (int i = 0; i < 2; ++i) {
    const AxisControls& axis = *controls[i];
    const WhatIfInput* input =
        corvessa::FindWhatIfInput(axis.input->currentData().toString().toStdString());
    if (!input) {
      *why = "Choose an input for each axis.";
      return std::nullopt;
    }
    const auto from = corvessa::ParseWhatIfValue(*input, axis.from->text().toStdString());
    const auto to = corvessa::ParseWhatIfValue(*input, axis.to->text().toStdString());
    if (!from || !to) {
      *why = QString("The range of %1 needs two numbers within the values an analysis accepts.")
                 .arg(InputCaption(*input));
      return std::nullopt;
    }
    // `from` and `to` are parsed for the input's kind; `steps` comes from the spin box, already
    // limited to 1 through kMaxGridSteps.
    axes[i] = {std::string(input->property), *from, *to, axis.steps->value()};
  }
  return std::pair{axes[0], axes[1]};
}

bool SensitivityWindow::Calculate() {
  // No new map is started while a job runs, and nothing is said on the run bar in that case.
  if (Running()) return false;
  QString why;
  const auto axes = Axes(&why);
  if (!axes) {
    runBar()->SetMessage(why);
    return false;
  }
  const auto& [across, down] = *axes;
  if (const auto reason = corvessa::CheckGridAxes(scenario(), across, down)) {
    runBar()->SetMessage(QString::fromStdString(*reason));
    return false;
  }
  // The new map's axes at once, its cells as their rows are finished.
  auto filling =
      std::make_shared<SensitivityGrid>(corvessa::BlankSensitivityGrid(scenario(), across, down));
  // The window's copy of the scenario outlives the job: the window waits for it.
  const bool started =
      Start(static_cast<size_t>(across.steps) * static_cast<size_t>(down.steps),
            [this, copy = &scenario(), across, down, filling](const corvessa::WhatIfRun& run) {
              const corvessa::GridRowCallback row_done =
                  [this, filling](int32_t row, std::span<const corvessa::WhatIfResult> cells) {
                    QMetaObject::invokeMethod(
                        this,
                        [this, filling, row, copy = std::vector(cells.begin(), cells.end())] {
                          RowFinished(filling, row, copy);
                        },
                        Qt::QueuedConnection);
                  };
              // The grid returned whole by the runner becomes the map that Finished keeps; the
              // grid filled row by row serves only for display until then.
              auto grid = std::make_shared<const SensitivityGrid>(
                  corvessa::RunSensitivityGrid(*copy, across, down, run, row_done));
              return std::function<void()>([this, grid] { Finished(grid); });
            });
  if (started) {
    // filling_ is replaced only when the job started; a refused start leaves the map shown as it
    // was.
    filling_ = std::move(filling);
    map_->SetGrid(filling_, true);
    // The legend of a map being calculated may take another row.
    KeepWrappedLinesWhole(centralWidget());
  }
  return started;
}

void SensitivityWindow::RowFinished(const std::shared_ptr<SensitivityGrid>& grid, int32_t row,
                                    const std::vector<corvessa::WhatIfResult>& cells) {
  // Rows of a grid no longer being filled are dropped: a later map's, or any after Finished or
  // Failed. So are rows whose index or length do not fit, which keeps the copy inside the cells.
  if (grid != filling_ || row < 0 || row >= grid->Rows() ||
      cells.size() != static_cast<size_t>(grid->Columns())) {
    return;
  }
  // Row r starts at r times the column count; with 41 columns, row 2 starts at cell 82.
  std::copy(cells.begin(), cells.end(),
            grid->cells.begin() + static_cast<std::ptrdiff_t>(row) * grid->Columns());
  if (!redraw_->isActive()) redraw_->start();
}

void SensitivityWindow::Finished(std::shared_ptr<const SensitivityGrid> grid) {
  // Stopping the timer first keeps a pending redraw from drawing the grid that was being filled.
  redraw_->stop();
  filling_.reset();
  grid_ = std::move(grid);
  map_->SetGrid(grid_);
  Ended(EndMessage(*grid_), true);
}

void SensitivityWindow::Failed(const QString& message) {
  // The last map made, if any, comes back.
  redraw_->stop();
  filling_.reset();
  map_->SetGrid(grid_);
  // The second argument is true only when an earlier map is there to show.
  Ended("The map could not be made: " + message, grid_ != nullptr);
}

bool SensitivityWindow::eventFilter(QObject* watched, QEvent* event) {
  // Return in a box of the number of values starts the map, once the box has taken the
  // number typed.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* steps = qobject_cast<QSpinBox*>(watched);
    if (steps && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      // The box must take the typed text before Calculate reads its value; otherwise the previous
      // value is used. Returning true consumes the key.
      steps->interpretText();
      Calculate();
      return true;
    }
  }
  return WhatIfWindow::eventFilter(watched, event);
}

QImage SensitivityWindow::Image() {
  return TitledImage(PlainImage(map_), ImageTitle());
}

std::string SensitivityWindow::SaveCsvTo(const std::string& file_name) {
  // Only grid_, the last map ended, is written, never the one being filled. Errors other than
  // corvessa::Error are not caught here.
  if (!grid_) return "There is no map to save yet.";
  try {
    WriteSensitivityGridCsv(*grid_, file_name);
  } catch (const corvessa::Error& e) {
    return e.description();
  }
  return {};
}

void SensitivityWindow::SaveCsv() {
  const std::string name = AskSaveFileName("Save as CSV", scenario_file(), "-sensitivity.csv",
                                           "CSV Files (*.csv)", "csv");
  if (name.empty()) return;
  if (const std::string why = SaveCsvTo(name); !why.empty()) {
    TellSaveFailure("Save as CSV", why);
    return;
  }
  // grid_ is not null here, because SaveCsvTo returns "" only after writing it; the row count
  // given is the number of cells.
  TellSaved(this, SavedFileMessage("Saved the map's table as", name,
                                   CountText(grid_->cells.size()) + " rows"));
}

SensitivityWindow* OpenSensitivityWindow(const corvessa::Owner& scenario,
                                         corvessa::InputCheck check,
                                         const std::string& scenario_file, QWidget* parent) {
  auto* window = new SensitivityWindow(scenario, std::move(check), scenario_file, parent);
  // The window deletes itself when closed, so the returned pointer must not be used after that.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle("Sensitivity Map - " + QString::fromStdString(scenario_file));
  window->show();
  return window;
}

}  // namespace tallowin
