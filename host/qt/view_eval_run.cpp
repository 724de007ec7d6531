#include "host/qt/view_eval_run.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/core/host_message.h"
#include "host/keylog/evaluator/loopback_receive.h"
#include "host/keylog/player/keylog_player.h"
#include "host/keylog/player/player_start_record.h"
#include "host/keylog/player/record_timeout.h"
#include "host/keylog/script_text_file.h"
#include "host/qt/qel_view.h"

namespace {
// The seconds the run waits for a record: $ORVANTIS_EVAL_TIMEOUT when it is
// a number above 0 (up to a day), else the headless default.
double record_timeout() {
  const char* text = std::getenv("ORVANTIS_EVAL_TIMEOUT");
  if (!text || !*text) return kPlayerRecordTimeout;
  char* end = nullptr;
  const double seconds = std::strtod(text, &end);
  return *end == '\0' && seconds > 0 && seconds <= 86400 ? seconds : kPlayerRecordTimeout;
}

// A child of the view: it starts the run after the first paint and owns the
// runner, which goes (its playback thread joined) with the view.
class ViewEvalRun : public QObject {
 public:
  ViewEvalRun(CqelView& view, const CommandLine& line, const ViewSwitches& switches,
              std::function<void(int)> set_exit_code)
      : QObject(&view), view_(view), line_(line), switches_(switches), set_exit_code_(std::move(set_exit_code)) {
    view.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &view_ && event->type() == QEvent::Paint && !started_) {
      started_ = true;
      // After this paint: the view's own first paint has set the host up.
      QMetaObject::invokeMethod(
          this, [this] { start(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void start() {
    // Closing the window before the run ends gives 2, as a run that stops.
    set_exit_code_(2);
    PlaybackStartRecord record;
    std::string reason;
    if (!player_start_record(line_, switches_, player_program_name(), &record, &reason)) {
      std::fprintf(stderr, "orvantis: %s\n", reason.c_str());
      close_window();
      return;
    }
    view_.host_message(HM_KEYLOG_MODE, 1, KEYLOG_PLAY);
    KeyLogTool& tool = view_.keylog();
    tool.keylog_on_idle();
    KeyLogPlayerHost h;
    h.send_command = [this](const uint8_t* command, size_t) {
      view_.host_message(HM_EVAL_COMMAND, 0, reinterpret_cast<intptr_t>(command));
    };
    h.post_step = [this](std::function<void()> step) {
      QMetaObject::invokeMethod(
          this,
          [this, step = std::move(step)] {
            step();
            settle();
          },
          Qt::QueuedConnection);
    };
    h.open_report = [](const std::u16string& report) {
      QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(keylog_utf8(report))));
    };
    player_ = std::make_unique<KeyLogPlayer>(h);
    tool.set_evaluator([this](size_t length, const uint8_t* r) -> intptr_t {
      since_record_.restart();
      if (!player_->accepts_records()) return 0;
      const int result = loopback_receive(length, r, *player_);
      settle();
      return result;
    });
    player_->player_start(record);
    // Keys go only after the previous one was read: a program that never
    // comes back for a key would keep an unwatched window open for ever.
    since_record_.start();
    connect(&watchdog_, &QTimer::timeout, this, [this] { watch(); });
    watchdog_.start(250);
  }

  void watch() {
    if (settled_ || since_record_.elapsed() < static_cast<qint64>(std::ceil(limit_ * 1000))) return;
    std::fprintf(stderr, "%s\n", player_no_record_line(limit_).c_str());
    set_exit_code_(3);
    settled_ = true;
    watchdog_.stop();
    close_window();
  }

  // After every step: a run that ended closes the window with 0 (all OK)
  // or 1 (a mismatch, naming the report); one that stopped, could not start
  // or skipped listed scripts says why on standard error and closes it with
  // 2, as nobody watches an "s" run; one whose firmware sent no record
  // within the limit closes it with 3 (watch()).
  void settle() {
    if (settled_) return;
    const PlayerRunState state = player_->state();
    if (state == PlayerRunState::kEnded) {
      const std::string mismatches = player_->mismatch_line();
      if (!mismatches.empty()) std::fprintf(stderr, "%s\n", mismatches.c_str());
      const std::string unplayed = player_->unplayed_line();
      if (!unplayed.empty()) std::fprintf(stderr, "%s\n", unplayed.c_str());
      set_exit_code_(!unplayed.empty() ? 2 : player_->end_result() == kStepEndedClean ? 0 : 1);
    } else if (state == PlayerRunState::kStopped) {
      std::fprintf(stderr, "%s\n", player_->failure_line().c_str());
      set_exit_code_(2);
    } else {
      return;
    }
    settled_ = true;
    watchdog_.stop();
    close_window();
  }

  // Nobody is there to answer the unsaved-text question: the run's own
  // close does not ask, and what the script left unsaved stays unsaved.
  void close_window() {
    CqelView* view = &view_;
    QMetaObject::invokeMethod(
        view, [view] { view->close_without_question(); }, Qt::QueuedConnection);
  }

  CqelView& view_;
  CommandLine line_;
  ViewSwitches switches_;
  std::function<void(int)> set_exit_code_;
  bool started_ = false;
  bool settled_ = false;
  const double limit_ = record_timeout();
  QElapsedTimer since_record_;
  QTimer watchdog_;
  std::unique_ptr<KeyLogPlayer> player_;
};
}  // namespace

void view_eval_run_install(CqelView& view, const CommandLine& line, const ViewSwitches& switches,
                           std::function<void(int code)> set_exit_code) {
  new ViewEvalRun(view, line, switches, std::move(set_exit_code));
}
