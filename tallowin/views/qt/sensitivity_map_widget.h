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
#include "views/qt/plot_support.h"
#include "views/qt/plot_widget.h"

namespace tallowin {

// The picture is worked out once per map and size; a paint draws it from that, so a hover
// costs the same at any number of cells.
class SensitivityMapWidget : public PlotWidget {
  Q_OBJECT
 public:
  explicit SensitivityMapWidget(QWidget* parent = nullptr);

  // Shows `grid`; null shows an empty map. While `filling`, the cells not calculated yet are
  // still coming in (the window shows the map as its rows are finished), not left out by a
  // stop. The cell picked stays picked when the map has the inputs and values of the one
  // shown before.
  void SetGrid(std::shared_ptr<const corvessa::SensitivityGrid> grid, bool filling = false);
  // More cells of the map shown have been calculated: it is drawn again.
  void CellsChanged();
  bool Filling() const { return filling_; }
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
  // Wide enough for the down axis's labels, the longest legend entry and the colour scale;
  // high enough for the cells under the legend's rows at that width. The legend takes more
  // rows the narrower the map: its height follows its width.
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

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
  // The legend's entries: the room of each one's swatch, and its caption.
  struct LegendEntry {
    double swatch;
    QString caption;
  };
  std::vector<LegendEntry> LegendEntries() const;
  std::vector<LegendSpot> Legend(double left, double right) const;
  double PlotLeft() const;
  double PlotRightMargin() const;
  void DrawLegendRow(QPainter& painter);
  void DrawAxes(QPainter& painter);
  void DrawColourScale(QPainter& painter);
  QPointF At(double row, double column) const;  // a cell's centre at fractional positions
  QStringList MakeSummary() const;
  void UpdateDescription();
  // Everything worked out from the map's cells: labels, counts, colour scale, summary.
  void Recount();

  std::shared_ptr<const corvessa::SensitivityGrid> grid_;
  QString title_;
  std::optional<corvessa::GridPosition> hovered_;
  std::optional<corvessa::GridPosition> current_;
  std::vector<int64_t> ticks_;
  double scale_ = 1;  // the difference drawn in the darkest colour, in whole units
  QStringList across_labels_;
  QStringList down_labels_;
  QStringList summary_;
  bool filling_ = false;
  int failed_ = 0;
  int not_run_ = 0;
  QRectF plot_;
  QRectF scale_bar_;
  std::vector<LegendSpot> legend_;
  std::vector<QLineF> zero_line_;
};

}  // namespace tallowin
