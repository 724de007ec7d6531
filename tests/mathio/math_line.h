// An editor's line for the 2-D editing tests: template keys through
// mathio_insert_key, other keys through mathio_edit_key.
#pragma once
#include <cstring>
#include <string>

#include "firmware/expr/mathio/edit/math_text_length.h"
#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/expr/mathio/insert/mathio_insert.h"
#include "tests/mathio/mathio_fixture.h"

// An editor's line: keys go through mathio_insert_key as template keys.
struct Line {
  MathEditBuffer buffer = {};
  uint16_t cursor = 0;
  uint8_t scratch[kMathBufferSize] = {};
  explicit Line(const std::string& hex = "") {
    const MathText t = MathioTest::from_hex(hex);
    std::memcpy(buffer.text, t.bytes, sizeof buffer.text);
    std::memset(buffer.attributes, kMathPlainAttribute, sizeof buffer.attributes);
    cursor = static_cast<uint16_t>(mathio_text_length(buffer.text));
  }
  void key(uint16_t token) {
    mathio_load_buffer(&buffer, cursor, 0);
    mathio_insert_key(token, true, scratch, nullptr);
    cursor = g_math_edit.cursor;
  }
  int edit(uint16_t code) {
    uint16_t k = code;
    return mathio_edit_key(&buffer, &cursor, &k, nullptr, nullptr);
  }
  std::string hex() const { return expr_hex(buffer.text, mathio_text_length(buffer.text)); }
};
