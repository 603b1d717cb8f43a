#pragma once
// How the windowless parts say that the scenario in use changed: an input edited (a field of
// the input form written, a box ticked, Cancel putting the inputs back), the whole scenario
// replaced (File > New, a file opened), or its inputs saved to its file. The notices come
// from the scenario in use itself (app/scenario_in_use.h), where the one notion of "changed"
// lives. Views that show figures of the scenario listen here instead of looking at the
// scenario from time to time; the windows' bridge turns each notice into a Qt signal
// (app/qt/scenario_signals.h).
#include <functional>
#include <map>

namespace tallowin {

enum class ScenarioChange {
  kEdited,    // the same scenario object, an input changed
  kReplaced,  // Scenario().CurrentOwner is another object (new scenario, file opened)
  kSaved,     // the inputs, unchanged, are now what the scenario's file holds
};

class ScenarioEvents {
 public:
  using Listener = std::function<void(ScenarioChange change)>;

  // Returns a key for Unsubscribe. Listeners are told in the order they subscribed, on the
  // thread that made the change (the window thread: the scenario in use is only changed there).
  int Subscribe(Listener listener);
  void Unsubscribe(int key);
  // Tells every listener once.
  void Notify(ScenarioChange change);
  // How many notices have been given since the program started.
  long Count() const { return count_; }

 private:
  std::map<int, Listener> listeners_;
  int next_key_ = 1;
  long count_ = 0;
};

// The one seam. It outlives the program state that tests make fresh: its listeners are the
// views, which leave it when they are deleted.
ScenarioEvents& ScenarioChanges();

// Shorthand for the notice of an edit.
inline void ScenarioEdited() {
  ScenarioChanges().Notify(ScenarioChange::kEdited);
}

}  // namespace tallowin
