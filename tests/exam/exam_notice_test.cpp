// The examination-mode notice, the elapsed-time popup and the flag bits that
// keep them from nesting.
#include "tests/exam/exam_fixture.h"

namespace {
// Runs the notice with an EXIT queued; true when the notice took it.
bool notice_shown(uint32_t with_buffer) {
  key_push_code(KEY_EXIT, 2);
  popup_stack_guard(with_buffer);
  // The notice's key wait consumes the EXIT, so an empty queue means it was shown. When it is
  // refused, the EXIT stays queued and has to be flushed, or the next call would find it.
  bool shown = key_queue_count() == 0;
  key_flush();
  return shown;
}

TEST_F(ExamTest, NoticeNeedsRoomForItsBufferByColourMode) {
  struct Case {
    uint8_t full;
    int32_t free;
    bool shown;
  };
  // The saved area is 362 x 169 = 61178 pixels (x 11 to 372, y 9 to 177 below kWorkTop). Full
  // colour takes two bytes a pixel, 122356, and the packed form half a byte, 30589. The free stack
  // must exceed that size, so 122357 and 30590 are the smallest values that pass.
  const Case cases[] = {
      {1, 122357, true}, {1, 122356, false}, {0, 30590, true}, {0, 30589, false}, {0, 122356, true}, {1, 30590, false},
  };
  host_exam_state = EXAM_ON;
  g_kern_menu_flag = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "full " << int(c.full) << " free " << c.free);
    g_kern_full_colour = c.full;
    g_test_stack_free = c.free;
    pattern();
    std::vector<uint8_t> before = snapshot();
    EXPECT_EQ(notice_shown(1), c.shown);
    EXPECT_EQ(sink.traced("Examination Mode "), c.shown);
    // Emptied for each case, so that a text traced by a shown notice cannot count for the refused
    // one after it.
    sink.texts.clear();
    if (c.full) {
      EXPECT_EQ(first_difference(before), "");
    } else {  // the packed save gives back each pixel's basic colour
      for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
          const uint8_t* p = before.data() + (y * kScreenWidth + x) * 2;
          // The snapshot holds each pixel as two bytes, high byte first.
          uint16_t was = static_cast<uint16_t>(p[0] << 8 | p[1]);
          bool inside = x >= 11 && x <= 372 && y >= kWorkTop + 9 && y <= kWorkTop + 177;
          // Only pixels under a shown notice may change, and then only to the palette colour of
          // their own code. After a refusal the whole screen must match exactly.
          ASSERT_EQ(video_read(x, y), inside && c.shown ? palette_colour(colour_code(was)) : was) << x << "," << y;
        }
    }
    // Checked for shown and refused cases alike: neither way out may leave the capture state, the
    // function key lock or a popup flag set.
    EXPECT_EQ(g_kern_capture_state, 0u);
    EXPECT_EQ(fkey_lock_get(), 0);
    EXPECT_EQ(g_exam_popup_flags, 0u);
  }
}

TEST_F(ExamTest, NoticeOutsideTheMenuPushesThePopupArea) {
  host_exam_state = EXAM_ON;
  g_kern_menu_flag = 0;
  g_test_stack_free = 0;  // no stack needed for the pushed form
  pattern();
  std::vector<uint8_t> before = snapshot();
  EXPECT_TRUE(notice_shown(0));
  EXPECT_EQ(first_difference(before), "");
  // Depth -1 means nothing is left pushed, so the notice popped the area it had saved.
  EXPECT_EQ(popup_depth(), -1);
  // Argument 1 wants the buffer even outside the menu.
  EXPECT_FALSE(notice_shown(1));
}

TEST_F(ExamTest, NoticeClosesOnExitAcAndQuitOnly) {
  for (uint16_t closing : {KEY_EXIT, KEY_AC, KEY_QUIT}) {
    SCOPED_TRACE(closing);
    // Three keys that must not close the notice come before the one that must. If one of them
    // closed it, the keys behind it would still be queued.
    codes({KEY_F1, KEY_EXE, KEY_MENU, closing});
    popup_exam_mode(1);
    EXPECT_EQ(key_queue_count(), 0u);
  }
}

TEST_F(ExamTest, FlagBitsKeepThePopupsFromNesting) {
  host_exam_state = EXAM_ON;
  g_kern_menu_flag = 1;
  // With its own flag already set the notice returns at once and leaves the EXIT in the queue.
  g_exam_popup_flags = EXAM_FLAG_NOTICE;
  EXPECT_FALSE(notice_shown(1));
  g_exam_popup_flags = EXAM_FLAG_POPUP;
  codes({KEY_EXIT});
  exam_elapsed_popup_hook();
  // The EXIT is still queued, so the popup returned before its key wait.
  EXPECT_EQ(key_queue_count(), 1u);
  EXPECT_FALSE(sink.traced("Elapsed"));
  key_flush();
  g_exam_popup_flags = 0;
  fkey_lock_set(1);  // another popup is open
  codes({KEY_EXIT});
  exam_elapsed_popup_hook();
  EXPECT_EQ(key_queue_count(), 1u);
  key_flush();
  fkey_lock_reset();
  // While the notice shows, ALPHA+(-) in its key wait shows no elapsed time.
  codes({KEY_ALPHA_NEG});
  // The EXIT is queued behind ALPHA+(-), so the notice must swallow the first key and close on the
  // second.
  EXPECT_TRUE(notice_shown(1));
  EXPECT_FALSE(sink.traced("Elapsed"));
  EXPECT_EQ(g_exam_popup_flags, 0u);
}

