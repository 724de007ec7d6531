/*
 * Gives access to the three recursion formulas by number, turning n into an item name and reading
 * the item's 4-byte header or the text behind it. Pointer, length, style and selection go through
 * item_of, so a bad n or a missing item gives null, 0 or false. Style changes touch the header
 * only, and the migration moves old type bits from the headers into the setup record.
 */
#include "firmware/graph/state/recur_formulas.h"

#include <cstring>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "registry/error_codes.h"

namespace {
constexpr int kPreviewTokens = 50;
constexpr uint8_t kOldTypeBits = 0x07;

const uint8_t* item_of(int n, uint32_t* size) {
  const char* name = recur_formula_name(n);
  return name ? gfunc_item(kGraphMainFolder, name, size) : nullptr;
}
}  // namespace

const char* recur_formula_name(int n) {
  static const char* const kNames[3] = {"AN", "BN", "CN"};
  return n >= 1 && n <= 3 ? kNames[n - 1] : nullptr;
}

const uint8_t* recur_formula_text_ptr(int n) {
  uint32_t size = 0;
  const uint8_t* item = item_of(n, &size);
  return item ? item + kGraphFuncHeader : nullptr;
}

uint32_t recur_formula_text_length(int n) {
  uint32_t size = 0;
  return item_of(n, &size) ? size - kGraphFuncHeader : 0;
}

uint8_t* recur_formula_read_text(int n, uint8_t* buffer) {
  buffer[0] = 0;
  const char* name = recur_formula_name(n);
  return name ? gfunc_copy_text(kGraphMainFolder, name, buffer) : buffer;
}

uint8_t recur_formula_read_style(int n) {
  uint32_t size = 0;
  const uint8_t* item = item_of(n, &size);
  return item ? item[3] : 0;
}

bool recur_formula_is_selected(int n) {
  uint32_t size = 0;
  const uint8_t* item = item_of(n, &size);
  return item && (item[2] & kRecurFormulaSelected);
}

uint8_t* recur_formula_preview(int n, uint8_t* buffer) {
  uint8_t text[kGraphFuncMaxText + 1];
  recur_formula_read_text(n, text);
  uint32_t k = 0;
  for (int tokens = 0; text[k] && tokens < kPreviewTokens; ++tokens) {
    // A two-byte token is copied whole. A lead byte with the terminator right after it counts as
    // one byte, so k never steps past the 0. Fifty two-byte tokens fill 100 bytes, plus the 0.
    const uint32_t width = str_is_lead_byte(text[k]) && text[k + 1] ? 2 : 1;
    std::memcpy(buffer + k, text + k, width);
    k += width;
  }
  buffer[k] = 0;
  return buffer;
}

int recur_formula_set_style(int n, uint8_t style, int clear) {
  // The clean-up runs before n is checked, so it happens even when the call then fails.
  if (clear == 1) graph_func_invalidate(GraphClear::full);
  const char* name = recur_formula_name(n);
  if (!name) return ERR_MEMORY;
  // Header bytes are the type word, low byte first (2308 gives 4, 9), then flags, then style.
  const uint8_t fresh[kGraphFuncHeader] = {kRecurFormulaType & 0xFF, kRecurFormulaType >> 8, 0, 0};
  return gfunc_write_header(kGraphMainFolder, name, 3, &style, 1, fresh);
}

void recur_formula_migrate_flags() {
  // Counting down makes "AN" the last to write, so its type wins when several items still carry
  // old bits.
  for (int n = 3; n >= 1; --n) {
    uint32_t size = 0;
    const uint8_t* item = gitem_data(kGraphMainFolder, recur_formula_name(n), 0, &size);
    if (!item || size < kGraphFuncHeader) continue;
    const uint8_t v = item[2] & kOldTypeBits;
    if (v >= 1 && v <= 5) g_setup_record[SETUP_RECUR_TYPE] = static_cast<uint8_t>(v - 1);
    // Flags 0x13 give v = 3, hence type 2, and leave 0x10, so the selection survives. Values 0, 6
    // and 7 leave the setup type alone.
    const uint8_t flags = static_cast<uint8_t>(item[2] & ~kOldTypeBits);
    mm_overwrite_bytes(kGraphMainFolder, recur_formula_name(n), 2, 1, &flags);
  }
}
