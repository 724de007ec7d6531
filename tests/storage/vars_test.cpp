// The variable layer: creation codes, writes with results 0/1/2, text items
// with spare room, removals with rounding, the code map and the current item.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"

namespace {
class StorageVars : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(var_reset_all(), 0); }
  // Returns the full stored size, so rounding bytes and zeros inside the data take part in every
  // comparison.
  static std::string bytes(const char* folder, const char* name) {
    MmItemInfo info;
    EXPECT_EQ(mm_find_item(folder, name, &info), 0) << name;
    return std::string(reinterpret_cast<char*>(mm_area() + info.data), info.size);
  }
  // A program: 10-byte header, text, terminator, then `spare` bytes.
  static void make_program(const char* name, const std::string& text, uint32_t spare) {
    std::string data(10, 'h');
    data += text;
    data += '\0';
    data.append(spare, '\0');
    // Creation rounds sizes up to 4, and the added zeros would count as spare room the caller did
    // not ask for.
    ASSERT_EQ(data.size() % 4, 0u);
    ASSERT_EQ(var_create_item(kVarKindProgram, name, static_cast<uint32_t>(data.size()), data.data()), 0);
  }
};

TEST_F(StorageVars, ResetReportsUsage) {
  uint32_t total = 0, used = 0, free_bytes = 0;
  EXPECT_EQ(var_memory_usage(&total, &used, &free_bytes), 0);
  EXPECT_EQ(total, 64048u);
  // A fresh area is not empty: 2608 used and 61440 free bytes make up the 64048.
  EXPECT_EQ(used, 2608u);
  EXPECT_EQ(free_bytes, 61440u);
  EXPECT_EQ(g_var_current.kind, kVarNoCurrent);
  EXPECT_EQ(var_current_name(nullptr), 80);
}

TEST_F(StorageVars, CreateCodes) {
  // Each bad argument has its own code: 16 for the kind, 19 for a size of 0, 18 for an empty name.
  EXPECT_EQ(var_create_item(0, "A", 4, nullptr), 16);
  EXPECT_EQ(var_create_item(5, "A", 0, nullptr), 19);
  EXPECT_EQ(var_create_item(5, "", 4, nullptr), 18);
  EXPECT_EQ(var_create_item(5, "A", 4, nullptr), 0);
  // An existing name is refused rather than replaced. Creation by kind reports 36, creation by
  // folder 37.
  EXPECT_EQ(var_create_item(5, "A", 4, nullptr), 36);
  EXPECT_EQ(var_create_in_folder("", "A", 4, nullptr), 17);
  EXPECT_EQ(var_create_in_folder("@STAT", "", 4, nullptr), 18);
  EXPECT_EQ(var_create_in_folder("@STAT", "R", 6, "abcdef"), 0);
  EXPECT_EQ(var_create_in_folder("@STAT", "R", 4, nullptr), 37);
  EXPECT_EQ(var_create_in_folder("NOFOLDER", "R", 4, nullptr), 64);
  // Rounded up, the rounding bytes zero.
  EXPECT_EQ(bytes("@STAT", "R"), std::string("abcdef\0\0", 8));
  // The two failed calls just before have not cleared the kind set by the named creation.
  EXPECT_EQ(g_var_current.kind, kVarKindNamed);
}

