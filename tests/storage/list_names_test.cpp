// List, companion, matrix and vector names.
#include "firmware/storage/matrices/matrices.h"
#include "tests/storage/listitem_fixture.h"

namespace {
using ListNames = ListItemTest;

TEST_F(ListNames, ByCodeAndNumber) {
  // Code 0 takes the list file from this setting, so number 2 becomes 3LIST2. Number 0 names
  // 0LIST0 whatever the file, as codes 5 and 0 show.
  g_setup_record[SETUP_LIST_FILE] = 3;
  struct Case {
    int code, number;
    const char* name;  // "?" : the buffer is left as it was
  } cases[] = {
      {0, 2, "3LIST2"},    {5, 0, "0LIST0"},    {0, 0, "0LIST0"},   {253, 1, "SSHEET01"}, {250, 0, "PGRAPH0"},
      {251, 1, "APST1"},   {252, 77, "DCLIST77"}, {254, 1, "STATV1"}, {255, 12, "STAT12"}, {12, 26, "12LIST26"},
      {30, 25, "30LIST25"}, {40, 1, "?"},       {249, 1, "?"},      {31, 0, "?"},
      // names of more than 8 characters would name another list when cut
      {253, 10, "?"},      {252, 100, "?"},     {250, 255, "?"},    {30, 255, "?"},
  };
  for (const Case& c : cases) {
    char out[9] = "was";
    var_list_item_name(static_cast<uint8_t>(c.code), static_cast<uint8_t>(c.number), out);
    EXPECT_STREQ(out, std::string(c.name) == "?" ? "was" : c.name) << c.code << " " << c.number;
  }
  // 31 is one past the last list file. Coming from the setting it is refused just as code 31 is in
  // the table, and the buffer is still returned.
  g_setup_record[SETUP_LIST_FILE] = 31;
  char out[9] = "was";
  EXPECT_STREQ(var_list_item_name(0, 1, out), "was");
}

// DCLIST100 and 30LIST255 have 9 characters, one more than an item name holds. Operations that
// would write answer LIST_RANGE, while reading behaves as for a list that is absent: no elements,
// real, no item.
TEST_F(ListNames, LongerNamesNameNoList) {
  EXPECT_EQ(var_list_create(253, 10, 3), LIST_RANGE);
  EXPECT_EQ(var_list_dim(253, 10), 0u);
  EXPECT_EQ(var_list_is_real(253, 10), 1);
  CalcValue v;
  EXPECT_EQ(var_list_get(253, 10, 1, &v), VAR_NO_ITEM);
  EXPECT_EQ(var_dclist_create(100, 2), LIST_RANGE);
  EXPECT_EQ(var_list_store_element(40, 1, 1, &v), LIST_RANGE);
}

TEST_F(ListNames, Companions) {
  char out[9] = {};
  EXPECT_EQ(var_companion_name("1LIST6", out), 0);
  EXPECT_STREQ(out, "C1LIST6");
  // The name is already 8 characters long, so the leading C would make it 9.
  EXPECT_EQ(var_companion_name("12LIST26", out), LIST_RANGE);
  EXPECT_EQ(var_companion_name("", out), LIST_MISSING);
  EXPECT_EQ(var_companion_name(nullptr, out), LIST_MISSING);
}

TEST_F(ListNames, MatricesAndVectors) {
  // Codes 1 to 26 are letters and 80 is X. Otherwise the number is the code minus 40, kept to
  // eight bits: 45 gives 5, and 27 gives -13, which is 243. Codes 30, 33 and 37 have fixed matrix
  // names, but their vectors still follow the rule, as 30 gives 246.
  struct Case {
    int code;
    const char* matrix;
    const char* vector;
  } cases[] = {
      {0, "MAT_ANS", "VCT_ANS"}, {1, "MAT_A", "VCT_A"},      {5, "MAT_E", "VCT_E"},     {26, "MAT_Z", "VCT_Z"},
      {80, "MAT_X", "VCT_X"},    {45, "MAT_5", "VCT_5"},     {27, "MAT_243", "VCT_243"}, {30, "POLYCOEF", "VCT_246"},
      {33, "SIMLRSLT", "VCT_249"}, {37, "SIMLRBAK", "VCT_253"}, {41, "MAT_1", "VCT_1"}, {100, "MAT_60", "VCT_60"},
      {39, "MAT_255", "VCT_255"}, {255, "MAT_215", "VCT_215"},
  };
  for (const Case& c : cases) {
    char m[9] = {}, v[9] = {};
    EXPECT_STREQ(var_mat_item_name(static_cast<uint8_t>(c.code), m), c.matrix) << c.code;
    EXPECT_STREQ(var_vct_item_name(static_cast<uint8_t>(c.code), v), c.vector) << c.code;
    EXPECT_STREQ(var_matvct_item_name(static_cast<uint8_t>(c.code), 0, v), c.vector) << c.code;
  }
}
}  // namespace
