// The cell store beyond what the model replay covers: damaged items,
// shortage of room, the current-sheet name item, the work container and the
// readers that must leave their output alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/sheet/item/sheet_item.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"

namespace {
using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

Bytes item(const char* name = "SHEET") {
  MmItemInfo info;
  if (mm_find_item("@SSHEET", name, &info) != MM_OK) return {};
  return Bytes(mm_area() + info.data, mm_area() + info.data + info.size);
}

void real(uint8_t* v, uint8_t digit) {
  std::memset(v, 0, 12);
  v[0] = 0x10, v[1] = digit;  // digit x 10^0
}

class SheetStore : public testing::Test {
 protected:
  void SetUp() override { var_reset_all(); }
  // Puts raw bytes in place of sheet "SHEET" and makes it current.
  static void plant(const Bytes& bytes) {
    mm_delete_item("@SSHEET", "SHEET");
    ASSERT_EQ(sheet_set_current_name("SHEET"), 1);
    ASSERT_EQ(var_create_in_folder("@SSHEET", "SHEET", static_cast<uint32_t>(bytes.size()), bytes.data()), 0);
  }
  // Leaves `left` bytes of main memory free.
  static void fill_memory(uint32_t left) {
    uint32_t free_bytes = mm_free_space();
    ASSERT_GT(free_bytes, left + 40);
    ASSERT_EQ(mm_write_item("main", "FILL", 212, (free_bytes - left - 20) & ~3u, nullptr), MM_OK);
    ASSERT_LE(mm_free_space(), left + 3);
  }
};

// A sound sheet: a value at A1 and a string "AB" at A2.
Bytes sound_sheet() {
  var_reset_all();
  uint8_t v[12];
  real(v, 1);
  sheet_store_cell("SHEET", 1, 1, v);
  sheet_store_cell_extra(nullptr, "SHEET", 1, 2, "AB", 2);
  return item();
}

struct Damage {
  const char* what;
  void (*apply)(Bytes&);
};
// The sound sheet is 16 header + 4 column entry + 4 extras entry, then the
// column record (140) at 24, then the extras record (4 + 8 + 4) at 164.
const Damage kDamages[] = {
    {"marker 2", [](Bytes& b) { b[0] = 2; }},
    {"27 columns", [](Bytes& b) { b[2] = 27; }},
    {"negative column count", [](Bytes& b) { b[2] = 0xFF, b[3] = 0xFF; }},
    {"27 extras entries", [](Bytes& b) { b[6] = 27; }},
    {"26 spare entries", [](Bytes& b) { b[4] = 26; }},
    {"column bytes field wrong", [](Bytes& b) { put32(b, 8, 152); }},
    {"column entry past the item", [](Bytes& b) { put32(b, 16, 140 + 4096), put32(b, 8, 140 + 4096); }},
    {"entry disagrees with bitmap", [](Bytes& b) { b[24] = 0xC0; }},
    {"row 1000 marked", [](Bytes& b) { b[24 + 124] = 1; }},
    {"extras record past the item", [](Bytes& b) { put32(b, 20, 400); }},
    {"R beyond the record", [](Bytes& b) { put32(b, 164, 300); }},
    {"slot offset beyond its place", [](Bytes& b) { b[172] = 8; }},
    {"slot flags without data", [](Bytes& b) { b[168] = 0xFF, b[169] = 0xFF, b[170] = 0, b[171] = 2; }},
    {"string without terminator", [](Bytes& b) { b[176] = 'A', b[177] = 'B', b[178] = 'C', b[179] = 'D'; }},
    {"offset bit 16 set", [](Bytes& b) { b[174] = 0x80; }},
};

TEST_F(SheetStore, DamagedItemsAreRefusedAndLeftAsTheyAre) {
  const Bytes good = sound_sheet();
  ASSERT_EQ(good.size(), 180u);
  ASSERT_EQ(sheet_check_item("SHEET"), 0);
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    var_reset_all();
    Bytes bad = good;
    d.apply(bad);
    plant(bad);
    EXPECT_EQ(sheet_check_item("SHEET"), bad[0] == 1 ? 1 : 2);
    uint8_t v[12];
    real(v, 7);
    EXPECT_EQ(sheet_store_cell("", 1, 3, v), SHEET_CANNOT_OPEN);
    EXPECT_EQ(sheet_store_cell("", 5, 3, v), SHEET_CANNOT_OPEN);
    EXPECT_EQ(sheet_store_cell_extra(nullptr, "", 1, 9, "XY", 2), SHEET_CANNOT_OPEN);
    uint8_t out[12];
    std::memset(out, 0xAA, sizeof out);
    EXPECT_EQ(sheet_fetch_cell("", 1, 1, out), 0);
    EXPECT_EQ(out[0], 0xAA);
    EXPECT_EQ(sheet_cell_string(1, "", 2), nullptr);
    EXPECT_EQ(sheet_cell_attr(1, "", 2, 2), 0);
    sheet_delete_cells("", 1, 1, 5);
    sheet_delete_cell_extra(nullptr, "", 1, 2, 2);
    sheet_set_error_mark(1, "", 2);
    sheet_set_cell_attr("", 1, 2, 0x10);
    sheet_clear_attr_bits("", 0);
    sheet_clear_regions(nullptr, 1, "", 26, kSheetPartColumns);
    EXPECT_EQ(sheet_add_column(nullptr, 3, ""), 0);
    EXPECT_EQ(item(), bad);
  }
}

