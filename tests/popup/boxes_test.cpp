// The closing keys of every box, the number prompts and the fade entry.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/progress/progress.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/picture/numberboxes/number_boxes.h"
#include "tests/popup/popup_fixture.h"

namespace {
const Key F1 = ctrl(KEY_F1), F6 = ctrl(KEY_F6), EXIT = ctrl(KEY_EXIT), EXE = ctrl(KEY_EXE), AC = ctrl(KEY_AC),
          LEFT = ctrl(KEY_LEFT), RIGHT = ctrl(KEY_RIGHT), QUIT = ctrl(KEY_QUIT), DEL = ctrl(KEY_DEL),
          UP = ctrl(KEY_UP);

// Each box: the keys it must ignore, then the key that ends it and the
// result. Every queued key is consumed, the stack is empty again and the
// screen is as before.
TEST_F(PopupTest, ClosingKeysOfEveryBox) {
  struct Case {
    const char* box;
    // A plain function pointer is enough because the lambdas capture nothing. Boxes without a
    // result return 0 here to fit the type.
    int (*run)();
    // Only the last key may close the box. An earlier one that closed it would leave the rest in
    // the queue, which the count after the run detects.
    std::vector<Key> keys;
    // The answer to "yes" differs between boxes: the question boxes return 1, the yes/no and
    // overwrite boxes 30009 for F1. Refusal is 0 or -1 in the same way. The choice boxes return
    // the character itself, '1' as 49 and '2' as 50.
    int result;
  } cases[] = {
      {"err_show_box", [] { return err_show_box(61, 1); }, {F1, EXE, F6, chr('1'), LEFT}, 0},
      {"err_show_box RIGHT", [] { return err_show_box(2, 1); }, {UP, RIGHT}, 0},
      {"err_show_box AC", [] { return err_show_box(27, 1); }, {F1, AC}, 0},
      {"err_show_box QUIT", [] { return err_show_box(16, 1); }, {DEL, QUIT}, 0},
      {"message box", [] { return popup_message_numbers(36, 37, 0, 0); }, {F1, F6, EXE, EXIT}, 0},
      {"question yes", [] { const uint32_t n[4] = {36, 37, 0, 0}; return popup_generic(n, 3, 1, 0, nullptr); },
       {AC, LEFT, RIGHT, EXE, F1}, 1},
      {"question no", [] { return popup_question_numbers(36, 37, 0, 0, 5); }, {AC, F6}, 0},
      {"message lines", [] { popup_message_lines(36, 37, 0, 0); return 0; }, {F1, F6, EXE, AC}, 0},
      {"message lines 5", [] { popup_message_lines5(36, 37, 0, 0); return 0; }, {F1, EXE, LEFT}, 0},
      {"choose 2", [] { return popup_choose_1_2(36, 37, 0, 0); }, {F1, EXE, chr('3'), chr('2')}, 50},
      {"choose 1", [] { return popup_choose_1_2(36, 37, 0, 0); }, {AC, chr('1')}, 49},
      {"choose exit", [] { return popup_choose_1_2(36, 37, 0, 0); }, {LEFT, QUIT}, -1},
      {"yes/no F1", [] { return popup_yes_no(36, 37); }, {AC, LEFT, RIGHT, EXE, F1}, 30009},
      {"yes/no F6", [] { return popup_yes_no(36, 37); }, {F6}, -1},
      {"overwrite AC ignored", [] { return popup_overwrite_name("A", 0); }, {AC, EXE, EXIT}, -1},
      {"overwrite AC taken", [] { return popup_overwrite_name("A", 1); }, {EXE, AC}, 30015},
      {"overwrite file", [] {
         const uint16_t name[] = {'F', 'I', 'L', 'E', '.', 'g', '3', 'p', 0};
         return popup_overwrite_file(name);
       }, {LEFT, F1}, 30009},
      {"overwrite question", [] {
         const uint16_t path[] = {'\\', 'A', '\\', 'B', 0};
         return popup_overwrite_question(path);
       }, {AC, F1}, 1},
      {"overwrite short", [] {
         const uint16_t path[] = {'B', 0};
         return popup_overwrite_question_short(path, 1);
       }, {AC, QUIT}, 0},
      {"yes/no wait", [] { return popup_yes_no_wait(); }, {AC, LEFT, F1}, 1},
      {"pyapp closing", [] { return pyapp_wait_key_choice(0); }, {F1, F6, EXE, RIGHT}, 0},
      {"pyapp choice", [] { return pyapp_wait_key_choice(1); }, {LEFT, EXE, AC}, 0},
      {"text box", [] { popup_text_box(4, "HELLO"); return 0; }, {F1, EXE, EXIT}, 0},
      {"notice", [] { return err_show_notice(47); }, {F1, AC}, 0},
  };
  for (const auto& c : cases) {
    // A many-coloured screen shows any pixel that is not put back; on the fixture's white screen a
    // white leftover would go unnoticed.
    pattern();
    auto before = snapshot();
    // The keys go in first because the box reads them inside the call, and nothing could add more
    // while it waits.
    for (const Key& k : c.keys) key_push_code(k.code, k.is_char ? 1 : 2);
    EXPECT_EQ(c.run(), c.result) << c.box;
    EXPECT_EQ(key_queue_count(), 0u) << c.box << ": closed too early";
    EXPECT_EQ(popup_depth(), -1) << c.box;
    EXPECT_EQ(snapshot(), before) << c.box;
    EXPECT_EQ(fkey_lock_get(), 0) << c.box;
    // Keys left over from a failed case must not reach the next box.
    key_flush();
  }
}

// A refused size returns 0 without drawing or reading a key; no key is queued, so a box that did
// open would wait forever. The same 0 also means "no" from a box that was shown.
TEST_F(PopupTest, GenericRefusesOtherSizes) {
  auto before = snapshot();
  const uint32_t n[4] = {36, 37, 0, 0};
  EXPECT_EQ(popup_generic(n, 2, 1, 1, nullptr), 0);
  EXPECT_EQ(popup_generic(n, 6, 1, 1, nullptr), 0);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(PopupTest, OverwriteQuestionPutsTheLockMaskBack) {
  // Starting from a mask that is not zero tells a true restore from a plain reset to 0, which the
  // table of boxes above could not distinguish.
  fkey_lock_set(0x200 | 0x4000);
  queue({F1});
  EXPECT_EQ(popup_overwrite_name("A", 0), 30009);
  EXPECT_EQ(fkey_lock_get(), 0x200 | 0x4000);
}

TEST_F(PopupTest, SixthBoxIsDrawnAndAnsweredButNotRemoved) {
  // Five open popups use up the saved areas, levels 0 to 4. A further box still draws, reads its
  // key and returns its result, but has nothing to restore from, and the depth stays at 4.
  for (int i = 0; i < 5; ++i) ASSERT_EQ(popup_open(1), 1);
  // The pattern is laid over the five open popups, so the only difference from this picture can
  // come from the sixth box.
  pattern();
  auto before = snapshot();
  queue({EXIT});
  EXPECT_EQ(err_show_box(61, 1), 0);
  EXPECT_NE(snapshot(), before);  // still on screen
  EXPECT_EQ(popup_depth(), 4);
}

TEST_F(PopupTest, PictureNumberRefusesOutOfRangeAndPromptsAgain) {
  // 0 -> error 16 (closed with EXIT) and a new prompt; 21 likewise; 7 is taken.
  queue({chr('0'), EXE, EXIT, chr('2'), chr('1'), EXE, EXIT, chr('7'), EXE});
  EXPECT_EQ(popup_picture_number(), 7);
  EXPECT_EQ(key_queue_count(), 0u);
  EXPECT_EQ(popup_depth(), -1);
  queue({chr('1'), chr('2'), chr('3'), DEL, EXE});  // at most two digits: 12, DEL -> 1
  EXPECT_EQ(popup_picture_number(), 1);
  // Leaving the prompt drops the typed 5 and returns 0. Since 0 is refused as an entry, it can
  // only mean that the prompt was left.
  queue({chr('5'), QUIT});
  EXPECT_EQ(popup_picture_number(), 0);
}

TEST_F(PopupTest, FadeEntryRefusesAbove100) {
  // 150: error 16 (closed with EXIT), editing goes on; AC, then 40.
  queue({chr('5'), chr('0'), EXE, EXIT, AC, chr('4'), chr('0'), EXE});
  // The second argument is the key that started the entry and counts as its first digit: '1'
  // followed by 5 and 0 makes 150, which is refused. AC then empties the field, so 40 stands
  // alone.
  EXPECT_EQ(popup_fade_number(70, '1'), 40);
  EXPECT_EQ(key_queue_count(), 0u);
  EXPECT_EQ(g_setup_record[SETUP_INSERT], 1);  // insert mode put back
  queue({chr('9'), EXIT});
  // Leaving with EXIT returns the starting value 70, not the 39 typed so far.
  EXPECT_EQ(popup_fade_number(70, '3'), 70);
}

// Arrows move by 5 within 0 to 100, so 3 with LEFT stops at 0. An arrow that moves the value
// returns -12 at once; one at the end of the range is consumed and the slider waits on, as from 0,
// where LEFT does nothing and RIGHT gives 5. A digit opens the number entry, which takes the EXE
// itself. The letter returns -12 with the value unchanged, so -12 alone does not prove a change. A
// start outside the range returns -2 without reading a key.
TEST_F(PopupTest, FadeSliderSteps) {
  struct Case {
    int32_t start;
    std::vector<Key> keys;
    int result;
    int32_t end;
  } cases[] = {
      {100, {RIGHT, EXE}, 0, 100}, {3, {LEFT}, -12, 0},    {0, {LEFT, RIGHT}, -12, 5},
      {50, {chr('7'), EXE}, -12, 7}, {50, {chr('A')}, -12, 50}, {50, {UP, AC}, -2, 50},
      {101, {}, -2, 101},          {-1, {}, -2, -1},
  };
  for (const auto& c : cases) {
    for (const Key& k : c.keys) key_push_code(k.code, k.is_char ? 1 : 2);
    int32_t p = c.start;
    EXPECT_EQ(popup_fade_slider(&p), c.result) << c.start;
    EXPECT_EQ(p, c.end) << c.start;
    EXPECT_EQ(key_queue_count(), 0u) << c.start;
    EXPECT_EQ(fkey_lock_get() & 0x40, 0);
    key_flush();
  }
  // Without colour the slider returns 0 at once, the same result as EXE, and draws nothing; no key
  // is queued for it.
  g_display_colour_mode = 0;
  auto before = snapshot();
  int32_t p = 50;
  EXPECT_EQ(popup_fade_slider(&p), 0);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(PopupTest, ProgressBarFillsByShare) {
  popup_progress(0, nullptr, 5, 0, nullptr);
  EXPECT_EQ(popup_depth(), 0);
  popup_progress(7, nullptr, 5, 0, nullptr);  // reduced to 5: full
  // The full bar is 252 columns, 66 to 317, with even columns blue and odd ones cyan. Column 318
  // must stay white, so a share above the total does not run over the end.
  for (int x = 66; x <= 317; ++x) EXPECT_EQ(at(x, 101), (x % 2 == 0) ? 0x001F : 0x07FF) << x;
  EXPECT_EQ(at(318, 101), 0xFFFF);
  // One close is enough for both calls: the second call redrew the open popup instead of stacking
  // another, or the depth checked below would not be -1.
  popup_close();
  popup_progress(0, nullptr, 0, 0, nullptr);  // no total: nothing
  EXPECT_EQ(popup_depth(), -1);
}
}  // namespace

// Error 95 is the examination notice, shown by examination mode's own popup.
TEST_F(PopupTest, ExaminationNoticeGoesToItsHook) {
  // These are static because the hook is a plain function pointer and its lambda cannot capture
  // locals. They outlive the test, so they are set again on each run.
  static int calls;
  static uint32_t arg;
  calls = 0;
  // A start value other than 0 makes the final check prove that the hook was really handed 0.
  arg = 7;
  auto saved = g_key_hooks.popup_stack_guard;
  g_key_hooks.popup_stack_guard = [](uint32_t with_screen) { ++calls; arg = with_screen; };
  EXPECT_EQ(err_report(95), 0);
  g_key_hooks.popup_stack_guard = saved;
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(arg, 0u);
}