TEST_F(StorageVars, WriteResults) {
  ASSERT_EQ(var_create_item(5, "L", 12, "0123456789AB"), 0);
  // The result tells where the write ended. Offset 4 plus 10 bytes is 14, past the 12 bytes, so
  // the item grows to 16 and the result is 2. Later, 4 + 8 = 12 stays inside the 16 and gives 0,
  // while 4 + 12 = 16 ends exactly at the end and gives 1.
  EXPECT_EQ(var_write_current(10, "abcdefghij", 4), 2);
  EXPECT_EQ(bytes("main", "L"), std::string("0123abcdefghij\0\0", 16));
  EXPECT_EQ(var_write_current(8, "ZZZZZZZZ", 4), 0);
  EXPECT_EQ(var_write_current(12, "YYYYYYYYYYYY", 4), 1);
  EXPECT_EQ(var_write_current(4, "xxxx", 4), 0);
  // Offset 16 is the end of the item, and a write must start inside it, so this cannot be used to
  // append.
  EXPECT_EQ(var_write_current(1, "x", 16), 24);
  EXPECT_EQ(bytes("main", "L").size(), 16u);
  // A 12-byte item written at offset 4: 8 bytes end at its end, 4 stay inside.
  ASSERT_EQ(var_create_item(5, "M", 12, nullptr), 0);
  EXPECT_EQ(var_write_item_bytes(5, "M", "12345678", 4, 8), 1);
  EXPECT_EQ(var_write_named_bytes("main", "M", "1234", 4, 4), 0);
  EXPECT_EQ(g_var_current.kind, kVarKindNamed);
}

TEST_F(StorageVars, WriteWithoutRoomChangesNothing) {
  // Fills the area exactly: 61440 free bytes less 61396 and a 20-byte table entry leave 24, which
  // the 4 bytes of "S" and its entry use up. Any growth must then fail.
  ASSERT_EQ(var_create_item(5, "BIG", 61396, nullptr), 0);
  ASSERT_EQ(var_create_item(5, "S", 4, "ssss"), 0);
  EXPECT_EQ(var_write_current(8, "abcdefgh", 0), 81);
  EXPECT_EQ(bytes("main", "S"), "ssss");
}

TEST_F(StorageVars, ProgramSpareRoom) {
  make_program("P", "ABCDE", 8);  // 10 + 6 + 8 = 24
  // The 5 bytes fit into the 8 spare ones, so the item stays at 24 bytes: the text moves up and 3
  // spare bytes remain after the terminator.
  ASSERT_EQ(var_insert_text_system("P", 11, 5, "12345"), 0);
  EXPECT_EQ(bytes("system", "P"), std::string("hhhhhhhhhhA12345BCDE\0\0\0\0", 24));
  make_program("Q", "ABCDE", 8);
  // 9 bytes do not fit into 8 spare ones. The item then grows by the whole insert rounded up to 4,
  // 12 bytes, and the old spare room stays: 24 + 12 = 36, of which 25 are used and 11 spare.
  ASSERT_EQ(var_insert_text_system("Q", 11, 9, "123456789"), 0);
  std::string q = bytes("system", "Q");
  EXPECT_EQ(q.size(), 36u);
  EXPECT_EQ(q, std::string("hhhhhhhhhhA123456789BCDE\0", 25) + std::string(11, '\0'));
  EXPECT_EQ(g_var_current.kind, kVarKindProgram);
  // Removing gives spare room back in steps of 4, leaving less than 4.
  ASSERT_EQ(var_remove_item_bytes(kVarKindProgram, "Q", 9, 11), 0);
  q = bytes("system", "Q");
  EXPECT_EQ(q, std::string("hhhhhhhhhhABCDE\0", 16));
}

