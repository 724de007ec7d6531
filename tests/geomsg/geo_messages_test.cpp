// Geometry's message lookup by language and number, its tables' headers,
// the message box (layout, closing keys, bad counts, a full popup stack, the
// status word) and the two status-line services.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_state.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/key_queue.h"
#include "host/headless/driver/key_names.h"
#include "platform/clock.h"
#include "tests/support/text_sink.h"

namespace {
// Names of the keys still to be typed, front first. feed_key takes one name per key wait, so what
// is left after a box closes tells a test which keys the box never read.
std::deque<std::string> g_keys;
TextSink g_sink;

// Runs as the wait hook: each time the code under test waits for a key, one name is popped and its
// matrix position is posted. An empty queue throws, since the box would otherwise wait with no key
// coming; the exception ends the test as a failure.
void feed_key() {
  if (g_keys.empty()) throw std::runtime_error("the box waits for more keys");
  const std::string name = g_keys.front();
  g_keys.pop_front();
  int32_t column = 0, row = 0;
  if (!key_name_position(name, &column, &row)) throw std::runtime_error("unknown key " + name);
  key_post_matrix(column, row, 0, 0);
}

// Looks a text up through the global language, which stays changed after the call; TearDown puts
// language 0 back. The result is a std::string of its own, so two lookups in different languages
// can be compared in one expression.
std::string text_of(int32_t language, int32_t n, uint16_t* code_page = nullptr) {
  g_msg_language = language;
  MsgText t;
  geo_msg_text(n, &t);
  if (code_page) *code_page = t.code_page;
  return t.text;
}

// Operation 2 reads the status word and needs no pointers; operation 3 in set_status_word stores
// one.
uint32_t status_word() { return disp_status_state(2, 0, nullptr, nullptr); }
void set_status_word(uint32_t word) {
  uint8_t c1 = 7, c2 = 7;
  disp_status_state(3, word, &c1, &c2);
}

class GeoMessages : public ::testing::Test {
 protected:
  // The calculator memory has to exist before video memory is filled and the setup is reset. The
  // 0xFF fill gives each test a known screen, so a test can prove that nothing was drawn.
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    setup_reset();
    host_set_sink(&g_sink);
    key_set_wait_hooks(feed_key, nullptr);
    key_flush();
    fkey_reset_all();
    popup_stack_reset();
    msg_set_language(0);
    g_keys.clear();
    g_sink.clear();
  }
  // The hook and the sink belong to this file's globals, so both are taken out before the next
  // test; a leftover feed_key would throw at the first wait of a test that queues no keys.
  void TearDown() override {
    key_set_wait_hooks(nullptr, nullptr);
    host_set_sink(nullptr);
    key_flush();
    popup_stack_reset();
    msg_set_language(0);
  }
};

// The first field picks the source of a line's text, 1 in G and 0 in F, so one box can mix lines
// from both.
constexpr GeoMsgLine G(int32_t n) { return GeoMsgLine{1, n}; }
constexpr GeoMsgLine F(int32_t n) { return GeoMsgLine{0, n}; }
}  // namespace

TEST_F(GeoMessages, LookupByLanguageWithTheEnglishFallbackInsideTheRangeOnly) {
  struct Case {
    int32_t language, n;
    const char* text;
    uint16_t code_page;
  } cases[] = {
      {0, 2, "   Press:[EXIT]  ", 0},
      {0, 254, "\xE6\x91YES", 0},
      {0, 25, "", 0},  // null in every table
      {0, 378, "", 0},
      {0, 383, "", 0},
      {0, -1, "", 0},
      {9, 2, "   Press:[EXIT]  ", 0},  // any other index is English
      {-7, 382, "Fix", 0},
      {-1, 2, "", 0},                  // no language: no table at all
      {8, 2, "   Press:[EXIT]  ", 0},  // Japanese has no 2: English's text and code page
      {8, 369, "", 932},               // an empty text, not a null one
      {7, 382, "", 0},                 // beyond the Russian table: no fallback
      {7, 383, "", 0},
      {3, -1, "", 0},
  };
  // The range is that of the chosen language's own table and is tested before the fallback. Number
  // 382 shows it: index -7 counts as English and gives "Fix", while Russian ends at 381 and gives
  // an empty text although English has one. A null entry inside the range takes both text and code
  // page from English, so language 8 reports 0 for number 2 but 932 for number 369.
  for (const Case& c : cases) {
    uint16_t cp = 0xFFFF;
    EXPECT_EQ(text_of(c.language, c.n, &cp), c.text) << c.language << "/" << c.n;
    EXPECT_EQ(cp, c.code_page) << c.language << "/" << c.n;
  }
  uint16_t cp = 0;
  EXPECT_NE(text_of(5, 0, &cp), "");
  EXPECT_EQ(cp, 936u);
  // Texts come back as raw bytes in the code page reported with them, so the expected value is
  // spelled in bytes and not in readable characters.
  EXPECT_EQ(text_of(8, 0, &cp), "\x93\xfa\x96\x7b\x8c\xea");
  EXPECT_EQ(cp, 932u);
  // The loop stops at 7 because language 8 has no text 2 of its own: it would get the English one
  // and compare equal.
  for (int32_t language = 1; language <= 7; ++language)
    EXPECT_NE(text_of(language, 2, &cp), text_of(0, 2)) << "language " << language << " has its own texts";
}