TEST_F(ExamTest, ElapsedTextCountsHoursUnpaddedAndStopsAtTwelve) {
  struct Case {
    int64_t t;
    const char* text;
    bool more;
  };
  // 3909 s is 1 h 5 min 9 s: minutes and seconds are padded to two digits, hours are not. From
  // 43200 s (12 h) on the text stays at 11:59:59 and more is set; a negative time reads as zero.
  const Case cases[] = {
      {0, "0:00:00", false},     {3909, "1:05:09", false},  {36000, "10:00:00", false},
      {43199, "11:59:59", false}, {43200, "11:59:59", true}, {999999, "11:59:59", true},
      {-5, "0:00:00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    char text[16];
    bool more = false;
    exam_elapsed_text(c.t, text, &more);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(more, c.more);
  }
}

TEST_F(ExamTest, ElapsedPopupShowsTheTimeAndGivesTheScreenBack) {
  host_exam_state = EXAM_ON;
  for (uint8_t full : {1, 0}) {
    SCOPED_TRACE(int(full));
    g_kern_full_colour = full;
    // Exactly twelve hours ago, the first value that shows the capped time together with the "or
    // more" line.
    host_exam_start_time = plat_time_now() - 43200;
    pattern();
    std::vector<uint8_t> before = snapshot();
    exit_key();
    exam_elapsed_popup_hook();
    EXPECT_TRUE(sink.traced("11:59:59"));
    EXPECT_TRUE(sink.traced("     or more     "));
    EXPECT_EQ(key_queue_count(), 0u);
    // Compared only in full colour, because a packed save brings back basic colours and not the
    // exact pixels.
    if (full) {
      EXPECT_EQ(first_difference(before), "");
    }
    EXPECT_EQ(g_exam_popup_flags, 0u);
    EXPECT_EQ(fkey_lock_get(), 0);
    sink.texts.clear();
  }
}

TEST_F(ExamTest, ElapsedPopupEndsAfterTheFourthRedraw) {
  host_exam_state = EXAM_ON;
  host_exam_start_time = plat_time_now() - 3909;
  int64_t start = plat_time_now();
  // The time is drawn at 1:05:09 and then once a second up to 1:05:12. That makes four drawings
  // over three seconds, and 1:05:13 never appears.
  exam_elapsed_popup_hook();  // no key: it ends by itself
  EXPECT_TRUE(sink.traced("1:05:09"));
  EXPECT_TRUE(sink.traced("1:05:12"));
  EXPECT_FALSE(sink.traced("1:05:13"));
  EXPECT_FALSE(sink.traced("or more"));
  EXPECT_EQ(plat_time_now() - start, 3);
}

// Through the key reader: the test position and the capture show the notice,
// ALPHA+(-) the elapsed time; each key is still delivered.
TEST_F(ExamTest, KeyReaderHooksShowTheNoticeAndTheElapsedTime) {
  // key_read reaches both popups through these hooks, so the cases below mean nothing unless they
  // are installed.
  ASSERT_EQ(g_key_hooks.popup_stack_guard, popup_stack_guard);
  ASSERT_EQ(g_key_hooks.exam_elapsed_popup, exam_elapsed_popup_hook);
  host_exam_state = EXAM_ON;
  host_exam_start_time = plat_time_now() - 3909;
  struct Case {
    uint16_t code;
    uint8_t menu;
    const char* shows;
  };
  const Case cases[] = {
      {KEY_TEST, 0, "Examination Mode "}, {KEY_CAPTURE_DO, 0, "Examination Mode "},
      {KEY_CAPTURE_DO, 1, "Examination Mode "}, {KEY_ALPHA_NEG, 0, "1:05:09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    sink.texts.clear();
    g_kern_menu_flag = c.menu;
    // The EXIT closes the popup that the first key opens. key_read must still return that first
    // key, with nothing left in the queue.
    codes({c.code, KEY_EXIT});
    uint32_t code = 0;
    EXPECT_EQ(key_read(&code, 0, nullptr), 0u);
    EXPECT_EQ(code, c.code == KEY_TEST ? uint32_t(KEY_TEST) : uint32_t(c.code));
    EXPECT_TRUE(sink.traced(c.shows));
    EXPECT_EQ(key_queue_count(), 0u);
    key_flush();
  }
  // Region 2 has no elapsed time.
  host_region = REGION_FRANCE;
  sink.texts.clear();
  // No EXIT follows, since no popup should open to wait for one.
  codes({KEY_ALPHA_NEG});
  uint32_t code = 0;
  key_read(&code, 0, nullptr);
  EXPECT_FALSE(sink.traced("Elapsed"));
}
}  // namespace
