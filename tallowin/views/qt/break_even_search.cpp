#include "views/qt/break_even_search.h"

#include <QMetaObject>
#include <atomic>
#include <mutex>
#include <vector>

#include "corvessa/error.h"
#include "corvessa/what_if.h"

namespace tallowin {
namespace {

// Searches whose window closed first, waited for when the program ends.
class Unwaited {
 public:
  ~Unwaited() {
    for (std::thread& t : threads_) t.join();
  }
  void Add(std::thread thread) {
    std::lock_guard lock(mutex_);
    threads_.push_back(std::move(thread));
  }

 private:
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

Unwaited& UnwaitedSearches() {
  static Unwaited searches;
  return searches;
}

}  // namespace

struct BreakEvenSearch::Shared {
  std::mutex mutex;
  QObject* receiver;  // null once the result is no longer wanted
  Done done;
  std::atomic<bool> finished{false};
};

BreakEvenSearch::BreakEvenSearch(const corvessa::Owner& scenario, QObject* receiver, Done done)
    : shared_(std::make_shared<Shared>()) {
  shared_->receiver = receiver;
  shared_->done = std::move(done);
  // The copy is made here, on the scenario's own thread; its result objects are new ones.
  auto copy = std::make_shared<const corvessa::Owner>(corvessa::WorkingCopy(scenario));
  thread_ = std::thread([shared = shared_, copy] {
    corvessa::BreakEven result;
    try {
      result = corvessa::FindBreakEvenRetirementRate(*copy);
    } catch (...) {
      // The search itself could not be made (its calculations' failures are a result).
      result.outcome = corvessa::BreakEven::Outcome::kCalculationFailed;
      result.error_number = corvessa::err::kInvalidCall;
      result.error_description =
          std::string(corvessa::StandardDescription(corvessa::err::kInvalidCall));
    }
    std::lock_guard lock(shared->mutex);
    shared->finished = true;
    if (!shared->receiver) return;
    // Queued to the receiver's thread; Qt drops it if the receiver is deleted before then.
    QMetaObject::invokeMethod(
        shared->receiver, [done = shared->done, result] { done(result); }, Qt::QueuedConnection);
  });
}

BreakEvenSearch::~BreakEvenSearch() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->receiver = nullptr;
  }
  if (!thread_.joinable()) return;
  if (shared_->finished) {
    thread_.join();
  } else {
    UnwaitedSearches().Add(std::move(thread_));
  }
}

}  // namespace tallowin
