#include "app/qt/scenario_signals.h"

namespace tallowin {

ScenarioWatcher::ScenarioWatcher(QObject* parent) : QObject(parent) {
  key_ = ScenarioChanges().Subscribe([this](ScenarioChange change) {
    if (change == ScenarioChange::kReplaced) {
      emit replaced();
    } else {
      emit edited();
    }
    emit changed();
  });
}

ScenarioWatcher::~ScenarioWatcher() {
  ScenarioChanges().Unsubscribe(key_);
}

}  // namespace tallowin
