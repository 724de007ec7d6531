// A group of a memory file is taken whole or not at all: a group one of
// whose records fails leaves main memory as it was before the group (the
// entry it was to replace and every item it names), while a group that can
// be taken replaces as before.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/letter_values.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/storage/lists/lists.h"
#include "tests/storage/memfile_fixture.h"

namespace {
// A list of `count` values in 28 bytes: the count at 8 (file order), one
// value from 16.
std::string list_bytes(uint8_t count) {
  return std::string(8, '\0') + std::string{'\0', static_cast<char>(count)} + std::string(18, '\0');
}
// A matrix of one value: rows at 8, columns at 10.
std::string matrix_bytes() {
  return std::string(8, '\0') + std::string("\0\x01\0\x01\0\0\0\0", 8) + std::string(12, '\0');
}
// A graph memory of the short layout: byte 3 set, 804 bytes.
std::string gmem_bytes() {
  std::string g(804, '\0');
  g[3] = 1;
  return g;
}

class MemImportGroup : public MemImport {
 protected:
  // The user's items a group may name or replace: lists 1-3 and 9 of list
  // file 1, graph memory 1, matrix A and a program.
  static void user_items() {
    var_reset_all();
    setup_reset();  // list file 1 the current one
    const uint8_t counts[][2] = {{1, 3}, {2, 4}, {3, 5}, {9, 2}};
    for (const auto& c : counts) ASSERT_EQ(var_list_create(1, c[0], c[1]), 0);
    ASSERT_EQ(mm_write_item("@GRAPH", "GMEM1", 212, 804, std::string(804, 'g').data()), MM_OK);
    ASSERT_EQ(mm_write_item("main", "MAT_A", 140, 28, matrix_bytes().data()), MM_OK);
    ASSERT_EQ(mm_write_item("system", "P1", 199, 4, "OLD1"), MM_OK);
  }
  // Fills main memory to `left` free bytes.
  static void fill(uint32_t left) {
    ASSERT_EQ(mm_create_folder("@FILL", nullptr), MM_OK);
    ASSERT_EQ(var_create_in_folder("@FILL", "big", mm_free_space() - left - kMmItemEntrySize, nullptr), 0);
  }
  int import_answered(const std::string& bytes, int ask, bool asked) {
    key_flush();
    if (ask && asked) key_push_code(KEY_F1, 2);
    return import(bytes, ask);
  }
};

const Rec kNewList1{"main", "1LIST1", 5, list_bytes(1)};
const Rec kNewList2{"main", "1LIST2", 5, list_bytes(1)};
}  // namespace

// Every group entry times every failing record, first or last in its group,
// asked for (F1) or not: main memory's image comes back whole.
TEST_F(MemImportGroup, AFailingGroupLeavesMainMemoryAsItWas) {
  const struct {
    const char* group;
    Rec good;    // the entry's own item, as the file would write it
    bool asked;  // whether asking shows the question
  } entries[] = {
      {"LISTFILE 1", kNewList1, true},
      {"LIST 2", kNewList2, true},
      {"G-MEM 1", {"@GRAPH", "GMEM1", -2, gmem_bytes()}, true},
      {"MAT A", {"main", "MAT_A", 6, matrix_bytes()}, true},
      {"PROGRAM", {"system", "P1", 1, "NEW1"}, true},  // decided at the first record, which exists
      {"DATA", kNewList2, false},                      // no Memory-manager entry
  };
  // Each fails at the user's list 9 of list file 1, which it would replace.
  const struct {
    const char* what;
    std::string data;
    bool full;  // main memory filled to 100 free bytes first
    int result;
  } failures[] = {
      {"empty", "", false, -4},
      {"a size not a multiple of 4", std::string(30, 'x'), false, -4},
      {"no room", std::string(60000, 'x'), true, -4},
      {"a count its bytes do not hold", list_bytes(100), false, -44},
  };
  for (const auto& e : entries)
    for (const auto& f : failures)
      for (bool first : {true, false})
        for (int ask : {0, 1}) {
          SCOPED_TRACE(std::string(e.group) + ", " + f.what + (first ? ", first" : ", last") + (ask ? ", asked" : ""));
          user_items();
          if (f.full) fill(100);
          const std::string before = image();
          const Rec failing{"main", "1LIST9", 5, f.data};
          std::vector<Rec> records = first ? std::vector<Rec>{failing, e.good} : std::vector<Rec>{e.good, failing};
          EXPECT_EQ(import_answered(memfile('u', {{e.group, records}}), ask, e.asked), f.result);
          EXPECT_TRUE(image() == before);
          EXPECT_EQ(key_queue_count(), 0);
        }
}

