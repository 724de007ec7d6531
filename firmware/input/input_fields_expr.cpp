// The expression fields: a value typed as an expression and evaluated on
// EXE, with the four wrappers for a 12-byte real.
#include <cstring>

#include "firmware/expr/entry/expr_evaluate_text.h"
#include "firmware/input/input.h"
#include "firmware/input/input_glue.h"
#include "firmware/input/shown_value.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "registry/error_codes.h"

namespace {
// Runs a modal field: a start key opens the line, then keys are read until EXE accepts it or
// another key ends it. Field holds the cursor and scroll start between draws, and typed codes must
// pass kind_accepts, which takes the field's kind from the mode. EXE gives back the value first
// shown if its text is unchanged, else evaluates the text; after an error the loop goes on with
// the text kept. The wrappers go through edit_real, which widens a 12-byte real to the 24-byte
// value and narrows it again.
constexpr int kCapacity = kExprBufferSize - 1;
constexpr unsigned kTokenStore = 0x0E, kTokenAns = 0xC0, kTokenImaginaryUnit = 0x7F50;

enum ModeBits : int {
  MODE_NARROW = 1,      // ends at column 19 with a blank there
  MODE_CURSOR_CELL = 4, // evaluation kind 3
  MODE_TEXT_ONLY = 16,  // EXE accepts the text without evaluating it
  MODE_FULL_VALUE = 128 // complex results allowed; RIGHT formats the value fully
};

// Whether a field of the mode's kind takes a typed character code.
bool kind_accepts(int mode, unsigned code) {
  if (code >= '0' && code <= '9') return true;
  // The kind is the two mode bits above MODE_NARROW: modes 2 and 3 both give 1, mode 4 gives 2 and
  // mode 6 gives 3. Higher bits fall out of the remainder, so 130 is kind 1 too.
  switch ((mode / 2) % 4) {
    case 0: return false;
    case 1: return input_is_expr_key(code);
    // The imaginary unit is among the codes input_is_expr_key takes and has to be excluded here;
    // the store and Ans tokens are not, so they are added.
    case 2: return (input_is_expr_key(code) && code != kTokenImaginaryUnit) || code == kTokenStore || code == kTokenAns;
    default: return true;
  }
}

bool listed(const unsigned* end_keys, unsigned code) {
  for (const unsigned* k = end_keys; k && *k; ++k)
    if (*k == code) return true;
  return false;
}

struct Field {
  char* buf;
  int first, y, mode, brackets;
  int cursor = 0, scroll = 0;
  int last() const { return mode & MODE_NARROW ? 19 : 21; }
  void draw() {
    if (mode & MODE_NARROW) {
      disp_print_xy(18 * 18, y, " ", 0, -1, palette_colour(0), palette_colour(7), 1);
      scroll = input_draw_line(0, buf, scroll, cursor, 0, first, y, 19, 1, mode, brackets);
    } else {
      scroll = input_draw_line(0, buf, scroll, cursor, 0, first, y, 21, 0, mode, brackets);
    }
  }
  void put(unsigned code) {
    cursor = input_put_char(cursor, buf, kCapacity, code);
    draw();
  }
};
}  // namespace

