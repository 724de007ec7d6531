// Putting codes and the AC, LEFT, RIGHT and DEL steps on the buffer.
#include "registry/key_codes.h"
#include "tests/input/input_fixture.h"

namespace {
using EditBuffer = InputTest;

TEST_F(EditBuffer, DeleteByTheInsertSetting) {
  struct Case {
    int insert;
    std::string text;
    int cursor;
    std::string want;
    int want_cursor;
  } cases[] = {
      {2, "123", 0, "23", 0},                 // insert, cursor 0: the character under the cursor
      {2, "123", 2, "13", 1},                 // insert: the character before the cursor
      {2, "123", 3, "12", 2},
      {2, "1\xE5\xD1" "3", 3, "13", 1},       // a two-byte character goes whole
      {2, "1\xD8" "3", 1, "13", 1},           // insert on a placeholder deletes the placeholder
      {1, "123", 3, "12", 2},                 // overwrite at the end: the last character
      {1, "123", 1, "13", 1},                 // overwrite: the character under the cursor
      {1, "1", 1, "", 0},                     // the whole line when the cursor is below 2
      {1, "\xE5\xD1", 2, "", 0},
      {1, "", 0, "", 0},
  };
  for (const Case& c : cases) {
    g_setup_record[SETUP_INSERT] = static_cast<uint8_t>(c.insert);
    Buf b(c.text);
    int cursor = c.cursor, scroll = c.cursor;
    input_move_cursor(KEY_DEL, b.b, 255, &cursor, &scroll, 0);
    EXPECT_EQ(b.str(), c.want) << c.insert << " " << c.text << " @" << c.cursor;
    EXPECT_EQ(cursor, c.want_cursor) << c.text;
    EXPECT_LE(scroll, cursor);
  }
}

TEST_F(EditBuffer, LeftAndRightStepOverCharactersAndPlaceholders) {
  struct Case {
    unsigned key;
    std::string text;
    int cursor, scroll, limit, narrow;
    int want_cursor, want_scroll;
  } cases[] = {
      {KEY_LEFT, "AB", 1, 1, 255, 0, 0, 0},         // to 0 and the scroll start too
      {KEY_LEFT, "A\xE5\xD1", 3, 3, 255, 0, 1, 1},  // back over two bytes
      {KEY_LEFT,
       "AB\xD8"
       "C",
       4, 0, 255, 0, 2, 0},  // never rests right after a placeholder
      {KEY_LEFT,
       std::string("\xF7\x00"
                   "AB",
                   4),
       3, 0, 255, 0, 2, 0},  // a zero partner byte belongs to its lead
      {KEY_RIGHT, "A\xE5\xD1", 1, 0, 255, 0, 3, 0},
      {KEY_RIGHT, "AB", 2, 0, 255, 0, 2, 0},  // at the end
      {KEY_RIGHT,
       "A\xD8"
       "B",
       1, 0, 255, 0, 3, 0},                      // passes a placeholder inside the text
      {KEY_RIGHT, "A\xD8", 1, 0, 255, 0, 1, 0},  // but not one that ends it
      {KEY_RIGHT, "ABC", 2, 0, 3, 1, 2, 0},      // narrow: one short of the limit
      {KEY_RIGHT, "ABC", 1, 0, 3, 1, 2, 0},
  };
  for (const Case& c : cases) {
    Buf b(c.text);
    int cursor = c.cursor, scroll = c.scroll;
    input_move_cursor(c.key, b.b, c.limit, &cursor, &scroll, c.narrow);
    EXPECT_EQ(cursor, c.want_cursor) << c.key << " " << c.text << " @" << c.cursor;
    EXPECT_EQ(scroll, c.want_scroll) << c.key << " " << c.text << " @" << c.cursor;
  }
  Buf b("123");
  int cursor = 2, scroll = 1;
  input_move_cursor(KEY_AC, b.b, 255, &cursor, &scroll, 0);
  EXPECT_EQ(b.str(), "");
  EXPECT_EQ(cursor, 0);
  EXPECT_EQ(scroll, 0);
}

TEST_F(EditBuffer, PutCharByTheInsertSettingAndRoom) {
  struct Case {
    int insert;
    std::string text;
    int cursor, capacity;
    unsigned code;
    std::string want;
    int want_cursor;
  } cases[] = {
      {2, "AC", 1, 10, 'B', "ABC", 2},
      {2, "AC", 1, 10, 0xE5D1, "A\xE5\xD1" "C", 3},
      {2, "ABC", 1, 4, 0xE5D1, "ABC", 1},              // 1 free byte: a two-byte code does not go in
      {2, "ABC", 1, 4, 'x', "AxBC", 2},                // but a one-byte code does
      {2, "ABC", 1, 3, 'x', "ABC", 1},                 // no room at all
      {2, "A\xD8" "C", 1, 10, 'x', "AxC", 2},          // insert over a placeholder overwrites it
      {1, "A\xE5\xD1" "C", 1, 10, 'x', "AxC", 2},      // one byte over two: the gap closes
      {1, "ABC", 1, 10, 0xE5D1, "A\xE5\xD1" "C", 3},   // two bytes over one: the tail moves right
      {1, "ABC", 1, 3, 0xE5D1, "ABC", 1},              // ... which needs a free byte
      {1, "A\xE5\xD1", 1, 10, 0xE6D2, "A\xE6\xD2", 3},
      {1, "AB", 2, 3, 'C', "ABC", 3},                  // appended at the end with 1 free byte
      {1, "AB", 2, 3, 0xE5D1, "AB", 2},                // two bytes at the end need 2
      {3, "AB", 1, 10, 'x', "AB", 1},                  // an unknown setting changes nothing
      {2, "AB", 1, 10, 0x4142, "AB", 1},               // no lead byte: not a character
      {2, "AB", 1, 10, 0xE5, "AB", 1},                 // a lone lead byte would swallow the next one
      {2, "AB", 1, 10, 0, "AB", 1},
  };
  for (const Case& c : cases) {
    g_setup_record[SETUP_INSERT] = static_cast<uint8_t>(c.insert);
    Buf b(c.text);
    EXPECT_EQ(input_put_char(c.cursor, b.b, c.capacity, c.code), c.want_cursor) << c.insert << " " << c.text;
    EXPECT_EQ(b.str(), c.want) << c.insert << " " << c.text << " code " << std::hex << c.code;
  }
}

TEST_F(EditBuffer, PasteInBothModes) {
  Buf b("AB");
  int cursor = 1;
  EXPECT_EQ(input_paste_clip(5, "x\xE5\xD1y", 4, 0, b.b, &cursor), 0);
  EXPECT_EQ(b.str(), "Ax\xE5\xD1" "B");  // insert: the 'y' did not fit the 5 bytes
  EXPECT_EQ(cursor, 4);

  overwrite();
  Buf o("ABCD");
  cursor = 1;
  EXPECT_EQ(input_paste_clip(10, "\xE5\xD1z", 3, 0, o.b, &cursor), 0);
  EXPECT_EQ(o.str(), "A\xE5\xD1zD");  // two bytes over B (tail moved), z over C
  EXPECT_EQ(cursor, 4);
  Buf full("ABC");
  cursor = 2;
  input_paste_clip(3, "xyz", 3, 0, full.b, &cursor);
  EXPECT_EQ(full.str(), "ABx");  // room ran out after one byte at the end
  EXPECT_EQ(cursor, 3);
  Buf empty("AB");
  cursor = 0;
  input_paste_clip(10, "", 0, 1, empty.b, &cursor);
  EXPECT_EQ(empty.str(), "AB");
}

// Xmin (7F 00) ends in a 0: a pasted text holding it goes in whole, and a
// 0 where a token starts ends it.
TEST_F(EditBuffer, PasteKeepsXminWhole) {
  using namespace std::string_literals;
  const struct {
    std::string clip, want;
  } cases[] = {
      {"\x7F\x00+X1"s, "7\x7F\x00+X1"s},
      {"X\x7F\x00"s, "7X\x7F\x00"s},
      {"\x7F\x00\x7F\x01\x7F\x00"s, "7\x7F\x00\x7F\x01\x7F\x00"s},
      {"1\x00\x32\x33"s, "71"s},
  };
  for (const auto& c : cases) {
    Buf b("7");
    int cursor = 1;
    input_paste_clip(20, c.clip.data(), static_cast<int>(c.clip.size()), 0, b.b, &cursor);
    EXPECT_EQ(b.str(), c.want);
    EXPECT_EQ(cursor, static_cast<int>(c.want.size()));
  }
}

TEST_F(EditBuffer, ExpressionKeys) {
  for (unsigned c : {unsigned('A'), unsigned('Z'), unsigned('0'), 0x90u, 0x7F50u, 0x81u, 0xD0u, 0x0Fu})
    EXPECT_TRUE(input_is_expr_key(c)) << c;
  for (unsigned c : {unsigned('a'), unsigned('+'), 0x0Eu, 0xC0u, 0x7F51u, 30004u}) EXPECT_FALSE(input_is_expr_key(c)) << c;
}
}  // namespace