TEST_F(GeoMessages, TableHeadersKeepTheFirmwareLayout) {
  for (int i = 0; i < kGeoMsgTableCount; ++i) {
    const MsgTableHeader& h = kGeoMsgTables[i].header;
    EXPECT_STREQ(h.model, "KV318") << i;
    EXPECT_EQ(h.first, 0) << i;
    // Russian is one entry shorter than the others, which is why the lookup test finds nothing for
    // language 7 and number 382.
    EXPECT_EQ(h.last, i == GEO_MSG_RUSSIAN ? 381 : 382) << i;
    EXPECT_EQ(h.version, i == GEO_MSG_SPANISH ? 0x0103 : i == GEO_MSG_JAPANESE ? 0x0104 : 0x0102) << i;
    EXPECT_EQ(h.code_page, i == GEO_MSG_CHINESE ? 936 : i == GEO_MSG_JAPANESE ? 932 : 0) << i;
  }
  // Index -1 means no table at all, while an index past the last language gets the English one. A
  // caller must therefore expect null for -1.
  EXPECT_EQ(geo_msg_table(-1), nullptr);
  EXPECT_EQ(geo_msg_table(8), &kGeoMsgTables[GEO_MSG_JAPANESE]);
  EXPECT_EQ(geo_msg_table(1000), &kGeoMsgTables[GEO_MSG_ENGLISH]);
}

// The first line of a box stands on text row 4, 3, 2 or 1 (counted from 1)
// by its count; the seven-line box keeps the pitch of the six-line one.
TEST_F(GeoMessages, BoxRowsStartByCount) {
  struct Case {
    int count;
    int first_y;  // screen y of the first line
  } cases[] = {{1, 96}, {2, 72}, {3, 72}, {4, 48}, {5, 48}, {6, 48}, {7, 48}};
  const GeoMsgLine lines[7] = {G(264), G(265), G(267), G(268), G(271), G(273), G(277)};
  for (const Case& c : cases) {
    g_sink.clear();
    g_keys = {"EXIT"};
    EXPECT_EQ(geo_msg_box(lines, c.count, 0), uint32_t{KEY_EXIT});
    // An assertion, not an expectation, because the loop below indexes ys up to the count and must
    // not run past a shorter list.
    ASSERT_EQ(g_sink.ys.size(), static_cast<size_t>(c.count)) << c.count;
    // Lines stand 24 pixels apart: a box of three draws at 72, 96 and 120, a box of seven from 48
    // down to 192.
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(g_sink.ys[i], c.first_y + 24 * i) << c.count << " line " << i;
  }
}

TEST_F(GeoMessages, BoxMixesSourcesAndLeavesNegativeLinesEmpty) {
  const GeoMsgLine lines[4] = {G(267), G(268), G(-1), F(2)};
  g_keys = {"EXIT"};
  geo_msg_box(lines, 4, 0);
  ASSERT_EQ(g_sink.texts.size(), 3u);
  EXPECT_EQ(g_sink.texts[0], "Too Many");
  EXPECT_EQ(g_sink.texts[1], "     Trace Points");
  EXPECT_EQ(g_sink.texts[2], "   Press:[EXIT]");
  // The negative line draws nothing but still takes its row. F(2) is the third text drawn yet the
  // fourth line, so it stands at 48 + 3 * 24 = 120.
  EXPECT_EQ(g_sink.ys[2], 48 + 72);
}

TEST_F(GeoMessages, ClosingKeysAndHeldArrows) {
  const GeoMsgLine line[1] = {G(261)};
  struct Case {
    uint32_t hold;
    std::deque<std::string> keys;
    uint32_t closed_by;
  } cases[] = {
      {0, {"EXE", "F1", "7", "LEFT"}, KEY_LEFT},
      {0, {"RIGHT"}, KEY_RIGHT},
      {0, {"AC"}, KEY_AC},
      {1, {"LEFT", "RIGHT", "EXE", "EXIT"}, KEY_EXIT},
      {1, {"UP", "SHIFT", "EXIT"}, KEY_QUIT},
  };
  // With hold 0 the first arrow, LEFT or RIGHT, closes the box, and EXE, F1 and 7 are read and
  // dropped. With hold 1 the arrows are dropped too, and the box waits for EXIT, or for SHIFT and
  // EXIT, which arrive as KEY_QUIT. The check for an empty queue proves that no earlier key closed
  // the box.
  for (const Case& c : cases) {
    g_keys = c.keys;
    EXPECT_EQ(geo_msg_box(line, 1, c.hold), c.closed_by) << c.keys.front();
    EXPECT_TRUE(g_keys.empty()) << "every key read, " << c.keys.front();
  }
}

