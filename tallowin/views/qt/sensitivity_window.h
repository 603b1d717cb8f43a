#pragma once
// View > Sensitivity Map: the scenario calculated again over a grid of two inputs (by
// default the tax rate in retirement across and the rate of return down), each cell
// coloured by Roth NPV minus regular NPV. The person picks the two inputs, their ranges and
// the number of values; the cells are calculated in the background on all cores, with a
// progress bar and Cancel, and shown row by row as they are finished; the map can be saved
// as a PNG picture or a CSV table.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "corvessa/sensitivity.h"
#include "views/qt/what_if_window.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimer;

namespace tallowin {

class SensitivityMapWidget;

class SensitivityWindow : public WhatIfWindow {
  Q_OBJECT
 public:
  // Opens on a copy of `scenario`, with the caller's input checks made on each cell (see
  // WhatIfWindow), and starts the default map at once.
  SensitivityWindow(const corvessa::Owner& scenario, corvessa::InputCheck check,
                    std::string scenario_file, QWidget* parent = nullptr);

  SensitivityMapWidget* map() const { return map_; }
  // The last map calculated, whole or stopped (what Save as CSV writes); null before the first
  // ends. While a map is calculated, the map widget shows that one, its rows as they come in.
  std::shared_ptr<const corvessa::SensitivityGrid> Grid() const { return grid_; }

  // Puts the two axes into the controls.
  void SetAxes(const corvessa::GridAxis& across, const corvessa::GridAxis& down);
  // The two axes as the controls say; nothing (and why, in `why`) when a value cannot be read.
  std::optional<std::pair<corvessa::GridAxis, corvessa::GridAxis>> Axes(QString* why) const;
  // Starts the map of the axes in the controls.
  bool Calculate() override;

  QImage Image() override;
  // File > Save as CSV...: asks for a file name and writes the map's table; the status bars
  // then name the file, its rows and its size; a file that cannot be written gets a message.
  // SaveCsvTo answers "" when written, otherwise why not.
  void SaveCsv();
  std::string SaveCsvTo(const std::string& file_name);

  // How often at most the map is drawn again while its rows come in.
  static constexpr int kRedrawMilliseconds = 200;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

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
  // A row of the map being calculated is finished; a row of any other map is dropped.
  void RowFinished(const std::shared_ptr<corvessa::SensitivityGrid>& grid, int32_t row,
                   const std::vector<corvessa::WhatIfResult>& cells);
  void Finished(std::shared_ptr<const corvessa::SensitivityGrid> grid);
  void Failed(const QString& message) override;

  AxisControls across_;
  AxisControls down_;
  SensitivityMapWidget* map_;
  std::shared_ptr<const corvessa::SensitivityGrid> grid_;
  // The map being calculated, filled in as its rows come in; drawn again at most every
  // kRedrawMilliseconds.
  std::shared_ptr<corvessa::SensitivityGrid> filling_;
  QTimer* redraw_;
};

// The command: a sensitivity map of `scenario`, owned by `parent`, deleted when closed, titled
// "Sensitivity Map - FILE" and shown.
SensitivityWindow* OpenSensitivityWindow(const corvessa::Owner& scenario,
                                         corvessa::InputCheck check,
                                         const std::string& scenario_file, QWidget* parent);

}  // namespace tallowin
