// Stepping over 2-D text and the class of a token at a position.
#include <cstdint>

#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/mathio/encoding/mathio_classes.h"
#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/kernel/setup_record.h"

// The index is the MK_ kind, and the group and linear-class tables use the same index, so a new
// kind needs an entry at the same place in each. Head 0x7F5F has index 13, group 4, and so the
// mixed mark as its separator.
const uint16_t kMathTemplateHead[MK_COUNT] = {0x86,   0x8D,   0x97,   0xA5,   0xA8,   0xB5,   0xB8,  0xBB,
                                              0x7F26, 0x7F27, 0x7F29, 0x7F5C, 0x7F5D, 0x7F5F, 0x7F85};
const uint8_t kMathTemplateGroup[MK_COUNT] = {0, 3, 0, 0, 5, 0, 2, 2, 1, 1, 3, 6, 7, 4, 1};
const uint8_t kMathTemplateGrowth[6] = {5, 6, 8, 7, 13, 3};

namespace {
// In this mode the class tables are bypassed and no position counts as a template.
bool base_mode() { return g_setup_record[SETUP_BASE_MODE] != 0; }

// The separator that must follow a head of each group.
constexpr uint8_t kGroupSeparator[8] = {kMathStackOpen, kMathBoxOpen, kMathStackOpen, kMathBoxOpen,
                                        kMathMixedMark, kMathBoxOpen, kMathListOpen,  kMathMatrixOpen};
// The class of a head without its separator, as in linear text.
constexpr uint8_t kLinearHeadClass[MK_COUNT] = {MC_PREFIX, MC_CALL, MC_PREFIX, MC_PREFIX, MC_NONE,
                                                MC_PREFIX, MC_NONE, MC_NONE,   MC_CALL,   MC_CALL,
                                                MC_CALL,   MC_NONE, MC_NONE,   MC_BINARY, MC_CALL};

uint8_t predicate_class(uint16_t code) {
  // The first match wins: a token that is both a call and a prefix function is classed as a call.
  const Token t = tok_from_code(code);
  int min = 0, max = 0;
  if (code == 0) return MC_END;
  if (code == '(') return MC_PAREN_OPEN;
  if (code == ')') return MC_PAREN_CLOSE;
  if (tok_is_paren_function(&t) || tok_arg_count(&t, &min, &max)) return MC_CALL;
  if (tok_is_prefix_function(&t)) return MC_PREFIX;
  if (tok_is_binary_operator(&t)) return MC_BINARY;
  if (tok_is_expr_end(&t)) return MC_EXPR_END;
  return MC_NONE;
}
}  // namespace

const uint8_t* mathio_scan_end() {
  // Without a buffer start the limit is the highest address, so only the terminator stops a scan.
  if (!g_math_edit.buffer_start) return reinterpret_cast<const uint8_t*>(~uintptr_t{0});
  return g_math_edit.buffer_start + kMathBufferSize;
}

bool mathio_at_end(const uint8_t* p) {
  const uint8_t* end = mathio_scan_end();
  // A lead byte with two bytes or fewer left also ends the text, since its second byte would fall
  // on the terminator's place. The loops that step with mathio_next rely on this test to stop.
  return p >= end || *p == 0 || (tok_is_lead_byte(*p) && end - p <= 2);
}

