// String variables, function memories, the graph background and the
// clipboard item.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/storage/appfolders/appfolders.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "firmware/storage/vars/vars.h"

namespace {
class StoredItems : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(var_reset_all(), 0); }
  static std::string item(const char* folder, const char* name) {
    MmItemInfo info;
    if (mm_find_item(folder, name, &info) != 0) return "<none>";
    return std::string(reinterpret_cast<char*>(mm_area() + info.data), info.size);
  }
  static std::string clip() { return item("@REV2", "CLIP"); }
  // Fills main memory with one item until `bytes` stay free.
  static void leave_free(uint32_t bytes) {
    ASSERT_EQ(mm_create_folder("@FILL", nullptr), 0);
    const uint32_t filler = mm_free_space() - bytes - kMmItemEntrySize;
    ASSERT_EQ(filler % 4, 0u);
    ASSERT_EQ(var_create_in_folder("@FILL", "big", filler, nullptr), 0);
    ASSERT_EQ(mm_free_space(), bytes);
  }
  void TearDown() override { g_rev2_limit = 0; }
};

TEST_F(StoredItems, StringVariablesAndFunctionMemoriesByName) {
  EXPECT_EQ(var_str_find(3), 0u);
  EXPECT_EQ(var_str_store(3, "HELLO"), 0);
  EXPECT_EQ(item("main", "STR3"), std::string("HELLO\0\0\0", 8));
  EXPECT_NE(var_str_find(3), 0u);
  EXPECT_STREQ(reinterpret_cast<char*>(g_var_current.name), "STR3");
  EXPECT_EQ(var_str_store(3, "AB"), 0);  // replaced, not appended
  EXPECT_EQ(item("main", "STR3"), std::string("AB\0\0", 4));

  EXPECT_EQ(var_fmem_length(1), 0u);
  EXPECT_EQ(var_fmem_store(1, "X+1"), 0);
  char name[9];
  var_fmem_name(1, name);
  EXPECT_EQ(std::string(name, 8), std::string("FMEM\x01\0\0\0", 8));
  EXPECT_EQ(item("main", name), std::string("X+1\0", 4));
  EXPECT_EQ(var_fmem_length(1), 3u);
  EXPECT_EQ(var_fmem_store(1, "SIN"), 0);
  EXPECT_EQ(var_fmem_length(1), 3u);
  EXPECT_EQ(var_fmem_store(2, "12345"), 0);
  EXPECT_EQ(var_fmem_length(2), 5u);
  EXPECT_EQ(var_fmem_length(1), 3u);
}

TEST_F(StoredItems, BackgroundPathRoundTripAndMissing) {
  std::vector<uint16_t> buf(266, 0xABCD);
  EXPECT_EQ(var_read_background(buf.data()), 0u);
  EXPECT_EQ(buf[0], 0xABCD);  // untouched
  std::u16string path = u"\\\\fls0\\PIC.g3p";
  EXPECT_EQ(var_store_background(reinterpret_cast<const uint16_t*>(path.c_str())), 0);
  EXPECT_EQ(item("main", "BACKGROU").size(), (path.size() + 1) * 2 + 2);  // rounded up to 4
  EXPECT_EQ(var_read_background(buf.data()), path.size());
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(buf.data())), path);
}

TEST_F(StoredItems, LongBackgroundItemIsReadCutToTheBuffer) {
  std::vector<uint16_t> long_path(400, 'A');
  long_path.push_back(0);
  ASSERT_EQ(var_create_item(kVarKindText, "BACKGROU", static_cast<uint32_t>(long_path.size() * 2), long_path.data()), 0);
  std::vector<uint16_t> buf(300, 0x1111);
  EXPECT_EQ(var_read_background(buf.data()), 265u);
  EXPECT_EQ(buf[265], 0);
  EXPECT_EQ(buf[266], 0x1111);  // nothing past the 532 bytes
}

TEST_F(StoredItems, ClipboardItemLayout) {
  EXPECT_EQ(var_clip_length(), 0u);
  EXPECT_EQ(var_clip_load(), nullptr);
  EXPECT_EQ(var_clip_store("ABCDE", 5, 1), 0);
  EXPECT_EQ(clip(), std::string("\x01" "ABCDE\0\0", 8));
  EXPECT_EQ(var_clip_length(), 5u);
  EXPECT_STREQ(var_clip_load(), "ABCDE");
  EXPECT_EQ(g_var_current.kind, 10);
  EXPECT_EQ(var_clip_store("", 0, 1), 0);  // emptying the clipboard
  EXPECT_EQ(clip(), std::string("\x01\0\0\0", 4));
  EXPECT_STREQ(var_clip_load(), "");
  EXPECT_EQ(var_clip_store("AB", 2, 2), 0);
  EXPECT_EQ(var_clip_length(), 2u);
  EXPECT_STREQ(var_clip_load_converted(), "AB");
}

