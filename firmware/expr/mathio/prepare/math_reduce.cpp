// Reducing operators on operand strings: powers, roots, divisions and
// fraction bars become templates; other operators join their operands.
#include <cstring>
#include <initializer_list>

#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/prepare/math_form.h"
#include "firmware/expr/mathio/prepare/mathio_prepare.h"

namespace {
// Whether an operand holds a power, e^ or 10^ and so needs brackets as a base.
bool holds_power(const uint8_t* s) { return tok_str_contains3(s, 0xA8, 0xA5, 0xB5); }

bool all_digits(const uint8_t* s) {
  // An empty operand does not count as digits, so the product case adds no separator after an
  // empty left side.
  if (!*s) return false;
  for (; *s; ++s)
    if (*s < '0' || *s > '9') return false;
  return true;
}

bool starts_with_template(const uint8_t* s, uint8_t kind) {
  // The scope covers the operand while both template queries run and ends on return. The kind is
  // read only once a template is known to start here.
  MathBufferScope scope(s);
  return mathio_is_template_at(s) && mathio_template_kind(s) == kind;
}

// out := bytes of a template: head, then each part between fixed separators.
struct Builder {
  uint8_t* out;
  // Cleared by the first append that fails and kept false by later ones. Code that assigns it
  // directly after earlier appends must AND in the old value, or it would lose a failure.
  bool ok = true;
  void bytes(std::initializer_list<uint8_t> list) { ok = tok_buf_append_n(out, list.begin(), list.size()) && ok; }
  void text(const uint8_t* s) { ok = tok_buf_append(out, s) && ok; }
};

// Two boxes stacked: head 1D 1A a 1B 1A b 1B 1E.
bool stacked_pair(uint8_t head, const uint8_t* a, const uint8_t* b, uint8_t* out) {
  // Appends start at the terminator, so the output has to be an empty string first. It must not be
  // the same buffer as either part.
  out[0] = 0;
  Builder t{out};
  t.bytes({head, kMathStackOpen, kMathBoxOpen});
  t.text(a);
  t.bytes({kMathBoxClose, kMathBoxOpen});
  t.text(b);
  t.bytes({kMathBoxClose, kMathStackClose});
  return t.ok;
}

// operand := operand A8 1A exponent 1B, the base bracketed when it holds a
// power, the placeholder when it is empty.
bool power_of(uint8_t* operand, const uint8_t* exponent) {
  // The base is edited in place before the exponent goes on. Operand 5 with exponent 2 becomes 5
  // A8 1A 2 1B, while an operand that already holds A8 is bracketed first, so that the new
  // exponent applies to all of it.
  if (!*operand) {
    operand[0] = kMathPlaceholder;
    operand[1] = 0;
  } else if (holds_power(operand) && !tok_buf_wrap_brackets(operand)) {
    return false;
  }
  Builder t{operand};
  t.bytes({0xA8, kMathBoxOpen});
  t.text(exponent);
  t.bytes({kMathBoxClose});
  return t.ok;
}

bool top_is(const ConversionRecord* record, uint8_t lead) {
  // The operator is only looked at and stays on the stack; a failed peek counts as no match.
  Token top;
  return expr_peek_operator(&record->operators, &top) && top.lead == lead;
}

// Searches the waiting operators from the newest down for a prefix function other than '('. An
// entry 0x20 ends the search, so functions below it are not seen.
bool prefix_waits(const ConversionRecord* record) {
  const ParserState& s = record->operators;
  for (int i = s.op_count - 1; i >= 0; --i) {
    const Token t = {s.ops[i], 0, 0};
    if (s.ops[i] == 0x20) return false;
    if (tok_is_prefix_function(&t) && s.ops[i] != '(') return true;
  }
  return false;
}
}  // namespace

