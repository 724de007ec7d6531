// What the test screens share: the EXIT wait, the decimal text and the
// number input with its hex-digit keys.
#include <cstring>

#include "firmware/expr/entry/expr_evaluate_text.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/number/work/num_work.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/testmenu/varmgr/varmgr.h"

namespace {
// Reads a number from the keys by editing a line of text and evaluating it as an expression. The
// base mode in the shared SETUP record is switched for a hex input and must stay so until the
// evaluation is done, then the old mode goes back. Cancelling and a result that is no real number
// both give 0, so a caller cannot tell them from a typed zero. The EXIT wait and the decimal text
// stand apart from this and keep no state.
constexpr uint8_t kBaseHex = 15;
constexpr int kLineY = 96, kFirstColumn = 1, kLastColumn = 21;
constexpr int kCapacity = 40;
constexpr int kEvalScalar = 2;
constexpr char kRule[] = "--------------------";

// Keys of the hex input: the key, then the digit code 26-31 it gives.
struct HexKey {
  uint32_t code;
  // What key_read returned along with the code. Both must match, since a key and a character can
  // have the same number; the first entry is a key, the other five are characters.
  uint32_t is_char;
  uint32_t digit;
};
constexpr HexKey kHexKeys[] = {
    {KEY_XTHETAT, 0, 26}, {149, 1, 27}, {133, 1, 28}, {129, 1, 29}, {130, 1, 30}, {131, 1, 31},
};

int32_t evaluate(const char* text) {
  CalcValue v{};
  const char* at = text;
  if (!expr_evaluate(&at, v.b, kEvalScalar)) return 0;
  // Anything but a scalar with the top bit of its first byte clear is turned down before the bytes
  // are taken as a BcdReal.
  if (val_kind(v.b) != ValKind::Scalar || (v.b[0] & 0x80)) return 0;
  BcdReal real;
  std::memcpy(real.bytes, v.b, sizeof real.bytes);
  BcdWork w;
  num_to_work(&real, &w);
  int32_t out = 0;
  return num_work_to_int32(&w, &out) == 0 ? out : 0;
}

int draw_line(const char* buf, int scroll, int cursor) {
  return input_draw_line(0, buf, scroll, cursor, 0, kFirstColumn, kLineY, kLastColumn, 1, 2, 0);
}

int32_t read_value() {
  // The zeroed buffer is already an empty, terminated text for the first drawing.
  char buf[kCapacity + 2] = {};
  int cursor = 0, scroll = draw_line(buf, 0, 0);
  for (;;) {
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    // This test comes before the key branches because the digit 26 arrives as a key, not as a
    // character.
    if (uint32_t ch = test_input_char(code, is_char)) {
      cursor = input_put_char(cursor, buf, kCapacity, ch);
    } else if (is_char) {
      continue;
    } else if (code == KEY_AC || code == KEY_LEFT || code == KEY_RIGHT || code == KEY_DEL) {
      // AC edits the line here, although it leaves the other test screens.
      input_cursor_keys(&cursor, code, &scroll, buf, kCapacity + 1, kFirstColumn, kLineY, 1, kLastColumn - 1, 2, 0);
    } else if (code == KEY_EXE && buf[0]) {
      // EXE on an empty line does not get here; it falls to the last branch and the input goes on
      // waiting.
      return evaluate(buf);
    } else if (code == KEY_EXIT || code == KEY_QUIT) {
      disp_cursor_off();
      return 0;
    } else {
      continue;
    }
    scroll = draw_line(buf, scroll, cursor);
  }
}
}  // namespace

bool test_leave_key(uint32_t code) { return code == KEY_EXIT || code == KEY_AC || code == KEY_QUIT; }

void test_wait_exit() {
  for (;;) {
    uint32_t code = 0;
    if (!key_read(&code, 0, nullptr) && test_leave_key(code)) return;
  }
}

char* test_format_int(int32_t value, char* out) {
  // Built from the unsigned magnitude so that INT32_MIN has its digits too.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char digits[12];
  int n = 0;
  do {
    // Digits come out lowest first and are turned round below: -120 is stored as 0, 2, 1 and
    // written as -, 1, 2, 0. The loop runs at least once, so 0 gives one digit.
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  char* p = out;
  if (value < 0) *p++ = '-';
  while (n) *p++ = digits[--n];
  *p = 0;
  return out;
}

uint32_t test_input_char(uint32_t code, uint32_t is_char) {
  for (const HexKey& k : kHexKeys)
    if (k.code == code && k.is_char == is_char) return k.digit;
  if (!is_char) return 0;
  if (code >= '0' && code <= '9') return code;
  // Digit codes that arrive as characters pass unchanged; 26 is not among them and comes only from
  // the table.
  if (code >= 27 && code <= 31) return code;
  return 0;
}

int32_t test_input_value(const char* prompt, int hex) {
  disp_clear_work_area(7);
  const char* rows[3] = {kRule, prompt, kRule};
  for (int r = 0; r < 3; ++r) {
    disp_set_cursor(0, r);
    disp_print_line(rows[r]);
  }
  const uint8_t base = g_setup_record[SETUP_BASE_MODE];
  if (hex) g_setup_record[SETUP_BASE_MODE] = kBaseHex;
  const int32_t value = read_value();
  // Both the EXE and the cancel path of read_value return to this point, so the old mode is put
  // back either way.
  g_setup_record[SETUP_BASE_MODE] = base;
  return value;
}
