// The storage screen helpers: error reports, collation, filter, attribute
// word, function-key menus, the folder popup, the free-space line and the
// Memory Manager screens.
#include <algorithm>

#include "firmware/system_screens/screenhelp/screenhelp.h"
#include "tests/browser/browser_fixture.h"

namespace {
// F6 is reckoned from KEY_F1, so the function keys must have consecutive codes.
constexpr uint16_t EXIT = KEY_EXIT, EXE = KEY_EXE, UP = KEY_UP, DOWN = KEY_DOWN, F1 = KEY_F1, F6 = KEY_F1 + 5;

class ScreenHelp : public BrowserTest {
 protected:
  // Empty strings are dropped and drawing order is kept, so a whole screen can be compared with a
  // fixed list of its visible texts.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (const auto& t : sink_.texts)
      if (!t.empty()) out.push_back(t);
    return out;
  }
  bool showed(const std::string& text) const { return sink_.saw_part(text); }
  bool has(const std::string& rel) const { return std::filesystem::exists(host(rel)); }
  // Each byte becomes one unit, and the 0 pushed last is the terminator that the called functions
  // need when they get only data().
  static std::vector<StorageUnit> W(const std::string& text) {
    std::vector<StorageUnit> w(text.begin(), text.end());
    w.push_back(0);
    return w;
  }
};

TEST_F(ScreenHelp, ErrorCodesShowTheirMessages) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {
      {-1, "Invalid Name"}, {-13, "Invalid Name"},      {-34, "Invalid Name"}, {-8, "Card is protected"},
      {-14, "Card is protected"}, {-17, "No Card"},     {-33, "No Card"},      {-42, "Invalid Card"},
      {-2, "Card ERROR"},   {-99, "Card ERROR"},
  };
  // Code 0 means no error: the result is 1, nothing is drawn and no key is waited for, so none is
  // queued.
  EXPECT_EQ(fls_report_error(0), 1);
  EXPECT_TRUE(shown().empty());
  for (const Case& c : cases) {
    // Neighbouring cases share messages, so without clearing the sink a text left by the case
    // before could satisfy the check.
    sink_.clear();
    queue({EXIT});
    EXPECT_EQ(fls_report_error(c.code), 0);
    EXPECT_TRUE(showed(c.text)) << c.code;
    EXPECT_TRUE(showed("Press:[EXIT]")) << c.code;
  }
}

// The device matters for some codes only: -4 gives "Storage Memory" on device 2 but "Memory Full"
// on device 1, and -7 differs between devices 3 and 1. The result is 0 even for the two codes that
// show "Complete!".
TEST_F(ScreenHelp, FileErrorsShowTheirMessages) {
  struct Case {
    int code, device;
    const char* text;
  } cases[] = {
      {-45, 1, "Version ERROR"}, {-44, 1, "Data ERROR"},   {-43, 1, "Copy protection"}, {-42, 1, "Invalid Card"},
      {-5, 1, "Card ERROR"},     {-1, 1, "Invalid Name"},  {-34, 1, "Invalid Type"},    {0, 1, "Complete!"},
      {-16, 1, "Complete!"},     {-14, 1, "Data is protected"}, {-4, 2, "Storage Memory"}, {-4, 1, "Memory Full"},
      {-7, 3, "Card ERROR"},     {-7, 1, "Memory ERROR"},
  };
  auto src = P("\\\\fls0\\a.g3m"), dst = P("\\\\fls0\\sub\\");
  for (const Case& c : cases) {
    sink_.clear();
    queue({EXIT});
    EXPECT_EQ(fls_report_file_error(c.code, c.device, src.data(), dst.data()), 0);
    EXPECT_TRUE(showed(c.text)) << c.code << " on device " << c.device;
  }
}

// The file asked about is the source's name inside the destination folder, here sub/a.g3m. Only
// the F1 answer returns 1, which tells the caller to go on. F6 returns 0, and so does AC, which
// first shows a Break message that needs its own EXIT.
TEST_F(ScreenHelp, TargetExistsAsksBeforeReplacing) {
  put("sub/a.g3m", 4);
  auto src = P("\\\\fls0\\a.g3m"), dst = P("\\\\fls0\\sub\\");
  queue({F6});
  EXPECT_EQ(fls_report_file_error(-13, 1, src.data(), dst.data()), 0);
  EXPECT_TRUE(showed("[a.g3m"));
  EXPECT_FALSE(showed("Break"));
  sink_.clear();
  queue({KEY_AC, EXIT});
  EXPECT_EQ(fls_report_file_error(-13, 1, src.data(), dst.data()), 0);
  EXPECT_TRUE(showed("Break"));
  queue({F1});
  EXPECT_EQ(fls_report_file_error(-13, 1, src.data(), dst.data()), 1);
  EXPECT_TRUE(has("sub/a.g3m")) << "the target stays until a copy replaces it";
  // already gone: nothing to replace, nothing shown
  std::filesystem::remove(host("sub/a.g3m"));
  sink_.clear();
  queue({F1});
  // The result is 0 although F1, the accepting key, is queued: with no target the question is
  // never reached.
  EXPECT_EQ(fls_report_file_error(-13, 1, src.data(), dst.data()), 0);
  EXPECT_FALSE(showed("ERROR"));
}

