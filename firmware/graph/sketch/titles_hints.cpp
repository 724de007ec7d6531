// The command titles drawn over the graph and the command hints of the
// status line, one table row per command.
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/messages/msg_draw.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
// Finds the title and the status-line hint that belong to a command or to one of its phases, and
// shows them. Both lookups scan a table from the top and take the first matching row, with 0
// meaning there is no message. The title is drawn right-aligned over the graph, at a height that
// depends on whether the command is a sketch command. The hint also depends on a flag, which lets
// one command show different prompts as it moves through its steps.
struct Title {
  uint32_t code;
  int32_t message;
};
// A command that changes its code between steps needs a row for each code, or its title would be
// missing in the later step: BOX has its key and 300, Circle its key and 355, F-Line its key and
// 301. Plot and Line share one title.
constexpr Title kTitles[] = {
    {KEY_ZOOM_BOX, MSG_GRAPH_TITLE_BOX},
    {300, MSG_GRAPH_TITLE_BOX},
    {KEY_ZOOM_IN, MSG_GRAPH_TITLE_IN},
    {KEY_ZOOM_OUT, MSG_GRAPH_TITLE_OUT},
    {KEY_ZOOM_INTEGER, MSG_GRAPH_TITLE_INTEGER},
    {KEY_SKETCH_TANGENT, MSG_GRAPH_TITLE_TANGENT},
    {KEY_SKETCH_NORMAL, MSG_GRAPH_TITLE_NORMAL},
    {KEY_SKETCH_INVERSE, MSG_GRAPH_TITLE_INVERSE},
    {KEY_SKETCH_PLOT, MSG_PLOT},
    {KEY_SKETCH_LINE, MSG_PLOT},
    {KEY_SKETCH_CIRCLE, MSG_GRAPH_TITLE_CIRCLE},
    {355, MSG_GRAPH_TITLE_CIRCLE},
    {KEY_SKETCH_VERTICAL, MSG_GRAPH_TITLE_VERTICAL},
    {KEY_SKETCH_HORIZONTAL, MSG_GRAPH_TITLE_HORIZONTAL},
    {KEY_SKETCH_PEN, MSG_GRAPH_TITLE_PEN},
    {KEY_SKETCH_TEXT, MSG_GRAPH_TITLE_TEXT},
    {KEY_SKETCH_PLOT_ON, MSG_GRAPH_TITLE_PLOT_ON},
    {KEY_SKETCH_PLOT_OFF, MSG_GRAPH_TITLE_PLOT_OFF},
    {KEY_SKETCH_PLOT_CHANGE, MSG_GRAPH_TITLE_PLOT_CHANGE},
    {KEY_SKETCH_FLINE, MSG_GRAPH_TITLE_FREE_LINE},
    {301, MSG_GRAPH_TITLE_FREE_LINE},
    {KEY_GSOLVE_ROOT, MSG_GRAPH_TITLE_ROOT},
    {KEY_GSOLVE_MAX, MSG_GRAPH_TITLE_MAX},
    {KEY_GSOLVE_MIN, MSG_GRAPH_TITLE_MIN},
    {KEY_GSOLVE_Y_ICEPT, MSG_GRAPH_TITLE_Y_ICEPT},
    {KEY_CONIC_Y_ICEPT, MSG_GRAPH_TITLE_Y_ICEPT},
    {KEY_GSOLVE_INTSECT, MSG_GRAPH_TITLE_INTSECT},
    {KEY_GSOLVE_Y_CAL, MSG_GRAPH_TITLE_Y_CAL},
    {KEY_GSOLVE_X_CAL, MSG_GRAPH_TITLE_X_CAL},
    {KEY_GSOLVE_INTEGRAL, MSG_GRAPH_TITLE_INTEGRAL},
    {KEY_CONIC_FOCUS, MSG_GRAPH_TITLE_FOCUS},
    {KEY_CONIC_SYMMETRY, MSG_GRAPH_TITLE_SYMMETRY},
    {KEY_CONIC_DIRECTRIX, MSG_GRAPH_TITLE_DIRECTRIX},
    {KEY_CONIC_VERTEX, MSG_GRAPH_TITLE_VERTEX},
    {KEY_CONIC_LENGTH, MSG_GRAPH_TITLE_LENGTH},
    {KEY_CONIC_ECCENTRICITY, MSG_GRAPH_TITLE_ECCENTRICITY},
    {KEY_CONIC_X_ICEPT, MSG_GRAPH_TITLE_X_ICEPT},
    {KEY_CONIC_CENTER, MSG_GRAPH_TITLE_CENTER},
    {KEY_CONIC_RADIUS, MSG_GRAPH_TITLE_RADIUS},
    {KEY_CONIC_ASYMPTOTE, MSG_GRAPH_TITLE_ASYMPTOTES},
    {KEY_MODIFY, MSG_GRAPH_TITLE_MODIFY},
    {KEY_INTEGRAL_ROOT, MSG_GRAPH_TITLE_INTEGRAL_ROOT},
    {KEY_INTEGRAL_INTSECT, MSG_GRAPH_TITLE_INTEGRAL_ISECT},
    {KEY_INTEGRAL_MIXED, MSG_GRAPH_TITLE_INTEGRAL_MIXED},
    {KEY_PAN, MSG_GRAPH_TITLE_PAN},
    {KEY_FORMAT, MSG_GRAPH_TITLE_FORMAT_SETTING},
    {302, MSG_GRAPH_TITLE_INTEGRAL},
    {346, MSG_GRAPH_TITLE_INTEGRAL},
    {356, MSG_GRAPH_TITLE_TANGENT},
    {357, MSG_GRAPH_TITLE_NORMAL},
};

