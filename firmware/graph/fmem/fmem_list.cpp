// The "== Function Memory ==" list: six memories a screen, their labels
// with subscript numbers and the first characters of each text.
#include <cstring>

#include "firmware/graph/fmem/fmem.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_state.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "firmware/tokens/token_text.h"
#include "host/core/calc_ram.h"
#include "registry/message_ids.h"

namespace {
// Draws a window of six consecutive memories and turns key presses into a result code for the
// caller. The key loop owns the first-row position and redraws the rows before each key read,
// while each row is built from a label followed by the shortened memory text. Storing, recalling
// and inserting are not done here: the loop only returns which of them was chosen. The cursor, the
// function-key lock and the status state are changed on entry and put back on the single way out.
constexpr int kTitleRight = 377;
constexpr uint16_t kListLock = 0x2000;
constexpr uint32_t kStatusList = 3;
constexpr size_t kShownBytes = 40;
constexpr int kShownColumns = 17;
constexpr uint8_t kSubscriptPage = 0xE5, kSubscriptZero = 0xD0;

// " f" + subscript k + ":" for k 1..9, "f" + two subscript digits + ":" above.
char* put_label(char* p, int k) {
  auto digit = [&p](int d) {
    *p++ = static_cast<char>(kSubscriptPage);
    *p++ = static_cast<char>(kSubscriptZero + d);
  };
  // The space keeps both label forms four columns wide, which leaves 17 of the 21 columns for the
  // text.
  if (k < 10) *p++ = ' ';
  *p++ = 'f';
  // For k = 12 the digits become E5 D1 and E5 D2, one two-byte character each.
  if (k >= 10) digit(k / 10);
  digit(k % 10);
  *p++ = ':';
  // No terminator is written: the caller continues the line at the returned position.
  return p;
}

// The first bytes of memory k (two-byte tokens whole), 0-terminated.
void memory_head(int k, char* out) {
  // A memory that does not exist yields an empty text, so its row shows the label alone.
  out[0] = 0;
  uint32_t size = 0;
  const uint32_t handle = var_fmem_find(static_cast<uint8_t>(k), &size);
  if (!handle) return;
  const char* text = static_cast<const char*>(hnd_to_ptr(handle));
  const size_t length = var_fmem_length(static_cast<uint8_t>(k));
  size_t n = 0;
  while (n < length && n < kShownBytes) {
    const size_t step = (str_is_lead_byte(static_cast<uint8_t>(text[n])) && n + 1 < length) ? 2 : 1;
    // With 39 bytes taken, a two-byte token would end at 41, so the copy stops at 39 instead of
    // splitting it.
    if (n + step > kShownBytes) break;
    n += step;
  }
  std::memcpy(out, text, n);
  out[n] = 0;
}
}  // namespace

void popup_func_memory_rows(int position) {
  for (int row = 1; row <= 6; ++row) {
    const int k = position + row - 1;
    char line[96];
    char* p = put_label(line, k);
    char head[kShownBytes + 1];
    memory_head(k, head);
    input_tokens_to_text(p, head, kShownColumns);
    disp_set_cursor(0, row);
    disp_print_field(line, 0, 21);
  }
}

int popup_func_memory_list(int position) {
  // Position 15 is the last that fills six rows, with memories 15 to 20; anything out of range
  // starts at 1.
  if (position < 1 || position > kFmemListLast) position = 1;
  CursorState cursor;
  disp_save_cursor(&cursor);
  uint8_t colour1 = 0, colour2 = 0;
  const uint32_t status = disp_status_state(2, 0, &colour1, &colour2);
  disp_status_state(3, kStatusList, &colour1, &colour2);
  fkey_lock_set(kListLock);
  disp_cursor_off();
  MsgText title;
  if (msg_get(MSG_FUNCTION_MEMORY_436, &title)) msg_draw_text_clipped(0, 0, kTitleRight, &title, 0, 0, -1);
  int result = 0;
  // Zero means stay in the list, which works because every result code is negative.
  while (result == 0) {
    popup_func_memory_rows(position);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;  // characters and tokens do nothing here
    switch (code) {
      case KEY_UP:
        position = position == 1 ? kFmemListLast : position - 1;
        break;
      case KEY_DOWN:
        position = position == kFmemListLast ? 1 : position + 1;
        break;
      case KEY_EXIT:
        result = FMEM_EXIT;
        break;
      case KEY_QUIT:
        result = FMEM_QUIT;
        break;
      case KEY_F1:
      case KEY_FMEM_STORE:
        result = FMEM_DO_STORE;
        break;
      case KEY_F2:
      case KEY_FMEM_RECALL:
        result = FMEM_DO_RECALL;
        break;
      case KEY_F3:
        result = FMEM_PUT_FN;
        break;
      default:
        break;
    }
  }
  disp_restore_cursor(&cursor);
  fkey_lock_clear(kListLock);
  disp_status_state(3, status, &colour1, &colour2);
  return result;
}

int popup_func_memory_list_keep(int position) {
  CursorState cursor;
  disp_save_cursor(&cursor);
  const int r = popup_func_memory_list(position);
  disp_restore_cursor(&cursor);
  return r;
}
