/*
 * Marks a result window once the scenario changes. A watcher parented to the window hears each
 * change, and the window property set here is what IsOutOfDate reads back.
 */
#include "views/qt/out_of_date.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "app/qt/scenario_signals.h"

namespace tallowin {
namespace {
constexpr char kOutOfDate[] = "outOfDate";
}  // namespace

void MarkOutOfDateOnChange(QMainWindow* window) {
  auto* watcher = new ScenarioWatcher(window);
  QObject::connect(watcher, &ScenarioWatcher::changed, window, [window] {
    // Without this check, each later change would add the title suffix and the status-bar line
    // once more.
    if (IsOutOfDate(window)) return;
    window->setProperty(kOutOfDate, true);
    window->setWindowTitle(window->windowTitle() + " (out of date)");
    auto* line = new QLabel(
        "Out of date: the scenario has changed since this was calculated. Open it again from "
        "the View menu to see the new figures.",
        window->statusBar());
    line->setObjectName("lblOutOfDate");
    line->setWordWrap(true);
    window->statusBar()->addPermanentWidget(line, 1);
  });
}

bool IsOutOfDate(const QMainWindow* window) {
  return window->property(kOutOfDate).toBool();
}

}  // namespace tallowin
