// The text editing ops of `scene notr`: the clipboard, a strip loaded into
// the editor's buffers, the anchor, the text key step and the strip-level
// steps (recorded for undo as the line editor records them).
#include "tools/orvantis-probe/probe_notr_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/splitjoin/notr_splitjoin.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/textkey/notr_textkey.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "registry/key_codes.h"
#include "tools/orvantis-probe/call_table.h"

// Drives the text editor's steps from words and prints the buffers, cursor or result they leave.
// One static editor, cleared on first use, serves all the operations and is also handed to the
// memo operations, so its line, cursor and marking persist from one operation to the next. A load
// makes a strip current and fills the editor; key, split, join and delrow then change what is
// there. Split and join also set the global undo step themselves.
NotrTextEditor& probe_notr_editor() {
  static NotrTextEditor e;
  static bool ready = false;
  if (!ready) notr_text_editor_clear(&e);
  ready = true;
  return e;
}

namespace {

// Both limits are inclusive. A number too large for long becomes the largest long and then fails
// the upper limit.
bool ranged(const std::string& w, long lo, long hi, long* out) {
  char* end = nullptr;
  *out = std::strtol(w.c_str(), &end, 10);
  return !w.empty() && !*end && *out >= lo && *out <= hi;
}
void line(const char* name, const std::string& rest) { std::printf("%s -> %s\n", name, rest.c_str()); }

std::string buffer_line(const NotrTextEditor& e) {
  const int length = notr_line_length(&e.line);
  std::string colours;
  char hex[4];
  // Each colour becomes two hex digits, so three bytes of colour 1 print as 010101.
  for (int k = 0; k < length; ++k) {
    std::snprintf(hex, sizeof hex, "%02X", e.line.colors[k]);
    colours += hex;
  }
  return "text=" + call_quote_string(reinterpret_cast<const char*>(e.line.text)) + " colors=" + colours +
         " cursor=" + std::to_string(e.cursor);
}
}  // namespace

int probe_notr_text_op(const std::vector<std::string>& w) {
  NotrTextEditor& e = probe_notr_editor();
  const std::string& name = w[0];
  long a = 0, b = 0;
  if (name == "clip" && w.size() == 2) {
    std::vector<uint8_t> text;
    if (!call_parse_text(w[1], text)) return -1;
    // The zero ends the string for the call, and the size minus one below keeps it out of the
    // stored length.
    text.push_back(0);
    line("clip", std::to_string(var_clip_store(reinterpret_cast<const char*>(text.data()),
                                               static_cast<uint32_t>(text.size() - 1), kNotrClipText)));
  } else if (name == "load" && (w.size() == 2 || w.size() == 3) && ranged(w[1], 0, 1000000, &a) &&
             (w.size() == 2 || ranged(w[2], 0, kNotrTextBuffer - 1, &b))) {
    // Checked before the clear, so a refused load leaves the editor and the current strip as they
    // were.
    if (a >= g_notr_state.strip_count) return -1;
    notr_text_editor_clear(&e);
    g_notr_state.cur_strip = static_cast<int32_t>(a);
    g_notr_state.cur_strip_y = 0;
    notr_text_editor_load(&e, static_cast<int32_t>(a));
    const int length = notr_line_length(&e.line);
    // The cursor is held within the line: a request for 9 in a line of length 5 gives 5, and with
    // no third word it is 0.
    e.cursor = static_cast<uint16_t>(b < length ? b : length);
    line("load", buffer_line(e));
  } else if (name == "anchor" && w.size() == 3 && ranged(w[1], 0, 1000000, &a) &&
             ranged(w[2], 0, kNotrTextBuffer - 1, &b)) {
    g_notr_state.sel_anchor = static_cast<int32_t>(a);
    g_notr_state.sel_anchor_pos = static_cast<int32_t>(b);
    line("anchor", "0");
  } else if (name == "key" && w.size() == 2 && ranged(w[1], 0, 65535, &a)) {
    uint32_t key = static_cast<uint32_t>(a);
    const int r = notr_text_key(&e, &key);
    line("key", std::to_string(r) + " cursor=" + std::to_string(e.cursor));
  } else if (name == "split" && w.size() == 1) {
    const int r = notr_split_text_strip(&e);
    // A split that returns 0 leaves the earlier undo step in place.
    if (r) g_notr_undo_step = KEY_EXE;
    line("split", std::to_string(r));
  } else if (name == "join" && w.size() == 1) {
    const int r = notr_join_with_previous(&e);
    // Unlike split, this overwrites the undo step in both cases, and it asks whether a join was
    // made instead of relying on the result r.
    g_notr_undo_step = notr_join_was_made() ? KEY_DEL : 0;
    line("join", std::to_string(r) + " cursor=" + std::to_string(e.cursor));
  } else if (name == "delrow" && w.size() == 2 && ranged(w[1], 0, 255, &a)) {
    notr_delete_screen_row(&e, static_cast<int>(a));
    line("delrow", "cursor=" + std::to_string(e.cursor));
  } else if (name == "line" && w.size() == 1) {
    line("line", buffer_line(e));
  } else {
    return -1;
  }
  return 0;
}
