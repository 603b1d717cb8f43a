#include "views/qt/what_if_job.h"

#include <QMetaObject>
#include <atomic>
#include <cstdint>
#include <string>

#include "corvessa/error.h"

namespace tallowin {

WhatIfJob::WhatIfJob(QObject* receiver, corvessa::InputCheck check, Progress progress, Work work,
                     Failed failed) {
  thread_ =
      std::jthread([receiver, check = std::move(check), progress = std::move(progress),
                    work = std::move(work), failed = std::move(failed)](std::stop_token stop) {
        // The pool tells every calculation; the window hears of each thousandth of the run.
        std::atomic<size_t> shown{SIZE_MAX};
        corvessa::WhatIfRun run;
        run.stop = stop;
        run.check = check;
        run.progress = [&shown, receiver, progress](size_t done, size_t total) {
          const size_t step = total ? done * 1000 / total : 1000;
          if (shown.exchange(step) == step) return;
          QMetaObject::invokeMethod(
              receiver, [progress, done, total] { progress(done, total); }, Qt::QueuedConnection);
        };
        std::function<void()> deliver;
        try {
          deliver = work(run);
        } catch (const corvessa::Error& e) {
          const QString message =
              QString::fromStdString(std::string(corvessa::StandardDescription(e.number())));
          deliver = [failed, message] { failed(message); };
        } catch (...) {
          deliver = [failed] { failed("The analysis could not be made."); };
        }
        // Queued to the receiver's thread; Qt drops it if the receiver is deleted before then.
        QMetaObject::invokeMethod(receiver, std::move(deliver), Qt::QueuedConnection);
      });
}

WhatIfJob::~WhatIfJob() {
  // The jthread asks its work to stop and joins it.
  thread_.request_stop();
}

}  // namespace tallowin
