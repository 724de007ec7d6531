// Reading token strings and classifying tokens.
#include <gtest/gtest.h>

#include <vector>

#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/token/tok_cursor_stored.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"

namespace {
struct ScopedSetup {
  ScopedSetup(int i, uint8_t v) : index(i), old(g_setup_record[i]) { g_setup_record[i] = v; }
  ~ScopedSetup() { g_setup_record[index] = old; }
  int index;
  uint8_t old;
};
}  // namespace

TEST(TokenRead, TheEndOnceReadStaysRead) {
  const uint8_t s[] = {'1', '2', 0};
  TokCursor c = tok_cursor_own(s);
  Token t = {1, 0, 0};
  tok_next(&c, &t);
  tok_next(&c, &t);
  tok_next(&c, &t);
  EXPECT_EQ(t.lead, 0);
  EXPECT_EQ(c.at, s + 2);
  tok_next(&c, &t);
  EXPECT_EQ(t.lead, 0);
  EXPECT_EQ(c.at, s + 2);
}

TEST(TokenRead, SecondByteStaysAfterAOneByteToken) {
  const uint8_t s[] = {0x7F, 0x40, 0x89, 0};
  TokCursor c = tok_cursor_own(s);
  Token t = {1, 0, 0};
  tok_next(&c, &t);
  EXPECT_TRUE(tok_is_mat(&t));
  tok_next(&c, &t);
  EXPECT_EQ(t.lead, 0x89);
  EXPECT_EQ(t.second, 0x40);
  EXPECT_FALSE(tok_is_mat(&t));
}

TEST(TokenRead, UnreadStepsBackOverOneToken) {
  const uint8_t s[] = {'1', 0xF7, 0x06, '2', 0};
  TokCursor c = tok_cursor_own(s);
  Token t = {1, 0, 0};
  tok_next(&c, &t);
  tok_next(&c, &t);
  ASSERT_TRUE(tok_is(&t, 0xF706));
  tok_unread(&c, &t);
  EXPECT_EQ(c.at, s + 1);
  EXPECT_EQ(t.lead, '1');
  tok_next(&c, &t);
  EXPECT_TRUE(tok_is(&t, 0xF706));
}

TEST(TokenRead, XminAndIfAreReadWhole) {
  // The two tokens whose second byte is 0.
  for (uint8_t lead : {uint8_t{0x7F}, uint8_t{0xF7}}) {
    const uint8_t s[] = {lead, 0, 0};
    TokCursor c = tok_cursor_own(s);
    Token t = {1, 0, 0};
    tok_next(&c, &t);
    EXPECT_EQ(t.lead, lead);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(c.at, s + 2);
    tok_next(&c, &t);
    EXPECT_EQ(t.lead, 0);
  }
}

TEST(TokenRead, ABoundedCursorNeverReadsPastItsBuffer) {
  // Strings from outside come with their size: Xmin or If whose 0 is the
  // buffer's one terminator is a damaged string that ends there.
  struct Case {
    std::vector<uint8_t> bytes;   // the whole buffer
    std::vector<uint16_t> codes;  // tokens read before the end
    size_t stop;                  // where the cursor stays
  };
  const Case cases[] = {
      {{0x7F, 0}, {}, 1},          {{'1', 0xF7, 0}, {'1'}, 2},
      {{0x7F, 0, 0}, {0x7F00}, 2}, {{0xF7, 0, 'A', 0}, {0xF700, 'A'}, 3},
      {{'A', 0x7F}, {'A'}, 1},  // no terminator at all
      {{'A', 'B'}, {'A', 'B'}, 2}, {{0xE5, 0}, {}, 1},
  };
  for (const Case& k : cases) {
    TokCursor c = tok_cursor_n(k.bytes.data(), k.bytes.size());
    Token t = {1, 0, 0};
    std::vector<uint16_t> read;
    for (int i = 0; i < 8; ++i) {
      tok_next(&c, &t);
      if (t.lead == 0) break;
      read.push_back(tok_code(&t));
    }
    EXPECT_EQ(t.lead, 0) << k.bytes.size();
    EXPECT_EQ(read, k.codes) << k.bytes.size();
    EXPECT_EQ(c.at, k.bytes.data() + k.stop) << k.bytes.size();
  }
}

