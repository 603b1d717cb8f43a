#pragma once
// What Matters Most, drawn: one row per input the scenario uses, largest effect first, with
// two bars from the zero line: how much Roth NPV minus regular NPV changes when the input is
// moved down (the upper bar) and up (the lower bar), each labelled with the moved value. The
// inputs whose move flips the verdict are marked, and a dashed line shows the change at
// which it flips. The mouse or the arrow keys pick a row and show its figures.
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "corvessa/tornado.h"
#include "views/qt/plot_widget.h"

class QPainter;

namespace tallowin {

class TornadoWidget : public PlotWidget {
  Q_OBJECT
 public:
  explicit TornadoWidget(QWidget* parent = nullptr);

  // Shows `tornado`; null shows an empty chart.
  void SetTornado(std::shared_ptr<const corvessa::Tornado> tornado);
  const corvessa::Tornado* tornado() const { return tornado_.get(); }

  // The row picked (-1 for none) and its read-out: the input and the scenario's value, then
  // each end's value, the difference there and its change, or why it has none. Picking one
  // sets the chart's text alternative (its accessible description) to a summary and these.
  int HoveredBar() const { return hovered_; }
  void SetHoveredBar(int bar);
  QStringList Readout() const;
  QStringList Summary() const;
  // The label of a row: the input's caption and the scenario's value ("Rate of return on
  // IRA funds (7%)").
  QString BarLabel(int bar) const;

  // Where an end's bar is drawn (empty when that end has no figures), and the row at a
  // point (-1 for none), in the widget's coordinates.
  QRectF BarRect(int bar, bool up);
  int BarAt(QPointF point);
  // The x of a change (in whole units, on the chart's scale), and the scale's money ticks.
  double XOf(double change_units);
  const std::vector<int64_t>& Ticks() const { return ticks_; }

  QSize sizeHint() const override;

 signals:
  void hoveredBarChanged();

 protected:
  void LayOut() override;
  void DrawPicture(QPainter& painter) override;
  // The row picked and the read-out under the scale (a hint when nothing is picked).
  void DrawPick(QPainter& painter) override;
  void PickAt(std::optional<QPointF> point) override;
  bool PickByKey(int key) override;
  void PickFromKeyboard() override;

 private:
  // Draws the legend with `painter`, or only measures it without one: where it ends.
  double DrawLegend(QPainter* painter) const;
  void DrawRow(QPainter& painter, int bar);
  int RowHeight() const;
  void UpdateDescription();

  std::shared_ptr<const corvessa::Tornado> tornado_;
  int hovered_ = -1;
  std::vector<int64_t> ticks_;
  QRectF plot_;
  double label_width_ = 0;
  double margin_ = 0;  // either side of the bars, for the moved values beyond their ends
};

}  // namespace tallowin
