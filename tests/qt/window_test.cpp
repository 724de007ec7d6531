// The window: first paint, case and screen places, the repaint messages and
// closing while the firmware waits.
#include <QPaintEvent>
#include <QScreen>
#include <QThread>
#include <chrono>
#include <future>
#include <thread>

#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/pixel_convert.h"
#include "host/qt/qt_host_sink.h"
#include "tests/qt/qt_fixture.h"

namespace {
// Drives a real view in its frame and compares grabbed pixels, the screen copy and the view's
// state with what each message or command should leave behind. Most data takes one path: a test
// writes video memory, host_send_message has the UI thread refresh the screen copy, and the view
// paints from that copy. Sent from the UI thread, a message is handled within the call; sent from
// another thread, it blocks until events are pumped or the window closes. The cursor and the exam
// state are globals that outlive a view, so tests that change them may have to put them back.
QRgb painted(uint16_t colour, int full = 1) {
  Rgb8 c = pixel_to_rgb(static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour), full);
  return qRgb(c.r, c.g, c.b);
}

TEST_F(ViewTest, FirstPaintStartsOneFirmwareThreadAndTheTimers) {
  open();
  EXPECT_TRUE(view_->firmware_started());
  EXPECT_TRUE(view_->timer_active(TIMER_SCREEN));
  EXPECT_FALSE(view_->timer_active(TIMER_EXAM_ICON));
  EXPECT_EQ(view_->lcd_pos(), QPoint(57, 130));
  EXPECT_EQ(host_sink(), view_->sink());
  EXPECT_EQ(frame_->windowTitle(), "Orvantis");
  EXPECT_EQ(view_->size(), QSize(498, 1023));
  // Further paints must leave the start made by the first one as it is.
  view_->repaint();
  view_->repaint();
  EXPECT_TRUE(view_->firmware_started());
}

// Timer 275 only blinks the cursor: without one it rests, and the next host
// message that finds the cursor on wakes it.
TEST_F(ViewTest, BlinkTimerRestsWhileNoCursorIsOn) {
  g_cursor.on = 0;
  open();
  // Each round takes about 30 ms, 20 asleep and 10 in pump_events, so the timer has roughly 3 s to
  // notice that no cursor is on.
  for (int i = 0; i < 100 && view_->timer_active(TIMER_SCREEN); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    pump_events();
  }
  EXPECT_FALSE(view_->timer_active(TIMER_SCREEN));
  view_->host_message(HM_IDLE, 0, 0);
  EXPECT_FALSE(view_->timer_active(TIMER_SCREEN));
  g_cursor.on = 1;
  view_->host_message(HM_IDLE, 0, 0);
  EXPECT_TRUE(view_->timer_active(TIMER_SCREEN));
  g_cursor.on = 0;
}

TEST_F(ViewTest, ExamModeStartsTheIconTimerAndDispOffTurnsTheScreenOff) {
  open({"exam", "DispOff"});
  EXPECT_TRUE(view_->timer_active(TIMER_EXAM_ICON));
  EXPECT_EQ(g_screen_copy->display_off.load(), 1u);
}

TEST_F(ViewTest, CaseIsDrawnWithTheBandAndTheScreen) {
  open();
  QImage img = shown();
  ASSERT_EQ(img.size(), QSize(498, 1023));
  // The case outside the screen is not one colour; the band is yellow at its edges.
  QRgb corner = img.pixel(5, 5);
  bool varied = false;
  for (int y = 380; y < 990 && !varied; y += 7)
    for (int x = 0; x < 498 && !varied; x += 5) varied = img.pixel(x, y) != corner;
  EXPECT_TRUE(varied);
  EXPECT_EQ(img.pixel(1, 1000), qRgb(255, 255, 0));
  EXPECT_EQ(img.pixel(1, 1022), qRgb(255, 255, 0));
  EXPECT_NE(img.pixel(1, 992), qRgb(255, 255, 0));
  EXPECT_EQ(img.pixel(57, 130), qRgb(255, 255, 255));
}