// A text handed over without its size is read to the end of the item that
// holds it: "X+" and a lone 0x7F before the item's one terminator ends
// there, and the item behind it ("+100") is never read; a whole Xmin (its
// 0 and then the terminator) is read. Outside main memory's items the
// cursor keeps the RAM's end; a buffer of the system's own has none.
TEST(TokenRead, AStoredTextStopsAtItsItemsEnd) {
  ASSERT_TRUE(calc_memory_create());
  var_reset_all();
  struct Case {
    std::vector<uint8_t> item;
    std::vector<uint16_t> codes;
  };
  const Case cases[] = {
      {{'X', 0x89, 0x7F, 0}, {'X', 0x89}},
      {{'X', 0x89, 0xF7, 0}, {'X', 0x89}},
      {{'X', 0x89, 0x7F, 0, 0, 0, 0, 0}, {'X', 0x89, 0x7F00}},
  };
  const uint8_t behind[] = {0x89, '1', '0', '0', 0, 0, 0, 0};
  for (const Case& k : cases) {
    mm_delete_item("main", "TOKA");
    mm_delete_item("main", "TOKB");
    ASSERT_EQ(mm_write_item("main", "TOKA", 200, static_cast<uint32_t>(k.item.size()), k.item.data()), MM_OK);
    ASSERT_EQ(mm_write_item("main", "TOKB", 200, sizeof behind, behind), MM_OK);
    MmItemInfo info;
    ASSERT_EQ(mm_find_item("main", "TOKA", &info), MM_OK);
    const uint8_t* text = mm_area() + info.data;
    EXPECT_EQ(mm_item_end_at(info.data + 1), info.data + info.size);
    TokCursor c = tok_cursor_stored(text);
    EXPECT_EQ(c.end, text + k.item.size());
    Token t = {1, 0, 0};
    std::vector<uint16_t> read;
    for (tok_next(&c, &t); t.lead != 0 && read.size() < 8; tok_next(&c, &t)) read.push_back(tok_code(&t));
    EXPECT_EQ(read, k.codes) << k.item.size();
    EXPECT_LE(c.at, text + k.item.size());
  }
  EXPECT_EQ(tok_cursor_stored(g_calc_ram + 16).end, g_calc_ram + kCalcRamSize);
  const uint8_t own[] = {'1', 0};
  EXPECT_EQ(tok_cursor_stored(own).end, nullptr);
  mm_delete_item("main", "TOKA");
  mm_delete_item("main", "TOKB");
}

TEST(TokenRead, NothingIsReadOutsideTheString) {
  // A lead byte just before the terminator reads as the end.
  const uint8_t s[] = {'1', 0xE5, 0, 'X'};
  TokCursor c = tok_cursor_own(s);
  Token t = {1, 0, 0};
  tok_next(&c, &t);
  tok_next(&c, &t);
  EXPECT_EQ(t.lead, 0);
  EXPECT_EQ(c.at, s + 2);
  // Stepping back at the start stays on the first byte; the token before is no token.
  const uint8_t one[] = {0x7F, 0x40, 0};
  c = tok_cursor_own(one);
  t = {1, 0, 0};
  tok_next(&c, &t);
  tok_unread(&c, &t);
  EXPECT_EQ(c.at, one);
  EXPECT_EQ(t.lead, kTokBeforeStart);
  tok_unread(&c, &t);
  EXPECT_EQ(c.at, one);
  tok_next(&c, &t);
  EXPECT_TRUE(tok_is(&t, 0x7F40));
}

TEST(TokenClasses, BaseDigitsByBase) {
  const Token two = {'2', 0, 0}, ten = {0x1A, 0, 0};
  struct Case {
    uint8_t base;
    bool two, ten;
  } cases[] = {{1, false, false}, {7, true, false}, {9, true, false}, {15, true, true}, {0, true, false}};
  for (const Case& c : cases) {
    ScopedSetup base(23, c.base);
    EXPECT_EQ(tok_is_base_digit(&two), c.two) << int(c.base);
    EXPECT_EQ(tok_is_base_digit(&ten), c.ten) << int(c.base);
  }
}

TEST(TokenClasses, ListAndMatrixClosersArePrefixesOnlyInBaseMode) {
  // Outside base mode 0x94 and 0xB4 close a 2-D list or matrix; a stray one
  // where an operand belongs is a syntax error, not a missing argument.
  for (uint8_t lead : {uint8_t{0x94}, uint8_t{0xB4}}) {
    const Token t = {lead, 0, 0};
    EXPECT_FALSE(tok_is_prefix_function(&t)) << int(lead);
    ScopedSetup base(23, 16);
    EXPECT_TRUE(tok_is_prefix_function(&t)) << int(lead);
  }
  const Token sine = {0x81, 0, 0}, ten_power = {0xB5, 0, 0};
  EXPECT_TRUE(tok_is_prefix_function(&sine));
  EXPECT_TRUE(tok_is_prefix_function(&ten_power));
}

