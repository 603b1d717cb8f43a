#pragma once
// The sensitivity map's drawing: a cell per pair of input values, coloured by Roth NPV minus
// regular NPV, with the line where the verdict flips, the scenario's own cell, the cells
// that could not be calculated, the axes and a legend with money ticks. The mouse or the
// arrow keys pick a cell and show its figures.
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "corvessa/money.h"
#include "corvessa/sensitivity.h"
#include "views/qt/plot_widget.h"

namespace tallowin {

// The picture is worked out once per map and size; a paint draws it from that, so a hover
// costs the same at any number of cells.
class SensitivityMapWidget : public PlotWidget {
  Q_OBJECT
 public:
  explicit SensitivityMapWidget(QWidget* parent = nullptr);

  // Shows `grid`; null shows an empty map.
  void SetGrid(std::shared_ptr<const corvessa::SensitivityGrid> grid);
  const corvessa::SensitivityGrid* grid() const { return grid_.get(); }
  // The line over the map ("Roth NPV minus regular NPV: Lee Example").
  void SetTitle(const QString& title);

  // The cell picked, by the mouse or the keys; its read-out lines: the two input values,
  // both NPVs, their difference and verdict, or why the cell has no figures. Picking one sets
  // the map's text alternative (its accessible description) to a summary and these lines.
  std::optional<corvessa::GridPosition> HoveredCell() const { return hovered_; }
  void SetHoveredCell(std::optional<corvessa::GridPosition> cell);
  QStringList Readout() const;
  // The map in words: its inputs and ranges, where each alternative is ahead, and where the
  // verdict flips along the scenario's own row.
  const QStringList& Summary() const { return summary_; }

  // Where a cell is drawn and which cell is drawn at a point, in the widget's coordinates.
  QRectF CellRect(corvessa::GridPosition cell);
  std::optional<corvessa::GridPosition> CellAt(QPointF point);
  // The colour a cell is filled with.
  QColor CellColor(corvessa::GridPosition cell) const;
  // The legend's money ticks, whole units from the most negative to the most positive: the
  // colour scale runs between the two ends, which are the same distance from zero.
  const std::vector<int64_t>& LegendTicks() const { return ticks_; }
  QSize sizeHint() const override { return {900, 640}; }

 signals:
  void hoveredCellChanged();

 protected:
  void LayOut() override;
  void DrawPicture(QPainter& painter) override;
  void DrawPick(QPainter& painter) override;
  void PickAt(std::optional<QPointF> point) override;
  bool PickByKey(int key) override;
  void PickFromKeyboard() override;

 private:
  void DrawLegendRow(QPainter& painter);
  void DrawAxes(QPainter& painter);
  void DrawColourScale(QPainter& painter);
  QPointF At(double row, double column) const;  // a cell's centre at fractional positions
  QStringList MakeSummary() const;
  void UpdateDescription();

  std::shared_ptr<const corvessa::SensitivityGrid> grid_;
  QString title_;
  std::optional<corvessa::GridPosition> hovered_;
  std::optional<corvessa::GridPosition> current_;
  std::vector<int64_t> ticks_;
  double scale_ = 1;  // the difference drawn in the darkest colour, in whole units
  QStringList across_labels_;
  QStringList down_labels_;
  QStringList summary_;
  int failed_ = 0;
  int not_run_ = 0;
  QRectF plot_;
  QRectF scale_bar_;
  std::vector<QLineF> zero_line_;
};

}  // namespace tallowin