TEST_F(ViewTest, TileDisplaySwitchesCaseAndScreenPlace) {
  open();
  // The menu's height depends on style and font, so it is measured here and added to the fixed
  // case heights below.
  const int menu = frame_->height() - view_->height();
  view_->run_command(CMD_TILE_DISPLAY);
  pump_events();
  EXPECT_EQ(view_->face(), 0);
  EXPECT_EQ(view_->lcd_pos(), QPoint(15, 38));
  EXPECT_EQ(view_->size(), QSize(820, 463));
  EXPECT_EQ(frame_->width(), 820);
  EXPECT_EQ(frame_->height(), 463 + menu);
  EXPECT_TRUE(view_->command_checked(CMD_TILE_DISPLAY));
  EXPECT_TRUE(view_->action(CMD_TILE_DISPLAY)->isChecked());
  view_->run_command(CMD_TILE_DISPLAY);
  pump_events();
  EXPECT_FALSE(view_->action(CMD_TILE_DISPLAY)->isChecked());
  EXPECT_EQ(view_->face(), 1);
  EXPECT_EQ(view_->lcd_pos(), QPoint(57, 130));
  EXPECT_EQ(frame_->size(), QSize(498, 1023 + menu));
}

TEST_F(ViewTest, TheSampleBandCoversNoKeyOnEitherCase) {
  open();
  // The command at the end of each round switches the case, so round 0 checks face 1 and round 1
  // checks face 0.
  for (int round = 0; round < 2; ++round) {
    QImage img = shown();
    const QRect band = view_->band_rect();
    EXPECT_GE(band.height(), view_->fontMetrics().height()) << "the band's text fits, face " << view_->face();
    EXPECT_EQ(img.pixel(band.left() + 1, band.top() + 1), qRgb(255, 255, 0));
    for (int part = 1; part <= 50; ++part) {
      const QRect key = view_->faces().part(part).rect;
      EXPECT_FALSE(band.intersects(key)) << "part " << part << " face " << view_->face();
    }
    // The whole DOWN key shows: no band yellow on it.
    const QRect down = view_->faces().part(2).rect;
    // The rectangles above only show where the band should be; counting pixels also catches yellow
    // painted outside it. QRect's bottom and right are inclusive, hence the <= in the loops.
    int yellow = 0;
    for (int y = down.top(); y <= down.bottom(); ++y)
      for (int x = down.left(); x <= down.right(); ++x) yellow += img.pixel(x, y) == qRgb(255, 255, 0);
    EXPECT_EQ(yellow, 0) << "face " << view_->face();
    view_->run_command(CMD_TILE_DISPLAY);
    pump_events();
  }
}

TEST_F(ViewTest, RepaintShowsVideoMemoryAtTheScreenPlace) {
  open();
  put_pixel(g_video_memory, 0, 0, 0xF800);
  // The last pixel of the 384 by 216 screen; together with (0, 0) it shows an offset or size that
  // is wrong by one.
  put_pixel(g_video_memory, 383, 215, 0x001F);
  put_pixel(g_video_memory, 100, 50, 0x8410);
  EXPECT_EQ(host_send_message(HM_REPAINT), 0);
  QImage img = shown();
  EXPECT_EQ(img.pixel(57, 130), painted(0xF800));
  EXPECT_EQ(img.pixel(57 + 383, 130 + 215), painted(0x001F));
  EXPECT_EQ(img.pixel(157, 180), painted(0x8410));
  // Eight colours: mid-grey paints white.
  g_display_colour_mode = 0;
  host_send_message(HM_REPAINT);
  EXPECT_EQ(shown().pixel(157, 180), qRgb(255, 255, 255));
}

TEST_F(ViewTest, RowRangesAndPixelsOutsideTheScreenAreSafe) {
  open();
  put_pixel(g_video_memory, 5, 5, 0x07E0);
  HostRowRange backwards{10, 3};
  host_send_message(HM_REPAINT_ROWS, 0, reinterpret_cast<intptr_t>(&backwards));
  // Row 5 lies outside any sensible reading of the range 10 to 3, yet the copy has it: 07 is the
  // high byte of 0x07E0.
  EXPECT_EQ(g_screen_copy->pixels[(5 * kScreenWidth + 5) * 2], 0x07);  // refreshed all the same
  HostRowRange beyond{200, 100000};
  host_send_message(HM_REPAINT_ROWS, 0, reinterpret_cast<intptr_t>(&beyond));
  // Each notice lies outside one edge. Stored without a range check, x 384 in row 0 would give
  // byte 768, which is the first pixel of row 1.
  for (HostPixelNotice n : {HostPixelNotice{384, 0, 0}, HostPixelNotice{-1, 0, 0}, HostPixelNotice{0, 216, 0},
                            HostPixelNotice{0, -5, 0}})
    host_send_message(HM_PIXEL, 0, reinterpret_cast<intptr_t>(&n));
  EXPECT_EQ(shown().pixel(62, 135), painted(0x07E0));
}