int input_edit_expression(const char* prompt, unsigned* key, char* buf, int start, int column, int y,
                          uint8_t* value, int mode, const unsigned* end_keys, int brackets) {
  const uint16_t families = g_fkey_family_disable;
  InputCursorSave saved;
  input_save_cursor(&saved);
  g_fkey_family_disable = static_cast<uint16_t>(g_fkey_family_disable | FKEY_OFF_CLIP);
  // Each return below goes through leave, so the cursors and the disable word are put back as
  // found even when the start key is refused.
  auto leave = [&](int result) {
    input_restore_cursor(&saved);
    g_fkey_family_disable = families;
    return result;
  };

  if (column == -1) column = mode & MODE_NARROW ? 3 : 1;
  int first = column;
  if (prompt && *prompt) {
    int x = disp_print_xy(18 * (column - 1), y, prompt, 0, -1, palette_colour(0), palette_colour(7), 1);
    // A prompt that ends at pixel 54 puts the field at column 54 / 18 + 1 = 4.
    first = x / 18 + 1;
  }
  Field f{buf, first, y, mode, brackets};
  // The value RIGHT showed: EXE on its text unchanged gives it back.
  ShownValue shown{};
  const int kind = (mode / 2) % 4;
  unsigned code = *key;
  if (start) {
    // The start key is the first typed character.
    if (code >= 30000 || !kind_accepts(mode, code)) return leave(INPUT_BAD_START);
    buf[0] = 0;
    f.put(code);
  } else if (code == KEY_EXIT) {
    return leave(INPUT_EXIT);
  } else if (code == KEY_QUIT) {
    return leave(INPUT_QUIT);
  } else if (code == KEY_AC) {
    buf[0] = 0;
    f.draw();
  } else if (code == KEY_RIGHT) {
    // Kind 2 opens on the text already in buf; nothing is remembered in shown, so EXE evaluates
    // that text.
    if (kind != 2) {
      CalcValue given;
      std::memcpy(given.b, value, sizeof given.b);
      shown_value_fill(&shown, &given, buf, kCapacity, mode & MODE_FULL_VALUE ? ShownForm::Whole : ShownForm::RealPart);
    }
    f.draw();
  } else {
    return leave(INPUT_BAD_START);
  }

  for (;;) {
    uint32_t k = 0;
    uint32_t is_char = key_read(&k, 0, nullptr);
    if (is_char) {
      if (kind_accepts(mode, k)) f.put(k);
      continue;
    }
    switch (k) {
      case KEY_AC:
      case KEY_LEFT:
      case KEY_RIGHT:
      case KEY_DEL:
        // When narrow, the handler adds 1 to the column it gets, so last() - 1 = 18 redraws to 19.
        input_cursor_keys(&f.cursor, k, &f.scroll, buf, kCapacity, f.first, y, mode & MODE_NARROW, f.last() - 1,
                          mode, brackets);
        continue;
      case KEY_EXIT:
        return leave(INPUT_EXIT);
      case KEY_QUIT:
        return leave(INPUT_QUIT);
      case KEY_XTHETAT:
        if (kind == 1 || kind == 2) f.put(key_xthetat_token());
        continue;
      case KEY_EXE: {
        if (!buf[0]) continue;
        if (mode & MODE_TEXT_ONLY) return leave(INPUT_ACCEPTED);
        const char* p = buf;
        uint8_t result[24] = {};
        CalcValue kept;
        int ok = 1;
        if (shown_value_unchanged(&shown, buf, &kept))
          std::memcpy(result, kept.b, sizeof result);
        else
          ok = expr_evaluate(&p, result, mode & MODE_CURSOR_CELL ? 3 : 2);
        int stopped = static_cast<int>(p - buf);
        // Bit 0x80 of the first byte marks a complex result. Without MODE_FULL_VALUE it is
        // refused, and value stays as it came in.
        if (ok && ((mode & MODE_FULL_VALUE) || !(result[0] & 0x80))) {
          std::memcpy(value, result, 24);
          return leave(INPUT_ACCEPTED);
        }
        if (ok) {
          input_error_box(ERR_MUST_BE_REAL);
          f.cursor = stopped;
        } else {
          input_error_box((result[0] >> 4) == 0xF ? result[1] : ERR_NONE);
          // Steps back one whole character from where the evaluator stopped, so the cursor stays
          // on a character boundary; at 0 there is nothing to step over.
          f.cursor = stopped > 0 ? input_prev_char(buf, stopped) : 0;
        }
        f.draw();
        continue;
      }
      default:
        // Keys handled above never get here, so listing EXE or EXIT in end_keys has no effect.
        // *key is written only here; the other results leave the start key in it.
        if (listed(end_keys, k)) {
          *key = k;
          return leave(INPUT_END_KEY);
        }
        continue;
    }
  }
}

namespace {
int edit_real(int start, unsigned* key, int column, int y, const char* prompt, uint8_t* real12, int mode,
              char* typed = nullptr) {
  uint8_t value[24] = {};
  std::memcpy(value, real12, 12);
  char buf[kExprBufferSize] = {};
  const unsigned no_keys[1] = {0};
  int r = input_edit_expression(prompt, key, buf, start, column, y, value, mode, no_keys, 1);
  // Done for every result: value changes only on acceptance, so EXIT and QUIT write back the bytes
  // that came in.
  std::memcpy(real12, value, 12);
  if (typed) std::memcpy(typed, buf, kExprBufferSize);
  return r;
}
}  // namespace

int input_draw_prompt(const MsgText* prompt, int column, int y) {
  if (!prompt || !prompt->text[0]) return column;
  return msg_draw_text_xy(prompt, 18 * (column - 1), y) / 18 + 1;
}

// Mode 2 is kind 1, real results only, drawn to column 21; column -1 becomes 1.
int input_edit_real_row(int start, unsigned* key, int row, const char* prompt, uint8_t* real12) {
  return edit_real(start, key, -1, 24 * row - 24, prompt, real12, 2);
}

int input_edit_real_at(int start, unsigned* key, int column, int row, const char* prompt, uint8_t* real12) {
  return edit_real(start, key, column, 24 * row - 24, prompt, real12, 2);
}

int input_edit_real_at_typed(int start, unsigned* key, int column, int row, const char* prompt, uint8_t* real12,
                             char* typed) {
  return edit_real(start, key, column, 24 * row - 24, prompt, real12, 2, typed);
}

int input_edit_real_at_narrow(int start, unsigned* key, int column, int row, const char* prompt, uint8_t* real12) {
  return edit_real(start, key, column, 24 * row - 24, prompt, real12, 3);
}

// Mode 3 adds MODE_NARROW, so column -1 becomes 3; 96 is row 5, 24 * 5 - 24.
int input_edit_real_row5_narrow(int start, unsigned* key, const char* prompt, uint8_t* real12) {
  return edit_real(start, key, -1, 96, prompt, real12, 3);
}
