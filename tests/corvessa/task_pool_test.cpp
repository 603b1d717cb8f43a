// The analyses' thread pool: every task once, progress counted one by one, a stop that
// starts no more tasks, and a task's failure passed to the caller.
#include "corvessa/task_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <stop_token>
#include <vector>

namespace corvessa {
namespace {

TEST(TaskPoolTest, RunsEveryTaskOnceAndCountsProgress) {
  for (unsigned threads : {1u, 2u, 5u}) {
    TaskPool pool(threads);
    EXPECT_EQ(pool.ThreadCount(), threads);
    // The same pool for runs of every size, one after the other.
    for (size_t count : {size_t{0}, size_t{1}, size_t{7}, size_t{2000}}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(count) + " tasks");
      std::vector<std::atomic<int>> runs(count);
      std::vector<size_t> reported;
      const bool all = pool.Run(
          count, [&](size_t i) { ++runs[i]; }, {},
          [&](size_t done, size_t total) {
            EXPECT_EQ(total, count);
            reported.push_back(done);
          });
      EXPECT_TRUE(all);
      for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << i;
      // One call per task, rising by one, ending at the count.
      ASSERT_EQ(reported.size(), count);
      for (size_t i = 0; i < count; ++i) EXPECT_EQ(reported[i], i + 1);
    }
  }
  EXPECT_EQ(TaskPool(0).ThreadCount(), 1u);
}

TEST(TaskPoolTest, StopStartsNoMoreTasks) {
  for (unsigned threads : {1u, 3u}) {
    SCOPED_TRACE(threads);
    TaskPool pool(threads);
    std::stop_source cancel;
    std::atomic<size_t> ran = 0;
    // Cancel pressed when the tenth task is reported done.
    const bool all = pool.Run(
        1000, [&](size_t) { ++ran; }, cancel.get_token(),
        [&](size_t done, size_t) {
          if (done == 10) cancel.request_stop();
        });
    EXPECT_FALSE(all);
    // The tasks already started when the stop came finish; no other one starts.
    EXPECT_GE(ran.load(), 10u);
    EXPECT_LE(ran.load(), 10u + threads - 1);
  }
}

TEST(TaskPoolTest, FailureOfATaskReachesTheCallerAndThePoolGoesOn) {
  for (unsigned threads : {1u, 3u}) {
    SCOPED_TRACE(threads);
    TaskPool pool(threads);
    std::atomic<size_t> ran = 0;
    auto failing = [&](size_t i) {
      ++ran;
      if (i == 20) throw std::runtime_error("task 20");
    };
    EXPECT_THROW(pool.Run(500, failing), std::runtime_error);
    // Alone, the caller's thread starts nothing after the failure. (With more threads, the
    // others may already have taken the remaining tasks.)
    if (threads == 1) {
      EXPECT_EQ(ran.load(), 21u);
    }
    ran = 0;
    EXPECT_TRUE(pool.Run(500, [&](size_t) { ++ran; }));
    EXPECT_EQ(ran.load(), 500u);
  }
}

}  // namespace
}  // namespace corvessa
