// Fill( on real and complex lists: the element bytes and the kind.
#include <gtest/gtest.h>

#include "firmware/calc/value_fill.h"
#include "tests/storage/listitem_fixture.h"

namespace {

class CalcFill : public ListItemTest {};

TEST_F(CalcFill, ValueIntoEveryElement) {
  // a complex list (room for imaginary parts) filled with 2+3i, then with 3
  ListRef list = list_value({"1", "2", "0", "0"});
  list.b[2] = 2;
  list.b[0] |= 0x80;
  CalcValue z = value("2", "3");
  ASSERT_EQ(list_fill(&z, &list), 1);
  EXPECT_EQ(list.b[0], kValListKind | 0x80);
  auto* b = static_cast<uint8_t*>(var_work_block_ptr(listref_handle(list)));
  auto re = real("2"), im = real("3");
  re[0] |= 0x80;
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(std::vector<uint8_t>(b + 12 * k, b + 12 * k + 12), re);
    EXPECT_EQ(std::vector<uint8_t>(b + 24 + 12 * k, b + 36 + 12 * k), im);
  }
  CalcValue three = value("3");
  ASSERT_EQ(list_fill(&three, &list), 1);
  EXPECT_EQ(list.b[0], kValListKind);
  EXPECT_EQ(list.b[2], 2);
  for (int k = 0; k < 2; ++k) EXPECT_EQ(std::vector<uint8_t>(b + 12 * k, b + 12 * k + 12), real("3"));
  // an error record stays as it is
  ListRef err{};
  val_set_error(err.b, 5);
  EXPECT_EQ(list_fill(&three, &err), 1);
  EXPECT_EQ(err.b[1], 5);
}

}  // namespace
