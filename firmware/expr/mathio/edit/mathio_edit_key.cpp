// The key editor's entry: snapshot for undo, then the key.
#include <cstring>
#include <utility>

#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/expr/mathio/edit/math_text_length.h"
#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/kernel/setup_record.h"
#include "registry/key_codes.h"

namespace {
constexpr uint16_t kSquareKey = 0x8B, kReciprocalKey = 0x9B, kCubeRootKey = 0x96, kMixedKey = 0x7F5F, kPowerKey = 0xA8;

bool with_attributes() { return g_math_edit.attributes && g_math_edit.attributes_in_use; }

// Keys whose template DEL takes back in one press.
bool del_undoes(uint16_t last_key) {
  // The power key counts only while the byte at the cursor is 0xD8; the bound is tested first so
  // that the read stays inside the buffer.
  return last_key == kSquareKey || last_key == kReciprocalKey || last_key == kCubeRootKey || last_key == kMixedKey ||
         (last_key == kPowerKey && g_math_edit.cursor < kMathBufferSize &&
          g_math_edit.buffer[g_math_edit.cursor] == 0xD8);
}
// The chosen colour onto the selection (the default: white paper, black ink).
int apply_colour() {
  MathEditState& e = g_math_edit;
  int from = 0, to = 0;
  // Without a selection the colour stays pending, since mode and colour are left unchanged.
  if (!e.attributes || !mathio_selection_range(&from, &to) || (e.colour_mode != 1 && e.colour_mode != 2))
    return MATH_EDIT_DONE;
  // While attributes are not in use the array may hold old values, so all of it is made plain
  // before part of it is coloured.
  if (!e.attributes_in_use) std::memset(e.attributes, kMathPlainAttribute, kMathBufferSize);
  e.attributes_in_use = 1;
  uint8_t colour = e.chosen_colour;
  // Background 7 and ink 0 together give 0x70, the attribute of uncoloured text.
  if (colour == kMathDefaultColour) colour = e.colour_mode == 1 ? 7 : 0;
  // The selection's end is exclusive but the colouring range is inclusive: 3 to 6 colours bytes 3,
  // 4 and 5.
  mathio_set_colour_range(from, to - 1, colour, e.colour_mode);
  // Mode 3 is neither of the pending modes, so mathio_edit_key stops ignoring keys such as DEL and
  // AC.
  e.colour_mode = 3;
  e.chosen_colour = kMathNoColour;
  mathio_skip_placeholder(1);
  return MATH_EDIT_DONE;
}
}  // namespace

// Box indexes run from 0 to this count less one; all_boxes_empty uses it as its loop bound, so a
// kind with more than one box needs a case here.
int mathio_template_boxes(uint8_t kind) {
  switch (kind) {
    case MK_INTEGRAL:
    case MK_MIXED:
      return 3;
    case MK_SIGMA:
      return 4;
    case MK_ROOT:
    case MK_FRACTION:
    case MK_DERIV:
    case MK_DERIV2:
    case MK_LOGAB:
      return 2;
    default:
      return 1;
  }
}

void mathio_save_undo() {
  MathEditState& e = g_math_edit;
  std::memcpy(e.undo_text, e.buffer, kMathBufferSize);
  // The attribute copy may be stale when attributes are not in use; the flag saved below records
  // that.
  if (with_attributes()) std::memcpy(e.undo_attributes, e.attributes, kMathBufferSize);
  e.undo_cursor = e.cursor;
  e.undo_attributes_in_use = e.attributes_in_use;
}

