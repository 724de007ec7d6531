// The cells of the editor's own last COPY or CUT, kept beside the
// clipboard's calculator text. That text has a blank for every kept byte
// and every character without a calculator code (other readers take it as
// it is); a PASTE while the clipboard still holds that store gives the
// cells back, so moving lines loses none of their characters. Any later
// store, however equal its text (a blank copied in a one-line editor reads
// as the blank of a character without a code), ends them; one refused for
// room changes nothing and leaves them.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/python/editor/pyedit.h"

namespace {
// A character without a code is kept as its code point (the table of such
// characters is emptied on every load); every other cell as itself.
constexpr uint32_t kForeignMark = 0x80000000u;

struct KeptClip {
  std::string text;     // the clipboard's text just after the store
  uint32_t stores = 0;  // the clipboard's store count just after it
  std::vector<uint32_t> cells;
  bool held = false;
};
KeptClip g_kept;
}  // namespace

void pyedit_clip_keep(const uint16_t* cells, int count) {
  uint32_t n = 0;
  const char* text = var_clip_load_converted(&n);
  g_kept.held = text != nullptr;
  if (!text) return;
  g_kept.stores = var_clip_store_count();
  g_kept.text.assign(text, n);
  g_kept.cells.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const uint16_t v = cells[i];
    g_kept.cells[i] = pyedit_is_foreign(v) ? kForeignMark | static_cast<uint32_t>(pyedit_foreign_char(v)) : v;
  }
}

PyeditKept pyedit_clip_kept(const char* text, uint32_t length, std::vector<uint16_t>* cells) {
  // The text compared as well: the item may change without a store (main
  // memory reset or loaded whole).
  if (!g_kept.held || g_kept.stores != var_clip_store_count() || length != g_kept.text.size() ||
      std::memcmp(text, g_kept.text.data(), length) != 0)
    return PyeditKept::kNone;
  cells->clear();
  cells->reserve(g_kept.cells.size());
  for (const uint32_t v : g_kept.cells) {
    if (!(v & kForeignMark)) {
      cells->push_back(static_cast<uint16_t>(v));
      continue;
    }
    const uint16_t cell = pyedit_foreign_cell(static_cast<char32_t>(v & ~kForeignMark));
    if (!cell) return PyeditKept::kFull;
    cells->push_back(cell);
  }
  return PyeditKept::kCells;
}
