// The entry into examination mode: the prompts' keys, how the screen is
// saved by the free stack, and the whole sequence with its outcomes.
#include "firmware/exam/popup_area.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "tests/exam/exam_fixture.h"

namespace {
// Drives the entry into examination mode by queued keys, first each prompt alone, then the choice
// of how to save the screen, then the whole sequence. A test sets the host's state, draws a
// pattern, queues the answers and calls the sequence, which must find them in the order in which
// its prompts appear. The outcome is read from the restarts counted by the sink, the host's state,
// the keys left in the queue and the work area compared with a snapshot.
struct PromptCase {
  const char* name;
  std::vector<uint16_t> keys;
  uint32_t answer;
};

TEST_F(ExamTest, FirstPromptTakesF1AsYesAndExitF6QuitAsNo) {
  const PromptCase cases[] = {
      {"F1", {KEY_F1}, 1},
      {"EXIT", {KEY_EXIT}, 0},
      {"F6", {KEY_F6}, 0},
      {"QUIT", {KEY_QUIT}, 0},
      {"others ignored, then F1", {KEY_EXE, kF2, KEY_AC, KEY_UP, KEY_F1}, 1},
      {"F2 ignored, then F6", {kF2, KEY_F6}, 0},
  };
  // Each list ends with a key that answers the prompt. The empty queue afterwards proves that the
  // keys before it were taken and dropped, not left for the next prompt.
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint16_t k : c.keys) key_push_code(k, 2);
    EXPECT_EQ(exam_enter_prompt(), c.answer);
    EXPECT_EQ(key_queue_count(), 0u);
  }
}

// The yes key is F2 here and F1 is ignored, so pressing F1 twice does not confirm both prompts.
TEST_F(ExamTest, SecondPromptTakesF2AsContinueAndExitF6QuitAsStop) {
  const PromptCase cases[] = {
      {"F2", {kF2}, 1},
      {"EXIT", {KEY_EXIT}, 0},
      {"F6", {KEY_F6}, 0},
      {"QUIT", {KEY_QUIT}, 0},
      {"F1 and others ignored, then F2", {KEY_F1, KEY_EXE, KEY_AC, kF2}, 1},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint16_t k : c.keys) key_push_code(k, 2);
    EXPECT_EQ(exam_enter_confirm(), c.answer);
    EXPECT_EQ(key_queue_count(), 0u);
  }
}

