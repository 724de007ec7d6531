#include "host/core/key_typing.h"

#include "host/core/key_queue.h"

namespace {
TypingHooks g_hooks;
}

void key_set_typing_hooks(const TypingHooks& hooks) { g_hooks = hooks; }

bool key_is_typed_char(uint32_t c) {
  static const uint16_t ranges[][2] = {
      {32, 64},   {91, 95},   {123, 126}, {128, 128}, {131, 131}, {133, 133}, {140, 140},
      {156, 156}, {161, 165}, {167, 167}, {169, 172}, {174, 174}, {177, 181}, {183, 183},
      {185, 185}, {187, 187}, {191, 255},
  };
  for (const auto& r : ranges)
    if (c >= r[0] && c <= r[1]) return true;
  return false;
}

bool key_letter_position(uint32_t c, int32_t* column, int32_t* row) {
  // Each row of the ALPHA letters starts at column 7 and runs to the right.
  struct Band { char first, last; int32_t row; };
  static const Band bands[] = {{'A', 'F', 7}, {'G', 'L', 6}, {'M', 'O', 5},
                               {'P', 'T', 4}, {'U', 'Y', 3}, {'Z', 'Z', 2}};
  for (const auto& b : bands) {
    if (c >= static_cast<uint32_t>(b.first) && c <= static_cast<uint32_t>(b.last)) {
      *column = 7 - static_cast<int32_t>(c - b.first);
      *row = b.row;
      return true;
    }
  }
  return false;
}

int view_post_event(int32_t column, int32_t row, uint16_t code, int kind, const TypingFlags& flags) {
  if (flags.eval_mode == 0) {
    key_post_matrix(column, row, code, 0);
  } else if (flags.eval_mode == 2 || (g_hooks.keylog_idle && g_hooks.keylog_idle())) {
    if (g_hooks.keylog_play_key) g_hooks.keylog_play_key(column, row, code, kind);
  }
  return 1;
}

namespace {
// The calculator's code of a typed character, 0 when it has none. Without
// the charset hook only the typed-character set of ASCII is known.
uint16_t calc_code(uint32_t c) {
  if (g_hooks.calc_code_for_char) return static_cast<uint16_t>(g_hooks.calc_code_for_char(c));
  return c < 0x80 && key_is_typed_char(c) ? static_cast<uint16_t>(c) : 0;
}

// Outside the evaluation modes a PC key waits in the typing backlog when
// the queue is full; the key-log tool paces its own modes.
bool post_typed(int32_t column, int32_t row, uint16_t code, uint32_t held, const TypingFlags& flags) {
  if (flags.eval_mode == 0) return key_post_typed(column, row, code, held) != 0;
  view_post_event(column, row, code, 0, flags);
  return true;
}
}  // namespace

namespace {
bool is_letter(uint32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

uint16_t key_typed_code(uint32_t c, const TypingFlags& flags) {
  if (c >= 'a' && c <= 'z' && flags.caps) c -= 32;
  return is_letter(c) ? static_cast<uint16_t>(c) : calc_code(c);
}

bool key_type_char(uint32_t c, const TypingFlags& flags) {
  if (!flags.keyboard && c != ' ' && g_hooks.face_key_for_char) {
    int number = g_hooks.face_key_for_char(c);
    if (number >= 0) {
      if (g_hooks.press_key_number) g_hooks.press_key_number(number);
      return true;
    }
  }
  const uint16_t code = key_typed_code(c, flags);
  if (is_letter(c)) {
    int32_t column, row;
    if (!flags.keyboard && key_letter_position(code, &column, &row)) return post_typed(column, row, code, 0, flags);
    return post_typed(-1, -1, code, 0, flags);
  }
  if (code) return post_typed(-1, -1, code, 1, flags);
  // Control characters (the text of Enter, Tab, Escape) are no characters.
  return c < 0x20 || c == 0x7F;
}
