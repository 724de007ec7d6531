// The view's key-log window (command 32793, messages 0x806D-0x806F) and
// the typing of dropped script files (timers 32890 and 32891).
#include <QFile>
#include <QMessageBox>
#include <QThread>

#include "host/core/host_message.h"
#include "host/keylog/window/keylog_window.h"
#include "host/qt/close_question.h"
#include "host/qt/qel_view.h"
#include "host/qt/view_profile.h"

// Each timer id is defined under two names; if a pair drifted apart, a timer started under one
// name would not be recognised under the other, so a difference stops the build.
static_assert(TIMER_DROP_START == kTimerDropStart && TIMER_DROP_STEP == kTimerDropStep);

void CqelView::make_input_keys() {
  InputKeyHost h;
  // The timer hooks capture the view itself, so they may be called only while the view exists.
  h.start_timer = [this](int id, int ms) { start_timer(id, ms); };
  h.kill_timer = [this](int id) { kill_timer(id); };
  h.box = [](const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok);
    // exec() runs an event loop of its own: the caller goes on only after the answer, but timers
    // and queued calls still arrive meanwhile.
    box.exec();
  };
  h.pause = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
  h.message = firmware_message_utf8;
  input_keys_ = std::make_unique<InputKeyFromFile>(h);
  use_typing_hooks();  // a drop before the first key types by them
}

void CqelView::drop_files(const QStringList& paths) {
  std::vector<std::string> files;
  // encodeName gives the bytes the file system uses for the name; dropped_files() reverses it with
  // decodeName, so both must change together.
  for (const QString& p : paths) files.push_back(QFile::encodeName(p).toStdString());
  input_keys_->inputkey_on_drop(files);
}

QStringList CqelView::dropped_files() const {
  QStringList out;
  for (const std::string& f : input_keys_->files()) out.append(QFile::decodeName(QByteArray::fromStdString(f)));
  return out;
}

void CqelView::view_open_keylog_window() {
  if (keylog_window_) {
    // The command again closes it, as its close box does.
    keylog_window_->close();
    return;
  }
  KeylogWindowOwner owner;
  owner.send = [this](uint32_t code, uintptr_t wparam, intptr_t lparam) { return host_message(code, wparam, lparam); };
  // Unlike send, post returns before the message is handled and drops its result, so whatever
  // lparam points to must live until the event loop gets there. Qt discards the queued call if the
  // view is destroyed first.
  owner.post = [this](uint32_t code, uintptr_t wparam, intptr_t lparam) {
    QMetaObject::invokeMethod(
        this, [this, code, wparam, lparam] { host_message(code, wparam, lparam); }, Qt::QueuedConnection);
  };
  keylog_window_ = new KeylogWindow(owner, this);
  keylog_window_->open_at_stored_place();
  view_profile_write_log_dialog(1);
}

void CqelView::view_on_keylog_close() {
  view_profile_write_log_dialog(0);
  // Deletion waits for the event loop, so a window that is still inside its own close handling is
  // not destroyed under it. Clearing the pointer at once lets the next command open a new window.
  if (keylog_window_) keylog_window_->deleteLater();
  keylog_window_ = nullptr;
}
