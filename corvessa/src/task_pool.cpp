// The analyses' thread pool: the threads wait for a run, take task numbers from a shared
// counter until none are left or the run is stopped, and tell the caller when they are done.
#include "corvessa/task_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>

namespace corvessa {

struct TaskPool::Job {
  size_t count = 0;
  const std::function<void(size_t)>* task = nullptr;
  std::stop_token stop;
  const ProgressCallback* progress = nullptr;
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex report_mutex;  // guards done, failure and the progress calls
  size_t done = 0;
  std::exception_ptr failure;
};

unsigned TaskPool::DefaultThreadCount() {
  return std::max(1u, std::thread::hardware_concurrency());
}

TaskPool::TaskPool(unsigned threads) {
  const unsigned own = std::max(1u, threads) - 1;
  workers_.reserve(own);
  for (unsigned i = 0; i < own; ++i) {
    workers_.emplace_back([this](std::stop_token stop) { Worker(stop); });
  }
}

TaskPool::~TaskPool() {
  // Each jthread asks its thread to stop and joins it; the waits below wake on that request.
  workers_.clear();
}

void TaskPool::Work(Job& job) {
  while (!job.failed.load() && !job.stop.stop_requested()) {
    const size_t index = job.next.fetch_add(1);
    if (index >= job.count) return;
    try {
      (*job.task)(index);
      std::lock_guard lock(job.report_mutex);
      ++job.done;
      if (*job.progress) (*job.progress)(job.done, job.count);
    } catch (...) {
      std::lock_guard lock(job.report_mutex);
      if (!job.failure) job.failure = std::current_exception();
      job.failed = true;
      return;
    }
  }
}

void TaskPool::Worker(std::stop_token stop) {
  uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!wake_.wait(lock, stop, [&] { return generation_ != seen; })) return;
    seen = generation_;
    // A run may already be over when a late thread wakes for it.
    if (!job_) continue;
    Job& job = *job_;
    ++busy_;
    lock.unlock();
    Work(job);
    lock.lock();
    if (--busy_ == 0) idle_.notify_all();
  }
}

bool TaskPool::Run(size_t count, const std::function<void(size_t)>& task, std::stop_token stop,
                   const ProgressCallback& progress) {
  std::lock_guard run(run_mutex_);
  Job job;
  job.count = count;
  job.task = &task;
  job.stop = std::move(stop);
  job.progress = &progress;
  if (!workers_.empty() && count > 1) {
    {
      std::lock_guard lock(mutex_);
      job_ = &job;
      ++generation_;
    }
    wake_.notify_all();
  }
  Work(job);
  {
    // The job lives on this stack: no thread may still be inside it when Run returns.
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return busy_ == 0; });
    job_ = nullptr;
  }
  if (job.failure) std::rethrow_exception(job.failure);
  return job.done == count;
}

}  // namespace corvessa