TEST_F(SheetStore, EmptyCellsLeaveTheOutputAlone) {
  uint8_t v[12];
  real(v, 4);
  ASSERT_EQ(sheet_store_cell("", 2, 10, v), 0);
  struct Probe {
    int column, row;
  };
  for (Probe p : {Probe{2, 9}, Probe{2, 11}, Probe{1, 10}, Probe{26, 999}, Probe{27, 1}, Probe{2, 0}}) {
    uint8_t out[12];
    std::memset(out, 0xAA, sizeof out);
    EXPECT_EQ(sheet_fetch_cell("", p.row, p.column, out), 0);
    EXPECT_EQ(out[0], 0xAA);
    CalcValue value;
    std::memset(value.b, 0xAA, sizeof value.b);
    EXPECT_EQ(sheet_fetch_cell_value("", p.row, p.column, &value), 0);
    EXPECT_EQ(value.b[0], 0);
    char text[256];
    std::memset(text, 0x55, sizeof text);
    EXPECT_EQ(sheet_fetch_cell_extra(p.column, "", p.row, text, 2), 0);
    EXPECT_EQ(text[0], 0x55);
  }
}

TEST_F(SheetStore, StoredValuesReadBackRealAndErrorsKeepTheirMark) {
  uint8_t complex[12];
  real(complex, 2);
  complex[0] |= 0x80;
  ASSERT_EQ(sheet_store_cell("", 1, 1, complex), 0);
  EXPECT_EQ(complex[0], 0x10);  // the caller's value loses its mark in place
  uint8_t error[12] = {0xF0, 5};
  ASSERT_EQ(sheet_store_cell("", 1, 2, error), 0);
  CalcValue value;
  ASSERT_EQ(sheet_fetch_cell_value("", 1, 1, &value), 1);
  EXPECT_EQ(value.b[0], 0x10);
  ASSERT_EQ(sheet_fetch_cell_value("", 2, 1, &value), 1);
  EXPECT_EQ(value.b[0], 0xF0);
  EXPECT_EQ(value.b[1], 5);
  // Overwriting a used cell keeps the item's size.
  const size_t size = item().size();
  real(complex, 9);
  ASSERT_EQ(sheet_store_cell("", 1, 1, complex), 0);
  EXPECT_EQ(item().size(), size);
}

