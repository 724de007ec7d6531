// Strip editing: replacing (and not writing when nothing changed), removing
// pairs and the last strip, extents, loading into edit buffers, opening
// documents and their titles.
#include "tests/noterra/notr_fixture.h"

#include "firmware/kernel/kern_state.h"
#include "firmware/storage/fls/fls.h"
#include "registry/key_codes.h"

namespace {
// Runs the strip operations on a document in main memory and compares the stored bytes as well as
// the return codes. A test opens a document, inserts strips with the helpers here or the
// fixture's, makes the change and reads the item back whole or cut into strips. A new document
// already holds strip 0, so inserts begin at 1 or behind it. The current strip, its y, the
// application strip and the modified flag live in g_notr_state, and tests set them just before the
// call that has to keep or correct them.
class NotrStripOps : public NotrFixture {
 protected:
  // A calculation line of the given height.
  static int insert_calc(int32_t n, const std::string& text, uint16_t height) {
    const NotrLineBuffer l = line(text);
    const NotrMemoBuffer m = memo();
    return notr_insert_strip(notr_desc(kNotrKindCalc, 100, height), &m, &l, n, nullptr, 1);
  }
  static int insert_value(int32_t n, uint16_t height) {
    // The height goes into the answer record, not into the descriptor, whose extents are passed as
    // 0. One byte of it is written, so a height must stay below 256.
    uint8_t header[kNotrValueHeaderSize] = {};
    header[0] = 0x10;  // a real
    header[kNotrAnswerRecordAt + 2] = static_cast<uint8_t>(height);
    return notr_insert_strip(notr_desc(kNotrKindValue, 0, 0), nullptr, header, n, nullptr, 1);
  }
  static void set_path(const char* path) {
    const std::vector<StorageUnit> units = fls_path_from_text(path);
    // Clearing first removes the tail of a longer earlier path. The loop stops one unit short of
    // kNotrPathUnits, so a path that is too long still ends with a zero.
    std::memset(g_notr_state.doc_path, 0, sizeof g_notr_state.doc_path);
    for (size_t k = 0; k < units.size() && k + 1 < kNotrPathUnits; ++k) g_notr_state.doc_path[k] = units[k];
  }
};

TEST_F(NotrStripOps, OpeningMakesOrFindsEachDocument) {
  EXPECT_EQ(notr_open_document("TEXT1"), KEY_REDISPLAY);
  // A little-endian count of 1, then one directory word with the offset 12 in its low bytes and
  // the kind 0x81 in its top byte. Twelve is the count, this word and the zero word behind it, 4
  // bytes each; the empty text follows, padded to 4.
  EXPECT_EQ(item(), (Bytes{1, 0, 0, 0, 12, 0, 0, 0x81, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Set by hand so that the 0 after opening is seen to come from the opening.
  g_notr_state.modified = 1;
  EXPECT_EQ(notr_open_document("TEXT1"), kNotrOpenExisting);
  EXPECT_EQ(g_notr_state.modified, 0);
  EXPECT_EQ(g_notr_state.strip_count, 1);

  EXPECT_EQ(notr_open_document("RUN2D1"), KEY_REDISPLAY);
  // The kind here is 0x03, and the strip starts with its width 18 and height 24 as two 16-bit
  // values before the text.
  EXPECT_EQ(item("@ROVUV", "RUN2D1"),
            (Bytes{1, 0, 0, 0, 12, 0, 0, 0x03, 0, 0, 0, 0, 18, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(notr_open_document("RUN2D1"), kNotrOpenRun2D);

  // The path has to be set before NOTR1 is opened, because strip 0 of that document is a title
  // made from it.
  set_path("\\\\fls0\\LONGNAME12.g3e");
  EXPECT_EQ(notr_open_document("NOTR1"), KEY_REDISPLAY);
  EXPECT_STREQ(g_notr_state.doc_folder, "@NOTR");
  const std::vector<Bytes> s = strips(item("@NOTR", "NOTR1"));
  ASSERT_EQ(s.size(), 2u);
  // LONGNAME12 is cut to 8 bytes; with its terminator that is 9, padded to 12.
  EXPECT_EQ(s[0], (Bytes{'L', 'O', 'N', 'G', 'N', 'A', 'M', 'E', 0, 0, 0, 0}));
  EXPECT_EQ(kind(item("@NOTR", "NOTR1"), 0), kNotrKindTitle);
  EXPECT_EQ(s[1], Bytes(4, 0));
  // Opened again under another file name, the title follows it.
  set_path("\\\\fls0\\MEMO.g3e");
  EXPECT_EQ(notr_open_document("NOTR1"), kNotrOpenExisting);
  EXPECT_EQ(strips(item("@NOTR", "NOTR1"))[0], (Bytes{'M', 'E', 'M', 'O', 0, 0, 0, 0}));
  // Rewriting the title does not count as a change by the user: the flag stays 0.
  EXPECT_EQ(g_notr_state.modified, 0);
}

TEST_F(NotrStripOps, OpeningClearsThePackedEndWord) {
  open_text1();
  notr_dir_set_end();
  EXPECT_EQ(notr_open_document("TEXT1"), kNotrOpenExisting);
  EXPECT_EQ(end_word(item()), 0u);
}

// The title is what stands between the last backslash and the dot; without a backslash it begins
// at the start of the path. With ABCDEFG in front, a pair would take bytes 8 and 9 and is dropped
// whole; behind ABCDEF it ends exactly at byte 8 and stays.
TEST_F(NotrStripOps, TitleIsTheFileNameCutToEightBytes) {
  const struct {
    const char* path;
    std::string title;
  } cases[] = {
      {"\\\\fls0\\LONGNAME12.g3e", "LONGNAME"},
      {"\\\\fls0\\AB.g3e", "AB"},
      {"\\\\fls0\\sub\\NOTE.g3e", "NOTE"},
      {"NOBACKSL.g3e", "NOBACKSL"},
      {"\\\\fls0\\.g3e", ""},
      {"\\\\fls0\\ABCDEFG\xE5\x41.g3e", "ABCDEFG"},  // the pair would straddle the cut
      {"\\\\fls0\\ABCDEF\xE5\x41.g3e", "ABCDEF\xE5\x41"},
  };
  for (const auto& c : cases) {
    set_path(c.path);
    char title[9];
    // The filler is not zero, so a missing terminator would show as extra characters in the
    // comparison.
    std::memset(title, 0x55, sizeof title);
    notr_make_title(title);
    EXPECT_EQ(std::string(title), c.title) << c.path;
  }
  // A unit beyond one byte cannot be kept as its low byte.
  std::memset(g_notr_state.doc_path, 0, sizeof g_notr_state.doc_path);
  // The low byte of 0x3042 is 0x42, the letter B, so plain truncation would give "ABB"; the
  // expected '?' tells the two apart.
  const StorageUnit wide[] = {'\\', 'A', 0x3042, 'B', '.', 'g', '3', 'e', 0};
  std::memcpy(g_notr_state.doc_path, wide, sizeof wide);
  char title[9];
  notr_make_title(title);
  EXPECT_STREQ(title, "A?B");
}

TEST_F(NotrStripOps, UnchangedReplaceWritesNothing) {
  open_text1();
  ASSERT_EQ(insert_text(1, "ABC", kNotrKindLine, {0x14, 0x14, 0x14}), 1);
  ASSERT_EQ(insert_text(2, "XY"), 1);
  const Bytes before = item();
  // The inserts count as changes, so the flag is cleared after them and before the replaces under
  // test.
  g_notr_state.modified = 0;
  NotrMemoBuffer m = memo();
  NotrLineBuffer same_colours = line("ABC", {0x14, 0x14, 0x14});
  // Text, colours and extent all agree with what is stored: 54 is three characters of 18, and 36
  // below is two.
  EXPECT_EQ(notr_replace_strip(&m, 1, notr_desc(kNotrKindLine, 54, 24), &same_colours), 1);
  NotrLineBuffer plain = line("XY");
  EXPECT_EQ(notr_replace_strip(&m, 2, notr_desc(kNotrKindLine, 36, 24), &plain), 1);
  EXPECT_EQ(item(), before);
  EXPECT_EQ(g_notr_state.modified, 0);

  // A colour changed: written.
  NotrLineBuffer other = line("ABC", {0x14, 0x15, 0x14});
  EXPECT_EQ(notr_replace_strip(&m, 1, notr_desc(kNotrKindLine, 54, 24), &other), 1);
  // The colours follow the padded text, one byte per character, and are filled up to four bytes
  // with 0x70.
  EXPECT_EQ(strips(item())[1], (Bytes{'A', 'B', 'C', 0, 0x14, 0x15, 0x14, 0x70}));
  EXPECT_EQ(g_notr_state.modified, 1);
  EXPECT_EQ(notr_replace_strip(&m, 3, notr_desc(kNotrKindLine, 0, 0), &plain), 0);  // out of range
}

TEST_F(NotrStripOps, ReplaceKeepsCurrentStripAndAppStrip) {
  open_text1();
  ASSERT_EQ(insert_text(1, "one"), 1);
  ASSERT_EQ(insert_text(2, "two"), 1);
  // Replacing leaves the number of strips as it was, so neither index may move. The 5 is a mere
  // marker, as this document has three strips.
  g_notr_state.cur_strip = 2;
  g_notr_state.app_strip = 5;
  NotrMemoBuffer m = memo();
  NotrLineBuffer l = line("a longer first line");
  ASSERT_EQ(notr_replace_strip(&m, 1, notr_desc(kNotrKindLine, 0, 0), &l), 1);
  // 19 characters and the terminator make 20, already a multiple of four, so no padding follows.
  // The strip behind has to move and must still read "two".
  EXPECT_EQ(strips(item())[1],
            (Bytes{'a', ' ', 'l', 'o', 'n', 'g', 'e', 'r', ' ', 'f', 'i', 'r', 's', 't', ' ', 'l', 'i', 'n', 'e', 0}));
  EXPECT_EQ(strips(item())[2], (Bytes{'t', 'w', 'o', 0}));
  EXPECT_EQ(g_notr_state.cur_strip, 2);
  EXPECT_EQ(g_notr_state.app_strip, 5);
}

TEST_F(NotrStripOps, ReplaceWithoutRoomKeepsTheOldStrip) {
  open_text1();
  ASSERT_EQ(insert_text(1, "short"), 1);
  // Takes all but some 40 bytes of the free space, rounded to whole words, so the 200 characters
  // below cannot be stored.
  ASSERT_EQ(mm_write_item("@ROVUV", "FILL", kVarTypeNamed, (mm_free_space() - 40) & ~3u, nullptr), MM_OK);
  const Bytes before = item();
  NotrMemoBuffer m = memo();
  NotrLineBuffer l = line(std::string(200, 'x'));
  EXPECT_EQ(notr_replace_strip(&m, 1, notr_desc(kNotrKindLine, 0, 0), &l), 0);
  // The replace must not give up the old strip before the new one has its place: after the failure
  // the item is the same byte for byte.
  EXPECT_EQ(item(), before);
}

TEST_F(NotrStripOps, AppStripTextReplacedInPlace) {
  open_text1();
  ASSERT_EQ(notr_insert_strip(notr_desc(kNotrKindApp, 0, 0), nullptr, "", 1, nullptr, 1), 1);
  ASSERT_EQ(insert_text(2, "after"), 1);
  // The application's header and payload, as the storage layer leaves them.
  uint8_t* data = notr_strip_address(1);
  std::memcpy(data, "@STAT\0\0\0", 8);
  data[12] = 3;
  data[20] = 0xAB;  // payload
  const Bytes before = strips(item())[1];
  const uint32_t after_at = offset(item(), 2);
  const char longer[] = "A NAME";
  // "A NAME" with its terminator is 7 bytes, padded to 8 where 4 stood before. The payload
  // therefore moves from 20 to 24 and the next strip by 4, while the header stays as it is.
  ASSERT_EQ(notr_replace_strip(nullptr, 1, notr_desc(kNotrKindApp, 0, 0), longer), 1);
  const Bytes now = strips(item())[1];
  EXPECT_EQ(Bytes(now.begin(), now.begin() + 16), Bytes(before.begin(), before.begin() + 16));
  EXPECT_EQ(Bytes(now.begin() + 16, now.begin() + 24), (Bytes{'A', ' ', 'N', 'A', 'M', 'E', 0, 0}));
  EXPECT_EQ(now[24], 0xAB);
  EXPECT_EQ(offset(item(), 2), after_at + 4);
  EXPECT_EQ(strips(item())[2], (Bytes{'a', 'f', 't', 'e', 'r', 0, 0, 0}));
}

TEST_F(NotrStripOps, ValueAfterItsCalculationGoesWithIt) {
  for (int32_t removed : {1, 2}) {  // the calculation, or its value
    // Called by hand because the first round leaves the document without the pair; the second
    // needs the starting state again.
    NotrStripOps::SetUp();
    open_text1();
    ASSERT_EQ(insert_calc(1, "1+2", 30), 1);
    ASSERT_EQ(insert_value(2, 48), 1);
    ASSERT_EQ(insert_text(3, "tail"), 1);
    ASSERT_EQ(insert_text(4, "end"), 1);
    // The y separates the two possible corrections: 200 less the calculation's 30 is 170, while
    // taking off the value's 48 as well would give 122.
    g_notr_state.cur_strip = 4;
    g_notr_state.cur_strip_y = 200;
    notr_remove_strip(removed);
    EXPECT_EQ(g_notr_state.strip_count, 3) << removed;
    EXPECT_EQ(strips(item())[1], (Bytes{'t', 'a', 'i', 'l', 0, 0, 0, 0})) << removed;
    // The current strip lay behind the pair, yet it becomes the place the pair left, not 4 less 2.
    EXPECT_EQ(g_notr_state.cur_strip, 1) << removed;
    EXPECT_EQ(g_notr_state.cur_strip_y, 170) << removed;  // the calculation line's height
  }
}

TEST_F(NotrStripOps, LastStripIsReplacedByAnEmptyOne) {
  for (const char* name : {"TEXT1", "RUN2D1"}) {
    ASSERT_EQ(notr_open_document(name), KEY_REDISPLAY);
    ASSERT_EQ(insert_text(1, "last"), 1);
    // Strip 1 is the last one, so nothing can move up into its place. An empty strip is put there
    // and the count stays at 2; its kind depends on the document, calculation for RUN2D1 and text
    // line for TEXT1.
    notr_remove_strip(1);
    const Bytes b = item("@ROVUV", name);
    EXPECT_EQ(word(b, 0), 2u) << name;
    const uint8_t empty = std::string(name) == "RUN2D1" ? kNotrKindCalc : kNotrKindLine;
    EXPECT_EQ(kind(b, 1), empty) << name;
    EXPECT_EQ(g_notr_state.cur_strip, 1) << name;
  }
}

TEST_F(NotrStripOps, RemovingTheOnlyStripMakesTheDocumentAgain) {
  set_path("\\\\fls0\\NOTE.g3e");
  ASSERT_EQ(notr_open_document("NOTR1"), KEY_REDISPLAY);
  NotrMemoBuffer m = memo();
  NotrLineBuffer l = line("text");
  ASSERT_EQ(notr_replace_strip(&m, 1, notr_desc(kNotrKindLine, 0, 0), &l), 1);
  // With its single text strip gone this document would be a title alone. It is made anew instead:
  // the title comes from the path again, with an empty strip behind it.
  notr_remove_strip(1);
  const std::vector<Bytes> s = strips(item("@NOTR", "NOTR1"));
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0], (Bytes{'N', 'O', 'T', 'E', 0, 0, 0, 0}));
  EXPECT_EQ(s[1], Bytes(4, 0));
  EXPECT_EQ(g_notr_state.strip_count, 2);

  open_text1();  // "TEXT1" with one strip: removed, it comes back empty
  // TEXT1 has no title, so its text is strip 0, and the result equals a newly opened document byte
  // for byte.
  ASSERT_EQ(notr_replace_strip(&m, 0, notr_desc(kNotrKindLine, 0, 0), &l), 1);
  notr_remove_strip(0);
  EXPECT_EQ(item(), (Bytes{1, 0, 0, 0, 12, 0, 0, 0x81, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(NotrStripOps, RemovingTheActiveAppStripTellsTheKernel) {
  set_path("\\\\fls0\\NOTE.g3e");
  ASSERT_EQ(notr_open_document("NOTR1"), KEY_REDISPLAY);
  ASSERT_EQ(notr_insert_strip(notr_desc(kNotrKindApp, 0, 0), nullptr, "", 2, nullptr, 0), 1);
  ASSERT_EQ(insert_text(3, "x"), 1);
  g_notr_state.app_strip = 2;
  // Cleared so that the 1 below can come from the removal alone. The application index falls from
  // 2 to 1 in the same call.
  g_kern_strip_state = 0;
  notr_remove_strip(2);
  EXPECT_EQ(g_kern_strip_state, 1);
  EXPECT_EQ(g_notr_state.app_strip, 1);
}

TEST_F(NotrStripOps, ExtentUpdates) {
  open_text1();
  ASSERT_EQ(insert_text(1,
                        "\x81"
                        "2",
                        kNotrKind2D),
            1);
  ASSERT_EQ(insert_value(2, 48), 1);
  uint8_t* value = notr_strip_address(2);
  // The byte lies outside width and height; setting a new extent must change those fields in place
  // and not rebuild the record.
  value[30] = 0x77;  // a byte of the display record the extent keeps
  ASSERT_EQ(notr_set_strip_extent(1, notr_desc(kNotrKind2D, 70, 50)), 1);
  ASSERT_EQ(notr_set_strip_extent(2, notr_desc(kNotrKindValue, 90, 60)), 1);
  NotrStripDesc desc;
  notr_get_strip_extent(0, &desc, 1);
  EXPECT_EQ(desc.width, 70);
  EXPECT_EQ(desc.height, 50);
  EXPECT_EQ(notr_strip_height(2), 60);
  EXPECT_EQ(notr_strip_address(2)[30], 0x77);

  // A one-line strip that became 2-D is stored again with its new prefix.
  ASSERT_EQ(insert_text(3, "abc"), 1);
  // Writing into the stored bytes bypasses the insert, so the directory still says one line while
  // the text already needs 2-D.
  notr_strip_address(3)[1] = 0x81;  // its text no longer linear
  ASSERT_EQ(notr_set_strip_extent(3, notr_desc(kNotrKind2D, 40, 30)), 1);
  EXPECT_EQ(kind(item(), 3), kNotrKind2D);
  // The change of kind puts width 40 and height 30 in front of the text, which makes the strip 4
  // bytes longer.
  EXPECT_EQ(strips(item())[3], (Bytes{40, 0, 30, 0, 'a', 0x81, 'c', 0}));
  EXPECT_EQ(notr_set_strip_extent(2, notr_desc(kNotrKindLine, 1, 1)), 0);  // a value never becomes text
}

TEST_F(NotrStripOps, LoadingAndDroppingAMemo) {
  open_text1();
  NotrLineBuffer l = line("AB", {0x14, 0x70});
  NotrMemoBuffer m = memo("NOTE", 5);
  NotrStripDesc desc = notr_desc(kNotrKindLine | kNotrMemoBit, 0, 0);
  notr_measure_strip(&desc, reinterpret_cast<const char*>(l.text));
  ASSERT_EQ(notr_insert_strip(desc, &m, &l, 1, nullptr, 1), 1);
  // The order in a strip with a memo: text padded to 4, memo text padded to 8, a word with the
  // memo's colour 5, then the text colours filled up with 0x70.
  EXPECT_EQ(strips(item())[1],
            (Bytes{'A', 'B', 0, 0, 'N', 'O', 'T', 'E', 0, 0, 0, 0, 5, 0, 0, 0, 0x14, 0x70, 0x70, 0x70}));

  NotrLineBuffer loaded;
  // The 0x33 filler shows which fields the load writes itself; colour 4, behind the two
  // characters, must come back plain as well.
  std::memset(&loaded, 0x33, sizeof loaded);
  NotrMemoBuffer loaded_memo;
  std::memset(&loaded_memo, 0x33, sizeof loaded_memo);
  NotrStripDesc loaded_desc;
  notr_load_strip_for_edit(1, &loaded, &loaded_desc, &loaded_memo, kNotrLoadExtent | kNotrLoadText | kNotrLoadMemo);
  EXPECT_STREQ(reinterpret_cast<const char*>(loaded.text), "AB");
  EXPECT_EQ(loaded.colors[0], 0x14);
  EXPECT_EQ(loaded.colors[4], kNotrPlainColor);
  EXPECT_EQ(loaded.has_colors, 1u);
  EXPECT_STREQ(reinterpret_cast<const char*>(loaded_memo.text), "NOTE");
  EXPECT_EQ(loaded_memo.color, 5);
  EXPECT_EQ(loaded_memo.flag, 0u);
  EXPECT_EQ(notr_desc_kind(loaded_desc), kNotrKindLine | kNotrMemoBit);

  // Takes out the memo text and its colour word; the text colours move up behind the text and
  // stay.
  ASSERT_EQ(notr_drop_strip_memo(&loaded_memo, &loaded_desc, 1, &loaded), 1);
  EXPECT_EQ(kind(item(), 1), kNotrKindLine);
  EXPECT_EQ(strips(item())[1], (Bytes{'A', 'B', 0, 0, 0x14, 0x70, 0x70, 0x70}));

  // A plain strip loads its text alone.
  ASSERT_EQ(insert_text(2, "plain"), 1);
  // Descriptor and memo may be null when the flags ask for the text alone. The buffer still holds
  // the coloured strip loaded before, so the plain colours below show that loading resets them.
  notr_load_strip_for_edit(2, &loaded, nullptr, nullptr, kNotrLoadText);
  EXPECT_STREQ(reinterpret_cast<const char*>(loaded.text), "plain");
  EXPECT_EQ(loaded.has_colors, 0u);
  EXPECT_EQ(loaded.colors[0], kNotrPlainColor);
}
}  // namespace
