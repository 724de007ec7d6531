// The program editor's steps on a real program item: base-mode keys, EXE
// and DEL under both insert settings, layout past column 21 and row 6, the
// search, bracket colours, cuts from either end and pasting a 0 byte.
#include "tests/proglist/proglist_fixture.h"

#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/progedit/progedit.h"
#include "firmware/python/progedit/progedit_item.h"
#include "firmware/python/progedit/progedit_keys.h"
#include "firmware/python/progedit/progedit_menus.h"
#include "firmware/screen/video_state.h"
#include "host/core/key_queue.h"

#include "firmware/python/progedit/progedit_text.h"
#include "registry/key_codes.h"
#include <algorithm>
#include <utility>

namespace {
class ProgEditor : public ProgListTest {
 protected:
  // Opens `text` as program P for the steps below.
  PeditState& edit(const std::string& text, uint8_t mode = 0, uint32_t cursor = 0) {
    program("P", text, mode);
    g_pedit = PeditState{};
    std::memcpy(g_pedit.name, "P", 2);
    pedit_read("P", &g_pedit.text, &mode);
    g_pedit.base = mode == 1;
    g_pedit.cursor = cursor;
    return g_pedit;
  }
  static void setting(uint8_t insert) { g_setup_record[SETUP_INSERT] = insert; }
};

TEST_F(ProgEditor, BaseModeDropsSomeKeysAndMapsTheHexDigits) {
  PeditState& e = edit("", 1);
  for (uint32_t code : {0x2Eu, 0x5Bu, 0x81u, 0x95u, 0x83u, 0x31u}) pedit_put_code(e, code);
  EXPECT_EQ(text_of("P"), "\x1D\x1B\x1F" "1");
  EXPECT_EQ(pedit_base_filter(0x7F40), 0u);
  EXPECT_EQ(pedit_base_filter(0x89), 0x89u);
}

TEST_F(ProgEditor, ExeWhileOverwritingGoesToTheNextLine) {
  setting(1);
  PeditState& e = edit("12\r34");
  pedit_put_code(e, 0x0D);
  EXPECT_EQ(text_of("P"), "12\r34");
  EXPECT_EQ(e.cursor, 3u);
  e.cursor = 5;
  pedit_put_code(e, 0x0D);
  EXPECT_EQ(text_of("P"), "12\r34\r");
  setting(2);
  e.cursor = 1;
  pedit_put_code(e, 0x0D);
  EXPECT_EQ(text_of("P"), "1\r2\r34\r");
}

TEST_F(ProgEditor, DelTakesTheTokenBeforeWhenInsertingAndUnderWhenOverwriting) {
  struct Case {
    uint8_t setting;
    uint32_t cursor;
    std::string left;
  } cases[] = {{2, 2, "13"}, {1, 2, "12"}, {1, 3, "12"}, {2, 0, "123"}};
  for (const Case& c : cases) {
    mm_delete_item(kPyProgramFolder, "P");
    setting(c.setting);
    PeditState& e = edit("123", 0, c.cursor);
    pedit_delete(e);
    EXPECT_EQ(text_of("P"), c.left) << int(c.setting) << " " << c.cursor;
  }
  // The item shrinks with its text.
  EXPECT_EQ(item(kPyProgramFolder, "P").size(), 16u);
}

TEST_F(ProgEditor, TokensRunOnPastColumn21AndNewlinesEndTheirRow) {
  std::string text(20, '1');
  text += "\x81" "2";  // "sin" starts in column 21 and runs on
  std::vector<PeditCell> cells = pedit_layout(text);
  EXPECT_EQ(cells[20].line, 0);
  EXPECT_EQ(cells[20].column, 20);
  EXPECT_EQ(cells[21].line, 1);
  EXPECT_EQ(cells[21].column, 20 + static_cast<int>(pedit_token_glyphs(0x81).size()) - 21);
  cells = pedit_layout(std::string(21, '1') + "\r2");
  EXPECT_EQ(cells[21].line, 1) << "a newline after a full row takes a row of its own";
  EXPECT_EQ(cells[22].line, 2);
}

TEST_F(ProgEditor, TypingPastRowSixScrollsByOneLine) {
  PeditState& e = edit("");
  for (int i = 0; i < 6; ++i) pedit_put_code(e, 0x0D);
  pedit_print_lines(e);
  EXPECT_EQ(e.top, 1);
  pedit_put_code(e, '1');
  pedit_print_lines(e);
  EXPECT_EQ(e.top, 1);
  pedit_cursor_keys(e, KEY_UP);
  pedit_print_lines(e);
  EXPECT_EQ(e.top, 1);
}

TEST_F(ProgEditor, TheNameIsFlankedByRules) {
  PeditState& e = edit("1");
  pedit_print_lines(e);
  for (int x : {1, 118, 265, 383})
    for (int y : {11, 12}) EXPECT_NE(video_read(x, kWorkTop + y), 0xFFFF) << x << "," << y;
  EXPECT_EQ(video_read(150, kWorkTop + 11), 0xFFFF) << "no rule behind the name";
}

TEST_F(ProgEditor, SearchLooksOnlyFromTheCursor) {
  EXPECT_EQ(pedit_find("AB:CD", 3, "AB"), -1);
  EXPECT_EQ(pedit_find("AB:AB", 1, "AB"), 3);
  EXPECT_EQ(pedit_find("\x7F\x41" "A", 0, "A"), 2) << "never inside a two-byte token";
  PeditState& e = edit("AB:CD", 0, 3);
  select("P");
  type({'A', 'B'});
  queue({KEY_EXE, KEY_EXIT, KEY_EXIT});
  EXPECT_EQ(pedit_search(e, &window_), KEY_EXIT);
  EXPECT_TRUE(sink_.saw_part("Not Found"));
  EXPECT_EQ(e.cursor, 3u);
}

// A break during the walk to a match (or to the bottom) puts the cursor,
// the top line and so the screen back.
TEST_F(ProgEditor, ABreakDuringTheWalkPutsTheEditorBack) {
  std::string text;
  for (int i = 0; i < 9; ++i) text += "1111111111\r";
  PeditState& e = edit(text + "AB", 0, 3);
  // Below the status bar, which every key wait draws again from its state.
  auto work = [] { return std::vector<uint8_t>(g_video_memory + kWorkTop * 768, g_video_memory + kVideoMemorySize); };
  pedit_print_lines(e);
  const std::vector<uint8_t> before = work();
  g_breaks_armed = 1;
  g_break_request = 1;
  queue({KEY_EXIT});  // closes "Break"
  EXPECT_FALSE(pedit_walk_to(e, static_cast<uint32_t>(text.size())));
  EXPECT_TRUE(sink_.saw_part("Break"));
  EXPECT_EQ(e.cursor, 3u);
  EXPECT_EQ(e.top, 0);
  pedit_print_lines(e);
  EXPECT_EQ(work(), before) << "the screen as before";
  g_breaks_armed = 0;
  g_break_request = 0;
  EXPECT_TRUE(pedit_walk_to(e, static_cast<uint32_t>(text.size())));
  EXPECT_EQ(e.cursor, text.size()) << "without a break the walk arrives";
  pedit_print_lines(e);
  EXPECT_EQ(e.top, 4);
}

// A paste broken off leaves the cursor's cell blank behind the "Break" box.
std::vector<int> g_cell_ink;
void look_at_first_cell() {
  int ink = g_cursor.on ? 1000 : 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 18; ++x) ink += video_read(x, kWorkTop + 24 + y) != 0xFFFF;
  g_cell_ink.push_back(ink);
}