TEST_F(ViewTest, PixelNoticeWithDisplayOffIsStoredButNotShown) {
  open();
  g_screen_copy->display_off = 1;
  HostPixelNotice n{10, 20, 0xF800};
  host_send_message(HM_PIXEL, 0, reinterpret_cast<intptr_t>(&n));
  const uint8_t* p = g_screen_copy->pixels + (20 * kScreenWidth + 10) * 2;
  EXPECT_EQ(p[0], 0xF8);
  EXPECT_EQ(p[1], 0x00);
  EXPECT_NE(shown().pixel(57 + 10, 130 + 20), painted(0xF800));
  // Video memory is not copied while the display is off.
  put_pixel(g_video_memory, 0, 0, 0x0000);
  host_send_message(HM_REPAINT);
  EXPECT_EQ(g_screen_copy->pixels[0], 0xFF);
  g_screen_copy->display_off = 0;
  // No message is sent in between: the grab paints the view anew, and the pixel comes from the
  // copy that kept it.
  EXPECT_EQ(shown().pixel(57 + 10, 130 + 20), painted(0xF800));
}

// The rectangles the view is asked to paint.
struct PaintSpy : QObject {
  std::vector<QRect> rects;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(e)->rect());
    // False passes the event on to the view; true would swallow the paint that is being watched.
    return false;
  }
};

// A repaint message sends the display only the pixels that changed; after
// the display was off (the case showing where the screen is) the whole
// screen goes again, even when the copy did not change.
TEST_F(ViewTest, RepaintsSendOnlyWhatTheWindowDoesNotShowYet) {
  open();
  PaintSpy spy;
  view_->installEventFilter(&spy);
  put_pixel(g_video_memory, 10, 20, 0xF800);
  put_pixel(g_video_memory, 30, 25, 0x001F);
  host_send_message(HM_REPAINT);
  host_send_message(HM_REPAINT);  // nothing new
  ASSERT_EQ(spy.rects.size(), 1u);
  // The changed pixels (10, 20) and (30, 25) are joined into one rectangle: x 10 to 30 is 21 wide,
  // y 20 to 25 is 6 high. The second message adds no paint.
  EXPECT_EQ(spy.rects[0], QRect(57 + 10, 130 + 20, 21, 6));

  // What the display holds (the window's backing store), not a new paint.
  const QPoint at = view_->mapTo(frame_, QPoint(57 + 10, 130 + 20));
  // shown() would paint the view again and so hide a missing update, and the spy would count that
  // paint too.
  auto on_display = [&] { return QGuiApplication::primaryScreen()->grabWindow(frame_->winId()).toImage(); };
  EXPECT_EQ(on_display().pixel(at), painted(0xF800));
  g_screen_copy->display_off = 1;
  view_->repaint();
  EXPECT_NE(on_display().pixel(at), painted(0xF800));
  g_screen_copy->display_off = 0;
  // Drops the paint forced while the display was off, so that only the next message's paint is
  // counted.
  spy.rects.clear();
  host_send_message(HM_REPAINT);
  ASSERT_EQ(spy.rects.size(), 1u);
  EXPECT_EQ(spy.rects[0], QRect(57, 130, 384, 216));
  EXPECT_EQ(on_display().pixel(at), painted(0xF800));
  view_->removeEventFilter(&spy);
}

