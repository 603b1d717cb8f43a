// Work run behind the busy indicator: on a thread of its own, with the window's event loop
// running meanwhile, and its failure handed back to the caller.
#include <QApplication>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "app/qt/qt_ui.h"

using namespace tallowin;

class QtUiBusyTest : public QObject {
  Q_OBJECT
 private slots:
  void workRunsOffTheWindowThreadWhileEventsAreHandled() {
    QtUi ui;
    const std::thread::id window_thread = std::this_thread::get_id();
    std::thread::id work_thread = window_thread;
    std::atomic<bool> timer_fired = false;
    QTimer::singleShot(10, [&] { timer_fired = true; });
    bool work_saw_timer = false;
    ui.RunBusy("Busy", [&] {
      work_thread = std::this_thread::get_id();
      // The window's thread handles its events while the work waits for one of them.
      for (int i = 0; i < 500 && !timer_fired; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      work_saw_timer = timer_fired;
    });
    QVERIFY(work_thread != window_thread);
    QVERIFY(work_saw_timer);
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  void failureOfTheWorkComesBackToTheCaller() {
    QtUi ui;
    bool caught = false;
    try {
      ui.RunBusy("Busy", [] { throw std::runtime_error("disk full"); });
    } catch (const std::runtime_error& e) {
      caught = std::string(e.what()) == "disk full";
    }
    QVERIFY(caught);
    QVERIFY(!QGuiApplication::overrideCursor());
  }
};

QTEST_MAIN(QtUiBusyTest)
#include "qt_ui_busy_test.moc"
