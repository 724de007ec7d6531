// Spreadsheet sheets: a header of block counts and area lengths, a table of
// block sizes, the A, B and C areas and, with layout byte 1, a trailer.
#include "firmware/storage/byteorder/span_fields.h"
#include "firmware/storage/docconvert/docconvert.h"
#include "firmware/storage/mainmem/mainmem.h"

using namespace byteorder;

namespace {

constexpr uint32_t kSheetHeader = 16;
constexpr uint32_t kBlockHead = 128;

// The size of the "@SSHEET" item whose data starts at `sheet`, when the
// sheet lies in main memory.
bool sheet_item_size(const uint8_t* sheet, uint32_t* size) {
  const uint8_t* area = mm_area();
  if (sheet < area || sheet >= area + kMmSize || !mm_image_sound()) return false;
  uint32_t folder = 0;
  if (mm_find_folder("@SSHEET", &folder) != MM_OK) return false;
  uint32_t table = mm_folder_table(folder);
  for (uint32_t k = 0; k < mm_folder_count(folder); ++k) {
    uint32_t entry = table + k * kMmItemEntrySize;
    if (table + mm_read32(entry + 8) == static_cast<uint32_t>(sheet - area)) {
      *size = mm_read32(entry + 12);
      return true;
    }
  }
  return false;
}

// A-or-B blocks (a 128-byte head, then reals) or C blocks (a count m, then m
// entries whose first word changes order), one table entry each.
bool convert_blocks(const ConvertSpan& s, uint64_t table, uint32_t count, uint64_t at, bool c_blocks,
                    int direction) {
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t size = 0;
    if (!read32(s, table + 4ull * i, direction, &size)) return false;
    if (direction == 0) swap32(s, table + 4ull * i);
    if (size == 0) continue;
    if (!fits(s, at, size)) return false;
    ConvertSpan block = sub(s, at, size);
    if (c_blocks) {
      uint32_t m = 0;
      if (!count32(block, 0, direction, &m) || uint64_t{m} * 4 > size - 4) return false;
      for (uint32_t e = 0; e < m; ++e) swap16(block, 4 + 4ull * e);
    } else if (size >= kBlockHead &&
               sfile_convert_reals(block, kBlockHead, (size - kBlockHead) / 12, nullptr) != kConvertComplete) {
      return false;
    }
    at += size;
  }
  return true;
}

bool convert_trailer(const ConvertSpan& s, uint32_t size, int direction) {
  if (size < 16 || size > s.length) return false;
  uint64_t end = size;
  uint32_t t[4];
  for (int i = 0; i < 4; ++i) read32(s, end - 16 + 4 * i, direction, &t[i]);
  if (direction == 0) sfile_swap32_n(s, static_cast<uint32_t>(end - 16), 4);
  bool ok = true;
  if (t[0]) {
    uint64_t back = uint64_t{t[3]} + t[2] + 16;
    ok = back <= end && sfile_swap32_n(s, static_cast<uint32_t>(end - back), 4) == kConvertComplete;
  }
  if (ok && t[1]) {
    uint64_t back = uint64_t{t[3]} + 16;
    ok = back <= end && sfile_swap32_n(s, static_cast<uint32_t>(end - back), 4) == kConvertComplete;
  }
  if (direction == 1) sfile_swap32_n(s, static_cast<uint32_t>(end - 16), 4);
  return ok;
}

}  // namespace

ConvertResult sfile_convert_sheet(ConvertSpan s, int direction, ConvertContext* context) {
  if (!fits(s, 0, kSheetHeader)) return kConvertStopped;
  uint32_t a = 0, b = 0, c = 0, length_a = 0, length_b = 0;
  read16(s, 2, direction, &a);
  read16(s, 4, direction, &b);
  read16(s, 6, direction, &c);
  read32(s, 8, direction, &length_a);
  read32(s, 12, direction, &length_b);
  auto swap_header = [&] {
    sfile_swap16_n(s, 2, 3);
    sfile_swap32_n(s, 8, 2);
  };
  if (direction == 0) swap_header();
  const uint64_t table = kSheetHeader, blocks = uint64_t{a} + b + c;
  bool ok = fits(s, table, 4 * blocks);
  const uint64_t area_a = table + 4 * blocks, area_b = area_a + length_a, area_c = area_b + length_b;
  ok = ok && convert_blocks(s, table, a, area_a, false, direction) &&
       convert_blocks(s, table + 4ull * a, b, area_b, false, direction) &&
       convert_blocks(s, table + 4ull * (a + b), c, area_c, true, direction);
  if (ok && s.start[1] == 1) {
    uint32_t size = 0;
    bool known = context && context->size_known;
    if (known) {
      size = context->item_size;
      ok = convert_trailer(s, size, direction);
    } else if (sheet_item_size(s.start, &size) && size <= s.length) {
      ok = convert_trailer(s, size, direction);
    }
    // Without a size the trailer keeps its order.
  }
  if (direction == 1) {
    if (fits(s, table, 4 * blocks)) sfile_swap32_n(s, static_cast<uint32_t>(table), static_cast<uint32_t>(blocks));
    swap_header();
  }
  return ok ? kConvertComplete : kConvertStopped;
}
