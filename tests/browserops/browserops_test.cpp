// The browser's operation screens on queued keys.
#include <algorithm>
#include <vector>

#include "firmware/browser/ops/browse_ops.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/charset_map.h"
#include "registry/key_codes.h"
#include "tests/browser/browser_fixture.h"

namespace {
constexpr uint16_t EXIT = KEY_EXIT, EXE = KEY_EXE, F1 = KEY_F1, F5 = KEY_F1 + 4, F6 = KEY_F1 + 5;

// An operation reads its keys from the queue while it runs, so a test queues the complete
// dialogue, including the keys that close message boxes, before the call. The results are then
// read from three places: the return value, the texts drawn into sink_ and the files on the host.
class Ops : public BrowserTest {
 protected:
  void type(const std::string& text) {
    for (char c : text) queue_char(c);
  }
  // This counts drawn pieces that contain the text, not occurrences, and it goes back to the last
  // clear of sink_. Tests that look at several screens clear the texts in between.
  int count(const std::string& text) const {
    int n = 0;
    for (const auto& t : sink_.texts)
      if (t.find(text) != std::string::npos) ++n;
    return n;
  }
  bool has(const std::string& rel) const { return std::filesystem::exists(host(rel)); }
};

TEST_F(Ops, SearchPutsTheCursorOnTheFirstMatch) {
  put("ABZ.py", 1);
  put("XAB.py", 1);
  put("XY.py", 1);
  // The first EXE ends the search with the cursor on XAB.py, the first name in the list that
  // matches X, and the second EXE chooses that file.
  queue({F6});
  type("X");
  queue({EXE, EXE});
  EXPECT_EQ(run(12, 0, 0), static_cast<uint32_t>(KEY_EXE));
  EXPECT_EQ(chosen(), "\\\\fls0\\XAB.py");
  ASSERT_EQ(list("\\\\fls0\\", 12), 0);
  EXPECT_EQ(browse_search_match("AB"), 0);
  EXPECT_EQ(browse_search_match("XY"), 2);
  EXPECT_EQ(browse_search_match("Q"), -1);
}

TEST_F(Ops, SearchWithoutAMatchKeepsTheText) {
  put("ABZ.py", 1);
  queue({F6});
  type("Q");
  // Not Found, closed; EXE again finds the same text missing (an empty
  // line would show nothing); EXIT leaves the search, EXIT the browser.
  queue({EXE, EXIT, EXE, EXIT, EXIT, EXIT});
  EXPECT_EQ(run(12, 0, 0), static_cast<uint32_t>(KEY_EXIT));
  EXPECT_EQ(count("Not Found"), 2);
}

TEST_F(Ops, NameLineTakesEightCharactersOfTheModesSet) {
  struct Case {
    int mode;
    const char* typed;
    const char* name;
  } cases[] = {
      {8, "ABCDEFGHI", "ABCDEFGH"},  // a ninth character is refused
      {8, "ab~'{}1", "~'{}1"},       // no lower case outside mode 12
      {12, "abC~9", "abC9"},         // mode 12: both cases, no symbols
  };
  for (const Case& c : cases) {
    // The buffer holds the eight characters a name may have plus the terminator, and starts empty
    // for each case.
    char name[kBrowseNameChars + 1] = {};
    type(c.typed);
    queue({EXE});
    EXPECT_EQ(browse_name_line(name, c.mode), 0);
    EXPECT_STREQ(name, c.name) << c.typed;
  }
}

TEST_F(Ops, NameLineCaseKeySwitchesCaseInModeTwelve) {
  char name[kBrowseNameChars + 1] = {};
  queue({kBrowseCaseKey});
  type("A");
  queue({EXE});
  EXPECT_EQ(browse_name_line(name, 12), 0);
  EXPECT_STREQ(name, "A") << "F5 inserts nothing";
  // The name from the first call is removed so that EXE meets an empty line. That EXE is ignored,
  // and the EXIT behind it ends the line with -2.
  name[0] = 0;
  queue({EXE, EXIT});
  EXPECT_EQ(browse_name_line(name, 12), -2) << "an empty EXE keeps the line open";
}

// Outside mode 12 the screens' F1 and F2 type "'" and "~".
TEST_F(Ops, ScreenKeysTypeApostropheAndTilde) {
  for (int mode : {1, 8}) {
    g_browse.mode = mode;
    BrowseScreenKeys keys;
    // Begin and end share this record, so each pass closes the screen it opened before the next
    // mode starts.
    browse_screen_begin(&keys);
    char name[kBrowseNameChars + 1] = {};
    queue({F1, static_cast<uint16_t>(KEY_F1 + 1)});
    type("A");
    queue({EXE});
    EXPECT_EQ(browse_name_line(name, mode), 0);
    EXPECT_STREQ(name, "'~A") << mode;
    browse_screen_end(&keys);
  }
}

TEST_F(Ops, MakeFolderNeedsRoomAndPlacesTheCursor) {
  ASSERT_EQ(list("\\\\fls0\\", 8), 0);
  // The listing's figure for free space is overwritten with 4095, which is too little for a
  // folder. The refusal shows a box, which the queued EXIT closes, and nothing is created.
  g_browse.list.free_space = 4095;
  type("NEW");
  queue({EXE, EXIT});
  EXPECT_EQ(browse_op_make_folder(), static_cast<uint32_t>(KEY_EXIT));
  EXPECT_FALSE(has("NEW"));
  EXPECT_EQ(count("Storage Memory"), 1);

  put("A.txt", 1);
  put("Z.txt", 1);
  // Listing again replaces the forced figure; with 4095 still in place the second attempt would be
  // refused too.
  ASSERT_EQ(list("\\\\fls0\\", 8), 0);
  type("NEW");
  queue({EXE});
  EXPECT_EQ(browse_op_make_folder(), static_cast<uint32_t>(KEY_EXE));
  EXPECT_TRUE(std::filesystem::is_directory(host("NEW")));
  ASSERT_NE(browse_current(), nullptr);
  EXPECT_STREQ(browse_current()->full_name, "NEW");
}

TEST_F(Ops, MakeFolderOntoAnExistingNameKeepsTheLineOpen) {
  folder("OLD");
  ASSERT_EQ(list("\\\\fls0\\", 8), 0);
  type("OLD");
  // EXE brings up the box, the first EXIT closes it and the second leaves the name line, which is
  // still open.
  queue({EXE, EXIT, EXIT});
  EXPECT_EQ(browse_op_make_folder(), static_cast<uint32_t>(KEY_EXIT));
  EXPECT_EQ(count("Invalid Name"), 1);
}

// The answer tells the name line how to go on: KEY_EXE means the folder was made, 0 keeps the line
// open for another name, and KEY_EXIT ends it. -1 keeps it open without a box, and -99 stands for
// a code with no message of its own.
TEST_F(Ops, MakeFolderResultTable) {
  struct Case {
    int code;
    uint32_t last;
    const char* shown;
  } cases[] = {
      {0, KEY_EXE, nullptr},
      {-13, 0, "Invalid Name"},
      {-1, 0, nullptr},
      {-12, KEY_EXIT, "Storage Memory"},
      {-4, KEY_EXIT, "Storage Memory"},
      {-99, KEY_EXIT, "Memory ERROR"},
  };
  for (const Case& c : cases) {
    sink_.texts.clear();
    queue({EXIT});
    EXPECT_EQ(browse_make_folder_answer(c.code), c.last) << c.code;
    if (c.shown) {
      EXPECT_EQ(count(c.shown), 1) << c.code;
    }
    // Cases without a box leave the queued EXIT unread, and it would otherwise be taken by a later
    // case.
    key_flush();
  }
}

// The folder under the cursor must survive the refused name. The two EXITs close the box and then
// the line that stayed open.
TEST_F(Ops, RenameFolderOntoAnExistingNameStaysOpen) {
  folder("A");
  folder("B");
  ASSERT_EQ(list("\\\\fls0\\", 8), 0);
  browse_place_cursor(browse_find_name("A"));
  type("B");
  queue({EXE, EXIT, EXIT});
  EXPECT_EQ(browse_op_rename_folder(), static_cast<uint32_t>(KEY_EXIT));
  EXPECT_EQ(count("Invalid Name"), 1);
  EXPECT_TRUE(has("A"));
}

// The companion ._A is renamed together with its folder, and the cursor ends on the new name after
// the list has changed.
TEST_F(Ops, RenameFolderTakesItsCompanion) {
  folder("A");
  put("._A", 3);
  ASSERT_EQ(list("\\\\fls0\\", 8), 0);
  browse_place_cursor(browse_find_name("A"));
  type("C");
  queue({EXE});
  EXPECT_EQ(browse_op_rename_folder(), static_cast<uint32_t>(KEY_EXE));
  EXPECT_TRUE(std::filesystem::is_directory(host("C")));
  EXPECT_TRUE(has("._C"));
  EXPECT_FALSE(has("._A"));
  EXPECT_STREQ(browse_current()->full_name, "C");
}

TEST_F(Ops, DeleteAsksByModeAndTakesTheCompanion) {
  put("hello.py", 5);
  put("._hello.py", 1);
  put("keep.py", 5);
  // The companion's name begins with ".": hidden, so hello.py comes first.
  queue({F5, F6, EXIT});
  run(12, 0, 0);
  EXPECT_TRUE(has("hello.py"));
  EXPECT_EQ(count("Python file?"), 1);
  // F5 asks for the delete and F1 confirms it, where F6 in the run before declined it. The last
  // EXIT leaves the browser.
  queue({F5, F1, EXIT});
  run(12, 0, 0);
  EXPECT_FALSE(has("hello.py"));
  EXPECT_FALSE(has("._hello.py"));
  EXPECT_TRUE(has("keep.py"));
}

TEST_F(Ops, DeleteOfAProtectedFileKeepsItAndItsCompanion) {
  put("hello.py", 5);
  put("._hello.py", 1);
  std::filesystem::permissions(host("hello.py"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  // With the companion hidden the list has one entry, so DOWN has nowhere else to go. The first
  // EXIT closes the box and the second leaves the browser. A refused file must keep its companion
  // as well.
  queue({KEY_DOWN, F5, F1, EXIT, EXIT});
  run(12, 0, 0);
  EXPECT_EQ(count("Data is protected"), 1);
  EXPECT_TRUE(has("hello.py"));
  EXPECT_TRUE(has("._hello.py"));
}

// A Yes that deleted nothing says why, the file still listed: a name whose
// character has no calculator code (listed with "?", which the storage does
// not find), a protected file. A file gone already (deleted from the PC
// meanwhile) and one deleted say nothing.
TEST_F(Ops, DeleteThatDeletesNothingSaysSo) {
  struct Case {
    const char* what;
    int mode;
    std::vector<std::string> files, chosen;  // chosen: by their listed names
    bool gone_before;                        // the chosen files removed after the listing
    const char* box;
    std::vector<std::string> left;
  };
  const Case kCases[] = {
      {"a stand-in name",
       12,
       {"prix\xe2\x82\xac.py", "zz.py"},
       {"prix?.py"},
       false,
       "Invalid Name",
       {"prix\xe2\x82\xac.py", "zz.py"}},
      {"a plain name", 12, {"prix\xe2\x82\xac.py", "zz.py"}, {"zz.py"}, false, nullptr, {"prix\xe2\x82\xac.py"}},
      {"a protected file", 12, {"ro.py"}, {"ro.py"}, false, "Data is protected", {"ro.py"}},
      {"a file gone already", 12, {"zz.py"}, {"zz.py"}, true, nullptr, {}},
      {"marked: a stand-in and a plain name",
       8,
       {"a\xe2\x82\xac.txt", "b.txt", "c.txt"},
       {"a?.txt", "b.txt"},
       false,
       "Invalid Name",
       {"a\xe2\x82\xac.txt", "c.txt"}},
      {"marked: gone already", 8, {"a.txt", "b.txt"}, {"a.txt"}, true, nullptr, {"b.txt"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    for (const std::string& f : c.files) put(f, 5);
    if (std::string(c.what) == "a protected file")
      std::filesystem::permissions(host("ro.py"), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::remove);
    ASSERT_EQ(list("\\\\fls0\\", c.mode), 0);
    for (const std::string& name : c.chosen) {
      const int at = browse_find_name(name.c_str());
      ASSERT_GE(at, 0) << name;
      // In mode 8 the delete works on marked entries; in the other mode used here it takes the one
      // under the cursor.
      if (c.mode == 8) g_browse.list.entries[at].packed |= BROWSE_MARKED;
      browse_place_cursor(at);
      // The listing was made before this, so the entry is still shown although its file is gone.
      if (c.gone_before) std::filesystem::remove(host(name));
    }
    sink_.texts.clear();
    queue({F1, EXIT});
    EXPECT_EQ(browse_op_delete(), BROWSE_OP_LIST_AGAIN);
    EXPECT_EQ(count("Invalid Name") + count("Data is protected") + count("Memory ERROR"), c.box ? 1 : 0);
    if (c.box) {
      EXPECT_EQ(count(c.box), 1);
    }
    std::vector<std::string> left;
    for (const auto& f : std::filesystem::directory_iterator(root_)) left.push_back(f.path().filename().string());
    // The order of a directory iterator is unspecified, so the names are sorted before they are
    // compared with the expected list.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.left);
    key_flush();
  }
}

TEST_F(Ops, DeleteMarkedEntriesInTheManager) {
  put("a.txt", 1);
  put("b.txt", 1);
  put("c.txt", 1);
  ASSERT_EQ(list("\\\\fls0\\", 8), 0);
  // No key is queued at this point, so the call has to return without waiting for an answer.
  EXPECT_EQ(browse_op_delete(), BROWSE_OP_LIST_AGAIN) << "nothing marked: nothing asked";
  // Entries 0 and 2 are marked and entry 1 between them is not, which catches a delete that goes
  // by position or takes a whole range.
  g_browse.list.entries[0].packed |= BROWSE_MARKED;
  g_browse.list.entries[2].packed |= BROWSE_MARKED;
  queue({F1});
  EXPECT_EQ(browse_op_delete(), BROWSE_OP_LIST_AGAIN);
  EXPECT_FALSE(has("a.txt"));
  EXPECT_TRUE(has("b.txt"));
  EXPECT_FALSE(has("c.txt"));
}
}  // namespace

namespace {
class Details : public Ops {};

TEST_F(Details, FileTypesByExtension) {
  struct Case {
    const char* name;
    uint32_t message;
  } cases[] = {{"a.G3M", 1646}, {"b.g2r", 1646}, {"c.g3e", 1647}, {"d.g3a", 1648}, {"e.g3l", 2165},
               {"f.g3p", 1649}, {"g.g3b", 1878}, {"h.bmp", 1650}, {"i.TXT", 1651}, {"j.csv", 1652},
               {"k.py", 3131},  {"noext", 1653}, {"l.pyc", 1653}};
  for (const Case& c : cases) {
    uint32_t m = 0;
    // Files return 1 and set a message number chosen by the extension in either case of letters. A
    // name without an extension and .pyc share 1653, so .pyc is not mistaken for .py.
    EXPECT_EQ(browse_file_type("", c.name, &m), 1);
    EXPECT_EQ(m, c.message) << c.name;
  }
  // The start value 7 shows that a folder not only returns 0 but also sets the message to 0.
  uint32_t m = 7;
  EXPECT_EQ(browse_file_type("SUB", "SUB", &m), 0);
  EXPECT_EQ(m, 0u);
}

TEST_F(Details, ScreenSizedPictureShowsItsDimensionAndLowestRows) {
  std::vector<uint8_t> image(kPictScreenBytes);
  for (size_t i = 0; i < image.size(); i += 2) {
    // Pixel values grow by 300 from row to row, so a preview shifted by one row cannot match. The
    // largest is 215 * 300 + 766 = 65266, which still fits in 16 bits.
    uint16_t v = static_cast<uint16_t>(i / 768 * 300 + i % 768);  // differs by row
    image[i] = static_cast<uint8_t>(v >> 8);
    image[i + 1] = static_cast<uint8_t>(v);
  }
  auto path = P("\\\\fls0\\PIC.g3p");
  ASSERT_EQ(pict_write_image_file(path.data(), 384, 216, 16, 1, 1, image.data()), 0);
  put("note.txt", 10000);
  ASSERT_EQ(list("\\\\fls0\\", 7), 0);
  browse_place_cursor(browse_find_name("PIC.g3p"));
  queue({EXIT});
  EXPECT_EQ(browse_op_details(), static_cast<uint32_t>(KEY_EXIT));
  EXPECT_TRUE(sink_.saw(": 384?216")) << "the multiplication sign is not ASCII";
  EXPECT_TRUE(sink_.saw("Dimension"));
  EXPECT_TRUE(sink_.saw("Picture Plot File"));
  // The preview shows rows 24-215 of the image (compared where no text lies).
  for (int y : {48, 168})
    EXPECT_EQ(0, std::memcmp(g_video_memory + (kWorkTop + y) * 768, image.data() + (24 + y) * 768, 24 * 768)) << y;
  // The right triangle 0xE69B at (365, 72) in magenta: widest in its middle
  // rows, narrowing to the top and the bottom.
  std::vector<int> widths;
  for (int y = 72; y < 96; ++y) {
    int n = 0;
    for (int x = 365; x < 384; ++x) n += video_read(x, kWorkTop + y) == 0xF81F;
    // Rows without magenta are left out, so the first and last widths belong to the tip rows of
    // the triangle and not to the empty rows around it.
    if (n) widths.push_back(n);
  }
  ASSERT_GE(widths.size(), 5u);
  int widest = *std::max_element(widths.begin(), widths.end());
  EXPECT_LT(widths.front(), widest);
  EXPECT_LT(widths.back(), widest);

  browse_place_cursor(browse_find_name("note.txt"));
  // The texts of the picture page are dropped so that they cannot satisfy the checks on the text
  // file below.
  sink_.texts.clear();
  // The page opens with the busy indicator shown and the break key armed
  // (the status area is off here, so nothing draws over the indicator).
  const uint32_t enable = g_sbar_enable;
  g_sbar_enable = 0;
  for (int y = 0; y < 22; ++y)
    for (int x = 360; x < 382; ++x) video_write(x, y, 0xFFFF);
  queue({EXIT});
  browse_op_details();
  int ink = 0;
  for (int y = 0; y < 22; ++y)
    for (int x = 360; x < 382; ++x) ink += video_read(x, y) != 0xFFFF;
  EXPECT_GT(ink, 20);
  // The enable word is global and was set to 0 for the indicator check, so its old value is put
  // back.
  g_sbar_enable = enable;
  EXPECT_TRUE(sink_.saw("Text File"));
  // 10000 / 1024 is 9.77, and the page cuts this to 9.
  EXPECT_TRUE(sink_.saw(": 9K"));
}

TEST_F(Details, LongNameIsCutInWholeCharacters) {
  // 19 letters, then a two-byte character in the 20th column, then one
  // letter past it.
  const std::string wide = charset_to_utf8(reinterpret_cast<const uint8_t*>("\xE6\x9A"));
  // The test depends on this character having a two-byte calculator code that survives the way to
  // UTF-8 and back, so it stops here if that does not hold.
  ASSERT_EQ(charset_utf8_to_calc(wide, '?'), "\xE6\x9A");
  const std::string letters(19, 'A');
  put(letters + wide + "B.txt", 10);
  ASSERT_EQ(list("\\\\fls0\\", 7), 0);
  ASSERT_EQ(g_browse.list.count, 1);
  browse_place_cursor(0);
  queue({EXIT});
  browse_op_details();
  EXPECT_TRUE(sink_.saw(letters + "?")) << "the two-byte character takes the 20th column whole";
  EXPECT_FALSE(sink_.saw_part(letters + "?B"));
}

// Names of one- and two-byte characters: the first 20 characters, whatever
// their bytes; a shorter name whole.
TEST_F(Details, NameShowsItsFirstTwentyColumns) {
  struct Case {
    std::string name, shown;  // shown: '?' for a two-byte character
  } cases[] = {
      {std::string(25, 'N') + ".txt", std::string(20, 'N')},
      {"", std::string(20, '?')},  // 24 e-acute below
      {"R\u00E9alisations_\u00C9l\u00E8ves_de_Soci\u00E9t\u00E9.py", "R?alisations_?l?ves_"},
      {"", std::string(20, '?')},  // 40 e-acute below
      {"\u00E9.py", "?.py"},
  };
  std::string e_acute;
  for (int i = 0; i < 24; ++i) e_acute += "\u00E9";
  // Each e-acute takes two bytes in UTF-8. The first name has 24 of them, and the second adds 16 *
  // 2 = 32 bytes for 24 + 16 = 40. Both are longer than 20 columns, so 20 question marks are
  // expected.
  cases[1].name = e_acute + ".py";
  cases[3].name = e_acute + e_acute.substr(0, 16 * 2) + ".py";
  for (const Case& c : cases) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    put(c.name, 10);
    ASSERT_EQ(list("\\\\fls0\\", 7), 0);
    ASSERT_EQ(g_browse.list.count, 1) << c.name;
    browse_place_cursor(0);
    sink_.clear();
    queue({EXIT});
    browse_op_details();
    EXPECT_TRUE(sink_.saw(c.shown)) << c.name;
  }
}

// The size after its label: inside x 384 with the unit whole, in French
// (the longest label) at each unit's top.
TEST_F(Details, SizeLineStaysInsideTheScreen) {
  struct Case {
    int language;
    size_t size;
    const char* shown;
  } cases[] = {
      {3, 1048575, ":1023K"},  {3, 1024000, ":1000K"},  {3, 10000, ": 9K"},
      {0, 1048575, ": 1023K"}, {2, 1048575, ": 1023K"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    put("big.py", c.size);
    ASSERT_EQ(list("\\\\fls0\\", 7), 0);
    browse_place_cursor(0);
    msg_set_language(c.language);
    // With the screen white beforehand, any other colour counted below was drawn by this page.
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    sink_.clear();
    queue({EXIT});
    browse_op_details();
    // The language is global, so it goes back to 0 before the next case or test draws anything.
    msg_set_language(0);
    EXPECT_TRUE(sink_.saw(c.shown)) << c.language << " " << c.size;
    int ink_right = 0, ink_k = 0;
    for (int y = 72; y < 96; ++y) {
      for (int x = 378; x < 384; ++x) ink_right += video_read(x, kWorkTop + y) != 0xFFFF;
      for (int x = 360; x < 378; ++x) ink_k += video_read(x, kWorkTop + y) != 0xFFFF;
    }
    EXPECT_EQ(ink_right, 0) << c.language << " " << c.size << ": past x 377";
    // Only the two four-digit French lines reach the last columns, so only they must show ink
    // between x 360 and 377. This proves that the unit was drawn and not clipped away.
    if (c.language == 3 && c.size > 1000000) {
      EXPECT_GT(ink_k, 0) << c.size << ": the unit at the line's end";
    }
  }
}

TEST_F(Details, DamagedPictureGivesAWhitePage) {
  put("BAD.g3p", 300);
  ASSERT_EQ(list("\\\\fls0\\", 7), 0);
  auto path = P("\\\\fls0\\BAD.g3p");
  uint32_t type = 0;
  // A file that exists but cannot be read as a picture gives 43 and a missing one 44. The details
  // page must still open on the damaged file and show its type.
  EXPECT_EQ(browse_picture_preview(path.data(), 1, &type), 43);
  EXPECT_EQ(browse_picture_preview(P("\\\\fls0\\NONE.g3p").data(), 1, &type), 44);
  queue({KEY_RIGHT, EXIT});
  EXPECT_EQ(browse_op_details(), static_cast<uint32_t>(KEY_EXIT)) << "RIGHT keeps page 0";
  EXPECT_TRUE(sink_.saw("Picture Plot File"));
}
}  // namespace

namespace {
class NameEntry : public Ops {};

TEST_F(NameEntry, NewGivesThePathOfTheTypedName) {
  folder("sub");
  // The typed name is joined to the current folder as it stands: no extension is added to the
  // path, unlike in the manager's SAVE-AS.
  queue({F1 + 2});  // NEW in the Python mode
  type("abc");
  queue({EXE});
  EXPECT_EQ(run(12, 0, 0), static_cast<uint32_t>(BROWSE_NEW));
  EXPECT_EQ(chosen(), "\\\\fls0\\abc");
  EXPECT_TRUE(sink_.saw("File Name"));
}

TEST_F(NameEntry, ManagerSaveAsAppendsTheChosenFormat) {
  ASSERT_EQ(list("\\\\fls0\\", 8), 0);
  StorageUnit path[kStoragePathLimit + 1] = {};
  type("DATA");
  queue({kBrowseG2mKey, EXE});
  EXPECT_EQ(browse_op_name_entry(BROWSE_SAVE_AS, nullptr, path), BROWSE_OP_DONE);
  EXPECT_EQ(text_of(path), "\\\\fls0\\DATA.g2m");
  EXPECT_TRUE(sink_.saw("PL-880 Compatible"));
  type("DATA");
  // The format keys replace each other's choice, so the last one pressed before EXE decides the
  // extension.
  queue({kBrowseG2mKey, kBrowseG3mKey, EXE});
  EXPECT_EQ(browse_op_name_entry(BROWSE_SAVE_AS, nullptr, path), BROWSE_OP_DONE);
  EXPECT_EQ(text_of(path), "\\\\fls0\\DATA.g3m");
  queue({EXIT});
  EXPECT_EQ(browse_op_name_entry(BROWSE_SAVE_AS, nullptr, path), BROWSE_OP_CANCEL);
}

// The test menu's message screen of the output-mode line (either format)
// drawn inside the name line's key wait: SAVE-AS still saves in the format
// it shows.
int g_inner_format = 0;
// The hook takes no arguments, so the format to draw is passed through g_inner_format, which the
// test sets before each case.
void inner_output_mode_line() { browse_output_mode_line(g_inner_format); }

TEST_F(NameEntry, AnOutputModeLineShownInsideTheWaitLeavesTheFormat) {
  struct Case {
    std::vector<uint16_t> before;  // format keys before TEST
    int inner_format;
    const char* path;
  } cases[] = {
      {{}, 1, "\\\\fls0\\DATA.g3m"},
      {{kBrowseG2mKey}, 0, "\\\\fls0\\DATA.g2m"},
  };
  g_key_hooks.test_mode_run = inner_output_mode_line;
  ASSERT_EQ(list("\\\\fls0\\", 8), 0);
  for (const Case& c : cases) {
    g_inner_format = c.inner_format;
    StorageUnit path[kStoragePathLimit + 1] = {};
    type("DATA");
    for (uint16_t k : c.before) queue({k});
    // TEST runs the hook while the name line waits for its next key, and EXE then saves. Inner
    // format 1 is drawn under a .g3m name and 0 under a .g2m one, so a line that shared its format
    // with the inner drawing would save under a wrong extension.
    queue({KEY_TEST, EXE});
    EXPECT_EQ(browse_op_name_entry(BROWSE_SAVE_AS, nullptr, path), BROWSE_OP_DONE) << c.path;
    EXPECT_EQ(text_of(path), c.path);
  }
}
}  // namespace

namespace {
class Copy : public Ops {};

TEST_F(Copy, FilesThatAreNotMemoryFilesAreRefused) {
  // The extension alone does not make a memory file: this one holds only 10 bytes and is refused
  // like the two text files.
  put("a.g3m", 10);
  folder("F/G");
  put("F/b.txt", 3);
  put("F/G/c.txt", 3);
  ASSERT_EQ(list("\\\\fls0\\", 8), 0);
  for (int i = 0; i < g_browse.list.count; ++i) g_browse.list.entries[i].packed |= BROWSE_MARKED;
  g_browse.list.kind = 1;  // a storage-memory list
  // One EXIT is needed for each refused file: a.g3m, F/b.txt and F/G/c.txt. The last two are
  // reached by walking down the marked folder.
  queue({EXIT, EXIT, EXIT});
  EXPECT_EQ(browse_op_copy(), BROWSE_OP_CANCEL);
  EXPECT_EQ(count("Invalid Type"), 3) << "the file, and both files of the tree";
  EXPECT_TRUE(has("a.g3m"));
}
}  // namespace

namespace {
// The type line of every file kind in every language ends before the arrow
// column: right of x 342 the page equals a text file's at the same place,
// with the up arrow (a file before the entry) or the blank (the first entry).
TEST_F(Details, TypeLineEndsBeforeTheArrowColumn) {
  const char* kinds[] = {".G3M", ".g3e", ".g3a", ".g3l", ".g3p", ".g3b", ".bmp", ".TXT", ".csv", ".py", ".pyc"};
  // This builds a folder with the entry, alone or after a.txt, opens its details page and returns
  // the pixels from x 342 to 383 in rows 24 to 47. Everything is rebuilt on each call, so two
  // results differ only through the entry's type.
  auto right_of_arrow = [&](const std::string& entry, bool file_before, int language) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    if (file_before) put("a.txt", 1);
    put(entry, 1);
    // The lambda returns a value, and ASSERT macros work only in functions returning void, hence
    // EXPECT here.
    EXPECT_EQ(list("\\\\fls0\\", 7), 0);
    browse_place_cursor(browse_find_name(entry.c_str()));
    msg_set_language(language);
    // Without this, pixels of the page drawn before could remain in the compared area.
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    queue({EXIT});
    browse_op_details();
    msg_set_language(0);
    std::vector<uint16_t> pixels;
    for (int y = 24; y < 48; ++y)
      for (int x = 342; x < 384; ++x) pixels.push_back(video_read(x, kWorkTop + y));
    return pixels;
  };
  for (int language = 0; language < 8; ++language) {
    for (bool file_before : {false, true}) {
      // The text file's page serves as the reference for one language and one arrow state. A type
      // line that runs past x 341 changes pixels in the compared area and breaks the equality.
      const std::vector<uint16_t> text_page = right_of_arrow("b.txt", file_before, language);
      for (const char* kind : kinds) {
        EXPECT_TRUE(right_of_arrow(std::string("b") + kind, file_before, language) == text_page)
            << "language " << language << " " << kind << (file_before ? " after a file" : " first");
      }
    }
  }
}
}  // namespace
