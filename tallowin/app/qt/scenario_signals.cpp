/*
 * Subscribes to the scenario-change seam for as long as the watcher lives, turning each notice
 * into a Qt signal; the destructor leaves the seam with the key it was given.
 */
#include "app/qt/scenario_signals.h"

namespace tallowin {

ScenarioWatcher::ScenarioWatcher(QObject* parent) : QObject(parent) {
  key_ = ScenarioChanges().Subscribe([this](ScenarioChange change) {
    switch (change) {
      case ScenarioChange::kSaved:
        emit saved();
        // A return rather than a break, so a save emits only saved() and never changed().
        return;
      case ScenarioChange::kReplaced:
        emit replaced();
        break;
      case ScenarioChange::kEdited:
        emit edited();
        break;
    }
    emit changed();
  });
}

ScenarioWatcher::~ScenarioWatcher() {
  ScenarioChanges().Unsubscribe(key_);
}

}  // namespace tallowin