// Xmin (0x7F 0x00) and If (0xF7 0x00) inside a program are no terminator:
// an insert before them moves the whole text, a removal gives back only the
// room after the real terminator.
TEST_F(StorageVars, ProgramTextWithZeroSecondBytes) {
  // The explicit length of 2 keeps the zero byte, which a plain C string would drop.
  const std::string xmin("\x7F\x00", 2), if_token("\xF7\x00", 2);
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {{"X", "A" + xmin + "BCDE"}, {"I", "AB" + if_token + "CD"}};
  for (const Case& c : cases) {
    // Pads to a multiple of 4 and adds 8. For "X" the header, text and terminator take 18 bytes,
    // so 2 + 8 = 10 spare bytes make 28.
    make_program(c.name, c.text, static_cast<uint32_t>(4 - (11 + c.text.size()) % 4) % 4 + 8);
    const uint32_t size = static_cast<uint32_t>(bytes("system", c.name).size());
    ASSERT_EQ(var_insert_text_system(c.name, 11, 2, "12"), 0) << c.name;
    std::string want = "hhhhhhhhhhA12" + c.text.substr(1) + std::string(1, '\0');
    std::string got = bytes("system", c.name);
    // Two bytes fit into the spare room, so the size must not change. Were the token's zero taken
    // for the terminator, the text after it would not have moved.
    ASSERT_EQ(got.size(), size) << c.name;
    EXPECT_EQ(got.substr(0, want.size()), want) << c.name;
    ASSERT_EQ(var_remove_item_bytes(kVarKindProgram, c.name, 2, 11), 0) << c.name;
    got = bytes("system", c.name);
    want = "hhhhhhhhhh" + c.text + std::string(1, '\0');
    EXPECT_EQ(got.substr(0, want.size()), want) << c.name;
    EXPECT_LT(got.size() - want.size(), 4u) << c.name;
  }
}

TEST_F(StorageVars, RemoveRoundsToWholeSteps) {
  ASSERT_EQ(var_create_item(5, "L", 12, "abcdefghijkl"), 0);
  // 12 - 6 leaves 6 bytes, kept as 8 with two zeros at the end.
  EXPECT_EQ(var_remove_from_current(6, 0), 0);
  EXPECT_EQ(bytes("main", "L"), std::string("ghijkl\0\0", 8));
  // Removing everything does not delete an item of this kind: 4 zero bytes remain, so the removal
  // of 8 below asks for more than there is and gets 64.
  EXPECT_EQ(var_remove_from_current(8, 0), 0);
  EXPECT_EQ(bytes("main", "L"), std::string(4, '\0'));
  EXPECT_EQ(var_remove_item_bytes(5, "L", 8, 0), 64);
  EXPECT_EQ(var_remove_item_bytes(0, "L", 4, 0), 86);
  // A whole text item removed: it is gone and the removal reports 0.
  ASSERT_EQ(var_create_item(kVarKindText, "STR1", 12, "hhhhhhhhhhA"), 0);
  EXPECT_EQ(var_remove_item_bytes(kVarKindText, "STR1", 12, 0), 0);
  // 48 is the main memory layer's own code for a missing item; the variable layer reports it as
  // 64.
  EXPECT_EQ(mm_find_item("main", "STR1", nullptr), 48);
}

TEST_F(StorageVars, InsertNamedRoundsToTheEnd) {
  ASSERT_EQ(var_create_in_folder("@STAT", "N", 8, "abcdefgh"), 0);
  // 8 + 3 = 11 is rounded to 12, and the extra zero goes behind the old tail, not behind the
  // inserted bytes.
  ASSERT_EQ(var_insert_named_bytes("@STAT", "N", 2, 3, "XYZ"), 0);
  EXPECT_EQ(bytes("@STAT", "N"), std::string("abXYZcdefgh\0", 12));
}

TEST_F(StorageVars, LetterVariableAsCurrentItem) {
  var_current_set("main", "A", kVarKindLetter);
  g_var_current.name[0] = 0x41;
  uint8_t value[24];
  std::memset(value, 7, sizeof value);
  // A letter variable is a fixed 24-byte value outside main memory. A write up to its very end
  // gives 0, not the 1 an item would give, and one past it, 21 + 4 = 25, is refused with 21.
  EXPECT_EQ(var_write_current(24, value, 0), 0);
  EXPECT_EQ(var_write_current(4, value, 21), 21);
  uint8_t back[24] = {};
  // With 0 and 0 the read fetches the whole value.
  EXPECT_EQ(var_read_current(0, 0, back), 0);
  EXPECT_EQ(std::memcmp(back, value, 24), 0);
  EXPECT_EQ(var_read_current(23, 4, back), 26);
  // Inserting, removing and stepping have no meaning for a fixed value that is in no folder, so
  // each is refused with its own code.
  EXPECT_EQ(var_insert_into_current(0, 4, value), 85);
  EXPECT_EQ(var_remove_from_current(4, 0), 86);
  EXPECT_EQ(var_step_current(1), 87);
  EXPECT_EQ(mm_find_item("main", "A", nullptr), 48);  // nothing went to main memory
  ASSERT_EQ(var_reset_all(), 0);
  EXPECT_EQ(g_letter_vars[0][0], 0);
  EXPECT_EQ(g_letter_vars[0][12], 7);  // only the real part is cleared
}

