#pragma once
// What the tests of the what-if windows share: the scenarios they open and a picture of
// everything a scenario holds, to show that a window leaves it as it was.
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui.h"
#include "app/window_hooks.h"
#include "corvessa/owner.h"
#include "scripted_ui.h"

namespace tallowin::test {

inline std::string SourceFile(std::string_view name) {
  std::string path(VANTRELL_SOURCE_DIR "/");
  path.append(name);
  return path;
}

// A scenario read from a file in the source tree ("examples/...", "tests/data/...").
inline std::unique_ptr<corvessa::Owner> LoadScenario(const std::string& name) {
  auto owner = std::make_unique<corvessa::Owner>();
  owner->Load(SourceFile(name));
  return owner;
}

// The scenario of thirty thousand years: every calculation takes a while.
inline constexpr const char* kLongScenario = "tests/data/long_span_every_year_shown.qvl";

// Every input's text, the switches, the flags and the result objects of a scenario.
struct ScenarioState {
  std::vector<std::string> texts;
  std::vector<bool> values;
  std::vector<const void*> results;

  explicit ScenarioState(const corvessa::Owner& owner) {
    for (int i = 0; i < static_cast<int>(corvessa::kInputCount); ++i) {
      texts.push_back(owner.StoredText(static_cast<corvessa::Owner::TextInput>(i)));
    }
    values = {owner.IsRollover(),
              owner.IsIRAUsed4RolloverTax(),
              owner.IsEarlyDistributionPenalty(),
              owner.IsUsingMultiYrSpread(),
              owner.IsOwnerGoing2TakeDistFromRoth(),
              owner.IsDistMethodFixedYrs(),
              owner.IsNew(),
              owner.IsEditing(),
              owner.IsDirty()};
    results = {owner.colAnnualResultsRegular().get(), owner.colAnnualResultsRoth().get(),
               owner.oSummaryRegular().get(),         owner.oSummaryRoth().get(),
               owner.oTaxOnEstateRegular().get(),     owner.oTaxOnEstateRoth().get()};
    texts.push_back(owner.oSummaryRoth()->StoredNPV());
  }
  bool operator==(const ScenarioState&) const = default;
};

// The scripted dialogs in force while it lives, and a folder of its own for saved files.
struct ScriptedDialogs {
  ScriptedDialogs() { SetUi(&ui); }
  ~ScriptedDialogs() { SetUi(nullptr); }
  std::string Path(const char* name) const { return (folder.path() + "/" + name).toStdString(); }

  ScriptedUi ui;
  QTemporaryDir folder;
};

// The mouse moved to `at` in the widget, whatever its window's layout is doing meanwhile.
inline void MoveMouse(QWidget* widget, QPointF at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// The main window's passing messages while it lives.
struct MainStatusMessages {
  MainStatusMessages() {
    Windows().show_status_message = [this](const std::string& text) { texts.push_back(text); };
  }
  ~MainStatusMessages() { Windows().show_status_message = nullptr; }
  std::vector<std::string> texts;
};

// Waits for a window's calculation to end (its calculationFinished signal).
template <class Window>
bool WaitForCalculation(Window& window, int timeout_ms = 60000) {
  if (!window.Running()) return true;
  QSignalSpy finished(&window, &Window::calculationFinished);
  return finished.wait(timeout_ms);
}

}  // namespace tallowin::test
