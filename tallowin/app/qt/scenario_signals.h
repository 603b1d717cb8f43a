#pragma once
// The "scenario changed" seam as Qt signals: a watcher made by a view (its child) listens to
// the seam while it lives and gives each notice as a signal on the window thread.
#include <QObject>

#include "app/scenario_events.h"

namespace tallowin {

class ScenarioWatcher : public QObject {
  Q_OBJECT
 public:
  explicit ScenarioWatcher(QObject* parent);
  ~ScenarioWatcher() override;
  ScenarioWatcher(const ScenarioWatcher&) = delete;
  ScenarioWatcher& operator=(const ScenarioWatcher&) = delete;

 signals:
  // An input of the scenario in use was edited.
  void edited();
  // The scenario in use was replaced by another.
  void replaced();
  // Either of the two: what the scenario gives has changed.
  void changed();
  // The scenario's inputs, unchanged, were saved to its file.
  void saved();

 private:
  int key_;
};

}  // namespace tallowin