TEST_F(StorageVars, CurrentItemSurvivesShifts) {
  ASSERT_EQ(var_create_item(5, "M", 8, "mmmmmmmm"), 0);
  // Items created before it in the table move its data.
  ASSERT_EQ(mm_write_item("main", "A", 138, 16, nullptr), 0);
  // Both writes go straight to the main memory layer, so a data offset remembered from the
  // creation of "M" would now be out of date. The current item has to be located afresh on each
  // use.
  ASSERT_EQ(mm_write_item("system", "P", 199, 40, nullptr), 0);
  char name[9];
  ASSERT_EQ(var_current_name(name), 0);
  EXPECT_STREQ(name, "M");
  uint8_t buf[8];
  ASSERT_EQ(var_read_current(1, 8, buf), 0);
  EXPECT_EQ(std::memcmp(buf, "mmmmmmmm", 8), 0);
  EXPECT_EQ(var_read_current(8, 2, buf), 26);
  uint8_t kind = 0;
  uint32_t size = 0, data = 0;
  EXPECT_EQ(var_current_info(&kind, &size), 0);
  EXPECT_EQ(kind, 5);
  EXPECT_EQ(var_current_data(&size, &data), 0);
  MmItemInfo info;
  ASSERT_EQ(mm_find_item("main", "M", &info), 0);
  // The address handed out is the offset in the area plus 32768, the same base that
  // var_pointer_kind uses for main memory.
  EXPECT_EQ(data, 32768 + info.data);
}

TEST_F(StorageVars, FindAndStep) {
  ASSERT_EQ(var_create_item(5, "LIST1", 4, nullptr), 0);
  ASSERT_EQ(var_create_item(6, "MAT", 4, nullptr), 0);
  ASSERT_EQ(var_create_item(5, "LIST2", 4, nullptr), 0);
  ASSERT_EQ(var_create_item(5, "ZED", 4, nullptr), 0);
  // Direction 1 searches from the front and gives the first match, -1 from the back and gives the
  // last.
  EXPECT_EQ(var_find_kind_by_prefix(5, "LIST", 1), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(g_var_current.name), "LIST1");
  EXPECT_EQ(var_find_kind_by_prefix(5, "LIST", -1), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(g_var_current.name), "LIST2");
  // Stepping keeps to the kind but not to the prefix of the earlier find, so it goes on from LIST2
  // to ZED. It does not wrap round at the end.
  EXPECT_EQ(var_step_current(1), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(g_var_current.name), "ZED");  // MAT is of another kind
  EXPECT_EQ(var_step_current(1), 64);
  EXPECT_EQ(var_find_kind_by_prefix(5, "Q", 1), 64);
  EXPECT_EQ(var_find_kind_by_prefix(0, "Q", 1), 16);
  // An empty folder gives 65, so it can be told from a prefix that matches nothing, which gives
  // 64.
  EXPECT_EQ(var_find_by_prefix("@STAT", nullptr, 1), 65);
  uint32_t size = 0;
  EXPECT_EQ(var_find_by_kind(5, "ZED", &size), 0);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(var_find_named("main", "NONE", &size), 64);
}

