// Listing a folder: what is left out, the order, the capacity and the
// header of the save modes.
#include "firmware/storage/fls/fls.h"
#include "tests/browser/browser_fixture.h"

namespace {
class Listing : public BrowserTest {
 protected:
  // list() allocates the entries outside the dialog, so nothing else gives them back.
  void TearDown() override {
    browse_free_entries();
    BrowserTest::TearDown();
  }
};

// @MainMem is left out in any case, while @mainmem2 is an ordinary folder, cut to "@mainm~1"
// because its nine characters exceed eight. c.txt does not match mode 12. PROGRAMME1.py gets
// number 1 although it was created after PROGRAMME2.py.
TEST_F(Listing, FoldersFirstThenFilesEachSortedByShortName) {
  folder("zeta");
  folder("Alpha");
  folder("@MainMem");
  folder("@mainmem2");
  put("b.py", 3);
  put("A.py", 2);
  put("c.txt", 1);
  put("PROGRAMME2.py", 10);
  put("PROGRAMME1.py", 10);
  EXPECT_EQ(list("\\\\fls0\\", 12), 0);
  // the calculator's collation puts "@" after the letters
  EXPECT_EQ(short_names(),
            (std::vector<std::string>{"Alpha", "zeta", "@mainm~1", "A.py", "b.py", "PROGRA~1.py", "PROGRA~2.py"}));
  EXPECT_EQ(std::string(g_browse.list.entries[5].full_name), "PROGRAMME1.py");
  EXPECT_TRUE(g_browse.list.entries[0].packed & BROWSE_FOLDER);
  EXPECT_STRNE(g_browse.list.entries[0].folder_label, "");
  EXPECT_STREQ(g_browse.list.entries[3].folder_label, "");
}

TEST_F(Listing, HiddenControlAndBackslashNamesAreLeftOut) {
  put("shown.py", 1);
  put("hidden.py", 1);
  put("tab\tname.py", 1);
  put("back\\slash.py", 1);
  put("del\x7Fname.py", 1);
  // The file is made like the others and then gets the hidden attribute, 0x02, through the storage
  // layer, since its name alone would not keep it out.
  auto hidden = P("\\\\fls0\\hidden.py");
  ASSERT_EQ(fls_set_attributes(hidden.data(), 0x02), 0);
  EXPECT_EQ(list("\\\\fls0\\", 12), 0);
  // DEL is a character the calculator lacks on its own: "?", as any other.
  EXPECT_EQ(short_names(), (std::vector<std::string>{"del?name.py", "shown.py"}));
}

TEST_F(Listing, PatternsOfTheModes) {
  put("a.g1e", 1);
  put("b.g2e", 1);
  put("c.g3e", 1);
  put("d.g3p", 1);
  put("e.g3b", 1);
  put("f.txt", 1);
  list("\\\\fls0\\", 1);
  EXPECT_EQ(short_names(), (std::vector<std::string>{"a.g1e", "b.g2e", "c.g3e"}));
  list("\\\\fls0\\", 5);
  EXPECT_EQ(short_names(), (std::vector<std::string>{"d.g3p", "e.g3b"}));
  list("\\\\fls0\\", 7);
  EXPECT_EQ(short_names().size(), 6u);
}

TEST_F(Listing, TwoHundredOfTwoHundredAndFiveSorted) {
  // Created from the highest number down, so a listing that kept the order of creation would fail
  // the sort check. The -1 reports that entries were dropped, yet the 200 kept are usable and
  // sorted.
  for (int i = 204; i >= 0; --i) put("f" + std::to_string(1000 + i) + ".py", 1);
  EXPECT_EQ(list("\\\\fls0\\", 12), -1);
  ASSERT_EQ(g_browse.list.count, 200);
  auto names = short_names();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                             [](const std::string& a, const std::string& b) { return fls_name_compare(a.c_str(), b.c_str()) < 0; }));
  EXPECT_EQ(names.front(), "f1000.py");
}

// The boundary case: a folder that exactly fills the array must return 0, or the dialog would
// raise its popup for nothing.
TEST_F(Listing, ExactlyTwoHundredIsNotCut) {
  for (int i = 0; i < 200; ++i) put("f" + std::to_string(1000 + i) + ".py", 1);
  EXPECT_EQ(list("\\\\fls0\\", 12), 0);
  EXPECT_EQ(g_browse.list.count, 200);
}

// The third argument turns on the save flavour. Entry 0 is then the open folder itself, ROOT or
// its own name, flagged both as header and as folder, so code that looks for real subfolders has
// to test BROWSE_HEADER as well. Its folder label stays empty.
TEST_F(Listing, SaveModesShowTheHeaderAndFoldersOnly) {
  folder("sub");
  folder("sub/deeper");
  put("x.py", 1);
  list("\\\\fls0\\", 12, 1);
  EXPECT_EQ(short_names(), (std::vector<std::string>{"ROOT", "sub"}));
  EXPECT_EQ(g_browse.list.entries[0].packed & (BROWSE_HEADER | BROWSE_FOLDER), BROWSE_HEADER | BROWSE_FOLDER);
  EXPECT_STREQ(g_browse.list.entries[0].folder_label, "");
  list("\\\\fls0\\sub\\", 12, 1);
  EXPECT_EQ(short_names(), (std::vector<std::string>{"sub", "deeper"}));
}

// Does by hand what list() does, but without allocating, so the entries pointer stays null. The
// listing must then report an empty folder and return 0, even though x.py matches.
TEST_F(Listing, NoEntryArrayMeansNoData) {
  browse_free_entries();
  auto p = P("\\\\fls0\\");
  fls_wcopy(p.data(), g_browse.path);
  g_browse.mode = 12;
  g_browse.flag1 = 0;
  std::memset(&g_browse.list, 0, sizeof g_browse.list);
  put("x.py", 1);
  EXPECT_EQ(browse_list_folder(&g_browse.list, 0), 0);
  EXPECT_EQ(g_browse.list.count, 0);
}
}  // namespace
