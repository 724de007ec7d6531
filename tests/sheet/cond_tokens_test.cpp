// Conditional-format records whose texts hold two-byte characters with a
// second byte of 0, 0xD8 or 0xFF (Xmin 7F00, If F700, E7D8, 7FD8, F9FF):
// written by the packer and read by the reader against a character model
// of the record, in which a one-byte 0xD8 ends a field, a one-byte 0xFF a
// condition and a one-byte 0 the record, while a lead byte's second byte,
// whatever it is, ends nothing.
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
#include "firmware/storage/vars/vars.h"

namespace {
const std::string kXmin("\x7F\x00", 2), kIf("\xF7\x00", 2);
const std::string kFt3 = "\xE7\xD8", kLeadD8 = "\x7F\xD8", kLeadFF = "\xF9\xFF", kPlus = "\x89";
const std::string kEnd = "\xD8";

class CondTokens : public testing::Test {
 protected:
  void SetUp() override {
    var_reset_all();
    uint8_t v[12] = {0x10, 1};
    ASSERT_EQ(sheet_store_cell("SHEET", 1, 1, v), 0);
    ASSERT_EQ(sheet_edit_open("SHEET"), 0);
  }
  // A record as given (a CalcString: its length measured by characters).
  static int store_raw(const std::string& record) {
    SheetBase base = sheet_base_container(g_sheet_edit.conditions, &g_sheet_edit.conditions_size);
    g_sheet_edit.conditions_loaded = true;
    return sheet_store_cell_extra(&base, nullptr, 1, 1, record.c_str(), kSheetFlagCondition);
  }
  static std::string stored() {
    uint8_t record[kSheetCondRecordMax + 1];
    const uint32_t n = sheet_cell_condition_record(1, 1, record);
    return n ? std::string(reinterpret_cast<char*>(record), n - 1) : std::string();
  }
};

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

TEST_F(CondTokens, TwoByteCharactersInTheTextsReadBackWhole) {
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
    ASSERT_EQ(store_raw(record), 0);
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

TEST_F(CondTokens, PackedConditionsReadBackAsTheModelHasThem) {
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
TEST_F(CondTokens, TextsAtTheirBuffersEnd) {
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
  ASSERT_EQ(store_raw(cut), 0);
  ASSERT_EQ(sheet_read_cell_conditions(1, 1, &out), 1);
  EXPECT_EQ(text(out.expression[1]), "B2");
  EXPECT_EQ(text(out.v1[1]), "5");
  EXPECT_EQ(out.relation[1][0], 3);
}
}  // namespace