TEST_F(ScreenHelp, OpenAndLength) {
  put("five.bin", 5);
  StorageHandle h = -1;
  EXPECT_EQ(fls_open_and_length(P("\\\\fls0\\five.bin").data(), &h), 5);
  ASSERT_GE(h, 0);
  // A successful open leaves the handle with the caller, who has to close it.
  EXPECT_EQ(fls_close(h), 0);
  // Back to -1, so the check after the failed open can tell that no handle was given out.
  h = -1;
  EXPECT_EQ(fls_open_and_length(P("\\\\fls0\\none.bin").data(), &h), FLS_NOT_FOUND);
  EXPECT_EQ(h, -1);
}

// The names differ only in their middle character, so its rank alone decides. The ranks are not
// ASCII order: "+" and "-" come after "~", and letters come before the brackets. The literals with
// hex escapes are split because the following "b" would otherwise be read as another hex digit.
TEST_F(ScreenHelp, CollationOrder) {
  // each name sorts before the next
  const char* order[] = {" ", "a b", "a\"b", "a'b", "a.b", "a0b", "a9b", "a=b", "aab", "AZB", "a[b", "a]b", "a{b",
                         "a}b", "a~b", "a+b", "a-b", "a\xA9" "b", "a\xB9" "b", "a\xCD" "b", "a\xCE" "b"};
  for (size_t k = 0; k + 1 < sizeof order / sizeof order[0]; ++k)
    EXPECT_EQ(fls_name_compare(order[k], order[k + 1]), -1) << "'" << order[k] << "' '" << order[k + 1] << "'";
  EXPECT_EQ(fls_name_compare("Readme.TXT", "README.txt"), 0);
  // Only the first 12 characters count: these names differ in the 13th and still compare equal.
  EXPECT_EQ(fls_name_compare("abcdefghijkl1", "ABCDEFGHIJKL2"), 0);
  // By byte value "z" (0x7A) would follow "[" (0x5B); the collation turns that round.
  EXPECT_EQ(fls_name_compare("z", "["), -1);
  EXPECT_EQ(fls_name_compare("[", "z"), 1);
  char names[][13] = {"b.txt", "A.g3m", "c", "a.g3p"};
  // The elements are 13 bytes, room for 12 characters and the terminator. The sorted order is
  // A.g3m, a.g3p, b.txt, c.
  std::qsort(names, 4, sizeof names[0], fls_compare_names);
  EXPECT_STREQ(names[0], "A.g3m");
  EXPECT_STREQ(names[3], "c");
  BrowseEntry e[2] = {};
  std::strcpy(e[0].short_name, "AB.Z");
  std::strcpy(e[1].short_name, "AB.A");
  // Whole names differ in the extension, Z after A, while the stem comparison sees AB twice and
  // returns 0.
  EXPECT_EQ(fls_compare_entries(&e[0], &e[1]), 1);
  EXPECT_EQ(fls_compare_entry_stems(&e[0], &e[1]), 0);
}

