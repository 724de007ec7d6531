// The status record: the calculator's state as the evaluation link sends it.
// Built on the host thread while the firmware runs: the firmware's words are
// read once each, as they stand at that moment.
#include <atomic>
#include <cstring>
#include <mutex>

#include "firmware/kernel/helpqr/helpqr.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/testmode/eval_lock.h"
#include "firmware/testmode/evalstatus.h"
#include "host/core/host_screen.h"

uint8_t eval_status_buffer[kEvalStatusBufferSize] = {};
uint8_t g_edit_cursor_colour = 0;

namespace {
// A message goes out while its block without the zero fits in 656 bytes.
constexpr int kLastMessageLimit = 656;

uint8_t read_byte(uint8_t& b) { return std::atomic_ref<uint8_t>(b).load(std::memory_order_relaxed); }

void put_u16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}

void fill_cursor(uint8_t* rec) {
  if (g_cursor.on.load() != 1) return;  // off: position and size stay 0
  int32_t column = g_cursor.column.load(), row = g_cursor.row.load();
  if (g_cursor.pixel_mode.load() == 1) {
    put_u16(rec + 4, static_cast<uint32_t>(column));
    put_u16(rec + 6, static_cast<uint32_t>(row));
    rec[8] = static_cast<uint8_t>(g_cursor.px_height.load());
  } else {
    put_u16(rec + 4, static_cast<uint32_t>(column * 18));
    put_u16(rec + 6, static_cast<uint32_t>(row * 24));
    rec[8] = 22;
  }
}

void fill_head(uint8_t* rec) {
  std::memset(rec, 0, kEvalStatusHeadSize);
  rec[0] = 0x11;
  rec[1] = 0xFF;
  put_u16(rec + 2, kEvalStatusHeadSize);
  fill_cursor(rec);
  // SETUP byte 19 holds 0 Deg, 1 Rad, 2 Gra; the record counts them from 1.
  uint8_t angle = read_byte(g_setup_record[SETUP_ANGLE]);
  rec[9] = angle <= 2 ? angle + 1 : 0;
  rec[10] = read_byte(g_setup_record[SETUP_INSERT]) == 2 ? 0 : 1;
  uint8_t shift = read_byte(g_setup_record[SETUP_SHIFT_STATE]);
  rec[11] = shift == 1;
  rec[12] = shift == 4;
  rec[13] = shift == 132;
  rec[17] = shift == 8;
  rec[18] = shift == 136;
  rec[46] = read_byte(g_edit_cursor_colour);
  uint8_t depth = g_display_colour_mode.load();
  rec[47] = depth == 0 ? 3 : depth == 1 ? 16 : 0;
}

// Appends a block {type, 0xFF, u16 length} with the text and its zero.
int put_text_block(int at, uint8_t type, const char* text, int n, int length_field) {
  eval_status_buffer[at] = type;
  eval_status_buffer[at + 1] = 0xFF;
  put_u16(eval_status_buffer + at + 2, static_cast<uint32_t>(length_field));
  std::memcpy(eval_status_buffer + at + 4, text, static_cast<size_t>(n));
  eval_status_buffer[at + 4 + n] = 0;
  return at + n + 5;
}
}  // namespace

int test_build_status_record() {
  fill_head(eval_status_buffer);
  int total = kEvalStatusHeadSize;
  {
    std::lock_guard<std::mutex> lock(eval_last_message_lock());
    int n = str_length(eval_last_message);
    if (n + 4 <= kLastMessageLimit) total = put_text_block(total, 0x22, eval_last_message, n, n + 5);
  }
  // The help QR screen's query, while it shows.
  char qr[sizeof g_help_qr_query];
  for (size_t i = 0; i < sizeof qr; ++i) qr[i] = static_cast<char>(read_byte(reinterpret_cast<uint8_t&>(g_help_qr_query[i])));
  qr[sizeof qr - 1] = 0;
  int q = static_cast<int>(std::strlen(qr)) + 1;  // ascii: the help address
  if (q > 1 && total + q + 4 <= static_cast<int>(kEvalStatusSize))
    total = put_text_block(total, 0x33, qr, q - 1, q + 4);
  test_record_error_name(0);
  return total;
}
