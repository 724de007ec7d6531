// A sheet item as a memory file may bring it: any size, any bytes. The
// input becomes sheet "SHEET" of "@SSHEET" (the current sheet) and the work
// container; every reader and writer of the cell store runs over both. An
// item that is not sound must come out unchanged; a sound one must stay
// sound after every change. The input is also rewritten as a formula text.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "firmware/sheet/condrecord/cond_record.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/editstate/sheet_streams.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheet/names/cell_names.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"

namespace {
constexpr size_t kMaxItem = 16384;

std::vector<uint8_t> sheet_bytes() {
  MmItemInfo info;
  if (mm_find_item("@SSHEET", "SHEET", &info) != MM_OK) return {};
  return std::vector<uint8_t>(mm_area() + info.data, mm_area() + info.data + info.size);
}

// After a step: unchanged when the item was not sound, else still sound
// (it may have changed).
void check(bool sound, const std::vector<uint8_t>& before) {
  std::vector<uint8_t> now = sheet_bytes();
  if (!sound && now != before) std::abort();
  if (sound && !sheet_item_sound(now.data(), static_cast<uint32_t>(now.size()))) std::abort();
}

void run_store(const uint8_t* data, size_t size) {
  const int column = size > 0 ? data[0] % 28 : 1, row = size > 1 ? (data[1] * 4 + 1) % 1001 : 1;
  const std::vector<uint8_t> before = sheet_bytes();
  const bool sound = sheet_item_sound(before.data(), static_cast<uint32_t>(before.size()));
  uint8_t value[12] = {0x10, 0x25};
  uint8_t out[12];
  CalcValue cv;
  char text[256];
  for (int c = 1; c <= 26; ++c)
    for (int r = 1; r <= 40; ++r) {
      sheet_fetch_cell("", r, c, out);
      sheet_fetch_cell_extra(c, "", r, text, 2);
      sheet_fetch_cell_extra(c, "", r, text, 4);
      sheet_cell_attr(c, "", r, 1);
    }
  sheet_fetch_cell_value("", row, column, &cv);
  SheetCellInfo info[2] = {};
  info[0].b[0] = static_cast<uint8_t>(column), info[0].b[2] = static_cast<uint8_t>(row);
  info[1].b[0] = 1, info[1].b[2] = 1;
  sheet_cell_info("", 2, info);
  SheetWindow window;
  sheet_window_snapshot(&window, "", column, row);
  uint32_t r = 0;
  uint8_t slot[4];
  sheet_extra_slot("", column, row, &r, slot, nullptr);
  sheet_last_extra_row(nullptr, column, "", row, &r);
  sheet_cell_error_mark(column, "", row, 3);
  check(sound, before);

  sheet_store_cell("", column, row, value);
  check(sound, before);
  sheet_store_cell_extra(nullptr, "", column, row, "=A1+1", 4);
  check(sound, before);
  sheet_store_cell_extra(nullptr, "", column, row + 1, "STRING", 2);
  check(sound, before);
  sheet_set_error_mark(column, "", row);
  sheet_set_cell_attr("", column, row + 1, 0x11);
  sheet_clear_attr_bits("", 0x10);
  check(sound, before);
  sheet_delete_cell_extra(nullptr, "", column, row, 4);
  sheet_delete_strings("", column, 1, 50);
  sheet_delete_cells("", column, row - 3, 7);
  check(sound, before);
  sheet_add_column(nullptr, (column % 26) + 1, "");
  sheet_trim_extras(nullptr, "", column);
  sheet_clear_regions(nullptr, column, "", 2, kSheetPartExtras);
  sheet_clear_regions(nullptr, 1, "", 26, kSheetPartSpare);
  sheet_clear_regions(nullptr, 1, "", 26, kSheetPartColumns);
  check(sound, before);
}

// The packed streams: opened in the editor, read, and packed again. An
// item whose plain part or trailer does not hold must come out unchanged.
void run_streams(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> before = sheet_bytes();
  SheetStreams s;
  const bool sound = sheet_item_sound(before.data(), static_cast<uint32_t>(before.size())) &&
                     sheet_read_streams(before.data(), static_cast<uint32_t>(before.size()), &s);
  sheet_edit_open("SHEET");
  SheetCellConditions conditions;
  for (int c = 1; c <= 26; ++c)
    for (int r = 1; r <= 20; ++r) sheet_read_cell_conditions(c, r, &conditions);
  g_sheet_edit.colours_loaded = true;
  sheet_save_work();
  SheetBase container = sheet_base_container(g_sheet_edit.conditions, &g_sheet_edit.conditions_size);
  sheet_store_cell_extra(&container, nullptr, 2, 3, "\x01\xD8\xFB\xD8", kSheetFlagCondition);
  // If (0xF7 0x00) and Xmin (0x7F 0x00) in a record: their 0 ends nothing.
  static const char kTokens[] = "1\xF7\x00\x32\xD8\xE7\xD8\xD8\x02\xD8\x01\xD8\x7F\x00\xD8\xD8";
  if (sound && sheet_store_cell_extra(&container, nullptr, 2, 4, kTokens, kSheetFlagCondition) == 0 &&
      (sheet_read_cell_conditions(2, 4, &conditions) != 1 ||
       std::memcmp(conditions.expression[0], "1\xF7\x00\x32", 5) != 0 ||
       std::memcmp(conditions.v1[0], "\x7F\x00", 3) != 0))
    std::abort();
  g_sheet_edit.conditions_loaded = true;
  sheet_save_conditions();
  const std::vector<uint8_t> now = sheet_bytes();
  if (!sound && now != before) std::abort();
  if (sound && (!sheet_item_sound(now.data(), static_cast<uint32_t>(now.size())) ||
                !sheet_read_streams(now.data(), static_cast<uint32_t>(now.size()), &s)))
    std::abort();
  // The input as a stored stream B and as a container in either order.
  sheet_unpack_conditions(data, static_cast<uint32_t>(size));
  static uint8_t copy[kSheetContainerSize];
  std::memcpy(copy, data, size);
  sheet_swap_container(copy, static_cast<uint32_t>(size), 0);
  sheet_swap_container(copy, static_cast<uint32_t>(size), 1);
}

void run_container(const uint8_t* data, size_t size) {
  static uint8_t buffer[kSheetContainerSize];
  std::memset(buffer, 0, sizeof buffer);
  std::memcpy(buffer, data, size);
  uint32_t recorded = static_cast<uint32_t>(size);
  SheetBase base = sheet_base_container(buffer, &recorded);
  const bool sound = sheet_item_sound(buffer, recorded);
  const std::vector<uint8_t> before(buffer, buffer + recorded);
  sheet_store_cell_extra(&base, nullptr, 3, 4, "{record}", kSheetFlagCondition);
  sheet_store_cell_extra(&base, nullptr, 3, 2, "S", kSheetFlagString);
  sheet_delete_cell_extra(&base, nullptr, 3, 4, kSheetFlagCondition);
  uint32_t r = 0;
  sheet_column_extras(3, &r, &base);
  sheet_find_column(nullptr, 3, kSheetPartExtras, &base);
  sheet_resize_extras_table(nullptr, 2, &base);
  if (recorded > kSheetContainerSize) std::abort();
  if (!sound && std::vector<uint8_t>(buffer, buffer + recorded) != before) std::abort();
  if (sound && !sheet_item_sound(buffer, recorded)) std::abort();
}
}  // namespace

// Every input packs the editor's streams, and each pack and unpack takes
// zlib's state from the heap: under the default quarantine (256 MB) each
// of those blocks is fresh memory, first touched (a page fault) for the
// whole of a run. An input frees a few hundred kilobytes, so with 16 MB a
// freed block still stays poisoned for dozens of inputs after its own.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxItem) size = kMaxItem;
  var_reset_all();
  std::vector<uint8_t> bytes(data, data + size);
  bytes.resize((size + 3) & ~size_t{3}, 0);
  if (sheet_set_current_name("SHEET") != 1) std::abort();
  if (!bytes.empty()) {
    if (var_create_in_folder("@SSHEET", "SHEET", static_cast<uint32_t>(bytes.size()), bytes.data())) return 0;
    run_streams(data, size);
    run_store(data, size);
    run_container(bytes.data(), bytes.size());
  }

  // The same bytes as a formula text.
  std::vector<char> text(data, data + (size < 300 ? size : 300));
  text.push_back(0);
  text.push_back(0);
  char out[256];
  sheet_shift_references(out, text.data(), SheetCellRef{1, 1}, SheetCellRef{26, 999}, kSheetShiftRange, 3, 500, 1, 1);
  return 0;
}
