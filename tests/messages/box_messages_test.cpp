// Every message that a box or popup shows, in each of the eight languages,
// drawn where its box draws it: no ink on the frame or beyond it. The lists
// name the boxes; a new box adds its messages here.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "firmware/dialogs/colour_style/style_rows.h"
#include "firmware/dialogs/errbox/error_table.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"

namespace {
// Every popup frame spans x 27..357; its text may use x 35..349, inside the
// frame's inner line. The warning box's white panel is x 18..364.
constexpr int kPopupInsideLeft = 35, kPopupInsideRight = 349;
constexpr int kWarningInsideLeft = 18, kWarningInsideRight = 364;

using Draw = std::function<void(int32_t)>;
using Frame = std::function<void()>;

struct BoxGroup {
  const char* box;
  Frame frame;
  Draw draw;
  std::vector<int32_t> numbers;
  int left, right;  // the x range the text may ink
};

void popup_frame() { popup_draw_frame(kPopupLeft, 9, kPopupRight, 177); }
void warning_frame() { popup_warning_frame(11, 13, 372, 177); }

Draw popup_column(int column) {
  return [column](int32_t n) { msg_print_popup(6, column, 1, n); };
}
// The warning box prints at x 21 and cuts at x 359, where its padding
// blanks end; drawn uncut here without them, so that a cut word shows.
void warning_line(int32_t n) {
  MsgText t;
  if (!msg_get(n, &t)) return;
  for (size_t end = std::strlen(t.text); end > 0 && t.text[end - 1] == ' ';) t.text[--end] = 0;
  msg_draw_text_xy(&t, 21, 48);
}
// The SETUP number prompts end before the number typed after them.
void setup_prompt(int32_t n) {
  MsgText t;
  if (msg_get(n, &t)) msg_draw_text_right_row5(&t, 16);
}
// The capture dialog's prompt ends at x 288, where its number begins.
void capture_prompt(int32_t n) { msg_print_xy(0, 96, n, 0, 0, 288 - msg_text_width(n, 0x100)); }

// A row of the colour list or a style popup: "1:" in bold, then the name.
void colour_item(int32_t n) {
  int end = font_print_medium_bold(50, 29, "1:", 0, 0, 7, nullptr);
  msg_print_medium(end, n, 29, 0, 7);
}
void style_row(int32_t n) { popup_style_row_draw(0, static_cast<uint32_t>(n), 29); }
void style_prompt(int32_t n) { msg_print_medium(35, n, 149, 0, 7); }

std::vector<int32_t> error_lines() {
  std::vector<int32_t> out = {2, 148, 149, 150, 151};  // the prompt; "Can't Solve!"'s own box
  for (const ErrorMessageEntry& e : kErrorMessages)
    for (uint32_t n : e.line) out.push_back(static_cast<int32_t>(n));
  return out;
}

std::vector<BoxGroup> groups() {
  const int L = kPopupInsideLeft, R = kPopupInsideRight;
  return {
      {"error boxes", popup_frame, popup_column(1), error_lines(), L, R},
      {"questions and notices",
       popup_frame,
       popup_column(1),
       {3,    4,    5,    10,   19,   20,   36,   37,   38,   39,   249,  250,  251,  252,  321,  322, 371,
        372,  373,  438,  439,  440,  463,  464,  465,  466,  467,  468,  469,  508,  509,  510,  514, 515,
        523,  546,  547,  674,  675,  676,  677,  678,  704,  705,  706,  720,  721,  722,  723,  724, 725,
        1069, 1116, 1763, 1764, 1765, 1833, 1834, 1835, 1836, 1837, 1838, 1839, 1840, 1908, 3134, 3135},
       L,
       R},
      {"system reset and format",
       popup_frame,
       popup_column(1),
       {341, 342, 344, 346, 347, 528, 532, 729, 730, 897, 898, 899, 900},
       L,
       R},
      {"examination mode",
       popup_frame,
       popup_column(1),
       {2270, 2361, 2362, 2363, 2364, 2365, 2366, 2367, 2368, 2374, 2375, 2381, 2382},
       L,
       R},
      {"script editor and Python", popup_frame, popup_column(1), {630, 631, 691, 692, 693, 3142, 3143, 3144}, L, R},
      // "Line Number:" ends where the digits begin, at x 252.
      {"Go To line", popup_frame, popup_column(1), {3138}, L, 251},
      {"program list, indented", popup_frame, popup_column(2), {1904, 1905, 1983}, L, R},
      {"colour command panel", popup_frame, popup_column(3), {946, 947}, L, R},
      {"SETUP number prompts", popup_frame, setup_prompt, {1070, 1115, 1576, 1577}, L, R},
      {"capture prompt", popup_frame, capture_prompt, {954}, L, R},
      // Colour names end before their swatch (x 161), style names before
      // the ":" of their value (x 259) or their sample (x 272).
      {"colour lists", popup_frame, colour_item, {928, 929, 930, 931, 932, 933, 934, 935, 936, 937}, L, 158},
      {"style settings", popup_frame, style_row, {940, 941, 942, 943, 944, 945}, L, 258},
      {"style lists",
       popup_frame,
       style_row,
       {938, 939, 948, 949, 950, 951, 952, 953, 1047, 1048, 1049, 1050, 1051},
       L,
       270},
      {"style prompt", popup_frame, style_prompt, {2013}, L, R},
      {"warning boxes",
       warning_frame,
       warning_line,
       {2, 807, 808, 894, 895, 896, 1769, 1770, 1771, 1772, 2175},
       kWarningInsideLeft,
       kWarningInsideRight},
  };
}

std::vector<uint8_t> screen() { return std::vector<uint8_t>(g_video_memory, g_video_memory + kVideoMemorySize); }

// The leftmost and rightmost x where `now` differs from `was` (-1 when none).
std::pair<int, int> changed_columns(const std::vector<uint8_t>& was, const std::vector<uint8_t>& now) {
  int lo = -1, hi = -1;
  for (size_t i = 0; i < was.size(); i += 2) {
    if (was[i] == now[i] && was[i + 1] == now[i + 1]) continue;
    int x = static_cast<int>(i / 2 % kScreenWidth);
    if (lo < 0 || x < lo) lo = x;
    if (x > hi) hi = x;
  }
  return {lo, hi};
}

// One case a language, each well within a test's time under the sanitizers.
class BoxMessagesIn : public ::testing::TestWithParam<int> {};

TEST_P(BoxMessagesIn, FitTheirFrames) {
  const int language = GetParam();
  ASSERT_TRUE(calc_memory_create());
  std::string misfits;
  int drawn = 0;
  for (const BoxGroup& g : groups()) {
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    g.frame();
    const std::vector<uint8_t> frame = screen();
    msg_set_language(language);
    for (int32_t n : g.numbers) {
      std::memcpy(g_video_memory, frame.data(), frame.size());
      g.draw(n);
      ++drawn;
      auto [lo, hi] = changed_columns(frame, screen());
      if (lo < 0 || (lo >= g.left && hi <= g.right)) continue;
      MsgText t;
      msg_get(n, &t);
      misfits += std::string(g.box) + ": language " + std::to_string(language) + " message " + std::to_string(n) +
                 " \"" + t.text + "\" inks x " + std::to_string(lo) + ".." + std::to_string(hi) + "\n";
    }
  }
  msg_set_language(0);
  font_clear_fetchers();
  EXPECT_GT(drawn, 300);
  EXPECT_EQ(misfits, "");
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, BoxMessagesIn, ::testing::Range(0, 8));
}  // namespace
