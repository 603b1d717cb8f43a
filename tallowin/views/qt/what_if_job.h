#pragma once
// An analysis run on a thread of its own, its progress and result posted to a window.
#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <thread>

#include "corvessa/what_if.h"

namespace tallowin {

// An analysis run on a thread of its own, so the window stays live: the analysis runs on the
// library's pool from that thread, and its progress and result are posted to the receiver's
// thread. Cancel, or the end of the job, stops it: the calculations already started finish
// (one per thread of the pool) and nothing more is started.
class WhatIfJob {
 public:
  // Called on the receiver's thread with the number of calculations done and their total,
  // at most once per thousandth of the run.
  using Progress = std::function<void(size_t done, size_t total)>;
  // Runs on the job's thread, as `run` says; returns what is to be done with its result on
  // the receiver's thread.
  using Work = std::function<std::function<void()>(const corvessa::WhatIfRun& run)>;
  // Called on the receiver's thread when the work raised instead, with a sentence for the
  // person.
  using Failed = std::function<void(const QString& message)>;

  // Starts at once. Nothing reaches the receiver once it is deleted.
  WhatIfJob(QObject* receiver, corvessa::InputCheck check, Progress progress, Work work,
            Failed failed);
  // Stops the run and waits for the calculations already started.
  ~WhatIfJob();
  WhatIfJob(const WhatIfJob&) = delete;
  WhatIfJob& operator=(const WhatIfJob&) = delete;

  void Cancel() { thread_.request_stop(); }

 private:
  std::jthread thread_;
};

}  // namespace tallowin
