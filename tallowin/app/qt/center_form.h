#pragma once
// Placing a window in the middle of the screen, as the start-up, error, report choice,
// viewer and input windows do when they open, and a window's size that fits the screen and
// its content.
#include <QSize>

class QWidget;

namespace tallowin {

// left = (screen width - window width) / 2, top likewise.
void CenterForm(QWidget* form);

// In the bottom right-hand corner of the part of the screen the panels leave free, its frame
// on the screen too: where a window opened over the main window leaves the top and the left
// of the main window's content (the dashboard's verdict and figures) in view.
void PlaceInCorner(QWidget* form);

// `wanted`, made smaller where needed so that the window with its title bar and borders fits
// the part of its screen the panels leave free.
QSize SizeOnScreen(const QWidget* window, QSize wanted);

// Gives `widget` (a window, or a main window's central widget) a smallest height with room
// for every line of its wrapped labels at its smallest width (a layout alone counts a
// wrapped label's lines at some other width). Call again when a wrapped label's text
// changes.
void KeepWrappedLinesWhole(QWidget* widget);

}  // namespace tallowin
