// The dialog on queued keys: cursor moves, entering and leaving folders,
// the level limit, the flags and the save flavour.
#include "registry/key_codes.h"
#include "registry/label_ids.h"
#include "tests/browser/browser_fixture.h"

namespace {
// Typed uint16_t because queue() takes a list of that type. Function key codes follow one another,
// so F4 is written KEY_F1 + 3 further down.
constexpr uint16_t F1 = KEY_F1, F2 = KEY_F1 + 1;
constexpr uint16_t UP = KEY_UP, DOWN = KEY_DOWN, EXIT = KEY_EXIT, QUIT = KEY_QUIT, EXE = KEY_EXE;

// The root holds six entries for mode 12, in this order: sub, A9999.py, B10000.py, C1M.py,
// PROGRAMME1.py, PROGRAMME2.py. The cursor starts on sub at index 0, and the key sequences below
// count on that order. Adding a file here shifts the indices and page positions the tests expect.
class Dialog : public BrowserTest {
 protected:
  void SetUp() override {
    // The base must go first: it makes the temporary root that folder() and put() write under.
    BrowserTest::SetUp();
    folder("sub");
    put("sub/x.py", 42);
    put("A9999.py", 9999);
    put("B10000.py", 10000);
    put("C1M.py", 1048576);
    put("PROGRAMME1.py", 10);
    put("PROGRAMME2.py", 10);
  }
};

TEST_F(Dialog, RowsShowNamesAndSizes) {
  queue({EXIT});
  EXPECT_EQ(run(12, 0, 0), KEY_EXIT);
  for (const char* row : {"sub", "A9999.py    :  9999", "B10000.py   :    9K", "C1M.py      :    1M",
                          "PROGRA~1.py :    10", "PROGRA~2.py :    10"})
    EXPECT_TRUE(sink_.saw(row)) << row;
}

// The cursor starts on sub. If F1 acted on a folder, the dialog would end there with BROWSE_RUN;
// instead F2 goes in, and EXE picks x.py, the only entry.
TEST_F(Dialog, RunOnAFolderDoesNothingOpenEntersIt) {
  queue({F1, F2, EXE});
  EXPECT_EQ(run(12, 0, 0), static_cast<uint32_t>(KEY_EXE));
  EXPECT_EQ(chosen(), "\\\\fls0\\sub\\x.py");
  EXPECT_TRUE(sink_.saw("x.py        :    42"));
}

TEST_F(Dialog, RunAndOpenOnAFileEndWithTheirCodes) {
  queue({DOWN, F1});
  EXPECT_EQ(run(12, 0, 0), static_cast<uint32_t>(BROWSE_RUN));
  EXPECT_EQ(chosen(), "\\\\fls0\\A9999.py");
  // Each run starts over in the root with the cursor on the first entry, so two DOWN reach
  // B10000.py.
  queue({DOWN, DOWN, F2});
  EXPECT_EQ(run(12, 0, 0), static_cast<uint32_t>(BROWSE_OPEN));
  EXPECT_EQ(chosen(), "\\\\fls0\\B10000.py");
}

TEST_F(Dialog, DownWrapsToTheFirstAndUpToTheLast) {
  queue({UP, EXE});
  EXPECT_EQ(run(12, 0, 0), static_cast<uint32_t>(KEY_EXE));
  EXPECT_EQ(chosen(), "\\\\fls0\\PROGRAMME2.py");
  EXPECT_EQ(g_browse.top, 0) << "the last entry is on the page already";
  // UP goes to the last entry, the first DOWN wraps to sub and the second reaches A9999.py.
  queue({UP, DOWN, DOWN, EXE});
  EXPECT_EQ(run(12, 0, 0), static_cast<uint32_t>(KEY_EXE));
  EXPECT_EQ(chosen(), "\\\\fls0\\A9999.py");
}

// The jump lands on the first entry with that letter, so "p" finds PROGRAMME1.py and not
// PROGRAMME2.py.
TEST_F(Dialog, LetterJumpFindsEitherCase) {
  queue_char('p');
  queue({EXE});
  EXPECT_EQ(run(12, 0, 0), static_cast<uint32_t>(KEY_EXE));
  EXPECT_EQ(chosen(), "\\\\fls0\\PROGRAMME1.py");
  queue_char('C');
  queue({EXE});
  run(12, 0, 0);
  EXPECT_EQ(chosen(), "\\\\fls0\\C1M.py");
  EXPECT_EQ(g_browse.top, 0) << "fewer than seven entries keep the page";
}

TEST_F(Dialog, LetterJumpPlacesTheTopRowInLongLists) {
  // The list now has 16 entries, with m0.py to m9.py at indices 4 to 13 and the two PROGRAMME
  // files at 14 and 15. The jump to m puts its target in the top row, 4. The jump to p lands on
  // 14, but the top row stops at 16 - 6 = 10 so that the page stays full.
  for (int i = 0; i < 10; ++i) put("m" + std::to_string(i) + ".py", 1);
  queue_char('m');
  queue({EXE});
  run(12, 0, 0);
  EXPECT_EQ(chosen(), "\\\\fls0\\m0.py");
  EXPECT_EQ(g_browse.list.cursor, 4);
  EXPECT_EQ(g_browse.top, 4);
  queue_char('p');
  queue({EXE});
  run(12, 0, 0);
  EXPECT_EQ(g_browse.top, 10) << "near the end the last six of 16 show";
}

// With 16 entries the last one, index 15, is not on the first page. Wrapping to it makes it the
// top row, with nothing below it; a second UP moves cursor and top row to 14 together.
TEST_F(Dialog, UpFromTheFirstShowsAFarLastEntryAlone) {
  for (int i = 0; i < 10; ++i) put("m" + std::to_string(i) + ".py", 1);
  queue({UP, EXE});
  run(12, 0, 0);
  EXPECT_EQ(chosen(), "\\\\fls0\\PROGRAMME2.py");
  EXPECT_EQ(g_browse.top, 15);
  queue({UP, UP, EXE});
  run(12, 0, 0);
  EXPECT_EQ(g_browse.top, 14) << "UP at the top row shifts the page by one";
}

// With the second flag set, both EXIT keys are passed over in the starting folder and QUIT ends
// the dialog, reported as KEY_EXIT and not as KEY_QUIT.
TEST_F(Dialog, FlagTwoIgnoresExitAtTheStartButNotQuit) {
  queue({EXIT, EXIT, QUIT});
  EXPECT_EQ(run(12, 0, 1), static_cast<uint32_t>(KEY_EXIT));
  queue({EXIT});
  EXPECT_EQ(run(12, 0, 0), static_cast<uint32_t>(KEY_EXIT));
}

TEST_F(Dialog, ExitLeavesAFolderWithTheCursorOnIt) {
  // aaa sorts before sub, so sub is no longer the first entry. If leaving sub put the cursor back
  // at the top, the first EXE would enter the empty aaa and x.py would not be chosen.
  folder("aaa");
  queue({DOWN, F2, EXIT, EXE, EXE});
  EXPECT_EQ(run(12, 0, 0), static_cast<uint32_t>(KEY_EXE));
  EXPECT_EQ(chosen(), "\\\\fls0\\sub\\x.py") << "back in the root on sub, EXE enters it again";
  EXPECT_EQ(g_browse.level, 1);
}

TEST_F(Dialog, QuitGoesBackToTheStartingFolder) {
  folder("sub/two");
  // Folders come first, so the second F2 enters two. One QUIT then climbs both levels, and the
  // cursor is on sub again, from where DOWN reaches A9999.py.
  queue({F2, F2, QUIT, DOWN, EXE});
  EXPECT_EQ(run(12, 0, 0), static_cast<uint32_t>(KEY_EXE));
  EXPECT_EQ(chosen(), "\\\\fls0\\A9999.py");
}

TEST_F(Dialog, FromPictTwoMoreLevelsThenTheLimitPopup) {
  folder("Pict/a/b/c");
  // From Pict the first two EXE enter a and b, and the third, on c, meets the limit of two levels
  // and raises the popup. Of the four EXIT, one closes the popup, two leave b and a, and the last
  // ends the dialog.
  queue({EXE, EXE, EXE, EXIT /* the popup */, EXIT, EXIT, EXIT});
  EXPECT_EQ(run(4, 0, 0, "\\\\fls0\\Pict"), static_cast<uint32_t>(KEY_EXIT));
  EXPECT_TRUE(sink_.saw(" Sub-folders"));
  EXPECT_TRUE(sink_.saw(" be displayed."));
  EXPECT_EQ(g_browse.max_level, 2);
}

// A starting path that names a file lists the folder around it. Without the cursor placed on
// C1M.py, EXE would act on sub, the first entry.
TEST_F(Dialog, StartingOnAFilePutsTheCursorOnIt) {
  queue({EXE});
  EXPECT_EQ(run(12, 0, 0, "\\\\fls0\\C1M.py"), static_cast<uint32_t>(KEY_EXE));
  EXPECT_EQ(chosen(), "\\\\fls0\\C1M.py");
}

TEST_F(Dialog, SaveFlavourListsFoldersUnderRootAndGivesTheFolder) {
  folder("sub/inner");
  // F1 is OPEN on a folder; on the header it is the save key.
  queue({DOWN, F1, F1});
  EXPECT_EQ(run(4, 3, 0), static_cast<uint32_t>(BROWSE_SAVE));
  EXPECT_EQ(chosen(), "\\\\fls0\\sub\\");
  EXPECT_TRUE(sink_.saw("ROOT"));
  EXPECT_TRUE(sink_.saw("inner"));
  EXPECT_FALSE(sink_.saw("A9999.py    :  9999"));
}

TEST_F(Dialog, SaveAsInPictureModeMakesThePictFolder) {
  queue({EXIT});
  StorageUnit path[kStoragePathLimit];
  // The buffer goes in full and without an end mark, so the call cannot count on finding a usable
  // path in it. Pict has to exist afterwards even though the dialog was left with EXIT.
  std::fill(path, path + kStoragePathLimit, 0x41);
  EXPECT_EQ(browse_select_save(path, 4), static_cast<uint32_t>(KEY_EXIT));
  EXPECT_TRUE(std::filesystem::is_directory(host("Pict")));
}

TEST_F(Dialog, OverTwoHundredFilesShowsThePopup) {
  for (int i = 0; i < 205; ++i) put("sub/f" + std::to_string(1000 + i) + ".py", 1);
  // F2 enters sub, whose 205 files raise the popup during listing. The first EXIT closes it, the
  // second leaves sub and the third ends the dialog.
  queue({F2, EXIT /* popup */, EXIT, EXIT});
  EXPECT_EQ(run(12, 0, 0), static_cast<uint32_t>(KEY_EXIT));
  EXPECT_TRUE(sink_.saw(" Folder has over"));
  EXPECT_TRUE(sink_.saw(" 200 files."));
}

TEST_F(Dialog, EmptyFolderShowsNoDataAndTheReducedKeys) {
  folder("empty");
  queue({EXIT});
  EXPECT_EQ(run(12, 0, 0, "\\\\fls0\\empty"), static_cast<uint32_t>(KEY_EXIT));
  EXPECT_TRUE(sink_.saw("       No Data"));
  // With nothing to act on, only the third and fourth keys keep a label; a label of 0 leaves a key
  // blank.
  const int16_t want[6] = {0, 0, 390, 1380, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(g_browse.menu.entry[k].label, want[k]) << k;
}

// The first key depends on the flag and on the row under the cursor, so the menu is read after the
// dialog ended with the cursor on the row in question: the header in the first run, inner in the
// second.
TEST_F(Dialog, SaveFlavourKeyFollowsTheCursor) {
  folder("sub/inner");
  queue({EXIT});
  run(3, 4, 0, "\\\\fls0\\sub");
  EXPECT_EQ(g_browse.menu.entry[0].label, 951) << "LOAD on the header";
  queue({DOWN, EXIT});
  run(3, 1, 0, "\\\\fls0\\sub");
  EXPECT_EQ(g_browse.menu.entry[0].label, 945) << "OPEN on a folder";
  EXPECT_TRUE(sink_.saw("sub")) << "the header is the folder's name";
}

// Codes that are not plain keys, such as BROWSE_SHELL and BROWSE_SELECT, go through the same
// queue. BROWSE_SHELL answers with the open folder, not with the entry under the cursor.
TEST_F(Dialog, SelectMarksAndShellGivesTheFolder) {
  queue({F2, BROWSE_SHELL});
  EXPECT_EQ(run(12, 0, 0), static_cast<uint32_t>(BROWSE_SHELL));
  EXPECT_EQ(chosen(), "\\\\fls0\\sub\\");
  queue({DOWN, BROWSE_SELECT, BROWSE_SELECT, BROWSE_SELECT, EXE, EXIT});
  EXPECT_EQ(run(8, 0, 0), static_cast<uint32_t>(KEY_EXIT)) << "EXE does nothing in mode 8";
  // Because the array is gone once the dialog returns, tests that use run() look at the cursor,
  // level, top row or menu in g_browse, and take names from chosen() or the sink.
  EXPECT_TRUE(g_browse.list.entries == nullptr) << "the entry array is given back";
}

TEST_F(Dialog, EverythingChangedIsPutBack) {
  // An application's own level and menu are in force around the dialog.
  static const FkeyMenu kApp = {};
  fkey_set_menu(0, &kApp);
  fkey_open_level(0);
  // Taken after the application's level is open, so a dialog that left a level of its own behind
  // would show as a greater depth.
  const FkeyMenu* before0 = fkey_menu_record(0);
  uint16_t disable = g_fkey_family_disable;
  int depth = fkey_depth();
  queue({EXIT});
  run(12, 0, 0);
  EXPECT_EQ(fkey_menu_record(0), before0);
  EXPECT_EQ(g_fkey_family_disable, disable);
  EXPECT_EQ(fkey_depth(), depth);
  EXPECT_EQ(setup_shift_state(), SHIFT_NONE);
  EXPECT_EQ(popup_depth(), -1);
}
}  // namespace

namespace {
class DeepDialog : public BrowserTest {};

// The starting path is 207 characters long, and with the separator and the 52 letters of the inner
// folder it reaches 260, before another separator and the search pattern are added. The refusal
// has to leave the dialog in the starting folder, hence level 0.
TEST_F(DeepDialog, EnteringNeedsRoomForThePatternElseInvalidName) {
  std::string a(200, 'a'), b(52, 'b');
  folder(a + "/" + b);
  queue({EXE, EXIT /* the popup */, EXIT});
  EXPECT_EQ(run(12, 0, 0, "\\\\fls0\\" + a), static_cast<uint32_t>(KEY_EXIT));
  EXPECT_TRUE(sink_.saw("  Invalid Name"));
  EXPECT_EQ(g_browse.level, 0);
}

// The box must hand control back to the list: EXIT closes only the box, and EXE afterwards still
// picks the file.
TEST_F(DeepDialog, MemoWithoutAMemoShowsTheBoxAndGoesOn) {
  put("doc.g3e", 5);
  queue({KEY_F1 + 4, EXIT /* the box */, EXE});
  EXPECT_EQ(run(1, 0, 0), static_cast<uint32_t>(KEY_EXE));
  EXPECT_TRUE(sink_.saw("     No Memo"));
  EXPECT_EQ(chosen(), "\\\\fls0\\doc.g3e");
}
}  // namespace

namespace {
class FolderNames : public BrowserTest {};

// A folder listed with "?" for a character the calculator lacks cannot be
// listed: EXE on it answers Invalid Name and the list stays, instead of an
// empty "No Data" over the scripts it holds. Folders spelt with the
// calculator's own letters open on their scripts, at any depth.
TEST_F(FolderNames, AFolderTheCalculatorCannotSpellIsRefused) {
  struct Case {
    const char* parent;  // under the root, where the dialog starts
    const char* name;    // UTF-8 on the host
    bool opens;
  };
  const Case cases[] = {
      {"", "Maths\xE4\xB8\xAD", false},
      {"", "\xC3\xA9t\xC3\xA9_\xF0\x9F\x98\x80", false},
      {"", "\xE4\xB8\xAD\xE6\x96\x87", false},
      {"p/q", "r\xE4\xB8\xAD", false},
      {"", "Maths", true},
      {"", "\xC3\xA9t\xC3\xA9", true},
      {"", "\xC3\xA9\xC3\xBC\xC3\xB1\xC5\x98\xC5\x81\xC5\x9A\xC4\x85\xC3\xAC\xCF\x80", true},
      {"p/q", "r", true},
  };
  for (const Case& c : cases) {
    const std::string parent = c.parent[0] ? std::string(c.parent) + "/" : "";
    put(parent + c.name + "/a.py", 7);
    // The sink collects over the whole test, so it is emptied to keep one case's texts from
    // answering for the next.
    sink_.texts.clear();
    if (c.opens)
      queue({EXE, EXIT, EXIT});
    else
      queue({EXE, EXIT /* the popup */, EXIT});
    std::string start = "\\\\fls0\\" + std::string(c.parent);
    for (char& ch : start)
      if (ch == '/') ch = '\\';
    EXPECT_EQ(run(12, 0, 0, c.parent[0] ? start : ""), static_cast<uint32_t>(KEY_EXIT)) << c.name;
    EXPECT_EQ(sink_.saw("  Invalid Name"), !c.opens) << c.name;
    EXPECT_EQ(sink_.saw("a.py        :     7"), c.opens) << c.name;
    EXPECT_FALSE(sink_.saw("       No Data")) << c.name;
    // Leaves the root empty for the next case, so that its folder is again the first entry, under
    // the cursor. Removing p takes the whole p/q tree with it.
    std::filesystem::remove_all(host(c.parent[0] ? "p" : c.name));
  }
}
}  // namespace

namespace {
class ManagerDialog : public BrowserTest {};

TEST_F(ManagerDialog, FolderKeyOpensItsMenuAndTheLevelLimitRemovesIt) {
  folder("a/b/c/d");
  // F4 opens the FOLDER menu, whose F1 is MKFLDR (EXIT leaves its name
  // line, the folder is listed again and the mode's own keys come back).
  queue({KEY_F1 + 3, KEY_F1, EXIT, EXIT});
  EXPECT_EQ(run(8, 0, 0), static_cast<uint32_t>(KEY_EXIT));
  EXPECT_EQ(g_browse.menu.entry[3].label, LABEL_FOLDER);
  // Three levels down the FOLDER key is missing.
  // (681 ends the dialog at once, so the last drawing is the third level's.)
  queue({EXE, EXE, EXE, 681});
  EXPECT_EQ(run(8, 0, 0), 681u);
  EXPECT_TRUE(sink_.saw("SMEM \\\\fls0\\a\\b\\c\\"));
  // The fourth key, which carried LABEL_FOLDER in the root, is blank at this depth although d is
  // still listed, while the first key goes on offering selection.
  EXPECT_EQ(g_browse.menu.entry[3].label, 0);
  EXPECT_EQ(g_browse.menu.entry[0].label, BROWSE_SELECT);
}
}  // namespace

namespace {
class TitleDialog : public BrowserTest {};

// The 21 columns are "Python " with 7, two dots, and the last 12 characters of the path,
// "folder_name\". The short root path after "Text " fits and is shown whole.
TEST_F(TitleDialog, ALongPathLosesItsFrontBehindDots) {
  folder("a_rather_long_folder_name");
  queue({EXIT});
  run(12, 0, 0, "\\\\fls0\\a_rather_long_folder_name");
  EXPECT_TRUE(sink_.saw("Python ..folder_name\\")) << "21 characters: title, blank, dots and the tail";
  queue({EXIT});
  run(2, 0, 0);
  EXPECT_TRUE(sink_.saw("Text \\\\fls0\\"));
}
}  // namespace

namespace {
class StartDialog : public BrowserTest {};

// Both starts fall back to the root without an error: a full buffer with no end mark, and a path
// on another device. The answer is written over the starting path in the same buffer, which
// therefore needs room for a whole path.
TEST_F(StartDialog, AnUnendedOrForeignStartingPathStartsAtTheRoot) {
  put("a.py", 1);
  std::vector<StorageUnit> full(kStoragePathLimit, 'x');
  queue({EXE});
  EXPECT_EQ(browse_select_file(nullptr, full.data(), 12, 0, 0), static_cast<uint32_t>(KEY_EXE));
  EXPECT_EQ(text_of(full.data()), "\\\\fls0\\a.py");
  queue({EXE});
  EXPECT_EQ(run(12, 0, 0, "\\\\crd0\\x"), static_cast<uint32_t>(KEY_EXE));
  EXPECT_EQ(chosen(), "\\\\fls0\\a.py");
}
}  // namespace
