/*
 * Places and sizes windows against the screen they are on, or the primary screen when they have
 * none yet. With no screen at all, nothing moves and SizeOnScreen returns the wanted size. A
 * hidden window is first sized to its content, so placement uses a real size.
 */
#include "app/qt/center_form.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tallowin {

void CenterForm(QWidget* form) {
  QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // This is the whole screen, panels included; the corner placement uses only the free area.
  const QRect area = screen->geometry();
  if (!form->isVisible()) form->adjustSize();
  const QSize size = form->isVisible() ? form->frameGeometry().size() : form->size();
  form->move(area.x() + (area.width() - size.width()) / 2,
             area.y() + (area.height() - size.height()) / 2);
}

namespace {
// Before a window is first shown its frame is not known: room for a title bar and borders.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;
}  // namespace

void PlaceInCorner(QWidget* form) {
  QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  if (!form->isVisible()) form->adjustSize();
  const QSize size = form->isVisible() ? form->frameGeometry().size()
                                       : form->size() + QSize(kFrameWidth, kFrameHeight);
  // std::max keeps the top-left corner inside the free area: a window larger than the area starts
  // at its left or top edge instead of off screen.
  form->move(std::max(area.x(), area.x() + area.width() - size.width()),
             std::max(area.y(), area.y() + area.height() - size.height()));
}

QSize SizeOnScreen(const QWidget* window, QSize wanted) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return wanted;
  // On a 1920x1040 free area, a wanted 2000x1200 becomes 1904x1000 (16 and 40 left for the frame).
  const QSize room = screen->availableGeometry().size() - QSize(kFrameWidth, kFrameHeight);
  return wanted.boundedTo(room);
}

void KeepWrappedLinesWhole(QWidget* widget) {
  QLayout* layout = widget->layout();
  if (!layout) return;
  widget->ensurePolished();
  widget->setMinimumHeight(0);
  layout->activate();
  const int width = layout->totalMinimumSize().width();
  widget->setMinimumHeight(
      std::max(layout->totalMinimumSize().height(), layout->totalHeightForWidth(width)));
}

}  // namespace tallowin
