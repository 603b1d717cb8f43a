#pragma once
// View > Sensitivity Map: the scenario calculated again over a grid of two inputs (by
// default the tax rate in retirement across and the rate of return down), each cell
// coloured by Roth NPV minus regular NPV. The person picks the two inputs, their ranges and
// the number of values; the cells are calculated in the background on all cores, with a
// progress bar and Cancel, and the map can be saved as a PNG picture or a CSV table.
#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "corvessa/owner.h"
#include "corvessa/sensitivity.h"
#include "corvessa/what_if.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace tallowin {

class SensitivityMapWidget;
class WhatIfJob;
class WhatIfRunBar;

class SensitivityWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Works on a copy of `scenario` made here, so the scenario, its results and its flags are
  // never touched and the person may go on editing it; `check` is made on each cell's
  // inputs before it is calculated (on the pool's threads, so it must not open windows).
  // `scenario_file` names the scenario's file, where the Save dialogs open. The default map
  // is started at once.
  SensitivityWindow(const corvessa::Owner& scenario, corvessa::InputCheck check,
                    std::string scenario_file, QWidget* parent = nullptr);
  // A map still being calculated is stopped, and the calculations already started are
  // waited for.
  ~SensitivityWindow() override;

  SensitivityMapWidget* map() const { return map_; }
  WhatIfRunBar* runBar() const { return run_bar_; }
  // The map shown: the last one calculated, whole or stopped; null before the first ends.
  std::shared_ptr<const corvessa::SensitivityGrid> Grid() const { return grid_; }

  // Puts the two axes into the controls.
  void SetAxes(const corvessa::GridAxis& across, const corvessa::GridAxis& down);
  // The two axes as the controls say; nothing (and why, in `why`) when a value cannot be read.
  std::optional<std::pair<corvessa::GridAxis, corvessa::GridAxis>> Axes(QString* why) const;
  // Calculate: starts the map of the axes in the controls and returns at once. False, with
  // the reason shown under the controls, when they cannot make a map or a map is running.
  bool Calculate();
  // Cancel: the map stops; the cells done so far are shown.
  void Cancel();
  bool Running() const { return job_ != nullptr; }

  // File > Save Image... and File > Save as CSV...: ask for a file name and save; a file
  // that cannot be written gets a message and nothing else changes.
  void SaveImage();
  void SaveCsv();
  // Write the picture or the table to `file_name`, whole or not at all; "" when written,
  // otherwise why not.
  std::string SaveImageTo(const std::string& file_name);
  std::string SaveCsvTo(const std::string& file_name);
  QImage Image();

 signals:
  // A map has been calculated, whole or up to Cancel, or could not be made.
  void calculationFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct AxisControls {
    QComboBox* input = nullptr;
    QLineEdit* from = nullptr;
    QLineEdit* to = nullptr;
    QSpinBox* steps = nullptr;
    QLabel* current = nullptr;
  };
  void AddAxisRow(QGridLayout* layout, int row, const QString& name, const QString& label_text,
                  AxisControls& axis);
  void ShowAxis(AxisControls& axis, const corvessa::GridAxis& values);
  void InputChosen(AxisControls& axis);
  void Finished(std::shared_ptr<const corvessa::SensitivityGrid> grid);
  void Failed(const QString& message);

  std::shared_ptr<const corvessa::Owner> scenario_;
  corvessa::InputCheck check_;
  std::string scenario_file_;
  AxisControls across_;
  AxisControls down_;
  WhatIfRunBar* run_bar_;
  SensitivityMapWidget* map_;
  QAction* save_image_;
  QAction* save_csv_;
  std::shared_ptr<const corvessa::SensitivityGrid> grid_;
  std::unique_ptr<WhatIfJob> job_;  // last: stopped and joined before the rest goes
};

// The command: a sensitivity map of `scenario`, owned by `parent`, deleted when closed, titled
// "Sensitivity Map - FILE" and shown.
SensitivityWindow* OpenSensitivityWindow(const corvessa::Owner& scenario,
                                         corvessa::InputCheck check,
                                         const std::string& scenario_file, QWidget* parent);

}  // namespace tallowin
