// The command titles drawn over the graph and the command hints of the
// status line, one table row per command.
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/messages/msg_draw.h"
#include "registry/key_codes.h"

namespace {
struct Title {
  uint32_t code;
  int32_t message;
};
constexpr Title kTitles[] = {
    {KEY_ZOOM_BOX, 1949},
    {300, 1949},
    {KEY_ZOOM_IN, 1950},
    {KEY_ZOOM_OUT, 1951},
    {KEY_ZOOM_INTEGER, 1952},
    {KEY_SKETCH_TANGENT, 1961},
    {KEY_SKETCH_NORMAL, 1962},
    {KEY_SKETCH_INVERSE, 1963},
    {KEY_SKETCH_PLOT, 1964},
    {KEY_SKETCH_LINE, 1964},
    {KEY_SKETCH_CIRCLE, 1969},
    {355, 1969},
    {KEY_SKETCH_VERTICAL, 1970},
    {KEY_SKETCH_HORIZONTAL, 1971},
    {KEY_SKETCH_PEN, 1972},
    {KEY_SKETCH_TEXT, 1973},
    {KEY_SKETCH_PLOT_ON, 1965},
    {KEY_SKETCH_PLOT_OFF, 1966},
    {KEY_SKETCH_PLOT_CHANGE, 1967},
    {KEY_SKETCH_FLINE, 1968},
    {301, 1968},
    {KEY_GSOLVE_ROOT, 1092},
    {KEY_GSOLVE_MAX, 1093},
    {KEY_GSOLVE_MIN, 1094},
    {KEY_GSOLVE_Y_ICEPT, 1095},
    {KEY_CONIC_Y_ICEPT, 1095},
    {KEY_GSOLVE_INTSECT, 1097},
    {KEY_GSOLVE_Y_CAL, 1098},
    {KEY_GSOLVE_X_CAL, 1099},
    {KEY_GSOLVE_INTEGRAL, 2027},
    {KEY_CONIC_FOCUS, 1102},
    {KEY_CONIC_SYMMETRY, 1105},
    {KEY_CONIC_DIRECTRIX, 1104},
    {KEY_CONIC_VERTEX, 1103},
    {KEY_CONIC_LENGTH, 1106},
    {KEY_CONIC_ECCENTRICITY, 1110},
    {KEY_CONIC_X_ICEPT, 1096},
    {KEY_CONIC_CENTER, 1107},
    {KEY_CONIC_RADIUS, 1108},
    {KEY_CONIC_ASYMPTOTE, 1109},
    {KEY_MODIFY, 1134},
    {KEY_INTEGRAL_ROOT, 1953},
    {KEY_INTEGRAL_INTSECT, 1954},
    {KEY_INTEGRAL_MIXED, 2258},
    {KEY_PAN, 1113},
    {KEY_FORMAT, 1612},
    {302, 2027},
    {346, 2027},
    {356, 1961},
    {357, 1962},
};

// A hint: the message without and with the phase flag set (0 none).
struct Hint {
  uint32_t first, last;
  int32_t plain, flagged;
};
constexpr Hint kHints[] = {
    {300, 300, 1915, 1915},
    {301, 301, 1923, 1923},
    {302, 302, 1926, 1926},
    {303, 303, 2145, 2145},
    {346, 346, 1927, 1927},
    {355, 355, 1925, 1925},
    {KEY_ZOOM_BOX, KEY_ZOOM_BOX, 1914, 1914},
    {KEY_ZOOM_IN, KEY_ZOOM_OUT, 1916, 1916},
    {KEY_ZOOM_INTEGER, KEY_ZOOM_INTEGER, 1916, 1916},
    {KEY_TRACE, KEY_TRACE, 1913, 1913},
    {KEY_CONIC_FOCUS, KEY_CONIC_FOCUS, 1913, 1913},
    {KEY_CONIC_VERTEX, KEY_CONIC_VERTEX, 1913, 1913},
    {KEY_CONIC_X_ICEPT, KEY_CONIC_CENTER, 1913, 1913},
    {KEY_TRACE_EXE, KEY_TRACE_EXE, 2146, 2146},
    {KEY_SKETCH_TANGENT, KEY_SKETCH_NORMAL, 1917, 1917},
    {KEY_SKETCH_VERTICAL, KEY_SKETCH_HORIZONTAL, 1917, 1917},
    {KEY_SKETCH_PLOT, KEY_SKETCH_LINE, 1918, 1918},
    {KEY_SKETCH_CIRCLE, KEY_SKETCH_CIRCLE, 1924, 1924},
    {KEY_SKETCH_PEN, KEY_SKETCH_PEN, 1922, 1923},
    {KEY_SKETCH_PLOT_ON, KEY_SKETCH_PLOT_ON, 1919, 1919},
    {KEY_SKETCH_PLOT_OFF, KEY_SKETCH_PLOT_OFF, 1920, 1920},
    {KEY_SKETCH_PLOT_CHANGE, KEY_SKETCH_PLOT_CHANGE, 1921, 1921},
    {KEY_SKETCH_FLINE, KEY_SKETCH_FLINE, 1922, 1922},
    {KEY_GSOLVE_ROOT, KEY_GSOLVE_X_CAL, 1913, 2145},
    {KEY_MODIFY, KEY_MODIFY, 1805, 1806},
    {KEY_INTEGRAL_ROOT, KEY_INTEGRAL_MIXED, 1926, 1927},
    {KEY_PAN, KEY_PAN, 1959, 1960},
};
constexpr int32_t kHintShowCoordinates = 1913;
constexpr uint8_t kHintBackground = 15;  // the title store's word 3840

constexpr int kTitleRight = 379, kSketchTitleY = 126, kTitleY = 150;
constexpr int kMediumFont = 0x200, kOutlinedMode = 0x8011;
constexpr int kBlack = 0, kWhite = 7;

bool sketch_title(uint32_t c) {
  return c == 301 || (c >= 355 && c <= 357) || (c >= KEY_SKETCH_TANGENT && c <= KEY_SKETCH_FLINE);
}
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
  if (command == KEY_FORMAT) return flag == 1 ? 1928 : flag == 2 ? 1929 : 1912;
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