// A hint: the message without and with the phase flag set (0 none).
struct Hint {
  // Both ends are inclusive, so a single command has the same code twice. A row that spans two
  // different keys also takes in every code between them and therefore depends on the numeric
  // order of the key codes.
  uint32_t first, last;
  // Commands whose prompt does not change carry the same message in both fields. PEN differs: it
  // asks for the start point with flag 0 and for the terminal point once the pen is down.
  int32_t plain, flagged;
};
// The first row that contains the code wins, so a new range that overlaps an existing one must be
// placed with care.
constexpr Hint kHints[] = {
    {300, 300, MSG_HINT_RANGE_END, MSG_HINT_RANGE_END},
    {301, 301, MSG_HINT_TERMINAL_POINT, MSG_HINT_TERMINAL_POINT},
    {302, 302, MSG_HINT_LOWER_LIMIT, MSG_HINT_LOWER_LIMIT},
    {303, 303, MSG_HINT_EXE_ADD_TABLE, MSG_HINT_EXE_ADD_TABLE},
    {346, 346, MSG_HINT_UPPER_LIMIT, MSG_HINT_UPPER_LIMIT},
    {355, 355, MSG_HINT_POINT_ON_CIRCLE, MSG_HINT_POINT_ON_CIRCLE},
    {KEY_ZOOM_BOX, KEY_ZOOM_BOX, MSG_HINT_RANGE_START, MSG_HINT_RANGE_START},
    {KEY_ZOOM_IN, KEY_ZOOM_OUT, MSG_HINT_CENTER_POSITION, MSG_HINT_CENTER_POSITION},
    {KEY_ZOOM_INTEGER, KEY_ZOOM_INTEGER, MSG_HINT_CENTER_POSITION, MSG_HINT_CENTER_POSITION},
    {KEY_TRACE, KEY_TRACE, MSG_HINT_EXE_SHOW_COORDINATES, MSG_HINT_EXE_SHOW_COORDINATES},
    {KEY_CONIC_FOCUS, KEY_CONIC_FOCUS, MSG_HINT_EXE_SHOW_COORDINATES, MSG_HINT_EXE_SHOW_COORDINATES},
    {KEY_CONIC_VERTEX, KEY_CONIC_VERTEX, MSG_HINT_EXE_SHOW_COORDINATES, MSG_HINT_EXE_SHOW_COORDINATES},
    {KEY_CONIC_X_ICEPT, KEY_CONIC_CENTER, MSG_HINT_EXE_SHOW_COORDINATES, MSG_HINT_EXE_SHOW_COORDINATES},
    {KEY_TRACE_EXE, KEY_TRACE_EXE, MSG_HINT_PRESS_EXE, MSG_HINT_PRESS_EXE},
    {KEY_SKETCH_TANGENT, KEY_SKETCH_NORMAL, MSG_HINT_RUN_POSITION, MSG_HINT_RUN_POSITION},
    {KEY_SKETCH_VERTICAL, KEY_SKETCH_HORIZONTAL, MSG_HINT_RUN_POSITION, MSG_HINT_RUN_POSITION},
    {KEY_SKETCH_PLOT, KEY_SKETCH_LINE, MSG_HINT_PLOT_POINT, MSG_HINT_PLOT_POINT},
    {KEY_SKETCH_CIRCLE, KEY_SKETCH_CIRCLE, MSG_HINT_CENTER_POINT, MSG_HINT_CENTER_POINT},
    {KEY_SKETCH_PEN, KEY_SKETCH_PEN, MSG_HINT_START_POINT, MSG_HINT_TERMINAL_POINT},
    {KEY_SKETCH_PLOT_ON, KEY_SKETCH_PLOT_ON, MSG_HINT_PLOT_ON_POINT, MSG_HINT_PLOT_ON_POINT},
    {KEY_SKETCH_PLOT_OFF, KEY_SKETCH_PLOT_OFF, MSG_HINT_PLOT_OFF_POINT, MSG_HINT_PLOT_OFF_POINT},
    {KEY_SKETCH_PLOT_CHANGE, KEY_SKETCH_PLOT_CHANGE, MSG_HINT_PLOT_CHANGE_POINT, MSG_HINT_PLOT_CHANGE_POINT},
    {KEY_SKETCH_FLINE, KEY_SKETCH_FLINE, MSG_HINT_START_POINT, MSG_HINT_START_POINT},
    {KEY_GSOLVE_ROOT, KEY_GSOLVE_X_CAL, MSG_HINT_EXE_SHOW_COORDINATES, MSG_HINT_EXE_ADD_TABLE},
    {KEY_MODIFY, KEY_MODIFY, MSG_HINT_LEFT_RIGHT_OR_INPUT, MSG_HINT_DIRECT_INPUT_ONLY},
    {KEY_INTEGRAL_ROOT, KEY_INTEGRAL_MIXED, MSG_HINT_LOWER_LIMIT, MSG_HINT_UPPER_LIMIT},
    {KEY_PAN, KEY_PAN, MSG_HINT_GRAB_LOCATION, MSG_HINT_DRAG_WITH_CURSOR},
};
// Compared with the looked-up message in gscr_show_hint, where a match is held back in Picture
// Plot.
constexpr int32_t kHintShowCoordinates = 1913;
constexpr uint8_t kHintBackground = 15;  // the title store's word 3840

