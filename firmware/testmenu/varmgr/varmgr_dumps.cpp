// The viewer's byte and line dumps and the free-size popup. A dump reads
// only inside its block (the SETUP record, an item, the calculator RAM).
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/calcstring/fmt_hex4.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/testmenu/varmgr/varmgr.h"
#include "host/core/calc_ram.h"
#include "registry/error_codes.h"

namespace {
// Shows runs of bytes as hex text in a scrolling window, and the free main memory in a popup. Both
// dumps run the same window loop, which knows only a row count and a last top line and asks a
// callback for the text of each line. The callbacks check every byte against the run and its
// block, so a line outside them comes out empty and the loop needs no bounds of its own. A dump
// keeps no state after it returns.
constexpr int kByteRows = 8, kLineRows = 7, kLineBytes = 8;
constexpr int32_t kPopupX1 = 27, kPopupY1 = 9, kPopupX2 = 357, kPopupY2 = 153;
constexpr int kFreeDigitsLastColumn = 11;

// The offset counts from the start of the run, so it is held against the run's limit and, with the
// start added, against the block. With block 100, start 97 and limit 8, offsets 0 to 2 pass and
// offset 3 fails, because 97 + 3 is no longer below 100.
bool readable(const TestDump& d, int64_t offset) {
  return offset >= 0 && offset < d.limit && d.start + offset >= 0 && d.start + offset < d.block;
}

char* put_hex2(uint8_t value, char* out) {
  static const char kDigits[] = "0123456789ABCDEF";
  out[0] = kDigits[value >> 4];
  out[1] = kDigits[value & 15];
  return out + 2;
}

// "OOOO:" of an offset's low 16 bits.
char* put_offset(int64_t offset, char* out) {
  // The label counts from the start of the run, not of the block, and wraps after FFFF: offset
  // 65536 shows as 0000 again.
  fmt_hex4(static_cast<uint16_t>(offset & 0xFFFF), out);
  out[4] = ':';
  return out + 5;
}

// The dump's window loop: draw `rows` lines from top, move within 0..last.
template <typename LineText>
void dump_loop(int rows, int64_t last, LineText line_text) {
  int64_t top = 0;
  for (;;) {
    disp_clear_work_area(7);
    for (int r = 0; r < rows; ++r) {
      char text[32];
      // The longest line is five label characters, sixteen hex digits and the zero, 22 bytes in
      // all, so 32 are enough.
      line_text(top + r, text);
      disp_set_cursor(0, r);
      disp_print_line(text);
    }
    uint32_t code = 0;
    // A nonzero result marks a character, whose code must not be compared with the key codes
    // below.
    if (key_read(&code, 0, nullptr)) continue;
    if (test_leave_key(code)) return;
    if (code == KEY_DOWN && top < last) ++top;
    if (code == KEY_UP && top > 0) --top;
  }
}
}  // namespace

void test_byte_line(const TestDump& dump, int64_t offset, char* out) {
  out[0] = 0;
  if (!readable(dump, offset)) return;
  char* p = put_hex2(dump.base[dump.start + offset], put_offset(offset, out));
  *p = 0;
}

void test_eight_line(const TestDump& dump, int64_t line, char* out) {
  out[0] = 0;
  const int64_t first = line * kLineBytes;
  if (!readable(dump, first)) return;
  char* p = put_offset(first, out);
  for (int64_t k = first; k < first + kLineBytes && readable(dump, k); ++k) p = put_hex2(dump.base[dump.start + k], p);
  *p = 0;
}

// A run of 20 bytes gives 12, and that window shows bytes 12 to 19.
int64_t test_byte_dump_last_top(const TestDump& dump) { return dump.limit > kByteRows ? dump.limit - kByteRows : 0; }

int64_t test_line_dump_last_top(const TestDump& dump) {
  const int64_t last = dump.limit / kLineBytes + 1 - kLineRows;
  return last > 0 ? last : 0;
}

void test_byte_dump(const TestDump& dump) {
  dump_loop(kByteRows, test_byte_dump_last_top(dump), [&](int64_t i, char* out) { test_byte_line(dump, i, out); });
}

void test_line_dump(const TestDump& dump) {
  dump_loop(kLineRows, test_line_dump_last_top(dump), [&](int64_t i, char* out) { test_eight_line(dump, i, out); });
}

TestDump test_ram_dump(int32_t address) {
  // The typed number is an offset into the calculator RAM; past its end
  // there is nothing to show.
  const int64_t block = kCalcRamSize;
  // A negative address or one past the end gets limit 0, which makes every line of the dump empty.
  const int64_t limit = address >= 0 && address < block ? block - address : 0;
  return {g_calc_ram, block, address, limit};
}

void test_free_size_popup() {
  uint32_t free_bytes = 0;
  if (var_memory_usage(nullptr, nullptr, &free_bytes) != 0) {
    err_report(ERR_MEMORY);
    return;
  }
  const int pushed = popup_save_area(kPopupX1, kPopupY1, kPopupX2, kPopupY2);
  popup_draw_frame(kPopupX1, kPopupY1, kPopupX2, kPopupY2);
  disp_set_cursor(2, 1);
  disp_print_text("MEM Free Size");
  char digits[12];
  test_format_int(static_cast<int32_t>(free_bytes), digits);
  // Right-aligns the number by its length: five digits start at column 7 and end at column 11.
  disp_set_cursor(kFreeDigitsLastColumn + 1 - static_cast<int>(std::strlen(digits)), 2);  // ascii
  disp_print_text(digits);
  disp_set_cursor(5, 5);
  disp_print_text("Press:[EXIT]");
  test_wait_exit();
  // The area is closed only when popup_save_area reported one, so the two calls stay paired.
  if (pushed) popup_close();
}