uint16_t mathio_code(const uint8_t* p) {
  const uint8_t* end = mathio_scan_end();
  if (p >= end || *p == 0) return 0;
  if (!tok_is_lead_byte(*p)) return *p;
  // A two-byte token is whole, Xmin's second byte 0 included; only a lead
  // byte whose second byte would be the buffer's last (its terminator) ends
  // the text.
  if (end - p <= 2) return 0;
  // The lead byte goes high: 0x7F followed by 0x5F gives 0x7F5F.
  return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

const uint8_t* mathio_next(const uint8_t* p) {
  const uint8_t* end = mathio_scan_end();
  // At the end the pointer does not move, so a loop must test for the end itself.
  if (p >= end || *p == 0) return p;
  if (tok_is_lead_byte(*p)) return end - p > 2 ? p + 2 : end;
  return p + 1;
}

const uint8_t* mathio_prev(const uint8_t* p) {
  const uint8_t* start = g_math_edit.buffer_start;
  if (start && p <= start) return start;
  // The lead byte of a two-byte token stands two back. One byte after the start there is no room
  // for one, so p[-2] is not read.
  if ((!start || p - 2 >= start) && tok_is_lead_byte(p[-2])) return p - 2;
  return p - 1;
}

uint8_t mathio_token_class(const uint8_t* p) {
  const uint16_t code = mathio_code(p);
  if (base_mode()) return predicate_class(code);
  uint8_t c = MC_NONE;
  // The tables decide first; an entry of 0, or a code outside both tables, is left to the token
  // predicates.
  if (code <= 0xFF)
    c = kMathClassSingle[code];
  else if ((code >> 8) == 0x7F && (code & 0xFF) < 240)
    c = kMathClassPage7F[code & 0xFF];
  return c ? c : predicate_class(code);
}

uint8_t mathio_template_kind(const uint8_t* p) {
  const uint16_t code = mathio_code(p);
  // Code 0 matches no head, so the end of the text yields MK_NONE.
  for (uint8_t k = 0; k < MK_COUNT; ++k)
    if (kMathTemplateHead[k] == code) return k;
  return MK_NONE;
}

uint8_t mathio_template_group(const uint8_t* p) {
  const uint8_t k = mathio_template_kind(p);
  return k == MK_NONE ? kMathNoGroup : kMathTemplateGroup[k];
}

bool mathio_is_template_at(const uint8_t* p) {
  if (base_mode()) return false;
  const uint8_t k = mathio_template_kind(p);
  if (k == MK_NONE) return false;
  const uint8_t* after = mathio_next(p);
  // A head alone is not enough: its group's separator must follow. 0x7F5F without the mixed mark
  // is linear text and is classed as a binary operator by mathio_position_class.
  return after < mathio_scan_end() && *after == kGroupSeparator[kMathTemplateGroup[k]];
}

uint8_t mathio_position_class(const uint8_t* p) {
  const uint8_t c = mathio_token_class(p);
  if (c == MC_TEMPLATE) {
    const uint8_t k = mathio_template_kind(p);
    if (k == MK_NONE) return MC_NONE;  // the postfix square, cube root, reciprocal
    return mathio_is_template_at(p) ? static_cast<uint8_t>(MC_TEMPLATE) : kLinearHeadClass[k];
  }
  // A close directly followed by an open is the passage from one box to the next, told apart from
  // the close that ends the last box.
  if (c == MC_BOX_CLOSE && p + 1 < mathio_scan_end() && p[1] == kMathBoxOpen) return MC_BOX_STEP;
  return c;
}

bool mathio_is_stop_class(uint8_t c) {
  // Everything that closes or divides a structure stops, as do both kinds of end; openers do not.
  // The box step belongs here because its byte is a box close.
  switch (c) {
    case MC_BOX_CLOSE:
    case MC_BOX_STEP:
    case MC_DIVIDER:
    case MC_PAREN_CLOSE:
    case MC_BRACE_CLOSE:
    case MC_SQUARE_CLOSE:
    case MC_LIST_CLOSE:
    case MC_MATRIX_CLOSE:
    case MC_END:
    case MC_EXPR_END:
      return true;
    default:
      return false;
  }
}

bool mathio_is_number_char(const uint8_t* p) {
  const uint16_t code = mathio_code(p);
  if (code >= '0' && code <= '9') return true;
  // Base mode adds the six codes 0x1A to 0x1F to the digits and does not accept the point or 0x0F.
  if (base_mode()) return code >= 0x1A && code <= 0x1F;
  return code == '.' || code == 0x0F;
}
