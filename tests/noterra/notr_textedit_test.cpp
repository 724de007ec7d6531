// Text editing of strips: the refill rule, cursor moves over wrapped rows,
// copy, deletion and paste over several strips, colour marking and its
// undo through the colour work items, splitting, joining and row deletion.
#include <cstring>

#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/noterra/colbuf/notr_colbuf.h"
#include "firmware/noterra/selection/notr_refill.h"
#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/splitjoin/notr_splitjoin.h"
#include "firmware/noterra/textkey/notr_textkey.h"
#include "firmware/screen/messages/msg_language.h"
#include "host/core/key_queue.h"
#include "tests/noterra/notr_fixture.h"

namespace {
using Texts = std::vector<std::string>;

// Sends keys to the notebook's text editor and checks its result code, the cursor and the strips
// then stored. A test builds the document with strips_of, puts the editor on a strip with load,
// sets an anchor or the clipboard where needed, and only then sends keys. The editor state is in
// `e`, but the anchor and the current strip are global in g_notr_state, and undo also uses the
// global undo step and two stored colour items. load has to follow strips_of, which makes the
// document anew under the editor.
class NotrTextEdit : public NotrFixture {
 protected:
  void SetUp() override {
    NotrFixture::SetUp();
    msg_set_language(0);
    key_flush();
    g_key_playback = 1;  // error boxes take their keys from the empty queue
    open_text1();
    notr_text_editor_clear(&e);
    g_notr_undo_step = 0;
    // Some tests put a function of their own in place of the colour picker; the old one is kept
    // here and TearDown puts it back.
    saved_pick = g_mathio_pick_colour;
    // The queue was flushed above, so these are its sole keys. boxes() takes what is left from
    // kBoxKeys, which limits a test to four boxes that can be counted.
    for (int k = 0; k < kBoxKeys; ++k) key_push_code(KEY_EXIT, 2);  // for the error boxes
  }
  void TearDown() override {
    g_mathio_pick_colour = saved_pick;
    g_key_playback = 0;
    // EXIT keys that no box took would otherwise still be queued for the next test.
    key_flush();
  }

  // A fresh document of these text strips (with these memos).
  void strips_of(const Texts& texts, const std::vector<std::string>& memos = {}) {
    // A new document already has strip 0, so the first text replaces that one and the others are
    // inserted behind it. A failed ASSERT leaves this helper alone; the calling test runs on.
    fresh();
    for (size_t k = 0; k < texts.size(); ++k) {
      NotrLineBuffer l = line(texts[k]);
      const bool has_memo = k < memos.size() && !memos[k].empty();
      NotrMemoBuffer m = memo(has_memo ? memos[k] : "", has_memo ? 2 : kNotrNoMemoColor);
      m.flag = 1;
      NotrStripDesc d = notr_desc(has_memo ? 0xC1 : kNotrKindLine, 0, 0);
      // Measuring can change the kind as well as the extent: the nested fractions further down are
      // passed in as text lines and are stored as 2-D.
      notr_measure_strip(&d, reinterpret_cast<const char*>(l.text));
      ASSERT_EQ(
          k == 0 ? notr_replace_strip(&m, 0, d, &l) : notr_insert_strip(d, &m, &l, static_cast<int32_t>(k), nullptr, 1),
          1);
    }
  }
  static Texts texts() {
    Texts out;
    for (int32_t n = 0; n < g_notr_state.strip_count; ++n) out.emplace_back(notr_strip_text(n));
    return out;
  }
  void load(int32_t n, int cursor) {
    // The global current strip and the strip in the editor must be the same one, since selection
    // and joining work with both.
    g_notr_state.cur_strip = n;
    g_notr_state.cur_strip_y = 0;
    notr_text_editor_load(&e, n);
    e.cursor = static_cast<uint16_t>(cursor);
  }
  // The editor takes the key by address. This hands it a copy, so a key changed by the editor is
  // not seen by the test.
  int key(uint32_t k) { return notr_text_key(&e, &k); }
  static void anchor(int32_t strip, int32_t offset) {
    g_notr_state.sel_anchor = strip;
    g_notr_state.sel_anchor_pos = offset;
  }
  static void clip(const std::string& text) {
    // The text is stored by its length, without a terminator.
    ASSERT_EQ(var_clip_store(text.data(), static_cast<uint32_t>(text.size()), kNotrClipText), 0);
  }
  // Error boxes shown since the set-up: each took one of its keys.
  static int boxes() { return kBoxKeys - static_cast<int>(key_queue_count()); }
  // "TEXT1" made afresh.
  static void fresh() {
    // Without the deletion, opening would find the old document and keep its strips.
    mm_delete_item("@ROVUV", "TEXT1");
    open_text1();
  }
  static constexpr int kBoxKeys = 4;
  static Bytes colour_item(int which) {
    uint32_t size = 0;
    // No item gives an empty vector, while an item with an empty string gives one zero byte, so
    // the two can be told apart.
    const uint8_t* data = notr_col_item_data(which, &size);
    if (!data) return {};
    return Bytes(data, data + std::strlen(reinterpret_cast<const char*>(data)) + 1);
  }

