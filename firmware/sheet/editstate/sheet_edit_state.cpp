// The editor state's buffers and their loading from a sheet item.
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/editstate/sheet_edit_internal.h"
#include "firmware/sheet/editstate/sheet_streams.h"
#include "firmware/sheet/formula/sheet_formula.h"
#include "firmware/sheet/item/sheet_base.h"
#include "firmware/sheet/item/sheet_item.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/storage/sfile/sfile_zlib.h"

namespace {
uint8_t g_colours[kSheetColourTableSize];
uint8_t g_conditions[kSheetContainerSize];

void reset_colours() {
  std::memset(g_sheet_edit.colours, kSheetDefaultColour, kSheetColourTableSize);
  g_sheet_edit.colours_loaded = false;
}

void reset_conditions() {
  std::memset(g_sheet_edit.conditions, 0, kSheetContainerSize);
  // An empty container is a zeroed header with its marker set, so its size is 16 and not 0.
  g_sheet_edit.conditions[kSheetMarkerAt] = kSheetMarker;
  g_sheet_edit.conditions_size = kSheetHeaderSize;
  g_sheet_edit.conditions_loaded = false;
}

// The buffers as they start: never loaded.
struct Defaults {
  Defaults() {
    reset_colours();
    reset_conditions();
  }
};
}  // namespace

SheetEditState g_sheet_edit = {{}, g_colours, false, g_conditions, kSheetHeaderSize, false};
// Runs at program start, because static storage begins as zeros while the defaults are 0xF0
// colours and a marked header.
static Defaults g_defaults;

// Expects data already found sound, as the plain size is read from it before the item's size is
// looked at. An unpacked item succeeds with only the plain size set.
bool sheet_read_streams(const uint8_t* data, uint32_t size, SheetStreams* out) {
  *out = SheetStreams{};
  out->plain = sheet_plain_size(data);
  if (data[kSheetPackedAt] != 1) return true;
  out->packed = true;
  if (uint64_t{out->plain} + kSheetTrailerSize > size) return false;
  const uint8_t* t = data + size - kSheetTrailerSize;
  uint32_t ap = sheet_get32(t), bp = sheet_get32(t + 4), as = sheet_get32(t + 8), bs = sheet_get32(t + 12);
  if (ap > 1 || bp > 1) return false;
  out->a = ap == 1, out->b = bp == 1;
  // A size stored for an absent stream is ignored, so it counts as 0 in the sum below.
  out->a_size = out->a ? as : 0;
  out->b_size = out->b ? bs : 0;
  // 0 passes here for an absent stream; 18 fails as no multiple of 4, and 12 as shorter than the
  // 16-byte header.
  for (uint32_t s : {out->a_size, out->b_size})
    if (s % 4 || (s && s < kSheetStreamHeader)) return false;
  if (out->a && out->a_size == 0) return false;
  if (out->b && out->b_size == 0) return false;
  // The parts must fill the item exactly: plain 100, A 40, B 24 and the trailer's 16 need a size
  // of 180.
  return uint64_t{out->plain} + out->a_size + out->b_size + kSheetTrailerSize == size;
}

// Inflates straight over the live container, so a failure at any step has to reset it. The swap to
// memory order comes before the soundness check, which reads the fields in that order.
bool sheet_unpack_conditions(const uint8_t* source, uint32_t length) {
  uint32_t produced = kSheetContainerSize;
  if (sfile_uncompress_buffer(g_sheet_edit.conditions, &produced, source, length) != 0 || produced < kSheetHeaderSize ||
      !sheet_swap_container(g_sheet_edit.conditions, produced, 0) ||
      !sheet_item_sound(g_sheet_edit.conditions, produced)) {
    reset_conditions();
    return false;
  }
  g_sheet_edit.conditions_size = produced;
  g_sheet_edit.conditions_loaded = true;
  return true;
}

bool sheet_swap_conditions(int direction) {
  return sheet_swap_container(g_sheet_edit.conditions, g_sheet_edit.conditions_size, direction);
}

// Loads the buffers from the editor sheet's item, starting from the
// defaults. 0, or 64 when the item is missing or not sound.
int sheet_edit_load() {
  reset_colours();
  reset_conditions();
  SheetBase base;
  if (!sheet_base_find(g_sheet_edit.sheet_name, &base) || !sheet_item_sound(base.data, base.size)) return 64;
  SheetStreams s;
  // A trailer that does not fit is no error here: the result is 0 with both buffers at their
  // defaults.
  if (!sheet_read_streams(base.data, base.size, &s) || !s.packed) return 0;
  if (s.a) sheet_edit_fill_colours(base.data + sheet_stream_a_data(s), s.a_size - kSheetStreamHeader);
  // A damaged stream B leaves the colours as loaded, and the result is still 0.
  if (s.b) sheet_unpack_conditions(base.data + sheet_stream_b_data(s), s.b_size - kSheetStreamHeader);
  return 0;
}

void sheet_edit_reset_colours() { reset_colours(); }

void sheet_edit_fill_colours(const uint8_t* source, uint32_t length) {
  // Cells that a shorter stream does not reach keep 0xF0.
  reset_colours();
  uint32_t produced = kSheetColourTableSize;
  if (sfile_uncompress_buffer(g_sheet_edit.colours, &produced, source, length) == 0)
    g_sheet_edit.colours_loaded = true;
  else
    reset_colours();
}
void sheet_edit_reset_conditions() { reset_conditions(); }

int sheet_edit_open(const char* name) {
  // An evaluation left behind by an abandoned application counts no more.
  sheet_formula_reset();
  char buffer[16] = {};
  if (name && name[0])
    str_copy_n(8, buffer, name);
  else
    sheet_current_name(buffer);
  std::memcpy(g_sheet_edit.sheet_name, buffer, sizeof g_sheet_edit.sheet_name);
  g_sheet_edit.sheet_name[8] = 0;
  return sheet_edit_load();
}
