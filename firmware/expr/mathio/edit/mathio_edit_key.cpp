// The key editor's entry: snapshot for undo, then the key.
#include <cstring>
#include <utility>

#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/kernel/setup_record.h"

namespace {
constexpr uint16_t kSquareKey = 0x8B, kReciprocalKey = 0x9B, kCubeRootKey = 0x96, kMixedKey = 0x7F5F,
                   kPowerKey = 0xA8;

bool with_attributes() { return g_math_edit.attributes && g_math_edit.attributes_in_use; }

// Keys whose template DEL takes back in one press.
bool del_undoes(uint16_t last_key) {
  return last_key == kSquareKey || last_key == kReciprocalKey || last_key == kCubeRootKey || last_key == kMixedKey ||
         (last_key == kPowerKey && g_math_edit.cursor < kMathBufferSize &&
          g_math_edit.buffer[g_math_edit.cursor] == 0xD8);
}
}  // namespace

void mathio_save_undo() {
  MathEditState& e = g_math_edit;
  std::memcpy(e.undo_text, e.buffer, kMathBufferSize);
  if (with_attributes()) std::memcpy(e.undo_attributes, e.attributes, kMathBufferSize);
  e.undo_cursor = e.cursor;
  e.undo_attributes_in_use = e.attributes_in_use;
}

void mathio_undo() {
  MathEditState& e = g_math_edit;
  uint8_t t[kMathBufferSize];
  std::memcpy(t, e.buffer, kMathBufferSize);
  std::memcpy(e.buffer, e.undo_text, kMathBufferSize);
  std::memcpy(e.undo_text, t, kMathBufferSize);
  std::swap(e.cursor, e.undo_cursor);
  if (e.attributes && (e.attributes_in_use || e.undo_attributes_in_use)) {
    std::memcpy(t, e.attributes, kMathBufferSize);
    std::memcpy(e.attributes, e.undo_attributes, kMathBufferSize);
    std::memcpy(e.undo_attributes, t, kMathBufferSize);
    std::swap(e.attributes_in_use, e.undo_attributes_in_use);
  }
}

int mathio_handle_key(uint16_t key) {
  MathEditState& e = g_math_edit;
  if (!e.buffer[0] && e.attributes) std::memset(e.attributes, kMathPlainAttribute, kMathBufferSize);
  g_setup_record[SETUP_INSERT] = 2;
  const uint16_t last_key = e.last_key;
  if (key != MATH_KEY_UNDO) e.last_key = 0;
  switch (key) {
    case MATH_KEY_AC:
      std::memset(e.buffer, 0, kMathBufferSize);
      if (e.attributes) std::memset(e.attributes, kMathPlainAttribute, kMathBufferSize);
      e.cursor = 0;
      return MATH_EDIT_REDRAW;
    case MATH_KEY_LEFT:
      mathio_step_cursor(-1);
      return MATH_EDIT_REDRAW;
    case MATH_KEY_RIGHT:
      mathio_step_cursor(1);
      return MATH_EDIT_REDRAW;
    case MATH_KEY_UP:
    case MATH_KEY_DOWN:
      return mathio_move_vertical(key == MATH_KEY_UP);
    case MATH_KEY_DEL:
      if (del_undoes(last_key)) {
        mathio_undo();
        return MATH_EDIT_REDRAW;
      }
      mathio_save_undo();
      return mathio_delete();
    case MATH_KEY_UNDO:
      mathio_undo();
      return MATH_EDIT_REDRAW;
    default:
      return MATH_EDIT_DONE;
  }
}

int mathio_edit_key(MathEditBuffer* buffer, uint16_t* cursor, uint16_t* key, uint8_t* colour, uint8_t* colour_mode) {
  MathEditState& e = g_math_edit;
  e.buffer_start = buffer->text;
  e.buffer = buffer->text;
  e.attributes = buffer->attributes;
  e.attributes_in_use = buffer->uses_attributes;
  e.cursor = *cursor;
  if (*key != MATH_KEY_UNDO && *key != MATH_KEY_DEL) mathio_save_undo();
  const int status = mathio_handle_key(*key);
  buffer->uses_attributes = e.attributes_in_use;
  *cursor = e.cursor;
  if (colour) *colour = e.chosen_colour;
  if (colour_mode) *colour_mode = e.colour_mode;
  return status;
}