void mathio_undo() {
  // Text and cursor are exchanged, not just restored, so a second undo brings the change back.
  MathEditState& e = g_math_edit;
  uint8_t t[kMathBufferSize];
  std::memcpy(t, e.buffer, kMathBufferSize);
  std::memcpy(e.buffer, e.undo_text, kMathBufferSize);
  std::memcpy(e.undo_text, t, kMathBufferSize);
  std::swap(e.cursor, e.undo_cursor);
  // One side in use is enough: the flags change places with the arrays, and a stale array arrives
  // with its flag at 0.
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
  // Clearing last_key limits the one-press take-back to a DEL that directly follows the template
  // key.
  if (key != KEY_UNDO) e.last_key = 0;
  switch (key) {
    case KEY_AC:
      // No snapshot is taken here; mathio_edit_key took it before passing the key on, which makes
      // AC undoable.
      std::memset(e.buffer, 0, kMathBufferSize);
      if (e.attributes) std::memset(e.attributes, kMathPlainAttribute, kMathBufferSize);
      e.cursor = 0;
      return MATH_EDIT_REDRAW;
    case KEY_LEFT:
      mathio_step_cursor(-1);
      return MATH_EDIT_REDRAW;
    case KEY_RIGHT:
      mathio_step_cursor(1);
      return MATH_EDIT_REDRAW;
    case KEY_UP:
    case KEY_DOWN:
      return mathio_move_vertical(key == KEY_UP);
    case KEY_DEL: {
      // A selection shown in clip mode goes whole, as CUT takes it, and
      // never a token outside it; without one DEL deletes as always.
      int from = 0, to = 0;
      if (e.editor_mode == kMathModeClipDelete && mathio_selection_range(&from, &to)) {
        mathio_save_undo();
        mathio_remove_range(from, to);
        // An anchor below 0 means that no selection is fixed.
        e.anchor = -1;
        return MATH_EDIT_REDRAW;
      }
      // This test comes before mathio_save_undo, because a new snapshot would overwrite the very
      // text that the undo is to bring back.
      if (del_undoes(last_key)) {
        mathio_undo();
        return MATH_EDIT_REDRAW;
      }
      mathio_save_undo();
      return mathio_delete();
    }
    case KEY_UNDO:
      mathio_undo();
      return MATH_EDIT_REDRAW;
    case KEY_COPY:
    case KEY_CUT:
      return mathio_copy_selection(key == KEY_CUT);
    case KEY_CLIP_UP:
    case KEY_CLIP_LEFT:
    case KEY_CLIP_RIGHT:
    case KEY_CLIP_DOWN:
      return mathio_clip_key(key);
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
  // The snapshot reads g_math_edit, so it has to follow the loading above. Undo would lose its
  // copy here, and DEL decides for itself in mathio_handle_key.
  if (*key != KEY_UNDO && *key != KEY_DEL) mathio_save_undo();
  // With a null pointer the value left in g_math_edit by the previous call stays in force.
  if (colour) e.chosen_colour = *colour;
  if (colour_mode) e.colour_mode = *colour_mode;
  int status = MATH_EDIT_REDRAW;
  const bool pending = e.colour_mode == 1 || e.colour_mode == 2;
  switch (*key) {
    case MATH_CMD_BACKGROUND:
    case MATH_CMD_INK:
      status = mathio_choose_colour(*key);
      break;
    case MATH_CMD_APPLY:
      status = apply_colour();
      break;
    case KEY_PASTE:
      if (const char* clip = var_clip_load()) {
        // No attributes are passed, so pasted text comes in with the plain colour. An empty
        // clipboard still reports the key as handled.
        const auto* bytes = reinterpret_cast<const uint8_t*>(clip);
        mathio_paste(bytes, nullptr, mathio_text_length(bytes));
      }
      status = MATH_EDIT_DONE;
      break;
    case KEY_CLIP:
      status = mathio_clip_key(*key);
      break;
    case KEY_AC:
    case KEY_UP:
    case KEY_DOWN:
    case KEY_DEL:
    case KEY_COPY:
    case KEY_UNDO:
    case KEY_CUT:
      // Ignored while a colour is pending.
      status = pending ? MATH_EDIT_DONE : mathio_handle_key(*key);
      break;
    default:
      // Left, right and the clip arrows come through here even while a colour is pending, so the
      // selection can still be changed before it is applied.
      status = mathio_handle_key(*key);
      break;
  }
  // Undo and applying a colour can change the flag, so it goes back to the caller's buffer
  // together with the cursor.
  buffer->uses_attributes = e.attributes_in_use;
  *cursor = e.cursor;
  if (colour) *colour = e.chosen_colour;
  if (colour_mode) *colour_mode = e.colour_mode;
  return status;
}
