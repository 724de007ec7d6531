// Commands: the restart, Capture, dropped files, the profile and the
// settings words.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTimer>

#include "host/core/calc_ram.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/qt/about_dlg.h"
#include "host/qt/view_profile.h"
#include "tests/qt/qt_fixture.h"

namespace {
// Stands in for the process launcher: it notes program and arguments and returns the chosen
// result, so no second process runs during the test.
class RecordingStarter : public ProcessStarter {
 public:
  explicit RecordingStarter(bool succeed) : succeed_(succeed) {}
  bool start(const QString& program, const QStringList& args) override {
    calls.push_back({program, args});
    return succeed_;
  }
  std::vector<std::pair<QString, QStringList>> calls;

 private:
  bool succeed_;
};

TEST_F(ViewTest, ExamRestartTable) {
  struct Case {
    uint32_t state;
    bool starts;
    QStringList args;
    bool succeed;
  };
  const Case cases[] = {
      {EXAM_NORMAL, true, {"/before_exam"}, true}, {EXAM_ENTERING, true, {"/exam"}, true},
      {EXAM_ON, true, {}, true},                   {EXAM_LEAVING, false, {}, true},
      {EXAM_NORMAL, true, {"/before_exam"}, false},  // a failed start still closes
  };
  for (const Case& c : cases) {
    open();
    auto starter = std::make_shared<RecordingStarter>(c.succeed);
    view_->set_process_starter(starter);
    host_exam_state = c.state;
    // The first case goes through the menu command and the others through the host message, so
    // both ways in are tried. Comparing addresses works because the loop holds a reference to the
    // array's element.
    if (&c == &cases[0]) {
      view_->run_command(CMD_EXAM_RESTART);
    } else {
      EXPECT_EQ(view_->host_message(HM_EXAM_RESTART, 0, 0), 0);
    }
    pump_events();
    ASSERT_EQ(starter->calls.size(), c.starts ? 1u : 0u) << c.state;
    if (c.starts) {
      EXPECT_EQ(starter->calls[0].first, QCoreApplication::applicationFilePath());
      EXPECT_EQ(starter->calls[0].second, c.args);
    }
    // The window closes whenever a start was attempted, even a failed one; where none is due, it
    // stays open.
    EXPECT_EQ(frame_->isVisible(), !c.starts) << c.state;
    // Each case opens a new window, so the old one is deleted and its pointer cleared first.
    delete frame_;
    frame_ = nullptr;
  }
}

TEST(ExamRestartArgs, CheckMarkFollowsTheExamState) {
  // No value means no restart at all, whereas an empty list means a restart without arguments.
  EXPECT_EQ(exam_restart_args(7), std::nullopt);
  EXPECT_EQ(exam_restart_args(EXAM_ON), QStringList{});
}

TEST_F(ViewTest, CaptureInEightColoursAndWithColourReverse) {
  open();
  // Eight colours keep the top bit of each channel. 0x8410 has 16, 32 and 16, each with that bit
  // set, and becomes white; 0x7BEF has 15, 31 and 15, just below, and becomes black.
  put_pixel(g_video_memory, 0, 0, 0x8410);
  put_pixel(g_video_memory, 1, 0, 0x7BEF);
  put_pixel(g_video_memory, 2, 0, 0xF800);
  host_send_message(HM_REPAINT);
  g_display_colour_mode = 0;
  view_->run_command(CMD_CAPTURE);
  // A fixed format makes the comparison independent of the one the clipboard hands back.
  QImage img = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB888);
  ASSERT_EQ(img.size(), QSize(384, 216));
  EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(1, 0), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(2, 0), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(3, 0), qRgb(255, 255, 255));

  g_display_colour_mode = 1;
  g_colour_reverse = 1;
  // Has to follow the change of g_colour_reverse, since Capture takes the copy as the last refresh
  // left it.
  host_send_message(HM_REPAINT);  // the refresh inverts the copy
  g_screen_copy->display_off = 1;  // does not matter to Capture
  view_->run_command(CMD_CAPTURE);
  img = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB888);
  // Channels are shifted up without filling the low bits, so full green is 63 * 4 = 252 and full
  // blue 31 * 8 = 248.
  EXPECT_EQ(img.pixel(2, 0), qRgb(0, 252, 248));  // ~0xF800 = 0x07FF
  EXPECT_EQ(img.pixel(3, 0), qRgb(0, 0, 0));      // white inverted
}

