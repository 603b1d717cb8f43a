#pragma once
// View > Sensitivity Map and View > What Matters Most of the main window: the scenario in use
// is checked and calculated as for the reports, then the analysis opens in a window of its
// own, on a copy of the scenario, with the program's input checks made on every what-if
// scenario it calculates.
#include <QIcon>

class QWidget;

namespace tallowin {

class SensitivityWindow;
class TornadoWindow;

// The commands: null (with the reports' messages shown) when the scenario has no data or
// fails the checks; otherwise the window, owned by `parent`, deleted when closed.
SensitivityWindow* ViewSensitivityMap(QWidget* parent);
TornadoWindow* ViewWhatMattersMost(QWidget* parent);

// The toolbar's pictures of the commands: a grid of cells in the verdict's colours crossed
// by the line where it flips, and bars sorted longest first about a middle line.
QIcon SensitivityMapIcon();
QIcon WhatMattersMostIcon();

}  // namespace tallowin
