#include "app/qt/center_form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tallowin {

void CenterForm(QWidget* form) {
  QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  if (!form->isVisible()) form->adjustSize();
  const QSize size = form->isVisible() ? form->frameGeometry().size() : form->size();
  form->move(area.x() + (area.width() - size.width()) / 2,
             area.y() + (area.height() - size.height()) / 2);
}

}  // namespace tallowin
