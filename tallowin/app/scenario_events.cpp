#include "app/scenario_events.h"

#include <vector>

namespace tallowin {

int ScenarioEvents::Subscribe(Listener listener) {
  const int key = next_key_++;
  listeners_.emplace(key, std::move(listener));
  return key;
}

void ScenarioEvents::Unsubscribe(int key) {
  listeners_.erase(key);
}

void ScenarioEvents::Notify(ScenarioChange change) {
  ++count_;
  // A listener may subscribe or unsubscribe while it is told (a window closing itself): the
  // ones present when the notice was given are told, unless they left meanwhile.
  std::vector<int> keys;
  keys.reserve(listeners_.size());
  for (const auto& [key, listener] : listeners_) keys.push_back(key);
  for (int key : keys) {
    auto it = listeners_.find(key);
    if (it == listeners_.end()) continue;
    const Listener listener = it->second;
    listener(change);
  }
}

ScenarioEvents& ScenarioChanges() {
  static ScenarioEvents events;
  return events;
}

}  // namespace tallowin
