/*
 * Checks the key queue from both ends: keys posted by position, codes pushed by the firmware and
 * characters typed on the PC go in, and waits, flushes and snapshots take or show them. Beside the
 * queue lie global words for the held key, the key number, the break request and the handshake on
 * special positions, and the tests set and read these directly. Typed keys that find the queue
 * full go on to a backlog, which the last tests fill and drain. The fixture resets queue and words
 * around each test, but not the hooks, so a test that sets hooks clears them itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "host/core/key_queue.h"
#include "host/core/key_typing.h"
#include "tests/host/key_queue_reset.h"

namespace {
class KeyQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() { reset_key_queue_state(); }
};

// Thirty events from two threads meet room for 20, so ten are dropped. Which ones depends on the
// scheduling, so the test only asks that each stored event is whole, with its fields from a single
// writer.
TEST_F(KeyQueueTest, TwoWritersFillExactlyTwentyAndDropTheRest) {
  std::thread a([] { for (int i = 0; i < 15; ++i) key_post_matrix(7, 3, 0, 0); });
  std::thread b([] { for (int i = 0; i < 15; ++i) key_push_code(static_cast<uint16_t>('x'), 1); });
  a.join();
  b.join();
  auto events = key_queue_snapshot();
  ASSERT_EQ(events.size(), kKeyQueueSize);
  for (const auto& e : events)
    EXPECT_TRUE((e.column == 7 && e.row == 3 && e.code == 0) || (e.column == -1 && e.code == 'x'));
  EXPECT_EQ(key_post_matrix(1, 1, 0, 0), 0u) << "the 21st event is dropped";
  EXPECT_EQ(key_push_direct(30004), 0u);
}

// Events pushed without a key position carry a negative column that tells how they came in: -1 and
// -2 for the two `key_push_code` calls, -4 for `key_push_direct`.
TEST_F(KeyQueueTest, PositionMarksOfFirmwarePushes) {
  key_push_code(65, 1);
  key_push_code(30004, 0);
  key_push_direct(30002);
  auto e = key_queue_snapshot();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].column, -1);
  EXPECT_EQ(e[1].column, -2);
  EXPECT_EQ(e[2].column, -4);
}

TEST_F(KeyQueueTest, KeyNumbers) {
  struct Case { int32_t column, row; uint8_t number; };
  const Case cases[] = {{4, 9, 2},  {7, 10, 3}, {2, 10, 8},  {2, 9, 9},  {3, 8, 10},
                        {3, 9, 11}, {2, 8, 12}, {4, 8, 13},  {3, 2, 14}, {7, 9, 15},
                        {1, 1, 16}, {6, 9, 17}, {7, 5, 18},  {7, 6, 19}};
  for (const auto& c : cases) {
    // Cleared before each post, so that a number left by the previous case cannot pass for this
    // one.
    g_key_number = 0;
    key_post_matrix(c.column, c.row, 0, 0);
    EXPECT_EQ(g_key_number, c.number) << c.column << "," << c.row;
    key_flush();
  }
  // 99 is none of the numbers in the table; finding it unchanged shows that an ordinary key leaves
  // the word alone instead of clearing it.
  g_key_number = 99;
  key_post_matrix(6, 7, 0, 0);  // log: not a special key
  EXPECT_EQ(g_key_number, 99);
}

TEST_F(KeyQueueTest, AcOnRequestsABreakOnlyWhenArmedAndNotPlayingBack) {
  key_post_matrix(1, 1, 0, 0);
  EXPECT_EQ(g_break_request, 0);
  g_breaks_armed = 1;
  key_post_matrix(1, 1, 0, 0);
  EXPECT_EQ(g_break_request, 1);
  EXPECT_EQ(g_key_number, 16);
  // The request stays set until someone clears it, so it is cleared here to show that the post
  // during playback does not raise it again.
  g_break_request = 0;
  g_key_playback = 1;
  key_post_matrix(1, 1, 0, 0);
  EXPECT_EQ(g_break_request, 0);
}

// Key state word: 1 after a special position is queued, 2 once a wait has passed over one. A post
// that finds 2 returns 3 for (7,11) or 2 for (6,12) and leaves the queue count as it was.
TEST_F(KeyQueueTest, SpecialPositionsHandshake) {
  // First post: queued, the word says "waiting" and the result is 0.
  EXPECT_EQ(key_post_matrix(7, 12, 0, 1), 0u);
  EXPECT_EQ(g_key_state_word, 1);
  EXPECT_EQ(key_queue_count(), 1u);
  EXPECT_EQ(g_held_column, 7);
  // Once the firmware has seen one (word 2), the next is taken back.
  g_key_state_word = 2;
  EXPECT_EQ(key_post_matrix(7, 11, 0, 0), 3u);
  EXPECT_EQ(key_queue_count(), 1u);
  // Set again so that the second post meets the same state whatever the first one left in the
  // word.
  g_key_state_word = 2;
  EXPECT_EQ(key_post_matrix(6, 12, 0, 0), 2u);
  EXPECT_EQ(g_key_state_word, 0);
  // An ordinary key clears the word and records the held key.
  g_key_state_word = 1;
  EXPECT_EQ(key_post_matrix(3, 2, 0, 1), 1u);
  EXPECT_EQ(g_key_state_word, 0);
  EXPECT_EQ(g_held_column, 3);
  EXPECT_EQ(g_held_row, 2);
}

TEST_F(KeyQueueTest, WaitSkipsSpecialPositionsAndAppliesTheFilter) {
  static int filtered = 0;
  // The filter returns 0 to swallow a key and nonzero to let it through to the caller. The hook
  // has no captures, so its counter is static.
  key_set_wait_hooks(nullptr, [](int32_t* column, int32_t* row) {
    ++filtered;
    return (*column == 4 && *row == 9) ? 0 : 1;  // consume MENU
  });
  key_post_matrix(6, 11, 0, 0);
  key_post_matrix(4, 9, 0, 0);
  key_post_matrix(3, 2, 0, 0);
  int32_t column = 0, row = 0;
  uint16_t code = 1;
  key_bridge_wait(&column, &row, &code);
  EXPECT_EQ(column, 3);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(g_key_state_word, 2);
  // Three keys were queued but the filter ran twice: the special position (6,11) is dropped before
  // the filter sees it, (4,9) is swallowed and (3,2) is delivered.
  EXPECT_EQ(filtered, 2);
  key_set_wait_hooks(nullptr, nullptr);
}

// Flushing does nothing during playback, which is why `reset_key_queue_state` clears the playback
// word before it flushes.
TEST_F(KeyQueueTest, FlushKeepsThePlaybackQueue) {
  key_push_code(1, 1);
  g_key_playback = 1;
  key_flush();
  EXPECT_EQ(key_queue_count(), 1u);
  g_key_playback = 0;
  key_flush();
  EXPECT_EQ(key_queue_count(), 0u);
}

TEST(TypedSet, HoldsExactlyTheListedValues) {
  int count = 0;
  for (uint32_t c = 0; c < 0x10000; ++c) count += key_is_typed_char(c);
  // The total over all 16-bit values catches any single addition or loss; the samples below pin
  // the edges, such as 64 and 91 being in the set while 65 and 90 are not.
  EXPECT_EQ(count, 131);
  for (uint32_t c : {32u, 64u, 91u, 95u, 126u, 128u, 156u, 187u, 191u, 255u}) EXPECT_TRUE(key_is_typed_char(c)) << c;
  for (uint32_t c : {31u, 65u, 90u, 96u, 97u, 127u, 129u, 160u, 166u, 168u, 188u, 256u, 8364u})
    EXPECT_FALSE(key_is_typed_char(c)) << c;
}

class TypingTest : public KeyQueueTest {};

TEST_F(TypingTest, CharactersBecomeEvents) {
  struct Case {
    uint32_t ch;
    bool keyboard, caps;
    KeyEvent expected;
  };
  // With the keyboard flag clear, a capital becomes a key position plus its code, as 'A' gives
  // (7,7); other characters here keep position (-1,-1). With the flag set, caps turns 'a' into
  // 'A'.
  const Case cases[] = {
      {'a', true, false, {-1, -1, 'a'}},  {'a', true, true, {-1, -1, 'A'}},
      {'A', false, false, {7, 7, 'A'}},   {'Z', false, false, {7, 2, 'Z'}},
      {'T', false, false, {3, 4, 'T'}},   {'a', false, false, {-1, -1, 'a'}},
      {' ', true, false, {-1, -1, ' '}},  {'7', true, false, {-1, -1, '7'}},
      {'=', false, false, {-1, -1, '='}},
  };
  for (const auto& c : cases) {
    key_flush();
    TypingFlags f;
    f.keyboard = c.keyboard;
    f.caps = c.caps;
    key_type_char(c.ch, f);
    auto e = key_queue_snapshot();
    ASSERT_EQ(e.size(), 1u) << c.ch;
    EXPECT_EQ(e[0].column, c.expected.column) << c.ch;
    EXPECT_EQ(e[0].row, c.expected.row) << c.ch;
    EXPECT_EQ(e[0].code, c.expected.code) << c.ch;
  }
}

TEST_F(TypingTest, IgnoredCharactersAndHeldKey) {
  key_type_char(8364, TypingFlags{});  // euro sign
  key_type_char('`', TypingFlags{});
  EXPECT_EQ(key_queue_count(), 0u);
  key_type_char('(', TypingFlags{});
  // A typed character has no key position, so the held key becomes -1,-1 and not the 0,0 of a
  // fresh state.
  EXPECT_EQ(g_held_column, -1);
  EXPECT_EQ(g_held_row, -1);
}

TEST_F(TypingTest, FaceTableServesOnlyWithTheKeyboardFlagClear) {
  static int pressed = -1;
  TypingHooks hooks;
  // The table answers with a key number, or -1 for a character that has no key face.
  hooks.face_key_for_char = [](uint32_t c) { return c == ' ' || c == '+' ? 0x43 : -1; };
  hooks.press_key_number = [](int n) { pressed = n; };
  key_set_typing_hooks(hooks);
  TypingFlags keys;
  keys.keyboard = false;
  key_type_char('+', keys);
  EXPECT_EQ(pressed, 0x43);
  EXPECT_EQ(key_queue_count(), 0u);
  key_type_char(' ', keys);
  // The space has a face key in this table too, but it is queued as a character and not pressed.
  EXPECT_EQ(key_queue_count(), 1u);
  // With the flag set a PC character is that character, whatever the
  // calculator's shift state would make of the key.
  pressed = -1;
  key_flush();
  key_type_char('+', TypingFlags{});
  EXPECT_EQ(pressed, -1);
  EXPECT_EQ(key_queue_snapshot().at(0).code, '+');
  key_set_typing_hooks(TypingHooks{});
}

TEST_F(TypingTest, CharactersBeyondAsciiGoInAsTheCalculatorsCodes) {
  TypingHooks hooks;
  // A result of 0 means the calculator has no code for the character. So three characters are
  // typed below and two events arrive, with the keyboard flag set or clear.
  hooks.calc_code_for_char = [](char32_t c) -> unsigned { return c == 0xE9 ? 0xE60A : c == '=' ? '=' : 0; };
  key_set_typing_hooks(hooks);
  for (bool keyboard : {true, false}) {
    key_flush();
    TypingFlags f;
    f.keyboard = keyboard;
    key_type_char(0xE9, f);     // é
    key_type_char(0x20AC, f);   // € without a code here: ignored
    key_type_char('=', f);
    auto e = key_queue_snapshot();
    ASSERT_EQ(e.size(), 2u) << keyboard;
    EXPECT_EQ(e[0].code, 0xE60A);
    EXPECT_EQ(e[0].column, -1);
    EXPECT_EQ(e[1].code, '=');
  }
  key_set_typing_hooks(TypingHooks{});
}
}  // namespace

namespace {
class TypedBacklogTest : public KeyQueueTest {};

TEST_F(TypedBacklogTest, PcKeysBeyondTheQueueWaitAndArriveInOrder) {
  // With a queue of 20, n is 35. Together with EXE that makes 36 accepted keys: 20 in the queue
  // and 16 in the backlog.
  const uint32_t n = kKeyQueueSize + 15;
  // Each character gets its own code, counting up from '!', so a swapped or lost key shows at
  // once.
  for (uint32_t i = 0; i < n; ++i) EXPECT_EQ(key_post_typed(-1, -1, static_cast<uint16_t>('!' + i), 1), 1u);
  EXPECT_EQ(key_post_typed(2, 1, 0, 1), 1u);  // EXE pressed on the PC keyboard: behind the characters
  EXPECT_EQ(key_queue_count(), kKeyQueueSize);
  EXPECT_EQ(key_typed_backlog(), n + 1 - kKeyQueueSize);
  // A click finds the queue full: the calculator's rule drops it.
  EXPECT_EQ(key_post_matrix(3, 2, 0, 1), 0u);
  for (uint32_t i = 0; i < n; ++i) {
    int32_t column = 0, row = 0;
    uint16_t code = 0;
    key_bridge_wait(&column, &row, &code);
    ASSERT_EQ(column, -1) << i;
    ASSERT_EQ(code, '!' + i) << i;
    // Each wait frees a slot that the backlog fills at once: the count stays at 20 up to i = 15,
    // then falls to 19 at i = 16. At the last character one event is left, the EXE.
    EXPECT_EQ(key_queue_count(), std::min<uint32_t>(kKeyQueueSize, n - i)) << "refilled as a slot frees";
  }
  int32_t column = 0, row = 0;
  uint16_t code = 0;
  key_bridge_wait(&column, &row, &code);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(g_held_column, 2) << "the held key is the last key that reached the queue";
  EXPECT_EQ(key_typed_backlog(), 0u);
}

TEST_F(TypedBacklogTest, FlushAndGetkeyTakeTheBacklogWithTheQueue) {
  for (uint32_t i = 0; i < kKeyQueueSize + 3; ++i) key_post_typed(-1, -1, 'a', 0);
  key_post_typed(7, 6, 'G', 0);
  int32_t column = 0, row = 0;
  // Taking the newest key also discards all the older ones, in the queue and in the backlog.
  ASSERT_TRUE(key_take_newest(&column, &row));
  EXPECT_EQ(column, 7) << "the newest key is the backlog's last";
  EXPECT_EQ(row, 6);
  EXPECT_EQ(key_queue_count() + key_typed_backlog(), 0u);
  for (uint32_t i = 0; i < kKeyQueueSize + 3; ++i) key_post_typed(-1, -1, 'a', 0);
  key_flush();  // a running script drops what is typed, waiting or not
  EXPECT_EQ(key_queue_count() + key_typed_backlog(), 0u);
  // Typing resumes straight into the queue.
  EXPECT_EQ(key_post_typed(-1, -1, 'b', 0), 1u);
  EXPECT_EQ(key_queue_count(), 1u);
}

TEST_F(TypedBacklogTest, AFullBacklogRefusesTheCharacter) {
  for (uint32_t i = 0; i < kKeyQueueSize + kKeyTypedBacklogSize; ++i) ASSERT_EQ(key_post_typed(-1, -1, 'a', 0), 1u);
  EXPECT_EQ(key_post_typed(-1, -1, 'a', 0), 0u);
  // False tells the caller that a character was lost for want of room; a control character is
  // never reported that way.
  EXPECT_FALSE(key_type_char('a', TypingFlags{}));
  EXPECT_TRUE(key_type_char('\r', TypingFlags{})) << "a control character is no refused character";
}
}  // namespace