TEST_F(ProgEditor, ABrokenPasteBlanksTheCursorCell) {
  PeditState& e = edit("ABC");
  pedit_print_lines(e);
  g_cell_ink.clear();
  look_at_first_cell();
  g_breaks_armed = 1;
  g_break_request = 1;
  key_set_wait_hooks(look_at_first_cell, nullptr);
  queue({KEY_EXIT});
  pedit_paste(e, "12345678901234567890", 20);
  key_set_wait_hooks(nullptr, nullptr);
  g_breaks_armed = 0;
  EXPECT_EQ(text_of("P"), "ABC");
  ASSERT_EQ(g_cell_ink.size(), 2u);
  EXPECT_GT(g_cell_ink[0], 1000) << "the cursor on the 'A' before";
  EXPECT_EQ(g_cell_ink[1], 0) << "paper and no cursor while the box shows";
}

TEST_F(ProgEditor, BracketsOfTheCursorLineTakeColoursByDepth) {
  PeditColours c;
  pedit_bracket_colours("((1)):(2)\r(3)", 0, 0, &c);
  const uint8_t want[] = {1, 4, 0, 4, 1, 0, 1, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(c.cell[0][i], want[i]) << i;
  EXPECT_EQ(c.cell[1][0], 0) << "the next line is not the cursor's";
  pedit_bracket_colours("1)", 0, 0, &c);
  EXPECT_EQ(c.cell[0][1], 1);
  pedit_bracket_colours("(1)\r(2)", 5, 0, &c);
  EXPECT_EQ(c.cell[0][0], 0) << "an earlier line keeps no colours";
  EXPECT_EQ(c.cell[1][0], 1);
}

TEST_F(ProgEditor, CutsFromEitherEndRemoveTheSameTokens) {
  for (uint8_t s : {1, 2}) {
    for (bool rightwards : {true, false}) {
      mm_delete_item(kPyProgramFolder, "P");
      setting(s);
      PeditState& e = edit("1\x7F\x41" "345", 0, rightwards ? 1 : 5);
      for (int i = 0; i < 3; ++i) pedit_extend_selection(e, rightwards ? 30043 : 30042);
      ASSERT_EQ(pedit_copy_selection(e), 0);
      pedit_delete_selection(e);
      EXPECT_EQ(text_of("P"), "15") << int(s) << rightwards;
      EXPECT_EQ(g_setup_record[SETUP_INSERT], s);
    }
  }
}

// Xmin (0x7F 0x00) is one token: its 0 ends neither the program read from
// its item nor the typed search line.
TEST_F(ProgEditor, XminsZeroEndsNeitherTheProgramNorTheSearch) {
  const std::string text("A:\x7F\x00\x31:\x7F\x00\x32", 9);
  PeditState& e = edit(text);
  EXPECT_EQ(e.text, text);
  select("P");
  type({0x7F00, '2'});
  queue({KEY_EXE, KEY_EXIT, KEY_EXIT});
  pedit_search(e, &window_);
  drain();
  EXPECT_EQ(e.cursor, 6u) << "the Xmin before 2, not the first one";
}

// A clipboard longer than the search line stops at its 255 characters:
// the line then finds the 255 characters before an X in the program.
TEST_F(ProgEditor, ALongClipboardFillsTheSearchLineTo255) {
  for (const size_t length : {256u, 1000u, 30000u}) {
    std::string clip;
    for (int n = 0; clip.size() < length; ++n) clip += std::to_string(n % 10) + "+";
    clip.resize(length);
    for (const bool typed_first : {false, true}) {
      const std::string line = typed_first ? "1" + clip.substr(0, 254) : clip.substr(0, 255);
      mm_delete_item(kPyProgramFolder, "P");
      PeditState& e = edit(":" + line + "X");
      select("P");
      ASSERT_EQ(var_clip_store(clip.data(), static_cast<uint32_t>(clip.size()), kClipLinear), 0);
      if (typed_first) type({'1'});
      queue({KEY_PASTE, KEY_EXE, KEY_EXIT, KEY_EXIT});
      pedit_search(e, &window_);
      drain();
      EXPECT_EQ(e.cursor, 1u) << length << typed_first;
    }
  }
}

TEST_F(ProgEditor, PastingAZeroBytePutsABlank) {
  PeditState& e = edit("");
  pedit_paste(e, "1\0" "2", 3);
  EXPECT_EQ(text_of("P"), "1 2");
}
}  // namespace

