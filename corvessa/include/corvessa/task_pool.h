#pragma once
// A small pool of threads for the what-if analyses, whose calculations are independent of
// each other: the cells of a sensitivity map, the moved inputs of a tornado, the files of a
// batch.
//
// Each task writes its own result slot, so the results come out in task order whatever the
// number of threads. A stop request (Cancel) lets the tasks already started finish and
// starts no more.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace corvessa {

// Called after each finished task with the number finished so far and the number of tasks.
// Calls come from the pool's threads (the caller's own thread among them), one at a time,
// with `done` rising by one per call; a window posts them on to its own thread.
using ProgressCallback = std::function<void(size_t done, size_t total)>;

class TaskPool {
 public:
  // The machine's cores, at least 1.
  static unsigned DefaultThreadCount();

  // `threads` counts the thread that calls Run, which works too: TaskPool(1) starts no
  // thread of its own. 0 is taken as 1.
  explicit TaskPool(unsigned threads = DefaultThreadCount());
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  unsigned ThreadCount() const { return static_cast<unsigned>(workers_.size()) + 1; }

  // Runs task(0) .. task(count - 1), each at most once, and returns when all have finished,
  // or, once `stop` is requested, when the tasks already started have finished. Answers
  // whether every task ran. The first exception a task throws stops the run and leaves Run
  // after the others have finished. One run at a time: a second caller waits for the first.
  // Run blocks the calling thread; a window calls it from a thread of its own.
  bool Run(size_t count, const std::function<void(size_t)>& task, std::stop_token stop = {},
           const ProgressCallback& progress = {});

 private:
  struct Job;
  void Work(Job& job);
  void Worker(std::stop_token stop);

  std::mutex run_mutex_;  // one Run at a time
  std::mutex mutex_;      // guards job_, generation_ and busy_
  std::condition_variable_any wake_;
  std::condition_variable idle_;
  Job* job_ = nullptr;
  uint64_t generation_ = 0;
  unsigned busy_ = 0;
  // Last, so the threads are stopped and joined before the members they use go.
  std::vector<std::jthread> workers_;
};

}  // namespace corvessa
