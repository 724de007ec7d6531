// The editor state: packed streams, the container's stored byte order, the
// edit transaction, and the packer and reader of conditional-format records.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/condrecord/cond_record.h"
#include "firmware/sheet/condrecord/cond_store.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"

namespace {
using Bytes = std::vector<uint8_t>;

Bytes item(const char* folder, const char* name) {
  MmItemInfo info;
  if (mm_find_item(folder, name, &info) != MM_OK) return {};
  return Bytes(mm_area() + info.data, mm_area() + info.data + info.size);
}
Bytes sheet() { return item("@SSHEET", "SHEET"); }

uint32_t word(const Bytes& b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

// A condition record of three conditions: Value Of Cell, Expression (whose
// V1 and V2 the reader skips), Value Of Cell with a result byte above 15.
std::string record() {
  const std::string d = "\xD8";
  return "X" + d + "\x12" + d + "\x01" + d + "\x02" + d + "\x03" + d + "5" + d + "9" + d + "\xFF" + "Y>1" + d + "\x34" +
         d + "\x02" + d + "\x01" + d + "\x01" + d + "IGN" + d + "IGN" + d + "\xFF" + "Z" + d + "\x56" + d + "\x21" + d +
         "\x02" + d + "\x04" + d + "1" + d + "2" + d;
}

int store_condition(int column, int row, const std::string& text) {
  SheetBase base = sheet_base_container(g_sheet_edit.conditions, &g_sheet_edit.conditions_size);
  int code = sheet_store_cell_extra(&base, nullptr, column, row, text.c_str(), kSheetFlagCondition);
  g_sheet_edit.conditions_loaded = true;
  return code;
}

class SheetEdit : public testing::Test {
 protected:
  void SetUp() override {
    var_reset_all();
    uint8_t v[12] = {0x10, 1};
    ASSERT_EQ(sheet_store_cell("SHEET", 1, 1, v), 0);
    ASSERT_EQ(sheet_edit_open("SHEET"), 0);
  }
  static void fill_memory(uint32_t left) {
    uint32_t free_bytes = mm_free_space();
    ASSERT_GT(free_bytes, left + 40);
    ASSERT_EQ(mm_write_item("main", "FILL", 212, (free_bytes - left - 20) & ~3u, nullptr), MM_OK);
  }
};

TEST_F(SheetEdit, StreamsFollowThePlainPartAndLoadBack) {
  const size_t plain = sheet().size();
  EXPECT_FALSE(g_sheet_edit.colours_loaded);
  EXPECT_EQ(g_sheet_edit.conditions_size, 16u);
  g_sheet_edit.colours[2 * 26 + 1] = 0x17;
  g_sheet_edit.colours_loaded = true;
  ASSERT_EQ(sheet_save_work(), 0);
  Bytes s = sheet();
  const uint32_t a = word(s, plain + 4);
  EXPECT_EQ(s[1], 1);
  EXPECT_EQ(s.size(), plain + 16 + a + 16);
  EXPECT_EQ(word(s, s.size() - 16), 1u);
  EXPECT_EQ(word(s, s.size() - 12), 0u);
  EXPECT_EQ(word(s, s.size() - 8), 16 + a);
  ASSERT_EQ(store_condition(2, 3, record()), 0);
  ASSERT_EQ(sheet_save_conditions(), 0);
  s = sheet();
  const uint32_t b = word(s, plain + 16 + a + 4);
  EXPECT_EQ(s.size(), plain + 16 + a + 16 + b + 16);
  EXPECT_EQ(word(s, s.size() - 12), 1u);
  EXPECT_EQ(word(s, s.size() - 4), 16 + b);
  // Saving again what was loaded changes nothing.
  const Bytes packed = sheet();
  ASSERT_EQ(sheet_edit_open("SHEET"), 0);
  EXPECT_TRUE(g_sheet_edit.colours_loaded);
  EXPECT_TRUE(g_sheet_edit.conditions_loaded);
  EXPECT_EQ(g_sheet_edit.colours[2 * 26 + 1], 0x17);
  EXPECT_EQ(g_sheet_edit.colours[0], kSheetDefaultColour);
  ASSERT_EQ(sheet_save_work(), 0);
  ASSERT_EQ(sheet_save_conditions(), 0);
  EXPECT_EQ(sheet(), packed);
  // The cells are still there.
  uint8_t v[12];
  EXPECT_EQ(sheet_fetch_cell("SHEET", 1, 1, v), 1);
}

TEST_F(SheetEdit, ConditionRecordsReadBack) {
  ASSERT_EQ(store_condition(2, 3, record()), 0);
  const std::string d = "\xD8";
  const std::string empty3 =
      d + "\xFB" + d + "\x02" + d + "\x02" + d + "\x01" + d + d + d + "\xFF" + d + d + d + d + d + d + d + "\xFF" + d;
  ASSERT_EQ(store_condition(2, 4, empty3), 0);
  SheetCellConditions c;
  std::memset(&c, 0x77, sizeof c);
  EXPECT_EQ(sheet_read_cell_conditions(2, 5, &c), 0);  // no record: untouched
  EXPECT_EQ(c.format[0][0], 0x77);
  EXPECT_EQ(sheet_read_cell_conditions(27, 3, &c), 0);
  EXPECT_EQ(sheet_read_cell_conditions(2, 4, &c), 0);  // three conditions not in use: the defaults
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(c.format[i][0], 0xFB);
    EXPECT_EQ(c.result[i][0], 2);
    EXPECT_EQ(c.type[i][0], 2);
    EXPECT_EQ(c.relation[i][0], 1);
    EXPECT_STREQ(c.expression[i], "");
  }
  ASSERT_EQ(sheet_read_cell_conditions(2, 3, &c), 1);
  EXPECT_STREQ(c.expression[0], "X");
  EXPECT_EQ(c.format[0][0], 0x12);
  EXPECT_STREQ(c.v1[0], "5");
  EXPECT_STREQ(c.v2[0], "9");
  EXPECT_STREQ(c.expression[1], "Y>1");
  EXPECT_EQ(c.type[1][0], 1);
  EXPECT_STREQ(c.v1[1], "");  // skipped for an Expression condition
  EXPECT_STREQ(c.expression[2], "Z");
  EXPECT_EQ(c.result[2][0], 1);  // 0x21 keeps its low four bits
  EXPECT_EQ(c.relation[2][0], 4);
  EXPECT_STREQ(c.v2[2], "2");

  // A damaged container reads nothing, and mended it reads again.
  g_sheet_edit.conditions[kSheetMarkerAt] ^= 0xFF;
  std::memset(&c, 0x77, sizeof c);
  EXPECT_EQ(sheet_read_cell_conditions(2, 3, &c), 0);
  EXPECT_EQ(c.format[0][0], 0x77);
  g_sheet_edit.conditions[kSheetMarkerAt] ^= 0xFF;
  EXPECT_EQ(sheet_read_cell_conditions(2, 3, &c), 1);
}

TEST_F(SheetEdit, StoredOrderAndBackIsTheIdentity) {
  std::mt19937 rnd(119);
  static uint8_t buffer[kSheetContainerSize];
  for (int round = 0; round < 200; ++round) {
    std::memset(buffer, 0, sizeof buffer);
    buffer[0] = 1;
    uint32_t size = kSheetHeaderSize;
    SheetBase base = sheet_base_container(buffer, &size);
    const int cells = static_cast<int>(rnd() % 30);
    for (int k = 0; k < cells; ++k)
      sheet_store_cell_extra(&base, nullptr, 1 + static_cast<int>(rnd() % 26), 1 + static_cast<int>(rnd() % 60),
                             std::string(rnd() % 40, static_cast<char>('A' + rnd() % 26)).c_str(),
                             rnd() % 4 ? kSheetFlagCondition : kSheetFlagString);
    const Bytes before(buffer, buffer + size);
    ASSERT_TRUE(sheet_swap_container(buffer, size, 1));
    if (size > kSheetHeaderSize) {
      EXPECT_NE(Bytes(buffer, buffer + size), before);
    }
    ASSERT_TRUE(sheet_swap_container(buffer, size, 0));
    ASSERT_EQ(Bytes(buffer, buffer + size), before) << "round " << round;
  }
}

TEST_F(SheetEdit, GrownStreamWithoutRoomRefillsFromTheItem) {
  ASSERT_EQ(store_condition(1, 1, "SHORT"), 0);
  ASSERT_EQ(sheet_save_conditions(), 0);
  const Bytes packed = sheet();
  // Incompressible records grow the stream past the room left.
  std::mt19937 rnd(4);
  for (int row = 2; row < 40; ++row) {
    std::string text;
    for (int k = 0; k < 200; ++k) text += static_cast<char>(0x20 + rnd() % 0x5E);
    ASSERT_EQ(store_condition(1, row, text), 0);
  }
  fill_memory(64);
  EXPECT_EQ(sheet_save_conditions(), 4);
  EXPECT_EQ(sheet(), packed);
  EXPECT_TRUE(g_sheet_edit.conditions_loaded);
  uint32_t r = 0;
  SheetBase base = sheet_base_container(g_sheet_edit.conditions, &g_sheet_edit.conditions_size);
  ASSERT_NE(sheet_column_extras(1, &r, &base), nullptr);
  EXPECT_EQ(r, 1u);  // the buffer holds what the item holds
}

TEST_F(SheetEdit, BreakRestoresTheBackupByteForByte) {
  const Bytes before = sheet();
  ASSERT_EQ(sheet_copy_item(kSheetBackupFolder, kSheetBackupName, "@SSHEET", "SHEET"), 0);
  uint8_t v[12] = {0x10, 2};
  for (int row = 2; row < 30; ++row) ASSERT_EQ(sheet_store_cell("SHEET", 2, row, v), 0);
  EXPECT_EQ(sheet_end_edit("SHEET", 1), 1);
  EXPECT_EQ(sheet(), before);
  EXPECT_TRUE(item(kSheetBackupFolder, kSheetBackupName).empty());
  // Any other code keeps what was done and drops the backup.
  ASSERT_EQ(sheet_copy_item(kSheetBackupFolder, kSheetBackupName, "@SSHEET", "SHEET"), 0);
  ASSERT_EQ(sheet_store_cell("SHEET", 3, 3, v), 0);
  const Bytes changed = sheet();
  EXPECT_EQ(sheet_end_edit("SHEET", 2), 0);
  EXPECT_EQ(sheet(), changed);
  EXPECT_TRUE(item(kSheetBackupFolder, kSheetBackupName).empty());
  // No backup: nothing to restore.
  EXPECT_EQ(sheet_end_edit("SHEET", 4), 0);
  EXPECT_EQ(sheet(), changed);
}

TEST_F(SheetEdit, BackupThatCannotGoBackStays) {
  uint8_t v[12] = {0x10, 2};
  for (int row = 2; row < 40; ++row) ASSERT_EQ(sheet_store_cell("SHEET", 2, row, v), 0);
  ASSERT_EQ(sheet_copy_item(kSheetBackupFolder, kSheetBackupName, "@SSHEET", "SHEET"), 0);
  sheet_delete_cells("SHEET", 2, 1, 999);
  const Bytes shrunk = sheet();
  fill_memory(8);
  EXPECT_EQ(sheet_copy_item("@SSHEET", "SHEET", kSheetBackupFolder, kSheetBackupName), 48);
  EXPECT_EQ(sheet_end_edit("SHEET", 4), 0);
  EXPECT_EQ(sheet(), shrunk);
  EXPECT_FALSE(item(kSheetBackupFolder, kSheetBackupName).empty());
}

TEST_F(SheetEdit, DamagedStreamsCountAsNone) {
  g_sheet_edit.colours[5] = 0x33;
  g_sheet_edit.colours_loaded = true;
  ASSERT_EQ(sheet_save_work(), 0);
  ASSERT_EQ(store_condition(1, 2, record()), 0);
  ASSERT_EQ(sheet_save_conditions(), 0);
  const Bytes good = sheet();
  struct Case {
    const char* what;
    size_t from_end;  // a trailer word, counted from the item's end
    uint32_t value;
  };
  for (Case c : {Case{"A size past the item", 8, 0x10000},
                 Case{"B size not a multiple of 4", 4, word(good, good.size() - 4) + 2}, Case{"A flag 2", 16, 2}}) {
    SCOPED_TRACE(c.what);
    Bytes bad = good;
    for (int k = 0; k < 4; ++k) bad[bad.size() - c.from_end + k] = static_cast<uint8_t>(c.value >> (8 * k));
    ASSERT_EQ(mm_overwrite_bytes("@SSHEET", "SHEET", 0, static_cast<uint32_t>(bad.size()), bad.data()), MM_OK);
    ASSERT_EQ(sheet_edit_open("SHEET"), 0);
    EXPECT_FALSE(g_sheet_edit.colours_loaded);
    EXPECT_FALSE(g_sheet_edit.conditions_loaded);
    EXPECT_EQ(g_sheet_edit.colours[5], kSheetDefaultColour);
    g_sheet_edit.colours_loaded = true;
    EXPECT_EQ(sheet_save_work(), 4);
    EXPECT_EQ(sheet(), bad);
  }
  // Stream B's data that is not zlib reads as no stream.
  Bytes bad = good;
  bad[bad.size() - 16 - word(good, good.size() - 4) + 16] ^= 0xFF;
  ASSERT_EQ(mm_overwrite_bytes("@SSHEET", "SHEET", 0, static_cast<uint32_t>(bad.size()), bad.data()), MM_OK);
  ASSERT_EQ(sheet_edit_open("SHEET"), 0);
  EXPECT_TRUE(g_sheet_edit.colours_loaded);
  EXPECT_FALSE(g_sheet_edit.conditions_loaded);
  EXPECT_EQ(g_sheet_edit.conditions_size, 16u);
}

// Records whose texts hold two-byte characters with a second byte of 0,
// 0xD8 or 0xFF (Xmin 7F00, If F700, E7D8, 7FD8, F9FF), against a character
// model of the record: a one-byte 0xD8 ends a field, a one-byte 0xFF a
// condition and a one-byte 0 the record, while a lead byte's second byte,
// whatever it is, ends nothing.
const std::string kXmin("\x7F\x00", 2), kIf("\xF7\x00", 2);
const std::string kFt3 = "\xE7\xD8", kLeadD8 = "\x7F\xD8", kLeadFF = "\xF9\xFF", kPlus = "\x89";
const std::string kEnd = "\xD8";

// The record stored for A1 (without its terminator).
std::string stored() {
  uint8_t record[kSheetCondRecordMax + 1];
  const uint32_t n = sheet_cell_condition_record(1, 1, record);
  return n ? std::string(reinterpret_cast<char*>(record), n - 1) : std::string();
}

// A text in a buffer of `size` bytes, as the reader fills its outputs.
template <size_t size>
std::string text(const char (&buffer)[size]) {
  return std::string(buffer, static_cast<size_t>(str_length_n(buffer, static_cast<int>(size))));
}
template <size_t size>
void put(char (&buffer)[size], const std::string& t) {
  std::memset(buffer, 0, size);
  std::memcpy(buffer, t.data(), t.size());
}

// The record model: each condition's seven fields, 0xD8 after each, 0xFF
// between conditions; a byte of 0 is written as nothing.
std::string record_of(const FormatCondition* c) {
  std::string r;
  for (int i = 0; i < 3; ++i) {
    if (i) r += '\xFF';
    auto byte = [&](uint8_t b) { r += (b ? std::string(1, static_cast<char>(b)) : std::string()) + kEnd; };
    r += text(c[i].expression) + kEnd;
    byte(c[i].format), byte(c[i].result), byte(c[i].type), byte(c[i].relation);
    r += text(c[i].v1) + kEnd + text(c[i].v2) + kEnd;
  }
  return r;
}

TEST_F(SheetEdit, TwoByteCharactersInTheTextsReadBackWhole) {
  const struct {
    std::string field1, v1, v2;
  } cases[] = {
      {"A1" + kXmin, kXmin + kPlus + "1", "9"},  // the reported record: Xmin first in V1
      {"1" + kIf + "2", kIf, kIf + kIf},        {kFt3 + "1", "2" + kFt3, kFt3},
      {kLeadD8, kLeadD8 + "3", "4" + kLeadD8},  {kLeadFF + kXmin, kLeadFF, kXmin + kLeadFF},
  };
  for (const auto& c : cases) {
    // Condition 1 Value Of Cell with its V1 and V2, condition 2 an
    // Expression, condition 3 not in use.
    const std::string record = c.field1 + kEnd + "\x12" + kEnd + "\x01" + kEnd + "\x02" + kEnd + "\x03" + kEnd + c.v1 +
                               kEnd + c.v2 + kEnd + "\xFF" + c.v1 + kEnd + "\xE7" + kEnd + "\x02" + kEnd + "\x01" +
                               kEnd + "\x01" + kEnd + c.v2 + kEnd + c.v1 + kEnd + "\xFF" + kEnd + kEnd + kEnd + kEnd +
                               kEnd + kEnd + kEnd;
    ASSERT_EQ(store_condition(1, 1, record), 0);
    EXPECT_EQ(stored(), record);
    SheetCellConditions out;
    ASSERT_EQ(sheet_read_cell_conditions(1, 1, &out), 1);
    EXPECT_EQ(text(out.expression[0]), c.field1);
    EXPECT_EQ(text(out.v1[0]), c.v1);
    EXPECT_EQ(text(out.v2[0]), c.v2);
    EXPECT_EQ((std::vector<int>{out.format[0][0], out.result[0][0], out.type[0][0], out.relation[0][0]}),
              (std::vector<int>{0x12, 1, 2, 3}));
    EXPECT_EQ(text(out.expression[1]), c.v1);
    EXPECT_EQ((std::vector<int>{out.format[1][0], out.result[1][0], out.type[1][0], out.relation[1][0]}),
              (std::vector<int>{0xE7, 2, 1, 1}));  // a format byte equal to a lead byte is one byte
    EXPECT_EQ(text(out.v1[1]), "");                // an Expression's V1 and V2 are not read
    EXPECT_EQ(text(out.expression[2]), "");
    EXPECT_EQ(out.format[2][0], kSheetCondNoFormat);
  }
}

TEST_F(SheetEdit, PackedConditionsReadBackAsTheModelHasThem) {
  const std::string pieces[] = {kXmin, kIf, kFt3, kLeadD8, kLeadFF, "1", "A", "\x89", "\xA9", "\x11", "\"", "$"};
  const uint8_t formats[] = {0, 0x12, 0xE5, 0xE7, 0xF7, kSheetCondNoFormat};
  std::mt19937 rnd(216);
  auto some_text = [&](size_t most) {
    std::string t;
    for (size_t k = rnd() % (most + 1); k > 0; --k) t += pieces[rnd() % std::size(pieces)];
    return t;
  };
  for (int round = 0; round < 300; ++round) {
    FormatCondition c[3];
    sheet_format_defaults(c);
    for (FormatCondition& f : c) {
      f.type = static_cast<uint8_t>(1 + rnd() % 2);
      f.relation = static_cast<uint8_t>(1 + rnd() % 8);
      f.format = formats[rnd() % std::size(formats)];
      f.result = static_cast<uint8_t>(1 + rnd() % 2);
      put(f.expression, rnd() % 4 ? some_text(12) : "");
      put(f.v1, some_text(12));
      put(f.v2, some_text(12));
    }
    ASSERT_EQ(sheet_store_cell_conditions(1, 1, c), 0);
    ASSERT_EQ(stored(), record_of(c)) << "round " << round;
    SheetCellConditions out;
    const int read = sheet_read_cell_conditions(1, 1, &out);
    int in_use = 0;
    for (int i = 0; i < 3; ++i) {
      const FormatCondition& f = c[i];
      const bool used = f.expression[0] != 0;
      in_use += used;
      const bool values = used && f.type != kSheetCondExpressionType;
      EXPECT_EQ(text(out.expression[i]), text(f.expression)) << round << " " << i;
      EXPECT_EQ(text(out.v1[i]), values ? text(f.v1) : "") << round << " " << i;
      EXPECT_EQ(text(out.v2[i]), values ? text(f.v2) : "") << round << " " << i;
      EXPECT_EQ(out.format[i][0], used && f.format ? f.format : kSheetCondNoFormat) << round << " " << i;
      EXPECT_EQ(out.type[i][0], used ? f.type : 2) << round << " " << i;
      EXPECT_EQ(out.relation[i][0], used ? f.relation : 1) << round << " " << i;
      EXPECT_EQ(out.result[i][0], used ? f.result : 2) << round << " " << i;
    }
    EXPECT_EQ(read, in_use ? 1 : 0) << round;
  }
}

// Texts to the buffers' last bytes: a two-byte character that fits is kept
// whole, and a lead byte with no room for its second byte is never stored.
TEST_F(SheetEdit, TextsAtTheirBuffersEnd) {
  FormatCondition c[3];
  sheet_format_defaults(c);
  c[0].type = kSheetCondExpressionType;
  put(c[0].expression, std::string(260, '1') + kIf);  // If as the buffer's last two text bytes
  ASSERT_EQ(sheet_store_cell_conditions(1, 1, c), 0);
  SheetCellConditions out;
  ASSERT_EQ(sheet_read_cell_conditions(1, 1, &out), 1);
  EXPECT_EQ(text(out.expression[0]), std::string(260, '1') + kIf);
  put(c[0].expression, std::string(261, '1') + "\xF7");  // no room for its second byte
  ASSERT_EQ(sheet_store_cell_conditions(1, 1, c), 0);
  EXPECT_EQ(stored().substr(0, 262), std::string(261, '1') + kEnd);

  sheet_format_defaults(c);
  put(c[1].expression, "A1");
  put(c[1].v1, std::string(253, '2') + kXmin);
  put(c[1].v2, std::string(254, '3') + "\x7F");
  ASSERT_EQ(sheet_store_cell_conditions(1, 1, c), 0);
  const std::string record = stored();
  EXPECT_NE(record.find(std::string(253, '2') + kXmin + kEnd), std::string::npos);
  EXPECT_NE(record.find(std::string(254, '3') + kEnd), std::string::npos);
  EXPECT_EQ(record.find("\x7F" + kEnd), std::string::npos);
  ASSERT_EQ(sheet_read_cell_conditions(1, 1, &out), 1);
  EXPECT_EQ(text(out.v1[1]), std::string(253, '2') + kXmin);
  EXPECT_EQ(text(out.v2[1]), std::string(254, '3'));

  // A record written before two-byte characters were kept whole holds a
  // lone If lead byte before the field's end: read by the same rule, the
  // conditions after it are still found.
  const std::string cut = "1\xF7" + kEnd + "\xFB" + kEnd + "\x02" + kEnd + "\x01" + kEnd + "\x01" + kEnd + kEnd + kEnd +
                          "\xFF" + "B2" + kEnd + "\x12" + kEnd + "\x02" + kEnd + "\x02" + kEnd + "\x03" + kEnd + "5" +
                          kEnd + kEnd + "\xFF" + kEnd + kEnd + kEnd + kEnd + kEnd + kEnd + kEnd;
  ASSERT_EQ(store_condition(1, 1, cut), 0);
  ASSERT_EQ(sheet_read_cell_conditions(1, 1, &out), 1);
  EXPECT_EQ(text(out.expression[1]), "B2");
  EXPECT_EQ(text(out.v1[1]), "5");
  EXPECT_EQ(out.relation[1][0], 3);
}
}  // namespace
