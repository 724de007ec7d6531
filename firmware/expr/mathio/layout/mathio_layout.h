#pragma once
// Measuring and drawing 2-D text. One recursive routine walks a run of
// tokens; in the measure pass it only computes boxes, in the draw pass it also
// draws them into the work area. Templates measure their boxes with drawing
// off first and then lay them out again where they belong. Firmware thread
// only: the state is global and a layout must not start inside another.
#include <cstdint>

#include "firmware/expr/mathio/layout/math_box.h"

constexpr int kMathLargeFont = 24;
constexpr int kMathSmallFont = 18;
constexpr int kMathMaxHeight = 360;      // a template may be this high
constexpr int kMathStackReserve = 2000;  // bytes of stack a layout step needs
constexpr int kMathClipRight = 376;      // last column drawn
constexpr int kMathClipBottom = 168;     // rows below this stay untouched

// Measure only; draw; measure with the boxes of templates placed (to find
// where the cursor stands); hit test (to find the token nearest to it).
enum MathLayoutPass : uint8_t { MATH_PASS_MEASURE = 0, MATH_PASS_DRAW = 1, MATH_PASS_TRACK = 2, MATH_PASS_HIT = 3 };

struct MathLayoutState {
  int font;                // kMathLargeFont or kMathSmallFont
  uint8_t pass;            // MathLayoutPass
  bool drawing;            // cleared while templates measure their boxes
  int depth;               // templates entered
  bool in_list;            // laying out a 2-D list or matrix element
  bool in_whole;           // laying out a mixed fraction's whole part
  uint8_t attribute;       // low nibble ink, bits 4-6 background
  int open_brackets;       // brackets whose contents are being laid out
  bool bracket_colouring;  // '(' and ')' take colours by depth
  int bracket_depth;
  bool cursor_found;  // the token at the cursor was laid out
  int cursor_x, cursor_top, cursor_font, cursor_right;
  int x_start;           // x of the line on screen
  int hscroll, vscroll;  // pixels scrolled left / up
  int clip_left;         // first column drawn (what lies left of it belongs to others)
};
extern MathLayoutState g_math_layout;

// Measure of the free stack; tests replace it.
extern int32_t (*g_mathio_stack_free)();

// Resets the layout state for a new expression: measure pass, drawing on,
// large font, no scroll.
void mathio_layout_reset();
// Lays out the run at text up to the first box closer, divider or end at
// its own level, left edge at x and reference line at y. Returns the byte
// that ended the run, null on failure.
const uint8_t* mathio_layout(const uint8_t* text, MathBox* box, int x, int y);
// Whether the layout state draws now.
inline bool mathio_layout_draws() { return g_math_layout.drawing && g_math_layout.pass == MATH_PASS_DRAW; }
// Whether templates lay their boxes out in place (every pass but the measure).
inline bool mathio_layout_places() { return g_math_layout.drawing && g_math_layout.pass != MATH_PASS_MEASURE; }
// The box of one line of the current font, and the width of a bracket cell.
MathBox mathio_line_box();
int mathio_bracket_cell();
// Measures the run at text with drawing off (at x 0, y 0).
const uint8_t* mathio_measure(const uint8_t* text, MathBox* box);
