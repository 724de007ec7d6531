// The conditional format screen's two entry lines driven by queued keys:
// the value entry's stored forms and refusals (the line staying open after
// the error box), ERROR and BLANK replacing the value, the 255-byte line,
// the expression entry's menus and its EXIT, empty EXE and GRAB.
#include <string>
#include <vector>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/sheetapp/condentry/cond_entry.h"
#include "host/core/key_queue.h"
#include "tests/sheetcalc/sheet_fixture.h"

namespace {
constexpr uint16_t kError = 0xF97B;
const std::u16string kPlus = u"\x89", kImaginary = u"\x7F50";

class ConditionEntry : public SheetCalc {
 protected:
  void SetUp() override {
    SheetCalc::SetUp();
    drain();  // and queued keys outlive the evaluator's polls
    fkey_reset_all();
  }
  void TearDown() override {
    g_key_playback = 0;
    key_flush();
  }
  // Drops the keys an entry left unread (the playback mark keeps them).
  static void drain() {
    g_key_playback = 0;
    key_flush();
    g_key_playback = 1;
  }
  // Characters and tokens as typed, then control keys.
  static void type(const std::u16string& codes) {
    for (char16_t c : codes) key_push_code(static_cast<uint16_t>(c), 1);
  }
  static void press(uint32_t key) { key_push_code(static_cast<uint16_t>(key), 2); }
  // The value entry of V1 on row 4 for A1 with `relation`; `value` in and out.
  static uint32_t value_entry(std::string* value, int relation, uint32_t first_key = 0) {
    char buf[kCondEntryBuffer] = {};
    value->copy(buf, kCondEntryCapacity);
    const uint32_t key = sheet_value_entry(4, buf, first_key, kCondLabelV1, relation, 2, cell(1, 1));
    *value = buf;
    return key;
  }
  static uint32_t expression_entry(std::string* expression, uint32_t first_key = 0, int picking = 0) {
    char buf[kCondEntryBuffer] = {};
    expression->copy(buf, kCondEntryCapacity);
    const uint32_t key = sheet_expression_entry(4, buf, first_key, picking);
    *expression = buf;
    return key;
  }
};

TEST_F(ConditionEntry, ValueEntryStoresOrRefuses) {
  string(2, 2, "\"AB");
  struct Case {
    const char* what;
    std::u16string typed;
    int relation;
    uint32_t first_key;
    std::vector<uint32_t> errors;
    uint32_t key;
    std::string stored;
  };
  // The screen passes the key that opened the line; the rest is typed.
  const Case cases[] = {
      {"a sum becomes its display text", kPlus + u"3", 3, '2', {}, KEY_EXE, "5"},
      {"a string cell with =", u"2", 3, 'B', {}, KEY_EXE, "\"AB\""},
      {"a string cell with >", u"2", 5, 'B', {62}, KEY_EXIT, "7"},
      {"a complex value", kPlus + u"2" + kImaginary, 3, '1', {67}, KEY_EXIT, "7"},
      {"without a first key the old value is edited", u"1", 3, 0, {}, KEY_EXE, "71"},
  };
  for (const Case& c : cases) {
    shown_errors().clear();
    drain();
    type(c.typed);
    press(KEY_EXE);
    // After an error box the line stays open: EXIT then keeps the old value.
    press(KEY_EXIT);
    std::string value = "7";
    EXPECT_EQ(value_entry(&value, c.relation, c.first_key), c.key) << c.what;
    EXPECT_EQ(value, c.stored) << c.what;
    EXPECT_EQ(shown_errors(), c.errors) << c.what;
  }
}

TEST_F(ConditionEntry, ErrorAndBlankReplaceTheValue) {
  // Typed on the line, ERROR ends the entry at once.
  type(u"12");
  type(std::u16string(1, static_cast<char16_t>(kError)));
  std::string value = "3";
  EXPECT_EQ(value_entry(&value, 3), KEY_EXE);
  EXPECT_EQ(value, "\xF9\x7B");
  // A value that is BLANK is not edited: the line starts empty.
  drain();
  type(u"4");
  press(KEY_EXE);
  value = "\xF9\x7C";
  EXPECT_EQ(value_entry(&value, 3), KEY_EXE);
  EXPECT_EQ(value, "4");
  // EXE on an empty line stores the empty value.
  drain();
  press(KEY_AC);
  press(KEY_EXE);
  value = "3";
  EXPECT_EQ(value_entry(&value, 5), KEY_EXE);
  EXPECT_EQ(value, "");
}

TEST_F(ConditionEntry, LinesHoldAtMost255Bytes) {
  // 250 bytes there and ten more typed: the line takes five.
  type(std::u16string(10, u'8'));
  press(KEY_EXE);
  std::string expression(250, '7');
  EXPECT_EQ(expression_entry(&expression), KEY_EXE);
  EXPECT_EQ(expression, std::string(250, '7') + "88888");
}

TEST_F(ConditionEntry, ExpressionEntryKeysAndMenus) {
  const uint16_t families = g_fkey_family_disable;
  // TYPE then ERROR, CELL then Sum, RELATNL then ≠: menu tokens at the cursor.
  press(KEY_F1 + 1);
  press(KEY_F1 + 1);
  press(KEY_EXIT);
  press(KEY_F1 + 4);
  press(KEY_F1 + 4);
  press(KEY_EXIT);
  press(KEY_F1 + 5);
  press(KEY_F1 + 1);
  press(KEY_EXE);
  std::string expression = "old";
  EXPECT_EQ(expression_entry(&expression, 'A'), KEY_EXE);
  EXPECT_EQ(expression, "A\xF9\x7B\x7F\xE9\x11");
  EXPECT_EQ(g_fkey_family_disable, families);

  // EXIT keeps the old text; QUIT ends; an empty EXE empties it.
  struct Case {
    std::vector<uint32_t> keys;
    uint32_t key;
    std::string after;
  };
  const Case cases[] = {
      {{'1', KEY_EXIT}, KEY_EXIT, "A1>2"},
      {{'1', KEY_QUIT}, KEY_QUIT, "A1>2"},
      {{KEY_AC, KEY_EXE}, KEY_EXE, ""},
      // GRAB: the picker, left with EXIT, leaves the line as it was.
      {{kCondEntryGrab, KEY_EXIT, '3', KEY_EXE}, KEY_EXE, "A1>23"},
      // GRAB and EXE: the picker's cell goes in at the cursor.
      {{kCondEntryGrab, KEY_EXE, KEY_EXE}, KEY_EXE, "A1>2A1"},
  };
  for (const Case& c : cases) {
    drain();
    for (uint32_t k : c.keys) {
      if (k == kCondEntryGrab) {
        press(KEY_F1);
      } else {
        key_push_code(static_cast<uint16_t>(k), k < 256 ? 1 : 2);
      }
    }
    expression = "A1>2";
    EXPECT_EQ(expression_entry(&expression), c.key);
    EXPECT_EQ(expression, c.after);
  }
  // Opened by GRAB on the screen, the entry starts in the picker.
  drain();
  press(KEY_EXE);
  press(KEY_EXE);
  expression = "B1";
  EXPECT_EQ(expression_entry(&expression, 0, 1), KEY_EXE);
  EXPECT_EQ(expression, "B1A1");
}
}  // namespace
