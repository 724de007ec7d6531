/*
 * Draws the list rows and the function-key bar of the CATALOG's screens, and keeps what such a
 * screen covers. A screen calls catalog_cover before it draws and catalog_uncover with the same
 * record when it ends; calls may nest, and the inner one has to end first. In between, catalog_bar
 * overwrites the one shared bar record, whose earlier contents wait in the cover. The row
 * functions all come down to catalog_row, which turns rows and columns into pixels.
 */
#include "firmware/catalog/catalog_screen.h"

#include <cstring>

#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/tokens/token_text.h"
#include "host/core/heap.h"
#include "host/core/key_queue.h"

namespace {
// 192 rows at two bytes a pixel; the copies below start at kWorkTop, so what lies above the work
// area is not kept.
constexpr size_t kWorkAreaBytes = static_cast<size_t>(kScreenWidth) * 192 * 2;
// The copy of the first call; a call opened inside it keeps its own in a
// firmware-heap block (emptied at every application start).
uint8_t g_work_area[kWorkAreaBytes];
bool g_work_area_taken = false;
// The record the bar's menu id points at; each call gives back what it found.
FkeyMenu g_shown;
}  // namespace

void catalog_row(int row, int column, const char* text, bool reversed) {
  const int x = (column - 1) * 18;
  // Column 1 gives x 0 and leaves nothing to clear; column 2 gives x 18, so pixels 0 to 17 are
  // cleared here and, on a reversed row, inverted after the text.
  if (x > 0) disp_clear_rect(0, row * 24, x - 1, row * 24 + 23);
  disp_print_list_line(0, 0, text ? text : "", x, row * 24, reversed ? 1 : 0, 21);
  if (reversed && x > 0) disp_invert_rect(0, row * 24, x - 1, row * 24 + 23);
}

void catalog_text_row(int row, const MsgText& text, bool reversed) {
  MsgCodePageFont font(text.code_page);
  catalog_row(row, 1, text.text, reversed);
}

void catalog_message_row(int row, uint32_t message, bool reversed) {
  MsgText t{};
  msg_get(static_cast<int32_t>(message), &t);
  catalog_text_row(row, t, reversed);
}

void catalog_clear_work_area() { disp_clear_rect(0, 0, 383, 191); }

void catalog_bar(const FkeyMenu& menu) {
  // The bar is handed a pointer, so it gets the static record: a caller such as page_bar passes a
  // local that is gone once it returns.
  g_shown = menu;
  fkey_set_menu(kCatalogMenuId, &g_shown);
  fkey_draw_bar();
}

void catalog_token_text(char* out, uint32_t token, const char* display) {
  out[0] = ' ';
  if (display && display[0]) {
    str_copy_text(out + 1, kTokenTextSize - 1, display);
  } else {
    input_token_text(out + 1, token);
  }
}

uint32_t catalog_fkey_code(uint32_t is_char, uint32_t key) {
  if (is_char) return key >= 1 && key <= 6 ? key : 0;
  if (key >= KEY_F1 && key <= KEY_F6) {
    uint32_t place = key - KEY_F1 + 1;
    return place == 5 ? CATKEY_HISTORY : place == 6 ? CATKEY_CATEGORY : place;
  }
  return 0;
}

void catalog_cover(CatalogCover* cover) {
  cover->bar = g_shown;
  cover->area = nullptr;
  cover->shared_area = false;
  cover->system_code = g_kern_context == 0;
  if (cover->system_code || !g_video_memory) return;
  if (!g_work_area_taken) {
    cover->area = g_work_area;
    // shared_area marks the call that set the flag, so that a nested call does not release the
    // copy.
    cover->shared_area = g_work_area_taken = true;
  } else {
    cover->area = static_cast<uint8_t*>(host_heap_alloc(kWorkAreaBytes));
    // A full heap: the shared copy, lost to the waiting call.
    if (!cover->area) cover->area = g_work_area;
  }
  std::memcpy(cover->area, g_video_memory + kWorkTop * kScreenWidth * 2, kWorkAreaBytes);
}

void catalog_uncover(CatalogCover* cover) {
  if (cover->area && g_video_memory)
    std::memcpy(g_video_memory + kWorkTop * kScreenWidth * 2, cover->area, kWorkAreaBytes);
  // A block from the heap is freed, but the fallback to g_work_area is neither freed nor released,
  // since the waiting call still owns it.
  if (cover->shared_area)
    g_work_area_taken = false;
  else if (cover->area && cover->area != g_work_area)
    host_heap_free(cover->area);
  cover->area = nullptr;
  // The record needs its old contents back before the bar is drawn.
  g_shown = cover->bar;
  if (cover->system_code)
    catalog_queue_redraw();
  else
    fkey_draw_bar();
}

void catalog_covers_forget() { g_work_area_taken = false; }

void catalog_queue_redraw() {
  // key_push_code waits while the host writes and refuses a full queue.
  if (key_queue_count() < kKeyQueueSize) key_push_code(KEY_REDRAW, 2);
}
