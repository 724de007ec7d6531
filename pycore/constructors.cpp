// Calling a built-in type: int(), float(), str(), list(), range(), ...
#include "pycore/classes.h"
#include "pycore/library_types.h"
#include "pycore/library_args.h"
#include <cmath>
#include <cstring>

namespace pyc {

// Calling a type object ends in type_call. Non-static types go on to class_call, static exception
// types wrap their arguments in a tuple, and other static types are picked by id here, in
// more_type_call or finally in library_type_call. The constructors check their arguments, then
// build, and return 0 with an exception raised on failure. int() and float() share text_of and
// strip, so they read str and bytes alike and ignore the same surrounding white space.
static bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Narrows the caller's pointer and length without touching the text. Text that is all white space
// ends with length 0, which callers must handle.
static void strip(const char** s, uint32_t* n) {
  while (*n && is_space(**s)) { (*s)++; (*n)--; }
  while (*n && is_space((*s)[*n - 1])) (*n)--;
}

// V_NONE here only means "go on", and 0 means an error was raised, so callers test the result with
// ! or ?: and drop the value. An empty keyword dict counts as no keywords.
static Value no_kw(Value kw, const char* name) {
  if (kw && dict_len(kw)) return raise(TYPE_V(TypeError), "%s() takes no keyword arguments", name);
  return V_NONE;
}

// Uses the same convention as no_kw, with lo and hi both inclusive.
static Value arg_count(const char* name, int n, int lo, int hi) {
  if (n >= lo && n <= hi) return V_NONE;
  if (n > hi) {
    if (hi == 0) return raise(TYPE_V(TypeError), "%s() takes no arguments (%d given)", name, n);
    if (hi == 1) return raise(TYPE_V(TypeError), "%s expected at most 1 argument, got %d", name, n);
    return raise(TYPE_V(TypeError), "%s expected at most %d arguments, got %d", name, hi, n);
  }
  return raise(TYPE_V(TypeError), "%s expected at least %d argument%s, got %d", name, lo, lo == 1 ? "" : "s", n);
}

// The characters of a str or bytes argument of int() and float().
static void text_of(Value s, const char** p, uint32_t* n) {
  if (kind_of(s) == K_BYTES) {
    *p = (const char*)as<Bytes>(s)->data;
    *n = as<Bytes>(s)->len;
  } else {
    *p = str_data(s);
    *n = str_len_bytes(s);
  }
}

// Sign and prefix are taken off here, int_parse gets only the digits, and the sign is put back
// last. "-0x1F" in base 16 has k = 1 and at = 3, so "1F" is parsed as 31 and negated.
Value int_from_text(Value s, int base) {
  const char* p;
  uint32_t n;
  text_of(s, &p, &n);
  strip(&p, &n);
  // sign, then the prefix int() accepts for its base (any, for base 0)
  bool neg = n && p[0] == '-';
  uint32_t k = (n && (p[0] == '+' || p[0] == '-')) ? 1 : 0;
  int pb = 0;
  // Needing two characters after the sign keeps p[k + 1] inside the text; | 0x20 folds the letter
  // to lower case.
  if (n >= k + 2 && p[k] == '0') {
    char c = (char)(p[k + 1] | 0x20);
    pb = c == 'x' ? 16 : c == 'o' ? 8 : c == 'b' ? 2 : 0;
  }
  int b = base;
  uint32_t at = k;
  bool ok = true;
  // A prefix is skipped only if the base agrees. "0b1" in base 16 keeps all its characters as hex
  // digits and gives 177.
  if (pb && (base == 0 || base == pb)) { at = k + 2; b = pb; }
  else if (base == 0) {
    // Base 0 without a prefix means decimal. "010" is refused, but "000" passes because its zeros
    // reach the end.
    b = 10;
    uint32_t z = k;
    while (z < n && p[z] == '0') z++;
    if (z > k && z < n) ok = false;  // leading zeros, as in literals
  }
  Value v = 0;
  // The sign has already been taken, so "+-5" and "- 5" are stopped here, as is text with no
  // digits left.
  if (ok && at < n && p[at] != '+' && p[at] != '-' && p[at] != ' ') {
    v = int_parse(p + at, n - at, b, false);
    if (v && neg) v = int_neg(v);
  }
  // An exception already raised on the way is passed on; 0 without one means the text was not a
  // valid number.
  if (v || g_rt.exc) return v;
  // The message shows the argument as given, white space included.
  Value r = obj_repr(s);
  if (!r) return 0;
  return raise(TYPE_V(ValueError), "invalid literal for int() with base %d: %S", base, r);
}

static Value make_int(Value* args, int n, Value kw) {
  static const char* const names[] = {"base"};
  Value opt[1];
  if (!kw_parse(kw, "int", names, opt, 1)) return 0;
  if (n > 2) return raise(TYPE_V(TypeError), "int() takes at most 2 arguments (%d given)", n);
  Value basev = n == 2 ? args[1] : opt[0];
  if (n == 0) {
    if (basev) return raise(TYPE_V(TypeError), "int() missing string argument");
    return make_small(0);
  }
  Value x = args[0];
  Kind k = kind_of(x);
  // An explicit base is for text only, so int(5, 10) is a TypeError. The base itself is checked
  // before the kind of x.
  if (basev) {
    if (!is_int(basev)) return raise(TYPE_V(TypeError), "'%s' object cannot be interpreted as an integer", type_name(basev));
    int64_t b;
    // The range is checked in 64 bits, so the later cast to int cannot cut off a large base.
    if (!int_to_i64(int_normalize(basev), &b) || (b != 0 && (b < 2 || b > 36)))
      return raise(TYPE_V(ValueError), "int() base must be >= 2 and <= 36, or 0");
    if (k != K_STR && k != K_BYTES) return raise(TYPE_V(TypeError), "int() can't convert non-string with explicit base");
    return int_from_text(x, (int)b);
  }
  switch (k) {
    case K_INT: case K_BOOL: return int_normalize(x);
    case K_FLOAT: {
      double d = float_val(x);
      // Infinity and NaN have no integer value and raise different exception types, so both are
      // sorted out before int_from_double.
      if (std::isinf(d)) return raise(TYPE_V(OverflowError), "cannot convert float infinity to integer");
      if (std::isnan(d)) return raise(TYPE_V(ValueError), "cannot convert float NaN to integer");
      return int_from_double(d);
    }
    case K_STR: case K_BYTES: return int_from_text(x, 10);
    case K_INSTANCE: return number_int(x);
    default:
      return raise(TYPE_V(TypeError), "int() argument must be a string, a bytes-like object or a real number, not '%s'",
                   type_name(x));
  }
}

static Value make_float(Value* args, int n, Value kw) {
  if (!no_kw(kw, "float") || !arg_count("float", n, 0, 1)) return 0;
  if (n == 0) return float_new(0.0);
  Value x = args[0];
  switch (kind_of(x)) {
    // The same object is returned, not a copy.
    case K_FLOAT: return x;
    case K_INT: case K_BOOL: {
      double d;
      if (!to_double(x, &d)) return 0;
      return float_new(d);
    }
    case K_STR: case K_BYTES: {
      const char* p;
      uint32_t len;
      text_of(x, &p, &len);
      strip(&p, &len);
      double d;
      // The length test sends empty or blank text to the ValueError without calling float_parse.
      if (len && float_parse(p, len, &d)) return float_new(d);
      Value r = obj_repr(x);
      if (!r) return 0;
      return raise(TYPE_V(ValueError), "could not convert string to float: %S", r);
    }
    case K_INSTANCE: return number_float(x);
    default:
      return raise(TYPE_V(TypeError), "float() argument must be a string or a real number, not '%s'", type_name(x));
  }
}

// Returns false with the exception already raised, so make_range only has to return 0. The limits
// are inclusive: 2**62 itself passes.
static bool range_arg(Value v, int64_t* out) {
  if (!is_int(v)) {
    raise(TYPE_V(TypeError), "'%s' object cannot be interpreted as an integer", type_name(v));
    return false;
  }
  // Ranges beyond 2**62 cannot be iterated here; refuse them plainly.
  if (!int_to_i64(int_normalize(v), out) || *out > ((int64_t)1 << 62) || *out < -((int64_t)1 << 62)) {
    raise(TYPE_V(OverflowError), "Python int too large to convert to C ssize_t");
    return false;
  }
  return true;
}

static Value make_range(Value* args, int n, Value kw) {
  if (!no_kw(kw, "range")) return 0;
  if (n == 0) return raise(TYPE_V(TypeError), "range expected at least 1 argument, got 0");
  if (n > 3) return raise(TYPE_V(TypeError), "range expected at most 3 arguments, got %d", n);
  // These defaults stand in for missing arguments: range(2, 9) becomes 2, 9, 1.
  int64_t a[3] = {0, 0, 1};
  for (int i = 0; i < n; i++)
    if (!range_arg(args[i], &a[i])) return 0;
  // A single argument is the stop, although it was read into a[0]: range(5) becomes 0, 5, 1.
  if (n == 1) return range_new(0, a[0], 1);
  if (a[2] == 0) return raise(TYPE_V(ValueError), "range() arg 3 must not be zero");
  return range_new(a[0], a[1], a[2]);
}

// Either argument may come by position or by keyword, and start defaults to 0.
static Value make_enumerate(Value* args, int n, Value kw) {
  static const char* const names[] = {"iterable", "start"};
  Value opt[2];
  if (!kw_parse(kw, "enumerate", names, opt, 2)) return 0;
  Value src = n >= 1 ? args[0] : opt[0];
  Value start = n >= 2 ? args[1] : opt[1] ? opt[1] : make_small(0);
  if (n > 2) return raise(TYPE_V(TypeError), "enumerate() takes at most 2 arguments (%d given)", n);
  if (!src) return raise(TYPE_V(TypeError), "enumerate() missing required argument 'iterable' (pos 1)");
  if (!is_int(start)) return raise(TYPE_V(TypeError), "'%s' object cannot be interpreted as an integer", type_name(start));
  // Taken only after start has been checked, so a bad start raises before an iterator is asked
  // for.
  Value it = get_iter(src);
  if (!it) return 0;
  Value e = heap_alloc(K_ENUMERATE, sizeof(Enumerate));
  if (!e) return raise_memory();
  as<Enumerate>(e)->it = it;
  as<Enumerate>(e)->count = int_normalize(start);
  return e;
}

// All iterators are obtained up front and kept in one tuple, so a non-iterable argument fails at
// the call, not at the first step.
static Value make_zip(Value* args, int n, Value kw) {
  if (!no_kw(kw, "zip")) return 0;
  Value iters = tuple_new((uint32_t)n);
  if (!iters) return 0;
  for (int i = 0; i < n; i++) {
    Value it = get_iter(args[i]);
    if (!it) {
      // Only a TypeError is reworded, to name the argument's position counted from 1. Other
      // exceptions pass through as raised.
      if (exc_pending_is(TYPE_V(TypeError))) {
        exc_clear();
        raise(TYPE_V(TypeError), "zip argument #%d must support iteration", i + 1);
      }
      return 0;
    }
    tuple_items(iters)[i] = it;
  }
  Value z = heap_alloc(K_ZIP, sizeof(Zip));
  if (!z) return raise_memory();
  as<Zip>(z)->iters = iters;
  return z;
}

Value make_list(Value* args, int n, Value kw) {
  if (!no_kw(kw, "list") || !arg_count("list", n, 0, 1)) return 0;
  return n ? list_from_iter(args[0]) : list_new(0);
}

// Tuples are immutable, so an existing one is returned as it is and the empty one is shared. Other
// iterables are collected in a list first, because their length is not known ahead.
static Value make_tuple(Value* args, int n, Value kw) {
  if (!no_kw(kw, "tuple") || !arg_count("tuple", n, 0, 1)) return 0;
  if (n == 0) return g_rt.empty_tuple;
  if (kind_of(args[0]) == K_TUPLE) return args[0];
  Value l = list_from_iter(args[0]);
  if (!l) return 0;
  Value t = tuple_from(list_items(l), list_len(l));
  return t;
}

Value make_dict(Value* args, int n, Value kw) {
  if (!arg_count("dict", n, 0, 1)) return 0;
  Value d = dict_new();
  if (!d) return 0;
  if (n && !dict_update_from(d, args[0])) {
    // Reworded only if the argument itself cannot be iterated; a TypeError about one of its
    // elements keeps its own message.
    if (exc_pending_is(TYPE_V(TypeError)) && !is_iterable(args[0])) {
      exc_clear();
      raise(TYPE_V(TypeError), "'%s' object is not iterable", type_name(args[0]));
    }
    return 0;
  }
  // Keywords go in last, so they win over equal keys from the argument: dict({'a': 1}, a=2) holds
  // 2.
  if (kw && !dict_update_from(d, kw)) return 0;
  return d;
}

// str(object=''), or str(bytes, encoding='utf-8', errors='strict'): decoding.
static Value make_str(Value* args, int n, Value kw) {
  // Calls without keywords and with at most one argument need no binding and are answered at once.
  if (!kw || !dict_len(kw)) {
    if (n == 0) return g_rt.empty_str;
    if (n == 1) return obj_str(args[0]);
  }
  static const char* const names[] = {"object", "encoding", "errors"};
  Value a[3];
  if (!bind_kw_args("str", names, 3, 0, args, n, kw, a)) return 0;
  if (!a[0]) return g_rt.empty_str;
  // Bytes are decoded only if encoding or errors is given; otherwise they are converted by obj_str
  // like any other object.
  if (!a[1] && !a[2]) return obj_str(a[0]);
  for (int i = 1; i < 3; i++)
    if (a[i] && kind_of(a[i]) != K_STR)
      return raise(TYPE_V(TypeError), "str() argument '%s' must be str, not %s", names[i], type_name(a[i]));
  if (kind_of(a[0]) == K_STR) return raise(TYPE_V(TypeError), "decoding str is not supported");
  if (kind_of(a[0]) != K_BYTES)
    return raise(TYPE_V(TypeError), "decoding to str: need a bytes-like object, %s found", type_name(a[0]));
  Value d[2] = {a[0], a[1]};
  return bytes_decode_m(d, a[1] ? 2 : 1, 0);
}

// Continues the switch of type_call for static types. The argument checks stand before the
// builders, so a refused call never reaches make_super, make_set and the like.
Value more_type_call(Value t, Value* args, int n, Value kw) {
  uint32_t sid = t >> 2;
  switch (sid) {
    case SID_T_object:
      if (n || (kw && dict_len(kw))) return raise(TYPE_V(TypeError), "object() takes no arguments");
      return alloc_instance(t, nullptr, 0);
    case SID_T_super: return no_kw(kw, "super") ? make_super(args, n) : 0;
    case SID_T_property: return make_property(args, n, kw);
    case SID_T_classmethod: return no_kw(kw, "classmethod") ? make_wrapper(K_CLASSMETHOD, args, n, "classmethod") : 0;
    case SID_T_staticmethod: return no_kw(kw, "staticmethod") ? make_wrapper(K_STATICMETHOD, args, n, "staticmethod") : 0;
    case SID_T_set: return no_kw(kw, "set") && arg_count("set", n, 0, 1) ? make_set(args, n) : 0;
    case SID_T_slice: return no_kw(kw, "slice") ? make_slice(args, n) : 0;
    case SID_T_complex: return make_complex(args, n, kw);
    case SID_T_bytes: return no_kw(kw, "bytes") ? make_bytes(args, n) : 0;
    default: {
      Value r = library_type_call(t, args, n, kw);
      // V_NOTIMPL means that the library does not construct this type. A 0 is a real failure and
      // must be returned as it is, or its exception would be replaced.
      if (r != V_NOTIMPL) return r;
      return raise(TYPE_V(TypeError), "cannot create '%s' instances", type_cname(t));
    }
  }
}

Value type_call(Value t, Value* args, int n, Value kw) {
  // Classes must leave first, because the id computed below has a meaning only for static types.
  if (!is_static(t)) return class_call(t, args, n, kw);
  uint32_t sid = t >> 2;
  // Exception types are recognised by flag, so they need no case of their own, and they take any
  // number of positional arguments.
  if (as<TypeObj>(t)->flags & TF_EXC) {
    if (!no_kw(kw, type_cname(t))) return 0;
    Value a = tuple_from(args, (uint32_t)n);
    if (!a) return 0;
    return exc_new(t, a);
  }
  switch (sid) {
    case SID_T_int: return make_int(args, n, kw);
    case SID_T_float: return make_float(args, n, kw);
    case SID_T_str: return make_str(args, n, kw);
    case SID_T_bool: {
      if (!no_kw(kw, "bool") || !arg_count("bool", n, 0, 1)) return 0;
      if (n == 0) return V_FALSE;
      // obj_truth has three outcomes, and a negative one is an error that must not be read as
      // true.
      int r = obj_truth(args[0]);
      return r < 0 ? 0 : make_bool(r);
    }
    case SID_T_list: return make_list(args, n, kw);
    case SID_T_tuple: return make_tuple(args, n, kw);
    case SID_T_dict: return make_dict(args, n, kw);
    case SID_T_range: return make_range(args, n, kw);
    case SID_T_enumerate: return make_enumerate(args, n, kw);
    case SID_T_zip: return make_zip(args, n, kw);
    case SID_T_type:
      if (n == 1 && !(kw && dict_len(kw))) return type_of(args[0]);
      return raise(TYPE_V(TypeError), "type() takes 1 argument");
    default: return more_type_call(t, args, n, kw);
  }
}

}  // namespace pyc
