#pragma once
// The dashboard's calculations, on a thread of their own so that the window never waits for
// them. Only the newest request counts: one not yet started is replaced by a newer one, and
// one running is told to stop; what a stopped calculation found is never handed on.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "corvessa/owner.h"
#include "corvessa/task_pool.h"
#include "corvessa/what_if.h"
#include "views/dashboard.h"

namespace tallowin {

class DashboardWorker {
 public:
  // Works out the figures of a preview copy (CalculateDashboard; tests give slow ones).
  using Calculate =
      std::function<DashboardFigures(corvessa::Owner& preview, const corvessa::WhatIfRun& run)>;
  // Told on the worker's thread of each request's figures, with the request's number.
  using Done =
      std::function<void(uint64_t request, std::shared_ptr<const DashboardFigures> figures)>;

  // The worker uses `threads` threads for the analyses (its own counted).
  DashboardWorker(Calculate calculate, Done done,
                  unsigned threads = corvessa::TaskPool::DefaultThreadCount());
  // Stops the running calculation and waits for it.
  ~DashboardWorker();
  DashboardWorker(const DashboardWorker&) = delete;
  DashboardWorker& operator=(const DashboardWorker&) = delete;

  // Asks for the figures of `preview` (a corvessa::PreviewCopy made on the caller's thread, so
  // that the worker shares nothing with the scenario in use); answers the request's number,
  // one more than the last.
  uint64_t Request(corvessa::Owner preview);

 private:
  void Loop(std::stop_token stop);

  Calculate calculate_;
  Done done_;
  corvessa::TaskPool pool_;
  std::mutex mutex_;  // guards the three below
  std::condition_variable_any wake_;
  std::optional<corvessa::Owner> pending_;
  uint64_t requests_ = 0;
  std::stop_source running_;
  // Last, so that the thread is stopped and joined before the members it uses go.
  std::jthread thread_;
};

}  // namespace tallowin
