// The memo ops of `scene notr`: the editors run on the buffers `load`
// filled, their keys from --keys; the memo wrap's rows and cursor places.
#include "tools/orvantis-probe/probe_notr_memo.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/noterra/fkeys/notr_fkeys.h"
#include "firmware/noterra/memo/notr_memo.h"
#include "firmware/noterra/memodetail/notr_memodetail.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/wrap/notr_wrap.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/probe_notr_text.h"

namespace {
// Runs the memo editors, the delete confirmation and the memo wrap for one operation already split
// into words, and prints each outcome. The two operations with an argument are matched first, so
// the word count check and the menu installation after them concern just the one-word editors.
// Those work on the text editor's shared line, memo and descriptor buffers, and two of them are
// also given the current strip's number. A strip therefore has to be loaded before them if buffers
// and strip are to belong together.
void line(const char* name, const std::string& rest) { std::printf("%s -> %s\n", name, rest.c_str()); }

// The memo list's and the memo box's menus (document records 18 and 21),
// as document mode installs them.
void install_memo_menus() {
  // Menu 13 plus 5 is record 18, and menu 16 plus 5 is record 21.
  constexpr int kRecordOffset = 5;
  for (const int32_t menu : {13, 16}) fkey_set_menu(menu, &notr_doc_fkey_menus()[menu + kRecordOffset]);
}

void memo_wrap(std::vector<uint8_t> text) {
  text.resize(text.size() + 2, 0);  // a last lead byte still ends inside
  const char* t = reinterpret_cast<const char*>(text.data());
  line("memo-wrap", "rows=" + std::to_string(notr_memo_wrap_count_rows(t)));
  for (int at = 0;;) {
    int x = 0, row = 0;
    // The position is printed before the terminator is tested, so the end of the text gets a line
    // too and an empty text still prints offset 0.
    notr_memo_wrap_offset_to_pos(t, at, &x, &row);
    std::printf("at %d %d %d\n", at, x, row);
    if (!t[at]) break;
    // A lone lead byte at offset 0 moves to offset 2, the second padding zero, and the loop ends
    // there.
    at += str_is_lead_byte(static_cast<uint8_t>(t[at])) ? 2 : 1;
  }
}
}  // namespace

int probe_notr_memo_op(const std::vector<std::string>& w) {
  NotrTextEditor& e = probe_notr_editor();
  const std::string& name = w[0];
  const int32_t n = g_notr_state.cur_strip;
  if (name == "memo-wrap" && w.size() == 2) {
    std::vector<uint8_t> text;
    if (!call_parse_text(w[1], text)) return -1;
    memo_wrap(text);
    return 0;
  }
  if (name == "confirm-delete" && w.size() == 2) {
    char* end = nullptr;
    const long code = std::strtol(w[1].c_str(), &end, 10);
    // strtol stops an empty word at its terminator, which would pass the second test, so emptiness
    // is tested by itself.
    if (w[1].empty() || *end) return -1;
    line("confirm-delete", std::to_string(notr_confirm_delete(static_cast<int>(code))));
    return 0;
  }
  if (w.size() != 1) return -1;
  install_memo_menus();
  if (name == "memo-add") {
    line("memo-add", std::to_string(notr_memo_add(&e.line, &e.desc)));
  } else if (name == "memo-edit") {
    const NotrMemoSlot box = notr_memo_box_slot(1);
    notr_memo_box_draw(box.x2, box.x1, box.y1, box.y2, &e.memo, 1, 0);
    notr_memo_box_edit(&e.line, &e.memo, &e.desc, n, 1);
    line("memo-edit", "done");
  } else if (name == "memo-list") {
    // The list takes an int pointer while the editor keeps 16 bits, hence the copy out and back.
    int cursor = e.cursor;
    const int r = notr_memo_list(&e.line, &e.memo, &cursor);
    e.cursor = static_cast<uint16_t>(cursor);
    line("memo-list", std::to_string(r) + " cur=" + std::to_string(g_notr_state.cur_strip));
  } else if (name == "memo-detail") {
    notr_memo_detail_edit(&e.line, &e.memo, n, &e.desc);
    line("memo-detail", "done");
  } else {
    return -1;
  }
  return 0;
}