TEST(TokenClasses, ExpressionEnds) {
  const Token divider = {0x1C, 0, 0}, less = {0x3C, 0, 0}, comma = {',', 0, 0}, close = {')', 0, 0};
  EXPECT_TRUE(tok_is_expr_end(&divider));
  EXPECT_TRUE(tok_is_expr_end(&comma));
  EXPECT_FALSE(tok_is_expr_end(&close));
  EXPECT_FALSE(tok_is_expr_end(&less));
  {
    ScopedSetup base(23, 15);
    EXPECT_FALSE(tok_is_expr_end(&divider));  // the digit C
  }
  ScopedSetup solve(59, 2);
  EXPECT_TRUE(tok_is_expr_end(&less));
}

TEST(TokenClasses, ImplicitMultiplication) {
  const uint8_t rest[] = {0};
  const TokCursor c = tok_cursor_own(rest);
  struct Case {
    Token next;
    int result;
    uint8_t op;
  } cases[] = {
      {{'X', 0, 0}, 1, 0xF8},     {{0xD0, 0, 0}, 1, 0xF8},    {{0x81, 0, 0}, 1, 0xFA},    {{'(', 0, 0}, 1, 0xFA},
      {{0x99, 0, 0}, 0, 0x99},    {{0x87, 0, 0}, 0, 0x87},    {{'2', 0, 0}, 0, '2'},      {{0x7F, 0x3A, 0}, 1, 0xF8},
      {{0x7F, 0x20, 0}, 1, 0xFA}, {{0xF9, 0x31, 0}, 1, 0xFA}, {{0xF9, 0x30, 0}, 0, 0xF9},
  };
  for (const Case& k : cases) {
    Token t = k.next;
    EXPECT_EQ(tok_implicit_multiply(&t, &c), k.result) << std::hex << tok_code(&k.next);
    EXPECT_EQ(t.lead, k.op) << std::hex << tok_code(&k.next);
  }
}

TEST(TokenClasses, FractionFormsBeforeAStackedTemplate) {
  const uint8_t stacked[] = {0x1D, 0};
  const uint8_t plain[] = {'2', 0};
  Token bar = {0xBB, 0, 0};
  TokCursor c = tok_cursor_own(stacked);
  EXPECT_TRUE(tok_is_prefix_or_fraction(&bar, &c, 0));
  EXPECT_FALSE(tok_may_follow_operand(&bar, &c));
  c = tok_cursor_own(plain);
  EXPECT_FALSE(tok_is_prefix_or_fraction(&bar, &c, 0));
  EXPECT_TRUE(tok_may_follow_operand(&bar, &c));
  Token template_bar = {0x7F, 0x5F, 0};
  EXPECT_TRUE(tok_is_prefix_or_fraction(&template_bar, &c, 1));
  EXPECT_EQ(template_bar.lead, 0xBB);
}

TEST(TokenClasses, Priorities) {
  ScopedSetup base(23, 0);  // outside base mode, whatever an earlier case left
  struct Case {
    uint16_t code;
    int priority;
  } cases[] = {{0xA8, 0},    {0xBB, 1},   {0xF8, 2},    {0x81, 3},    {0x7F41, 3},  {0xFA, 4},   {0x88, 5},
               {0x7F54, 5},  {0xE705, 6}, {0xA9, 7},    {0x7FBD, 7},  {0x89, 8},    {0x3C, 9},   {0xBA, 10},
               {0x7FB4, 11}, {'(', 15},   {0x7F28, 15}, {0xF980, 15}, {0xF7AF, 15}, {0xD0, 255}, {0x1A, 15}};
  for (const Case& c : cases) {
    const Token t = tok_from_code(c.code);
    EXPECT_EQ(tok_priority(&t), c.priority) << std::hex << c.code;
  }
}

TEST(ArgCounts, BoundsOfBracketedFunctions) {
  struct Case {
    uint16_t code;
    bool has;
    int min, max;
  } cases[] = {{0x7F20, true, 1, 2},  {0x7F4A, true, 1, 999}, {0xF7AF, true, 2, 2}, {0xF711, true, 1, 1},
               {0xF706, false, 0, 0}, {0x81, false, 0, 0},    {0xF9B7, true, 9, 9}, {0xE705, false, 0, 0}};
  for (const Case& c : cases) {
    const Token t = tok_from_code(c.code);
    int min = -1, max = -1;
    EXPECT_EQ(tok_arg_count(&t, &min, &max), c.has) << std::hex << c.code;
    EXPECT_EQ(min, c.min) << std::hex << c.code;
    EXPECT_EQ(max, c.max) << std::hex << c.code;
  }
}
