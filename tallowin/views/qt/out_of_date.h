#pragma once
// The result windows (chart, sensitivity map, What Matters Most) show the scenario as it was
// when they were opened. Once the scenario in use changes they say so, rather than
// calculating again unasked (a map may take seconds): " (out of date)" after the title and a
// line in the status bar that says how to see the new figures.
class QMainWindow;

namespace tallowin {

// Watches the "scenario changed" seam for `window` while it lives.
void MarkOutOfDateOnChange(QMainWindow* window);
// Whether the window has been marked.
bool IsOutOfDate(const QMainWindow* window);

}  // namespace tallowin