TEST_F(ViewTest, MessagesFromTheFirmwareThreadWaitForThePaint) {
  open();
  put_pixel(g_video_memory, 1, 1, 0x001F);
  auto done = std::async(std::launch::async, [] { return host_send_message(HM_REPAINT); });
  // Nothing is handled until the UI thread runs.
  EXPECT_EQ(done.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  // The high byte of 0x001F is 00 and the reset left FF, so this byte tells whether the copy was
  // refreshed.
  EXPECT_EQ(g_screen_copy->pixels[(kScreenWidth + 1) * 2], 0xFF);
  for (int i = 0; i < 200 && done.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready; ++i)
    pump_events(1);
  ASSERT_EQ(done.wait_for(std::chrono::seconds(1)), std::future_status::ready);
  EXPECT_EQ(g_screen_copy->pixels[(kScreenWidth + 1) * 2], 0x00);
}

TEST_F(ViewTest, ClosingWhileTheFirmwareWaitsInARepaintCompletes) {
  open();
  auto waiting = std::async(std::launch::async, [] { return host_send_message(HM_REPAINT); });
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  frame_->close();  // the UI thread never waits for the firmware
  // No events are pumped after close, so close itself has to release the waiting thread.
  ASSERT_EQ(waiting.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(waiting.get(), 0);
  // Every later call returns at once, even with nobody handling events.
  auto later = std::async(std::launch::async, [] {
    HostPixelNotice n{0, 0, 0};
    host_send_message(HM_PIXEL, 0, reinterpret_cast<intptr_t>(&n));
    return host_send_message(HM_REPAINT);
  });
  ASSERT_EQ(later.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  // A message left in the event queue would be handled now and show in the check below. It must
  // not be: the notice lived on the sender's stack and is gone.
  pump_events();
  EXPECT_EQ(g_screen_copy->pixels[0], 0xFF);  // the late pixel was not stored
}

TEST_F(ViewTest, KeyLogModeMessageSetsTheTitle) {
  open();
  EXPECT_EQ(host_send_message(HM_KEYLOG_MODE, 1, 1), 1);
  EXPECT_EQ(frame_->windowTitle(), " [Play Mode]");
  // The answer is the mode in force after the call. With 0 as the first argument the mode stays,
  // so (0, 2) still gives 1, while (1, 2) sets and returns 2.
  EXPECT_EQ(host_send_message(HM_KEYLOG_MODE, 0, 2), 1);
  EXPECT_EQ(host_send_message(HM_KEYLOG_MODE, 1, 2), 2);
  EXPECT_EQ(frame_->windowTitle(), " [Save Mode]");
  EXPECT_EQ(host_send_message(0x8067), 0);
}
}  // namespace

namespace {
TEST_F(ViewTest, ScreenTimerBlinksTheTextCursorInTheWindow) {
  open();
  g_cursor.pixel_mode = 0;
  g_cursor.kind = 0;  // a bar
  g_cursor.colour = 4;
  g_cursor.column = 2;
  g_cursor.row = 1;
  g_cursor.on = 1;
  // Columns are 18 pixels wide, so column 2 begins at 57 + 36 = 93; y comes to 178.
  const QPoint at(57 + 2 * 18, 130 + 24 + 24);
  auto wait_for = [&](QRgb colour) {
    // The timer ticks every 500 ms; allow a few ticks.
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
         std::chrono::steady_clock::now() < end;) {
      pump_events(5);
      if (shown().pixel(at) == colour) return true;
    }
    return false;
  };
  // The drawn colour has to be awaited first: white is also what shows before the cursor's first
  // blink, so seeing white proves an erase only after this.
  EXPECT_TRUE(wait_for(painted(0xF800)));  // drawn
  EXPECT_TRUE(wait_for(qRgb(255, 255, 255)));  // erased back to video memory
  // ViewTest::SetUp does not reset g_cursor, so a cursor left on would carry over into the next
  // test's view.
  g_cursor.on = 0;
}
}  // namespace

namespace {
TEST_F(ViewTest, ExamIconTimerDrawsIntoTheCopyAndWindowOnly) {
  open({"exam"});
  ASSERT_TRUE(view_->timer_active(TIMER_EXAM_ICON));
  auto icon_drawn = [] {
    for (int row = 0; row < 22; ++row)
      for (int x = 343; x < 359; ++x)
        if (g_screen_copy->pixels[(row * kScreenWidth + x) * 2] != 0xFF) return true;
    return false;
  };
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
       !icon_drawn() && std::chrono::steady_clock::now() < end;)
    pump_events(5);
  EXPECT_TRUE(icon_drawn());
  // The icon belongs to the host's copy alone, so every byte of video memory must still be white.
  // ASSERT stops at the first changed byte instead of reporting thousands.
  for (uint32_t i = 0; i < kVideoMemorySize; ++i) ASSERT_EQ(g_video_memory[i], 0xFF) << i;
  // The exam state is global and ViewTest::SetUp leaves it alone, so it is put back here for later
  // tests.
  host_exam_state = EXAM_NORMAL;
}
}  // namespace
