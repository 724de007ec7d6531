// The command titles drawn over the graph and the command hints of the
// status line, one table row per command.
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/messages/msg_draw.h"

namespace {
struct Title {
  uint32_t code;
  int32_t message;
};
constexpr Title kTitles[] = {
    {30200, 1949}, {300, 1949},   {30202, 1950}, {30203, 1951}, {30208, 1952}, {30221, 1961}, {30222, 1962},
    {30223, 1963}, {30224, 1964}, {30225, 1964}, {30226, 1969}, {355, 1969},   {30227, 1970}, {30228, 1971},
    {30229, 1972}, {30230, 1973}, {30231, 1965}, {30232, 1966}, {30233, 1967}, {30234, 1968}, {301, 1968},
    {30240, 1092}, {30241, 1093}, {30242, 1094}, {30243, 1095}, {30255, 1095}, {30244, 1097}, {30245, 1098},
    {30246, 1099}, {30247, 2027}, {30248, 1102}, {30249, 1105}, {30250, 1104}, {30251, 1103}, {30252, 1106},
    {30253, 1110}, {30254, 1096}, {30256, 1107}, {30257, 1108}, {30258, 1109}, {30259, 1134}, {30262, 1953},
    {30263, 1954}, {30264, 2258}, {30265, 1113}, {30101, 1612}, {302, 2027},   {346, 2027},   {356, 1961},
    {357, 1962},
};

// A hint: the message without and with the phase flag set (0 none).
struct Hint {
  uint32_t first, last;
  int32_t plain, flagged;
};
constexpr Hint kHints[] = {
    {300, 300, 1915, 1915},     {301, 301, 1923, 1923},     {302, 302, 1926, 1926},     {303, 303, 2145, 2145},
    {346, 346, 1927, 1927},     {355, 355, 1925, 1925},     {30200, 30200, 1914, 1914}, {30202, 30203, 1916, 1916},
    {30208, 30208, 1916, 1916}, {30210, 30210, 1913, 1913}, {30248, 30248, 1913, 1913}, {30251, 30251, 1913, 1913},
    {30254, 30256, 1913, 1913}, {30211, 30211, 2146, 2146}, {30221, 30222, 1917, 1917}, {30227, 30228, 1917, 1917},
    {30224, 30225, 1918, 1918}, {30226, 30226, 1924, 1924}, {30229, 30229, 1922, 1923}, {30231, 30231, 1919, 1919},
    {30232, 30232, 1920, 1920}, {30233, 30233, 1921, 1921}, {30234, 30234, 1922, 1922}, {30240, 30246, 1913, 2145},
    {30259, 30259, 1805, 1806}, {30262, 30264, 1926, 1927}, {30265, 30265, 1959, 1960},
};
constexpr int32_t kHintShowCoordinates = 1913;
constexpr uint8_t kHintBackground = 15;  // the title store's word 3840

constexpr int kTitleRight = 379, kSketchTitleY = 126, kTitleY = 150;
constexpr int kMediumFont = 0x200, kOutlinedMode = 0x8011;
constexpr int kBlack = 0, kWhite = 7;

bool sketch_title(uint32_t c) { return c == 301 || (c >= 355 && c <= 357) || (c >= 30221 && c <= 30234); }
}  // namespace

int32_t gscr_command_title(uint32_t command) {
  for (const Title& t : kTitles)
    if (t.code == command) return t.message;
  return 0;
}

int gscr_show_command_title(uint32_t command, const GraphScreen* screen) {
  const int32_t message = gscr_command_title(command);
  if (!message) return 0;
  if (sketch_title(command) && gscr_arrangement(screen) >= 2) return 1;
  const int width = msg_text_width(message, kMediumFont);
  const int y = sketch_title(command) ? kSketchTitleY : kTitleY;
  msg_print_medium_mode(kTitleRight - width, message, y, kOutlinedMode, kBlack, kWhite);
  return 1;
}

int32_t gscr_hint_message(int flag, uint32_t command) {
  if (command == 30101) return flag == 1 ? 1928 : flag == 2 ? 1929 : 1912;
  for (const Hint& h : kHints)
    if (command >= h.first && command <= h.last) return flag ? h.flagged : h.plain;
  return 0;
}

int gscr_show_hint(int flag, uint32_t command) {
  const int32_t message = gscr_hint_message(flag, command);
  if (!message) return 0;
  if (message == kHintShowCoordinates && kern_is_current_app("@PICTPLT")) return 0;
  sbar_set_title_message(static_cast<uint32_t>(message), kHintBackground);
  sbar_mark_dirty();
  return 1;
}
