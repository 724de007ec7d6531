// key_read and its steps, in the order the reader takes them.
#include "firmware/kernel/keys/key_read.h"

#include <cstring>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_tables.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"

// Place in the hidden key sequence: 0 to 3 count matched keys, 4 is a run of plain SHIFTs, 255
// means the listing is open.
uint8_t g_key_hidden_state = 0;
uint32_t g_key_last_char = 0;
uint32_t g_key_last_ctrl = 0;
// Holds a context number plus 1, so 0 means that no context takes blink ticks. g_key_drop_closes
// is coded the same way.
uint8_t g_key_tick_reader = 0;
// Good for one read: key_read clears it on entry, so a screen that takes drops must set it before
// each read.
uint8_t g_key_drop_reader = 0;
uint8_t g_key_drop_closes = 0;

namespace {
bool is_alpha_state(uint8_t s) {
  return s == SHIFT_ALPHA || s == SHIFT_ALPHA_LOWER || s == SHIFT_ALPHA_LOCK || s == SHIFT_ALPHA_LOWER_LOCK;
}
bool is_lock_state(uint8_t s) { return s == SHIFT_ALPHA_LOCK || s == SHIFT_ALPHA_LOWER_LOCK; }
bool known_state(uint8_t s) {
  return s == SHIFT_NONE || s == SHIFT_SHIFT || s == SHIFT_CLIP || is_alpha_state(s);
}
// A drop began while a popup over the text had the keys: every read up to
// the text's own answers EXIT, that read the drop's start. A screen that
// never gets there (the popup's owner was left) stops the EXITs after a few.
bool g_drop_begun = false;
int g_drop_exits = 0;
constexpr int kDropExitsMax = 8;

bool is_drop_frame(uint32_t code, uint32_t result) {
  return result == 0 && (code == KEY_DROP_BEGIN || code == KEY_DROP_END);
}

bool top_in(int32_t first, int32_t last) {
  int32_t top = fkey_top_menu();
  return top >= first && top <= last;
}

// Step 4: the labels of the menu that shows.
void publish_labels() {
  int32_t top = fkey_top_menu();
  // With no menu open the labels come from the level's base menu; with no record for that either,
  // all six become 0.
  int32_t id = top < 0 ? fkey_level_base() : top;
  if (top < 0) std::memset(g_fkey_published, 0, sizeof g_fkey_published);
  const FkeyMenu* m = fkey_menu_record(id);
  for (int i = 0; i < 6; ++i) g_fkey_published[i] = m ? m->entry[i].label : 0;
}

// Steps 5-7: the next event as a code; false for an event that is ignored.
bool next_code(uint32_t& code, uint32_t& result, uint8_t* aux) {
  int32_t column, row;
  uint16_t raw;
  key_bridge_wait(&column, &row, &raw);
  // Rows and columns from 1 up name a matrix key. A negative row or column marks an event that
  // brings its finished code in raw, and a 0 in either, with no negative, is ignored.
  if (row < -4 || row > 12 || column < -4 || column > 7) return false;
  if (aux) *aux = 0;
  if (row < 0 || column < 0) {
    // A blink tick left in the queue after its selection ended is dropped.
    if (raw == KEY_BLINK_TICK && g_key_tick_reader != g_kern_context + 1) return false;
    code = raw;
    // Rows -1 and -3 deliver characters; other events of this kind are control codes.
    result = (row == -1 || row == -3) ? 1 : 0;
    return true;
  }
  if (row == 0 || column == 0) return false;
  uint32_t index = key_index_of(column, row);
  if (index == kNoKey) return false;
  // The character table is asked first; a 0 there sends the key to the control table.
  if (int32_t ch = key_char_code(index)) {
    code = static_cast<uint32_t>(ch);
    result = 1;
  } else {
    code = static_cast<uint32_t>(key_ctrl_code(index));
    result = 0;
  }
  return true;
}

// Step 8: SHIFT, SHIFT+OPTN, SHIFT, SHIFT opens the add-in listing.
void hidden_sequence(uint32_t code, uint32_t result) {
  bool shift = result == 0 && code == KEY_SHIFT;
  bool shift_optn = result == 0 && code == KEY_SHIFT_OPTN;
  // SHIFT, SHIFT+OPTN, SHIFT moves the state 0, 1, 2, 3, and the next SHIFT opens the listing. Two
  // plain SHIFTs in a row lead to 4, which holds until another key, so SHIFT, SHIFT, SHIFT+OPTN
  // does not count as a start.
  switch (g_key_hidden_state) {
    case 0:
    case 2: g_key_hidden_state = shift ? g_key_hidden_state + 1 : 0; break;
    case 1: g_key_hidden_state = shift_optn ? 2 : shift ? 4 : 0; break;
    case 3:
      if (shift) {
        // The listing may read keys itself. With 255 here such a read falls to the default case
        // and resets, instead of matching case 3 and opening the listing again.
        g_key_hidden_state = 255;
        if (g_key_hooks.var_addin_list) g_key_hooks.var_addin_list();
        // This same SHIFT still goes through shift_machine, which turns SHIFT_SHIFT into
        // SHIFT_NONE; the sequence therefore ends with no shift pending.
        if (setup_shift_state() != SHIFT_SHIFT) setup_set_shift_state(SHIFT_SHIFT);
      }
      g_key_hidden_state = 0;
      break;
    case 4: g_key_hidden_state = shift ? 4 : 0; break;
    default: g_key_hidden_state = 0; break;
  }
}

// Step 9: the ShiftState machine; may turn ALPHA-lock EXE into the test code.
void shift_machine(uint32_t& code, uint32_t result) {
  uint8_t s = setup_shift_state();
  if (!known_state(s)) return;
  // An ordinary key uses up a one-time SHIFT or ALPHA but keeps a lock: after SHIFT_ALPHA a letter
  // leads to SHIFT_NONE, after SHIFT_ALPHA_LOCK the state stays.
  uint8_t lock_keep = is_lock_state(s) ? s : static_cast<uint8_t>(SHIFT_NONE);
  uint8_t next = lock_keep;
  bool ctrl = result == 0;
  if (ctrl && code == KEY_SHIFT) {
    // SHIFT replaces a lock and does not remember it, so the ordinary key after it leads to
    // SHIFT_NONE, not back to the lock.
    next = s == SHIFT_SHIFT ? SHIFT_NONE : SHIFT_SHIFT;
  } else if (ctrl && code == KEY_ALPHA) {
    // From none or CLIP this gives one letter, after SHIFT it gives the lock, and from any ALPHA
    // state it switches letters off.
    next = s == SHIFT_NONE || s == SHIFT_CLIP ? SHIFT_ALPHA : s == SHIFT_SHIFT ? SHIFT_ALPHA_LOCK : SHIFT_NONE;
  } else if (ctrl && code == KEY_CLIP_TOGGLE) {
    next = s == SHIFT_CLIP ? SHIFT_NONE : SHIFT_CLIP;
  } else if (ctrl && code == KEY_CLIP) {
    bool allowed = !(g_fkey_family_disable & FKEY_OFF_CLIP) && kglue_cursor_shown();
    // A refused CLIP still ends the present state, a lock included.
    next = s == SHIFT_CLIP || !allowed ? SHIFT_NONE : SHIFT_CLIP;
  } else if (ctrl && code >= KEY_CLIP_UP && code <= KEY_CLIP_DOWN) {
    // Moving the selection keeps CLIP on. The test needs the CLIP arrow codes to lie in one
    // unbroken range.
    next = s == SHIFT_CLIP ? static_cast<uint8_t>(SHIFT_CLIP) : lock_keep;
  } else if (ctrl && (code == KEY_EXIT || code == KEY_EXE || code == KEY_AC)) {
    next = SHIFT_NONE;
  } else if (ctrl && code == KEY_ALPHA_EXE) {
    // The gate is asked only under a lock. When it agrees, the new code is acted on in step 10 of
    // key_read; otherwise the key becomes a plain EXE there.
    if (is_lock_state(s) && g_key_hooks.test_mode_gate && g_key_hooks.test_mode_gate()) code = KEY_TEST;
    next = SHIFT_NONE;
  }
  if (next != s) setup_set_shift_state(next);
}

// Step 13: menus that follow the shift state.
void follow_shift(uint32_t code, uint32_t result) {
  // Read again here, because the menu step before may have changed the state, as COPY does.
  uint8_t s = setup_shift_state();
  uint16_t off = g_fkey_family_disable;
  if (s != SHIFT_CLIP && top_in(FKEY_CLIP_FIRST, FKEY_CLIP_LAST)) fkey_pop_menu();
  if (s == SHIFT_SHIFT) {
    if (!top_in(FKEY_SHIFT_FIRST, FKEY_SHIFT_LAST)) {
      fkey_pop_alpha();
      if (!(off & FKEY_OFF_SHIFT) && fkey_family_has_entries(FAM_SHIFT, FKEY_SHIFT_FIRST))
        fkey_push_menu(FKEY_SHIFT_FIRST);
    } else if (result == 0 && code == KEY_SHIFT && !(off & FKEY_OFF_SHIFT) &&
               fkey_family_has_entries(FAM_SHIFT, FKEY_SHIFT_FIRST)) {
      // A SHIFT submenu can stay open after the state falls to none, since only the first SHIFT
      // menu is popped with it. A new SHIFT press then brings the first menu back on top.
      fkey_push_menu(FKEY_SHIFT_FIRST);
    }
  } else if (fkey_top_menu() == FKEY_SHIFT_FIRST && !(code == ' ' && kern_is_current_app("@GEOM"))) {
    // A space typed in "@GEOM" is the exception and leaves the menu open.
    fkey_pop_menu();
  }
  if (is_alpha_state(s)) {
    if (!top_in(FKEY_ALPHA_FIRST, FKEY_ALPHA_LAST) && !(off & FKEY_OFF_ALPHA) &&
        fkey_family_has_entries(FAM_ALPHA, FKEY_ALPHA_FIRST))
      fkey_push_menu(FKEY_ALPHA_FIRST);
  } else if (fkey_top_menu() == FKEY_ALPHA_FIRST) {
    fkey_pop_menu();
  }
}

// Steps 12 and 13: the function-key menus.
void menu_keys(uint32_t& code, uint32_t& result, uint8_t flags) {
  // Characters and locked menus skip all of this, but follow_shift below still runs for them.
  if (result == 0 && fkey_lock_get() == 0) {
    uint16_t off = g_fkey_family_disable;
    if (code >= KEY_F1 && code <= KEY_F6) {
      int place = static_cast<int>(code - KEY_F1);
      g_fkey_last_label = 0;
      int32_t top = fkey_top_menu();
      int32_t id = fkey_current_menu();
      FkeyMenu m;
      // m is a local copy, so e stays valid while the switch pushes and pops menus. A place
      // without a label leaves the F-key code for the caller.
      if (fkey_get_menu(id, &m) && m.entry[place].label != 0) {
        const FkeyEntry& e = m.entry[place];
        g_fkey_last_label = e.label;
        switch (e.action) {
          case FKEY_SUBMENU:
            // Clearing the level first keeps submenus from piling up: the chosen one lies over the
            // first SHIFT menu at most.
            if (top == FKEY_SHIFT_FIRST) {
              fkey_clear_level();
              if (g_fkey_family_kind[FAM_SHIFT]) fkey_push_menu(FKEY_SHIFT_FIRST);
            }
            fkey_push_menu(static_cast<int32_t>(e.value));
            code = 0;
            break;
          case FKEY_CHAR:
            code = e.value;
            result = 1;
            break;
          case FKEY_CTRL:
            code = e.value;
            if (code == KEY_COPY) {
              setup_set_shift_state(SHIFT_NONE);
              // This removes the second CLIP menu; follow_shift then pops the CLIP menu below it,
              // as the state is no longer CLIP.
              if (fkey_top_menu() == FKEY_CLIP_FIRST + 1) fkey_pop_menu();
            }
            break;
          case FKEY_REPLACE:
            fkey_pop_menu();
            fkey_push_menu(static_cast<int32_t>(e.value));
            code = 0;
            break;
          default: break;
        }
      }
    } else if (code == KEY_CATALOG) {
      if (!(off & FKEY_OFF_CATALOG)) {
        // Bit 2 of the flags selects mode 1. A CATALOG left without a choice gives code 0 with
        // result 0, so the caller sees no key.
        uint32_t chosen = g_key_hooks.catalog_run ? g_key_hooks.catalog_run((flags & 4) ? 1 : 0) : 0;
        code = chosen;
        if (chosen) result = 1;
      }
    } else if (code == KEY_OPTN || code == KEY_VARS || code == KEY_PRGM) {
      uint16_t bit = code == KEY_OPTN ? FKEY_OFF_OPTN : code == KEY_VARS ? FKEY_OFF_VARS : FKEY_OFF_PRGM;
      int family = code == KEY_OPTN ? FAM_OPTN : code == KEY_VARS ? FAM_VARS : FAM_PRGM;
      int32_t id = code == KEY_OPTN ? FKEY_OPTN_FIRST : code == KEY_VARS ? FKEY_VARS_FIRST : FKEY_PRGM_FIRST;
      if (!(off & bit) && fkey_family_has_entries(family, id)) {
        // The code is not cleared, so the caller still receives OPTN, VARS or PRGM after the menu
        // has opened.
        fkey_clear_level();
        fkey_push_menu(id);
      }
    } else if (code == KEY_CLIP) {
      if (!(off & FKEY_OFF_CLIP) && kglue_cursor_shown()) key_clip_menu_show();
    } else if (code == KEY_EXIT && !g_kern_menu_flag) {
      int32_t popped = fkey_pop_sub_menu();
      // An EXIT that closed a submenu is used up and reads as 0, so the screen does not leave as
      // well. With nothing to pop it reaches the caller.
      if (popped != 0 && popped != kFkeyEnd && popped != kFkeyMarker) code = 0;
    }
  }

  follow_shift(code, result);
}
}  // namespace

