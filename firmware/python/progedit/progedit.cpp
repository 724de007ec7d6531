// The program editor: opening, the key loop and putting and deleting codes;
// every change goes into the program item at once.
#include "firmware/python/progedit/progedit.h"

#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/exam/exam.h"
#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/progedit/progedit_fmem.h"
#include "firmware/python/progedit/progedit_item.h"
#include "firmware/python/progedit/progedit_keys.h"
#include "firmware/python/progedit/progedit_menus.h"
#include "firmware/python/progedit/progedit_text.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "registry/error_codes.h"
#include "status_icons/status_icons.h"

PeditState g_pedit;

namespace {
constexpr uint8_t kBaseIntegerMode = 9;
constexpr uint32_t kMemoryToken = 0xF91B;

// A setting of 1 means overwriting here; every other value means inserting.
bool overwriting() { return g_setup_record[SETUP_INSERT] == 1; }

// Writes the item first and takes over the text, cursor and list size only once that has worked.
// After a failed write the editor still holds the old text, and the -1 makes a paste stop there.
int save(PeditState& e, const std::string& fresh, uint32_t cursor) {
  if (pedit_write(e.name, fresh) != 0) {
    err_show_box(ERR_MEMORY, 1);
    e.memory_error = true;
    return -1;
  }
  e.text = fresh;
  e.cursor = cursor;
  if (e.entry) e.entry->size = pedit_item_size(static_cast<uint32_t>(fresh.size()));
  return 0;
}

void build_family(int family, int16_t kind) {
  if (g_fkey_family_builders[family]) g_fkey_family_builders[family](kind);
}

// Base-mode programs get only the PRGM menus of the base-N language; others
// OPTN, SHIFT, VARS and PRGM as a program line takes them.
void open_menus(const PeditState& e) {
  pedit_install_menus();
  if (e.base) {
    build_family(FAM_PRGM, 3);
  } else {
    build_family(FAM_OPTN, 4);
    build_family(FAM_SHIFT, 10);
    build_family(FAM_VARS, 1);
    build_family(FAM_PRGM, 1);
  }
  fkey_open_level(e.base ? kPeditMenuBaseTop : kPeditMenuTop);
  g_fkey_family_disable = e.base ? 0xF3 : 0x40;
}
}  // namespace

// Token by token, so that a long walk can be broken off; a break puts the
// view back as it was.
bool pedit_walk_to(PeditState& e, uint32_t target) {
  const uint32_t cursor = e.cursor;
  const int top = e.top;
  break_arm();
  sbar_busy_show();
  // The second test ends the walk at the end of the text when the target lies beyond it. A target
  // inside a two-byte token is overshot: from 4 towards 5, the cursor stops at 6.
  while (e.cursor < target && e.cursor < e.text.size()) {
    if (pedit_broken()) {
      e.cursor = cursor;
      e.top = top;
      return false;
    }
    pedit_cursor_keys(e, KEY_RIGHT);
  }
  return true;
}

// Codes that are not listed pass unchanged, and a mapped one is exchanged: 0x95 comes out as 0x1B.
// On 0, pedit_put_code returns 0 without touching the text, which counts as success, so a paste
// goes on with its next code.
uint32_t pedit_base_filter(uint32_t code) {
  static const uint32_t kIgnored[] = {0x0F, '.', '[', ']', '{', '}', 0x86, 0x87, 0x8B, 0x91, 0x92, 0x93,
                                      0x96, 0x9B, 0xA5, 0xA8, 0xB5, 0xB8, 0xBB, 0xD0, 0x7F40, 0x7F50,
                                      0x7F51, 0x7F54, 0x7F84};
  for (uint32_t c : kIgnored)
    if (c == code) return 0;
  switch (code) {
    case 0x95: return 0x1B;
    case 0x85: return 0x1C;
    case 0x81: return 0x1D;
    case 0x82: return 0x1E;
    case 0x83: return 0x1F;
    default: return code;
  }
}

