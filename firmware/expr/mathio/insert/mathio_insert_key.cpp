// A key's token inserted at the cursor: a plain token as it stands, a
// template key as a whole template that takes the operands around the cursor.
// An insertion whose result would not lay out is refused and changes nothing.
#include <cstring>

#include "firmware/expr/mathio/edit/math_text_length.h"
#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/insert/mathio_insert.h"
#include "firmware/kernel/setup_record.h"

namespace {
// Turns one key into bytes and splices them into the edited text, together with their attributes.
// The key is resolved to a template kind or a plain token, then the stretch of text to replace is
// widened over a placeholder or neighbouring operands, which become box contents. The bytes are
// built apart from the text, joined with the rest in scratch and copied back. Layout is checked
// last, on the finished text, so the undo copy taken earlier is what a refusal restores.
constexpr uint16_t kSquareKey = 0x8B;
constexpr uint16_t kReciprocalKey = 0x9B;
constexpr uint16_t kCubeRootKey = 0x96;
constexpr int kNewListElements = 2;  // empty elements of a new 2-D list
// One byte of the buffer stays free for the terminator.
constexpr int kMaxText = kMathBufferSize - 1;

// Bytes under construction with one attribute each.
struct Built {
  uint8_t text[kMathBufferSize * 2];
  uint8_t attributes[kMathBufferSize * 2];
  int length = 0;
  bool put(uint8_t b, uint8_t attribute) {
    if (length >= static_cast<int>(sizeof text)) return false;
    text[length] = b;
    attributes[length++] = attribute;
    return true;
  }
  void put_code(uint16_t code, uint8_t attribute) {
    if (code > 0xFF) put(static_cast<uint8_t>(code >> 8), attribute);
    put(static_cast<uint8_t>(code), attribute);
  }
};

// One box's contents: bytes of the text (with their attributes), or fixed
// bytes, or (when empty) the placeholder.
struct BoxFill {
  const uint8_t* from = nullptr;
  int length = 0;
  const char* fixed = nullptr;
};

uint8_t kind_of_token(uint16_t token) {
  for (uint8_t k = 0; k < MK_COUNT; ++k)
    if (kMathTemplateHead[k] == token) return k;
  return MK_NONE;
}

void put_box(Built* out, const BoxFill& fill, uint8_t attribute) {
  const MathEditState& e = g_math_edit;
  if (fill.fixed) {
    for (const char* c = fill.fixed; *c; ++c) out->put(static_cast<uint8_t>(*c), attribute);
  } else if (fill.length == 0) {
    out->put(kMathPlaceholder, attribute);
  } else {
    // Operands that move into a box keep their own attributes; only the bytes added around them
    // take the new one.
    const int at = static_cast<int>(fill.from - e.buffer);
    for (int i = 0; i < fill.length; ++i)
      out->put(fill.from[i], e.attributes && e.attributes_in_use ? e.attributes[at + i] : attribute);
  }
}

// The template's bytes with its boxes filled; offsets of the boxes' first
// bytes land in box_at.
void build_template(Built* out, uint8_t kind, const BoxFill* fills, uint8_t attribute, int* box_at) {
  const uint8_t group = kMathTemplateGroup[kind];
  const uint16_t head = kMathTemplateHead[kind];
  const int boxes = mathio_template_boxes(kind);
  if (kind == MK_LIST || kind == MK_MATRIX) {
    const MathEditState& e = g_math_edit;
    out->put_code(head, attribute);
    const int rows = kind == MK_LIST ? 1 : e.matrix_rows,
              columns = kind == MK_LIST ? kNewListElements : e.matrix_columns;
    // A new list is head, 0x84, 0xD8, 0x1C, 0xD8, 0x94. A matrix has its own pair around the rows
    // and another pair around each row.
    out->put(kind == MK_LIST ? kMathListOpen : kMathMatrixOpen, attribute);
    for (int r = 0; r < rows; ++r) {
      if (kind == MK_MATRIX) out->put(kMathMatrixOpen, attribute);
      for (int c = 0; c < columns; ++c) {
        if (c) out->put(kMathDivider, attribute);
        // Only the first element is recorded, as the cursor goes there.
        if (r == 0 && c == 0) box_at[0] = out->length;
        out->put(kMathPlaceholder, attribute);
      }
      if (kind == MK_MATRIX) out->put(kMathMatrixClose, attribute);
    }
    out->put(kind == MK_LIST ? kMathListClose : kMathMatrixClose, attribute);
    return;
  }
  out->put_code(head, attribute);
  if (group == 4) out->put(kMathMixedMark, attribute);
  const bool stacked = group == 0 || group == 2 || group == 4;
  if (stacked) out->put(kMathStackOpen, attribute);
  out->put(kMathBoxOpen, attribute);
  for (int b = 0; b < boxes; ++b) {
    if (b) {
      if (stacked) {
        out->put(kMathBoxClose, attribute);
        out->put(kMathBoxOpen, attribute);
      } else {
        out->put(kMathDivider, attribute);
      }
    }
    box_at[b] = out->length;
    put_box(out, fills[b], attribute);
  }
  out->put(kMathBoxClose, attribute);
  if (stacked) out->put(kMathStackClose, attribute);
}

// Whether a token inserted before a power template cannot be its base.
bool cannot_be_base(const uint8_t* token) {
  const uint8_t c = mathio_token_class(token);
  return c == MC_BOX_OPEN || c == MC_DIVIDER || c == MC_PAREN_OPEN || c == MC_PAREN_CLOSE || c == MC_CALL ||
         c == MC_BRACE_OPEN || c == MC_SQUARE_OPEN || c >= MC_EXPR_END;
}

}  // namespace