  NotrTextEditor e;
  uint8_t (*saved_pick)(uint32_t, uint8_t) = nullptr;
};

// Lines a paste of `text` into an empty strip makes.
Texts refill_lines(const std::string& text) {
  NotrRefillSource source;
  notr_refill_append(&source, reinterpret_cast<const uint8_t*>(text.data()), nullptr, static_cast<int>(text.size()),
                     true);
  NotrRefillLine line;
  Texts out;
  // A stop at a return or at a full line both finish one line and start the next from empty; the
  // end of the source alone ends the loop.
  for (;;) {
    notr_refill_begin(&line, nullptr, nullptr, 0);
    const NotrRefillStop stop = notr_refill_fill(&line, &source);
    out.emplace_back(reinterpret_cast<const char*>(line.text), static_cast<size_t>(line.length));
    if (stop == NOTR_REFILL_SOURCE_END) return out;
  }
}

// A line holds 255 bytes. In the second case the cut falls behind ". " at 102 although a blank at
// 152 would fit more; the 251 bytes left make one line. A "-" is a cut place too, and a CR LF pair
// is one break, not two.
TEST(NotrRefill, CutsAtPeriodThenBreakThenHard) {
  const std::string a100(100, 'a'), b50(50, 'b'), c200(200, 'c');
  struct Case {
    std::string text;
    Texts lines;
  } cases[] = {
      {std::string(300, 'A'), {std::string(255, 'A'), std::string(45, 'A')}},
      // A period and its blank win over a later blank.
      {a100 + ". " + b50 + " " + c200, {a100 + ". ", b50 + " " + c200}},
      {std::string(200, 'a') + "-" + std::string(100, 'b'), {std::string(200, 'a') + "-", std::string(100, 'b')}},
      // A period without a blank behind it is no cut place.
      {std::string(200, 'a') + "." + std::string(100, 'b'),
       {std::string(255, 'a').replace(200, 1, ".").substr(0, 255), std::string(46, 'b')}},
      {"one\r\ntwo\rthree", {"one", "two", "three"}},
  };
  // Replaces the first line given in the table: 200 letters, the period and 54 of the b's make
  // 255, which leaves 46 for the second line.
  cases[3].lines[0] = std::string(200, 'a') + "." + std::string(54, 'b');
  for (const Case& c : cases) EXPECT_EQ(refill_lines(c.text), c.lines) << c.text.substr(0, 20);
}

TEST_F(NotrTextEdit, MovesOverWrappedRowsAndOutOfTheStrip) {
  // A row has 21 cells, so the blank at offset 21 is not shown and row 1 starts at 22. RIGHT from
  // 20 therefore lands on 22, and DOWN from column 3 on 22 + 3 = 25.
  const std::string dropped = std::string(21, 'A') + " abc";
  // Row 0 ends with the "-" at offset 10 and row 1 starts at 11. Offset 26 is column 15, which row
  // 0 does not have, so UP stops at its last character.
  const std::string early = "aaaaaaaaaa-" + std::string(18, 'b');
  struct Case {
    std::string text;
    int cursor;
    uint32_t key;
    int result, cursor_after;
  } cases[] = {
      {"ABC", 3, KEY_RIGHT, NOTR_TEXT_NEXT, 3},
      {"ABC", 0, KEY_LEFT, NOTR_TEXT_PREVIOUS, 0},
      {dropped, 20, KEY_RIGHT, NOTR_TEXT_REDRAW, 22},  // over the dropped blank
      {dropped, 22, KEY_LEFT, NOTR_TEXT_REDRAW, 20},
      {early, 26, KEY_UP, NOTR_TEXT_REDRAW, 10},    // row 0 ends at its "-"
      {dropped, 23, KEY_DOWN, NOTR_TEXT_DOWN, 23},  // the last row of the last strip
      {dropped, 3, KEY_DOWN, NOTR_TEXT_REDRAW, 25},
  };
  for (const Case& c : cases) {
    strips_of({c.text});
    load(0, c.cursor);
    EXPECT_EQ(key(c.key), c.result) << c.text << " " << c.key;
    EXPECT_EQ(e.cursor, c.cursor_after) << c.text << " " << c.key;
  }
}

TEST_F(NotrTextEdit, UpAndDownGoToTheCharacterIndexInTheNextTextStrip) {
  strips_of({"0123456789", "abcdefghijklmnopqrstuvwxyz"});
  load(1, 25);  // row 1, column 4
  EXPECT_EQ(key(KEY_UP), NOTR_TEXT_REDRAW);
  EXPECT_EQ(e.cursor, 4);
  // The cursor is on row 0 now, so UP leaves the strip. The result code reports that, and the
  // cursor keeps the index 4 to be used in the strip above.
  EXPECT_EQ(key(KEY_UP), NOTR_TEXT_UP);
  EXPECT_EQ(e.cursor, 4);
  load(0, 7);
  EXPECT_EQ(key(KEY_DOWN), NOTR_TEXT_DOWN);
  EXPECT_EQ(e.cursor, 7);
}

TEST_F(NotrTextEdit, ClipArrowsActivateThePlacedAnchor) {
  strips_of({"hello"});
  load(0, 1);
  // CLIP places the anchor at the cursor, but the selection does not count as active until a clip
  // arrow moves.
  EXPECT_EQ(key(KEY_CLIP), NOTR_TEXT_REDRAW);
  EXPECT_EQ(notr_sel_active(), 0);
  EXPECT_EQ(key(KEY_COPY), NOTR_TEXT_REDRAW);  // nothing selected yet
  EXPECT_EQ(key(KEY_CLIP_RIGHT), NOTR_TEXT_REDRAW);
  EXPECT_EQ(key(KEY_CLIP_RIGHT), NOTR_TEXT_REDRAW);
  EXPECT_EQ(g_notr_state.sel_anchor_pos, 1);
  // The anchor stayed at 1 and the cursor went to 3, so offsets 1 and 2, "el", go to the
  // clipboard.
  EXPECT_EQ(key(KEY_CUT), NOTR_TEXT_DONE);
  EXPECT_EQ(texts(), Texts{"hlo"});
  EXPECT_STREQ(var_clip_load_converted(), "el");
}

TEST_F(NotrTextEdit, UndoTwiceGivesBackTheTextOfBeforeTheFirstUndo) {
  strips_of({std::string(21, 'a') + " second"});
  load(0, 24);
  EXPECT_EQ(key(KEY_AC), NOTR_TEXT_REDRAW);               // the last row goes, stored at once
  EXPECT_EQ(texts(), Texts{std::string(21, 'a') + " "});  // the dropped blank stays in the text
  EXPECT_EQ(key(KEY_UNDO), NOTR_TEXT_REDRAW);
  EXPECT_EQ(texts(), Texts{std::string(21, 'a') + " second"});
  EXPECT_EQ(e.cursor, 24);
  // The first UNDO keeps the text it replaces, so a second one works as a redo.
  EXPECT_EQ(key(KEY_UNDO), NOTR_TEXT_REDRAW);
  EXPECT_EQ(texts(), Texts{std::string(21, 'a') + " "});  // the dropped blank stays in the text
}

TEST_F(NotrTextEdit, PasteSplitsAtReturnsAndCarriesOverflowIntoNewStrips) {
  strips_of({"HEADTAIL"});
  load(0, 4);
  // The CR LF is one break. "one" joins the text before the cursor, "two" the text behind it, and
  // the cursor ends behind the pasted part, at 3 in the new strip.
  clip("one\r\ntwo");
  EXPECT_EQ(key(KEY_PASTE), NOTR_TEXT_DONE);
  EXPECT_EQ(texts(), (Texts{"HEADone", "twoTAIL"}));
  EXPECT_EQ(g_notr_state.cur_strip, 1);
  EXPECT_EQ(e.cursor, 3);

  strips_of({""});
  load(0, 0);
  clip(std::string(300, 'x'));
  EXPECT_EQ(key(KEY_PASTE), NOTR_TEXT_DONE);
  EXPECT_EQ(texts()[0], std::string(255, 'x'));
  EXPECT_EQ(texts()[1], std::string(45, 'x'));
}

TEST_F(NotrTextEdit, PasteWithoutClipboardOrRoomChangesNothing) {
  strips_of({"keep"});
  load(0, 2);
  EXPECT_EQ(key(KEY_PASTE), NOTR_TEXT_NO_CLIPBOARD);
  // Between "ke" and "ep" this makes 604 bytes, cut into 255, 255 and 94: the strip itself and two
  // new ones.
  clip(std::string(600, 'y'));
  // Fill main memory so that the two new strips cannot be stored.
  uint32_t total = 0, used = 0, free_bytes = 0;
  var_memory_usage(&total, &used, &free_bytes);
  // Some 300 bytes stay free, less than the pasted text needs. Whatever was stored before the room
  // ran out has to be taken back for the item to compare equal.
  ASSERT_EQ(mm_write_item("@APLWORK", "FILL", 211, (free_bytes - 300) & ~3u, nullptr), MM_OK);
  const Bytes before = item();
  EXPECT_EQ(key(KEY_PASTE), NOTR_TEXT_DONE);
  EXPECT_EQ(boxes(), 1);
  EXPECT_EQ(item(), before);
  // The failed paste leaves the cursor at the start of the strip, not at its former place 2.
  EXPECT_EQ(e.cursor, 0);
}

TEST_F(NotrTextEdit, CopyOverThreeStripsJoinsThePiecesWithReturns) {
  strips_of({"AAA", "BBB", "CCC"});
  anchor(0, 1);
  load(2, 2);
  EXPECT_EQ(key(KEY_COPY), NOTR_TEXT_DONE);
  uint8_t text[16] = {};
  // "AA", "BBB" and "CC" with two returns between them are 2 + 1 + 3 + 1 + 2 = 9 bytes; the
  // terminator is not counted.
  ASSERT_EQ(var_clip_raw_text(text, sizeof text), 9);
  EXPECT_STREQ(reinterpret_cast<const char*>(text), "AA\rBBB\rCC");
}

TEST_F(NotrTextEdit, DeletionOverStrips) {
  // The two ends are put in order first, so the anchor may lie behind the cursor. In the second
  // case three whole strips and one D go; as no join is needed the result is CARRY_ON, where the
  // cases with a join give DONE.
  struct Case {
    Texts before;
    int32_t anchor_strip, anchor_at, cursor_strip, cursor;
    Texts after;
    int result;
  } cases[] = {
      {{"AAA", "BBB", "CCC"}, 0, 1, 2, 2, {"AC"}, NOTR_TEXT_DONE},
      // From offset 0: the first strips go, nothing is joined, the strip behind stays.
      {{"AAA", "BBB", "CCC", "DDD", "EEE"}, 0, 0, 3, 1, {"DD", "EEE"}, NOTR_TEXT_CARRY_ON},
      // Ending at offset 0 of the last strip: nothing of it goes.
      {{"AAA", "BBB"}, 0, 1, 1, 0, {"ABBB"}, NOTR_TEXT_DONE},
      // The anchor behind the cursor.
      {{"AAA", "BBB"}, 1, 2, 0, 2, {"AAB"}, NOTR_TEXT_DONE},
  };
  for (const Case& c : cases) {
    strips_of(c.before);
    anchor(c.anchor_strip, c.anchor_at);
    load(c.cursor_strip, c.cursor);
    uint32_t k = KEY_DEL;
    EXPECT_EQ(notr_text_key(&e, &k), c.result) << c.before.size();
    EXPECT_EQ(texts(), c.after);
  }
}

TEST_F(NotrTextEdit, DeletionJoinRefillsAndMemosStayApart) {
  // The rest of the last strip does not fit: cut behind its blank.
  strips_of({std::string(250, 'a'), std::string(10, 'b') + " " + std::string(100, 'c')});
  // One b is deleted too, so 240 + 9 + 1 + 100 = 350 bytes are to be joined. The last cut place
  // within 255 is the blank, which ends the first strip at 250; the c's remain as the second.
  anchor(0, 240);
  load(1, 1);
  EXPECT_EQ(key(KEY_DEL), NOTR_TEXT_DONE);
  EXPECT_EQ(texts(), (Texts{std::string(240, 'a') + std::string(9, 'b') + " ", std::string(100, 'c')}));
  EXPECT_EQ(e.cursor, 240);

  strips_of({"AAA", "BBB"}, {"m1", "m2"});
  const Bytes before = item();
  anchor(0, 1);
  load(1, 1);
  // Both strips have a memo, so they are not joined: a box appears and the item is unchanged,
  // although the result is the same DONE as after a deletion.
  EXPECT_EQ(key(KEY_DEL), NOTR_TEXT_DONE);
  EXPECT_EQ(boxes(), 1);
  EXPECT_EQ(item(), before);
}

TEST_F(NotrTextEdit, ColourStringsOfASelection) {
  strips_of({"abc"});
  anchor(0, 1);
  load(0, 2);
  ASSERT_EQ(notr_col_copy_selection(kNotrColBuf1, e.cursor), 0);
  // One colour byte per selected character, closed by 0xFF and a zero.
  EXPECT_EQ(colour_item(kNotrColBuf1), (Bytes{0x70, 0xFF, 0}));
  EXPECT_EQ(notr_col_paste(&e), 0);

  strips_of({"abc", "de", "fgh"});
  NotrLineBuffer l = line("de", {0x71, 0x72});
  ASSERT_EQ(notr_store_text_strip(1, &l), 1);
  anchor(0, 2);
  load(2, 1);
  ASSERT_EQ(notr_col_copy_selection(kNotrColBuf2, e.cursor), 0);
  // From "abc" the c, then both characters of "de", then the f; 0x0D separates the strips as a
  // return does in copied text.
  EXPECT_EQ(colour_item(kNotrColBuf2), (Bytes{0x70, 0x0D, 0x71, 0x72, 0x0D, 0x70, 0xFF, 0}));

  notr_col_items_delete();
  // With the colour items gone there is nothing to paste, and the call answers 1 instead of 0.
  EXPECT_EQ(notr_col_paste(&e), 1);
}

TEST_F(NotrTextEdit, TextColourMarkingIsUndoneAndRedone) {
  strips_of({"abcdef"});
  load(0, 1);
  // Stands in for the picker: 4 for the ink list and 0xFF for other lists, so a wrong list would
  // not give the colour expected below.
  g_mathio_pick_colour = [](uint32_t list, uint8_t) -> uint8_t { return list == kMathInkColours ? 4 : 0xFF; };
  EXPECT_EQ(key(NOTR_ACTION_TEXT_COLOUR), NOTR_TEXT_REDRAW);
  EXPECT_EQ(e.mark_mode, 2u);
  // From offset 1 this selects offsets 1 to 3. The picked 4 replaces the low half of the colour
  // byte and leaves the high half, which turns 0x70 into 0x74.
  for (int k = 0; k < 3; ++k) key(KEY_CLIP_RIGHT);
  EXPECT_EQ(key(NOTR_ACTION_APPLY_COLOUR), NOTR_TEXT_DONE);
  EXPECT_EQ(e.mark_mode, 3u);
  const Bytes coloured = {0x70, 0x74, 0x74, 0x74, 0x70, 0x70};
  EXPECT_EQ(Bytes(e.line.colors, e.line.colors + 6), coloured);
  // The first item holds the colours from before the marking, the second the new ones.
  EXPECT_EQ(colour_item(kNotrColBuf1), (Bytes{0x70, 0x70, 0x70, 0xFF, 0}));
  EXPECT_EQ(colour_item(kNotrColBuf2), (Bytes{0x74, 0x74, 0x74, 0xFF, 0}));

  // Undo puts the colours of the first item into the text and exchanges the two items, so the next
  // UNDO brings the marking back.
  EXPECT_EQ(key(KEY_UNDO), NOTR_TEXT_REDRAW);
  EXPECT_EQ(Bytes(e.line.colors, e.line.colors + 6), Bytes(6, 0x70));
  EXPECT_EQ(colour_item(kNotrColBuf1), (Bytes{0x74, 0x74, 0x74, 0xFF, 0}));
  EXPECT_EQ(colour_item(kNotrColBuf2), (Bytes{0x70, 0x70, 0x70, 0xFF, 0}));
  EXPECT_EQ(key(KEY_UNDO), NOTR_TEXT_REDRAW);
  EXPECT_EQ(Bytes(e.line.colors, e.line.colors + 6), coloured);
  // Read from the stored strip, not from the editor's buffer: the undo has to store the colours as
  // well.
  NotrLineBuffer stored = line("");
  notr_load_strip_text_colors(&stored, 0);
  EXPECT_EQ(Bytes(stored.colors, stored.colors + 6), coloured);
  // Any other key forgets the colour undo.
  key(KEY_LEFT);
  EXPECT_TRUE(colour_item(kNotrColBuf1).empty());
}

TEST_F(NotrTextEdit, BackgroundMarkingOnAnEmptyStripDefaultsToWhite) {
  strips_of({""});
  load(0, 0);
  // The picker is a plain function pointer, so the lambda cannot capture; a static variable
  // carries the preset out of it.
  static uint8_t preset = 0;
  g_mathio_pick_colour = [](uint32_t, uint8_t p) -> uint8_t {
    preset = p;
    return 0xFE;
  };
  EXPECT_EQ(key(NOTR_ACTION_BACKGROUND), NOTR_TEXT_REDRAW);
  EXPECT_EQ(preset, 0xFE);
  EXPECT_EQ(e.mark_mode, 1u);
  // The 0xFE the picker gives back is not used as a colour itself: it ends as 7, the high half of
  // the plain colour 0x70.
  EXPECT_EQ(e.mark_colour, 7);
  EXPECT_EQ(g_notr_state.sel_anchor, -1);
}

TEST_F(NotrTextEdit, NewStripActionSplitsAtTheRowStart) {
  const std::string text = std::string(21, 'a') + " bcdefg";
  strips_of({text});
  // Offset 25 is on row 1, which starts at 22 behind the dropped blank. The split is made there
  // and not at the cursor, so the first strip keeps the blank.
  load(0, 25);
  uint32_t k = NOTR_ACTION_NEW_TEXT;
  EXPECT_EQ(notr_text_key(&e, &k), NOTR_TEXT_CARRY_ON);
  EXPECT_EQ(texts(), (Texts{std::string(21, 'a') + " ", "bcdefg"}));
  EXPECT_EQ(g_notr_state.cur_strip, 1);
  EXPECT_EQ(e.cursor, 0);
  // On row 0 nothing is split.
  load(1, 3);
  EXPECT_EQ(notr_text_key(&e, &k), NOTR_TEXT_CARRY_ON);
  EXPECT_EQ(texts().size(), 2u);
  EXPECT_EQ(e.cursor, 0);
}

TEST_F(NotrTextEdit, JoinAndItsUndo) {
  strips_of({"AB", "CD"});
  load(1, 0);
  EXPECT_EQ(notr_join_with_previous(&e), 1);
  EXPECT_EQ(notr_join_was_made(), 1);
  // Set by the test in place of the DEL key that leads to a join. UNDO then does not split by
  // itself but answers SPLIT_AGAIN, and the split below uses the cursor, still at the seam 2.
  g_notr_undo_step = KEY_DEL;
  EXPECT_EQ(texts(), Texts{"ABCD"});
  EXPECT_EQ(e.cursor, 2);
  EXPECT_EQ(key(KEY_UNDO), NOTR_TEXT_SPLIT_AGAIN);
  EXPECT_EQ(notr_split_text_strip(&e), 1);
  EXPECT_EQ(texts(), (Texts{"AB", "CD"}));
  load(1, 1);
  EXPECT_EQ(notr_join_with_previous(&e), 0);  // the cursor is not at the start
}

// A fraction d deep in its numerator (up) or its denominator.
std::string nested_fraction(int d, bool up) {
  // A round wraps the text so far in one more fraction and puts "1" in the other part. The pieces
  // are joined at run time because a "1" directly behind \x1A would be read as part of the escape.
  std::string t = "1";
  for (int k = 0; k < d; ++k)
    t = up ? "\xBB\x1D\x1A" + t + "\x1B\x1A" + "1\x1B\x1E"
           : "\xBB\x1D\x1A" + std::string("1") + "\x1B\x1A" + t + "\x1B\x1E";
  return t;
}

TEST_F(NotrTextEdit, JoinTallerThan360RowsDoesNothing) {
  int depth = 1;
  // Looks for the smallest depth at which the two fractions side by side are taller than 360. One
  // grows upwards and the other downwards, so their heights add up. Depths for which mathio_fits
  // answers nonzero are passed over; if none is found, depth ends at 13 and the ASSERT stops the
  // test.
  for (; depth <= 12; ++depth) {
    const std::string up = nested_fraction(depth, true), down = nested_fraction(depth, false);
    MathBox box = {};
    if (mathio_fits(reinterpret_cast<const uint8_t*>((up + down).c_str()), &box)) continue;
    if (box.height > 360) break;
  }
  ASSERT_LE(depth, 12);
  strips_of({nested_fraction(depth, true), nested_fraction(depth, false)});
  ASSERT_EQ(notr_strip_kind(0), kNotrKind2D);
  const Bytes before = item();
  load(1, 0);
  // A result of 1 does not mean that the strips were joined; it is the same as after a real join.
  // notr_join_was_made tells the two apart.
  EXPECT_EQ(notr_join_with_previous(&e), 1);
  EXPECT_EQ(notr_join_was_made(), 0);
  EXPECT_EQ(item(), before);
}

TEST_F(NotrTextEdit, DeletingScreenRows) {
  const std::string text = "first row of text " + std::string("second");  // 18 + 6: two rows
  strips_of({text});
  load(0, 20);
  // The first row goes although the cursor is in the second. The stored strip keeps its old text
  // until it is stored from the buffer.
  notr_delete_screen_row(&e, 0);  // not the last row: only the buffer changes
  EXPECT_STREQ(reinterpret_cast<const char*>(e.line.text), "second");
  EXPECT_EQ(e.cursor, 0);
  EXPECT_EQ(texts(), Texts{text});

  strips_of({"only"}, {"memo"});
  load(0, 2);
  // The memo goes with the text, but a copy stays in the editor with a mark that it was deleted,
  // from which an undo can restore it.
  notr_delete_screen_row(&e, 0);  // the last row: the strip is stored, its memo saved
  EXPECT_EQ(texts(), Texts{""});
  EXPECT_EQ(e.memo_undo, kNotrMemoUndoDeleted);
  EXPECT_STREQ(reinterpret_cast<const char*>(e.saved_memo.text), "memo");
  EXPECT_EQ(notr_strip_kind(0), kNotrKindLine);
  NotrStripDesc d = {};
  notr_get_strip_extent(0, &d, 0);
  EXPECT_EQ(notr_desc_kind(d) & kNotrMemoBit, 0);
}
}  // namespace
