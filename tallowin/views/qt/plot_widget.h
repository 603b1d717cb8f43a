#pragma once
// What the chart, the sensitivity map and What Matters Most share: a picture worked out once
// per size (and again when its data change) and drawn at each paint; the mouse or the arrow
// keys pick a part of it (a year, a cell, an input), drawn over the picture with its
// read-out; a dashed frame while it has the focus. Saved, a plot is its picture alone.
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <optional>
#include <string>

namespace tallowin {

class PlotWidget : public QWidget {
  Q_OBJECT
 public:
  explicit PlotWidget(QWidget* parent = nullptr);

  // How many times the picture has been worked out (once per data and size).
  int LayoutCount() const { return layouts_; }
  // Drawn without what is picked, its read-out or the focus frame: what a saved image holds.
  void SetPlain(bool plain);

 protected:
  // Works out where everything goes for the current size.
  virtual void LayOut() = 0;
  // The picture: everything but what is picked.
  virtual void DrawPicture(QPainter& painter) = 0;
  // What is picked, with its read-out, over the picture (nothing when nothing is).
  virtual void DrawPick(QPainter& painter) = 0;
  // The mouse at a point, or gone (nothing); a key (true when it picked something); the focus
  // come from the keyboard (pick something, so that its figures are read out).
  virtual void PickAt(std::optional<QPointF> point) = 0;
  virtual bool PickByKey(int key) = 0;
  virtual void PickFromKeyboard() = 0;

  // The data changed: the picture is worked out again at the next paint.
  void PictureChanged();
  // The layout and the picture for the current size, worked out when stale; geometry
  // questions (where a year or a cell is drawn) call it first.
  void EnsurePicture();

  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QPixmap picture_;
  QSize laid_out_;  // the size and pixel ratio the picture was made for
  qreal laid_out_ratio_ = 0;
  int layouts_ = 0;
  bool plain_ = false;
};

// `widget` as an image, each plot in it drawn plain: the same image whether or not the mouse
// is over a plot or a plot has the focus (a tooltip is a window of its own, never in it).
QImage PlainImage(QWidget* widget);

// The picture a result view saves: `picture` under a one-line `title` naming the scenario
// (ScenarioImageTitle), on the picture's background, so that the file says whose it is; the
// title also goes into the PNG file as its "Title" text. A title wider than the picture is
// shortened in the middle.
QImage TitledImage(const QImage& picture, const QString& title);
// "Lee Example - plan.qvl": the owner's name and the scenario file's name without its
// folder, either alone when the other is empty.
QString ScenarioImageTitle(const std::string& owner_name, const std::string& scenario_file);

}  // namespace tallowin
