// The program editor's roads: the whole program selected, COPY, then CUT,
// then PASTE into the emptied program by the editor's own key loop.
#include <cstring>
#include <vector>

#include "firmware/python/exam_list/pylist.h"
#include "firmware/python/progedit/progedit.h"
#include "firmware/python/progedit/progedit_item.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "registry/key_codes.h"
#include "tests/sweep/move_tally.h"

namespace {
constexpr char kProgram[] = "MOVE";

// The program item holding `text`, opened in the editor's state.
bool open_program(const std::string& text) {
  mm_delete_item(kPyProgramFolder, kProgram);
  // The text goes in after kProgHeader bytes; the header and whatever follows the text stay 0.
  std::vector<uint8_t> data(pedit_item_size(static_cast<uint32_t>(text.size())), 0);
  std::memcpy(data.data() + kProgHeader, text.data(), text.size());
  if (mm_write_item(kPyProgramFolder, kProgram, kPyProgramType, static_cast<uint32_t>(data.size()), data.data()) !=
      MM_OK)
    return false;
  // A fresh state drops the selection and cursor of the text before. The name is copied with its
  // closing 0, five bytes for MOVE.
  g_pedit = PeditState{};
  std::memcpy(g_pedit.name, kProgram, sizeof kProgram);
  uint8_t mode = 0;
  return pedit_read(kProgram, &g_pedit.text, &mode);
}

// Reads the stored item, not the editor's state, so the roads check what was really saved. An
// unreadable program gives "-", never the empty text CUT expects.
std::string stored_program() {
  std::string text;
  uint8_t mode = 0;
  return pedit_read(kProgram, &text, &mode) ? text : "-";
}

void select_all(PeditState& e) {
  e.selecting = true;
  e.anchor = 0;
  // The cursor is a byte offset just past the last byte, so the selection from anchor 0 covers the
  // whole text.
  e.cursor = static_cast<uint32_t>(e.text.size());
}
}  // namespace

void move_program_editor_roads(MoveTally& tally, const MoveText& t) {
  const std::string name = "program editor ";
  PeditState& e = g_pedit;
  if (t.typed) {
    if (!open_program(t.bytes)) return tally.road(name + "COPY: " + t.what, false, "no program");
    select_all(e);
    const bool copied = pedit_copy_selection(e) == 0;
    pedit_end_selection(e);
    tally.road(name + "COPY: " + t.what, copied && move_clip_text() == t.arrives && stored_program() == t.bytes,
               move_hex(t.bytes) + " -> " + move_hex(move_clip_text()));

    // Without this, the CUT check could pass on the text COPY left in the clipboard.
    var_clip_store("", 0, kClipLinear);
    select_all(e);
    // The text is deleted only once the copy has succeeded; a refused copy leaves the program
    // full, and the road fails on it.
    if (pedit_copy_selection(e) == 0) pedit_delete_selection(e);
    pedit_end_selection(e);
    tally.road(name + "CUT: " + t.what, move_clip_text() == t.arrives && stored_program().empty(),
               move_hex(t.bytes) + " -> " + move_hex(move_clip_text()) + ", left " + move_hex(stored_program()));
  } else {
    // A text only the clipboard brings.
    if (!open_program("")) return tally.road(name + "PASTE: " + t.what, false, "no program");
    // Both branches end alike, with an empty program and the text in the clipboard: here it is
    // stored directly, above CUT put it there.
    var_clip_store(t.bytes.data(), static_cast<uint32_t>(t.bytes.size()), kClipLinear);
  }
  PyListWindow window{};
  pylist_load_window(kProgram, &window, 0, 1);
  if (!window.selected) return tally.road(name + "PASTE: " + t.what, false, "not listed");
  // The keys are queued before the editor starts because its own loop reads them; EXIT ends that
  // loop, and the program is read back only afterwards.
  move_queue_keys({KEY_PASTE, KEY_EXIT});
  pyapp_program_editor(0, &window);
  tally.road(name + "PASTE: " + t.what, stored_program() == t.arrives,
             move_hex(t.bytes) + " -> " + move_hex(stored_program()));
}
