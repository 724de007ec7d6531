// The notebook driven by keys in process, as a user drives it: "TEXT1"
// opened by the Notes entry, keys delivered at its key waits, the strips'
// texts and the clipboard read back once the keys are used up.
#include <deque>
#include <sstream>
#include <stdexcept>

#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/noterra/app/notr_app.h"
#include "firmware/noterra/state/notr_text_length.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "host/core/key_queue.h"
#include "host/headless/driver/key_names.h"
#include "platform/clock.h"
#include "tests/noterra/notr_keys.h"

namespace {
std::deque<std::string> g_keys;

struct OutOfKeys {};

// One key a wait: a key name, CODE:N (a command code of the menus) or
// T:XXXX (a typed character or token, hex).
void feed_key() {
  if (g_keys.empty()) throw OutOfKeys{};
  const std::string word = g_keys.front();
  g_keys.pop_front();
  if (word.rfind("CODE:", 0) == 0) {
    key_push_code(static_cast<uint16_t>(std::stoul(word.substr(5))), 0);
    return;
  }
  if (word.rfind("T:", 0) == 0) {
    key_push_code(static_cast<uint16_t>(std::stoul(word.substr(2), nullptr, 16)), 1);
    return;
  }
  int32_t column = 0, row = 0;
  if (!key_name_position(word, &column, &row)) throw std::runtime_error("unknown key " + word);
  key_post_matrix(column, row, 0, 0);
}
}  // namespace

void NotrKeys::SetUp() {
  NotrFixture::SetUp();
  // On the virtual clock a key wait does not pause for the real one.
  plat_clock_set_mode(ClockMode::Virtual);
  msg_set_language(0);
  for (int16_t i = 0; i < static_cast<int16_t>(kSetupSize); ++i) g_setup_record[i] = setup_default_byte(i);
  g_key_playback = 0;
  key_flush();
  key_set_wait_hooks(feed_key, nullptr);
}

void NotrKeys::TearDown() {
  key_set_wait_hooks(nullptr, nullptr);
  plat_clock_set_mode(ClockMode::Real);
  g_keys.clear();
  key_flush();
}

NotrKeys::Result NotrKeys::press(const std::string& keys) {
  var_reset_all();
  mm_create_folder("@NOTR", nullptr);
  mm_create_folder("@ROVUV", nullptr);
  g_notr_state = {};
  key_flush();
  g_keys.clear();
  std::istringstream in(keys);
  for (std::string word; in >> word;) g_keys.push_back(word);
  try {
    notr_app_entry();
  } catch (const OutOfKeys&) {
  }
  Result out;
  for (int32_t n = 0; n < g_notr_state.strip_count; ++n) {
    // Whole: Xmin's second byte 0 does not end a text.
    const char* text = notr_strip_text(n);
    out.strips.emplace_back(text ? std::string(text, static_cast<size_t>(notr_text_length(text))) : "");
  }
  uint8_t clip[kPasteBufferSize] = {};
  const int32_t length = var_clip_raw_text(clip, sizeof clip);
  if (length >= 0)
    out.clip =
        std::string(1, static_cast<char>(var_clip_kind(nullptr))) + std::string(reinterpret_cast<char*>(clip), length);
  return out;
}

