// The colour list, the style lists and the unit conversion popup driven by
// queued keys: choices, cancels, disabled items, and the screen given back.
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/colour_style/colour_tables.h"
#include "firmware/dialogs/unit_popup/unit_popup.h"
#include "firmware/kernel/kern_state.h"
#include "tests/popup/popup_fixture.h"

namespace {
class ChooserPopup : public PopupTest {
 protected:
  // The work area only: the status bar above may be redrawn by the key wait.
  static std::vector<uint8_t> snapshot() {
    return {g_video_memory + kWorkTop * kScreenWidth * 2, g_video_memory + kVideoMemorySize};
  }
};

TEST_F(ChooserPopup, ColourListMoves) {
  struct {
    int list;  // 8 plain, 9 masked eight, 10 ten items
    uint32_t mask;
    uint8_t start;
    std::initializer_list<Key> keys;
    int want;
  } cases[] = {
      {8, 0, 5, {ctrl(KEY_RIGHT), ctrl(KEY_EXE)}, 7},  // Magenta -> White
      {8, 0, 7, {ctrl(KEY_RIGHT), ctrl(KEY_EXE)}, 0},  // White -> Black
      {8, 0, 0, {ctrl(KEY_LEFT), ctrl(KEY_EXE)}, 7},   // Black -> White
      {8, 0, 0, {ctrl(KEY_UP), ctrl(KEY_EXE)}, 7},     // wraps
      {8, 0, 2, {ctrl(KEY_LEFT), ctrl(KEY_EXE)}, 0},   // Green (right column, row 1) -> Black
      {8, 0, 3, {ctrl(KEY_RIGHT), ctrl(KEY_RIGHT), ctrl(KEY_EXE)}, 6},  // Cyan -> Red (next row) -> Yellow
      {8, 0, 0, {ctrl(KEY_EXIT)}, 255},
      {8, 0, 0, {ctrl(KEY_AC)}, 255},
      {8, 0, 200, {ctrl(KEY_EXE)}, 0},                 // unknown start: item 0
      {8, 0, 0, {chr('6'), ctrl(KEY_EXE)}, 3},         // key 6 is Cyan
      {8, 0, 0, {chr('9'), ctrl(KEY_EXE)}, 0},         // no item 9: ignored
      {9, 2, 0, {ctrl(KEY_DOWN), ctrl(KEY_EXE)}, 4},   // Blue disabled: Red
      {9, 2, 0, {chr('2'), ctrl(KEY_EXE)}, 0},         // 2 ignored
      {9, 1, 0, {ctrl(KEY_EXE)}, 1},                   // disabled start moves like DOWN
      {10, 0, 0, {ctrl(KEY_XTHETAT)}, 254},
      {10, 0, 0, {chr('A')}, 254},
      {10, 0, 0, {chr('9')}, 253},
      {10, 0, 252, {ctrl(KEY_EXE)}, 0},                // mixed starts on item 0
      {10, 0, 2, {ctrl(KEY_RIGHT), ctrl(KEY_EXE)}, 254},  // Green (left column, row 5) -> Clear
  };
  for (auto& c : cases) {
    SetUp();
    pattern();
    auto before = snapshot();
    queue(c.keys);
    uint8_t got = c.list == 8    ? popup_colour_pick(c.start)
                  : c.list == 9  ? popup_colour_pick_masked(c.mask, c.start)
                                 : popup_colour_pick_auto(c.mask, c.start);
    EXPECT_EQ(got, c.want) << "list " << c.list << " start " << int(c.start);
    EXPECT_EQ(snapshot(), before) << "list " << c.list << " start " << int(c.start);
    EXPECT_EQ(popup_depth(), -1);
  }
}

TEST_F(ChooserPopup, ShiftStateIsPutBack) {
  setup_set_shift_state(4);
  queue({ctrl(KEY_EXIT)});
  popup_colour_pick(0);
  EXPECT_EQ(setup_shift_state(), 4);
}

TEST_F(ChooserPopup, StyleSettings) {
  struct {
    std::vector<StyleSettingItem> items;
    std::initializer_list<Key> keys;
    int result;
    std::vector<uint32_t> values;
  } cases[] = {
      {{{13, 2}}, {ctrl(KEY_EXE), ctrl(KEY_DOWN), ctrl(KEY_EXE), ctrl(KEY_EXIT)}, 1, {3}},
      {{{14, 3}}, {ctrl(KEY_EXE), ctrl(KEY_DOWN), ctrl(KEY_EXE), ctrl(KEY_EXIT)}, 1, {18}},
      {{{14, 2}}, {ctrl(KEY_EXE), chr('3'), ctrl(KEY_EXE), ctrl(KEY_EXIT)}, 1, {2}},  // 3 (Broken) ignored
      {{{15, 3}}, {ctrl(KEY_EXE), ctrl(KEY_EXIT), ctrl(KEY_EXIT)}, 0, {3}},
      {{{15, 3}}, {ctrl(KEY_EXE), chr('6'), ctrl(KEY_EXIT)}, 1, {6}},
      {{{15, 3}}, {ctrl(KEY_EXE), chr('6'), ctrl(KEY_AC)}, 0, {3}},  // AC: no change reported
      {{{1, 3}, {16, 0}}, {chr('2'), chr('2'), ctrl(KEY_QUIT)}, 1, {3, 1}},  // paint Lighter, leave
      {{{4, 3}}, {chr('1'), chr('5'), ctrl(KEY_EXIT)}, 1, {2}},  // key 5 is Green
      {{{7, 1}, {16, 1}}, {ctrl(KEY_DOWN), ctrl(KEY_EXE), ctrl(KEY_EXIT), ctrl(KEY_EXIT)}, 0, {1, 1}},
      {{{6, 1}}, {ctrl(KEY_EXE), chr('9'), ctrl(KEY_EXIT)}, 1, {253}},  // ten items: Auto
      {{{99, 1}}, {}, 0, {1}},                                          // unknown kind
  };
  for (auto& c : cases) {
    SetUp();
    pattern();
    auto before = snapshot();
    queue(c.keys);
    EXPECT_EQ(popup_style_settings(c.items.data(), static_cast<int>(c.items.size())), c.result);
    for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(c.items[i].value, c.values[i]) << i;
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(popup_depth(), -1);
  }
}

TEST_F(ChooserPopup, SettingsCountOutOfRange) {
  pattern();
  auto before = snapshot();
  std::vector<StyleSettingItem> six(6, StyleSettingItem{13, 2});
  EXPECT_EQ(popup_style_settings(six.data(), 6), 0);
  EXPECT_EQ(popup_style_settings(six.data(), 0), 0);
  EXPECT_EQ(snapshot(), before);
}

// Editor kind 5 greys Broken and Dot: on their rows every pixel whose x and
// y have the same parity is white.
TEST_F(ChooserPopup, PlainLineListGreysTwoRows) {
  ASSERT_EQ(popup_open(6), 1);
  int32_t value = 2;
  queue({ctrl(KEY_EXIT)});
  popup_line_style_pick(&value, EDIT_LINE_STYLE_PLAIN, 6, 0);  // drawn inside, left up
  EXPECT_EQ(value, 1);  // cancelled
  auto dark_same_parity = [&](int row) {
    int y = 29 + 24 * row, n = 0;
    for (int yy = y - 1; yy <= y + 17; ++yy)
      for (int x = 50; x <= 344; ++x)
        if (((x ^ yy) & 1) == 0 && at(x, yy) != 0xFFFF) ++n;
    return n;
  };
  EXPECT_GT(dark_same_parity(1), 0);
  EXPECT_EQ(dark_same_parity(2), 0);
  EXPECT_EQ(dark_same_parity(3), 0);
  EXPECT_GT(dark_same_parity(4), 0);
  popup_close();
}

TEST_F(ChooserPopup, UnitConversion) {
  g_kern_context = 1;  // an application runs: the popup gives the screen back
  g_kern_feature_byte = 1;
  g_unit_category = 31071;
  g_unit_tab = 1;
  struct {
    uint32_t category;
    std::initializer_list<Key> keys;
    int result;
    int32_t code;
  } cases[] = {
      {31074, {ctrl(KEY_RIGHT), ctrl(KEY_EXIT)}, 0, 0},
      {31074, {ctrl(KEY_EXE)}, 1, 0xE709},  // Time2 remembered
      {31071, {chr('A')}, 1, 0xE7EA},       // item A of Length1
      {31071, {chr('B'), ctrl(KEY_EXIT)}, 0, 0},
      {31071, {ctrl(KEY_F1 + 2)}, 0, 30011},
      {31071, {ctrl(KEY_QUIT)}, 0, 30029},
      {31071, {ctrl(KEY_UP), ctrl(KEY_EXE)}, 1, 0xE7EA},
      {31071, {ctrl(KEY_DOWN), ctrl(KEY_EXE)}, 1, 0xE7E4},
      {31071, {chr('U')}, 1, 0xE7B0},       // the ALPHA letter of key 1
      {31071, {chr('3')}, 1, 0xE7E2},
      {31075, {ctrl(KEY_RIGHT), ctrl(KEY_EXE)}, 1, 0xE70C},
      {31081, {ctrl(KEY_LEFT), ctrl(KEY_DOWN), ctrl(KEY_DOWN), ctrl(KEY_EXE)}, 1, 0xE7ED},
      {31072, {ctrl(KEY_LEFT), ctrl(KEY_EXE)}, 1, 0xE7C7},  // the other tab
      {31080, {}, 0, 0},                                    // no such category
  };
  for (const auto& c : cases) {
    pattern();
    auto before = snapshot();
    uint16_t lock = fkey_lock_get(), families = g_fkey_family_disable;
    queue(c.keys);
    int32_t code = -1;
    EXPECT_EQ(catalog_unit_convert(c.category, &code), c.result) << c.category;
    EXPECT_EQ(code, c.code) << c.category;
    EXPECT_EQ(snapshot(), before) << c.category;
    EXPECT_EQ(popup_depth(), -1);
    EXPECT_EQ(fkey_lock_get(), lock);
    EXPECT_EQ(g_fkey_family_disable, families);
    EXPECT_EQ(setup_shift_state(), 0);  // ALPHA was forced only while it was up
    key_flush();
  }
  g_kern_context = 0;
}

// In system code the screen is left to the screen below, which a queued
// redraw event (30102) asks to draw itself.
TEST_F(ChooserPopup, UnitConversionInSystemCodeQueuesARedraw) {
  g_kern_context = 0;
  queue({ctrl(KEY_EXIT)});
  int32_t code = -1;
  EXPECT_EQ(catalog_unit_convert(31071, &code), 0);
  auto events = key_queue_snapshot();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].code, 30102);
  EXPECT_EQ(events[0].column, -2);
}
}  // namespace
