// 2-D text to linear text in one left-to-right pass: each template is
// rewritten into the linear tokens and brackets that mean the same, boxes
// that hold a single operand without brackets of their own.
#include "firmware/expr/mathio/linear/mathio_linear.h"

#include <cstring>

#include "firmware/expr/mathio/encoding/mathio_encoding.h"

namespace {
// Room for any 255-byte source: each byte gives at most two.
constexpr int kWorkSize = 2 * kMathBufferSize + 8;

struct Writer {
  uint8_t bytes[kWorkSize];
  int n = 0;
  bool damaged = false;
  void put(uint8_t b) {
    if (n < kWorkSize - 1)
      bytes[n++] = b;
    else
      damaged = true;
  }
  void put_code(uint16_t code) {
    if (code > 0xFF) put(static_cast<uint8_t>(code >> 8));
    put(static_cast<uint8_t>(code));
  }
};

bool is(const uint8_t* p, uint8_t b) { return !mathio_at_end(p) && *p == b; }

const uint8_t* convert_run(const uint8_t* p, Writer* w);

// A box of a stacked template needs no brackets when it is one operand;
// a short box followed by a prefix function keeps them.
bool box_needs_brackets(const uint8_t* box, bool stacked_pair) {
  const uint16_t length = mathio_box_length(box);
  uint16_t operand = mathio_operand_at(box, false);
  if (operand == 0) operand = 1;
  if (operand != length) return true;
  if (!stacked_pair || length >= 2) return false;
  const uint8_t* after = box + length;
  if (is(after, kMathBoxClose)) ++after;
  if (is(after, kMathBoxOpen)) ++after;
  return mathio_position_class(after) == MC_PREFIX;
}

// A box at p (its opener); returns past its closing byte (0x1B, left on
// a 0x1C for the caller). `bracket`: -1 ask box_needs_brackets.
const uint8_t* convert_box(const uint8_t* p, Writer* w, bool bracket) {
  if (!is(p, kMathBoxOpen)) {
    w->damaged = true;
    return p;
  }
  ++p;
  if (bracket) w->put('(');
  p = convert_run(p, w);
  if (bracket) w->put(')');
  return p;
}

// Groups 0, 2 and 4: square root, |x|, e^, 10^, n-th root, fraction, mixed fraction.
const uint8_t* convert_stacked(const uint8_t* head, uint8_t kind, Writer* w) {
  const uint8_t* p = mathio_next(head);
  if (kind == MK_MIXED) ++p;  // 0x1F
  if (!is(p, kMathStackOpen)) {
    w->damaged = true;
    return p;
  }
  ++p;
  const bool pair = kind == MK_ROOT || kind == MK_FRACTION || kind == MK_MIXED;
  const uint16_t join = kind == MK_ROOT ? 0xB8 : 0xBB;
  w->put('(');
  if (kind == MK_ROOT && is(p, kMathBoxOpen) && is(p + 1, '3') && is(p + 2, kMathBoxClose) && is(p + 3, kMathBoxOpen)) {
    w->put(0x96);  // the cube root
    p += 3;
  } else if (!pair) {
    w->put_code(mathio_code(head));
  }
  for (bool first = true;; first = false) {
    if (!first) w->put_code(join);
    if (!is(p, kMathBoxOpen)) break;
    p = convert_box(p, w, box_needs_brackets(p + 1, pair));
    if (!is(p, kMathBoxClose)) break;
    ++p;
    if (!is(p, kMathBoxOpen)) break;
  }
  if (!is(p, kMathStackClose))
    w->damaged = true;
  else
    ++p;
  w->put(')');
  return p;
}

// Groups 1 and 3: integral, derivatives, sigma, log with base; the head
// carries the bracket, boxes are arguments.
const uint8_t* convert_call(const uint8_t* head, Writer* w) {
  w->put_code(mathio_code(head));
  const uint8_t* p = mathio_next(head) + 1;
  for (;;) {
    p = convert_run(p, w);
    if (is(p, kMathDivider)) {
      w->put(',');
      ++p;
      continue;
    }
    if (is(p, kMathBoxClose)) {
      w->put(')');
      return p + 1;
    }
    w->damaged = true;
    return p;
  }
}

// The power: exponent 2 is the square, (-)1 the reciprocal.
const uint8_t* convert_power(const uint8_t* head, Writer* w) {
  if (is(head + 2, '2') && is(head + 3, kMathBoxClose)) {
    w->put(0x8B);
    return head + 4;
  }
  if (mathio_is_reciprocal_power(head)) {
    w->put(0x9B);
    return head + 5;
  }
  w->put(0xA8);
  const uint8_t* p = convert_box(head + 1, w, true);
  if (!is(p, kMathBoxClose))
    w->damaged = true;
  else
    ++p;
  return p;
}

// Lists and matrices: their separators become braces, square brackets and commas.
const uint8_t* convert_array(const uint8_t* head, Writer* w) {
  const uint8_t* p = mathio_next(head);
  int depth = 0;
  while (!mathio_at_end(p) && !w->damaged) {
    const uint8_t c = mathio_position_class(p);
    if (c == MC_TEMPLATE) {
      p = convert_run(p, w);
      continue;
    }
    if (c == MC_LIST_OPEN || c == MC_MATRIX_OPEN) {
      w->put(c == MC_LIST_OPEN ? '{' : '[');
      ++depth;
    } else if (c == MC_LIST_CLOSE || c == MC_MATRIX_CLOSE) {
      w->put(c == MC_LIST_CLOSE ? '}' : ']');
      if (--depth == 0) return p + 1;
    } else if (c == MC_DIVIDER) {
      w->put(',');
    } else {
      const uint8_t* next = convert_run(p, w);
      if (next != p) {
        p = next;
        continue;
      }
      w->damaged = true;
      return p;
    }
    p = mathio_next(p);
  }
  w->damaged = true;
  return p;
}

const uint8_t* convert_template(const uint8_t* head, Writer* w) {
  const uint8_t kind = mathio_template_kind(head);
  switch (kMathTemplateGroup[kind]) {
    case 0:
    case 2:
    case 4:
      return convert_stacked(head, kind, w);
    case 5:
      return convert_power(head, w);
    case 6:
    case 7:
      return convert_array(head, w);
    default:
      return convert_call(head, w);
  }
}

// Copies tokens up to a separator that ends the run (left for the caller).
const uint8_t* convert_run(const uint8_t* p, Writer* w) {
  while (!mathio_at_end(p) && !w->damaged) {
    const uint8_t c = mathio_position_class(p);
    if (c == MC_TEMPLATE) {
      p = convert_template(p, w);
      continue;
    }
    if (c == MC_BOX_CLOSE || c == MC_BOX_STEP || c == MC_DIVIDER || c == MC_STACK_CLOSE || c == MC_LIST_CLOSE ||
        c == MC_MATRIX_CLOSE || c == MC_BOX_OPEN || c == MC_STACK_OPEN || c == MC_LIST_OPEN || c == MC_MATRIX_OPEN)
      return p;
    const uint8_t* next = mathio_next(p);
    while (p < next) w->put(*p++);
  }
  return p;
}
}  // namespace

bool mathio_linear_text(uint8_t* dest, size_t capacity, const uint8_t* src) {
  MathBufferScope scope(src);
  static Writer w;
  w.n = 0;
  w.damaged = false;
  if (!(src[0] == kMathPlaceholder && src[1] == 0)) {
    const uint8_t* p = convert_run(src, &w);
    if (!mathio_at_end(p)) w.damaged = true;
  }
  if (w.damaged || static_cast<size_t>(w.n) + 1 > capacity) return false;
  std::memcpy(dest, w.bytes, static_cast<size_t>(w.n));
  dest[w.n] = 0;
  return true;
}

bool mathio_has_structure(const uint8_t* text) {
  MathBufferScope scope(text);
  for (const uint8_t* p = text; !mathio_at_end(p); p = mathio_next(p)) {
    const uint8_t c = mathio_position_class(p);
    if ((c >= MC_TEMPLATE && c <= MC_STACK_CLOSE) || (c >= MC_LIST_OPEN && c <= MC_MATRIX_CLOSE)) return true;
  }
  return false;
}
