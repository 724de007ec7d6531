// Packing the colour table and the condition container behind the plain
// part of the editor sheet's item. The new tail (streams and trailer) is
// built whole, room is checked once, and the item grows or shrinks at its
// end before the tail is written, so a refusal changes nothing.
#include <cstring>
#include <vector>

#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/editstate/sheet_edit_internal.h"
#include "firmware/sheet/editstate/sheet_streams.h"
#include "firmware/sheet/item/sheet_base.h"
#include "firmware/sheet/item/sheet_internal.h"
#include "firmware/sheet/item/sheet_item.h"
#include "firmware/storage/sfile/sfile_zlib.h"
#include "registry/error_codes.h"

namespace {
// The deflate bound of the largest buffer, with room to spare.
uint8_t g_scratch[kSheetContainerSize + 2048];
// The buffer as it is packed (the container with its words swapped); kept
// here rather than taken from the heap for every save.
uint8_t g_raw[kSheetContainerSize > kSheetColourTableSize ? kSheetContainerSize : kSheetColourTableSize];

void put_words(std::vector<uint8_t>& out, std::initializer_list<uint32_t> words) {
  for (uint32_t w : words) {
    uint8_t b[4];
    sheet_put32(b, w);
    out.insert(out.end(), b, b + 4);
  }
}

// Fills a buffer again from what the item holds (after a refusal).
void refill(bool colours, const SheetBase& base, const SheetStreams& s) {
  if (colours) {
    if (s.a)
      sheet_edit_fill_colours(base.data + sheet_stream_a_data(s), s.a_size - kSheetStreamHeader);
    else
      sheet_edit_reset_colours();
    return;
  }
  sheet_edit_reset_conditions();
  if (s.b) sheet_unpack_conditions(base.data + sheet_stream_b_data(s), s.b_size - kSheetStreamHeader);
}

int save_stream(bool colours) {
  // 1. Compress.
  uint32_t raw = 0;
  if (colours) {
    raw = kSheetColourTableSize;
    std::memcpy(g_raw, g_sheet_edit.colours, raw);
  } else {
    // An empty container has nothing to pack: refused, as ever.
    if (g_sheet_edit.conditions_size == 0 || g_sheet_edit.conditions_size > sizeof g_raw) return ERR_MEMORY;
    raw = g_sheet_edit.conditions_size;
    std::memcpy(g_raw, g_sheet_edit.conditions, raw);
    if (!sheet_swap_container(g_raw, raw, 1)) return ERR_MEMORY;
  }
  uint32_t packed = sizeof g_scratch;
  if (sfile_compress_buffer(g_scratch, &packed, g_raw, raw) != 0) return ERR_MEMORY;
  const uint32_t padded = (packed + 3) & ~3u;
  std::memset(g_scratch + packed, 0, padded - packed);
  // 2. The item and its streams.
  SheetBase base;
  SheetStreams s;
  if (!sheet_base_find(g_sheet_edit.sheet_name, &base) || !sheet_item_sound(base.data, base.size) ||
      !sheet_read_streams(base.data, base.size, &s))
    return ERR_MEMORY;
  // 3. The new tail: A, B, trailer.
  std::vector<uint8_t> tail;
  const uint32_t new_size = kSheetStreamHeader + padded;
  if (colours) {
    put_words(tail, {1, padded, 1, 0});
    tail.insert(tail.end(), g_scratch, g_scratch + padded);
    if (s.b) {
      const uint8_t* b = base.data + sheet_stream_b_data(s) - kSheetStreamHeader;
      tail.insert(tail.end(), b, b + s.b_size);
    }
    put_words(tail, {1, s.b ? 1u : 0u, new_size, s.b_size});
  } else {
    if (s.a) {
      const uint8_t* a = base.data + sheet_stream_a_data(s) - kSheetStreamHeader;
      tail.insert(tail.end(), a, a + s.a_size);
    }
    put_words(tail, {1, padded, 1, 0});
    tail.insert(tail.end(), g_scratch, g_scratch + padded);
    put_words(tail, {s.a ? 1u : 0u, 1, s.a_size, new_size});
  }
  // 4. Room, then the change.
  const uint32_t old_tail = base.size - s.plain;
  const uint32_t new_tail = static_cast<uint32_t>(tail.size());
  if (new_tail > old_tail) {
    if (new_tail - old_tail > sheet_free_room(&base) ||
        sheet_insert_bytes(&base, base.size, new_tail - old_tail, nullptr) != 0) {
      sheet_refresh_base(&base, nullptr);
      refill(colours, base, s);
      return ERR_MEMORY;
    }
  }
  std::memcpy(base.data + s.plain, tail.data(), new_tail);
  if (new_tail < old_tail) sheet_remove_bytes(&base, s.plain + new_tail, old_tail - new_tail);
  base.data[kSheetPackedAt] = 1;
  sheet_touch(&base);
  return 0;
}
}  // namespace

int sheet_save_work() { return g_sheet_edit.colours_loaded ? save_stream(true) : 0; }

int sheet_save_conditions() { return g_sheet_edit.conditions_loaded ? save_stream(false) : 0; }