TEST_F(SheetStore, FormulaAndStringReplaceEachOtherIndependently) {
  ASSERT_EQ(sheet_store_cell_extra(nullptr, "", 3, 5, "AB", 2), 0);
  ASSERT_EQ(sheet_store_cell_extra(nullptr, "", 3, 5, "=A1", 4), 0);
  ASSERT_EQ(sheet_store_cell_extra(nullptr, "", 3, 7, "LATER", 2), 0);
  ASSERT_EQ(sheet_store_cell_extra(nullptr, "", 3, 5, "LONGER TEXT", 2), 0);
  EXPECT_STREQ(sheet_cell_text(3, "", 5), "=A1");
  ASSERT_EQ(sheet_store_cell_extra(nullptr, "", 3, 5, "=B22*2", 4), 0);
  EXPECT_STREQ(sheet_cell_string(3, "", 5), "LONGER TEXT");
  EXPECT_STREQ(sheet_cell_text(3, "", 5), "=B22*2");
  EXPECT_STREQ(sheet_cell_string(3, "", 7), "LATER");  // its offset moved with the growth
  ASSERT_EQ(sheet_delete_cell_extra(nullptr, "", 3, 5, 4), 1);
  EXPECT_STREQ(sheet_cell_string(3, "", 5), "LONGER TEXT");
  EXPECT_EQ(sheet_cell_text(3, "", 5), nullptr);
}

TEST_F(SheetStore, StoringAnyTextClearsTheErrorMark) {
  for (int kind : {2, 4}) {
    SCOPED_TRACE(kind);
    var_reset_all();
    ASSERT_EQ(sheet_store_cell_extra(nullptr, "", 1, 1, "=1/0", 4), 0);
    ASSERT_EQ(sheet_set_error_mark(1, "", 1), 1);
    ASSERT_EQ(sheet_cell_error_mark(1, "", 1, 3), 1);
    ASSERT_EQ(sheet_store_cell_extra(nullptr, "", 1, 1, "TEXT", kind), 0);
    EXPECT_EQ(sheet_cell_error_mark(1, "", 1, 3), 0);
  }
  // Only a row with a formula text carries the mark.
  ASSERT_EQ(sheet_store_cell_extra(nullptr, "", 2, 1, "S", 2), 0);
  EXPECT_EQ(sheet_set_error_mark(2, "", 1), 0);
}

TEST_F(SheetStore, AttributeBitsAndFlags) {
  uint8_t v[12];
  real(v, 3);
  ASSERT_EQ(sheet_store_cell("", 1, 4, v), 0);
  EXPECT_EQ(sheet_cell_attr(1, "", 4, 1), 1);         // a plain value
  EXPECT_EQ(sheet_set_cell_attr("", 1, 4, 0x11), 0);  // no slot
  ASSERT_EQ(sheet_store_cell_extra(nullptr, "", 1, 4, "=3", 4), 0);
  EXPECT_EQ(sheet_cell_attr(1, "", 4, 1), 5);
  EXPECT_EQ(sheet_cell_attr(1, "", 4, 2), 4);
  ASSERT_EQ(sheet_set_cell_attr("", 1, 4, 0x91), 1);
  uint32_t r = 0;
  uint8_t slot[4];
  ASSERT_EQ(sheet_extra_slot("", 1, 4, &r, slot, nullptr), 0);
  EXPECT_EQ(slot[2], 0x11);
  sheet_clear_attr_bits("", 0x10);
  ASSERT_EQ(sheet_extra_slot("", 1, 4, &r, slot, nullptr), 0);
  EXPECT_EQ(slot[2], 0x10);
  EXPECT_EQ(sheet_extra_slot("", 1, 5, &r, slot, nullptr), 2);
  EXPECT_EQ(sheet_extra_slot("", 2, 1, &r, slot, nullptr), 1);
  EXPECT_EQ(sheet_last_extra_row(nullptr, 1, "", 0, &r), 4);
  EXPECT_EQ(sheet_last_extra_row(nullptr, 1, "", 3, &r), 0);
  EXPECT_EQ(sheet_last_extra_row(nullptr, 2, "", 0, &r), -1);
}