int pedit_put_code(PeditState& e, uint32_t code) {
  // During a selection a code only ends the selection; it is not put itself.
  if (e.selecting) {
    pedit_end_selection(e);
    return 0;
  }
  if (e.base && (code = pedit_base_filter(code)) == 0) return 0;
  // EXE while overwriting goes to the next line (or adds one at the end).
  if (pedit_is_newline(static_cast<uint8_t>(code)) && code < 0x100 && overwriting() && !e.pasting) {
    // Skips to the end of the line by whole tokens. With A, B, 0x0D, C and the cursor at 0 it
    // stops at 2; the newline there is then replaced by itself, so the text stays the same and the
    // cursor lands at 3.
    while (e.cursor < e.text.size() && !pedit_is_newline(static_cast<uint8_t>(e.text[e.cursor])))
      e.cursor += pedit_token_width(e.text, e.cursor);
    if (e.cursor < e.text.size()) code = static_cast<uint8_t>(e.text[e.cursor]);
  }
  std::string bytes;
  // A code above 0xFF is stored high byte first: 0xF91B becomes 0xF9, 0x1B and moves the cursor by
  // 2.
  if (code > 0xFF) bytes.push_back(static_cast<char>(code >> 8));
  bytes.push_back(static_cast<char>(code & 0xFF));
  std::string fresh = e.text;
  // The whole token goes, so a one-byte code over a two-byte token shortens the text by one byte.
  // At the end nothing is erased and the code is appended.
  if (overwriting() && e.cursor < fresh.size()) fresh.erase(e.cursor, pedit_token_width(fresh, e.cursor));
  fresh.insert(e.cursor, bytes);
  return save(e, fresh, e.cursor + static_cast<uint32_t>(bytes.size()));
}

// Returns the number of bytes removed; 0 covers an ended selection, nothing to delete and a failed
// write alike.
int pedit_delete(PeditState& e) {
  if (e.selecting) {
    pedit_end_selection(e);
    return 0;
  }
  if (e.text.empty()) return 0;
  uint32_t at = e.cursor;
  // With the text AB and the cursor at 2, the offset steps back to 1, B goes and the cursor ends
  // at 1. At offset 0 while inserting there is no token before, so nothing happens.
  if (!overwriting() || at >= e.text.size()) {
    if (at == 0) return 0;
    at = static_cast<uint32_t>(pedit_token_before(e.text, at));
  }
  int width = pedit_token_width(e.text, at);
  std::string fresh = e.text;
  fresh.erase(at, width);
  return save(e, fresh, at) == 0 ? width : 0;
}

// Left and right move by whole tokens, so that the cursor does not stop between the two bytes of
// one; at either end of the text it stays put.
void pedit_cursor_keys(PeditState& e, uint32_t key) {
  switch (key) {
    case KEY_LEFT:
      if (e.cursor > 0) e.cursor = static_cast<uint32_t>(pedit_token_before(e.text, e.cursor));
      break;
    case KEY_RIGHT:
      if (e.cursor < e.text.size()) e.cursor += pedit_token_width(e.text, e.cursor);
      break;
    case KEY_UP: e.cursor = pedit_row_step(e.text, e.cursor, -1); break;
    case KEY_DOWN: e.cursor = pedit_row_step(e.text, e.cursor, 1); break;
    default: break;
  }
}

void pedit_paste(PeditState& e, const char* source, uint32_t n) {
  if (!source) return;
  break_arm();
  sbar_busy_show();
  // Switches off the line skipping in pedit_put_code: when overwriting, a pasted newline then
  // replaces just the token under the cursor instead of jumping to the next line.
  e.pasting = true;
  std::string copy(source, n);  // the source may live in main memory
  for (size_t i = 0; i < copy.size();) {
    uint8_t b = static_cast<uint8_t>(copy[i]);
    uint32_t code = b == 0 ? ' ' : b;
    int width = 1;
    // A lead byte takes its follower along as one code; as the very last byte it has none and is
    // put alone.
    if (str_is_lead_byte(b) && i + 1 < copy.size()) {
      code = (code << 8) | static_cast<uint8_t>(copy[i + 1]);
      width = 2;
    }
    if (pedit_broken(&e) || pedit_put_code(e, code) != 0) break;
    i += width;
  }
  e.pasting = false;
}

