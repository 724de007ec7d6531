// Letter variables: slots by token, 0x90 as X, error values refused by the
// assignment, clearing with and without Ans, and the current item.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/vars/vars.h"

namespace {
// Byte 23 carries a nonzero mark, so a copy that stops short of it leaves a difference that
// comparing the whole value reveals.
std::vector<uint8_t> value(uint8_t b0, uint8_t b1 = 0) {
  std::vector<uint8_t> v(kLetterValueSize, 0);
  v[0] = b0;
  v[1] = b1;
  v[23] = 0x77;
  return v;
}

class StorageLetters : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(var_reset_all(), 0);
    // The slots are cleared here as well, so a test that expects a zero or unchanged slot does not
    // depend on what an earlier test stored.
    std::memset(g_letter_vars, 0, sizeof g_letter_vars);
  }
};

TEST_F(StorageLetters, TokensAndSlots) {
  // The letters run from 0x41 in slot 0 to 0x5A in slot 0x5A - 0x41 = 25, and three tokens outside
  // that run take slots 26 to 28. 0x40 and 0x5B are the direct neighbours of the run and catch a
  // range check that is off by one.
  struct Case {
    uint8_t token;
    int slot;  // -1: names no letter
  } cases[] = {{0x41, 0}, {0x5A, 25}, {0xCE, 26}, {0xCD, 27}, {0xC0, 28}, {0x40, -1}, {0x5B, -1}, {0x21, -1}};
  for (const Case& c : cases) {
    // The token goes into the value as its second byte, so a slot still holding the value of the
    // case before cannot pass.
    std::vector<uint8_t> v = value(0x10, c.token), out(kLetterValueSize, 0xEE);
    EXPECT_EQ(var_store_letter(c.token, v.data()), c.slot < 0 ? 64 : 0) << int(c.token);
    EXPECT_EQ(var_get_letter_raw(c.token, out.data()), c.slot < 0 ? 64 : 0);
    if (c.slot < 0) {
      EXPECT_EQ(out, std::vector<uint8_t>(kLetterValueSize, 0xEE)) << "nothing copied";
      continue;
    }
    EXPECT_EQ(out, v);
    EXPECT_EQ(std::memcmp(g_letter_vars[c.slot], v.data(), kLetterValueSize), 0);
    EXPECT_EQ(g_var_current.kind, kVarKindLetter);
    EXPECT_EQ(g_var_current.name[0], c.token);
    EXPECT_STREQ(g_var_current.folder, "main");
  }
}

TEST_F(StorageLetters, TheXKeyTokenIsX) {
  std::vector<uint8_t> v = value(0x10, 0x42), out(kLetterValueSize);
  EXPECT_EQ(var_set_letter(0x90, v.data()), 0);
  // 0x90 has to land in slot 23, which is 'X' - 'A' = 0x58 - 0x41.
  EXPECT_EQ(std::memcmp(g_letter_vars[23], v.data(), kLetterValueSize), 0);
  EXPECT_EQ(var_get_letter(0x90, out.data()), out.data());
  EXPECT_EQ(out, v);
  EXPECT_EQ(var_store_letter(0x90, v.data()), 64);  // only the assignment and the read map it
}

TEST_F(StorageLetters, ErrorValuesAreNotAssignedButStored) {
  std::vector<uint8_t> before = value(0x10, 1), error = value(0xF0, 3);
  var_store_letter('A', before.data());
  // A first byte of 0xF0 with a nonzero second byte is an error value. The assignment returns that
  // second byte, here 3, and leaves the slot as it was.
  EXPECT_EQ(var_set_letter('A', error.data()), 3);
  EXPECT_EQ(std::memcmp(g_letter_vars[0], before.data(), kLetterValueSize), 0);
  std::vector<uint8_t> zero_code = value(0xF0, 0);  // no code: not an error value
  EXPECT_EQ(var_set_letter('B', zero_code.data()), 0);
  // The plain store makes no such test, so the same bytes replace the value of A.
  EXPECT_EQ(var_store_letter('A', error.data()), 0);
  EXPECT_EQ(std::memcmp(g_letter_vars[0], error.data(), kLetterValueSize), 0);
}

TEST_F(StorageLetters, ClearingKeepsAnsUnlessAll) {
  std::vector<uint8_t> v = value(0x10, 9);
  for (uint8_t t : {uint8_t('A'), uint8_t('Z'), uint8_t(0xCE), uint8_t(0xCD), uint8_t(0xC0)})
    var_store_letter(t, v.data());
  var_clear_letters();
  std::vector<uint8_t> zero(kLetterValueSize, 0);
  for (int slot = 0; slot < 28; ++slot) EXPECT_EQ(std::memcmp(g_letter_vars[slot], zero.data(), 24), 0) << slot;
  EXPECT_EQ(std::memcmp(g_letter_vars[28], v.data(), kLetterValueSize), 0);
  // The last store before the clearing was to 0xC0, so finding 0xCD here, the token of slot 27,
  // shows that the clearing itself moves the current item.
  EXPECT_EQ(g_var_current.name[0], 0xCD);
  EXPECT_EQ(g_var_current.kind, kVarKindLetter);
  var_clear_all_letters();
  EXPECT_EQ(std::memcmp(g_letter_vars[28], zero.data(), kLetterValueSize), 0);
}

TEST_F(StorageLetters, CurrentLetterReadsAndWritesTheSlot) {
  std::vector<uint8_t> v = value(0x10, 5), out(kLetterValueSize);
  var_store_letter('Q', v.data());
  // The read names no letter: it relies on the store just before having made Q the current item.
  ASSERT_EQ(var_read_current(1, kLetterValueSize, out.data()), 0);
  EXPECT_EQ(out, v);
}
}  // namespace

// A letter read for evaluation: fractions come back reduced unless byte 95
// asks for the fraction adjustment in real mode.
TEST_F(StorageLetters, ReadingReducesFractions) {
  const uint8_t two_fourths[12] = {0x1A, 0x22, 0xA4}, one_half[12] = {0x1A, 0x21, 0xA2};
  std::vector<uint8_t> v(kLetterValueSize, 0), out(kLetterValueSize);
  std::memcpy(v.data(), two_fourths, 12);
  // The setup record is global, so both bytes are kept here and put back in the last lines of the
  // test.
  const uint8_t saved95 = g_setup_record[95], saved98 = g_setup_record[98];
  g_setup_record[95] = 0;
  g_setup_record[98] = 1;
  ASSERT_EQ(var_set_letter(0x90, v.data()), 0);
  var_get_letter(0x90, out.data());
  EXPECT_EQ(std::memcmp(out.data(), one_half, 12), 0);
  EXPECT_EQ(std::memcmp(g_letter_vars[23], two_fourths, 12), 0) << "the slot keeps its value";
  g_setup_record[95] = saved95;
  g_setup_record[98] = saved98;
}