TEST_F(SheetStore, ShortageLeavesTheSheetByteForByte) {
  uint8_t v[12];
  real(v, 1);
  ASSERT_EQ(sheet_store_cell("", 1, 1, v), 0);
  ASSERT_EQ(sheet_store_cell_extra(nullptr, "", 1, 3, "AB", 2), 0);
  fill_memory(8);
  const Bytes before = item();
  struct Case {
    const char* what;
    int expected;
    int (*run)();
  };
  const Case cases[] = {
      {"value in a new column", SHEET_NO_ROOM_RECORD,
       [] {
         uint8_t w[12] = {0x10, 5};
         return sheet_store_cell("", 4, 1, w);
       }},
      {"value in a used column", var_error_code(MM_NO_ROOM_GROW),
       [] {
         uint8_t w[12] = {0x10, 5};
         return sheet_store_cell("", 1, 2, w);
       }},
      {"extras of a new column", SHEET_NO_ROOM_RECORD,
       [] { return sheet_store_cell_extra(nullptr, "", 2, 1, "X", 2); }},
      {"slots past the last", SHEET_NO_ROOM_GROW, [] { return sheet_store_cell_extra(nullptr, "", 1, 9, "X", 2); }},
      {"longer text", SHEET_NO_ROOM_GROW,
       [] { return sheet_store_cell_extra(nullptr, "", 1, 3, "MUCH LONGER THAN BEFORE", 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.run(), c.expected);
    EXPECT_EQ(item(), before);
  }
  EXPECT_EQ(sheet_add_column(nullptr, 5, ""), 0);
  EXPECT_EQ(item(), before);
}

TEST_F(SheetStore, NameItemAndCurrentSheet) {
  char name[16] = {};
  ASSERT_NE(sheet_open(name), nullptr);
  EXPECT_STREQ(name, "SHEET");
  char current[9];
  EXPECT_STREQ(sheet_current_name(current), "SHEET");
  // Names beginning with "@" are never current and never opened as sheets.
  EXPECT_EQ(sheet_set_current_name("@X"), 0);
  EXPECT_STREQ(sheet_current_name(current), "SHEET");
  char reserved[16] = "@SNAME";
  EXPECT_EQ(sheet_open(reserved), nullptr);
  EXPECT_EQ(sheet_create(reserved), 0);
  // A name that is not a sheet.
  ASSERT_EQ(var_create_in_folder("@SSHEET", "OTHER", 4, "\x02\0\0"), 0);
  EXPECT_EQ(sheet_set_current_name("OTHER"), 2);
  // Too long a name makes "SHEET".
  char long_name[16] = "NINECHARS";
  EXPECT_EQ(sheet_create(long_name), 1);
  EXPECT_STREQ(long_name, "SHEET");
  // Deleting the current sheet falls back to "SHEET", then to none.
  char second[16] = "S2";
  ASSERT_NE(sheet_open(second), nullptr);
  ASSERT_EQ(sheet_set_current_name("S2"), 1);
  sheet_delete("S2");
  EXPECT_STREQ(sheet_current_name(current), "SHEET");
  sheet_delete("SHEET");
  EXPECT_STREQ(sheet_current_name(current), "");
  // An unreadable name item is made anew with no current sheet.
  ASSERT_EQ(sheet_set_current_name("S3"), 1);
  mm_delete_item("@SSHEET", "@SNAME");
  ASSERT_EQ(var_create_in_folder("@SSHEET", "@SNAME", 4, "\x01\0S\0"), 0);
  EXPECT_STREQ(sheet_current_name(current), "");
  uint8_t record[11];
  ASSERT_EQ(sheet_read_name_item(record), 0);
  EXPECT_EQ(record[0], 1);
  EXPECT_EQ(item("@SNAME").size(), 12u);
}

TEST_F(SheetStore, WorkContainerKeepsItsRecordedSizeAndLimit) {
  static uint8_t buffer[kSheetContainerSize];
  std::memset(buffer, 0, sizeof buffer);
  buffer[0] = 1;
  uint32_t size = kSheetHeaderSize;
  SheetBase base = sheet_base_container(buffer, &size);
  ASSERT_EQ(sheet_store_cell_extra(&base, nullptr, 2, 3, "{COND}", kSheetFlagCondition), 0);
  ASSERT_EQ(sheet_store_cell_extra(&base, nullptr, 2, 3, "S", kSheetFlagString), 0);
  EXPECT_EQ(size, 16u + 8 + 4 + 12 + 8 + 4);
  EXPECT_TRUE(sheet_item_sound(buffer, size));
  uint32_t r = 0;
  EXPECT_NE(sheet_column_extras(2, &r, &base), nullptr);
  EXPECT_EQ(r, 3u);
  // Main memory is untouched by the container's work.
  EXPECT_EQ(sheet_check_item("SHEET"), 1);
  // Up to the limit and not past it.
  std::string text(200, 'X');
  int code = 0;
  int row = 1;
  while ((code = sheet_store_cell_extra(&base, nullptr, 5, row, text.c_str(), kSheetFlagCondition)) == 0 && row < 999)
    ++row;
  EXPECT_EQ(code, SHEET_NO_ROOM_GROW);
  EXPECT_LE(size, kSheetContainerSize);
  EXPECT_TRUE(sheet_item_sound(buffer, size));
  ASSERT_EQ(sheet_delete_cell_extra(&base, nullptr, 5, 1, kSheetFlagCondition), 1);
  EXPECT_TRUE(sheet_item_sound(buffer, size));
}

// A text stored in a cell's extras is measured within the extent its kind
// is read back in: a lead byte whose second byte would be the last byte of
// that extent is no character, and the bytes past the text's terminator are
// never taken in. Two-byte characters inside (If is 0xF7 0x00) stay whole.
TEST_F(SheetStore, ExtraTextsAreMeasuredWithinTheirKindsExtent) {
  const struct {
    const char* what;
    int kind;
    std::string text;  // followed in memory by bytes that are not 0
    size_t stored;     // the text's bytes kept
  } cases[] = {
      {"formula, lone lead at its end", kSheetFlagFormula, std::string(253, 'X') + "\x7F" + std::string(1, '\0'), 253},
      {"string, lone lead at its end", kSheetFlagString, std::string(254, 'X') + "\xE6" + std::string(1, '\0'), 254},
      {"condition, lone lead at its end", kSheetFlagCondition, std::string(766, 'X') + "\xF7" + std::string(1, '\0'),
       766},
      {"formula with If inside", kSheetFlagFormula, std::string("A\xF7\0B", 4) + std::string(1, '\0'), 4},
      {"string with Xmin inside", kSheetFlagString, std::string("\x7F\0Z", 3) + std::string(1, '\0'), 3},
  };
  static uint8_t buffer[kSheetContainerSize];
  // The container's size after storing `text` in cell B3.
  const auto stored_size = [](const char* text, int kind) {
    std::memset(buffer, 0, sizeof buffer);
    buffer[0] = 1;
    uint32_t size = kSheetHeaderSize;
    SheetBase base = sheet_base_container(buffer, &size);
    EXPECT_EQ(sheet_store_cell_extra(&base, nullptr, 2, 3, text, kind), 0);
    EXPECT_TRUE(sheet_item_sound(buffer, size));
    return size;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> memory(c.text.begin(), c.text.end());
    memory.insert(memory.end(), 40, 'Q');
    memory.push_back(0);
    const uint32_t size = stored_size(memory.data(), c.kind);
    EXPECT_EQ(size, stored_size(std::string(c.stored, 'Y').c_str(), c.kind));
  }
}

// The last used row of a column's map: rows at byte edges, the last
// row, and the map's bit past the sheet (never a row).
TEST(SheetLayout, LastRowOfAColumn) {
  const struct {
    std::vector<int> rows;  // 1000: the bit past row 999
    int last;
  } cases[] = {
      {{}, 0},      {{1}, 1},     {{8}, 8},    {{9}, 9},       {{5, 700}, 700},
      {{998}, 998}, {{999}, 999}, {{1000}, 0}, {{3, 1000}, 3}, {{999, 1000}, 999},
  };
  for (const auto& c : cases) {
    SheetColumnHead head = {};
    for (int row : c.rows) sheet_row_mark(head.b, row, true);
    EXPECT_EQ(sheet_column_last_row(&head), c.last) << c.rows.size();
  }
}

// Opening a sheet again (one open per cell read) follows every change
// since: the current sheet switched by a write in place, the sheet spoilt
// in place, the item moved, the image spoilt; and the sheet is the current item afterwards as after
// a first open.
TEST_F(SheetStore, ReopeningFollowsChangesInPlace) {
  uint8_t v[12], out[12];
  real(v, 1);
  ASSERT_EQ(sheet_store_cell("", 1, 1, v), 0);
  char other[16] = "OTHER";
  ASSERT_NE(sheet_open(other), nullptr);
  real(v, 2);
  ASSERT_EQ(sheet_store_cell("OTHER", 1, 1, v), 0);
  ASSERT_EQ(sheet_set_current_name("SHEET"), 1);  // a sheet made is made current
  ASSERT_EQ(sheet_fetch_cell("", 1, 1, out), 1);
  EXPECT_EQ(out[1], 1);
  ASSERT_EQ(sheet_fetch_cell("", 1, 1, out), 1);

  // "@SNAME" rewritten in place, as a stray write would: no table changes.
  MmItemInfo record;
  ASSERT_EQ(mm_find_item("@SSHEET", "@SNAME", &record), MM_OK);
  std::memcpy(mm_area() + record.data + 2, "OTHER\0\0\0", 8);
  ASSERT_EQ(sheet_fetch_cell("", 1, 1, out), 1);
  EXPECT_EQ(out[1], 2);
  char name[16] = {};
  ASSERT_NE(sheet_open(name), nullptr);
  EXPECT_STREQ(name, "OTHER");

  // Another item made current in between: the open makes the sheet current.
  uint32_t size = 0;
  ASSERT_EQ(var_find_named("@SSHEET", "SHEET", &size), 0);
  ASSERT_EQ(sheet_fetch_cell("", 1, 1, out), 1);
  char current[9] = {};
  ASSERT_EQ(var_current_name(current), 0);
  EXPECT_STREQ(current, "OTHER");

  // The sheet spoilt in place and mended: refused on every read while
  // spoilt, then read again.
  MmItemInfo sheet;
  ASSERT_EQ(mm_find_item("@SSHEET", "OTHER", &sheet), MM_OK);
  uint8_t& marker = mm_area()[sheet.data + kSheetMarkerAt];
  marker ^= 0xFF;
  EXPECT_EQ(sheet_fetch_cell("", 1, 1, out), 0);
  EXPECT_EQ(sheet_fetch_cell("", 1, 1, out), 0);
  marker ^= 0xFF;
  EXPECT_EQ(sheet_fetch_cell("", 1, 1, out), 1);
  EXPECT_EQ(sheet_fetch_cell("", 1, 1, out), 1);

  // The sheet moved by an item made before it, then the image spoilt.
  ASSERT_EQ(mm_write_item("@SSHEET", "A", 212, 64, nullptr), MM_OK);
  ASSERT_EQ(sheet_fetch_cell("", 1, 1, out), 1);
  EXPECT_EQ(out[1], 2);
  uint8_t& used_end = mm_area()[kMmWordUsedEnd];
  used_end ^= 1;
  mm_image_written();
  EXPECT_EQ(sheet_fetch_cell("", 1, 1, out), 0);
  used_end ^= 1;
  mm_image_written();
  EXPECT_EQ(sheet_fetch_cell("", 1, 1, out), 1);
}

TEST_F(SheetStore, CellInfoAndWindow) {
  uint8_t v[12];
  real(v, 6);
  ASSERT_EQ(sheet_store_cell("", 2, 3, v), 0);
  ASSERT_EQ(sheet_store_cell_extra(nullptr, "", 2, 3, "=A1", 4), 0);
  ASSERT_EQ(sheet_store_cell_extra(nullptr, "", 2, 3, "STR", 2), 0);
  SheetCellInfo info[2] = {};
  info[0].b[0] = 2, info[0].b[2] = 3;
  info[1].b[0] = 2, info[1].b[2] = 9;
  sheet_cell_info("", 2, info);
  const uint8_t first[28] = {2, 0, 3, 0, 12, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 2, 0, 2, 0, 3, 0, 3, 0, 0, 6, 3, 0};
  EXPECT_EQ(0, std::memcmp(info[0].b, first, 28));
  EXPECT_EQ(info[1].b[26], 3);  // the highest row with data not above row 9
  SheetWindow w;
  sheet_window_snapshot(&w, "", 1, 1);
  const int i = (2 - 1) * 5 + (3 - 1);
  EXPECT_EQ(w.value_offset[i], 128u);
  EXPECT_STREQ(w.formula[i], "=A1");
  EXPECT_STREQ(w.string[i], "STR");
  EXPECT_EQ(w.flags[i], 6);
  EXPECT_EQ(w.formula[0], nullptr);
  sheet_window_snapshot(&w, "", 27, 1);
  EXPECT_EQ(w.flags[i], 0);
}
}  // namespace