void mathio_insert_key(uint16_t token, bool as_template, uint8_t* scratch, uint8_t* attribute_scratch) {
  MathEditState& e = g_math_edit;
  uint8_t* text = e.buffer;
  const int length = mathio_text_length(text);
  // A buffer without its terminator where a token starts takes nothing.
  if (text[length] != 0 || e.cursor > length) return;
  const bool with_attributes = e.attributes && e.attributes_in_use;
  if (length == 0 && e.attributes) std::memset(e.attributes, kMathPlainAttribute, kMathBufferSize);
  // New bytes continue the attribute of the byte before the cursor; at the start of the text they
  // are plain.
  const uint8_t attribute = with_attributes && e.cursor > 0 ? e.attributes[e.cursor - 1] : kMathPlainAttribute;
  if (attribute_scratch) *attribute_scratch = attribute;
  // Must be read before the next line stores 2. The value 1 thus serves one key, even if that key
  // is refused further down.
  const bool overwrite = g_setup_record[SETUP_INSERT] == 1;
  g_setup_record[SETUP_INSERT] = 2;
  // Has to come before any change to the text: the restore at the end copies from this state.
  mathio_save_undo();
  e.last_key = token;

  // The template the key makes, and what fills its boxes.
  uint8_t kind = as_template ? kind_of_token(token) : uint8_t{MK_NONE};
  BoxFill fills[4];
  // The exponent is box 0 of a power template; the base is ordinary text in front of the head, so
  // these keys fill just the exponent.
  if (as_template && token == kSquareKey) kind = MK_POWER, fills[0].fixed = "2";
  // The literal is split because a hex escape runs on over following hex digits and would swallow
  // the "1".
  if (as_template && token == kReciprocalKey)
    kind = MK_POWER, fills[0].fixed =
                         "\x87"
                         "1";
  if (as_template && token == kCubeRootKey) kind = MK_ROOT, fills[0].fixed = "3";
  if (kind == MK_MATRIX && (e.matrix_rows < 1 || e.matrix_rows > 6 || e.matrix_columns < 1 || e.matrix_columns > 6)) {
    e.last_key = 0;
    return;
  }

  // start and end bound the text that the new bytes replace. Below, end differing from the cursor
  // means a placeholder is being replaced, and then no neighbouring operand is taken.
  int start = e.cursor, end = e.cursor;
  // The placeholder test is false at the buffer start, so a text that is a lone placeholder has
  // its own branch.
  if (text[end] == kMathPlaceholder && mathio_is_placeholder_at_end(text + end))
    ++end;  // replaced
  else if (text[end] == kMathPlaceholder && end == 0 && length == 1)
    ++end;
  Built built;
  int box_at[4] = {-1, -1, -1, -1};
  bool base_placeholder = false;
  if (kind == MK_NONE) {
    built.put_code(token, attribute);
    // A token such as an opening bracket, put directly before a power, would leave that power
    // without a base, so a placeholder follows it.
    if (mathio_is_template_at(text + end) && mathio_template_kind(text + end) == MK_POWER && cannot_be_base(built.text))
      built.put(kMathPlaceholder, attribute);
  } else {
    const bool moves_before = kind == MK_FRACTION || kind == MK_ROOT || kind == MK_MIXED;
    bool moved = false;
    // A root with a fixed index takes nothing from before the cursor, because box 0 is already
    // filled.
    if (moves_before && !fills[0].fixed && end == e.cursor && mathio_ends_operand(text + start)) {
      const uint8_t* from = mathio_number_before(text + start);
      if (from < text + start) {
        fills[0].from = from;
        fills[0].length = static_cast<int>(text + start - from);
        start = static_cast<int>(from - text);
        moved = true;
      }
    }
    // A power needs something in front of it: when a placeholder was replaced or no operand ends
    // here, an empty base is written first.
    if (kind == MK_POWER && (end != e.cursor || !mathio_ends_operand(text + start))) base_placeholder = true;
    const bool takes_after =
        overwrite || kind == MK_POWER || kind == MK_ROOT || kind == MK_FRACTION || kind == MK_MIXED;
    if (takes_after && end == e.cursor && kind != MK_LIST && kind != MK_MATRIX) {
      // In overwrite mode leading signs are taken along with the operand.
      const int taken = mathio_operand_at(text + end, overwrite);
      // With a fraction key between "12" and "34", "12" went to box 0 with start 0; "34" goes to
      // box 1 and end becomes 4, so the whole text is replaced.
      const int target = kind == MK_LOGAB                         ? 1
                         : kind == MK_ROOT || kind == MK_FRACTION ? 1
                         : kind == MK_MIXED                       ? (moved ? 1 : 2)
                                                                  : 0;
      // A power with a fixed exponent leaves the operand after the cursor where it is.
      if (taken > 0 && !fills[target].fixed && !(kind == MK_POWER && token != kMathTemplateHead[MK_POWER])) {
        fills[target].from = text + end;
        fills[target].length = taken;
        end += taken;
      }
    }
    if (base_placeholder) built.put(kMathPlaceholder, attribute);
    build_template(&built, kind, fills, attribute, box_at);
  }

  const int new_length = length - (end - start) + built.length;
  // Tested before anything is copied, so the text is still untouched and scratch cannot overrun
  // its 256 bytes.
  if (new_length > kMaxText) {
    e.last_key = 0;
    return;
  }
  // The new text in scratch first, so that moved operands are read intact.
  uint8_t* out = scratch;
  static uint8_t attributes_out[kMathBufferSize];
  std::memcpy(out, text, start);
  std::memcpy(out + start, built.text, built.length);
  std::memcpy(out + start + built.length, text + end, length - end);
  out[new_length] = 0;
  if (with_attributes) {
    std::memcpy(attributes_out, e.attributes, start);
    std::memcpy(attributes_out + start, built.attributes, built.length);
    std::memcpy(attributes_out + start + built.length, e.attributes + end, length - end);
  }
  // Supplies the terminator as well: the copy that follows brings new_length bytes without one.
  std::memset(text, 0, kMathBufferSize);
  std::memcpy(text, out, new_length);
  if (with_attributes) std::memcpy(e.attributes, attributes_out, new_length);

  // The cursor: on the base placeholder, else in the first empty box, else
  // after what was inserted.
  int cursor = start + built.length;
  // The missing base comes before an empty exponent, so it is typed first.
  if (base_placeholder) {
    cursor = start;
  } else if (kind != MK_NONE) {
    // Entries of -1 are boxes the kind lacks. With "12" taken before a fraction and nothing after
    // it, box 0 is filled and the cursor lands in box 1.
    for (int b = 0; b < 4; ++b)
      if (box_at[b] >= 0 && built.text[box_at[b]] == kMathPlaceholder) {
        cursor = start + box_at[b];
        break;
      }
  }
  e.cursor = static_cast<uint16_t>(cursor);
  // The check works on the text in place, so a refusal has to put back text, attributes and cursor
  // together; last_key 0 marks it.
  if (!mathio_fits(text)) {
    std::memcpy(text, e.undo_text, kMathBufferSize);
    if (with_attributes) std::memcpy(e.attributes, e.undo_attributes, kMathBufferSize);
    e.cursor = e.undo_cursor;
    e.last_key = 0;
  }
}