// Builds the joined text in a local buffer and hands it back in right; left may lose its brackets
// or gain a placeholder on the way. Both operands must be full 256-byte buffers, because whole
// buffers are copied. The result is copied even when an append failed, so the return value has to
// be checked.
bool expr_math_reduce_binary(ConversionRecord* record, const Token* op, uint8_t* left, uint8_t* right) {
  uint8_t result[kCalcStringSize] = {};
  Builder t{result};
  const bool in_string = record->in_string != 0;
  // Operands that become boxes lose their grouping brackets; a power's
  // base stays as it is.
  const bool boxes = op->lead == 0xA8 || op->lead == 0xB8 || op->lead == 0xB9 || op->lead == 0xBB;
  if (!in_string && boxes) {
    // The base of A8 keeps its brackets because it gets no box to group it: (1+2) A8 (3) becomes
    // (1+2) A8 1A 3 1B. An empty operand becomes the placeholder here.
    if (op->lead != 0xA8) expr_strip_outer_brackets(left, EMPTY_PLACEHOLDER);
    expr_strip_outer_brackets(right, EMPTY_PLACEHOLDER);
  }
  if (in_string) {
    // In string state nothing is rebuilt: the operands and the operator are joined just as they
    // stand.
    t.text(left);
    t.ok = tok_buf_append_token(result, op) && t.ok;
    t.text(right);
  } else if (op->lead == 0xA8) {
    std::memcpy(result, left, kCalcStringSize);
    t.ok = power_of(result, right);
  } else if (op->lead == 0xB8) {
    t.ok = stacked_pair(0xB8, left, right, result);
  } else if (op->lead == 0xB9) {
    // B9 uses the fraction head BB, so both operators give the same stacked form.
    t.ok = stacked_pair(0xBB, left, right, result);
  } else if (op->lead == 0xBB) {
    if (top_is(record, 0xBB)) {
      // a ⌟ b ⌟ c: the mixed fraction, its whole part from the string stack.
      Token below;
      // With 1 BB 2 BB 3 the second BB is reduced while the first still waits. Left is then 2,
      // right is 3, and the 1 lies on the string stack. Popping the first BB keeps it from being
      // reduced again.
      expr_pop_operator(&record->operators, &below);
      // A third BB below means four parts, for which there is no template, so the conversion
      // fails.
      if (top_is(record, 0xBB)) return false;
      uint8_t whole[kCalcStringSize];
      str_stack_pop(record, whole);
      expr_strip_outer_brackets(whole, EMPTY_PLACEHOLDER);
      // 7F and 5F go in with one append, since a lead byte appended alone would take the
      // terminator as its second byte.
      t.bytes({0x7F, 0x5F, kMathMixedMark, kMathStackOpen, kMathBoxOpen});
      t.text(whole);
      t.bytes({kMathBoxClose, kMathBoxOpen});
      t.text(left);
      t.bytes({kMathBoxClose, kMathBoxOpen});
      t.text(right);
      t.bytes({kMathBoxClose, kMathStackClose});
    } else {
      t.ok = stacked_pair(0xBB, left, right, result);
    }
  } else if (op->lead == 0xF8) {
    const bool right_is_fraction = starts_with_template(right, MK_FRACTION) || starts_with_template(right, MK_MIXED);
    // When a prefix function is waiting and the right side starts with a fraction, mixed fraction
    // or root, the whole product is bracketed, so that the function's argument covers both
    // factors.
    const bool bracket = prefix_waits(record) && (right_is_fraction || starts_with_template(right, MK_ROOT));
    t.text(left);
    // Digits directly in front of a fraction would read like the whole part of a mixed one, so A9
    // is put between them. A left side such as 2X is not all digits and is joined without it.
    if (all_digits(left) && right_is_fraction) t.bytes({0xA9});
    t.text(right);
    if (bracket) t.ok = tok_buf_wrap_brackets(result) && t.ok;
  } else if (op->lead == 0xFA) {
    t.text(left);
    t.text(right);
  } else {
    t.text(left);
    t.ok = tok_buf_append_token(result, op) && t.ok;
    t.text(right);
  }
  // Both flags must be set. The product flag is cleared once used, so it brackets one reduction
  // only, while the letter flag stays for the rest of the conversion.
  if ((record->flags & (MF_LETTER_VALUES | MF_BRACKET_PRODUCT)) == (MF_LETTER_VALUES | MF_BRACKET_PRODUCT)) {
    t.ok = tok_buf_wrap_brackets(result) && t.ok;
    record->flags &= ~MF_BRACKET_PRODUCT;
  }
  std::memcpy(right, result, kCalcStringSize);
  return t.ok;
}

// Replaces operand with the operator applied to it. The operator's code decides whether it becomes
// a template head, a power, a prefix or a suffix; in string state the template and power cases are
// passed over and the token is kept.
bool expr_math_apply_unary(ConversionRecord* record, const Token* op, uint8_t* operand, bool at_end) {
  uint8_t result[kCalcStringSize] = {};
  Builder t{result};
  const uint16_t code = tok_code(op);
  const bool in_string = record->in_string != 0;
  if (!in_string && (code == 0x86 || code == 0x97 || code == 0xA5 || code == 0xB5 || code == 0x96)) {
    expr_strip_outer_brackets(operand, EMPTY_PLACEHOLDER);
    // 96 has no head of its own here: it becomes the two-box B8 form with 3 in the first box, so
    // operand 8 gives B8 1D 1A 3 1B 1A 8 1B 1E.
    if (code == 0x96) {
      const uint8_t three[2] = {'3', 0};
      t.ok = stacked_pair(0xB8, three, operand, result);
    } else {
      t.bytes({static_cast<uint8_t>(code), kMathStackOpen, kMathBoxOpen});
      t.text(operand);
      t.bytes({kMathBoxClose, kMathStackClose});
    }
  } else if (!in_string && code == 0x8B) {
    // Brackets are not stripped here, because the operand becomes the base of a power and may need
    // them.
    std::memcpy(result, operand, kCalcStringSize);
    const uint8_t two[2] = {'2', 0};
    t.ok = power_of(result, two);
  } else if (!in_string && code == 0x9B) {
    std::memcpy(result, operand, kCalcStringSize);
    const uint8_t minus_one[3] = {0x87, '1', 0};
    t.ok = power_of(result, minus_one);
  } else if (tok_is_open_paren(op)) {
    t.ok = tok_buf_append_token(result, op);
    t.text(operand);
    // An open bracket still waiting when the input ends gets its closing one here, so ( with
    // operand 1+2 becomes (1+2). In string state it stays open as typed.
    if (at_end && !in_string) t.bytes({')'});
  } else if (tok_is_prefix_function(op)) {
    t.ok = tok_buf_append_token(result, op);
    if (record->flags & MF_LETTER_VALUES && *operand && operand[0] != '(') tok_buf_wrap_brackets(operand);
    t.text(operand);
  } else {
    // The remaining operators follow their operand, so the token goes on last.
    t.text(operand);
    t.ok = tok_buf_append_token(result, op) && t.ok;
  }
  std::memcpy(operand, result, kCalcStringSize);
  return t.ok;
}
