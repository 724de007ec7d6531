// Conditions of conditional formats for one cell: the comparison texts, the
// special operands, the per-cell test and the value check of the entry.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/condition/sheet_condition.h"
#include "tests/sheetcalc/sheet_fixture.h"

namespace {
const std::string kError = "\xF9\x7B", kBlank = "\xF9\x7C", kNe = "\x11", kLe = "\x10";

TEST_F(SheetCalc, ConditionTexts) {
  char out[kConditionTextSize];
  sheet_condition_text(1, "B3", "1", "9", out);
  EXPECT_EQ(std::string(out), "1" + kLe + "B3" + kLe + "9");
  sheet_condition_text(2, "B3", "1", "9", out);
  EXPECT_EQ(std::string(out), "B3<1,B3>9");
  sheet_condition_text(4, "B3", kError.c_str(), "", out);
  EXPECT_EQ(std::string(out), "B3" + kNe + kError);
  // Two full values still fit, cut at whole characters.
  const std::string full(255, '7');
  sheet_condition_text(1, "B3", full.c_str(), full.c_str(), out);
  EXPECT_EQ(std::strlen(out), 2 * 255 + 4u);
}

struct TestCase {
  int relation;
  std::string v1, v2;
  std::string cell;  // "" empty, "E n", "S text" or a number
  int outcome;
};

TEST_F(SheetCalc, ConditionTestOnOneCell) {
  const TestCase cases[] = {
      {3, kError, "", "E 5", 1}, {3, kError, "", "7", 0},        {4, kError, "", "7", 1},
      {4, kError, "", "E 5", 0}, {3, kBlank, "", "", 1},         {3, kBlank, "", "0", 0},
      {4, kBlank, "", "0", 1},   {3, "\"AB\"", "", "S \"AB", 1}, {3, "\"AB\"", "", "S \"ABC", 0},
      {3, "\"AB\"", "", "5", 0}, {1, "3", "", "5", 1},           {1, "3", "", "2", 0},
      {1, "3", "6", "5", 1},     {1, "3", "4", "5", 0},          {2, "3", "6", "7", 1},
      {2, "3", "6", "5", 0},     {2, "3", "6", "2", 1},          {5, "3", "", "S \"AB", 0},
      {5, "3", "", "4", 1},      {8, "4", "", "4", 1},           {3, "1\x89", "", "4", 0},
  };
  for (const TestCase& c : cases) {
    sheet_delete_cells("SHEET", 1, 1, 1);
    sheet_delete_strings("SHEET", 1, 1, 1);
    if (c.cell.rfind("S ", 0) == 0)
      string(1, 1, c.cell.substr(2));
    else if (!c.cell.empty())
      number(1, 1, c.cell);
    CalcValue out = {};
    EXPECT_EQ(sheet_condition_test(c.relation, c.v1.c_str(), c.v2.c_str(), "A1", cell(1, 1), &out), c.outcome)
        << c.relation << " [" << c.v1 << "] [" << c.v2 << "] on " << c.cell;
  }
}

TEST_F(SheetCalc, SpecialOperands) {
  string(2, 2, "\"AB");
  number(3, 3, "E 5");
  struct Case {
    std::string text;
    int type, result;
  } cases[] = {
      {"\"AB\"", 2, 1},       {"\"AB\"", 1, 0},       {"==\"AB\"=B2", 2, 1}, {"\"AB\"" + kNe + "B2", 2, 0},
      {"\"AB\"=B2+1", 2, 0},  {"\"AB\"=", 2, 0},      {"\"AB\">B2", 2, -1},  {"\"AB", 2, -1},
      {"B2=\"AB\"", 2, 1},    {"B2<3", 2, 0},         {"C3<3", 2, -1},       {kError + "=C3", 2, 1},
      {"C3=" + kBlank, 2, 0}, {"D4=" + kBlank, 2, 1}, {"3+4", 2, -1},        {"B2=5", 2, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(sheet_condition_operand(c.text.c_str(), c.type), c.result) << c.text;
}

TEST_F(SheetCalc, ScanCellRef) {
  struct Case {
    const char* text;
    int ok;
  } cases[] = {{"A1", 1}, {"$A$1", 1}, {"Z999", 1}, {"A1:", 0}, {"A0", 0}, {"A1000", 0}, {"a1", 0}, {"$$A1", 0}};
  for (const Case& c : cases) {
    const char* p = c.text;
    int column = 0, row = 0;
    EXPECT_EQ(sheet_scan_cell_ref(&p, &column, &row), c.ok) << c.text;
  }
}

TEST_F(SheetCalc, ValueCheckAndEntryRules) {
  string(2, 2, "\"AB");
  CalcValue out = {};
  std::vector<uint8_t> sum;
  ASSERT_TRUE(expr_line_tokens("2+3", false, &sum));
  EXPECT_EQ(sheet_eval_value(reinterpret_cast<const char*>(sum.data()), &out, cell(1, 1), 2), 1);
  EXPECT_EQ(text_of(out.b), "R 5E0");
  struct Case {
    std::string typed;
    int relation;
    int code;
    std::string stored;
  } cases[] = {
      {"2+3", 3, 0, "5"},          {"B2", 3, 0, "\"AB\""}, {"B2", 4, 0, "\"AB\""},     {"B2", 5, 62, ""},
      {"1+2Imaginary", 3, 67, ""}, {"1/0", 3, 3, ""},      {"\"XY\"", 3, 0, "\"XY\""}, {"", 5, 0, ""},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> tokens;
    ASSERT_TRUE(expr_line_tokens(c.typed, false, &tokens)) << c.typed;
    char stored[kSheetStringBuffer];
    EXPECT_EQ(sheet_value_accept(reinterpret_cast<const char*>(tokens.data()), cell(1, 1), c.relation, 2, stored),
              c.code)
        << c.typed;
    if (c.code == 0) {
      EXPECT_EQ(std::string(stored), c.stored) << c.typed;
    }
  }
}

// V1 texts of 3-255 bytes, Xmin first, in zero-filled buffers of their 256
// bytes, whole or ending in a lone lead byte: a lead byte on byte 254 (its
// second byte would be the buffer's last) and a lead byte other than 0x7F or
// 0xF7 before the terminator read alike with the whole text, Xmin whole
// (A1 = 3 is at least Xmin+1+...+1 up to nine 1s); nothing is read past the
// buffer (the sanitized tree checks that).
TEST_F(SheetCalc, ConditionTextsEndingInALeadByte) {
  number(1, 1, "3");
  const uint8_t leads[] = {0x7F, 0xE5, 0xE6, 0xE7, 0xF7, 0xF9};
  std::vector<int> lengths = {255, 255, 255, 255, 255, 255};
  for (int length = 3; length < 255; length += 4) lengths.push_back(length);
  for (size_t i = 0; i < lengths.size(); ++i) {
    const int length = lengths[i];
    // A lead byte 0x7F or 0xF7 before the terminator elsewhere is Xmin or If.
    const uint8_t others[] = {0xE5, 0xE6, 0xE7, 0xF9};
    const uint8_t lead = length == 255 ? leads[i] : others[i % 4];
    std::string whole("\x7F\0", 2);
    int ones = 0;
    for (; static_cast<int>(whole.size()) + 2 < length; ++ones) whole += "\x89\x31";
    std::string answers[2];
    for (int lone = 0; lone < 2; ++lone) {
      const std::string text = lone ? whole + static_cast<char>(lead) : whole;
      auto buffer = std::make_unique<char[]>(kConditionTextMax + 1);
      std::memcpy(buffer.get(), text.data(), text.size());
      CalcValue out = {};
      EXPECT_EQ(sheet_eval_value(buffer.get(), &out, cell(1, 2), 0), 1) << length;
      answers[lone] = text_of(out.b);
      EXPECT_EQ(sheet_condition_test(7, buffer.get(), "", "A1", cell(1, 1), &out), ones <= 9 ? 1 : 0)
          << length << " " << lone;
      if (length == 255) {
        char shown[kConditionTextSize];
        sheet_condition_text(3, "A1", buffer.get(), "", shown);
        EXPECT_EQ(std::string(shown, static_cast<size_t>(str_length_n(shown, sizeof shown))), "A1=" + whole);
      }
    }
    EXPECT_EQ(answers[0], answers[1]) << length << " " << int{lead};
  }
}
}  // namespace
