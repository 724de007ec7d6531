#pragma once
// Dots, lines, dashed lines, rectangle outlines and circles drawn with square
// dots, in work-area coordinates (x 0..383, y 0..191).
#include <cstdint>

enum ShapeKind : uint8_t {
  SHAPE_DOT = 1,
  SHAPE_LINE = 2,
  SHAPE_DASH_FIRST = 3,  // dashed, starting with a dash
  SHAPE_GAP_FIRST = 4,   // dashed, starting with a gap
  SHAPE_FRAME = 5,
  SHAPE_CIRCLE = 6,
};
enum ShapePattern : uint8_t { PATTERN_PLAIN = 1, PATTERN_ERASE = 2, PATTERN_HALFTONE = 3 };
enum ShapeOp : uint8_t { SHAPE_OP_SET = 1, SHAPE_OP_OR = 2, SHAPE_OP_AND = 3, SHAPE_OP_XOR = 4 };

struct ShapeDesc {
  int32_t x1, y1;    // first point; the centre of a circle
  int32_t x2;        // second point's x; the radius of a circle
  int32_t y2;
  uint8_t width_class;  // always 2; not read
  uint8_t kind;         // ShapeKind; other kinds draw nothing
  uint8_t pattern;      // ShapePattern
  uint8_t op;           // ShapeOp; other values set
  uint32_t dash;        // dots drawn in each period of kinds 3 and 4
  uint32_t gap;         // dots left out in each period
};

struct ShapePen {
  uint8_t flags;         // bit 0: into the video memory; clear: to the host
  int32_t x, y;          // the dot being drawn (its top-left pixel)
  uint32_t dot_counter;  // dots drawn on the current line, from 1
};

// Draws `desc` by its kind with square dots of side `dot_size` (below 1:
// nothing). With `on_off` 1 the op combines whether pixels are drawn rather
// than their colours. `alpha` mixes dots and lines with what lies underneath.
void disp_draw_shape(ShapePen* pen, const ShapeDesc* desc, uint16_t colour, int32_t dot_size, int on_off,
                     int32_t alpha);
// The kind-specific parts, also called directly by the test mode.
void disp_draw_line_shape(ShapePen* pen, const ShapeDesc* desc, uint16_t colour, int32_t dot_size, int on_off,
                          int32_t alpha);
void disp_draw_frame_shape(ShapePen* pen, const ShapeDesc* desc, uint16_t colour, int32_t dot_size, int on_off,
                           int32_t alpha);
void disp_draw_circle_shape(ShapePen* pen, const ShapeDesc* desc, uint16_t colour, int32_t dot_size, int on_off,
                            int32_t alpha);

// Plain lines one pixel wide into the video memory.
void disp_draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int colour_index);
void disp_draw_line_styled(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t pattern, int colour_index);
void disp_draw_line_faint(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int colour_index);
void disp_draw_line_white(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The magenta guide down the middle of the work area, dots of 2.
void disp_draw_centre_guide();
