// The key-log window (32793) and what it sends to the view, the settings
// commands' check marks and texts, and dropped files typed in play mode.
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

#include <chrono>
#include <cstdio>
#include <thread>

#include "host/core/host_message.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"
#include "host/keylog/eval_record.h"
#include "host/keylog/window/keylog_window.h"
#include "registry/key_codes.h"
#include "tests/qt/qt_fixture.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// Drives the view by menu commands, button clicks, host messages and a dropped file, lets the
// event loop run, then reads back modes, check marks, stored settings or the key queue. pump_for
// keeps the loop alive for a given time, both to wait for something and to show that nothing more
// comes. Settings, the region, the exam state and the queue outlast a single step, so the tests
// that depend on them clear them first or put them back.
void pump_for(int ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) pump_events(1);
}

// The default of -1 differs from the stored 0 and 1, so a missing LOGDIALOG entry cannot pass for
// a closed window.
int profile(const char* key) { return QSettings("Brenu", "qel").value(QString("KV318/") + key, -1).toInt(); }

class KeylogWindowTest : public ViewTest {
 protected:
  // The command toggles the window, so call this only while it is closed; otherwise it closes the
  // window instead.
  KeylogWindow* open_window() {
    view_->run_command(CMD_KEYLOG_WINDOW);
    pump_events();
    return view_->keylog_window();
  }
};

TEST_F(KeylogWindowTest, PlaceIsKeptFromOneOpeningToTheNext) {
  {
    // A place left by an earlier run would break the check for 0, 0 below. The braces end this
    // object before the window opens, so its removals are written out by then.
    QSettings s("Brenu", "qel");
    s.remove("KV318/KELOGPOS_X");
    s.remove("KV318/KELOGPOS_Y");
  }
  open();
  KeylogWindow* w = open_window();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "汎用評価ツール補助ウィンドウ");
  EXPECT_EQ(w->pos(), QPoint(0, 0));
  EXPECT_EQ(profile("LOGDIALOG"), 1);
  EXPECT_TRUE(view_->action(CMD_KEYLOG_WINDOW)->isChecked());

  w->move(120, 80);
  w->close();
  pump_events();
  EXPECT_EQ(view_->keylog_window(), nullptr);
  EXPECT_EQ(profile("KELOGPOS_X"), 120);
  EXPECT_EQ(profile("KELOGPOS_Y"), 80);
  EXPECT_EQ(profile("LOGDIALOG"), 0);

  w = open_window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->pos(), QPoint(120, 80));
  // The command again closes it as its close box does.
  w->move(30, 40);
  view_->run_command(CMD_KEYLOG_WINDOW);
  pump_events();
  EXPECT_EQ(view_->keylog_window(), nullptr);
  EXPECT_EQ(profile("KELOGPOS_X"), 30);
  EXPECT_EQ(profile("LOGDIALOG"), 0);
  EXPECT_FALSE(view_->command_checked(CMD_KEYLOG_WINDOW));
}

TEST_F(KeylogWindowTest, RadiosSetAndFollowTheMode) {
  open();
  KeylogWindow* w = open_window();
  ASSERT_NE(w, nullptr);
  // A button's index is its mode's number: 0 normal, 1 play, 2 record.
  EXPECT_TRUE(w->mode_button(0)->isChecked());
  w->mode_button(2)->click();  // "キーログ記録モード"
  EXPECT_EQ(w->mode_button(2)->text(), "キーログ記録モード");
  EXPECT_EQ(view_->eval_mode(), 2);
  EXPECT_EQ(frame_->windowTitle(), " [Save Mode]");
  view_->run_command(CMD_PLAYBACK);  // the menu's play mode: the radio follows
  EXPECT_TRUE(w->mode_button(1)->isChecked());
  EXPECT_EQ(frame_->windowTitle(), " [Play Mode]");
  w->mode_button(0)->click();
  EXPECT_EQ(view_->eval_mode(), 0);
  EXPECT_EQ(frame_->windowTitle(), "Orvantis");
  // Opened in a mode, it shows that mode.
  w->close();
  pump_events();
  view_->run_command(CMD_RECORDING);
  w = open_window();
  EXPECT_TRUE(w->mode_button(2)->isChecked());
  // The second run leaves record mode again, so the test ends in normal mode.
  view_->run_command(CMD_RECORDING);
}

// Returns a socket the caller must close, or -1. A Unix stream connect can succeed before the view
// accepts it, so the loop pumps events until the link reports the partner, for about a second (200
// times 5 ms). The socket is returned even if that time runs out, which is why the caller checks
// connected() itself.
int connect_partner(CqelView* view) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", view->eval_link()->path().c_str());
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  for (int i = 0; i < 200 && !view->eval_link()->connected(); ++i) pump_for(5);
  return fd;
}

TEST_F(KeylogWindowTest, CaptureInRecordModeMarksTheCapturePoint) {
  open();
  ASSERT_NE(view_->eval_link(), nullptr);
  int fd = connect_partner(view_);  // the records go to it, not to a box
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(view_->eval_link()->connected());
  KeylogWindow* w = open_window();
  w->capture_button()->click();  // normal mode: nothing
  EXPECT_TRUE(view_->keylog().key_record().empty());
  w->mode_button(2)->click();
  view_->host_message(HM_IDLE, 0, 0);
  w->capture_button()->click();
  pump_events();
  // The key record was still empty after the click in normal mode, so what it holds now came after
  // the change to record mode.
  EXPECT_EQ(view_->keylog().key_record(), eval_key_record(EVAL_KEY_PRESSED, 6, 12));
  EXPECT_FALSE(view_->keylog().answer_record().empty());
  EXPECT_FALSE(view_->keylog().status_record().empty());
  EXPECT_FALSE(view_->keylog().screen_record().empty());
  EXPECT_TRUE(view_->keylog().capture_wait());
  w->mode_button(0)->click();
  close(fd);
}

