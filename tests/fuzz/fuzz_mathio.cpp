// 2-D text from outside (stored functions, documents, the clipboard): every
// scan and conversion over damaged structure. Byte 0 picks Base-N mode and
// the conversion flags; the rest fills a 256-byte heap buffer, so that any
// read beyond the buffer shows under the address sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "firmware/expr/mathio/brackets/mathio_brackets.h"
#include "firmware/expr/mathio/edit/math_text_length.h"
#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/insert/mathio_insert.h"
#include "firmware/expr/mathio/linear/mathio_linear.h"
#include "firmware/expr/mathio/prepare/mathio_prepare.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "registry/key_codes.h"

namespace {
void walk(const uint8_t* text) {
  MathBufferScope scope(text);
  const uint8_t* end = text + kMathBufferSize;
  for (const uint8_t* p = text; p < end && *p; p = mathio_next(p)) {
    bool found = false;
    int a = 0, b = 0;
    mathio_position_class(p);
    mathio_operand_at(p, true);
    mathio_bracket_length(p, &found);
    mathio_bracket_start(p, &found);
    mathio_number_before(p);
    mathio_ends_operand(p);
    mathio_at_operand_start(p);
    mathio_enclosing_template(p, &a, &b);
    if (mathio_is_template_at(p)) {
      if (p + mathio_template_length(p) > end) __builtin_trap();
      for (int n = 0; n < 4; ++n)
        if (p + mathio_box_offset(n, p) > end) __builtin_trap();
      for (int n = 0; n < 21; ++n) mathio_element_offset(p, n, n % 7, n / 3);
    }
  }
}

// Measured and drawn as an editor would, then one template key inserted.
void lay_out(const uint8_t* text, uint8_t selector) {
  std::unique_ptr<MathEditBuffer> buffer(new MathEditBuffer());
  std::memcpy(buffer->text, text, kMathBufferSize);
  std::memset(buffer->attributes, kMathPlainAttribute, kMathBufferSize);
  buffer->uses_attributes = selector & 0x40;
  mathio_fits(buffer->text);
  uint16_t cursor = static_cast<uint16_t>(std::strlen(reinterpret_cast<char*>(buffer->text)));
  MathBox box = {};
  const bool editing = selector & 0x80;
  mathio_insert_token_into(buffer.get(), 0, editing, &cursor, (selector & 0x20) ? -30 : 0, editing, true, true, &box,
                           (selector & 0x08) ? 30 : 0, selector & 0x07);
  uint8_t scratch[kMathBufferSize];
  mathio_load_buffer(buffer.get(), cursor, 0);
  mathio_insert_key(selector & 0x10 ? 0xBB : 0x8B, true, scratch, nullptr);
  if (buffer->text[kMathBufferSize - 1] != 0) __builtin_trap();
}

// UP, DOWN and the clip-mode selection keys from every cursor position
// (never inside a two-byte token): the cursor must stay inside the text and
// the anchor on it.
void move_cursor(const uint8_t* text) {
  std::unique_ptr<MathEditBuffer> buffer(new MathEditBuffer());
  std::memcpy(buffer->text, text, kMathBufferSize);
  std::memset(buffer->attributes, kMathPlainAttribute, kMathBufferSize);
  // the text's length with two-byte tokens whole: Xmin's second byte 0 is
  // no end
  const uint16_t length =
      static_cast<uint16_t>(str_length_n(reinterpret_cast<const char*>(buffer->text), kMathBufferSize));
  const uint16_t keys[][2] = {{KEY_UP, 0}, {KEY_DOWN, 0}, {KEY_CLIP, KEY_CLIP_RIGHT}, {KEY_CLIP, KEY_CLIP_LEFT}};
  // every place a cursor can stand: between whole tokens
  const char* chars = reinterpret_cast<const char*>(buffer->text);
  for (uint16_t at = 0; at <= length; at = static_cast<uint16_t>(at + (str_byte_kind(chars, at) == 1 ? 2 : 1))) {
    for (const auto& pair : keys) {
      uint16_t cursor = at;
      for (uint16_t key : pair) {
        if (!key) continue;
        uint16_t k = key;
        mathio_edit_key(buffer.get(), &cursor, &k, nullptr, nullptr);
        if (cursor > length || g_math_edit.anchor > length) __builtin_trap();
      }
      g_math_edit.anchor = -1;
    }
  }
  setup_set_shift_state(0);
}

// DEL, alone and after LEFT or RIGHT, from every cursor position on a fresh
// copy: two-byte tokens go whole (Xmin's second byte 0 ends nothing), the
// text keeps its terminator and the cursor stays on it.
void delete_from(const uint8_t* text) {
  std::unique_ptr<MathEditBuffer> buffer(new MathEditBuffer());
  const char* chars = reinterpret_cast<const char*>(text);
  const int length = mathio_text_length(text);
  const uint16_t keys[][2] = {{KEY_DEL, 0}, {KEY_LEFT, KEY_DEL}, {KEY_RIGHT, KEY_DEL}};
  for (int at = 0; at <= length; at += str_byte_kind(chars, at) == 1 ? 2 : 1) {
    for (const auto& pair : keys) {
      std::memcpy(buffer->text, text, kMathBufferSize);
      std::memset(buffer->attributes, kMathPlainAttribute, kMathBufferSize);
      uint16_t cursor = static_cast<uint16_t>(at);
      for (uint16_t key : pair) {
        if (!key) continue;
        uint16_t k = key;
        mathio_edit_key(buffer.get(), &cursor, &k, nullptr, nullptr);
      }
      if (buffer->text[kMathBufferSize - 1] != 0 || cursor > mathio_text_length(buffer->text)) __builtin_trap();
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = calc_memory_create() && var_reset_all() == 0;
  if (!ready || size < 1) return 0;
  const uint8_t selector = data[0];
  std::unique_ptr<uint8_t[]> text(new uint8_t[kMathBufferSize]());
  std::memcpy(text.get(), data + 1, size - 1 < kMathBufferSize - 1 ? size - 1 : kMathBufferSize - 1);
  g_setup_record[23] = selector & 1 ? 15 : 0;
  walk(text.get());
  lay_out(text.get(), selector);
  move_cursor(text.get());
  delete_from(text.get());
  std::unique_ptr<uint8_t[]> out(new uint8_t[kMathBufferSize]());
  mathio_linear_text(out.get(), kMathBufferSize, text.get());
  mathio_has_structure(text.get());
  int last = 0, error = 0;
  mathio_bracket_string(text.get(), 255, &last, &error);
  if (std::strlen(reinterpret_cast<char*>(text.get())) > 255) __builtin_trap();
  std::memcpy(text.get(), data + 1, size - 1 < kMathBufferSize - 1 ? size - 1 : kMathBufferSize - 1);
  expr_prepare_buffer(text.get(), selector & 2, (selector >> 2) & 0x0F ? 1u << ((selector >> 2) & 3) : 0x100);
  if (text[kMathBufferSize - 1] != 0) __builtin_trap();
  g_setup_record[23] = 0;
  return 0;
}
