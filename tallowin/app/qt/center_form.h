#pragma once
// Placing a window in the middle of the screen, as the start-up, error, report choice,
// viewer and input windows do when they open.
class QWidget;

namespace tallowin {

// left = (screen width - window width) / 2, top likewise.
void CenterForm(QWidget* form);

}  // namespace tallowin