void key_prelude() {
  if (g_sbar_dirty) sbar_redraw();
  // The request is applied once and then cleared: 0x8011 gives full colour with pen 0, 0x8010 full
  // colour with pen 7.
  if (g_kern_colour_request & 0x8000) {
    g_kern_full_colour = (g_kern_colour_request & 0x10) ? 1 : 0;
    kglue_set_colour_mode(g_kern_full_colour);
    kglue_set_pen_colour((g_kern_colour_request & 1) ? 0 : 7);
    g_kern_colour_request = 0;
  }
  if (!g_video_memory) return;
  // The examination icon reaches the window but not the screen memory.
  uint16_t saved[22][16];
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 16; ++x) saved[y][x] = kglue_read_pixel(343 + x, y);
  sbar_draw_exam_icon();
  // The repaint must come between drawing the icon and putting the pixels back, or the window
  // would get the area without it.
  host_send_message(HM_REPAINT);
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 16; ++x) kglue_write_pixel(343 + x, y, saved[y][x]);
}

// Returns 1 for a character and 0 for a control code; code 0 with result 0 means the key was used
// up. Hooks run from here may read keys themselves, so shared key state can change during one
// call.
uint32_t key_read(uint32_t* code_out, uint8_t flags, uint8_t* aux) {
  // The frame of a drop reaches this read alone, not the reads under it.
  const bool drop_reader = g_key_drop_reader != 0;
  g_key_drop_reader = 0;
  key_prelude();
  break_disarm();
  sbar_busy_arm();

  uint32_t code = 0, result = 0;
  for (;;) {
    // A pending drop answers at once, without waiting for an event, so a chain of popups closes
    // read by read.
    if (g_drop_begun) {
      code = KEY_DROP_BEGIN;
      result = 0;
      if (aux) *aux = 0;
    } else {
      do {
        publish_labels();
      } while (!next_code(code, result, aux));
    }
    if (!is_drop_frame(code, result)) break;
    if (drop_reader) {
      // The frame changes no shift state and opens no menu.
      g_drop_begun = false;
      g_key_last_char = 0;
      g_key_last_ctrl = code;
      if (code_out) *code_out = code;
      return 0;
    }
    // Eight reads get EXIT; the ninth fails this test, forgets the drop and waits for a real key.
    if (code == KEY_DROP_BEGIN && g_key_drop_closes == g_kern_context + 1 && g_drop_exits < kDropExitsMax) {
      if (!g_drop_begun) g_drop_exits = 0;
      g_drop_begun = true;
      ++g_drop_exits;
      // From here it is treated like a pressed EXIT: it ends the shift state and may be used up by
      // a submenu.
      code = KEY_EXIT;
      break;
    }
    g_drop_begun = false;  // no text takes this drop: its keys go where they go
  }

  // Must run before shift_machine, which would toggle the SHIFT state that the last step of the
  // sequence sets.
  hidden_sequence(code, result);
  shift_machine(code, result);

  // Step 10: rewrites.
  if (result == 0) {
    if (code == KEY_TEST) {
      if (host_exam_state == EXAM_ON) {
        if (g_key_hooks.popup_stack_guard) g_key_hooks.popup_stack_guard(0);
      } else if (g_key_hooks.test_mode_run) {
        g_key_hooks.test_mode_run();
      }
    } else if (code == KEY_ALPHA_EXE) {
      code = KEY_EXE;
    } else if (code == KEY_SET_SHIFT || code == KEY_SET_SHIFT_2) {
      setup_set_shift_state(SHIFT_SHIFT);
      if (code_out) *code_out = 0;
      // Leaves before the cursor and menu steps, so the open menus do not follow the new state yet
      // and the last-key words keep their values.
      return 0;
    } else if (code == KEY_INS) {
      // Switches between 1 and 2; any other stored value becomes 1.
      g_setup_record[SETUP_INSERT] = g_setup_record[SETUP_INSERT] == 1 ? 2 : 1;
    }
  }

  // Comes after the shift machine and the INS rewrite, so the cursor shows both changes.
  if (kglue_cursor_shown()) kglue_cursor_from_shift_keep();  // step 11
  menu_keys(code, result, flags);                           // steps 12-13

  // Step 14: the screen capture arrives as 30055, then 30056 behind everything.
  if (result == 0 && code == KEY_CAPTURE) {
    if (key_push_code(KEY_CAPTURE_DO, 2)) g_key_state_word = 0;
  } else if (result == 0 && code == KEY_CAPTURE_DO) {
    if (host_exam_state == EXAM_ON) {
      if (fkey_lock_get() == 0 && g_key_hooks.popup_stack_guard) g_key_hooks.popup_stack_guard(1);
    } else if (g_key_hooks.pict_capture_screen) {
      g_key_hooks.pict_capture_screen();
    }
  }

  // Step 15: the elapsed-time popup needs room on the stack for its save buffer.
  if (result == 0 && code == KEY_ALPHA_NEG && host_exam_state == EXAM_ON && host_region != REGION_FRANCE) {
    // Full colour asks for four times the room. When the stack is too short the popup is skipped
    // and the key still goes to the caller.
    int32_t need = g_kern_full_colour ? 122356 : 30589;
    if (kern_stack_free() > need && g_key_hooks.exam_elapsed_popup) g_key_hooks.exam_elapsed_popup();
  }

  // At most one of the two words is nonzero, so a reader can tell a character from a control code.
  g_key_last_char = result ? code : 0;
  g_key_last_ctrl = result ? 0 : code;
  if (code_out) *code_out = code;
  return result;
}

uint32_t key_read_plain(uint32_t* code) { return key_read(code, 0, nullptr); }

uint32_t key_xthetat_token() {
  switch (g_setup_record[SETUP_GRAPH_TYPE]) {
    case 1: return 0xCE;
    case 2: return 'T';
    default: return 0x90;
  }
}

// Passing a character result with code 0 means no SHIFT press is seen, so an open SHIFT submenu
// stays as it is.
void key_menus_follow_shift() { follow_shift(0, 1); }

void key_shift_menu_show() {
  // The entries are checked before the level is cleared, so an empty family leaves the open menus
  // alone.
  if (fkey_family_has_entries(FAM_SHIFT, FKEY_SHIFT_FIRST)) {
    fkey_clear_level();
    fkey_push_menu(FKEY_SHIFT_FIRST);
  }
}

void key_clip_menu_show() {
  if (fkey_family_has_entries(FAM_CLIP, FKEY_CLIP_FIRST)) {
    fkey_clear_level();
    fkey_push_menu(FKEY_CLIP_FIRST);
  }
}
