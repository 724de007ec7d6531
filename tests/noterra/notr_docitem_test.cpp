// The document item: directory and data of every insertion and deletion,
// the sizes each strip kind takes, the end word, the packer's hooks and the
// check of an item that may come from a file.
#include "tests/noterra/notr_fixture.h"

#include <cstring>

#include "firmware/number/value/calc_value.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/calc_ram.h"

namespace {
// Lays out document items byte by byte, or opens a small one through the fixture, changes them
// with the strip calls, then checks the raw bytes and the global view state. An item is a count
// word, one directory word per strip (kind in the top byte, offset in the lower bits), an end word
// and then the strip data. The helpers write that form by hand, so expected offsets do not come
// from the code being tested. Steps within a test build on each other: an insertion shifts the
// strip numbers and offsets that later lines use.
class NotrDocItem : public NotrFixture {};

// Stores the low byte first whatever the host's byte order, so 0x81000400 lands as 00 04 00 81 and
// a directory word's kind is its fourth byte.
void put32(Bytes& b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
}
// A document of the given strips' kinds and data, end word 0.
Bytes document(const std::vector<std::pair<uint8_t, Bytes>>& parts) {
  const auto n = static_cast<uint32_t>(parts.size());
  // Count, end word and n directory words take 8 + 4n bytes, zero-filled, so the end word at 4 +
  // 4n needs no write of its own. Two strips put the first data at 16.
  Bytes b(8 + 4 * n, 0);
  put32(b, 0, n);
  for (uint32_t i = 0; i < n; ++i) {
    // The offset is the size so far, so it must be read before the strip's data is appended. Parts
    // need lengths that are multiples of 4, since no padding is added here.
    put32(b, 4 + 4 * i, static_cast<uint32_t>(parts[i].first) << 24 | static_cast<uint32_t>(b.size()));
    b.insert(b.end(), parts[i].second.begin(), parts[i].second.end());
  }
  return b;
}
Bytes text(const std::string& t) {
  Bytes b(t.begin(), t.end());
  // Adding 4 before rounding down keeps at least one zero behind the text: 3 characters give 7,
  // rounded to 4, while 4 characters give 8 and a whole word of zeros.
  b.resize((t.size() + 4) & ~size_t{3}, 0);
  return b;
}

TEST_F(NotrDocItem, EmptyDocumentTakesItsFirstStripAtTwelve) {
  // A count of 0 and an end word of 0 with no directory between them. The first strip adds a
  // 4-byte directory word, so data starts at 12, and "A" padded to 4 makes the item 16 bytes.
  put({0, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_EQ(insert_text(0, "A"), 1);
  const Bytes b = item();
  EXPECT_EQ(word(b, 0), 1u);
  EXPECT_EQ(offset(b, 0), 12u);
  EXPECT_EQ(kind(b, 0), kNotrKindLine);
  EXPECT_EQ(end_word(b), 0u);
  EXPECT_EQ(b.size(), 16u);
  EXPECT_EQ(g_notr_state.strip_count, 1);
  EXPECT_EQ(g_notr_state.modified, 1);
}

TEST_F(NotrDocItem, AppendingPlacesDataAtTheOldSizePlusFour) {
  open_text1();
  const size_t old_size = item().size();
  ASSERT_EQ(insert_text(1, "XY"), 1);
  const Bytes b = item();
  // The new strip's directory word pushes all data back by 4, so what was the end of the item is
  // now 4 further on: 16 becomes 20 here, with the first strip moving from 12 to 16.
  EXPECT_EQ(offset(b, 1), old_size + 4);
  EXPECT_EQ(offset(b, 0), 16u);  // the first strip moved behind the longer directory
  EXPECT_EQ(end_word(b), 0u);
}

TEST_F(NotrDocItem, InsertingInFrontMovesEveryStripBehind) {
  open_text1();
  ASSERT_EQ(insert_text(1, "LAST"), 1);
  ASSERT_EQ(insert_text(0, "FIRST"), 1);
  const std::vector<Bytes> s = strips(item());
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0], text("FIRST"));
  EXPECT_EQ(s[1], text(""));
  EXPECT_EQ(s[2], text("LAST"));
}

TEST_F(NotrDocItem, TextsPadToFourWithRoomForTheTerminator) {
  const struct {
    std::string text;
    int32_t size;
  } cases[] = {{"", 4}, {"abc", 4}, {"abcd", 8}, {"abcdefg", 8}, {"abcdefgh", 12}};
  open_text1();
  for (const auto& c : cases) {
    ASSERT_EQ(insert_text(1, c.text), 1);
    EXPECT_EQ(notr_strip_size(1), c.size) << c.text;
    // Removing the strip again keeps number 1 free, so the next text is once more appended behind
    // the opening strip.
    notr_delete_strip(1);
  }
}

TEST_F(NotrDocItem, ColourBytesOnlyWhenSomeDifferFromPlain) {
  open_text1();
  // Colour bytes were supplied, but they all equal the plain colour, so they are dropped and the
  // strip is as small as one inserted without colours.
  ASSERT_EQ(insert_text(1, "ABC", kNotrKindLine, Bytes(3, kNotrPlainColor)), 1);  // has_colors, all 0x70
  EXPECT_EQ(notr_strip_size(1), 4);
  EXPECT_EQ(notr_strip_has_colors(1, nullptr), 0);
  // One differing byte is enough to keep the whole row of colours. Text and colours are each
  // padded to 4, giving 8, and the colour padding is the plain 0x70 rather than zero.
  ASSERT_EQ(insert_text(2, "ABC", kNotrKindLine, {0x14, 0x70, 0x70}), 1);
  EXPECT_EQ(notr_strip_size(2), 8);
  uint32_t padded = 0;
  EXPECT_EQ(notr_strip_has_colors(2, &padded), 1);
  EXPECT_EQ(padded, 4u);
  EXPECT_EQ(strips(item())[2], (Bytes{'A', 'B', 'C', 0, 0x14, 0x70, 0x70, 0x70}));
}

TEST_F(NotrDocItem, TextKindFollowsItsText) {
  open_text1();
  // The literal is split because a hex escape takes all the hex digits that follow it; "\x812"
  // would be one escape instead of the byte 0x81 and the character '2'.
  ASSERT_EQ(insert_text(1,
                        "\x81"
                        "2",
                        kNotrKindLine),
            1);  // sin: not a one-line text
  EXPECT_EQ(kind(item(), 1), kNotrKind2D);
  EXPECT_EQ(notr_strip_size(1), 8);  // width, height and the text
  // The correction works the other way too: a text asked for as two-dimensional but made of plain
  // characters is stored as a line. The memo bit is not part of that choice and survives it.
  ASSERT_EQ(insert_text(2, "12", kNotrKind2D | kNotrMemoBit), 1);
  EXPECT_EQ(kind(item(), 2), kNotrKindLine | kNotrMemoBit);
}

TEST_F(NotrDocItem, StoredLineThatIsNoLongerLinearReportsTwoDimensionalUnwritten) {
  // Written straight into the item, because an insertion would correct the kind. The literal is
  // split since 'B' is also a hex digit.
  put(document({{kNotrKindLine, text("A\x81"
                                     "B")}}));
  const Bytes before = item();
  EXPECT_EQ(notr_strip_kind(0), kNotrKind2D);
  NotrStripDesc desc;
  // The first argument picks the kind reported: 1 judges the text as it is now, 0 gives the kind
  // stored in the directory. Neither call may write the correction back, as the final comparison
  // checks.
  ASSERT_EQ(notr_get_strip_extent(1, &desc, 0), 1);
  EXPECT_EQ(notr_desc_kind(desc), kNotrKind2D);
  ASSERT_EQ(notr_get_strip_extent(0, &desc, 0), 1);
  EXPECT_EQ(notr_desc_kind(desc), kNotrKindLine);
  EXPECT_EQ(item(), before);
}

// A list of `count` reals 1, 2, ... in a work block, as a 44-byte header.
Bytes list_header(uint16_t count, bool complex, uint32_t* handle) {
  // An element is 12 bytes, or 24 with its imaginary half, so five reals need 60 bytes and five
  // complex ones 120.
  const uint32_t bytes = count * 12u * (complex ? 2 : 1);
  *handle = var_alloc(bytes);
  auto* block = static_cast<uint8_t*>(var_work_block_ptr(*handle));
  // Counting from 1 makes a lost or shifted byte show: the last byte equals the block's length, 60
  // or 120, and both fit in a byte.
  for (uint32_t k = 0; k < bytes; ++k) block[k] = static_cast<uint8_t>(k + 1);
  Bytes h(kNotrValueHeaderSize, 0);
  h[0] = complex ? 0xA0 : 0x20;
  h[2] = static_cast<uint8_t>(count);
  put32(h, 8, *handle);
  h[kNotrAnswerRecordAt] = 90;  // width
  h[kNotrAnswerRecordAt + 2] = 48;
  return h;
}

TEST_F(NotrDocItem, ValueStripsCopyTheirElementBlockAndReleaseIt) {
  for (bool complex : {false, true}) {
    open_text1();
    uint32_t handle = 0;
    const Bytes header = list_header(5, complex, &handle);
    // The insertion takes over the work block: the elements are copied behind the header and the
    // block is freed, so the caller's handle is dead afterwards and must not be freed or read
    // again.
    ASSERT_EQ(notr_insert_strip(notr_desc(kNotrKindValue, 0, 0), nullptr, header.data(), 1, nullptr, 1), 1);
    const Bytes data = strips(item())[1];
    ASSERT_EQ(data.size(), complex ? 44u + 120u : 44u + 60u);
    EXPECT_EQ(data[44], 1);
    EXPECT_EQ(data.back(), static_cast<uint8_t>(data.size() - 44));
    EXPECT_EQ(word(data, 8), 0u);  // no handle inside the item
    EXPECT_EQ(var_work_block_ptr(handle), nullptr);
    EXPECT_EQ(notr_strip_height(1), 48);
    // Read in place: the handle names the block behind the header.
    uint8_t* in_place = notr_value_strip_address(1);
    // The stored header has a zero handle, as a handle means nothing once the item is saved.
    // Asking for the address this way supplies one that resolves to the elements inside the item,
    // without a copy.
    ASSERT_NE(in_place, nullptr);
    EXPECT_EQ(hnd_to_ptr(word(Bytes(in_place, in_place + 12), 8)), in_place + 44);
    // The next pass opens its document afresh, so the variables are cleared and the folder is made
    // again first.
    var_reset_all();
    mm_create_folder("@ROVUV", nullptr);
  }
}

// What a value strip hands the calculation: the value as stored, or error
// 23 when a part of it (an element, the imaginary half of a number) says it
// is a list or matrix, whose handle would be followed anywhere.
TEST_F(NotrDocItem, AValueStripWithABadReferenceReadsAsAnError) {
  struct Case {
    const char* what;
    size_t at;  // a byte of the strip set to `kind`
    uint8_t kind;
    bool damaged;
  };
  // Offsets count from the strip's start: 44 + 24 = 68 is the kind byte of the third element, 44 +
  // 48 = 92 that of the fifth and last. Offset 12 is the second half of the value in the header
  // itself.
  const Case cases[] = {
      {"sound", 0, 0x20, false},
      {"an element that is a list", 44 + 12 * 2, 0x20, true},
      {"an element that is a matrix", 44 + 12 * 4, 0xB0, true},
      {"a complex number with a list in its imaginary half", 12, 0x2B, true},
      {"a complex number", 12, 0x10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_text1();
    uint32_t handle = 0;
    const Bytes header = list_header(5, false, &handle);
    ASSERT_EQ(notr_insert_strip(notr_desc(kNotrKindValue, 0, 0), nullptr, header.data(), 1, nullptr, 1), 1);
    uint8_t* data = notr_strip_address(1);
    ASSERT_NE(data, nullptr);
    // The elements numbers; for the last two cases a complex number in place
    // of the list.
    for (size_t e = 44; e < 44 + 60; e += 12) data[e] = 0x10;
    if (c.at == 12) data[0] = 0x90;
    data[c.at] = c.kind;
    CalcValue stored;
    // Taken after the kind bytes are changed and with the handle filled in, so a sound value must
    // come back byte for byte, its reference included.
    std::memcpy(stored.b, notr_value_strip_address(1), sizeof stored.b);
    CalcValue value;
    ASSERT_NE(notr_value_strip_read(1, &value), nullptr);
    if (c.damaged) {
      EXPECT_TRUE(val_is_error(value.b));
      EXPECT_EQ(value.b[1], 23);
    } else {
      EXPECT_EQ(0, std::memcmp(value.b, stored.b, sizeof value.b));
    }
    var_reset_all();
    mm_create_folder("@ROVUV", nullptr);
  }
}

TEST_F(NotrDocItem, DeletingTheLastStripLeavesTheEndWordBehindTheDirectory) {
  open_text1();
  ASSERT_EQ(insert_text(1, "GONE"), 1);
  // "GONE" takes 8 bytes of data and 4 of directory, so the item shrinks from 28 back to 16 and
  // the remaining strip returns to offset 12.
  notr_delete_strip(1);
  const Bytes b = item();
  EXPECT_EQ(word(b, 0), 1u);
  EXPECT_EQ(end_word(b), 0u);
  EXPECT_EQ(offset(b, 0), 12u);
  EXPECT_EQ(b.size(), 16u);
  EXPECT_EQ(g_notr_state.strip_count, 1);
}

TEST_F(NotrDocItem, DeleteOutOfRangeChangesNothing) {
  open_text1();
  const Bytes before = item();
  // With one strip, 1 is the first number out of range; -1 and 1000 cover both sides further away.
  for (int32_t n : {-1, 1, 1000}) notr_delete_strip(n);
  EXPECT_EQ(item(), before);
}

TEST_F(NotrDocItem, InsertionWithoutRoomChangesNothing) {
  open_text1();
  // Fill main memory up to a few bytes.
  const uint32_t free_bytes = mm_free_space();
  // At most 43 bytes stay free. The insertion below needs 48: 44 for 40 characters with their
  // terminator and padding, and 4 for the directory word.
  ASSERT_EQ(mm_write_item("@ROVUV", "FILL", kVarTypeNamed, (free_bytes - 40) & ~3u, nullptr), MM_OK);
  const Bytes before = item();
  EXPECT_EQ(insert_text(1, std::string(40, 'x')), 0);
  EXPECT_EQ(item(), before);
  EXPECT_EQ(g_notr_state.strip_count, 1);
}

TEST_F(NotrDocItem, TextWithoutTerminatorInItsBufferIsRefused) {
  open_text1();
  NotrLineBuffer l = line("");
  std::memset(l.text, 'x', sizeof l.text);  // 256 bytes, no room for the end
  const Bytes before = item();
  // The refusal must come before the item is resized or its directory touched, hence the
  // comparison of the whole item.
  EXPECT_EQ(notr_insert_strip(notr_desc(kNotrKindLine, 0, 0), nullptr, &l, 1, nullptr, 1), 0);
  EXPECT_EQ(item(), before);
}

TEST_F(NotrDocItem, EndWordFollowsTheSizeOnlyWhileSet) {
  open_text1();
  ASSERT_EQ(insert_text(1, "A"), 1);
  EXPECT_EQ(end_word(item()), 0u);  // a zero end word stays zero
  // From here the end word holds the item's size, and insertions and deletions keep it current: 24
  // now, 36 after the next insertion, 28 after the deletion. A zero word, by contrast, is left at
  // zero.
  notr_dir_set_end();
  EXPECT_EQ(end_word(item()), item().size());
  ASSERT_EQ(insert_text(2, "BCDEFGH"), 1);
  EXPECT_EQ(end_word(item()), item().size());
  notr_delete_strip(0);
  EXPECT_EQ(end_word(item()), item().size());
  EXPECT_EQ(notr_strip_size(1), 8);  // the last strip still ends at the item's end
  notr_dir_clear_end();
  EXPECT_EQ(end_word(item()), 0u);
}

TEST_F(NotrDocItem, AppStripPayloadAndShiftForThePacker) {
  Bytes app(16, 0);
  app[11] = 1;
  Bytes app_text = text("AB");
  app.insert(app.end(), app_text.begin(), app_text.end());
  app.resize(app.size() + 8, 0xAA);  // the payload
  put(document({{kNotrKindTitle, text("NOTE")}, {kNotrKindApp, app}, {kNotrKindLine, text("X")}}), "@NOTR", "NOTR1");
  g_notr_state.app_strip = 1;
  const Bytes b = item("@NOTR", "NOTR1");
  // The payload lies behind the 16 leading bytes and the padded text, which is 4 bytes for "AB". A
  // longer text would move it.
  EXPECT_EQ(notr_find_app_strip_data(), static_cast<int32_t>(offset(b, 1) + 16 + 4));
  // Only directory words behind the app strip gain the 8 bytes. The kind shares a word with the
  // offset, so the addition has to leave the top byte alone, and the zero end word stays zero.
  notr_shift_after_app_strip(8);
  const Bytes after = item("@NOTR", "NOTR1");
  EXPECT_EQ(offset(after, 0), offset(b, 0));
  EXPECT_EQ(offset(after, 1), offset(b, 1));
  EXPECT_EQ(offset(after, 2), offset(b, 2) + 8);
  EXPECT_EQ(kind(after, 2), kNotrKindLine);
  EXPECT_EQ(end_word(after), 0u);
  g_notr_state.app_strip = 2;  // not an app strip
  EXPECT_EQ(notr_find_app_strip_data(), -1);
  // Three strips are numbered 0 to 2, so this number is past the directory and must be turned down
  // before it is used as an index.
  g_notr_state.app_strip = 3;
  EXPECT_EQ(notr_find_app_strip_data(), -1);
}

TEST_F(NotrDocItem, HeightsAndExtentsByKind) {
  // Width and height come first, low byte first: 0x0120 is 288 and 0x0030 is 48. They are read
  // back as stored, not measured from the text "1+2".
  Bytes calc = {0x20, 0x01, 0x30, 0x00, 0, 0, 0, 0};
  Bytes calc_text = text("1+2");
  calc.insert(calc.end(), calc_text.begin(), calc_text.end());
  Bytes picture(kNotrFileStripSize, 0);
  // The picture keeps its size inside its data in the same byte order: 0x0180 is 384 wide, and the
  // height is 192.
  picture[546] = 0x80, picture[547] = 0x01, picture[548] = 192;
  Bytes app(16, 0);
  app.resize(24, 0);
  put(document({{kNotrKindSeparator, text("")},
                {kNotrKindApp, app},
                {kNotrKindTitle, text("T")},
                {kNotrKindPicture, picture},
                {kNotrKindCalc, calc},
                {kNotrKindLine, text(std::string(30, 'a'))},
                {kNotrKindLine, text("abc")}}));
  const struct {
    int32_t n;
    uint16_t width, height;
  } cases[] = {{0, 378, 12}, {1, 378, 33}, {2, 384, 24}, {3, 384, 192}, {4, 288, 48}, {5, 384, 48}, {6, 54, 24}};
  // Lines are measured from their text at 18 a character: "abc" gives 54 by 24, while 30
  // characters would need 540, so the width stops at 384 and a second row makes the height 48.
  for (const auto& c : cases) {
    NotrStripDesc desc;
    ASSERT_EQ(notr_get_strip_extent(0, &desc, c.n), 1);
    EXPECT_EQ(desc.width, c.width) << c.n;
    EXPECT_EQ(desc.height, c.height) << c.n;
    EXPECT_EQ(notr_strip_height(c.n), static_cast<int16_t>(c.height)) << c.n;
  }
  NotrStripDesc desc;
  EXPECT_EQ(notr_get_strip_extent(0, &desc, 7), 0);
  EXPECT_EQ(notr_strip_text(0), nullptr);  // a separator has no text of its own
  EXPECT_STREQ(notr_strip_text(1), "");
  EXPECT_EQ(notr_strip_text(3), nullptr);
  EXPECT_STREQ(notr_strip_text(4), "1+2");
}

TEST_F(NotrDocItem, ViewFollowsAnInsertion) {
  put(document({{kNotrKindTitle, text("T")}, {kNotrKindLine, text("a")}, {kNotrKindLine, text("b")}}), "@NOTR",
      "NOTR1");
  g_notr_state.cur_strip = 1;
  g_notr_state.cur_strip_y = 30;
  g_notr_state.app_strip = 2;
  // Number 2 is also the app strip's, and the newcomer takes that place, so the app strip moves on
  // to 3. The inserted strip becomes the current one.
  ASSERT_EQ(insert_text(2, "new"), 1);
  EXPECT_EQ(g_notr_state.app_strip, 3);     // inserted before it
  EXPECT_EQ(g_notr_state.cur_strip_y, 54);  // behind the current strip: its height added
  EXPECT_EQ(g_notr_state.cur_strip, 2);
  // Inserted at 1 while 2 is current, the strip goes in front, so the screen position stays at 54
  // and only the numbers change.
  ASSERT_EQ(insert_text(1, "front"), 1);
  EXPECT_EQ(g_notr_state.app_strip, 4);
  EXPECT_EQ(g_notr_state.cur_strip_y, 54);
  EXPECT_EQ(g_notr_state.cur_strip, 1);
}

TEST_F(NotrDocItem, MissingDocumentReadsAsNothing) {
  // Clearing the state leaves no document open. The calls must then answer null, zero or -1
  // instead of following an empty reference.
  g_notr_state = {};
  NotrStripDesc desc;
  EXPECT_EQ(notr_strip_address(0), nullptr);
  EXPECT_EQ(notr_strip_kind(0), 0u);
  EXPECT_EQ(notr_strip_size(0), 0);
  EXPECT_EQ(notr_strip_height(0), 0);
  EXPECT_EQ(notr_get_strip_extent(0, &desc, 0), 0);
  EXPECT_EQ(insert_text(0, "A"), 0);
  EXPECT_EQ(notr_find_app_strip_data(), -1);
}

TEST_F(NotrDocItem, SoundnessOfItemsFromOutside) {
  Bytes memo_strip = text("AB");
  Bytes memo_text = text("NOTE");
  memo_strip.insert(memo_strip.end(), memo_text.begin(), memo_text.end());
  const Bytes good = document({{kNotrKindLine, text("ABC")}, {kNotrKindLine | kNotrMemoBit, memo_strip}});
  EXPECT_EQ(notr_doc_sound(good.data(), static_cast<uint32_t>(good.size())), 0);  // memo record missing
  // A memo strip holds its own text, the memo's text and a 4-byte record. Without the record the
  // item is well formed except for its last strip being short.
  memo_strip.resize(memo_strip.size() + 4, 0);
  const Bytes sound = document({{kNotrKindLine, text("ABC")}, {kNotrKindLine | kNotrMemoBit, memo_strip}});
  EXPECT_EQ(notr_doc_sound(sound.data(), static_cast<uint32_t>(sound.size())), 1);

  // Changes a fresh copy of the sound item, so one case cannot hide another. That item is 36
  // bytes: directory words at 4 and 8, end word at 12, strips at 16 and 20.
  const auto broken = [&](auto change) {
    Bytes b = sound;
    change(b);
    return notr_doc_sound(b.data(), static_cast<uint32_t>(b.size()));
  };
  EXPECT_EQ(broken([](Bytes& b) { put32(b, 0, 0xFFFFFFFF); }), 0) << "negative count";
  // A hundred strips would need a directory of 408 bytes in an item of 36.
  EXPECT_EQ(broken([](Bytes& b) { put32(b, 0, 100); }), 0) << "directory past the item";
  EXPECT_EQ(broken([](Bytes& b) { put32(b, 8, 0x81000400); }), 0) << "offset past the item";
  EXPECT_EQ(broken([](Bytes& b) { put32(b, 8, 0xC1000012); }), 0) << "offset not a multiple of 4";
  // Offset 16 is the first strip's own, so equal offsets count as not increasing and would leave
  // that strip with no data.
  EXPECT_EQ(broken([](Bytes& b) { put32(b, 8, 0xC1000010); }), 0) << "offsets not increasing";
  EXPECT_EQ(broken([](Bytes& b) { put32(b, 12, 4); }), 0) << "end word neither 0 nor the size";
  EXPECT_EQ(broken([](Bytes& b) { put32(b, 12, static_cast<uint32_t>(b.size())); }), 1) << "packed end word";
  // Byte 7 is the top byte of the first directory word, so the kind changes and the offset stays
  // good.
  EXPECT_EQ(broken([](Bytes& b) { b[7] = 0x09; }), 0) << "unknown kind";
  EXPECT_EQ(broken([](Bytes& b) { b[7] = 0x44; }), 0) << "value with a memo";
  // Byte 19 is the zero behind "ABC" at 16. Replacing it leaves the four bytes of that strip with
  // no end.
  EXPECT_EQ(broken([](Bytes& b) { b[19] = 'D'; }), 0) << "text without its terminator";
  EXPECT_EQ(broken([](Bytes& b) { b.resize(b.size() - 2); }), 0) << "size not a multiple of 4";

  Bytes value(kNotrValueHeaderSize, 0);
  value[0] = 0x20, value[2] = 3;  // a list of 3 needs 36 bytes behind the header
  const Bytes short_value = document({{kNotrKindValue, value}});
  EXPECT_EQ(notr_doc_sound(short_value.data(), static_cast<uint32_t>(short_value.size())), 0);
  value.resize(kNotrValueHeaderSize + 36, 0);
  const Bytes full_value = document({{kNotrKindValue, value}});
  EXPECT_EQ(notr_doc_sound(full_value.data(), static_cast<uint32_t>(full_value.size())), 1);
  const Bytes short_picture = document({{kNotrKindPicture, Bytes(552, 0)}});
  EXPECT_EQ(notr_doc_sound(short_picture.data(), static_cast<uint32_t>(short_picture.size())), 0);
  const Bytes short_app = document({{kNotrKindApp, Bytes(16, 0)}});
  EXPECT_EQ(notr_doc_sound(short_app.data(), static_cast<uint32_t>(short_app.size())), 0);
  // The text is terminated and padded correctly, but at 300 characters it does not fit the
  // 256-byte line buffer.
  const Bytes long_text = document({{kNotrKindLine, text(std::string(300, 'a'))}});
  EXPECT_EQ(notr_doc_sound(long_text.data(), static_cast<uint32_t>(long_text.size())), 0);
}
}  // namespace
