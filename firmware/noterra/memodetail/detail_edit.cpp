// The detail editor's run: its own F-key menu and status title while it
// is up, the keys until EXE, EXIT or QUIT, the strip stored with its memo.
#include "firmware/catalog/catalog.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/noterra/memo/notr_memo.h"
#include "firmware/noterra/memodetail/notr_memodetail.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/textdraw/notr_textdraw.h"
#include "firmware/screen/scrollbar/area_fill.h"
#include "firmware/screen/video_state.h"
#include "registry/label_ids.h"

namespace {
// Runs the memo detail editor on the caller's memo buffer. enter saves the F-key and status state
// in g_saved and sets up the editor's own, the loop draws and applies keys, and after a closing
// key the strip is stored and leave puts the saved state back. g_saved is a single static copy
// that also holds the view, so the editor must not be entered again before leave has run.
constexpr uint16_t kDetailFamilyBits = 0x17;
constexpr uint32_t kTitleMessage = 1779;  // "MEMO DETAIL"
constexpr int kWhite = 7;

// The codes given here are the ones the edit loop tests for.
const FkeyMenu kDetailMenu = {{{LABEL_CHAR, FKEY_CTRL, NOTR_MEMO_CHAR_SELECT},
                               {LABEL_CASE_SWAP, FKEY_CTRL, NOTR_MEMO_CASE},
                               {0, FKEY_END, 0},
                               {0, FKEY_END, 0},
                               {0, FKEY_END, 0},
                               {0, FKEY_END, 0}}};

// What the editor puts back when it ends; kept off the stack, which a key
// wait may leave for good.
struct DetailSaved {
  int16_t contexts[FAM_COUNT];
  const FkeyMenu* menu0;
  uint16_t family;
  uint32_t status_word;
  uint8_t status_colour1, status_colour2;
  NotrMemoDetailView view;
};
DetailSaved g_saved;

void enter() {
  // Saving comes before the editor's menu is set; the other way round, menu0 would hold the
  // editor's own menu and leave could not bring the old one back.
  fkey_get_contexts(g_saved.contexts);
  fkey_save_menus(0, 0, &g_saved.menu0);
  fkey_set_menu(0, &kDetailMenu);
  fkey_open_level(0);
  g_saved.family = g_fkey_family_disable;
  g_fkey_family_disable = kDetailFamilyBits;
  notr_status_icons_clear();
  uint32_t words[3] = {1, kTitleMessage, 0x700};
  disp_status_title(2, "", words);
  // Kept for leave, which passes the word and both colours back to disp_status_state.
  g_saved.status_word = disp_status_state(2, 0, &g_saved.status_colour1, &g_saved.status_colour2);
  disp_status_state(4, SBAR_TITLE, nullptr, nullptr);
  sbar_mark_dirty();
}

// Undoes enter: the level opened there is closed first, then the family word, contexts and menu 0
// come back from g_saved. Each call must follow one enter.
void leave() {
  fkey_close_level();
  g_fkey_family_disable = g_saved.family;
  fkey_set_contexts(g_saved.contexts);
  fkey_restore_menus(0, 0, &g_saved.menu0);
  notr_status_icons_clear();
  disp_status_title(0, nullptr, nullptr);
  disp_status_state(3, g_saved.status_word, &g_saved.status_colour1, &g_saved.status_colour2);
  sbar_mark_dirty();
}

// Marks the memo and the document together; after the store only the memo's flag is cleared again.
void changed(NotrMemoBuffer* memo) {
  memo->flag = 1;
  g_notr_state.modified = 1;
}
}  // namespace

void notr_memo_detail_edit(NotrLineBuffer* line, NotrMemoBuffer* memo, int32_t n, NotrStripDesc* desc) {
  enter();
  area_fill_clipped(0, 0, 383, 191, kWhite);
  const uint8_t colour = memo->color;
  char* text = reinterpret_cast<char*>(memo->text);
  // Each run starts at the beginning of the text, as g_saved still holds the view of the last one.
  g_saved.view = {0, 0};
  for (;;) {
    notr_memo_detail_draw(text, &g_saved.view);
    fkey_draw_bar();
    g_notr_state.saved_shift = setup_shift_state();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      // The marks are set only when the typing call reports a change, so a refused character
      // leaves them alone.
      if (notr_memo_detail_type(text, &g_saved.view, code)) changed(memo);
      continue;
    }
    if (code == KEY_EXE || code == KEY_EXIT || code == KEY_QUIT) break;
    if (code == NOTR_MEMO_CASE) {
      notr_toggle_alpha_case();
    } else if (code == NOTR_MEMO_CHAR_SELECT) {
      if (const uint32_t chosen = catalog_char_select(0))
        if (notr_memo_detail_type(text, &g_saved.view, chosen)) changed(memo);
    } else if (notr_memo_detail_key(text, &g_saved.view, code)) {
      changed(memo);
    }
  }
  // EXE, EXIT and QUIT all lead here, so none of them discards the edits. The result is not
  // needed, as a failed store reports its own error and the editor closes either way.
  notr_memo_store(line, memo, desc, n, colour);
  memo->flag = 0;
  leave();
}
