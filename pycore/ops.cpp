// Generic operations over any value: arithmetic, comparison, truth, repr,
// str, hashing, item access, containment, length and attributes.
#include "pycore/classes.h"
#include <cmath>
#include <cstring>

namespace pyc {

static Value unsupported(int op, Value a, Value b, bool inplace);

// These tables are indexed by BinOp and must keep the same order as ops in names.cpp. The last
// entry is text for the error message, as divmod has no operator sign.
static const char* const binop_sym[BINOP_COUNT] = {"+", "-", "*", "/", "//", "%", "**", "<<", ">>", "&", "|", "^", "@", "divmod()"};
static const char* const inplace_sym[BINOP_COUNT] = {"+=", "-=", "*=", "/=", "//=", "%=", "**=", "<<=", ">>=", "&=", "|=", "^=", "@=", "divmod()"};
static const char* const cmp_sym[6] = {"<", "<=", "==", "!=", ">", ">="};

Value binop_unsupported(int op, Value a, Value b) { return unsupported(op, a, b, false); }

static Value unsupported(int op, Value a, Value b, bool inplace) {
  // The ** operator and the pow() function share this operation, so the message names both. The
  // in-place form can only come from **= and uses the table.
  if (op == OP_POW && !inplace)
    return raise(TYPE_V(TypeError), "unsupported operand type(s) for ** or pow(): '%s' and '%s'", type_name(a), type_name(b));
  return raise(TYPE_V(TypeError), "unsupported operand type(s) for %s: '%s' and '%s'",
               inplace ? inplace_sym[op] : binop_sym[op], type_name(a), type_name(b));
}

// Ints of 64 bits at most: the result in 64-bit arithmetic when it fits
// there (*r, 0 on MemoryError); false leaves the operation to the big ints.
static bool int64_binop(int op, Value a, Value b, Value* r) {
  int64_t x, y, z;
  // The 64-bit values are read without touching limbs. An operand that does not fit ends the
  // attempt here, before *r is written.
  if (!int_to_i64(a, &x) || !int_to_i64(b, &y)) return false;
  switch (op) {
    case OP_ADD:
      if (__builtin_add_overflow(x, y, &z)) return false;
      break;
    case OP_SUB:
      if (__builtin_sub_overflow(x, y, &z)) return false;
      break;
    case OP_MUL:
      if (__builtin_mul_overflow(x, y, &z)) return false;
      break;
    case OP_FLOORDIV:
    case OP_MOD: {
      // -2**63 // -1 is 2**63: beyond 64 bits
      if (y == 0 || (y == -1 && x == INT64_MIN)) return false;
      // C++ division rounds toward zero, Python's rounds down. For -7 and 2, q is -3 and m is -1;
      // the signs of m and y differ, so q becomes -4 and m becomes 1, and -4 * 2 + 1 is -7 again.
      int64_t q = x / y, m = x % y;
      if (m && ((m < 0) != (y < 0))) {
        q--;
        m += y;
      }
      z = op == OP_MOD ? m : q;
      break;
    }
    case OP_AND:
      z = x & y;
      break;
    case OP_OR:
      z = x | y;
      break;
    case OP_XOR:
      z = x ^ y;
      break;
    // Shifts, powers, true division and divmod are left to int_binop's second switch.
    default:
      return false;
  }
  *r = int_from_i64(z);
  return true;
}

static Value int_binop(int op, Value a, Value b) {
  if (is_small(a) && is_small(b)) {
    // Small values fit in 32 bits, so their sum, difference and product cannot overflow 64 bits.
    // int_from_i64 then picks the representation for the result.
    int64_t x = small_val(a), y = small_val(b);
    switch (op) {
      case OP_ADD: return int_from_i64(x + y);
      case OP_SUB: return int_from_i64(x - y);
      case OP_MUL: return int_from_i64(x * y);
      case OP_FLOORDIV: case OP_MOD: {
        if (!y) return raise(TYPE_V(ZeroDivisionError), op == OP_MOD ? "integer modulo by zero" : "integer division or modulo by zero");
        int64_t q = x / y, r = x % y;
        if (r && ((r < 0) != (y < 0))) { q--; r += y; }
        return int_from_i64(op == OP_MOD ? r : q);
      }
      // Bitwise results of two small ints stay in the small range, negative ones included, so no
      // range check or allocation is needed.
      case OP_AND: return make_small((int32_t)(x & y));
      case OP_OR: return make_small((int32_t)(x | y));
      case OP_XOR: return make_small((int32_t)(x ^ y));
      default: break;
    }
  }
  // Reached by larger ints and by the operators the small switch leaves out. A true return with r
  // == 0 is a MemoryError and is passed on as such, not retried with big ints.
  if (Value r; int64_binop(op, a, b, &r)) return r;
  a = int_normalize(a);
  b = int_normalize(b);
  switch (op) {
    case OP_ADD: return int_add(a, b);
    case OP_SUB: return int_sub(a, b);
    case OP_MUL: return int_mul(a, b);
    case OP_TRUEDIV: return int_truediv(a, b);
    case OP_FLOORDIV: case OP_MOD: case OP_DIVMOD: {
      // int64_binop also gives up on a zero divisor, so this check is what raises the error for
      // operands beyond the small range and for divmod.
      if (int_sign(b) == 0)
        return raise(TYPE_V(ZeroDivisionError), op == OP_MOD ? "integer modulo by zero" : "integer division or modulo by zero");
      Value q, r;
      if (!int_divmod(a, b, &q, &r)) return 0;
      if (op == OP_FLOORDIV) return q;
      if (op == OP_MOD) return r;
      Value t = tuple_new(2);
      if (!t) return 0;
      tuple_items(t)[0] = q;
      tuple_items(t)[1] = r;
      return t;
    }
    case OP_POW: {
      // A negative exponent gives a float: 2 ** -1 is computed as 2.0 ** -1.0, which is 0.5. An
      // operand too large for a double fails in to_double.
      if (int_sign(b) < 0) {
        double x, y;
        if (!to_double(a, &x) || !to_double(b, &y)) return 0;
        return float_binop(OP_POW, x, y);
      }
      return int_pow(a, b);
    }
    case OP_LSHIFT: return int_lshift(a, b);
    case OP_RSHIFT: return int_rshift(a, b);
    case OP_AND: return int_bitop(a, b, '&');
    case OP_OR: return int_bitop(a, b, '|');
    case OP_XOR: return int_bitop(a, b, '^');
    default: return unsupported(op, a, b, false);
  }
}

static bool seq_kind(Kind k) { return k == K_LIST || k == K_TUPLE || k == K_STR || k == K_BYTES; }

// Repeats a str, bytes, list or tuple. A count beyond 64 bits is still valid when negative, as it
// means an empty result; a positive one raises OverflowError.
static Value repeat(Value seq, Value count) {
  int64_t n;
  if (!int_to_i64(int_normalize(count), &n)) {
    if (int_sign(count) < 0) n = 0;
    else return raise(TYPE_V(OverflowError), "cannot fit 'int' into an index-sized integer");
  }
  Kind k = kind_of(seq);
  if (k == K_STR) return str_repeat(seq, n);
  if (k == K_BYTES) return bytes_repeat(seq, n);
  return seq_repeat(seq, n);
}

// Tries the operand kinds from the cheapest to the most general: ints, floats, complex, classes
// written in Python, then the built-in containers. A result of 0 means an exception is pending,
// while V_NOTIMPL from a helper means "not mine" and lets the next group try.
Value binary_op(int op, Value a, Value b, bool inplace) {
  Kind ka = kind_of(a), kb = kind_of(b);
  bool ia = ka == K_INT || ka == K_BOOL, ib = kb == K_INT || kb == K_BOOL;
  if (ia && ib) {
    if (op == OP_MATMUL) return unsupported(op, a, b, inplace);
    // Two bools keep their type under &, | and ^, so True & False is False. Other operators treat
    // them as ints: True + True goes to int_binop and gives 2.
    if (ka == K_BOOL && kb == K_BOOL && (op == OP_AND || op == OP_OR || op == OP_XOR))
      return make_bool(op == OP_AND  ? (a == V_TRUE && b == V_TRUE)
                       : op == OP_OR ? (a == V_TRUE || b == V_TRUE)
                                     : a != b);
    return int_binop(op, a, b);
  }
  if ((ia || ka == K_FLOAT) && (ib || kb == K_FLOAT)) {
    // This range test relies on the BinOp order, where the shifts, the bitwise operators and
    // matmul stand next to each other. divmod comes after them and so still reaches float_binop.
    if (op >= OP_LSHIFT && op <= OP_MATMUL) return unsupported(op, a, b, inplace);
    double x, y;
    if (!to_double(a, &x) || !to_double(b, &y)) return 0;
    return float_binop(op, x, y);
  }
  if (ka == K_COMPLEX || kb == K_COMPLEX) {
    Value r = complex_binop(op, a, b);
    if (r != V_NOTIMPL) return r;
  }
  if (ka == K_INSTANCE || kb == K_INSTANCE || ka == K_EXC || kb == K_EXC || is_user_sub(a) || is_user_sub(b)) {
    Value r = instance_binop(op, a, b, inplace);
    // A 0 from a method that raised also leaves here, so the fallbacks below never run with that
    // exception pending.
    if (r != V_NOTIMPL) return r;
    // list and dict subclasses keep the built-in operators, str % formats anything
    if (!is_user_sub(a) && !is_user_sub(b) && !(op == OP_MOD && ka == K_STR)) return unsupported(op, a, b, inplace);
  }
  switch (op) {
    case OP_ADD:
      if (ka == K_STR) {
        if (kb == K_STR) return str_concat(a, b);
        return raise(TYPE_V(TypeError), "can only concatenate str (not \"%s\") to str", type_name(b));
      }
      if (ka == K_LIST && inplace) {
        if (kb == K_LIST || kb == K_TUPLE) {
          // n is fixed before the loop, so a += a appends the original items once instead of
          // chasing its own growing end. The item pointer is fetched anew on every pass, because
          // list_push may move the items to a larger block.
          uint32_t n = kb == K_LIST ? list_len(b) : tuple_len(b);
          for (uint32_t i = 0; i < n; i++)
            if (!list_push(a, kb == K_LIST ? list_items(b)[i] : tuple_items(b)[i])) return 0;
          return a;
        }
        // Items are pushed as they arrive, so those added before the iterator raises stay in the
        // list, as in Python.
        Value it = get_iter(b);
        if (!it) return 0;
        for (;;) {
          Value x = iter_next(it);
          // iter_next returns 0 both at the end and on an error; the pending exception tells them
          // apart.
          if (!x) return g_rt.exc ? 0 : a;
          if (!list_push(a, x)) return 0;
        }
      }
      if (ka == K_LIST || ka == K_TUPLE) {
        if (kb == ka) return seq_concat(a, b);
        return raise(TYPE_V(TypeError), "can only concatenate %s (not \"%s\") to %s", type_name(a), type_name(b), type_name(a));
      }
      if (ka == K_BYTES && kb == K_BYTES) return bytes_concat(a, b);
      break;
    case OP_MUL:
      if (seq_kind(ka)) {
        if (ib) {
          if (inplace && ka == K_LIST) {
            // The repeated list is built in full before a is emptied, since a is also the source.
            // With a = [1, 2] and b = 2, r is [1, 2, 1, 2] and is copied back into a, which keeps
            // its identity for other references. If repeat fails, a is unchanged.
            Value r = repeat(a, b);
            if (!r) return 0;
            uint32_t n = list_len(r);
            list_truncate(a, 0);
            for (uint32_t i = 0; i < n; i++) if (!list_push(a, list_items(r)[i])) return 0;
            return a;
          }
          return repeat(a, b);
        }
        return raise(TYPE_V(TypeError), "can't multiply sequence by non-int of type '%s'", type_name(b));
      }
      if (seq_kind(kb)) {
        // The sequence goes first in repeat, so 3 * "ab" and "ab" * 3 take the same path.
        if (ia) return repeat(b, a);
        return raise(TYPE_V(TypeError), "can't multiply sequence by non-int of type '%s'", type_name(a));
      }
      break;
    case OP_MOD:
      if (ka == K_STR) return str_percent(a, b);
      break;
    case OP_OR: case OP_AND: case OP_XOR: case OP_SUB:
      // Either operand being a set or a dict view is enough to ask set_binop, which can still
      // decline the pair and leave the TypeError to the end.
      if (ka == K_SET || ka == K_DICT_VIEW || kb == K_SET || kb == K_DICT_VIEW) {
        Value r = set_binop(op, a, b, inplace);
        if (r != V_NOTIMPL) return r;
      }
      break;
    default: break;
  }
  return unsupported(op, a, b, inplace);
}

// Returns 0 with an exception raised on failure. "not" is handled before the kinds are looked at,
// because it works on the truth of any value.
Value unary_op(int op, Value a) {
  if (op == UN_NOT) {
    int t = obj_truth(a);
    if (t < 0) return 0;
    return make_bool(!t);
  }
  Kind k = kind_of(a);
  if (k == K_INT || k == K_BOOL) {
    // Normalizing comes first so that a bool takes part as an int: +True gives 1 and not True.
    a = int_normalize(a);
    if (op == UN_NEG) return int_neg(a);
    if (op == UN_POS) return a;
    return int_invert(a);
  }
  // ~ has no meaning for float and complex, so UN_INVERT skips both lines and ends in the
  // TypeError below.
  if (k == K_FLOAT && op != UN_INVERT) return op == UN_NEG ? float_new(-float_val(a)) : a;
  if (k == K_COMPLEX && op != UN_INVERT) return complex_unary(op, a);
  if (k == K_INSTANCE || k == K_EXC) {
    Value r = instance_unary(op, a);
    if (r != V_NOTIMPL) return r;
  }
  return raise(TYPE_V(TypeError), "bad operand type for unary %s: '%s'", op == UN_NEG ? "-" : op == UN_POS ? "+" : "~", type_name(a));
}

// Turns a three-way result c (negative, zero or positive) into the answer for one operator. The
// default case is CMP_GE, so the identity and containment operators must be handled before this is
// called.
static bool cmp_result(int op, int c) {
  switch (op) {
    case CMP_LT: return c < 0;
    case CMP_LE: return c <= 0;
    case CMP_EQ: return c == 0;
    case CMP_NE: return c != 0;
    case CMP_GT: return c > 0;
    default: return c >= 0;
  }
}

// Numbers compare exactly, ints with floats included; nan is unordered.
static Value num_compare(int op, Value a, Value b) {
  Kind ka = kind_of(a), kb = kind_of(b);
  bool fa = ka == K_FLOAT, fb = kb == K_FLOAT;
  if (!fa && !fb) return make_bool(cmp_result(op, int_cmp(int_normalize(a), int_normalize(b))));
  if (fa && fb) {
    // Two floats use the C++ operators directly, because nan fits no three-way result: each test
    // with nan is false except !=.
    double x = float_val(a), y = float_val(b);
    bool r;
    switch (op) {
      case CMP_LT: r = x < y; break;
      case CMP_LE: r = x <= y; break;
      case CMP_EQ: r = x == y; break;
      case CMP_NE: r = x != y; break;
      case CMP_GT: r = x > y; break;
      default: r = x >= y; break;
    }
    return make_bool(r);
  }
  // int_cmp_double takes the int first, so a float on the left means swapped operands and a result
  // that has to be negated. For 2.5 < 3 it compares 3 with 2.5 and gives a positive c; negated, it
  // satisfies CMP_LT.
  int c = fa ? int_cmp_double(int_normalize(b), float_val(a)) : int_cmp_double(int_normalize(a), float_val(b));
  // The value 2 stands for nan and must be caught before the negation, which would turn it into an
  // ordinary "less than".
  if (c == 2) return make_bool(op == CMP_NE);
  if (fa) c = -c;
  return make_bool(cmp_result(op, c));
}

// With equal lengths, finding every key of a in b with an equal value is enough, so b needs no
// walk of its own. Insertion order plays no part. *err separates "not equal" from a comparison
// that raised.
static bool dict_equal(Value a, Value b, int* err) {
  *err = 0;
  if (dict_len(a) != dict_len(b)) return false;
  uint32_t pos = 0;
  Value k, v;
  while (dict_next(a, &pos, &k, &v)) {
    bool found;
    Value w = dict_lookup(b, k, &found);
    if (!found) { if (g_rt.exc) *err = 1; return false; }
    int e = obj_eq(v, w);
    if (e < 0) { *err = 1; return false; }
    if (!e) return false;
  }
  return true;
}

// Returns 0 when an exception was raised. The result need not be a bool: instance_compare may hand
// back whatever a class's method returned, so callers that want a yes or no go through obj_eq or
// obj_truth.
Value compare_op(int op, Value a, Value b) {
  if (op == CMP_IS) return make_bool(a == b);
  if (op == CMP_IS_NOT) return make_bool(a != b);
  if (op == CMP_IN || op == CMP_NOT_IN) {
    // The operands change places: "a in b" asks the container b about a.
    int c = obj_contains(b, a);
    if (c < 0) return 0;
    return make_bool(op == CMP_IN ? c : !c);
  }
  // The second comparison gives 1 or 0 as an int, so the whole expression is -1, 0 or 1 as
  // cmp_result expects.
  if (is_small(a) && is_small(b)) return make_bool(cmp_result(op, small_val(a) < small_val(b) ? -1 : small_val(a) > small_val(b)));
  Kind ka = kind_of(a), kb = kind_of(b);
  if (is_number(a) && is_number(b)) return num_compare(op, a, b);
  if (ka == K_STR && kb == K_STR) return make_bool(cmp_result(op, str_cmp(a, b)));
  // a list subclass's own comparison methods come first
  bool user = ka == K_INSTANCE || kb == K_INSTANCE || ka == K_EXC || kb == K_EXC || is_user_sub(a) || is_user_sub(b);
  if (user) {
    Value r = instance_compare(op, a, b);
    if (r != V_NOTIMPL) return r;
  }
  if ((ka == K_LIST || ka == K_TUPLE) && ka == kb) {
    // Nested lists come back here through their items. The check turns very deep or
    // self-containing ones into a RecursionError before the native stack runs out.
    if (!native_room()) return raise_recursion();
    Value r;
    if (!seq_compare(a, b, op, &r)) return 0;
    return r;
  }
  if (user) {
    // only the built-in equality below
  } else if (ka == K_SET || kb == K_SET || ka == K_DICT_VIEW || kb == K_DICT_VIEW) {
    Value r = set_compare(op, a, b);
    if (r != V_NOTIMPL) return r;
  } else if (ka == K_COMPLEX || kb == K_COMPLEX) {
    Value r = complex_compare(op, a, b);
    if (r != V_NOTIMPL) return r;
  } else if (ka == K_BYTES && kb == K_BYTES) {
    return make_bool(cmp_result(op, bytes_cmp(a, b)));
  }
  // Equality has an answer for any pair of values, by identity if nothing better applies. The
  // ordering operators have no such fallback and raise the TypeError below.
  if (op == CMP_EQ || op == CMP_NE) {
    bool eq;
    if (ka == K_DICT && kb == K_DICT) {
      if (!native_room()) return raise_recursion();
      int err;
      eq = dict_equal(a, b, &err);
      if (err) return 0;
    } else if (ka == K_RANGE && kb == K_RANGE) {
      Range *x = as<Range>(a), *y = as<Range>(b);
      int64_t nx = range_len(x), ny = range_len(y);
      // Ranges are equal when they yield the same items. Two empty ones match whatever their
      // bounds, and with one item the step is ignored: range(0, 3, 5) and range(0, 1, 9) both hold
      // just 0 and are equal.
      eq = nx == ny && (nx == 0 || (x->start == y->start && (nx == 1 || x->step == y->step)));
    } else if (ka == K_SLICE && kb == K_SLICE) {
      Slice *x = as<Slice>(a), *y = as<Slice>(b);
      Value tx[3] = {x->start, x->stop, x->step}, ty[3] = {y->start, y->stop, y->step};
      eq = true;
      for (int i = 0; i < 3 && eq; i++) {
        int e = obj_eq(tx[i], ty[i]);
        if (e < 0) return 0;
        eq = e;
      }
    } else if (ka == K_BOUND && kb == K_BOUND) {
      // The objects are compared by identity, so methods of two equal but distinct lists differ.
      eq = as<Bound>(a)->self == as<Bound>(b)->self && as<Bound>(a)->func == as<Bound>(b)->func;
    } else {
      eq = a == b;
    }
    return make_bool(op == CMP_EQ ? eq : !eq);
  }
  return raise(TYPE_V(TypeError), "'%s' not supported between instances of '%s' and '%s'", cmp_sym[op], type_name(a), type_name(b));
}

// Returns 1, 0, or -1 with an exception raised, so a caller must test for a negative result before
// using it as a truth value. Identity counts as equality here, unlike in compare_op: a nan object
// is found in a list holding that same object although nan == nan is False.
int obj_eq(Value a, Value b) {
  if (a == b) return 1;
  // Two small ints with different Values are different numbers, which spares the full comparison.
  if (is_small(a) && is_small(b)) return 0;
  Value r = compare_op(CMP_EQ, a, b);
  if (!r) return -1;
  if (r == V_TRUE) return 1;
  if (r == V_FALSE) return 0;
  // A class's __eq__ may return any object; its truth decides, and working that out can itself
  // fail with -1.
  return obj_truth(r);
}

// Gives 1 or 0, or a negative number when a class's own method raised.
int obj_truth(Value v) {
  if (is_small(v)) return small_val(v) != 0;
  switch (hdr(v)->kind) {
    case K_NONE: return 0;
    case K_BOOL: return v == V_TRUE;
    // Zero is held as a small int and was answered above, so an int stored as an object is
    // nonzero.
    case K_INT: return 1;
    case K_FLOAT: return float_val(v) != 0;
    case K_COMPLEX: return as<Complex>(v)->re != 0 || as<Complex>(v)->im != 0;
    case K_STR: return str_len_bytes(v) != 0;
    case K_BYTES: return as<Bytes>(v)->len != 0;
    case K_LIST: return list_len(v) != 0;
    case K_TUPLE: return tuple_len(v) != 0;
    case K_DICT: case K_SET: return dict_len(v) != 0;
    case K_DICT_VIEW: return dict_len(as<DictView>(v)->dict) != 0;
    case K_RANGE: return range_len(as<Range>(v)) != 0;
    case K_INSTANCE: case K_EXC: return instance_truth(v);
    default: return 1;
  }
}

// Digits come out lowest first and are written backwards. 64 bits need at most 16 hex digits,
// which fits the buffer, and the do loop yields one digit even for zero.
static void hex_addr(StrBuf* sb, Value v) {
  char buf[20];
  int n = 0;
  uint64_t x = (uint64_t)v + 0x7f0000000000ull;
  do { buf[n++] = "0123456789abcdef"[x & 15]; x >>= 4; } while (x);
  sb_add_c(sb, "0x");
  while (n) sb_add_char(sb, buf[--n]);
}

static Value object_at(const char* what, const char* name, Value v, const char* tail) {
  StrBuf sb;
  sb_init(&sb);
  sb_add_c(&sb, "<");
  sb_add_c(&sb, what);
  if (name) sb_add_c(&sb, name);
  sb_add_c(&sb, " at ");
  hex_addr(&sb, v);
  sb_add_c(&sb, tail);
  return sb_finish(&sb);
}

// The one-argument case avoids the comma of a one-item tuple, as in exc_repr_m. Every way out must
// either finish or drop the StrBuf, which is why a failed obj_repr drops it before returning.
static Value exc_repr(Value v) {
  Exc* e = as<Exc>(v);
  Value args = e->args;
  StrBuf sb;
  sb_init(&sb);
  sb_add_c(&sb, type_cname(e->type));
  if (kind_of(args) == K_TUPLE && tuple_len(args) == 1) {
    Value r = obj_repr(tuple_items(args)[0]);
    if (!r) { sb_drop(&sb); return 0; }
    sb_add_char(&sb, '(');
    sb_add_str(&sb, r);
    sb_add_char(&sb, ')');
  } else {
    Value r = obj_repr(args);
    if (!r) { sb_drop(&sb); return 0; }
    sb_add_str(&sb, r);
  }
  return sb_finish(&sb);
}

Value obj_repr(Value v) {
  // Small ints carry their value in the Value itself and have no header, so they must be dealt
  // with before hdr(v) is read.
  if (is_small(v)) return int_to_str(v, 10);
  if (is_user_sub(v)) {
    Value r = instance_repr(v);
    // V_NOTIMPL means that the class has no repr of its own to offer; a list subclass then prints
    // like a plain list through the switch.
    if (r != V_NOTIMPL) return r;
  }
  switch (hdr(v)->kind) {
    case K_NONE: return str_from_c("None");
    case K_BOOL: return str_from_c(v == V_TRUE ? "True" : "False");
    case K_NOTIMPL: return str_from_c("NotImplemented");
    case K_ELLIPSIS: return str_from_c("Ellipsis");
    case K_INT: return int_to_str(v, 10);
    case K_FLOAT: return float_repr(float_val(v));
    case K_COMPLEX: return complex_repr(v);
    case K_STR: return str_repr(v);
    case K_BYTES: return bytes_repr(v);
    case K_LIST: case K_TUPLE: return seq_repr(v);
    case K_DICT: return dict_repr(v);
    case K_SET: return set_repr(v);
    case K_RANGE: {
      Range* r = as<Range>(v);
      if (r->step == 1) return str_fmt("range(%D, %D)", r->start, r->stop);
      return str_fmt("range(%D, %D, %D)", r->start, r->stop, r->step);
    }
    case K_SLICE: {
      Slice* s = as<Slice>(v);
      return str_fmt("slice(%R, %R, %R)", s->start, s->stop, s->step);
    }
    case K_TYPE: {
      TypeObj* t = as<TypeObj>(v);
      if (t->flags & TF_HEAP) return class_repr(v);
      return str_fmt("<class '%s'>", t->cname);
    }
    case K_BUILTIN: {
      Builtin* b = as<Builtin>(v);
      if (b->flags & BF_METHOD) return str_fmt("<method '%s' of '%s' objects>", b->name, as<TypeObj>(make_static(b->owner))->cname);
      return str_fmt("<built-in function %s>", b->name);
    }
    case K_FUNCTION: return object_at("function ", str_data(as<Function>(v)->qualname), v, ">");
    case K_SUPER: {
      // <super: <class 'C'>, <C object>>: the object by its type only
      Value obj = as<Super>(v)->obj;
      const char* t = type_cname(as<Super>(v)->type);
      if (!obj) return str_fmt("<super: <class '%s'>, NULL>", t);
      // When super was bound to a class, as inside a classmethod, that class is shown itself; for
      // an ordinary instance it is the instance's type.
      Value ot = kind_of(obj) == K_TYPE && is_subtype(obj, as<Super>(v)->type) ? obj : type_of(obj);
      return str_fmt("<super: <class '%s'>, <%s object>>", t, type_cname(ot));
    }
    case K_BOUND: {
      Bound* b = as<Bound>(v);
      if (kind_of(b->func) == K_BUILTIN) {
        StrBuf sb;
        sb_init(&sb);
        sb_add_c(&sb, "<built-in method ");
        sb_add_c(&sb, as<Builtin>(b->func)->name);
        sb_add_c(&sb, " of ");
        sb_add_c(&sb, type_name(b->self));
        sb_add_c(&sb, " object at ");
        hex_addr(&sb, b->self);
        sb_add_c(&sb, ">");
        return sb_finish(&sb);
      }
      // The repr of the object is made first, as it may run Python code and raise; str_fmt then
      // inserts the finished text.
      Value sr = obj_repr(b->self);
      if (!sr) return 0;
      return str_fmt("<bound method %S of %S>", as<Function>(b->func)->qualname, sr);
    }
    case K_EXC: {
      Value r = instance_repr(v);
      if (r != V_NOTIMPL) return r;
      return exc_repr(v);
    }
    case K_INSTANCE: return instance_repr(v);
    case K_DICT_VIEW: {
      DictView* dv = as<DictView>(v);
      // A view prints as a list of its items inside its type name, for example dict_keys(['a',
      // 'b']).
      Value l = list_from_iter(v);
      if (!l) return 0;
      return str_fmt("%s(%R)", dv->what == 0 ? "dict_keys" : dv->what == 1 ? "dict_values" : "dict_items", l);
    }
    case K_MODULE: return str_fmt("<module '%S'>", as<Module>(v)->name);
    case K_GENERATOR: return object_at("generator object ", str_data(as<Generator>(v)->qualname), v, ">");
    case K_CODE: return object_at("code object ", str_data(as<Code>(v)->name), v, ">");
    default: {
      StrBuf sb;
      sb_init(&sb);
      sb_add_c(&sb, "<");
      sb_add_c(&sb, type_name(v));
      sb_add_c(&sb, " object at ");
      hex_addr(&sb, v);
      sb_add_c(&sb, ">");
      return sb_finish(&sb);
    }
  }
}

// A str is returned as it is, without a copy or quotes. Exceptions and values of Python classes go
// through instance_str, and for the remaining kinds str and repr are the same text.
Value obj_str(Value v) {
  if (is_small(v)) return int_to_str(v, 10);
  Kind k = (Kind)hdr(v)->kind;
  if (k == K_STR) return v;
  if (k == K_EXC || k == K_INSTANCE || is_user_sub(v)) return instance_str(v);
  return obj_repr(v);
}

// Failure is reported through *ok alone, with an exception raised, because 0 is also a valid hash.
// Values that compare equal have to hash alike, across int, bool, float and complex too, or dict
// lookups would miss them.
int64_t obj_hash64(Value v, bool* ok) {
  *ok = true;
  if (is_small(v)) return int_hash(v);
  switch (hdr(v)->kind) {
    case K_INT: case K_BOOL: return int_hash(v);
    case K_FLOAT: return float_hash(float_val(v));
    case K_STR: return str_hash(v);
    case K_COMPLEX: return complex_hash(v);
    case K_BYTES: return bytes_hash(v);
    case K_TUPLE: {
      // The rotation and multiplication after each item make the order count, so (1, 2) and (2, 1)
      // mix differently. An unhashable item ends the loop with the exception its own call raised.
      uint64_t acc = 0x27D4EB2F165667C5ull;
      for (uint32_t i = 0; i < tuple_len(v); i++) {
        int64_t h = obj_hash64(tuple_items(v)[i], ok);
        if (!*ok) return 0;
        acc += (uint64_t)h * 0xC2B2AE3D27D4EB4Full;
        acc = (acc << 31) | (acc >> 33);
        acc *= 0x9E3779B185EBCA87ull;
      }
      acc += tuple_len(v) ^ 3527539ull;
      // The unsigned shift drops the lowest bit and clears the sign, so a tuple's hash is not
      // negative.
      int64_t r = (int64_t)(acc >> 1);
      return r == -1 ? -2 : r;
    }
    case K_DICT_VIEW:
      if (as<DictView>(v)->what == 1) break;  // values() hashes by identity, keys() and items() not at all
      [[fallthrough]];
    case K_LIST: case K_DICT: case K_SET: case K_SLICE:
      *ok = false;
      raise(TYPE_V(TypeError), "unhashable type: '%s'", type_name(v));
      return 0;
    case K_INSTANCE: case K_EXC: return instance_hash(v, ok);
    case K_BOUND:  // equal methods (same object, same function) hash alike
      return (int64_t)(((uint64_t)(as<Bound>(v)->self >> 2) ^ (as<Bound>(v)->func * 0x9E3779B1u)) * 0x9E3779B1u >> 1);
    default: break;
  }
  return (int64_t)(v >> 2) * 0x9E3779B1ll;
}

// Returns -1 with an exception raised when there is no length to give.
int64_t obj_len(Value o) {
  if (is_user_sub(o)) return instance_len(o);
  if (!is_small(o)) {
    switch (hdr(o)->kind) {
      case K_STR: return str_len_chars(o);
      case K_BYTES: return as<Bytes>(o)->len;
      case K_LIST: return list_len(o);
      case K_TUPLE: return tuple_len(o);
      case K_DICT: case K_SET: return dict_len(o);
      case K_DICT_VIEW: return dict_len(as<DictView>(o)->dict);
      case K_RANGE: {
        // a range may hold more than 2**63 - 1 items: its length has no word
        int64_t n = range_len(as<Range>(o));
        // The negative count is returned after the raise, so it serves as the error result that
        // callers test for.
        if (n < 0) raise(TYPE_V(OverflowError), "Python int too large to convert to C ssize_t");
        return n;
      }
      case K_INSTANCE: return instance_len(o);
      default: break;
    }
  }
  raise(TYPE_V(TypeError), "object of type '%s' has no len()", type_name(o));
  return -1;
}

Value obj_getitem(Value o, Value k) {
  // A subclass that defines __getitem__ is asked first. One that does not is served by the switch
  // below, according to the built-in kind it is based on.
  if (is_user_sub(o) && user_special(o, NM_getitem)) return instance_getitem(o, k);
  if (!is_small(o)) {
    switch (hdr(o)->kind) {
      case K_LIST: case K_TUPLE: return seq_getitem(o, k);
      case K_STR: return str_getitem(o, k);
      case K_BYTES: return bytes_getitem(o, k);
      case K_RANGE: return range_getitem(o, k);
      case K_DICT: {
        bool found;
        Value v = dict_lookup(o, k, &found);
        if (found) return v;
        // An error raised while hashing or comparing the key goes out unchanged; just a key that
        // is truly absent becomes a KeyError.
        if (g_rt.exc) return 0;
        Value args = tuple_from(&k, 1);
        if (!args) return 0;
        Value e = exc_new(TYPE_V(KeyError), args);
        return e ? raise_exc(e) : 0;
      }
      case K_INSTANCE: return instance_getitem(o, k);
      case K_TYPE: return raise(TYPE_V(TypeError), "type '%s' is not subscriptable", type_cname(o));
      default: break;
    }
  }
  return raise(TYPE_V(TypeError), "'%s' object is not subscriptable", type_name(o));
}

// Returns false with an exception raised on failure. Tuples, strings and other kinds without item
// assignment reach the TypeError at the end.
bool obj_setitem(Value o, Value k, Value v) {
  if (is_user_sub(o) && user_special(o, NM_setitem)) return instance_setitem(o, k, v);
  Kind kind = kind_of(o);
  if (kind == K_LIST) return list_setitem(o, k, v);
  if (kind == K_DICT) return dict_set(o, k, v);
  if (kind == K_INSTANCE) return instance_setitem(o, k, v);
  raise(TYPE_V(TypeError), "'%s' object does not support item assignment", type_name(o));
  return false;
}

bool obj_delitem(Value o, Value k) {
  Kind kind = kind_of(o);
  if (kind == K_LIST) return list_delitem(o, k);
  if (kind == K_DICT) {
    int r = dict_del(o, k);
    // A negative r already has its exception set, so the KeyError is made for r == 0 alone.
    if (r < 0) return false;
    if (r == 0) {
      Value args = tuple_from(&k, 1);
      if (!args) return false;
      Value e = exc_new(TYPE_V(KeyError), args);
      if (e) raise_exc(e);
      return false;
    }
    return true;
  }
  if (kind == K_INSTANCE) return instance_delitem(o, k);
  raise(TYPE_V(TypeError), "'%s' object doesn't support item deletion", type_name(o));
  return false;
}

// Returns 1, 0, or -1 with an exception raised. instance_contains has a fourth answer, 2, for "no
// method decided this"; the search then goes on by the built-in kind or by iterating, and 2 does
// not reach the caller.
int obj_contains(Value c, Value v) {
  if (is_user_sub(c)) {
    int r = instance_contains(c, v);
    if (r != 2) return r;
  }
  Kind k = kind_of(c);
  switch (k) {
    case K_LIST: case K_TUPLE: {
      for (uint32_t i = 0;; i++) {
        // The length is taken again on every pass, since obj_eq may run Python code that shortens
        // the list.
        uint32_t n = k == K_LIST ? list_len(c) : tuple_len(c);
        if (i >= n) return 0;
        int e = obj_eq(k == K_LIST ? list_items(c)[i] : tuple_items(c)[i], v);
        // A match (1) and an error (-1) both end the search and are passed on as they are.
        if (e) return e;
      }
    }
    case K_STR:
      if (kind_of(v) != K_STR) {
        raise(TYPE_V(TypeError), "'in <string>' requires string as left operand, not %s", type_name(v));
        return -1;
      }
      return str_contains(c, v);
    case K_BYTES: return bytes_contains(c, v);
    case K_DICT: case K_SET: {
      bool found;
      dict_lookup(c, v, &found);
      if (g_rt.exc) return -1;
      return found;
    }
    case K_DICT_VIEW: {
      DictView* dv = as<DictView>(c);
      // A keys view asks its dict directly. A values view has no index to use and falls through to
      // the loop at the end.
      if (dv->what == 0) return obj_contains(dv->dict, v);
      if (dv->what == 2) {
        // a pair whose key is there with an equal value
        if (kind_of(v) != K_TUPLE || tuple_len(v) != 2) return 0;
        bool found;
        Value have = dict_lookup(dv->dict, tuple_items(v)[0], &found);
        if (g_rt.exc) return -1;
        return found ? obj_eq(have, tuple_items(v)[1]) : 0;
      }
      break;
    }
    case K_RANGE: {
      if (is_int(v)) {
        Range* r = as<Range>(c);
        int64_t x;
        // The bounds of a range are 64-bit, so an int that does not fit in 64 bits cannot be in
        // it.
        if (!int_to_i64(int_normalize(v), &x)) return 0;
        // The direction of the step decides which bound is the excluded one. In range(10, 0, -3),
        // 4 lies within the bounds and (4 - 10) % -3 is 0, so it is found; 5 leaves a remainder of
        // -2 and is not. Values that are not ints, such as 4.0, are compared item by item below.
        if (r->step > 0 ? (x < r->start || x >= r->stop) : (x > r->start || x <= r->stop)) return 0;
        return (x - r->start) % r->step == 0;
      }
      break;
    }
    case K_INSTANCE: {
      int r = instance_contains(c, v);
      if (r != 2) return r;
      break;
    }
    default: break;
  }
  Value it = get_iter(c);
  if (!it) {
    // A TypeError is replaced by a message that suits "in". Any other exception, for example one
    // raised inside __iter__, goes out unchanged.
    if (exc_pending_is(TYPE_V(TypeError))) {
      exc_clear();
      raise(TYPE_V(TypeError), "argument of type '%s' is not iterable", type_name(c));
    }
    return -1;
  }
  for (;;) {
    Value x = iter_next(it);
    if (!x) return g_rt.exc ? -1 : 0;
    int e = obj_eq(x, v);
    // The search stops at the first match, so a generator tested with "in" is left just after the
    // item that matched.
    if (e) return e;
  }
}

Value obj_getattr(Value o, Value name) { return generic_getattr(o, name); }

bool obj_setattr(Value o, Value name, Value v) { return generic_setattr(o, name, v); }

}  // namespace pyc
