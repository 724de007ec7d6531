#include "host/qt/qt_host_sink.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>
#include <memory>

#include "host/qt/qel_view.h"

QtHostSink::QtHostSink(CqelView* view) : view_(view) {}

template <class Work>
void QtHostSink::call_on_ui(Work work) {
  if (closing_) return;
  if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
    work();  // already on the UI thread (a window dialog, a test)
    return;
  }
  CqelView* view = view_;
  if (!view) return;
  auto finished = std::make_shared<bool>(false);
  // The work runs on the UI thread only while the window is open, so a
  // caller that stopped waiting because of the close is never touched again
  // (its records may be gone by then).
  QMetaObject::invokeMethod(
      view,
      [this, work, finished]() mutable {
        if (!closing_) work();
        std::lock_guard<std::mutex> lock(mutex_);
        *finished = true;
        done_.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return *finished || closing_; });
}

intptr_t QtHostSink::on_message(uint32_t code, uintptr_t wparam, intptr_t lparam) {
  intptr_t result = 0;
  call_on_ui([&, this] {
    if (CqelView* v = view_) result = v->host_message(code, wparam, lparam);
  });
  return result;
}

int QtHostSink::message_box(const std::string& utf8_text) {
  int result = 1;
  call_on_ui([&, this] {
    QMessageBox::information(view_ ? view_->window() : nullptr, "Orvantis", QString::fromStdString(utf8_text));
  });
  return result;
}

bool QtHostSink::pick_folder(const std::string& initial, std::string& out) {
  bool chosen = false;
  call_on_ui([&, this] {
    QString dir = QFileDialog::getExistingDirectory(view_ ? view_->window() : nullptr, QString(),
                                                    QString::fromStdString(initial));
    if (!dir.isEmpty()) {
      out = dir.toStdString();
      chosen = true;
    }
  });
  return chosen;
}

void QtHostSink::close() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  done_.notify_all();
}
