// The SETUP screen: its lists and rows, moving, the option keys and what a
// cancel leaves.
#include <fstream>
#include <set>

#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "tests/setupscreen/setup_fixture.h"

namespace {
// A message number that cannot be read gives an empty string.
std::string message(int16_t n) {
  MsgText t;
  return msg_get(n, &t) ? std::string(t.text) : std::string();
}
// The lookup returns null for a folder without a list, so only names known to have one may be
// passed.
const SetupItemList& list_of(const char* folder) { return *setup_list_for(folder); }
// The result serves as the number of DOWN presses that reach the item from the first row. For an
// item not in the list it is -1, which queue_times turns into no press at all.
int index_in(const char* folder, uint8_t item) {
  const SetupItemList& l = list_of(folder);
  for (int i = 0; i < l.count; ++i)
    if (l.items[i] == item) return i;
  return -1;
}
}  // namespace

TEST_F(SetupTest, EveryListDrawsTheNamesOfItsItems) {
  for (const SetupItemList& l : kSetupItemLists) {
    SCOPED_TRACE(l.folder);
    sink_.clear();
    // The list is drawn page by page, with the first row of each page selected, until every item
    // has been on the screen once.
    for (int first = 0; first < l.count; first += kSetupRowCount) setup_draw_rows(l.items, l.count, first, first);
    for (int i = 0; i < l.count; ++i) {
      const SetupItemDef* d = setup_item_def(l.items[i]);
      ASSERT_NE(d, nullptr) << int(l.items[i]);
      // The sink shows other characters than ASCII as "?".
      std::string name = message(d->name);
      // This ends up as the offset behind the last two-byte character, so only the plain tail of
      // the name is searched for. With no such character it stays 0 and the whole name is
      // compared.
      size_t ascii = 0;
      for (size_t k = 0; k < name.size(); ++k)
        if (static_cast<uint8_t>(name[k]) >= 0x80) ascii = k + 2;  // a lead byte and its partner
      EXPECT_TRUE(sink_.saw_part(name.substr(ascii))) << name;
    }
  }
  // "All" holds every item once.
  std::set<uint8_t> all(kSetupItemLists[kSetupListCount - 1].items,
                        kSetupItemLists[kSetupListCount - 1].items + kSetupItemLists[kSetupListCount - 1].count);
  EXPECT_EQ(all.size(), static_cast<size_t>(kSetupItemCount));
}