// Case is ignored, as are spaces that end the stem or the extension, and a missing extension
// equals an empty one. "?" needs exactly one character and does not stand for the dot, so
// "A?C.txt" rejects "A.C.txt". A lone "*" covers the extension too, and "*.*" also takes a name
// without a dot.
TEST_F(ScreenHelp, FilterMatch) {
  struct Case {
    const char *pattern, *name;
    int match;
  } cases[] = {
      {"*.g3p", "PICT01.G3P", 1}, {"*.g3p", "pict01.g3p", 1}, {"*.*", "NODOT", 1},     {"*.g3p", "a.g3m", 0},
      {"A?C.txt", "abc.TXT", 1},  {"A?C.txt", "A.C.txt", 0},  {"AB.txt", "AB  .txt", 1}, {"*", "anything.x", 1},
      {"AB", "AB.", 1},           {"AB.  ", "AB", 1},         {"A*.txt", "ABC.txt", 1},  {"?", "", 0},
      {"*.t?t", "a.txt", 1},      {"*.t?t", "a.tx", 0},       {"*.tx*", "a.txt", 1},     {"*.txt", "a.txt  ", 1},
      {"ABC.txt", "AB.txt", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fls_match_filter(W(c.pattern).data(), W(c.name).data()), c.match) << c.pattern << " " << c.name;
}

TEST_F(ScreenHelp, AttributeWord) {
  uint32_t w = 0;
  const uint32_t fields[6] = {1, 2, 15, 4, 5, 6};
  // Fields 0 to 5 are four bits each, field k starting at bit 4k. The added 0x30 lies outside
  // those four bits and must be masked off, or it would spill into the next field.
  for (int k = 0; k < 6; ++k) fls_attr_set(&w, k, fields[k] | 0x30);
  char out[8];
  fls_attr_digits(w, out);
  // Field 0 is written first, and the value 15 in field 2 shows as a space.
  EXPECT_STREQ(out, "12 456");
  fls_attr_set(&w, 13, 1);
  fls_attr_set(&w, 8, 7);
  // The low digits read 6, 5, 4, F, 2, 1 from field 5 down to field 0. Fields 8 and 13 take one
  // bit each, bits 26 and 31 between them, so the 7 given to field 8 is stored as 1.
  EXPECT_EQ(w, 0x654F21u | 1u << 31 | 1u << 26);
  fls_attr_set(&w, 8, 0);
  EXPECT_EQ(fls_attr_get(w, 13), 1u);
  EXPECT_EQ(fls_attr_get(w, 8), 0u);
  // 10 is neither a decimal digit nor the blank value 15, and one such field turns the whole text
  // into "######".
  fls_attr_set(&w, 0, 10);
  fls_attr_digits(w, out);
  EXPECT_STREQ(out, "######");
}

TEST_F(ScreenHelp, FunctionKeyMenus) {
  // Static because the installed menu records point into this table and outlive the test body.
  static FkeyMenu table[2];
  FkeyMenu source[2] = {};
  source[0].entry[0] = {910, 2, 1};
  source[0].entry[1] = {55, 2, 2};
  source[0].entry[2] = {944, 2, 3};
  source[1].entry[0] = {12, 2, 4};
  fls_install_fkey_menus(table, source, 2);
  EXPECT_EQ(fkey_menu_record(0), &table[0]);
  EXPECT_EQ(fkey_menu_record(1), &table[1]);
  // Labels 910 and 944 go, together with their values, while 55 stays until the browser's labels
  // are dropped. Label 12 in the second menu survives both calls.
  fls_fkey_drop_memory_labels();
  EXPECT_EQ(table[0].entry[0].label, 0);
  EXPECT_EQ(table[0].entry[0].value, 0u);
  EXPECT_EQ(table[0].entry[1].label, 55);
  EXPECT_EQ(table[0].entry[2].label, 0);
  fls_fkey_drop_browser_labels();
  EXPECT_EQ(table[0].entry[1].label, 0);
  EXPECT_EQ(table[1].entry[0].label, 12);
}

TEST_F(ScreenHelp, FolderPopupWithoutFolders) {
  put("a.txt", 1);
  std::vector<StorageUnit> out(kStoragePathLimit, 0);
  queue({EXE});
  // The result is 0 for ROOT, 1 for a folder and -1 when EXIT or QUIT leaves the popup. The path
  // written ends in a backslash.
  EXPECT_EQ(fls_select_folder("fls0", out.data()), 0);
  EXPECT_EQ(text_of(out.data()), "\\\\fls0\\");
  EXPECT_TRUE(sink_.saw(" ROOT"));
  // Depth -1 is the empty popup stack: the popup has taken itself off again.
  EXPECT_EQ(popup_depth(), -1);
  queue({EXIT});
  EXPECT_EQ(fls_select_folder("fls0", out.data()), -1);
  queue({KEY_QUIT});
  EXPECT_EQ(fls_select_folder("fls0", out.data()), -1);
}

TEST_F(ScreenHelp, FolderPopupListsPlainFoldersSorted) {
  for (const char* f : {"zeta", "Beta", "alpha", "LONGFOLDERNAME", "_tmpFdr", "locked"}) folder(f);
  ASSERT_EQ(fls_set_attributes(P("\\\\fls0\\_tmpFdr").data(), 0x02), 0);
  ASSERT_EQ(fls_set_attributes(P("\\\\fls0\\locked").data(), 0x01), 0);
  put("file.txt", 1);
  std::vector<StorageUnit> out(kStoragePathLimit, 0);
  // The entries are ROOT, alpha, Beta, LONGFOLDERNAME and zeta, so one DOWN reaches alpha and five
  // come back to ROOT. Folders with attribute 0x01 or 0x02 are left out.
  queue({DOWN, EXE});
  EXPECT_EQ(fls_select_folder("fls0", out.data()), 1);
  EXPECT_EQ(text_of(out.data()), "\\\\fls0\\alpha\\");
  EXPECT_FALSE(sink_.saw_part("tmpFdr"));
  EXPECT_FALSE(sink_.saw_part("locked"));
  EXPECT_FALSE(sink_.saw_part("file"));
  EXPECT_TRUE(sink_.saw(" LONGFOLD"));
  // UP from ROOT wraps to the last entry, which then heads the view
  sink_.clear();
  queue({UP, EXE});
  EXPECT_EQ(fls_select_folder("fls0", out.data()), 1);
  EXPECT_EQ(text_of(out.data()), "\\\\fls0\\zeta\\");
  // DOWN past the last wraps to ROOT
  queue({DOWN, DOWN, DOWN, DOWN, DOWN, EXE});
  EXPECT_EQ(fls_select_folder("fls0", out.data()), 0);
}

// More keys than the queue holds: each is queued when the firmware waits.
std::vector<uint16_t> g_script;
size_t g_script_next = 0;
// The hook pushes one key per wait and nothing once the script is used up. The script lives in
// globals because the lambda captures nothing.
void feed(std::vector<uint16_t> keys) {
  g_script = std::move(keys);
  g_script_next = 0;
  key_set_wait_hooks([] {
    if (g_script_next < g_script.size()) key_push_code(g_script[g_script_next++], 2);
  }, nullptr);
}

TEST_F(ScreenHelp, FolderPopupTakesAtMostNinetyNineFolders) {
  for (int k = 0; k < 150; ++k) folder("F" + std::to_string(1000 + k));
  std::vector<StorageUnit> out(kStoragePathLimit, 0);
  // ROOT and 99 folders: 99 steps down reach the last, 100 wrap to ROOT
  std::vector<uint16_t> keys(99, DOWN);
  keys.push_back(EXE);
  feed(keys);
  EXPECT_EQ(fls_select_folder("fls0", out.data()), 1);
  // The test does not assume which 99 of the 150 folders are kept; it remembers the last one and
  // compares with that later.
  std::string last = text_of(out.data());
  keys.insert(keys.begin(), DOWN);
  feed(keys);
  EXPECT_EQ(fls_select_folder("fls0", out.data()), 0);
  feed({UP, EXE});
  EXPECT_EQ(fls_select_folder("fls0", out.data()), 1);
  EXPECT_EQ(text_of(out.data()), last);
  EXPECT_TRUE(sink_.saw(" " + last.substr(7, 5))) << "the last entry heads the view";
  // The hook stays installed after a call, so it is removed here to keep it from feeding later
  // screens.
  key_set_wait_hooks(nullptr, nullptr);
}

TEST_F(ScreenHelp, FreeSpaceLine) {
  fls_show_free_bytes(9999999);
  EXPECT_TRUE(sink_.saw("9999999"));
  EXPECT_TRUE(sink_.saw(" Bytes Free"));
  sink_.clear();
  // The number has seven places. 10000000 needs eight, so it is shown in KBytes: 10000000 / 1024
  // is 9765 after the fraction is dropped, padded to seven with spaces.
  fls_show_free_bytes(10000000);
  EXPECT_TRUE(sink_.saw("   9765"));
  EXPECT_TRUE(sink_.saw(" KBytes Free"));
  sink_.clear();
  fls_show_free_bytes(0);
  EXPECT_TRUE(sink_.saw("      0"));
}

TEST_F(ScreenHelp, MemoryManagerScreens) {
  fls_draw_memory_menu();
  auto menu = shown();
  EXPECT_EQ(menu, (std::vector<std::string>{"Memory Manager", "F1:Main Memory", "F2:Storage Memory", "F4:Backup",
                                            "F5:Optimization"}));
  sink_.clear();
  fls_draw_card_screen();
  EXPECT_EQ(shown(), (std::vector<std::string>{"SD Card", "     No Programs"}));
  sink_.clear();
  fls_draw_backup_screen();
  auto backup = shown();
  ASSERT_EQ(backup.size(), 5u);
  EXPECT_EQ(backup[0], "Backup");
  // The amount depends on the storage, so only the unit is looked for; "KBytes Free" would match
  // as well.
  EXPECT_NE(backup[4].find("Bytes Free"), std::string::npos) << "the storage memory's free space";
  sink_.clear();
  queue({EXIT});
  fls_report_card_state();
  EXPECT_TRUE(showed("Card ERROR"));
}
}  // namespace
