#include "host/qt/close_question.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QStringDecoder>
#include <condition_variable>
#include <mutex>
#include <string>

#include "host/core/host_close_services.h"
#include "host/core/key_queue.h"

namespace {
// A message of the calculator's current language: UTF-8, or the raw bytes
// of its code page.
struct RawText {
  std::string bytes;
  uint16_t code_page = 0;
};

// What the firmware thread hands back; one request at a time.
struct Exchange {
  std::mutex lock;
  std::condition_variable done_cv;
  bool done = false;
  bool unsaved = false;
  bool saved = false;
  RawText question, yes, no, cancel;
  int32_t wanted = 0;  // the message a host box asks for
  RawText text;
} g_exchange;

RawText message(int32_t n) {
  RawText out;
  const HostCloseServices& services = host_close_services();
  if (services.message && !services.message(n, &out.bytes, &out.code_page)) out = RawText{};
  return out;
}

void finish() {
  std::lock_guard<std::mutex> lock(g_exchange.lock);
  g_exchange.done = true;
  g_exchange.done_cv.notify_all();
}

// Firmware thread, at a key wait.
void ask_task() {
  const HostCloseServices& services = host_close_services();
  int32_t messages[4] = {};
  g_exchange.unsaved = services.unsaved_text && services.unsaved_text(messages) != 0;
  if (g_exchange.unsaved) {
    g_exchange.question = message(messages[0]);
    g_exchange.yes = message(messages[1]);
    g_exchange.no = message(messages[2]);
    g_exchange.cancel = message(messages[3]);
  }
  finish();
}

void message_task() {
  g_exchange.text = message(g_exchange.wanted);
  finish();
}

void save_task() {
  const HostCloseServices& services = host_close_services();
  g_exchange.saved = services.save_text && services.save_text() != 0;
  finish();
}

// Hands `task` to the firmware's key wait and keeps the window's events
// going (the firmware may paint meanwhile); false when it did not run in time.
bool run_on_firmware(KeyIdleTask task, int timeout_ms) {
  {
    std::lock_guard<std::mutex> lock(g_exchange.lock);
    g_exchange.done = false;
  }
  key_post_idle_task(task);
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(g_exchange.lock);
      if (g_exchange.done_cv.wait_for(lock, std::chrono::milliseconds(5), [] { return g_exchange.done; })) return true;
    }
    if (clock.elapsed() >= timeout_ms) {
      // Too late: take the task back if it has not started (a later key
      // wait must not run it after the window stopped waiting).
      key_post_idle_task(nullptr);
      std::lock_guard<std::mutex> lock(g_exchange.lock);
      return g_exchange.done;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

QString decoded(const RawText& t) {
  if (t.code_page == 936 || t.code_page == 932) {
    QStringDecoder decoder(t.code_page == 936 ? "GB18030" : "Shift_JIS");
    if (decoder.isValid()) return decoder.decode(QByteArray::fromStdString(t.bytes));
  }
  return QString::fromStdString(t.bytes);
}

// "   Yes:[F1]      " -> "Yes": the answer without its calculator key.
QString answer_word(const RawText& t, const char* fallback) {
  QString s = decoded(t);
  int colon = s.indexOf(':');
  if (colon >= 0) s = s.left(colon);
  s = s.trimmed();
  return s.isEmpty() ? QString(fallback) : s;
}
}  // namespace

std::string firmware_message_utf8(int32_t n) {
  g_exchange.wanted = n;
  if (g_key_wait_count == 0 || !run_on_firmware(message_task, 500)) return "";
  return decoded(g_exchange.text).toStdString();
}

namespace {
// One close asks at a time: from its look at the firmware to its answer
// and the save that follows.
bool g_asking = false;
bool g_withdrawn = false;           // taken back meanwhile: Discard
QMessageBox* g_question = nullptr;  // the question on screen, else null

struct Asking {
  Asking() {
    g_asking = true;
    g_withdrawn = false;
  }
  ~Asking() {
    g_asking = false;
    g_question = nullptr;
  }
};
}  // namespace

void close_question_withdraw() {
  if (!g_asking) return;
  g_withdrawn = true;
  if (g_question) g_question->reject();
}

bool close_question_allows_close(QWidget* parent) {
  if (g_asking) return false;              // a second close while the question shows
  if (g_key_wait_count == 0) return true;  // the firmware has not come to its first key wait
  Asking asking;
  if (!run_on_firmware(ask_task, 500) || !g_exchange.unsaved || g_withdrawn) return true;
  QMessageBox box(QMessageBox::Question, "Orvantis", decoded(g_exchange.question).trimmed(), QMessageBox::NoButton,
                  parent);
  QPushButton* save = box.addButton(answer_word(g_exchange.yes, "Yes"), QMessageBox::YesRole);
  QPushButton* discard = box.addButton(answer_word(g_exchange.no, "No"), QMessageBox::NoRole);
  QPushButton* cancel = box.addButton(answer_word(g_exchange.cancel, "Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  g_question = &box;
  box.exec();
  g_question = nullptr;
  if (g_withdrawn || box.clickedButton() == discard) return true;
  if (box.clickedButton() != save) return false;
  // A failed save shows the calculator's error box, which waits for a key:
  // the window stays.
  return run_on_firmware(save_task, 3000) && g_exchange.saved;
}