TEST_F(ViewTest, SettingsCommandsShowTheirCheckMarks) {
  open();
  // Kept for the restore below, which is reached even when a check fails, since EXPECT does not
  // leave the test.
  const uint32_t exam = host_exam_state;
  struct Case {
    int id;
    const char* text;
  };
  for (Case c : {Case{CMD_EXAM_RESTART, "試験モード"}, Case{CMD_KEYBOARD, "キーボード入力"}, Case{CMD_PYTHON, "Python"},
                 Case{CMD_PYTHON_EXPORT, "Pythonフォルダ出力"}, Case{CMD_REGION_2, "フランスモデル（&F)"},
                 Case{CMD_REGION_3, "中国モデル(&C)"}, Case{CMD_REGION_0, "汎用(&G)"}})
    EXPECT_EQ(view_->action(c.id)->text(), QString::fromUtf8(c.text)) << c.id;

  host_exam_state = EXAM_ON;
  // Writing the global does not touch the menu, so the marks have to be synced after each change.
  view_->sync_checks();
  EXPECT_TRUE(view_->action(CMD_EXAM_RESTART)->isChecked());
  host_exam_state = EXAM_ENTERING;
  view_->sync_checks();
  EXPECT_FALSE(view_->action(CMD_EXAM_RESTART)->isChecked());
  host_exam_state = exam;

  EXPECT_TRUE(view_->action(CMD_KEYBOARD)->isChecked());
  view_->run_command(CMD_KEYBOARD);
  EXPECT_FALSE(view_->action(CMD_KEYBOARD)->isChecked());
  view_->run_command(CMD_KEYBOARD);
  EXPECT_TRUE(view_->action(CMD_PYTHON)->isChecked());
  view_->run_command(CMD_PYTHON);
  EXPECT_FALSE(view_->action(CMD_PYTHON)->isChecked());
  view_->run_command(CMD_PYTHON);

  // French twice gives general; Chinese over French gives Chinese.
  host_region = 0;
  struct Step {
    int id;
    uint32_t region;
  };
  // Each step starts from the region the last one left, so the order matters: 0 goes to 2, 0, 2, 3
  // and back to 0.
  for (Step s : {Step{CMD_REGION_2, 2}, Step{CMD_REGION_2, 0}, Step{CMD_REGION_2, 2}, Step{CMD_REGION_3, 3},
                 Step{CMD_REGION_0, 0}}) {
    view_->run_command(s.id);
    EXPECT_EQ(host_region.load(), s.region) << s.id;
    EXPECT_EQ(view_->action(CMD_REGION_0)->isChecked(), s.region == 0);
    EXPECT_EQ(view_->action(CMD_REGION_2)->isChecked(), s.region == 2);
    EXPECT_EQ(view_->action(CMD_REGION_3)->isChecked(), s.region == 3);
  }
}

TEST_F(ViewTest, DroppedFileInPlayModeWaitsForEachIdleReport) {
  open();
  char path[] = "/tmp/orvantis-drop-XXXXXX.py";
  // mkstemps fills in the X characters in place, so the path is a writable array; 3 is the length
  // of the ".py" that must stay at its end.
  int fd = mkstemps(path, 3);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "A", 1), 1);
  close(fd);
  key_flush();
  view_->host_message(HM_KEYLOG_MODE, 1, KEYLOG_PLAY);
  view_->drop_files({path});
  pump_for(250);
  EXPECT_EQ(key_queue_count(), 0u);  // no idle report yet
  // The file's start, "A" as its code, the file's end.
  const std::vector<KeyEvent> want = {{-2, -2, KEY_DROP_BEGIN}, {-1, -1, 'A'}, {-2, -2, KEY_DROP_END}};
  // Round n sends one idle report and waits up to about 2 s for the nth key. The queue is not
  // emptied between rounds: after round 2 it holds two events, and the newest is the 'A' at -1,
  // -1.
  for (size_t n = 1; n <= want.size(); ++n) {
    view_->host_message(HM_IDLE, 0, 0);
    for (int i = 0; i < 200 && key_queue_count() < n; ++i) pump_for(10);
    pump_for(40);  // and no second key without a second report
    std::vector<KeyEvent> q = key_queue_snapshot();
    ASSERT_EQ(q.size(), n);
    EXPECT_EQ(std::make_pair(q.back().column, q.back().row), std::make_pair(want[n - 1].column, want[n - 1].row));
    EXPECT_EQ(q.back().code, want[n - 1].code);
  }
  // A fourth report finds nothing left to type, so the count stays at 3.
  view_->host_message(HM_IDLE, 0, 0);
  pump_for(250);
  EXPECT_EQ(key_queue_count(), want.size());
  EXPECT_TRUE(view_->dropped_files().isEmpty());
  view_->host_message(HM_KEYLOG_MODE, 1, KEYLOG_NORMAL);
  key_flush();
  unlink(path);
}
}  // namespace