TEST_F(StorageVars, DeleteByKindAndName) {
  ASSERT_EQ(var_create_item(5, "ABCDEFGH", 4, nullptr), 0);
  EXPECT_EQ(var_delete(6, "ABCDEFGH"), 64);         // another kind
  EXPECT_EQ(var_delete(5, "ABCDEFGHIJ"), 64);       // whole texts compared
  EXPECT_EQ(var_delete(0, "ABCDEFGH"), 16);
  EXPECT_EQ(var_delete(5, "ABCDEFGH"), 0);
  EXPECT_EQ(var_delete_named("@STAT", "X"), 64);   // empty folder
  EXPECT_EQ(var_clear_folder(), 35);
  ASSERT_EQ(var_create_in_folder("@FINANCE", "F1", 4, nullptr), 0);
  ASSERT_EQ(var_create_in_folder("@FINANCE", "F2", 4, nullptr), 0);
  // Takes no folder name: it empties the folder of the current item, @FINANCE since the two
  // creations. The folder itself stays, and no item is current afterwards.
  EXPECT_EQ(var_clear_folder(), 0);
  uint32_t finance = 0;
  ASSERT_EQ(mm_find_folder("@FINANCE", &finance), 0);
  EXPECT_EQ(mm_folder_count(finance), 0);
  EXPECT_EQ(g_var_current.kind, kVarNoCurrent);
  // A protected item reaches the caller as 64.
  ASSERT_EQ(var_create_item(5, "P", 4, nullptr), 0);
  MmItemInfo info;
  ASSERT_EQ(mm_find_item("main", "P", &info), 0);
  // Sets the protection directly in the item's table entry. As this bypasses the layer's own
  // functions, mm_image_written has to follow before the next call.
  mm_area()[info.entry + 17] = 1;
  mm_image_written();
  EXPECT_EQ(var_delete(5, "P"), 64);
  EXPECT_EQ(var_write_current(4, "abcd", 0), 64);
}

// Turns main memory codes into variable layer codes. It must be applied only once: 80 becomes 48,
// but 48 put in again becomes 64. Several codes, such as 50 and 240, share the result 64, so a
// caller cannot tell them apart.
TEST(StorageVarCodes, MapTable) {
  const int table[][2] = {{0, 0},   {16, 19}, {17, 81}, {18, 23}, {19, 21}, {20, 51},  {21, 24},
                          {22, 22}, {24, 25}, {48, 64}, {65, 18}, {80, 48}, {81, 50},  {82, 82},
                          {255, 255}, {50, 64}, {52, 64}, {53, 64}, {83, 64}, {240, 64}, {64, 64}};
  for (const auto& row : table) EXPECT_EQ(var_error_code(row[0]), row[1]) << row[0];
}

TEST(StorageVarCodes, KindsAndTypes) {
  const int table[][2] = {{130, 0}, {199, 1}, {200, 2}, {213, 3}, {133, 4},   {138, 5},
                          {140, 6}, {206, 7}, {205, 10}, {211, 255}, {212, 254}};
  for (const auto& row : table) {
    EXPECT_EQ(var_kind_of_type(static_cast<uint8_t>(row[0])), row[1]);
    EXPECT_EQ(var_type_of_kind(static_cast<uint8_t>(row[1])), row[0]);
  }
  // Unknown values differ by direction: type 0 gives kind 128, while kinds 8 and 9 both give type
  // 0, so those two cannot be recovered from a stored item.
  EXPECT_EQ(var_kind_of_type(0), 128);
  EXPECT_EQ(var_type_of_kind(8), 0);
  EXPECT_EQ(var_type_of_kind(9), 0);
  EXPECT_STREQ(var_kind_folder(255), "@APLWORK");
  EXPECT_STREQ(var_kind_folder(1), "system");
  EXPECT_STREQ(var_kind_folder(10), "@REV2");
  EXPECT_STREQ(var_kind_folder(5), "main");
}
}  // namespace
