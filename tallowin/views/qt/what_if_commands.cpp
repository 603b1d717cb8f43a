#include "views/qt/what_if_commands.h"

#include <QPainter>
#include <QPixmap>

#include "app/scenario_in_use.h"
#include "input/chk_data.h"
#include "reports/calculation.h"
#include "views/qt/sensitivity_window.h"
#include "views/qt/tornado_window.h"
#include "views/qt/verdict.h"

namespace tallowin {
namespace {

constexpr int kIconSize = 32;

// Opens an analysis window on the scenario in use once it has passed the checks and been
// calculated, as the reports and the chart ask.
template <class Window, class Open>
Window* OpenAnalysis(const char* location, QWidget* parent, Open open) {
  if (CheckAndCalculate(location) != Calculation::kDone) return nullptr;
  const ScenarioInUse& scenario = Scenario();
  return open(*scenario.CurrentOwner, ProgramInputCheck(), scenario.CurrentFile, parent);
}

QPixmap EmptyIcon() {
  QPixmap pixmap(kIconSize, kIconSize);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

}  // namespace

SensitivityWindow* ViewSensitivityMap(QWidget* parent) {
  return OpenAnalysis<SensitivityWindow>("frmMain.ViewSensitivityMap", parent,
                                         OpenSensitivityWindow);
}

TornadoWindow* ViewWhatMattersMost(QWidget* parent) {
  return OpenAnalysis<TornadoWindow>("frmMain.ViewWhatMattersMost", parent, OpenTornadoWindow);
}

QIcon SensitivityMapIcon() {
  QPixmap pixmap = EmptyIcon();
  QPainter painter(&pixmap);
  constexpr int kCells = 4;
  constexpr double kCell = 7;
  constexpr double kLeft = 2;
  // Roth ahead towards the top right, the regular IRA towards the bottom left.
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      const double share = (column - row) / static_cast<double>(kCells - 1);
      painter.fillRect(QRectF(kLeft + column * kCell, kLeft + row * kCell, kCell, kCell),
                       VerdictColor(share));
    }
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(40, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(kLeft + 1, kLeft + 1),
                   QPointF(kLeft + kCells * kCell - 1, kLeft + kCells * kCell - 1));
  painter.setPen(QPen(QColor(70, 70, 70), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(kLeft, kLeft, kCells * kCell, kCells * kCell));
  painter.end();
  return QIcon(pixmap);
}

QIcon WhatMattersMostIcon() {
  QPixmap pixmap = EmptyIcon();
  QPainter painter(&pixmap);
  constexpr double kMiddle = kIconSize / 2.0;
  // Half-lengths of the bars, longest first: below the line the move down, above it up.
  constexpr double kHalves[][2] = {{13, 11}, {9, 10}, {7, 5}, {4, 3}};
  double top = 4;
  for (const auto& half : kHalves) {
    painter.fillRect(QRectF(kMiddle - half[0], top, half[0], 5), VerdictColor(-0.6));
    painter.fillRect(QRectF(kMiddle, top, half[1], 5), VerdictColor(0.8));
    top += 6.5;
  }
  painter.setPen(QPen(QColor(40, 40, 40), 2));
  painter.drawLine(QPointF(kMiddle, 2), QPointF(kMiddle, kIconSize - 2));
  painter.end();
  return QIcon(pixmap);
}

}  // namespace tallowin
