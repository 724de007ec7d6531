// The document view's ops of `scene notr`: drawing, moving and scrolling,
// picture strips, the document-file probes and the function-key tables.
#include "tools/orvantis-probe/probe_notr_view.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/noterra/fkeys/notr_fkeys.h"
#include "firmware/noterra/picture/notr_picture.h"
#include "firmware/noterra/probe/notr_probe.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/picture/pict.h"

namespace {
// Exposes drawing, cursor movement, scrolling, picture strips, document file checks and
// function-key tables as single operations. probe_notr_view_op matches the name, word count and
// argument ranges together, calls the firmware and prints the outcome, often read back from global
// state because the call itself returns nothing used here. Anything that does not match gives -1,
// which lets the caller try its other modules. Drawing and moving depend on the document and
// position that earlier operations left in g_notr_state.
bool number(const std::string& w, long* out, int base = 10) {
  char* end = nullptr;
  *out = std::strtol(w.c_str(), &end, base);
  return !w.empty() && !*end;
}
bool ranged(const std::string& w, long lo, long hi, long* out, int base = 10) {
  return number(w, out, base) && *out >= lo && *out <= hi;
}
// A quoted storage path, its backslashes as written.
bool path_arg(const std::string& w, std::vector<StorageUnit>* out) {
  // Three characters are the least that hold two quotes and something between them.
  if (w.size() < 3 || w.front() != '"' || w.back() != '"') return false;
  *out = fls_path_from_text(w.substr(1, w.size() - 2));
  return !out->empty() && out->size() <= kStoragePathLimit;
}
void line(const char* name, const std::string& rest) { std::printf("%s -> %s\n", name, rest.c_str()); }
std::string where() {
  return "cur=" + std::to_string(g_notr_state.cur_strip) + " y=" + std::to_string(g_notr_state.cur_strip_y);
}

// open, check, read the block-1 descriptor, close, build from the file.
int32_t insert_picture(int32_t n, const StorageUnit* path) {
  const StorageHandle h = fls_open(path, 1);
  // A failed open is reported with the builder's own no-memory code, so the two cannot be told
  // apart in the output.
  if (h < 0) return kNotrPicNoMemory;
  if (pict_open_checked(h, 0) < 0) {
    fls_close(h);
    return 62;
  }
  PictBlockHeader block = {};
  const int r = pict_read_block_1(h, &block);
  // Closed before the result is tested, so both outcomes release the handle; the builder below is
  // given the path and not the handle.
  fls_close(h);
  if (r != 0) return kNotrPicWrongSize;
  uint8_t record[kNotrFileStripSize] = {};
  NotrStripDesc desc = {};
  return notr_build_picture_strip(static_cast<uint16_t>(pict_block_width(&block, 0)), n, &desc, path,
                                  static_cast<uint16_t>(pict_block_height(&block, 0)), block.length, block.depth, 1,
                                  record);
}

// Identifies an installed menu by the address of its record, not its contents. Record 18 of the
// document table prints as 18, record 2 of the notes table as n2, and a menu from neither table as
// a dash.
std::string menu_name(int32_t id) {
  const FkeyMenu* m = fkey_menu_record(id);
  for (int k = 0; k < kNotrDocMenus; ++k)
    if (m == &notr_doc_fkey_menus()[k]) return std::to_string(k);
  for (int k = 0; k < kNotrNotesMenus; ++k)
    if (m == &notr_notes_fkey_menus()[k]) return "n" + std::to_string(k);
  return "-";
}
}  // namespace

int probe_notr_view_op(const std::vector<std::string>& w) {
  const std::string& name = w[0];
  long a = 0, b = 0, c = 0;
  std::vector<StorageUnit> path;
  char text[96];
  if (name == "draw" && (w.size() == 1 || (w.size() == 3 && ranged(w[1], 0, 255, &a) && ranged(w[2], 0, 255, &b)))) {
    // The second argument is passed before the first: draw 10 20 hands over 20 and then 10. A bare
    // draw passes zeros.
    notr_redraw_document(1, static_cast<int>(b), static_cast<int>(a));
    std::snprintf(text, sizeof text, "word=0x%04X", g_kern_colour_request);
    line("draw", text);
  } else if (name == "move" && w.size() == 2 && ranged(w[1], 0, 65535, &a)) {
    int index = 0;
    notr_move_cursor(static_cast<uint32_t>(a), &index);
    line("move", where() + " index=" + std::to_string(index));
  } else if (name == "scroll" && w.size() == 2 && ranged(w[1], 0, 1, &a)) {
    notr_scroll_to_current(static_cast<int>(a));
    line("scroll", where());
  } else if (name == "picstrip" && w.size() == 5 && ranged(w[1], -1000000, 1000000, &a) && path_arg(w[2], &path) &&
             ranged(w[3], 0, 65535, &b) && ranged(w[4], 0, 65535, &c)) {
    uint8_t record[kNotrFileStripSize] = {};
    // The width and height come from the command here, with a length of 0 and a depth of 16, where
    // the picture operation takes all four from the file's block.
    NotrStripDesc desc = {};
    line("picstrip", std::to_string(notr_build_picture_strip(static_cast<uint16_t>(b), static_cast<int32_t>(a), &desc,
                                                             path.data(), static_cast<uint16_t>(c), 0, 16, 1, record)));
  } else if (name == "picture" && w.size() == 3 && ranged(w[1], -1000000, 1000000, &a) && path_arg(w[2], &path)) {
    line("picture", std::to_string(insert_picture(static_cast<int32_t>(a), path.data())));
  } else if (name == "has-memo" && w.size() == 2 && path_arg(w[1], &path)) {
    line("has-memo", std::to_string(notr_file_has_memo(path.data())));
  } else if (name == "strip-flags" && w.size() == 2 && path_arg(w[1], &path)) {
    const int32_t r = notr_file_strip_flags(path.data());
    // Negative results are printed as decimal codes and others as eight hex digits, so an error
    // cannot be mistaken for flags.
    std::snprintf(text, sizeof text, r < 0 ? "%d" : "0x%08X", r);
    line("strip-flags", text);
  } else if (name == "end-word" && w.size() == 2 && ranged(w[1], 0, 1, &a)) {
    a ? notr_dir_set_end() : notr_dir_clear_end();
    line("end-word", "0");
  } else if (name == "fkeys" && w.size() == 2 && ranged(w[1], 0, 255, &a, 16)) {
    // The kind is read as hex and moved to the top byte: 3 becomes 0x03000000.
    notr_strip_fkeys(static_cast<uint32_t>(a) << 24, notr_doc_fkey_menus());
    std::snprintf(text, sizeof text, " disable=0x%04X clip=%d", g_fkey_family_disable, g_fkey_family_kind[FAM_CLIP]);
    // The menus are looked up after the call, so the line shows what is installed in places 0 to 2
    // at that moment.
    line("fkeys", "menus=" + menu_name(0) + "," + menu_name(1) + "," + menu_name(2) + text);
  } else {
    return -1;
  }
  return 0;
}
