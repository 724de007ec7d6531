#pragma once
// The 2-D editor's state: the buffer being edited and where it starts. Every
// backward scan over 2-D text stops at `buffer_start`, and forward scans stay
// within its 256 bytes. Firmware thread only.
#include <cstdint>

#include "firmware/expr/mathio/layout/math_box.h"

constexpr int kMathBufferSize = 256;  // 255 token bytes and the terminator
constexpr int kMathMaxNesting = 13;   // templates inside one another

constexpr uint8_t kMathPlainAttribute = 0x70;  // black on white

// An editor's 2-D expression: the text and one attribute byte per text byte
// (low nibble ink, bits 4-6 background), kept only while attributes are in use.
struct MathEditBuffer {
  uint8_t text[kMathBufferSize];
  uint8_t attributes[kMathBufferSize];
  uint32_t uses_attributes;
};

struct MathEditState {
  const uint8_t* buffer_start;  // first byte of the buffer that scans stay in
  uint8_t* buffer;              // the current buffer
  uint16_t cursor;              // offset of the cursor in the buffer
  uint8_t* attributes;          // the buffer's attributes (null: none)
  uint32_t attributes_in_use;
  bool bracket_colouring;
  int16_t anchor;    // selection anchor; negative when none
  int16_t y_offset;  // y of the line's top in the work area
  int x_start;       // x of the line's left edge
  bool editing;      // the line is edited: scroll follows the cursor
  bool show_cursor;
  int top_limit;  // rows at the top the cursor must not enter
  int scroll_steps;  // a line not being edited: 24-pixel steps its caller scrolls it left
  // The buffer as it was before the current key.
  uint8_t undo_text[kMathBufferSize];
  uint8_t undo_attributes[kMathBufferSize];
  uint16_t undo_cursor;
  uint32_t undo_attributes_in_use;
  uint16_t last_key;                    // token the last insertion put in; 0 after a refusal
  uint8_t matrix_rows, matrix_columns;  // size of the next matrix template
  uint8_t colour_mode;                  // 0 none, 1 background pending, 2 ink pending, 3 applied
  uint8_t chosen_colour;                // 255 none, 254 the default
  // The editor mode word an editor sets for the key: kMathModeClipDelete
  // while clip mode was on before it, so that DEL takes the selection.
  uint8_t editor_mode;
};
constexpr uint8_t kMathModeClipDelete = 2;
extern MathEditState g_math_edit;

// Makes `text` the buffer that scans are bounded by.
void mathio_set_buffer(const uint8_t* text);
// Makes a text the bounding buffer for a scope and then restores the
// editor's own.
class MathBufferScope {
 public:
  explicit MathBufferScope(const uint8_t* text) : saved_(g_math_edit) { mathio_set_buffer(text); }
  ~MathBufferScope() { g_math_edit = saved_; }
  MathBufferScope(const MathBufferScope&) = delete;
  MathBufferScope& operator=(const MathBufferScope&) = delete;

 private:
  MathEditState saved_;
};
// Whether a 2-D text can be laid out: at most 255 bytes, a layout that
// succeeds (templates at most kMathMaxNesting deep, structure intact, stack
// to spare) and at most 360 pixels high. box, when given, receives the measure.
bool mathio_fits(const uint8_t* text, MathBox* box = nullptr);
