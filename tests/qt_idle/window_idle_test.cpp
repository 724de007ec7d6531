// The window at rest: at the main menu nothing of its own may wake it more
// than a few times a second (a cursor blink, no polling). Counted are the
// events that wake the window's thread (timer ticks, socket notifiers, calls
// posted from other threads) and the firmware's rounds of its key wait, not
// wall-clock samples: a loaded machine only makes them fewer.
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>

#include "firmware/boot/install_list.h"
#include "host/core/key_queue.h"
#include "tests/qt/qt_fixture.h"

namespace {
// Counts the waking events delivered on the window's thread, except those
// of the one timer that ends the measurement.
class WakeCounter : public QObject {
 public:
  explicit WakeCounter(const QObject* own) : own_(own) {}
  int count = 0;

 protected:
  bool eventFilter(QObject* target, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (target != own_ && (t == QEvent::Timer || t == QEvent::SockAct || t == QEvent::MetaCall)) ++count;
    return false;
  }

 private:
  const QObject* own_;
};

class HostIdle : public ViewTest {};

TEST_F(HostIdle, WakeupsAtMainMenu) {
  open({}, kern_thread_entry);
  // MENU closes the cold-start notice; the main menu then waits for a key.
  for (int i = 0; i < 3000 && !key_wait_idle(); ++i) pump_events(1);
  QKeyEvent menu(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
  QApplication::sendEvent(view_, &menu);
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
  QApplication::sendEvent(view_, &up);
  for (int i = 0; i < 3000 && (g_key_wait_count < 2 || !key_wait_idle()); ++i) pump_events(1);
  ASSERT_TRUE(key_wait_idle()) << "the main menu waits for a key";
  pump_events(50);

  constexpr int kSeconds = 4;
  QEventLoop loop;
  QTimer end;
  end.setSingleShot(true);
  QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
  WakeCounter counter(&end);
  qApp->installEventFilter(&counter);
  const uint32_t rounds_before = g_key_wait_count;
  const auto t0 = std::chrono::steady_clock::now();
  end.start(kSeconds * 1000);
  loop.exec();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  qApp->removeEventFilter(&counter);
  const uint32_t rounds = g_key_wait_count - rounds_before;

  const double rate = (counter.count + rounds) / seconds;
  RecordProperty("wakeups_per_second", std::to_string(rate));
  std::printf("window wake-ups at the main menu: %.2f/s (%d window events, %u key-wait rounds, %.1f s)\n", rate,
              counter.count, rounds, seconds);
  EXPECT_LE(rate, 5.0) << counter.count << " window events and " << rounds << " key-wait rounds in " << seconds << " s";
}
}  // namespace
