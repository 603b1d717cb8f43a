#pragma once
// The break-even tax rate in retirement of the chart, searched in a thread of its own: the
// search runs a whole calculation some thirty times (seconds on a scenario of thousands of
// years), and the window stays live meanwhile.
#include <QObject>
#include <functional>
#include <memory>
#include <thread>

#include "corvessa/break_even.h"
#include "corvessa/owner.h"

namespace tallowin {

class BreakEvenSearch {
 public:
  using Done = std::function<void(const corvessa::BreakEven& result)>;

  // Starts the search on a copy of `scenario` that shares no object with it, so that the
  // person may go on editing or calculating the scenario. `done` is called with the result
  // on the thread of `receiver`, unless the receiver is gone by then.
  BreakEvenSearch(const corvessa::Owner& scenario, QObject* receiver, Done done);
  // The result is no longer wanted. A search still running finishes in the background
  // (it touches nothing but its copy) and is waited for when the program ends.
  ~BreakEvenSearch();
  BreakEvenSearch(const BreakEvenSearch&) = delete;
  BreakEvenSearch& operator=(const BreakEvenSearch&) = delete;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace tallowin
