/*
 * Runs the calculation function on a private thread, one request at a time. Request leaves the
 * newest preview in pending_ and stops the calculation under way. Loop takes the preview under the
 * mutex, calculates it with a stop token of its own, and hands the figures to done_ only if no
 * newer request came meanwhile.
 */
#include "views/dashboard_worker.h"

#include <utility>

#include "corvessa/error.h"

namespace tallowin {

DashboardWorker::DashboardWorker(Calculate calculate, Done done, unsigned threads)
    : calculate_(std::move(calculate)),
      done_(std::move(done)),
      pool_(threads),
      thread_([this](std::stop_token stop) { Loop(stop); }) {}

DashboardWorker::~DashboardWorker() {
  {
    const std::lock_guard lock(mutex_);
    // Stopping the run first lets a long calculation end early, so the join below does not wait
    // for it.
    running_.request_stop();
  }
  thread_.request_stop();
  thread_.join();
}

uint64_t DashboardWorker::Request(corvessa::Owner preview) {
  const std::lock_guard lock(mutex_);
  pending_ = std::move(preview);
  // The calculation running now is for older inputs.
  running_.request_stop();
  wake_.notify_one();
  // Loop reads requests_ when it takes the preview, so the figures carry the newest request's
  // number.
  return ++requests_;
}

void DashboardWorker::Loop(std::stop_token stop) {
  while (true) {
    std::optional<corvessa::Owner> preview;
    uint64_t request = 0;
    std::stop_source running;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return pending_.has_value(); })) return;
      preview = std::move(pending_);
      pending_.reset();
      request = requests_;
      // Each calculation gets a fresh stop source, because the old one may already be stopped.
      // `running` shares its state with running_, so a later Request stops this run.
      running_ = std::stop_source();
      running = running_;
    }
    corvessa::WhatIfRun run;
    run.pool = &pool_;
    run.stop = running.get_token();
    std::shared_ptr<const DashboardFigures> figures;
    try {
      figures = std::make_shared<const DashboardFigures>(calculate_(*preview, run));
    } catch (...) {
      // Nothing may leave the thread: the failure is the figures' own.
      DashboardFigures failed;
      failed.failure = corvessa::CalculationFailureReason(corvessa::ErrorNumberInFlight());
      figures = std::make_shared<const DashboardFigures>(std::move(failed));
    }
    // A run stopped by a newer request is dropped silently; that request's own figures follow.
    if (!running.stop_requested()) done_(request, std::move(figures));
  }
}

}  // namespace tallowin
