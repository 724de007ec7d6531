// A Noterra text strip's COPY and CUT: CLIP at the strip's start, clip
// RIGHT over every character, then the key; the cut strip is then pasted
// back from the clipboard. COPY on a strip not being edited takes its text
// alone.
#include <cstring>

#include "firmware/noterra/doccmd/notr_doccmd.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/state/notr_text_length.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/stripops/notr_text_editor.h"
#include "firmware/noterra/textkey/notr_textkey.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "firmware/storage/vars/vars.h"
#include "registry/key_codes.h"
#include "tests/sweep/move_tally.h"

namespace {
// A new document whose first strip holds `text`, loaded for editing.
bool open_strip(NotrTextEditor* e, const std::string& text) {
  // Each call starts again from reset variables, a zeroed Noterra state and document TEXT1, so a
  // strip left by an earlier text cannot satisfy a later check.
  var_reset_all();
  mm_create_folder("@ROVUV", nullptr);
  g_notr_state = {};
  if (notr_open_document("TEXT1") != KEY_REDISPLAY) return false;
  notr_text_editor_clear(e);
  // Copied by size, since a two-byte token such as Xmin has 0 as its second byte and a C string
  // copy would stop there. The text and its closing 0 must fit in line.text.
  std::memcpy(e->line.text, text.data(), text.size());
  e->line.text[text.size()] = 0;
  if (notr_store_text_strip(0, &e->line) != 1) return false;
  // The editor is loaded from the stored strip, and the cursor put at 0 so that CLIP anchors
  // before the first character.
  notr_text_editor_load(e, 0);
  e->cursor = 0;
  return true;
}

std::string strip_text() {
  // A strip that is not there reads as "-", which keeps it apart from the empty strip a CUT must
  // leave.
  const char* text = notr_strip_text(0);
  return text ? std::string(text, static_cast<size_t>(notr_text_length(text))) : "-";
}

void key(NotrTextEditor* e, uint32_t code) { notr_text_key(e, &code); }
}  // namespace

void move_noterra_copy_roads(MoveTally& tally, const MoveText& t) {
  static NotrTextEditor e;
  for (const uint32_t last : {KEY_COPY, KEY_CUT}) {
    const std::string name = std::string("Noterra strip ") + (last == KEY_CUT ? "CUT: " : "COPY: ") + t.what;
    if (!open_strip(&e, t.bytes)) return tally.road(name, false, "no document");
    // Emptied on each pass: otherwise a CUT that stored nothing would pass on the text COPY had
    // just left.
    var_clip_store("", 0, kClipLinear);
    move_queue_keys({});
    key(&e, KEY_CLIP);
    // One press for each character, not each byte: 1+Xmin+2 is six bytes but five characters, so
    // five presses.
    for (int k = str_char_count(t.bytes.c_str()); k > 0; --k) key(&e, KEY_CLIP_RIGHT);
    key(&e, last);
    const std::string left = last == KEY_CUT ? "" : t.bytes;
    tally.road(name, move_clip_text() == t.arrives && strip_text() == left,
               move_hex(t.bytes) + " -> " + move_hex(move_clip_text()) + ", left " + move_hex(strip_text()));
    // Only CUT leaves the strip empty, so only then does the strip after PASTE show the
    // clipboard's text and nothing else.
    if (last != KEY_CUT) continue;
    key(&e, KEY_PASTE);
    tally.road("Noterra strip PASTE after CUT: " + t.what, strip_text() == t.arrives,
               move_hex(t.bytes) + " -> " + move_hex(strip_text()));
  }
}

void move_noterra_strip_copy_road(MoveTally& tally, const MoveText& t) {
  static NotrTextEditor e;
  const std::string name = "Noterra strip COPY outside editing: " + t.what;
  if (!open_strip(&e, t.bytes)) return tally.road(name, false, "no document");
  var_clip_store("", 0, kClipLinear);
  // The copy takes no argument, so the strip is chosen through the shared state.
  g_notr_state.cur_strip = 0;
  notr_copy_strip_text();
  tally.road(name, move_clip_text() == t.arrives, move_hex(t.bytes) + " -> " + move_hex(move_clip_text()));
}
