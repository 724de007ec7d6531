// The string-producing functions: StrJoin(, StrLeft(, StrRight(, StrMid(,
// StrUpr(, StrLwr(, StrInv(, StrShift(, StrRotate( and Exp>Str(.
#include <algorithm>
#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/mathio/linear/mathio_linear.h"
#include "firmware/expr/strings/str_eval.h"
#include "firmware/expr/workers/graph_function_services.h"
#include "firmware/expr/workers/worker_args.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "host/core/calc_ram.h"
#include "registry/error_codes.h"

namespace {
// Runs one string function from its token to the token after its ')'. str_function pushes a marker
// and has str_eval_arg put the first argument in dest; apply then reads the remaining arguments
// and edits dest in place. Exp>Str( takes its own path, since it names a stored expression instead
// of a string. The editing helpers count characters, not bytes, and turn positions into byte
// offsets so that no two-byte character is split. Some copy back a whole work buffer, so dest must
// be kCalcStringSize bytes long.
constexpr uint8_t kArrow = 0x0E, kSpace = 0x20;
constexpr uint32_t kMaxDepth = 3, kMaxCount = 9999;
// Second bytes of the function tokens, whose lead byte is 0xF9. tok_starts_string must accept the
// same values, or the evaluator refuses the token before it gets here.
enum : uint8_t {
  kJoin = 0x30,
  kLeft = 0x34,
  kRight = 0x35,
  kMid = 0x36,
  kExpToStr = 0x37,
  kUpper = 0x39,
  kLower = 0x3A,
  kInvert = 0x3B,
  kShift = 0x3C,
  kRotate = 0x3D
};

// A count after the ',' at hand: an integer of at most 9999, its sign kept.
int int_arg(TokCursor* cursor, Token* token, CalcValue* value, int32_t* n) {
  CalcValue v = {};
  if (!expr_eval_arg_list(cursor, token, &v, 1, kArgReal)) {
    *value = v;
    // A failure that left no error in v is reported as a syntax error, so the caller still finds
    // one in value.
    if (!val_is_error(v.b)) str_error(value, ERR_SYNTAX);
    return 0;
  }
  if (!worker_signed_int(&v, kMaxCount, n)) return *value = v, 0;
  return 1;
}
// ',' then a count.
int comma_int(TokCursor* cursor, Token* token, CalcValue* value, int32_t* n) {
  if (token->lead != ',') return str_error(value, ERR_SYNTAX);
  return int_arg(cursor, token, value, n);
}

// Keeps count characters starting at the 0-based character from. str_char_offset stops at the end
// of the text, so a count reaching past it is cut there. ABCDE with 1 and 3 gives offsets 1 and 4,
// and BCD moves to the front; the ranges may overlap, hence memmove.
void keep_range(uint8_t* s, int from, int count) {
  const int a = str_char_offset(s, from);
  const int b = str_char_offset(s, from + count);
  std::memmove(s, s + a, static_cast<size_t>(b - a));
  s[b - a] = 0;
}

void spaces(uint8_t* out, int n) {
  std::memset(out, kSpace, static_cast<size_t>(n));
  out[n] = 0;
}

// n >= 0 drops the first n characters and appends n spaces; n < 0 drops the
// last |n| and puts the spaces in front.
void shift(uint8_t* s, int32_t n) {
  const int count = str_char_count(s);
  const int k = n < 0 ? -n : n;
  uint8_t out[kCalcStringSize];
  // Nothing of the text remains: one space per character, so a two-byte character shrinks to one
  // byte.
  if (k >= count) {
    spaces(out, count);
  } else if (n >= 0) {
    // ABCD by 1 becomes BCD and a space; by -1, in the branch below, a space and ABC.
    const int a = str_char_offset(s, k);
    const int rest = str_text_length(s) - a;
    std::memcpy(out, s + a, static_cast<size_t>(rest));
    spaces(out + rest, k);
  } else {
    const int b = str_char_offset(s, count - k);
    spaces(out, k);
    std::memcpy(out + k, s, static_cast<size_t>(b));
    out[k + b] = 0;
  }
  std::memcpy(s, out, sizeof out);  // spaces are one byte each: the length never grows
}

void rotate(uint8_t* s, int32_t n) {
  const int count = str_char_count(s);
  // The remainder below would divide by zero on an empty string.
  if (count == 0) return;
  // The remainder keeps the sign of n: ABCDE by -1 gives -1, then 4, and becomes EABCD; by 7 it
  // gives 2 and CDEAB.
  int k = static_cast<int>(n % count);
  if (k < 0) k += count;  // moving |n| from the end to the front is moving count - |n| to the end
  const int a = str_char_offset(s, k);
  const int length = str_text_length(s);
  uint8_t out[kCalcStringSize];
  std::memcpy(out, s + a, static_cast<size_t>(length - a));
  std::memcpy(out + length - a, s, static_cast<size_t>(a));
  out[length] = 0;
  std::memcpy(s, out, sizeof out);
}

void change_case(uint8_t* s, bool upper) {
  // Steps by whole characters, so a second byte that equals a letter's code is left alone.
  for (int i = 0, length = str_text_length(s); i < length; i += str_char_width(s[i])) {
    if (upper && s[i] >= 'a' && s[i] <= 'z') s[i] = static_cast<uint8_t>(s[i] - 32);
    if (!upper && s[i] >= 'A' && s[i] <= 'Z') s[i] = static_cast<uint8_t>(s[i] + 32);
  }
}

void invert(uint8_t* s) {
  uint8_t out[kCalcStringSize];
  const int length = str_text_length(s);
  // Fills out from the back: A, a two-byte character and B have length 4 and land at 3, 1 and 0.
  int at = length;
  for (int i = 0; i < length;) {
    const int w = str_char_width(s[i]);
    at -= w;
    std::memcpy(out + at, s + i, static_cast<size_t>(w));  // a two-byte character keeps its byte order
    i += w;
  }
  out[length] = 0;
  std::memcpy(s, out, sizeof out);
}

// The recursion order a sequence reference asks for, and the one SETUP gives.
int seq_order(uint16_t code) {
  const uint8_t s = code & 0xFF;
  // Tested from the highest codes down, since 0xF912 would pass the 0x7FF0 test too. 0x7FA8 gives
  // 0xA8 - 0xA7 = 1.
  if (code >= 0xF912) return s - 0x12;
  if (code >= 0x7FF0) return s - 0xF0 > 2 ? 2 : s - 0xF0;  // not reached: graph references go first
  return s >= 0xA7 ? s - 0xA7 : s - 0xA0;
}
int setup_order() {
  const uint8_t type = g_setup_record[SETUP_RECUR_TYPE];
  return type == 0 ? 0 : type <= 2 ? 1 : 2;
}

// The stored expression Exp>Str( names, as text in dest; the token after it read.
int stored_expression(uint8_t* dest, TokCursor* cursor, Token* token, CalcValue* value) {
  // Indexed by code - 0x7FF0; the stored function's type must have all the bits of the entry.
  static const uint16_t kTypeMasks[5] = {0x108, 0x40A, 0x409, 0x409, 0x208};
  tok_next(cursor, token);
  const uint16_t code = tok_code(token);
  int length = -1;
  if (token->lead >= 0x14 && token->lead <= 0x19) {  // f1-f6
    const auto n = static_cast<uint8_t>(token->lead - 0x13);
    const uint32_t handle = var_fmem_find(n);
    if (!handle) return str_error(value, ERR_NO_DATA);
    const auto* text = static_cast<const uint8_t*>(hnd_to_ptr(handle));
    // The zeroed buffer and the 255-byte cap leave a terminator even for a text that fills the
    // limit; the cut then keeps a two-byte character at the edge from being split.
    uint8_t whole[kCalcStringSize] = {};
    std::memcpy(whole, text, std::min<size_t>(var_fmem_length(n), kStrMaxBytes));
    length = str_cut_length(whole, kStrMaxBytes);
    std::memcpy(dest, whole, static_cast<size_t>(length));
    // The numbered forms need no such step: str_var_number has already read past the number.
    tok_next(cursor, token);
  } else if (code == 0xF91B) {  // fn with its number
    int n = 0;
    if (!str_var_number(cursor, token, value, &n)) return 0;
    const uint32_t handle = var_fmem_find(static_cast<uint8_t>(n));
    if (!handle) return str_error(value, ERR_NO_DATA);
    uint8_t whole[kCalcStringSize] = {};
    std::memcpy(whole, hnd_to_ptr(handle), std::min<size_t>(var_fmem_length(static_cast<uint8_t>(n)), kStrMaxBytes));
    length = str_cut_length(whole, kStrMaxBytes);
    std::memcpy(dest, whole, static_cast<size_t>(length));
  } else if (code >= 0x7FF0 && code <= 0x7FF4) {
    int n = 0;
    if (!str_var_number(cursor, token, value, &n)) return 0;
    const uint32_t type = g_expr_graph.func_type(n);
    const uint8_t* stored = g_expr_graph.func_text(n);
    if (type == 0 || !stored) return str_error(value, ERR_NO_DATA);
    const uint16_t mask = kTypeMasks[code - 0x7FF0];
    if ((type & mask) != mask) return str_error(value, ERR_INVALID_GRAPH_TYPE);
    uint8_t text[kCalcStringSize] = {};
    const int whole = str_cut_length(stored, kStrMaxBytes);
    std::memcpy(text, stored, static_cast<size_t>(whole));
    const uint8_t* from = text;
    // The separator is a one-byte token: a second byte 0xF6 is none.
    const auto* separator = reinterpret_cast<const uint8_t*>(str_find_byte_f6(reinterpret_cast<const char*>(text)));
    // A 0 over the separator ends the first half. Without a separator both codes yield the whole
    // text.
    if (code == 0x7FF2 && separator) text[separator - text] = 0;  // GraphXt: the part before
    if (code == 0x7FF3 && separator) from = separator + 1;        // GraphYt: the part after
    length = str_cut_length(from, kStrMaxBytes);
    std::memmove(dest, from, static_cast<size_t>(length));
  } else if (tok_is_seq_ref(code)) {
    // The reference's order must match the recursion type in SETUP.
    if (seq_order(code) != setup_order()) return str_error(value, ERR_INVALID_SETTING);
    length = g_expr_graph.seq_text(code, dest, kCalcStringSize);
    if (length < 0) return str_error(value, ERR_NO_DATA);
    tok_next(cursor, token);
  } else {
    return str_error(value, ERR_SYNTAX);
  }
  dest[length] = 0;
  return 1;
}

// Exp>Str(: the stored expression in linear form into Str n.
int exp_to_str(uint8_t* dest, TokCursor* cursor, Token* token, CalcValue* value) {
  // The expression is gathered here because dest receives the linear form, which is stored in Str
  // n and also stays as the function's own result.
  uint8_t text[kCalcStringSize] = {};
  if (!stored_expression(text, cursor, token, value)) return 0;
  if (token->lead != ',') return str_error(value, ERR_SYNTAX);
  tok_next(cursor, token);
  if (!tok_is(token, 0xF93F)) return str_error(value, ERR_SYNTAX);
  int n = 0;
  if (!str_var_number(cursor, token, value, &n)) return 0;
  // The linear form may grow by a byte per template: past 255 bytes it cannot be stored.
  if (!mathio_linear_text(dest, kCalcStringSize, text)) return str_error(value, ERR_MEMORY);
  // Results 0 to 2 count as stored, anything higher as a failure.
  if (var_str_store(static_cast<uint32_t>(n), reinterpret_cast<const char*>(dest)) > 2)
    return str_error(value, ERR_MEMORY);
  return 1;
}

int apply(uint8_t* dest, StringWork* w, uint8_t which, TokCursor* cursor, Token* token, CalcValue* value) {
  // The step for StrShift( and StrRotate( when no ',' follows the string.
  int32_t n = 1;
  const int count = str_char_count(dest);
  switch (which) {
    case kJoin: {
      if (token->lead != ',') return str_error(value, ERR_SYNTAX);
      // Evaluating the second string overwrites dest, so the first waits on the stack.
      if (!str_stack_push(&w->record, dest)) return str_error(value, ERR_STACK);
      if (!str_eval_arg(dest, w, cursor, token, value)) return 0;
      uint8_t left[kCalcStringSize];
      str_stack_pop(&w->record, left);
      if (!str_concat(left, dest)) return str_error(value, ERR_MEMORY);
      std::memcpy(dest, left, sizeof left);
      return 1;
    }
    case kLeft:
    case kRight:
      if (!comma_int(cursor, token, value, &n)) return 0;
      if (n < 0) return str_error(value, ERR_OUT_OF_DOMAIN);
      // A count above the length keeps the whole string. StrRight( of ABCDE with 2 starts at 5 - 2
      // = 3 and leaves DE.
      if (n <= count) keep_range(dest, which == kLeft ? 0 : count - n, n);
      return 1;
    case kMid: {
      if (!comma_int(cursor, token, value, &n)) return 0;
      if (n < 1) return str_error(value, ERR_OUT_OF_DOMAIN);
      // Without a third argument the rest of the string is kept, as keep_range stops at the end.
      int32_t c = count;
      if (token->lead == ',') {
        if (!int_arg(cursor, token, value, &c)) return 0;
        if (c < 0) return str_error(value, ERR_OUT_OF_DOMAIN);
      }
      // n is 1-based: ABCDE with 2 and 3 calls keep_range with 1 and 3 and leaves BCD. A start
      // past the end gives an empty string.
      if (n > count)
        dest[0] = 0;
      else
        keep_range(dest, n - 1, c);
      return 1;
    }
    case kUpper:
    case kLower:
      change_case(dest, which == kUpper);
      return 1;
    case kInvert:
      invert(dest);
      return 1;
    case kShift:
    case kRotate:
      if (token->lead == ',' && !int_arg(cursor, token, value, &n)) return 0;
      if (which == kShift)
        shift(dest, n);
      else
        rotate(dest, n);
      return 1;
    default:
      return str_error(value, ERR_SYNTAX);
  }
}
}  // namespace