namespace {
TEST(ProgEditorRows, UpAndDownMoveOneDisplayRow) {
  const std::string text = std::string(25, '1') + "\r" + "22";
  struct Case {
    uint32_t from;
    int direction;
    uint32_t to;
  } cases[] = {
      {2, 1, 23},    // row 1 column 3 -> row 2 column 3
      {23, -1, 2},   // and back
      {22, 1, 27},   // row 2 column 2 -> the short third row's end
      {0, -1, 0},    // UP at the top does nothing
      {28, 1, 28},   // DOWN at the end does nothing
  };
  for (const auto& c : cases) EXPECT_EQ(pedit_row_step(text, c.from, c.direction), c.to) << c.from << " " << c.direction;
  // "sin" starts in column 21 and covers the first columns of row 2: DOWN
  // from column 1 lands on it, not on the token after it.
  const std::string run_on = std::string(20, '1') +
                             "\x81"
                             "2";
  EXPECT_EQ(pedit_row_step(run_on, 0, 1), 20u);
  EXPECT_EQ(pedit_row_step(run_on, 21, -1), static_cast<uint32_t>(pedit_layout(run_on)[21].column));
}
}  // namespace

namespace {
class ProgEditorLoop : public ProgListTest {};

// The editor's own loop: BOTTOM walks to the end, a queued 31100 (the
// picture-name insertion's note) is read back and ignored.
TEST_F(ProgEditorLoop, BottomThenTypingAppendsAndTheQueuedNoteIsIgnored) {
  program("P", "12\r34");
  select("P");
  queue({4});
  key_push_typed(KEY_PICT_NAME_QUEUED);
  type({'5'});
  queue({KEY_EXIT});
  pyapp_program_editor(0, &window_);
  EXPECT_EQ(text_of("P"), "12\r345");
  EXPECT_EQ(window_.selected->size, 20u) << "the list's entry follows the item";
}

// The status bar keeps the caller's colours (a black bar would hide the
// base-mode icon) and has them again after EXIT.
struct BarSeen {
  uint16_t even, odd;
  int icon_ink;
};
BarSeen g_bar;
void look_at_bar() {
  sbar_redraw();
  g_bar.even = video_read(382, 0), g_bar.odd = video_read(383, 0);
  g_bar.icon_ink = 0;
  for (int y = 2; y < 20; ++y)
    for (int x = 39; x < 72; ++x) g_bar.icon_ink += video_read(x, y) != g_bar.even && video_read(x, y) != g_bar.odd;
}

TEST_F(ProgEditorLoop, TheStatusBarKeepsItsColoursAndShowsTheBaseIcon) {
  for (uint8_t mode : {0, 1}) {
    mm_delete_item(kPyProgramFolder, "P");
    program("P", "1", mode);
    select("P");
    uint8_t c1 = 3, c2 = 7;
    disp_status_state(3, 3, &c1, &c2);
    g_bar = {};
    key_set_wait_hooks(look_at_bar, nullptr);
    queue({KEY_EXIT});
    pyapp_program_editor(0, &window_);
    key_set_wait_hooks(nullptr, nullptr);
    EXPECT_EQ(g_bar.even, palette_colour(3)) << int(mode);
    EXPECT_EQ(g_bar.odd, palette_colour(7)) << int(mode);
    EXPECT_EQ(g_bar.icon_ink > 0, mode == 1) << int(mode);
    uint8_t a = 0, b = 0;
    disp_status_state(2, 0, &a, &b);
    EXPECT_EQ(a, 3) << int(mode);
    EXPECT_EQ(b, 7) << int(mode);
  }
}

// After a match the arrows select from it, as the clip arrows do, and the
// selection lasts until a copy: RIGHT RIGHT copies the first two tokens.
std::vector<int> g_selected_cells;
void count_selected_cells() {
  int n = 0;
  for (int column = 0; column < 21; ++column) n += video_read(column * 18, kWorkTop + 24) == 0x0000;
  g_selected_cells.push_back(n);
}

TEST_F(ProgEditorLoop, ArrowsAfterAMatchSelectFromIt) {
  program("P", "ABCDEFG");
  select("P");
  g_selected_cells.clear();
  queue({PEDIT_SEARCH});
  type({'C', 'D'});
  queue({KEY_EXE, KEY_RIGHT, KEY_RIGHT, 30035, KEY_EXIT});
  key_set_wait_hooks(count_selected_cells, nullptr);
  pyapp_program_editor(0, &window_);
  key_set_wait_hooks(nullptr, nullptr);
  // Waits: the editor, the search line three times, the found state, then
  // the editor after each RIGHT and after the copy.
  ASSERT_GE(g_selected_cells.size(), 4u);
  const size_t n = g_selected_cells.size();
  EXPECT_EQ(g_selected_cells[n - 4], 0) << "the match shows the cursor only";
  EXPECT_EQ(g_selected_cells[n - 3], 1);
  EXPECT_EQ(g_selected_cells[n - 2], 2);
  EXPECT_EQ(g_selected_cells[n - 1], 0) << "the copy ends the selection";
  EXPECT_EQ(std::string(var_clip_load_converted(), var_clip_length()), "CD");
  EXPECT_EQ(text_of("P"), "ABCDEFG");
}

// PASTE puts the clipboard's own text, however long, and nothing behind it.
TEST_F(ProgEditorLoop, PasteTakesTheWholeClipboardAndNoMore) {
  for (const size_t length : {255u, 256u, 400u, 1000u}) {
    std::string clip;
    for (int n = 0; clip.size() < length; ++n) clip += std::to_string(n % 10) + "+";
    clip.resize(length);
    mm_delete_item(kPyProgramFolder, "P");
    program("P", "");
    select("P");
    ASSERT_EQ(var_clip_store(clip.data(), static_cast<uint32_t>(clip.size()), kClipLinear), 0);
    queue({KEY_PASTE, KEY_EXIT});
    pyapp_program_editor(0, &window_);
    EXPECT_EQ(text_of("P"), clip) << length;
  }
}

// The editor builds the families a program line uses (the base-N language
// has only its PRGM menus) and puts the caller's kinds back when it leaves.
std::vector<std::pair<int, int16_t>> g_built;
template <int F>
void record_build(int16_t kind) {
  g_built.push_back({F, kind});
}

TEST_F(ProgEditorLoop, FamiliesFollowTheProgramModeAndAreRestored) {
  using Built = std::vector<std::pair<int, int16_t>>;
  const int16_t caller[FAM_COUNT] = {7, 7, 7, 7, 7, 7};
  struct Case {
    uint8_t mode;
    Built opening;
  } cases[] = {{0, {{FAM_OPTN, 4}, {FAM_SHIFT, 10}, {FAM_VARS, 1}, {FAM_PRGM, 1}}}, {1, {{FAM_PRGM, 3}}}};
  FkeyFamilyBuilder saved[FAM_COUNT];
  std::copy(g_fkey_family_builders, g_fkey_family_builders + FAM_COUNT, saved);
  const FkeyFamilyBuilder recorders[FAM_COUNT] = {record_build<0>, record_build<1>, record_build<2>,
                                                  record_build<3>, record_build<4>, record_build<5>};
  std::copy(recorders, recorders + FAM_COUNT, g_fkey_family_builders);
  for (const Case& c : cases) {
    mm_delete_item(kPyProgramFolder, "P");
    program("P", "1", c.mode);
    select("P");
    std::copy(caller, caller + FAM_COUNT, g_fkey_family_kind);
    g_built.clear();
    queue({KEY_EXIT});
    pyapp_program_editor(0, &window_);
    ASSERT_GE(g_built.size(), c.opening.size() + FAM_COUNT);
    EXPECT_EQ(Built(g_built.begin(), g_built.begin() + c.opening.size()), c.opening) << int(c.mode);
    for (size_t k = g_built.size() - FAM_COUNT; k < g_built.size(); ++k) EXPECT_EQ(g_built[k].second, 7);
  }
  std::copy(saved, saved + FAM_COUNT, g_fkey_family_builders);
}

// The unit keys open the unit popup only while unit conversion is on and
// the examination mode is off; the chosen unit comes back as a typed key.
TEST_F(ProgEditorLoop, UnitKeysQueueTheChosenUnit) {
  struct Case {
    uint8_t feature;
    bool queued;
  } cases[] = {{1, true}, {0, false}};
  for (const Case& c : cases) {
    drain();
    g_kern_feature_byte = c.feature;
    queue({KEY_EXE});
    PeditState e{};
    uint32_t put = 1;
    EXPECT_TRUE(pedit_shared_key(e, 31071, &put));
    EXPECT_EQ(put, 0u);
    std::vector<KeyEvent> left = key_queue_snapshot();
    bool typed_unit = !left.empty() && left.back().column == -1 && (left.back().code >> 8) == 0xE7;
    EXPECT_EQ(typed_unit, c.queued) << int(c.feature);
  }
  g_kern_feature_byte = 1;
}
}  // namespace

