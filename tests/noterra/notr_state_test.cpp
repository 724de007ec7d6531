// The shared string tests, the cursor helpers and the packed settings byte.
#include <gtest/gtest.h>

#include <string>

#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"

namespace {
// Calls the notebook's string queries, cursor helpers and settings-bit accessors directly, without
// a fixture. The string queries get literal byte strings and are judged by their return value. The
// cursor helpers take no arguments: they read and write the global setup record and g_notr_state,
// so these tests set the entries they depend on before the call. The settings test works on a
// zeroed record of its own.
struct TextCase {
  const char* what;
  std::string text;
  int expected;
};

TEST(NotrStringTests, LinearTextAcceptsOnlyOneLineCharacters) {
  // Literals are split behind a hex escape when the next character is itself a hex digit: "\x0E"
  // and "A" written together would be read as one escape.
  const TextCase cases[] = {
      {"empty", "", 1},
      {"sum", "2+3", 1},
      {"letters and blanks", "ABC def XYZ", 1},
      {"engineering prefix and store arrow",
       "\x01\x0E"
       "A",
       1},
      {"negative sign",
       "\x87"
       "5",
       1},
      {"E5 and E6 pages", "\xE5\x41\xE6\xA2", 1},
      {"angle",
       "1\x7F\x54"
       "2",
       1},
      {"sin",
       "\x81"
       "2",
       0},
      {"fraction",
       "1\xBB"
       "2",
       0},
      {"line break",
       "A\x0D"
       "B",
       0},
      {"0x0C", "\x0C", 0},
      {"E7 page", "\xE7\x41", 0},
      {"other 7F code", "\x7F\x55", 0},
      {"F9 page", "\xF9\x20", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(notr_text_is_linear(c.text.c_str()), c.expected) << c.what;
}

// 0x1A alone is the digit A, but behind 0x7F it is the second half of a character, so the search
// has to step over pairs.
TEST(NotrStringTests, BaseNFindsHexDigitsAndPrefixes) {
  const TextCase cases[] = {
      {"hex digit A", "1\x1A", 1},
      {"hex digit F", "\x1F", 1},
      {"prefix",
       "\x84"
       "12",
       1},
      {"plain digits", "123", 0},
      {"empty", "", 0},
      {"second byte of a pair", "\x7F\x1A", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(notr_text_has_base_n(c.text.c_str()), c.expected) << c.what;
  EXPECT_EQ(notr_text_has_base_n(nullptr), 0);
}

TEST(NotrStringTests, CharIndexCountsTwoByteCharactersOnce) {
  const char* text =
      "A\x7F\x54"
      "B\xE6\xA2";
  // Offset 4 lies behind 'A', a pair and 'B': 3 characters. Offset 6 adds the second pair and
  // gives 4.
  const int expected[] = {0, 1, 1, 2, 3, 3, 4};  // offsets 0..6 (odd ones inside pairs count the pair)
  for (int offset : {0, 1, 3, 4, 6}) EXPECT_EQ(notr_char_index(text, offset), expected[offset]) << offset;
  EXPECT_EQ(notr_char_index(text, 50), 4);  // stops at the terminator
}

// The helper reads saved_shift and writes the setup record. A locked state swaps with the other
// locked state, so the lock outlives the change of case.
TEST(NotrCursor, ToggleAlphaCaseSwapsOnlyLetterStates) {
  const struct {
    uint8_t saved, expected;
  } cases[] = {{SHIFT_ALPHA, SHIFT_ALPHA_LOWER},
               {SHIFT_ALPHA_LOWER, SHIFT_ALPHA},
               {SHIFT_ALPHA_LOCK, SHIFT_ALPHA_LOWER_LOCK},
               {SHIFT_ALPHA_LOWER_LOCK, SHIFT_ALPHA_LOCK},
               {SHIFT_SHIFT, 77},
               {SHIFT_NONE, 77}};
  for (const auto& c : cases) {
    g_setup_record[SETUP_SHIFT_STATE] = 77;  // what other states leave alone
    g_notr_state.saved_shift = c.saved;
    notr_toggle_alpha_case();
    EXPECT_EQ(g_setup_record[SETUP_SHIFT_STATE], c.expected) << int{c.saved};
  }
}

TEST(NotrCursor, NormalCursorClearsShiftAndInserts) {
  g_setup_record[SETUP_SHIFT_STATE] = SHIFT_ALPHA_LOCK;
  g_setup_record[SETUP_INSERT] = 1;
  notr_cursor_normal();
  EXPECT_EQ(g_setup_record[SETUP_SHIFT_STATE], SHIFT_NONE);
  EXPECT_EQ(g_setup_record[SETUP_INSERT], 2);
}

TEST(NotrSetupBits, MasksShiftToTheirFields) {
  uint8_t record[kNotrAnswerRecordSize] = {};
  // Mask 24 covers bits 3 and 4, both set here, and gives 3, not 24; mask 128 gives 1.
  record[ANSWER_SETUP_BITS] = 0x98;  // 1001 1000
  const struct { uint8_t mask, expected; } cases[] = {{3, 0}, {4, 0}, {24, 3}, {32, 0}, {64, 0}, {128, 1}};
  for (const auto& c : cases) EXPECT_EQ(notr_get_setup_bits(record, c.mask), c.expected) << int{c.mask};
  record[ANSWER_SETUP_BITS] = 0x03;
  EXPECT_EQ(notr_get_setup_bits(record, 3), 3);  // bits 0-1 come back unshifted

  // The value is given unshifted: 2 under mask 24 is stored as 0x10, and 1 under mask 64 as 0x40.
  // The low bits 0x03 must survive both writes.
  notr_set_setup_bits(record, 24, 2);
  notr_set_setup_bits(record, 64, 1);
  EXPECT_EQ(record[ANSWER_SETUP_BITS], 0x03 | 0x10 | 0x40);
  notr_set_setup_bits(record, 24, 0);
  EXPECT_EQ(record[ANSWER_SETUP_BITS], 0x03 | 0x40);
}
}  // namespace
