// The list editor's cursor rules and view check, the CSV settings
// transitions, the caption shortening and the list load's backups, on a
// formatted main memory.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/screen/charset_map.h"
#include "firmware/sheetapp/csvcmd/csv_commands.h"
#include "firmware/sheetapp/csvcmd/csv_list_backup.h"
#include "firmware/sheetapp/listedit/ledit_internal.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"

namespace {
// These tests drive the list editor through its global state g_ledit: a test sets the cursor
// fields, calls a key or view function and compares the fields afterwards. Because that state, the
// setup record and main memory outlive a test, SetUp rebuilds them before each one. make_list puts
// a real list in the store, while at() writes just the editor's fields, so a test can make the two
// disagree on purpose. The CSV settings and caption tests call their functions directly without
// the fixture; the backup test uses it because it works on stored lists.
class LeditTest : public testing::Test {
 protected:
  void SetUp() override {
    host_heap_free_all();
    for (int16_t i = 0; i < static_cast<int16_t>(kSetupSize); ++i) g_setup_record[i] = setup_default_byte(i);
    // This must agree with g_ledit.list_file, set below: ledit_follow_list_file compares the two
    // and resets the view when they differ.
    g_setup_record[SETUP_LIST_FILE] = 1;
    g_setup_record[SETUP_SUB_NAME] = 0;
    ASSERT_EQ(var_reset_all(), 0);
    std::memset(&g_ledit, 0, sizeof g_ledit);
    // Runs after the memset because the view counts from 1: list 1, row 1 and top 1 are its start,
    // not zeros.
    ledit_reset_view();
    g_ledit.list_file = 1;
  }
  // List n of the current file with `count` zero elements.
  static void make_list(int n, uint32_t count) { ASSERT_EQ(var_list_create(0, static_cast<uint8_t>(n), count), 0); }
  // The cursor at (row, top) on a list of `count`, with or without the SUB row.
  static void at(int32_t row, int32_t top, int32_t count, bool sub) {
    g_ledit.row = row, g_ledit.top = top, g_ledit.count = count, g_ledit.sub = sub ? 1 : 0;
    // The setting has the opposite sense of the editor's flag: 0 shows the SUB row, 1 hides it.
    // Both are written together, so a function that rereads the setting finds the same layout as
    // one that trusts the flag.
    g_setup_record[SETUP_SUB_NAME] = sub ? 0 : 1;
  }
};

// Row -1 is the SUB row, 0 the header, 1 to count the elements, and count + 1 the empty row for
// appending. A list of 999 has no empty row.
struct MoveCase {
  const char* what;
  int32_t count;
  bool sub;
  int32_t row, top;
  void (*key)();
  int32_t want_row, want_top;
};

TEST_F(LeditTest, CursorKeysWrapAndScroll) {
  // The window holds five element rows, or four when the SUB row takes one. On a list of 20 the
  // empty row is 21, so its top is 21 - 5 + 1 = 17, or 21 - 4 + 1 = 18 with SUB. A full list ends
  // at 999, giving 995 and 996. No list is stored in this test; the ends come from the count that
  // at() writes.
  const MoveCase cases[] = {
      {"UP from row 1, SUB shown", 3, true, 1, 1, ledit_key_up, -1, 1},
      {"UP from row 1, SUB hidden", 3, false, 1, 1, ledit_key_up, 0, 1},
      {"UP from SUB", 3, true, -1, 1, ledit_key_up, 0, 1},
      {"UP from header to the empty row", 3, false, 0, 1, ledit_key_up, 4, 1},
      {"UP from header, long list", 20, false, 0, 1, ledit_key_up, 21, 17},
      {"UP from header, long list, SUB", 20, true, 0, 1, ledit_key_up, 21, 18},
      {"UP from header, full list", 999, false, 0, 1, ledit_key_up, 999, 995},
      {"UP from header, full list, SUB", 999, true, 0, 1, ledit_key_up, 999, 996},
      {"UP from the top row scrolls", 20, false, 7, 7, ledit_key_up, 6, 6},
      {"DOWN from the empty row wraps", 3, false, 4, 1, ledit_key_down, 0, 1},
      {"DOWN from row 999 wraps", 999, false, 999, 995, ledit_key_down, 0, 1},
      {"DOWN from header, SUB shown", 3, true, 0, 1, ledit_key_down, -1, 1},
      {"DOWN from header, SUB hidden", 3, false, 0, 1, ledit_key_down, 1, 1},
      {"DOWN from SUB", 3, true, -1, 1, ledit_key_down, 1, 1},
      {"DOWN leaves the window", 20, false, 5, 1, ledit_key_down, 6, 2},
      {"DOWN leaves the window, SUB", 20, true, 4, 1, ledit_key_down, 5, 2},
  };
  for (const MoveCase& c : cases) {
    // Sets the whole cursor state again, so no case depends on where the one before it ended.
    at(c.row, c.top, c.count, c.sub);
    c.key();
    EXPECT_EQ(g_ledit.row, c.want_row) << c.what;
    EXPECT_EQ(g_ledit.top, c.want_top) << c.what;
  }
}

TEST_F(LeditTest, BottomOfAFullListIsRow999) {
  make_list(1, 999);
  at(1, 1, 999, false);
  // True goes to the bottom, false to the top. The bottom is normally the empty row, count + 1,
  // but here that would be 1000, so the cursor stops on the last element and the window shows 995
  // to 999.
  ledit_top_bottom(true);
  EXPECT_EQ(g_ledit.row, 999);
  EXPECT_EQ(g_ledit.top, 995);
  ledit_top_bottom(false);
  EXPECT_EQ(g_ledit.row, 1);
  EXPECT_EQ(g_ledit.top, 1);
}

TEST_F(LeditTest, SideStepsShiftTheShownListsAndClampTheCursor) {
  make_list(1, 10);
  make_list(2, 2);
  // Row 9 exists in list 1 but not in list 2. With two elements there, the cursor is clamped to 2
  // + 1 = 3 and the window returns to its top.
  at(9, 6, 10, false);
  ledit_key_right();
  EXPECT_EQ(g_ledit.current, 2);
  EXPECT_EQ(g_ledit.row, 3) << "below the shorter list's end: its empty row";
  EXPECT_EQ(g_ledit.top, 1);
  // From list 2 it takes 24 steps to reach list 26; the surplus presses show that the cursor stops
  // there instead of wrapping. Four lists are shown side by side, so the first one is then 26 - 4
  // + 1 = 23. Lists that do not exist can still be stepped onto.
  for (int i = 0; i < 30; ++i) ledit_key_right();
  EXPECT_EQ(g_ledit.current, 26);
  EXPECT_EQ(g_ledit.first, 23);
  for (int i = 0; i < 30; ++i) ledit_key_left();
  EXPECT_EQ(g_ledit.current, 1);
  EXPECT_EQ(g_ledit.first, 1);
  // Row 0 exists for a list of whatever length, so a side step has nothing to clamp.
  at(0, 1, 10, false);
  ledit_key_right();
  EXPECT_EQ(g_ledit.row, 0) << "the header cell stays";
}

TEST_F(LeditTest, ViewCheckFollowsTheSettingsAndTheList) {
  make_list(1, 3);
  at(-1, 1, 3, true);
  // Changes the setting behind the editor's back: g_ledit.sub is still 1 and the cursor stands on
  // a row that is no longer shown.
  g_setup_record[SETUP_SUB_NAME] = 1;
  ledit_view_check();
  EXPECT_EQ(g_ledit.sub, 0);
  EXPECT_EQ(g_ledit.row, 1) << "a hidden SUB row sends the cursor to row 1";

  // The editor's count of 10 is stale on purpose. The check has to take the size from the store,
  // which puts the cursor on the empty row, 3 + 1 = 4.
  at(9, 5, 10, false);  // the list has 3 elements now
  ledit_view_check();
  EXPECT_EQ(g_ledit.row, 4);
  EXPECT_EQ(g_ledit.top, 1);

  make_list(2, 999);
  g_ledit.current = 2;
  // The top starts at 1000, past both the cursor and the last element, so the check must pull the
  // window back while the cursor's row stays.
  at(999, 1000, 999, false);
  ledit_view_check();
  EXPECT_EQ(g_ledit.row, 999);
  EXPECT_EQ(g_ledit.top, 996) << "the window never shows a row 1000";
}

TEST_F(LeditTest, AnotherListFileResetsTheView) {
  g_ledit.current = 7, g_ledit.first = 5, g_ledit.row = 12, g_ledit.top = 9, g_ledit.graph = true;
  // SetUp left the setting and g_ledit.list_file both at 1, so nothing has changed and the view is
  // kept.
  EXPECT_FALSE(ledit_follow_list_file());
  EXPECT_EQ(g_ledit.current, 7);
  g_setup_record[SETUP_LIST_FILE] = 3;
  EXPECT_TRUE(ledit_follow_list_file());
  EXPECT_EQ(g_ledit.current, 1);
  EXPECT_EQ(g_ledit.first, 1);
  EXPECT_EQ(g_ledit.row, 1);
  EXPECT_EQ(g_ledit.top, 1);
  EXPECT_FALSE(g_ledit.graph);
  // The new file number is remembered, which is what makes a later call with the same setting
  // return false.
  EXPECT_EQ(g_ledit.list_file, 3);
}

TEST(CsvSettings, ChoiceTransitions) {
  struct Case {
    int from, pick, want;  // want -1: refused (box 30)
  };
  // The table covers the three settings with the four picks. Setting 1 separates by comma, 2 by
  // semicolon, and 4 by semicolon with a decimal comma. The two refusals are the picks that would
  // make the comma both separator and decimal sign, so the way from 1 to 4 leads through 2.
  const Case cases[] = {
      {1, CSV_PICK_SEMICOLON, 2}, {2, CSV_PICK_COMMA, 1},         {4, CSV_PICK_COMMA, -1},
      {4, CSV_PICK_PERIOD, 2},    {2, CSV_PICK_DECIMAL_COMMA, 4}, {1, CSV_PICK_DECIMAL_COMMA, -1},
      {1, CSV_PICK_COMMA, 1},     {1, CSV_PICK_PERIOD, 1},        {2, CSV_PICK_SEMICOLON, 2},
      {4, CSV_PICK_SEMICOLON, 4}, {4, CSV_PICK_DECIMAL_COMMA, 4}, {2, CSV_PICK_PERIOD, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(csv_choice_after(c.from, c.pick), c.want) << c.from << " pick " << c.pick;
}

// A path's units: its bytes, each one unit.
std::vector<StorageUnit> wide(const std::string& s) {
  std::vector<StorageUnit> out;
  // The loop variable is unsigned so that a byte such as 0xE6 becomes the unit 0x00E6 and is not
  // sign-extended where char is signed.
  for (unsigned char c : s) out.push_back(c);
  out.push_back(0);
  return out;
}

std::string utf8(const std::u32string& text) {
  std::string out;
  char bytes[4];
  // The encoder's return value is the byte count to append; four bytes hold the longest UTF-8
  // sequence.
  for (char32_t c : text) out.append(bytes, charset_utf8_encode(c, bytes));
  return out;
}

// The caption csv_shorten_name gives a file name of the root, in UTF-8.
std::string caption_of(const std::string& utf8_name) {
  char name[kTransferNameSize];
  // Filling the buffer with a visible letter means that no leftover zero can stand in for the
  // terminator csv_shorten_name has to write.
  std::memset(name, 'x', sizeof name);
  // The vector from wide() is a temporary that lives to the end of this statement, so its data
  // pointer is valid during the call but must not be kept.
  csv_shorten_name(name, wide("\\\\fls0\\" + charset_utf8_to_calc(utf8_name, '?')).data());
  return charset_to_utf8(reinterpret_cast<const uint8_t*>(name));
}

// Counted in characters: a two-byte letter is one, and never cut.
TEST(CsvCaption, LongNamesAreShortened) {
  struct Case {
    const char* name;
    const char* want;
  };
  // Up to 17 characters stay as they are. Longer names become the first 12, a tilde and at most
  // four characters from the last dot, again 17 at most. The dot may lie inside the first 12: the
  // last case keeps "abc.defŘghij" and then repeats ".def".
  const Case cases[] = {
      {"FILE1.csv", "FILE1.csv"},
      {"ABCDEFGHIJKLM.csv", "ABCDEFGHIJKLM.csv"},        // 17: as it is
      {"ABCDEFGHIJKLMNOP.csv", "ABCDEFGHIJKL~.csv"},     // 20 characters
      {"ABCDEFGHIJKLMNOPQR.data", "ABCDEFGHIJKL~.dat"},  // at most 4 of the extension
      {"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKL~"},        // no extension
      {"Prices_2024_Q4_final.csv", "Prices_2024_~.csv"},
      {"a.b.c.d.e.f.g.h.i.csv", "a.b.c.d.e.f.~.csv"},  // the last dot
      {"aéééééé_data.csv", "aéééééé_data.csv"},        // 16 characters, 22 bytes
      {"ééééééé_data.csv", "ééééééé_data.csv"},
      {"ééééééééééééééééé", "ééééééééééééééééé"},  // 17 two-byte: 34 bytes
      {"éééééééééééééééééé", "éééééééééééé~"},     // 18
      {"Températures_2024_été.csv", "Températures~.csv"},
      {"HDyDäQèñÉzLxxxxxxxxx.csv", "HDyDäQèñÉzLx~.csv"},  // a lead byte at byte 11
      {"ABCDEFGHIJKLMNOPQ.éñéñé", "ABCDEFGHIJKL~.éñé"},   // a two-byte extension
      {"ŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘ", "ŘŘŘŘŘŘŘŘŘŘŘŘ~"},            // Ř's second byte is 0x2E: no dot
      {"abc.defŘghijklmnŘpqrs", "abc.defŘghij~.def"},
  };
  for (const Case& c : cases) EXPECT_EQ(caption_of(c.name), c.want) << c.name;
  char name[kTransferNameSize];
  // Here the terminating zero stands where the second byte of a pair would be. Taking it as that
  // byte would run past the end of the name, so the lone lead byte is dropped.
  csv_shorten_name(name, wide("\\\\fls0\\AB.csv\xE6").data());
  EXPECT_STREQ(name, "AB.csv") << "a lead byte a name ends on is no character";
}

// Seeded names of 1-40 letters, one- and two-byte, against the rule on
// characters.
TEST(CsvCaption, SeededNamesFollowTheRuleInCharacters) {
  const std::u32string letters = U"AbZ09_-.éñüÉЭŘ";
  // The fixed seed gives the same 2000 names on each run, so a failure can be repeated.
  std::mt19937 random(246);
  for (int i = 0; i < 2000; ++i) {
    std::u32string name(1 + random() % 40, U' ');
    for (char32_t& c : name) c = letters[random() % letters.size()];
    std::u32string want = name;
    // The expected caption is built on code points, where a character is one unit, so it is
    // independent of the byte handling under test. A dot within the last three places gives a
    // shorter extension, and a name without one ends at the tilde.
    if (name.size() > 17) {
      want = name.substr(0, 12) + U"~";
      if (const size_t dot = name.rfind(U'.'); dot != std::u32string::npos) want += name.substr(dot, 4);
    }
    ASSERT_EQ(caption_of(utf8(name)), utf8(want)) << utf8(name);
  }
}
TEST_F(LeditTest, AFailedLoadGetsTheListsBack) {
  // List 1 carries a value, list 3 also a companion and a header name, and list 2 is absent, so
  // each kind of content and a missing list go through the backup.
  make_list(1, 2);
  CalcValue v = {};
  v.b[0] = 0x10, v.b[1] = 0x07;  // 7
  ASSERT_EQ(var_list_store_element(0, 1, 1, &v), 0);
  make_list(3, 1);
  ASSERT_EQ(var_list_companion_create(0, 3, 1), 0);
  ASSERT_EQ(var_list_companion_set(0, 3, 1, 4), 0);
  ASSERT_EQ(var_list_write_header(3, "AB"), 0);

  ASSERT_TRUE(csv_lists_backup());
  // What a load does before it fails: lists deleted and others made.
  for (uint8_t n = 1; n <= 26; ++n) var_list_delete(0, n);
  // List 2 did not exist when the backup was taken, so the restore has to remove it as well as
  // bring the others back.
  make_list(2, 5);
  csv_lists_restore();
  // Must follow the restore, which reads the backups that this call deletes.
  csv_lists_drop_backups();

  EXPECT_EQ(var_list_dim(0, 1), 2u);
  CalcValue got = {};
  ASSERT_EQ(var_list_get(0, 1, 1, &got), 0);
  EXPECT_EQ(std::memcmp(got.b, v.b, 12), 0);
  EXPECT_EQ(var_list_dim(0, 2), 0u) << "a list the load made is gone";
  EXPECT_EQ(var_list_dim(0, 3), 1u);
  uint8_t colour = 0;
  ASSERT_EQ(var_list_companion_get(0, 3, 1, &colour), 0);
  EXPECT_EQ(colour, 4);
  char name[9];
  var_list_read_header(3, name);
  EXPECT_STREQ(name, "AB");
  // Backups are kept in list file 9 under the list's own number; a size of 0 there means the list
  // does not exist.
  for (uint8_t n = 1; n <= 26; ++n) EXPECT_EQ(var_list_dim(9, n), 0u) << "backup of list " << int(n) << " left";
}
}  // namespace