namespace {
using Texts = std::vector<std::string>;

struct Case {
  const char* keys;
  Texts strips;
};

void expect_cases(NotrKeys& t, const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(t.press(c.keys).strips, c.strips) << c.keys;
}

TEST_F(NotrKeys, DelOnATextStripTakesTheCharacterBeforeTheCursor) {
  expect_cases(*this, {
                          {"T:41 T:42 T:43 T:44 T:45 LEFT LEFT DEL", {"ABDE"}},
                          {"1 2 3 DEL", {"12"}},
                          {"1 2 3 EXE 4 5 UP 9 8 DEL", {"1293", "45"}},
                          {"1 2 EXE 4 5 6 DEL", {"12", "45"}},
                          // A clip mode left without a selection leaves no anchor behind.
                          {"SHIFT 8 EXIT 1 2 DEL", {"1"}},
                          {"1 2 SHIFT 8 EXIT DEL", {"1"}},
                          // After COPY the selection is no longer DEL's.
                          {"1 2 3 4 SHIFT 8 LEFT LEFT F1 DEL", {"134"}},
                          // Two-byte characters go whole.
                          {"1 T:7F54 T:E641 DEL DEL", {"1"}},
                          // Unchanged: the join, its undo, clip-mode DEL and DEL on a calculation line.
                          {"1 2 EXE 3 LEFT DEL", {"123"}},
                          {"1 2 EXE 3 LEFT DEL ALPHA DEL", {"12", "3"}},
                          {"1 2 3 SHIFT 8 LEFT LEFT DEL", {"1"}},
                          {"1 2 3 SHIFT 8 DEL", {"12"}},
                          {"1 2 3 SHIFT 8 LEFT RIGHT DEL 4", {"124"}},  // the anchor at the cursor
                          {"CODE:6 1 2 3 LEFT DEL", {"13"}},
                      });
}
// 1 over 2 as the fraction key leaves it.
const std::string kFraction =
    "\xBB\x1D\x1A"
    "1\x1B\x1A"
    "2\x1B\x1E";

TEST_F(NotrKeys, UndoGivesBackTheLineOfBeforeTheLastKeyAndTwiceRedoes) {
  expect_cases(*this, {
                          {"CODE:6 2 MUL 1 6 ALPHA DEL",
                           {"2\xA9"
                            "1"}},
                          {"CODE:6 2 MUL 1 6 ALPHA DEL ALPHA DEL",
                           {"2\xA9"
                            "16"}},
                          // CUT of the 2, then undo; twice.
                          {"CODE:6 2 MUL 1 6 LEFT LEFT LEFT SHIFT 8 LEFT F2 ALPHA DEL",
                           {"2\xA9"
                            "16"}},
                          {"CODE:6 2 MUL 1 6 LEFT LEFT LEFT SHIFT 8 LEFT F2 ALPHA DEL ALPHA DEL",
                           {"\xA9"
                            "16"}},
                          {"CODE:6 2 MUL 1 6 LEFT ALPHA DEL 3",
                           {"2\xA9"
                            "163"}},
                          {"CODE:6 1 2 SHIFT 8 LEFT F1 LEFT SHIFT 9 ALPHA DEL", {"12"}},
                          {"1 2 3 ALPHA DEL", {"12"}},
                          {"1 2 3 ALPHA DEL ALPHA DEL", {"123"}},
                          {"1 2 3 DEL ALPHA DEL", {"123"}},
                          {"1 2 3 EXE 4 5 UP 9 8 ALPHA DEL", {"1293", "45"}},
                          // Entered from another strip: undo keeps the strip's own line.
                          {"1 2 3 EXE 4 5 UP ALPHA DEL", {"123", "45"}},
                          // Undo after a split takes back a key typed since, not the split.
                          {"1 2 EXE 3 ALPHA DEL", {"12", ""}},
                          {"1 2 EXE ALPHA DEL", {"12"}},
                          // A 2-D text as without its last key.
                          {"1 FRAC 2 RIGHT 3 ALPHA DEL", {kFraction}},
                          {"1 FRAC 2 RIGHT 3 ALPHA DEL ALPHA DEL", {kFraction + "3"}},
                      });
}
TEST_F(NotrKeys, AKeyPastTheLastByteLeavesTheLine) {
  std::string ones;
  for (int k = 0; k < 260; ++k) ones += " 1";
  // Refused keys change nothing, and the undo that follows finds the line
  // as the refused key left it.
  for (const char* start : {"CODE:6", ""})
    EXPECT_EQ(press(start + ones + " ADD ALPHA DEL").strips, Texts({std::string(255, '1')})) << start;
}
}  // namespace