TEST_F(SetupTest, FolderNamesCompareWithoutCase) {
  EXPECT_EQ(setup_list_for("@graph"), setup_list_for("@GRAPH"));
  EXPECT_EQ(setup_list_for("@PYTHON"), nullptr);
  int32_t changed = -1;
  // No key is queued: a folder without a list must return at once instead of waiting. The 0 in
  // changed comes from the screen, as run() starts it at -9.
  EXPECT_EQ(run("@XYZ", &changed), 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(run("@TUTOR", &changed), 0);
}

// Both indexes count from 0 and seven rows are visible. UP from item 0 of 14 selects 13 and puts
// 13 - 6 = 7 at the top; with 5 items everything fits, so the top stays 0.
TEST_F(SetupTest, MovingWrapsAtBothEnds) {
  struct Case {
    uint32_t key;
    int count, first, selected, want_first, want_selected;
  } cases[] = {
      {KEY_UP, 14, 0, 0, 7, 13},   // the last item with six above it
      {KEY_UP, 5, 0, 0, 0, 4},     // fewer than seven: from the first
      {KEY_DOWN, 14, 7, 13, 0, 0}, // the last wraps to the first at the top
      {KEY_DOWN, 14, 0, 6, 1, 7},  // beyond row 7 the rows scroll by one
      {KEY_UP, 14, 3, 3, 2, 2},    // above row 1 too
      {KEY_DOWN, 14, 0, 2, 0, 3},
  };
  for (const Case& c : cases) {
    int first = c.first, selected = c.selected;
    setup_move(c.key, c.count, &first, &selected);
    EXPECT_EQ(first, c.want_first) << c.key << " " << c.selected;
    EXPECT_EQ(selected, c.want_selected) << c.key << " " << c.selected;
  }
}

// F1 and a digit store 0x20 plus the digit, F2 and a digit 0x30 plus the digit, and F4 flips 0x80:
// F1, 3, F4 gives 0x23 and then 0xA3. F4 twice restores the byte, so 7 under F2 ends as 0x37. The
// screen's result tells how it was left: 0 for EXE, -1 for QUIT, -2 for EXIT.
TEST_F(SetupTest, DisplayFormatKeys) {
  const int row = index_in("@ROVUV", 43);
  struct Case {
    std::vector<Key> keys;
    uint8_t want;
    int result;
  } cases[] = {
      {{fkey(1), chr('3'), ctrl(KEY_EXE), fkey(4), ctrl(KEY_EXE)}, 0xA3, 0},
      {{fkey(1), chr('3'), ctrl(KEY_EXE), fkey(3), fkey(3), ctrl(KEY_EXE)}, 0x10, 0},
      {{fkey(2), chr('7'), ctrl(KEY_EXE), fkey(4), fkey(4), ctrl(KEY_QUIT)}, 0x37, -1},
      {{fkey(1), ctrl(KEY_EXIT), ctrl(KEY_EXIT)}, 0x00, -2},  // a cancelled prompt changes nothing
  };
  for (const Case& c : cases) {
    setup_reset();
    // Zeroed after the reset, so the expected byte depends on the keys alone and not on the
    // default.
    g_setup_record[43] = 0;
    queue_times(KEY_DOWN, row);
    for (const Key& k : c.keys) queue({k});
    EXPECT_EQ(run("@ROVUV"), c.result);
    EXPECT_EQ(g_setup_record[43], c.want);
  }
  char text[32];
  int cp = 0;
  g_setup_record[43] = 0xA3;
  setup_value_text(43, text, &cp);
  EXPECT_STREQ(text, "Fix3/E");
}

TEST_F(SetupTest, AnswerTypeAndComplexModeMoveTogether) {
  struct Case {
    const char* folder;
    uint8_t item;
    int key;
    uint8_t want41, want42;
  } cases[] = {
      {"@CAS", 41, 1, 0, 0}, {"@CAS", 41, 2, 1, 1},   {"@EQUA", 42, 1, 0, 0},
      {"@EQUA", 42, 2, 1, 1}, {"@EQUA", 42, 3, 1, 2},
  };
  for (const Case& c : cases) {
    setup_reset();
    // 7 is a value none of these keys store, so a byte the key failed to write would show. Item 41
    // gets only 0 or 1, while F3 on item 42 stores 2 there and still 1 in item 41.
    g_setup_record[41] = 7, g_setup_record[42] = 7;
    queue_times(KEY_DOWN, index_in(c.folder, c.item));
    queue({fkey(c.key), ctrl(KEY_EXE)});
    int32_t changed = 0;
    EXPECT_EQ(run(c.folder, &changed), 0);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(g_setup_record[41], c.want41) << c.folder << " F" << c.key;
    EXPECT_EQ(g_setup_record[42], c.want42) << c.folder << " F" << c.key;
  }
}

TEST_F(SetupTest, DualScreenCodes) {
  struct Case {
    const char* folder;
    uint8_t item;
    int key;
    uint8_t want34, want49;
  } cases[] = {
      {"@GRAPH", 34, 1, 0, 0}, {"@GRAPH", 34, 2, 1, 0}, {"@GRAPH", 34, 3, 3, 1},
      {"@TABLE", 49, 1, 9, 0}, {"@TABLE", 49, 2, 3, 1},
  };
  for (const Case& c : cases) {
    setup_reset();
    // The 9 marks item 34 as untouched. F1 in @TABLE leaves it alone, whereas F2 there writes both
    // bytes, 3 and 1, the same pair as F3 in @GRAPH.
    g_setup_record[34] = 9, g_setup_record[49] = 0;
    queue_times(KEY_DOWN, index_in(c.folder, c.item));
    queue({fkey(c.key), ctrl(KEY_EXE)});
    EXPECT_EQ(run(c.folder), 0);
    EXPECT_EQ(g_setup_record[34], c.want34) << c.folder << " F" << c.key;
    EXPECT_EQ(g_setup_record[49], c.want49) << c.folder << " F" << c.key;
  }
  // "All" shows the setting without keys.
  setup_reset();
  g_setup_record[34] = 2;
  queue_times(KEY_DOWN, index_in("All", 34));
  // On this row F1 to F3 must do nothing: the byte keeps its 2 and no change is reported.
  queue({fkey(1), fkey(2), fkey(3), ctrl(KEY_EXE)});
  int32_t changed = -1;
  EXPECT_EQ(run("All", &changed), 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(g_setup_record[34], 2);
}

TEST_F(SetupTest, ListPromptAsksAgainUntilInRange) {
  // The prompt takes 1 to 26. After an error is closed it starts empty again, so 27 and 26 are
  // typed in full; the last EXE leaves the screen itself.
  queue_times(KEY_DOWN, index_in("@STAT", 45));
  // 0 and 27 are out of range: each shows error 16, closed with EXIT.
  queue({fkey(2), chr('0'), ctrl(KEY_EXE), ctrl(KEY_EXIT), chr('2'), chr('7'), ctrl(KEY_EXE), ctrl(KEY_EXIT),
         chr('2'), chr('6'), ctrl(KEY_EXE), ctrl(KEY_EXE)});
  EXPECT_EQ(run("@STAT"), 0);
  EXPECT_EQ(g_setup_record[45], 26);
  int domain = 0;
  // One count per drawn error text, so 2 means that both refused numbers were reported and 26 was
  // not.
  for (const auto& t : sink_.texts) domain += t.find("Out of Domain") != std::string::npos;
  EXPECT_EQ(domain, 2);
  queue({ctrl(KEY_EXIT)});
  // EXIT gives -2, which lies outside the range of valid answers; the last two arguments are the
  // lowest and highest number allowed.
  EXPECT_EQ(setup_number_prompt(440, 441, 1115, 1, 26), -2);
}

TEST_F(SetupTest, ColourListChoosesAndCancels) {
  const int row = index_in("@GRAPH", 88);
  g_setup_record[88] = 2;
  queue_times(KEY_DOWN, row);
  // EXIT closes only the colour list; the EXE after it leaves the SETUP screen.
  queue({fkey(1), ctrl(KEY_EXIT), ctrl(KEY_EXE)});
  int32_t changed = -1;
  EXPECT_EQ(run("@GRAPH", &changed), 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(g_setup_record[88], 2);
  queue_times(KEY_DOWN, row);
  // The list opens on the stored colour, so one DOWN from 2 chooses 3.
  queue({fkey(1), ctrl(KEY_DOWN), ctrl(KEY_EXE), ctrl(KEY_EXE)});
  EXPECT_EQ(run("@GRAPH", &changed), 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(g_setup_record[88], 3);
}

TEST_F(SetupTest, EveryByteShowsSomeValue) {
  // SETUP bytes from memory files are not trusted: every value of every item
  // shows a text, the first listed one when it is not listed.
  for (const SetupItemDef& d : kSetupItems) {
    for (int v = 0; v < 256; ++v) {
      g_setup_record[d.item] = static_cast<uint8_t>(v);
      char text[32];
      int cp = -1;
      setup_value_text(d.item, text, &cp);
      // Item 44 with 21 is the exception because that value goes with a stored background picture,
      // and this test has stored none to take a name from.
      if (d.item != 44 || v != 21) {
        EXPECT_NE(text[0], 0) << int(d.item) << " " << v;
      }
    }
  }
  // 9 is not a listed value of item 19, so the first listed text is shown.
  g_setup_record[19] = 9;
  char text[32];
  int cp;
  setup_value_text(19, text, &cp);
  EXPECT_STREQ(text, "Deg");
}

// The label starts behind the last backslash and ends at the first dot, so A.B.g3p gives "A".
// Short names are filled up with spaces and long ones are cut by pixel width, not by character
// count, which is why every label measures from 111 to 127 pixels.
TEST_F(SetupTest, PictureNamesAreCutAtTheDotAndTo127Pixels) {
  struct Case {
    const char* path;
    const char* want_start;
  } cases[] = {
      {"\\\\fls0\\MYPIC.g3p", "MYPIC "},
      {"\\\\fls0\\A.B.g3p", "A "},
      {"\\\\fls0\\sub\\WWWWWWWWWWWWWWWWWWWW.g3p", "WWW"},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> path(c.path, c.path + std::strlen(c.path));
    path.push_back(0);
    ASSERT_EQ(var_store_background(path.data()), 0);
    char label[32];
    setup_picture_name_label(label);
    EXPECT_EQ(std::string(label).rfind(c.want_start, 0), 0u) << label;
    EXPECT_EQ(std::strchr(label, '.'), nullptr);
    int width = font_string_width(label, FONT_WORD_MEDIUM);
    EXPECT_LE(width, 127) << label;
    EXPECT_GT(width, 110) << label;
  }
}

TEST_F(SetupTest, BackgroundNoneDeletesTheStoredPicture) {
  const char* p = "\\\\fls0\\MYPIC.g3p";
  std::vector<uint16_t> path(p, p + std::strlen(p));
  path.push_back(0);
  ASSERT_EQ(var_store_background(path.data()), 0);
  g_setup_record[44] = 21;
  queue_times(KEY_DOWN, index_in("@GRAPH", 44));
  // F1 on this row both stores 0 and deletes the picture, so the read below finds 0 bytes.
  queue({fkey(1), ctrl(KEY_EXE)});
  EXPECT_EQ(run("@GRAPH"), 0);
  EXPECT_EQ(g_setup_record[44], 0);
  // The constant counts bytes, and the buffer is made of two-byte units.
  uint16_t buffer[kBackgroundBufferSize / 2];
  EXPECT_EQ(var_read_background(buffer), 0u);
}

// Each page holds four types, so the stored value is 4 * page + key - 1 with pages from 0: two F6
// and then F2 give 4 * 2 + 1 = 9. A third F6 returns to the first page. No DOWN is queued, as item
// 24 is the first row of @PROG.
TEST_F(SetupTest, FuncTypeKeysComeInThreePages) {
  struct Case {
    std::vector<int> keys;  // function keys, 6 turns the page
    uint8_t want;
  } cases[] = {{{4}, 3}, {{6, 1}, 4}, {{6, 6, 2}, 9}, {{6, 6, 6, 4}, 3}, {{6, 6, 4}, 11}};
  for (const Case& c : cases) {
    g_setup_record[24] = 0;
    for (int k : c.keys) queue({fkey(k)});
    queue({ctrl(KEY_EXE)});
    EXPECT_EQ(run("@PROG"), 0);
    EXPECT_EQ(g_setup_record[24], c.want);
  }
}

TEST_F(SetupTest, ViewWindowQuestionOnlyForPicturesThatCarryOne) {
  // The question reads the picture header's block flags only.
  for (uint16_t flags : {1, 8, 16, 9}) {
    // The header is put together by hand. The flags follow 32 + 11 + 5 + 4 + 2 = 54 bytes, high
    // byte first. The zero runs are separate strings because a literal would end at its first zero
    // byte.
    std::string bytes(32, '\0');
    bytes += "CP0100KV318" + std::string(5, '\0') + std::string(4, '\0') + std::string(2, '\0');
    bytes += std::string{static_cast<char>(flags >> 8), static_cast<char>(flags)} + std::string(128, '\0');
    std::ofstream(root_ / "V.g3p", std::ios::binary) << bytes;
    const char* p = "\\\\fls0\\V.g3p";
    std::vector<uint16_t> path(p, p + std::strlen(p));
    path.push_back(0);
    sink_.clear();
    queue({fkey(6)});
    pict_ask_load_view_window(path.data());
    // Flag 1 alone brings no question, while 8, 16 and 9 (8 with 1) do.
    EXPECT_EQ(sink_.saw_part("V-Window values"), flags != 1) << flags;
    // With flag 1 nothing asks, so the queued F6 would still be there for the next picture.
    key_flush();
  }
}

// While the Fix prompt is open the bar shows no option labels; after EXE
// the item's labels come back.
namespace {
std::vector<int> g_bar_ink;  // dark pixels of the bar at each key wait
// Any pixel that is not pure white counts as ink, over 24 rows and the full width of 384.
void count_bar_ink() {
  int ink = 0;
  for (int y = kWorkTop + 168; y < kWorkTop + 192; ++y)
    for (int x = 0; x < 384; ++x) ink += video_read(x, y) != 0xFFFF;
  g_bar_ink.push_back(ink);
}
}  // namespace

TEST_F(SetupTest, TheNumberPromptBlanksTheKeyBar) {
  g_bar_ink.clear();
  key_set_wait_hooks(count_bar_ink, nullptr);
  queue({fkey(1), chr('3'), ctrl(KEY_EXE), ctrl(KEY_EXIT)});
  // The result is -2 for EXIT, yet the byte below is 0x23: leaving with EXIT does not undo a
  // number already confirmed.
  EXPECT_EQ(run("@ALGEBRA"), -2);
  key_set_wait_hooks(nullptr, nullptr);
  EXPECT_EQ(g_setup_record[43], 0x23);
  // Waits: the screen, the prompt (empty, then "3"), the screen again.
  ASSERT_EQ(g_bar_ink.size(), 4u);
  EXPECT_GT(g_bar_ink[0], 0);
  EXPECT_EQ(g_bar_ink[1], 0);
  EXPECT_EQ(g_bar_ink[2], 0);
  // The same amount of ink as at the first wait stands for the same labels being drawn again.
  EXPECT_EQ(g_bar_ink[3], g_bar_ink[0]);
}