TEST_F(ViewTest, CaptureBeforeTheFirmwareRunsIsWhite) {
  open({}, nullptr);
  // A black pixel in the copy shows that the white comes from the missing firmware and not from an
  // empty screen.
  put_pixel(g_screen_copy->pixels, 0, 0, 0x0000);
  QImage img = view_->capture_image();
  EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(ViewTest, OnlyPythonFilesStartTheTypingTimer) {
  open();
  // None of these counts: another extension, a longer one, and a file named py without a dot. A
  // drop without a match leaves timer and list untouched.
  view_->drop_files({"/tmp/a.txt", "/tmp/b.pyc", "/tmp/py"});
  EXPECT_FALSE(view_->timer_active(TIMER_DROP_START));
  EXPECT_TRUE(view_->dropped_files().isEmpty());
  // The extension is matched in either case, and a mixed drop keeps its Python files in their
  // order.
  view_->drop_files({"/tmp/notes.txt", "/tmp/GAME.PY", "/tmp/x.Py"});
  EXPECT_TRUE(view_->timer_active(TIMER_DROP_START));
  EXPECT_EQ(view_->dropped_files(), (QStringList{"/tmp/GAME.PY", "/tmp/x.Py"}));
}

TEST_F(ViewTest, ProfileIsReadThenStartsPlainAndIsWrittenOnClose) {
  {
    // The inner block ends the QSettings object, which writes its values out before the window
    // reads them.
    QSettings s("Brenu", "qel");
    s.setValue("KV318/SQUEEZE", 1);
    s.setValue("KV318/CAPSLOCK", 1);
    s.setValue("KV318/KEYBOARD", 0);
  }
  open();
  // The stored 1, 1, 0 do not shape the new window. Closing writes the window's own state over
  // them, so squeeze ends as 0 and keyboard as 1, while caps lock is 1 because the command
  // switched it on.
  EXPECT_FALSE(view_->compact());
  EXPECT_FALSE(view_->caps_lock());
  EXPECT_TRUE(view_->keyboard());
  view_->run_command(CMD_CAPS_LOCK);
  frame_->close();
  ViewProfile p = view_profile_read();
  EXPECT_EQ(p.squeeze, 0);
  EXPECT_EQ(p.caps_lock, 1);
  EXPECT_EQ(p.keyboard, 1);
}

TEST(ViewProfileTest, UnreadableValuesTakeTheirDefaults) {
  QSettings s("Brenu", "qel");
  // Each key is unreadable in its own way, two as words and one by its absence. Caps lock and
  // keyboard default to 1, squeeze to 0.
  s.setValue("KV318/SQUEEZE", "wide");
  s.setValue("KV318/CAPSLOCK", "x");
  s.remove("KV318/KEYBOARD");
  s.sync();
  ViewProfile p = view_profile_read();
  EXPECT_EQ(p.squeeze, 0);
  EXPECT_EQ(p.caps_lock, 1);
  EXPECT_EQ(p.keyboard, 1);
}

TEST_F(ViewTest, SettingsCommands) {
  open();
  host_region = 2;
  struct Step { int id; uint32_t region; };
  // Choosing the region that is already set returns to 0, and choosing another one switches
  // straight to it: from 2, region 1 gives 1 and the same command again gives 0.
  for (Step s : {Step{CMD_REGION_1, 1}, Step{CMD_REGION_1, 0}, Step{CMD_REGION_3, 3}, Step{CMD_REGION_2, 2},
                 Step{CMD_REGION_2, 0}, Step{CMD_REGION_3, 3}, Step{CMD_REGION_0, 0}}) {
    view_->run_command(s.id);
    EXPECT_EQ(host_region.load(), s.region) << s.id;
  }
  EXPECT_TRUE(view_->command_checked(CMD_REGION_0));
  view_->run_command(CMD_PYTHON);
  EXPECT_EQ(host_builtin_python.load(), 0u);
  view_->run_command(CMD_PYTHON);
  EXPECT_EQ(host_builtin_python.load(), 1u);
  view_->run_command(CMD_DISPLAY_OFF);
  EXPECT_EQ(g_screen_copy->display_off.load(), 1u);
  view_->run_command(CMD_DISPLAY_OFF);
  EXPECT_EQ(g_screen_copy->display_off.load(), 0u);
  view_->run_command(CMD_PLAYBACK);
  EXPECT_EQ(frame_->windowTitle(), " [Play Mode]");
  EXPECT_EQ(host_eval_playback.load(), 1u);
  // Recording takes over directly from playback, without a step through the normal mode; the same
  // command again ends it and brings the plain title back.
  view_->run_command(CMD_RECORDING);
  EXPECT_EQ(frame_->windowTitle(), " [Save Mode]");
  view_->run_command(CMD_RECORDING);
  EXPECT_EQ(frame_->windowTitle(), "Orvantis");
  // In evaluation modes the key-log tool takes clicks: nothing is queued here.
  view_->run_command(CMD_PLAYBACK);
  // Switched on and off again, so that the global mode is 0 for the tests that follow.
  view_->run_command(CMD_PLAYBACK);
  EXPECT_EQ(host_eval_playback.load(), 0u);
}

TEST_F(ViewTest, MenusHoldTheirEntriesAndEveryCommandHasAnAction) {
  open();
  QList<QAction*> menus = frame_->menuBar()->actions();
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), "Edit (&E)");
  EXPECT_EQ(menus[1]->text(), "Help(&H)");
  QStringList edit;
  for (QAction* a : menus[0]->menu()->actions()) edit << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(edit, (QStringList{"Capture(&C)", "-", "Tile Display(&T)", "-", "Exit (&X)"}));
  EXPECT_EQ(menus[1]->menu()->actions().value(0)->text(), "About (&A)...");
  // The Edit menu offers just three commands, so the actions are looked up by id rather than
  // through the menus.
  for (int id : {32798, 32800, 57665, 57664, 32812, 32797, 32818, 32832, 32796, 32829, 32830, 32778, 32813,
                 32821, 32825, 32792, 32793, 32801, 32802, 32815, 32805, 32806, 32807})
    ASSERT_NE(view_->action(id), nullptr) << id;
  // Comes last because it closes the window the checks above need.
  view_->action(CMD_EXIT)->trigger();
  pump_events();
  EXPECT_FALSE(frame_->isVisible());
}
// The right-button menu speaks the window's language (its neighbours' and
// the menu bar's), whatever the calculator's: the Edit menu's entries, as
// high as the Edit menu. The folder output stays a command without an entry.
TEST_F(ViewTest, RightButtonMenuIsInTheWindowsLanguage) {
  open();
  const uint32_t region = host_region;
  host_region = 2;  // a French session
  QStringList entries;
  int height = 0;
  // The menu keeps sendEvent from returning while it is open, so it is read and closed from a
  // timer set beforehand. If no menu appears, the list stays empty and the comparison below fails.
  QTimer::singleShot(50, [&entries, &height] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* a : menu->actions()) entries << (a->isSeparator() ? "-" : a->text());
      height = menu->sizeHint().height();
      menu->close();
    }
  });
  QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(10, 10), view_->mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(view_, &e);
  // Put back before the checks, because the region is a global that later tests share.
  host_region = region;
  // Capture has a space before its bracket here and none in the Edit menu, so the two lists are
  // not interchangeable.
  EXPECT_EQ(entries, (QStringList{"Capture (&C)", "-", "Tile Display(&T)", "-", "Exit (&X)"}));
  EXPECT_EQ(height, frame_->menuBar()->actions().value(0)->menu()->sizeHint().height());
  EXPECT_NE(view_->action(CMD_PYTHON_EXPORT), nullptr);
}

// The About dialog is wide enough for its whole title.
TEST(AboutDialog, TitleFits) {
  CAboutDlg dialog;
  dialog.adjustSize();
  // The title is measured in the application's font, with 100 pixels to spare beside the text.
  EXPECT_GE(dialog.width(), QFontMetrics(QApplication::font()).horizontalAdvance(dialog.windowTitle()) + 100);
}
}  // namespace