// kTitleRight is where the title text ends, not where it starts; the start is worked out from the
// text width.
constexpr int kTitleRight = 379, kSketchTitleY = 126, kTitleY = 150;
constexpr int kMediumFont = 0x200, kOutlinedMode = 0x8011;
constexpr int kBlack = 0, kWhite = 7;

// True for the sketch keys from Tangent to F-Line and for the phase codes 301 and 355 to 357. The
// BOX phase 300 and the integral phases 302 and 346 are left out, so their titles use the lower
// position. The key range depends on the sketch keys keeping their numeric order.
bool sketch_title(uint32_t c) {
  return c == 301 || (c >= 355 && c <= 357) || (c >= KEY_SKETCH_TANGENT && c <= KEY_SKETCH_FLINE);
}
}  // namespace

int32_t gscr_command_title(uint32_t command) {
  for (const Title& t : kTitles)
    if (t.code == command) return t.message;
  return 0;
}

// Returns 0 only when the command has no title. A result of 1 does not prove that something was
// drawn, because a sketch title is skipped in the split arrangements and still reported as 1.
int gscr_show_command_title(uint32_t command, const GraphScreen* screen) {
  const int32_t message = gscr_command_title(command);
  if (!message) return 0;
  if (sketch_title(command) && gscr_arrangement(screen) >= 2) return 1;
  // The width is measured in the same medium font that is printed, so the title ends at the right
  // edge: a text 100 pixels wide starts at x 279.
  const int width = msg_text_width(message, kMediumFont);
  const int y = sketch_title(command) ? kSketchTitleY : kTitleY;
  msg_print_medium_mode(kTitleRight - width, message, y, kOutlinedMode, kBlack, kWhite);
  return 1;
}

int32_t gscr_hint_message(int flag, uint32_t command) {
  // Format is handled before the table because it tells three flag values apart: 1 for the first
  // graph, 2 for the second and anything else for the selection prompt. A table row can only tell
  // zero from nonzero.
  if (command == KEY_FORMAT)
    return flag == 1 ? MSG_HINT_FIRST_GRAPH : flag == 2 ? MSG_HINT_SECOND_GRAPH : MSG_HINT_UP_DOWN_SELECT_GRAPH;
  for (const Hint& h : kHints)
    if (command >= h.first && command <= h.last) return flag ? h.flagged : h.plain;
  return 0;
}

// Returns 0 without touching the status line, so a hint set earlier is not cleared here when the
// new command has none.
int gscr_show_hint(int flag, uint32_t command) {
  const int32_t message = gscr_hint_message(flag, command);
  if (!message) return 0;
  // Picture Plot does not get this one hint; its other hints are shown as usual.
  if (message == kHintShowCoordinates && kern_is_current_app("@PICTPLT")) return 0;
  sbar_set_title_message(static_cast<uint32_t>(message), kHintBackground);
  // The bar is marked dirty only after the new message has been set, so a command without a hint
  // causes no update from here.
  sbar_mark_dirty();
  return 1;
}