int str_function(uint8_t* dest, StringWork* w, TokCursor* cursor, Token* token, CalcValue* value) {
  // Copied first, because reading the arguments overwrites *token while the second byte still has
  // to select the operation.
  const Token function = *token;
  if (++w->str_depth > kMaxDepth) return str_error(value, ERR_STACK);
  // The call's marker: a ')' inside its arguments closes them.
  if (!expr_push_operator(&w->record.operators, &function)) return str_error(value, ERR_STACK);
  int ok = 0;
  if (function.second == kExpToStr)
    ok = exp_to_str(dest, cursor, token, value);
  else
    ok = str_eval_arg(dest, w, cursor, token, value) && apply(dest, w, function.second, cursor, token, value);
  // After a successful call the arguments' own joins are popped and the marker is on top. It must
  // go before the evaluator looks for a waiting '+', which it would hide.
  Token marker;
  expr_pop_operator(&w->record.operators, &marker);
  if (!ok) return 0;
  // The ')' may be left out at a statement end or before the arrow; elsewhere str_close_optional
  // has to allow it.
  if (token->lead == ')')
    tok_next(cursor, token);
  else if (!w->str_close_optional && !tok_is_statement_end(token) && token->lead != kArrow)
    return str_error(value, ERR_SYNTAX);
  --w->str_depth;
  return 1;
}