TEST_F(GeoMessages, BadCountReturnsExeAndDrawsNothing) {
  const GeoMsgLine lines[8] = {G(2), G(2), G(2), G(2), G(2), G(2), G(2), G(2)};
  // No keys are queued here, so a box that opened and waited would throw in feed_key. The array
  // really has eight lines: a count of 8 is refused by the limit of seven, not for want of data.
  for (int count : {0, -1, 8, 1000}) {
    EXPECT_EQ(geo_msg_box(lines, count, 0), uint32_t{KEY_EXE}) << count;
  }
  EXPECT_TRUE(g_sink.texts.empty());
  // Compares with the 0xFF fill from SetUp and stops at the first changed byte, which avoids one
  // failure message per byte.
  for (uint32_t i = 0; i < kVideoMemorySize; ++i)
    if (g_video_memory[i] != 0xFF) FAIL() << "byte " << i << " changed";
}

TEST_F(GeoMessages, FullPopupStackCostsTheFrameOnly) {
  // Takes every popup level, so the box can't save the area under it. It must still draw its text,
  // wait and return the closing key.
  for (int i = 0; i < kPopupLevels; ++i) ASSERT_EQ(popup_save_area(27, 9 + i, 357, 100), 1);
  ASSERT_EQ(popup_save_area(27, 9, 357, 100), 0) << "the stack is full";
  const GeoMsgLine line[1] = {G(277)};
  g_keys = {"EXIT"};
  EXPECT_EQ(geo_msg_box(line, 1, 0), uint32_t{KEY_EXIT});
  EXPECT_TRUE(g_sink.saw("Too Many Objects!"));
  // The box popped the top level: one more fits again, and no more.
  EXPECT_EQ(popup_save_area(27, 9, 357, 100), 1);
  EXPECT_EQ(popup_save_area(27, 9, 357, 100), 0);
}

TEST_F(GeoMessages, StatusWordIs19WhileUpAndComesBack) {
  struct Case {
    uint32_t before;
    uint32_t during;
  } cases[] = {{259, 19}, {3, 3}, {19, 19}, {0, 19}};
  // Static because the wait hook is a plain function pointer: only a lambda without captures
  // converts to one, and such a lambda can still reach a static.
  static uint32_t seen = 0;
  for (const Case& c : cases) {
    set_status_word(c.before);
    g_sbar_dirty = 0;
    // The word is read inside the key wait, the one moment when the box is surely up, and before
    // the key that closes it is posted. A word of 3 stays as it is during the box, while 259 and 0
    // become 19.
    key_set_wait_hooks(
        [] {
          seen = status_word();
          feed_key();
        },
        nullptr);
    g_keys = {"EXIT"};
    const GeoMsgLine line[1] = {G(2)};
    geo_msg_box(line, 1, 0);
    EXPECT_EQ(seen, c.during) << c.before;
    EXPECT_EQ(status_word(), c.before) << c.before;
  }
}

TEST_F(GeoMessages, ErrorBoxWrapsTheStatusWordToo) {
  static uint32_t seen = 0;
  set_status_word(259);
  key_set_wait_hooks(
      [] {
        seen = status_word();
        feed_key();
      },
      nullptr);
  g_keys = {"EXIT"};
  // The error box is another way in, so the same rule is checked again: 19 while it waits and the
  // former word afterwards.
  geo_error_box(6);
  EXPECT_EQ(seen, 19u);
  EXPECT_EQ(status_word(), 259u);
}

TEST_F(GeoMessages, StatusTitleAndIcon) {
  geo_status_title("Geometry", 12);
  uint32_t words[3] = {};
  EXPECT_STREQ(disp_status_title(1, nullptr, words), "Geometry");
  // The first word holds 1 in its low half and the second argument in its high half: 12 << 16 | 1
  // is 786433.
  EXPECT_EQ(words[0], 1u | 12u << 16);
  EXPECT_EQ(words[2] & 0xFFFF, 0x700u);
  EXPECT_EQ(g_sbar_dirty, 1u);

  // Static storage, because the status bar keeps the pointer and not a copy, as the bitmap check
  // below shows.
  static const uint8_t kIcon[4 * 22] = {};
  geo_status_icon(kIcon, 8, 10);
  EXPECT_STREQ(disp_status_title(1, nullptr, words), "") << "the icon clears the title";
  EXPECT_EQ(g_sbar_app_icons[0].bitmap, kIcon);
  EXPECT_EQ(g_sbar_app_icons[0].height, 22);
  EXPECT_EQ(g_sbar_app_icons[0].placement, 2);
  EXPECT_EQ(g_sbar_app_icons[0].offset, 10);
  geo_status_title("Again", 0);
  geo_status_icon(kIcon, 8, 10);
  EXPECT_STREQ(disp_status_title(1, nullptr, words), "Again") << "the same icon changes nothing";

  // An empty title also takes the application icon away, so the bitmap pointer goes back to null.
  geo_status_title("", 0);
  EXPECT_STREQ(disp_status_title(1, nullptr, words), "");
  EXPECT_EQ(g_sbar_app_icons[0].bitmap, nullptr);
}
