// The editor's search: a line of up to 255 bytes looked for from the token
// under the cursor, then the found state, where EXE or SEARCH looks again.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/exam/exam.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/python/progedit/progedit.h"
#include "firmware/python/progedit/progedit_fmem.h"
#include "firmware/python/progedit/progedit_keys.h"
#include "firmware/python/progedit/progedit_menus.h"
#include "firmware/python/progedit/progedit_text.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int kLineY = 72, kCapacity = 255;

char g_line[kCapacity + 1];

constexpr uint32_t kMemoryToken = 0xF91B;

int poll_break() { return pedit_broken() ? 1 : 0; }

// Every position of a search polls the break key: -2 after a break (its
// box shown).
long find_polled(const std::string& text, size_t from, const std::string& needle) {
  break_arm();
  return pedit_find(text, from, needle, poll_break);
}

void draw_search_screen() {
  disp_clear_work_area(7);
  msg_print_xy(0, 0, MSG_SEARCH_TITLE, 0, 0, 0);
  msg_print_xy(0, 24, MSG_BLANK_248, 0, 0, 0);
  disp_print_xy(0, 48, "---------------------", 0, -1, 0x0000, 0xFFFF, 1);
  disp_print_xy(0, 96, "---------------------", 0, -1, 0x0000, 0xFFFF, 1);
}

bool line_takes(const PeditState& e, uint32_t* code) {
  if (*code == 0 || *code == KEY_PICT_NAME_QUEUED) return false;
  if (*code < 0x100 && pedit_is_newline(static_cast<uint8_t>(*code))) return false;
  if (e.base && (*code = pedit_base_filter(*code)) == 0) return false;
  return true;
}

// A picture's quoted name goes at the end of the line, as much as fits.
void append_paste_buffer(int* cursor) {
  const int used = str_length_n(g_line, sizeof g_line);
  const int n = str_length_n(g_paste_buffer, kPasteBufferSize);
  const int room = kCapacity - used;
  const int take = str_fit_length(g_paste_buffer, n, room);
  std::memcpy(g_line + used, g_paste_buffer, take);
  g_line[used + take] = 0;
  *cursor = used + take;
}

// After a match: EXE or SEARCH looks again from the next token; any other
// key goes back to the editor, handled there as usual.
uint32_t found_state(PeditState& e, const std::string& needle, PyListWindow* w) {
  fkey_open_level(kPeditMenuFound);
  uint32_t result = 0;
  for (bool done = false; !done;) {
    pedit_print_lines(e);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      if (code == KEY_PICT_NAME_QUEUED) continue;
      pedit_put_code(e, code);
      break;
    }
    if (uint32_t put = 0; pedit_shared_key(e, code, &put)) {
      if (!put) continue;
      pedit_put_code(e, put);
      break;
    }
    switch (code) {
      case KEY_EXE:
      case PEDIT_SEARCH_AGAIN: {
        size_t from = e.cursor < e.text.size() ? e.cursor + pedit_token_width(e.text, e.cursor) : e.text.size();
        long at = find_polled(e.text, from, needle);
        if (at >= 0) pedit_walk_to(e, static_cast<uint32_t>(at));
        done = at == -1;  // no further match: the cursor stays on the last one
        break;
      }
      case KEY_XTHETAT: pedit_put_code(e, e.base ? 0x1A : key_xthetat_token()); done = true; break;
      // The arrows select from the match, as the clip arrows do.
      case KEY_UP:
      case KEY_DOWN:
      case KEY_LEFT:
      case KEY_RIGHT:
        pedit_arrow(e, code, true);
        done = true;
        break;
      case KEY_DEL: pedit_delete(e); done = true; break;
      case KEY_QUIT:
        disp_clear_work_area(7);
        pylist_reload_from_first(*w, 1);
        result = KEY_QUIT;
        done = true;
        break;
      case KEY_CLIP:
        result = KEY_CLIP;
        done = true;
        break;
      default: done = true; break;
    }
  }
  fkey_close_level();
  return result;
}
}  // namespace

uint32_t pedit_search(PeditState& e, PyListWindow* w) {
  if (setup_shift_state() != SHIFT_NONE) setup_set_shift_state(SHIFT_NONE);
  fkey_open_level(e.base ? kPeditMenuBaseSearch : kPeditMenuSearch);
  std::memset(g_line, 0, sizeof g_line);
  int cursor = 0, scroll = 0;
  uint32_t result = kPyListNone;
  while (result == kPyListNone) {
    draw_search_screen();
    fkey_draw_bar();
    scroll = input_draw_line(0, g_line, scroll, cursor, cursor, 1, kLineY, 21, 0, 4, 0);
    disp_cursor_from_shift();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      if (line_takes(e, &code)) cursor = input_put_char(cursor, g_line, kCapacity, code);
      continue;
    }
    if (uint32_t put = 0; pedit_shared_key(e, code, &put)) {
      if (line_takes(e, &put)) cursor = input_put_char(cursor, g_line, kCapacity, put);
      continue;
    }
    switch (code) {
      case KEY_PASTE:
      case KEY_CLIP_LEFT:
      case KEY_CLIP_RIGHT:
        if (e.base) break;
        [[fallthrough]];
      case KEY_LEFT: case KEY_RIGHT: case KEY_DEL: case KEY_AC:
        input_cursor_keys(&cursor, code, &scroll, g_line, kCapacity, 1, kLineY, 0, 21, 4, 0);
        break;
      case KEY_FMEM:
      case KEY_FMEM_STORE: {
        uint32_t next = code;
        while (next == KEY_FMEM || next == KEY_FMEM_STORE)
          next = next == KEY_FMEM ? pedit_fmem_list() : pedit_fmem_store(g_line);
        if (next == kMemoryToken) cursor = input_put_char(cursor, g_line, kCapacity, next);
        break;
      }
      case KEY_FMEM_RECALL:
        break;
      case KEY_PICT_OPEN:
        if (host_exam_state == 1)
          popup_stack_guard(0);
        else if (pedit_insert_picture_name(e, 0))
          append_paste_buffer(&cursor);
        break;
      case KEY_XTHETAT: {
        uint32_t x = e.base ? 0x1A : key_xthetat_token();
        cursor = input_put_char(cursor, g_line, kCapacity, x);
        break;
      }
      case KEY_EXE: {
        if (!g_line[0]) break;
        // The typed tokens whole: Xmin's second byte 0 does not end them.
        std::string needle(g_line, str_length_n(g_line, sizeof g_line));
        long at = find_polled(e.text, e.cursor, needle);
        if (at < 0) {
          if (at == -1) err_show_box(ERR_NOT_FOUND, 1);
          break;
        }
        // A break during the walk keeps the editor as it was and the
        // search screen up.
        if (pedit_walk_to(e, static_cast<uint32_t>(at))) result = found_state(e, needle, w);
        break;
      }
      case KEY_EXIT: result = KEY_EXIT; break;
      case KEY_QUIT:
        disp_clear_work_area(7);
        pylist_reload_from_first(*w, 1);
        result = KEY_QUIT;
        break;
      default: break;
    }
  }
  fkey_close_level();
  return result;
}