TEST_F(StoredItems, ClipboardInPlaceOperationsDoNotGrow) {
  ASSERT_EQ(var_clip_store("AB\0\0\0\0", 6, 1), 0);  // an 8-byte item: kind, 6 text bytes, 0
  EXPECT_EQ(var_clip_append("CD"), 0);
  EXPECT_EQ(clip(), std::string("\x01" "AB\x0D" "CD\0\0", 8));
  EXPECT_EQ(var_clip_append("E"), 48);  // "AB\rCD\rE" and its 0 need 9 bytes after the kind
  EXPECT_EQ(clip(), std::string("\x01" "AB\x0D" "CD\0\0", 8));
  EXPECT_EQ(var_clip_overwrite("123456"), 0);
  EXPECT_EQ(clip(), std::string("\x01" "123456\0", 8));
  EXPECT_EQ(var_clip_overwrite("1234567"), 48);
  EXPECT_EQ(clip(), std::string("\x01" "123456\0", 8));
  var_delete(10, "CLIP");
  EXPECT_EQ(var_clip_append("X"), 64);
  EXPECT_EQ(var_clip_overwrite("X"), 64);
}

// A store refused for room, by the "@REV2" check (Noterra running) or
// because main memory cannot hold the new item, leaves the clipboard item
// byte for byte and counts as no store, however often it is tried. The old
// item's room counts as free: a store that fits once it is gone goes in.
TEST_F(StoredItems, ARefusedClipboardStoreLeavesTheOldOne) {
  using namespace std::string_literals;
  // With its table entry, 28 bytes given back when it is replaced.
  const std::string kOld = std::string(1, kClipLinear) + "ABCDE\0\0"s;
  constexpr uint32_t kFree = 100;
  const struct {
    const char* what;
    bool old;  // a clipboard before the store
    uint32_t rev2_limit;
    uint32_t n;  // text bytes: the item takes n + 2 rounded up to 4, and 20 for its entry
    int code;
  } kCases[] = {
      {"@REV2 check", true, 1, 10, 48},
      {"@REV2 check, no clipboard before", false, 1, 10, 48},
      {"main memory, exactly the room of the old one and the free bytes", true, 0, 106, 0},
      {"main memory, one word more", true, 0, 107, 48},
      {"main memory, no clipboard before, exactly the free bytes", false, 0, 78, 0},
      {"main memory, no clipboard before, one word more", false, 0, 79, 48},
      {"main memory, far too long", true, 0, 60000, 48},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(var_reset_all(), 0);
    if (c.old) {
      ASSERT_EQ(var_clip_store("ABCDE", 5, kClipLinear), 0);
    }
    leave_free(kFree);
    g_rev2_limit = c.rev2_limit;
    const std::string before = clip();
    const uint32_t stores = var_clip_store_count();
    const std::string text(c.n, 'x');
    EXPECT_EQ(var_clip_store(text.data(), c.n, kClipMath), c.code);
    if (c.code == 0) {
      EXPECT_EQ(clip(), "\x02"s + text + std::string((c.n + 2 + 3) / 4 * 4 - c.n - 1, '\0'));
      EXPECT_EQ(var_clip_store_count(), stores + 1);
      continue;
    }
    EXPECT_EQ(clip(), c.old ? kOld : "<none>");
    EXPECT_EQ(var_clip_store(text.data(), c.n, kClipMath), c.code) << "tried again";
    EXPECT_EQ(clip(), c.old ? kOld : "<none>");
    EXPECT_EQ(var_clip_store_count(), stores);
    g_rev2_limit = 0;
    EXPECT_EQ(var_clip_store("Q", 1, kClipLinear), 0);
    EXPECT_EQ(clip(), "\x01Q\0\0"s);
    EXPECT_EQ(var_clip_store_count(), stores + 1);
  }
}

TEST_F(StoredItems, LongClipboardTextLoadsCutAtACharacter) {
  std::string text(254, 'a');
  text += "\xE5\xD1";  // a two-byte character over bytes 254 and 255
  text += "zz";
  ASSERT_EQ(var_clip_store(text.data(), static_cast<uint32_t>(text.size()), 1), 0);
  EXPECT_EQ(var_clip_length(), text.size());
  const char* loaded = var_clip_load();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(std::string(loaded), std::string(254, 'a'));
}

// An item stored before texts were kept whole may end in a lone lead byte:
// its 0 and whatever follows are no part of the text, except after Xmin's or
// If's lead byte, whose second byte is 0.
TEST_F(StoredItems, ClipboardLeadByteBeforeTheEndIsHalfACharacter) {
  using namespace std::string_literals;
  const struct {
    std::string item, text;
  } kCases[] = {
      {"\x01"
       "AB\xE5\0\0\0\0"s,
       "AB"},
      {"\x01"
       "AB\xE6\0XYZ"s,
       "AB"},  // not read on past the end
      {"\x01"
       "AB\x7F\0\0\0\0"s,
       "AB\x7F\0"s},
      {"\x01"
       "AB\xF7\0+1\0"s,
       "AB\xF7\0+1"s},
  };
  for (const auto& c : kCases) {
    mm_delete_item("@REV2", "CLIP");  // its type takes no rewriting
    ASSERT_EQ(mm_write_item("@REV2", "CLIP", 205, static_cast<uint32_t>(c.item.size()), c.item.data()), 0);
    uint32_t n = 0;
    const char* text = var_clip_load_converted(&n);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text, n), c.text);
    EXPECT_EQ(var_clip_length(), c.text.size());
  }
}
}  // namespace