TEST_F(ExamTest, StartSavesTheScreenByTheFreeStack) {
  struct Case {
    int32_t free;
    uint8_t full;
    uint16_t lock;
    ExamSaveChoice want;
  };
  // The rows stand at the limits, where one byte changes the choice: a buffer if it fits, else the
  // popup stack from 40961 bytes and with no lock, else the kernel's own screen save in mode 0.
  // The two buffer limits, 171509 and 79742, lie 91767 bytes apart, just as the full-colour area
  // of 122356 bytes and the packed one of 30589 do.
  const Case cases[] = {
      {171509, 1, 0, {1, 1, kExamChangeFull, 0, false}},
      {171508, 1, 0, {1, 1, 0, 0, false}},
      {79742, 0, 0, {1, 0, kExamChangePacked, 0, false}},
      {79741, 0, 0, {1, 0, 0, 0, false}},
      {171509, 1, 0x800, {1, 1, kExamChangeFull, 0, false}},  // a buffer needs no free lock
      {40961, 1, 0, {1, 1, 0, 0, false}},
      {40961, 0, 1, {0, 1, 0, 1, true}},  // the lock forbids the stack push
      {40960, 1, 0, {0, 1, 0, 1, true}},
      {0, 0, 0, {0, 1, 0, 1, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "free " << c.free << " full " << int(c.full) << " lock " << c.lock);
    ExamSaveChoice got = exam_save_choice(c.free, c.full, c.lock);
    EXPECT_EQ(got.mode, c.want.mode);
    EXPECT_EQ(got.full, c.want.full);
    EXPECT_EQ(got.buffer, c.want.buffer);
    EXPECT_EQ(got.force, c.want.force);
    EXPECT_EQ(got.kernel_screen, c.want.kernel_screen);
  }
}

// Confirming in each save mode: main memory reset, state 3, one restart
// request, and the screen of before.
TEST_F(ExamTest, ConfirmedEntryResetsMemoryAndRequestsTheRestart) {
  // In full colour these sizes lead to the three ways of saving: a buffer, the popup stack (100000
  // is below 171509 but above 40960), and the kernel's screen.
  const int32_t frees[] = {0x7FFFFFFF, 100000, 0};
  for (int32_t free : frees) {
    SCOPED_TRACE(::testing::Message() << "free stack " << free);
    // Clears the counts and texts of the round before. The host keeps its pointer, since the
    // assignment fills the same object.
    sink = CountingSink{};
    host_exam_state = EXAM_ENTERING;
    g_test_stack_free = free;
    pattern();
    // A marker in main memory: failing to find it afterwards is the proof that the reset took
    // place.
    ASSERT_EQ(mm_write_item("main", "KEEPME", 0x4E, 8, nullptr), 0);
    std::vector<uint8_t> before = snapshot();
    codes({KEY_F1, kF2});
    exit_key();  // ends "Entering Examination Mode" at once
    exam_start();
    EXPECT_EQ(sink.restarts, 1);
    EXPECT_EQ(sink.state_at_restart, uint32_t(EXAM_ENTERING));
    // The state is still the entering one after the call; exam_start asks for the restart and
    // leaves the change of state to what follows.
    EXPECT_EQ(host_exam_state.load(), uint32_t(EXAM_ENTERING));
    MmItemInfo info;
    EXPECT_NE(mm_find_item("main", "KEEPME", &info), 0);
    EXPECT_TRUE(sink.traced("Examination Mode?"));
    EXPECT_TRUE(sink.traced(" Continue?:[F2]  "));
    EXPECT_TRUE(sink.traced("    Entering     "));
    EXPECT_EQ(first_difference(before), "");
    EXPECT_EQ(popup_depth(), -1);
    EXPECT_EQ(fkey_lock_get(), 0);
    EXPECT_EQ(g_exam_popup_flags, 0u);
  }
}

TEST_F(ExamTest, DecliningEitherPromptReturnsToNormalWithoutRestart) {
  // The first three answers decline the first prompt, the other two accept it and decline the
  // second. Unlike a confirmed entry, each must set the state back to normal.
  const std::vector<uint16_t> answers[] = {{KEY_F6}, {KEY_EXIT}, {KEY_QUIT}, {KEY_F1, KEY_F6}, {KEY_F1, KEY_EXIT}};
  for (uint32_t force : {0u, 1u}) {
    for (const auto& keys : answers) {
      SCOPED_TRACE(::testing::Message() << "force " << force << " keys " << keys.size());
      sink = CountingSink{};
      host_exam_state = EXAM_ENTERING;
      pattern();
      std::vector<uint8_t> before = snapshot();
      for (uint16_t k : keys) key_push_code(k, 2);
      EXPECT_EQ(exam_change(1, 1, nullptr, force), 0u);
      EXPECT_EQ(sink.restarts, 0);
      EXPECT_EQ(host_exam_state.load(), uint32_t(EXAM_NORMAL));
      EXPECT_EQ(first_difference(before), "");
      EXPECT_EQ(popup_depth(), -1);
      EXPECT_EQ(g_exam_popup_flags, 0u);
    }
  }
}

TEST_F(ExamTest, EnteringPopupLastsTenSecondsAndDiscardsKeys) {
  host_exam_state = EXAM_ENTERING;
  codes({KEY_F1, kF2});
  // Typed characters and a matrix key other than EXIT must be swallowed without ending the popup
  // early, so the full time has to pass.
  for (char c : {'1', '2', '3'}) key_push_code(c, 1);  // no EXIT among them
  key_post_matrix(5, 8, 0, 0);
  int64_t start = plat_time_now();
  exam_start();
  EXPECT_EQ(key_queue_count(), 0u);
  // One second of tolerance on both sides of ten, measured on the virtual clock.
  EXPECT_GE(plat_time_now() - start, 9);
  EXPECT_LE(plat_time_now() - start, 11);
  EXPECT_EQ(sink.restarts, 1);
}

TEST_F(ExamTest, StartOutsideTheEnteringStateAsksNothing) {
  for (uint32_t state : {0u, 1u, 2u, 7u}) {
    SCOPED_TRACE(state);
    host_exam_state = state;
    // An old start time, so that the check for state 1 can tell that the call wrote the current
    // one.
    host_exam_start_time = 5;
    codes({KEY_F1});
    exam_start();  // would take F1 if a prompt showed
    EXPECT_EQ(key_queue_count(), 1u);
    // Takes the untouched F1 out again, or the next state would count two keys.
    key_flush();
    EXPECT_EQ(sink.restarts, 0);
    EXPECT_EQ(host_exam_state.load(), state);
    if (state == 1) {
      EXPECT_EQ(host_exam_start_time.load(), plat_time_now());  // the cold defaults' start
    }
  }
}

TEST_F(ExamTest, SequenceDoesNotRunInsideItself) {
  // Marks the sequence as already running. Declining returns 0 as well, so the result alone proves
  // little: the F1 still queued and the unchanged state show that no prompt was shown.
  g_exam_popup_flags = EXAM_FLAG_CHANGE;
  host_exam_state = EXAM_ENTERING;
  codes({KEY_F1});
  EXPECT_EQ(exam_change(1, 1, nullptr, 1), 0u);
  EXPECT_EQ(key_queue_count(), 1u);
  EXPECT_EQ(sink.restarts, 0);
  EXPECT_EQ(host_exam_state.load(), uint32_t(EXAM_ENTERING));
}
}  // namespace