void pyapp_program_editor(uint32_t start, PyListWindow* w) {
  if (!w || !w->selected) return;
  PeditState& e = g_pedit;
  // Clears the name's terminator too: the copy below fills only 8 of its 9 bytes.
  e = PeditState{};
  std::memcpy(e.name, w->selected->name, 8);
  e.entry = w->selected;
  uint8_t mode = 0;
  if (!pedit_read(e.name, &e.text, &mode)) {
    err_show_box(ERR_MEMORY, 1);
    return;
  }
  // From here on the caller's key set-up is changed, so it is saved for the end; the failed read
  // above returns before there is anything to undo.
  uint16_t family_disable = g_fkey_family_disable;
  int16_t contexts[FAM_COUNT];
  fkey_get_contexts(contexts);
  const FkeyMenu* saved[kPeditLastMenu - kPeditFirstMenu + 1];
  fkey_save_menus(kPeditFirstMenu, kPeditLastMenu, saved);
  g_kern_colour_request = 0x8000;
  sbar_clear_title(1);
  e.base = mode == 1;
  g_setup_record[SETUP_BASE_MODE] = e.base ? kBaseIntegerMode : 0;
  // The bar keeps the caller's colours: only its indicators change here.
  uint8_t c1 = 7, c2 = 7;
  disp_status_state(2, 0, &c1, &c2);
  const uint8_t kept[2] = {c1, c2};
  disp_status_state(3, e.base ? 0x303 : 3, &c1, &c2);
  if (e.base) g_sbar_app_icons[0] = {kIconBase.width, kIconBase.height, kIconBase.data, 1, 0};
  sbar_mark_dirty();
  open_menus(e);
  break_arm();
  sbar_busy_show();
  while (e.cursor < start && e.cursor < e.text.size()) pedit_cursor_keys(e, KEY_RIGHT);
  pedit_clear_shift();
  bool leave = false;
  uint32_t handed = 0;  // a code a step hands to the next pass
  while (!leave) {
    pedit_print_lines(e);
    disp_cursor_from_shift();
    // Taken before the key is read, so that EXE can put back the alpha lock that was on.
    uint8_t shift = setup_shift_state();
    uint32_t code = handed;
    handed = 0;
    // A handed code takes the place of a key. Otherwise a true result means a code for the text,
    // which is put at once, and false leaves a key code for the tests below.
    if (code == 0 && key_read(&code, 0, nullptr)) {
      if (code != KEY_PICT_NAME_QUEUED) pedit_put_code(e, code);
      continue;
    }
    if (uint32_t put = 0; pedit_shared_key(e, code, &put)) {
      if (put) pedit_put_code(e, put);
      continue;
    }
    if (code == kMemoryToken) {
      pedit_put_code(e, code);
      continue;
    }
    if (code >= KEY_CLIP_UP && code <= KEY_CLIP_DOWN) {
      if (!e.base) pedit_extend_selection(e, code);
      continue;
    }
    switch (code) {
        case KEY_EXE:
          if (shift == SHIFT_ALPHA_LOCK || shift == SHIFT_ALPHA_LOWER_LOCK) setup_set_shift_state(shift);
          pedit_put_code(e, 0x0D);
          break;
        case KEY_XTHETAT: pedit_put_code(e, e.base ? 0x1A : key_xthetat_token()); break;
        case KEY_EXIT:
          disp_clear_work_area(7);
          w->shown = w->selected;
          leave = true;
          break;
        case KEY_QUIT:
          disp_clear_work_area(7);
          pylist_reload_from_first(*w, 1);
          leave = true;
          break;
        case KEY_UP: case KEY_DOWN: case KEY_LEFT: case KEY_RIGHT:
          pedit_arrow(e, code);
          break;
        case KEY_DEL:
          pedit_delete(e);
          break;
        case KEY_COPY:
          if (!e.base) pedit_copy_selection(e), pedit_end_selection(e);
          break;
        case KEY_CUT:
          // The text is deleted only after a successful copy, so a cut that cannot be copied loses
          // nothing; the selection ends either way.
          if (!e.base && e.selecting && pedit_copy_selection(e) == 0) pedit_delete_selection(e);
          if (!e.base) pedit_end_selection(e);
          break;
        case KEY_PASTE:
          if (!e.base) {
            uint32_t n = 0;  // the text's own length: nothing behind it is read
            const char* text = var_clip_load_converted(&n);
            pedit_paste(e, text, n);
          }
          break;
        case PEDIT_SEARCH: {
          uint32_t answer = pedit_search(e, w);
          if (answer == KEY_QUIT) leave = true;
          // CLIP after a match starts a selection there with its own menu.
          if (answer == KEY_CLIP && fkey_top_menu() >= 0) {
            fkey_reset_to_base();
            fkey_push_menu(kPeditClipMenu);
          }
          break;
        }
        case PEDIT_TOP:
          e.cursor = 0;
          e.top = 0;
          pedit_clear_shift();
          break;
        case PEDIT_BOTTOM:
          pedit_walk_to(e, static_cast<uint32_t>(e.text.size()));
          pedit_clear_shift();
          break;
        case KEY_PICT_OPEN:
          if (host_exam_state == 1) popup_stack_guard(0);
          else pedit_insert_picture_name(e, 1);
          break;
        case KEY_FMEM:
        case KEY_FMEM_STORE:
        case KEY_FMEM_RECALL:
          // The next pass takes this code instead of reading a key. Choosing store in the list
          // hands on KEY_FMEM_STORE, a successful store hands back KEY_FMEM, and the list opens
          // again.
          handed = pedit_function_memory(e, code);
          break;
        default: break;
    }
  }
  g_cursor.on = 0;
  c1 = kept[0], c2 = kept[1];
  disp_status_state(3, disp_status_state(2, 0, nullptr, nullptr), &c1, &c2);
  sbar_mark_dirty();
  // The editor's level is closed before its menus are taken out of slots 20 to 107 and the
  // caller's go back in.
  fkey_close_level();
  fkey_set_contexts(contexts);
  fkey_restore_menus(kPeditFirstMenu, kPeditLastMenu, saved);
  g_fkey_family_disable = family_disable;
}