namespace {
// The editor's menus: the rows the program language needs where the
// structure asks for them, rows taken from the OPTN tables with their
// sub-menus renumbered, and no entry without its label.
TEST(ProgEditorMenus, RowsAndRenumberedSubMenus) {
  fkey_reset_all();
  pedit_install_menus();
  struct Want {
    int menu, place;
    int16_t action;
    uint32_t value;
  } wants[] = {
      {20, 3, FKEY_SUBMENU, 22},  {52, 5, FKEY_SUBMENU, 21}, {25, 0, FKEY_CHAR, 0x7F45}, {26, 1, FKEY_CHAR, 0xF7B1},
      {32, 4, FKEY_CHAR, 0xF751}, {32, 5, FKEY_REPLACE, 33}, {61, 2, FKEY_CHAR, 0xDC},   {66, 2, FKEY_CHAR, 0xD9},
      {70, 2, FKEY_CTRL, 31083},  {80, 3, FKEY_CHAR, 0xD7},  {87, 0, FKEY_CTRL, 25},     {24, 3, FKEY_SUBMENU, 49},
      {49, 0, FKEY_SUBMENU, 56},  {49, 5, FKEY_REPLACE, 50}, {56, 0, FKEY_CHAR, 0xF980}, {60, 5, FKEY_REPLACE, 57},
      {42, 5, FKEY_REPLACE, 43},
  };
  for (const Want& w : wants) {
    const FkeyMenu* m = fkey_menu_record(w.menu);
    ASSERT_NE(m, nullptr) << w.menu;
    EXPECT_EQ(m->entry[w.place].action, w.action) << w.menu << " F" << w.place + 1;
    EXPECT_EQ(m->entry[w.place].value, w.value) << w.menu << " F" << w.place + 1;
  }
  for (int id = kPeditFirstMenu; id <= kPeditLastMenu; ++id) {
    const FkeyMenu* m = fkey_menu_record(id);
    ASSERT_NE(m, nullptr) << id;
    for (const FkeyEntry& e : m->entry) {
      if (e.value == 0) continue;
      EXPECT_NE(e.label, 0) << "menu " << id << " value " << e.value;
      if (e.action == FKEY_SUBMENU || e.action == FKEY_REPLACE) {
        const FkeyMenu* to = fkey_menu_record(static_cast<int32_t>(e.value));
        ASSERT_NE(to, nullptr);
        EXPECT_NE(to->entry[0].value + to->entry[5].value, 0u) << "menu " << id << " leads to an empty menu";
      }
    }
  }
}
}  // namespace