// A group that can be taken whole replaces as it always did: the list file's
// lists the file does not hold go with it.
TEST_F(MemImportGroup, AWholeGroupReplacesItsEntry) {
  for (int ask : {0, 1}) {
    SCOPED_TRACE(ask);
    user_items();
    ASSERT_EQ(import_answered(memfile('u', {{"LISTFILE 1", {kNewList1, kNewList2}}}), ask, true), 0);
    EXPECT_EQ(item("main", "1LIST1").size(), 28u);
    EXPECT_EQ(item("main", "1LIST2").size(), 28u);
    EXPECT_EQ(item("main", "1LIST3"), "<absent>");
    EXPECT_EQ(item("main", "1LIST9"), "<absent>");

    ASSERT_EQ(import_answered(memfile('u', {{"G-MEM 1", {{"@GRAPH", "GMEM1", -2, gmem_bytes()}}}}), ask, true), 0);
    EXPECT_EQ(item("@GRAPH", "GMEM1").size(), 804u);
    EXPECT_NE(item("@GRAPH", "GMEM1"), std::string(804, 'g'));
    EXPECT_EQ(key_queue_count(), 0);
  }
}

// The groups before a failing one stay: main memory is as the first group
// alone leaves it.
TEST_F(MemImportGroup, TheGroupsBeforeAFailingOneStay) {
  const Group first{"LIST 1", {kNewList1}};
  user_items();
  ASSERT_EQ(import(memfile('u', {first})), 0);
  const std::string after_first = image();
  user_items();
  EXPECT_EQ(import(memfile('u', {first, {"LIST 2", {kNewList2, {"main", "1LIST9", 5, std::string(30, 'x')}}}})), -4);
  EXPECT_TRUE(image() == after_first);
  EXPECT_EQ(item("main", "1LIST1").size(), 28u);
  EXPECT_EQ(item("main", "1LIST2").size(), 64u);
}

// An earlier model's graph memory that its upgrade cannot complete, and
// letters and SETUP bytes in a group that fails, are not taken either.
TEST_F(MemImportGroup, NothingOfAFailingGroupIsTaken) {
  user_items();
  std::string before = image();
  EXPECT_EQ(import(memfile('b', {{"G-MEM 1", {{"@GRAPH", "GMEM1", -2, std::string(28, '\0')}}}})), -4);
  EXPECT_TRUE(image() == before);

  uint8_t letters[kLetterCount][24], setup[kSetupSize];
  std::memcpy(letters, g_letter_vars, sizeof letters);
  std::memcpy(setup, g_setup_record, sizeof setup);
  const Rec alpha{"$GLOBAL", "ALPHAMEM", 0, std::string(696, '\x07')};
  const Rec setup_rec{"$GLOBAL", "SETUP", 0, std::string(200, '\x07')};
  EXPECT_EQ(import(memfile('u', {{"DATA", {alpha, setup_rec, kNewList1, {"main", "1LIST9", 5, "ABCDEF"}}}})), -4);
  EXPECT_TRUE(image() == before);
  EXPECT_EQ(std::memcmp(letters, g_letter_vars, sizeof letters), 0);
  EXPECT_EQ(std::memcmp(setup, g_setup_record, sizeof setup), 0);
}
