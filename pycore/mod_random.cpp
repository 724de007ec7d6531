// The random module over the Yasmarang generator (public domain). Its state
// lies outside the heap on purpose: it survives a restart of the core, and
// the port seeds only the pad.
#include "pycore/library_args.h"

namespace pyc {

namespace {

// Produces the random module's numbers from one shared generator state, g_ys, which each draw
// advances by 32 bits of output. below turns draws into a uniform int, and randrange3 maps that
// onto a range for randrange and randint; choice uses below for its index, while random and
// uniform use random_double. The sequence depends on the state and on the order of draws, so
// changing how many draws a function takes changes all later results.
struct Yasmarang { uint32_t pad, n, d; uint8_t dat; };
Yasmarang g_ys = {0xEDA4BABAu, 69, 233, 0};

uint32_t draw() {
  Yasmarang& s = g_ys;
  s.pad += s.dat + s.d * s.n;
  // A rotation left by 3 bits; the line for d rotates right by 1. Unsigned wraparound is part of
  // the arithmetic, and each step uses values the earlier ones just updated, so their order
  // matters.
  s.pad = (s.pad << 3) + (s.pad >> 29);
  s.n = s.pad | 2;
  s.d ^= (s.pad << 31) + (s.pad >> 1);
  s.dat ^= (uint8_t)((s.pad & 0xFF) ^ (s.d >> 8) ^ 1);
  return s.pad ^ (s.d << 5) ^ (s.pad >> 18) ^ ((uint32_t)s.dat << 1);
}

bool int_arg(Value v) {
  if (is_int(v)) return true;
  raise(TYPE_V(TypeError), "'%s' object cannot be interpreted as an integer", type_name(v));
  return false;
}

// A uniform int in [0, w), w > 0: k = bit length of w - 1 bits, drawn again
// while too large.
Value below(Value w) {
  Value wm1 = int_sub(w, make_small(1));
  if (!wm1) return 0;
  uint32_t k = int_bitlen(wm1);
  // Only 0 is possible when w is 1, and no draw is spent on it.
  if (k == 0) return make_small(0);
  if (k <= 32) {
    int64_t lim;
    int_to_i64(w, &lim);
    for (;;) {
      // For w = 6, w - 1 is 5 and k is 3, so 0 to 7 can come up and 6 and 7 are drawn again.
      // Taking a remainder instead would favour small values. k is at least 1, which keeps the
      // shift below 32.
      uint32_t r = draw() >> (32 - k);
      if ((int64_t)r < lim) return int_from_i64(r);
    }
  }
  // Wider values are joined from whole words, the first drawn being the highest: k = 40 takes 2
  // words and then drops the 24 surplus bits.
  uint32_t words = (k + 31) / 32;
  for (;;) {
    Value r = make_small(0);
    for (uint32_t i = 0; i < words; i++) {
      r = int_lshift(r, make_small(32));
      if (!r) return 0;
      r = int_bitop(r, int_from_u64(draw()), '|');
      if (!r) return 0;
    }
    r = int_rshift(r, make_small((int32_t)(32 * words - k)));
    if (!r) return 0;
    if (int_cmp(r, w) < 0) return r;
    // Lets an interrupt end the loop after a rejected draw.
    if (poll_break("vm")) return raise_interrupt();
  }
}

Value randrange3(Value start, Value stop, Value step) {
  int ss = int_sign(step);
  if (ss == 0) return raise(TYPE_V(ValueError), "zero step for randrange()");
  // w = the length of range(start, stop, step)
  Value span = ss > 0 ? int_sub(stop, start) : int_sub(start, stop);
  if (!span) return 0;
  Value st = ss > 0 ? step : int_neg(step);
  if (!st) return 0;
  Value num = int_add(span, int_sub(st, make_small(1)));
  if (!num) return 0;
  // Rounds the division up: range(0, 10, 3) has span 10, so (10 + 2) / 3 gives 4 values. For a
  // negative step both span and st were turned positive, while r is later multiplied by the signed
  // step.
  Value w = int_floordiv(num, st);
  if (!w) return 0;
  if (int_sign(w) <= 0) return raise(TYPE_V(ValueError), "empty range for randrange()");
  Value r = below(w);
  if (!r) return 0;
  Value off = int_mul(r, step);
  return off ? int_add(start, off) : 0;
}

double random_double() {
  // 27 bits here and 26 from the next draw make a 53-bit integer, which is scaled by 2**-53. The
  // largest result is therefore just below 1.0.
  uint32_t a = draw() >> 5;
  uint32_t b = draw() >> 6;
  return ((double)a * 67108864.0 + (double)b) * (1.0 / 9007199254740992.0);
}

}  // namespace

Value r_seed(Value* args, int n, Value kw) {
  static const char* const names[] = {"a", "version"};
  Value a[2];
  if (!bind_py_args("Random.seed", names, 2, 0, args, n, kw, a)) return 0;
  // Without a seed the state stays as it is, and the sequence goes on.
  if (!a[0] || a[0] == V_NONE) return V_NONE;
  if (!is_int(a[0])) return raise(TYPE_V(TypeError), "seed must be an int, not %s", type_name(a[0]));
  // Only the low 32 bits count, so 1 and 2**32 + 1 start the same sequence.
  Value low = int_bitop(int_normalize(a[0]), int_from_u64(0xFFFFFFFFu), '&');
  if (!low) return 0;
  int64_t p;
  int_to_i64(low, &p);
  g_ys.pad = (uint32_t)p;
  // The rest of the state is reset too, so that a seed repeats its sequence whatever was drawn
  // before.
  g_ys.n = 69;
  g_ys.d = 233;
  g_ys.dat = 0;
  return V_NONE;
}

Value r_getrandbits(Value* args, int n, Value kw) {
  ARGS("Random.getrandbits", AS_ONE, 1, 1);
  if (!int_arg(args[0])) return 0;
  int64_t k;
  // A count beyond 64 bits is mapped to -1 or 33, which the two checks below reject.
  if (!int_to_i64(int_normalize(args[0]), &k)) k = int_sign(args[0]) < 0 ? -1 : 33;
  if (k < 0) return raise(TYPE_V(ValueError), "number of bits must be non-negative");
  if (k > 32) return raise(TYPE_V(ValueError), "number of bits must be at most 32");
  // Answered apart because a shift by 32 is undefined for a 32-bit value.
  if (k == 0) return make_small(0);
  return int_from_u64(draw() >> (32 - k));
}

Value r_random(Value*, int n, Value kw) {
  ARGS("Random.random", AS_NONE, 0, 0);
  return float_new(random_double());
}

Value r_randrange(Value* args, int n, Value kw) {
  static const char* const names[] = {"start", "stop", "step"};
  Value a[3];
  if (!bind_py_args("Random.randrange", names, 3, 1, args, n, kw, a)) return 0;
  // A stop of None counts as absent, so randrange(5, None) equals randrange(5), but with a step it
  // is refused.
  if (a[1] == V_NONE) a[1] = 0;
  for (int i = 0; i < 3; i++)
    if (a[i] && !int_arg(a[i])) return 0;
  if (!a[1]) {
    if (a[2]) return raise(TYPE_V(TypeError), "Missing a non-None stop argument");
    return randrange3(make_small(0), int_normalize(a[0]), make_small(1));
  }
  return randrange3(int_normalize(a[0]), int_normalize(a[1]), a[2] ? int_normalize(a[2]) : make_small(1));
}

Value r_randint(Value* args, int n, Value kw) {
  static const char* const names[] = {"a", "b"};
  Value a[2];
  if (!bind_py_args("Random.randint", names, 2, 2, args, n, kw, a)) return 0;
  if (!int_arg(a[0]) || !int_arg(a[1])) return 0;
  // Both ends are included: randint(1, 6) becomes randrange(1, 7).
  Value stop = int_add(int_normalize(a[1]), make_small(1));
  return stop ? randrange3(int_normalize(a[0]), stop, make_small(1)) : 0;
}

Value r_choice(Value* args, int n, Value kw) {
  static const char* const names[] = {"seq"};
  Value seq;
  if (!bind_py_args("Random.choice", names, 1, 1, args, n, kw, &seq)) return 0;
  args = &seq;
  int64_t len = obj_len(args[0]);
  if (len < 0) return 0;
  // below needs a positive bound, so an empty sequence must end here.
  if (len == 0) return raise(TYPE_V(IndexError), "Cannot choose from an empty sequence");
  Value i = below(int_from_i64(len));
  return i ? obj_getitem(args[0], i) : 0;
}

Value r_uniform(Value* argv, int n, Value kw) {
  static const char* const names[] = {"a", "b"};
  Value args[2];
  if (!bind_py_args("Random.uniform", names, 2, 2, argv, n, kw, args)) return 0;
  double a, b;
  // Both types are checked before any conversion. The message names b first, since b - a is the
  // operation that would fail.
  for (int i = 0; i < 2; i++)
    if (!is_number(args[i]))
      return raise(TYPE_V(TypeError), "unsupported operand type(s) for -: '%s' and '%s'", type_name(args[1]), type_name(args[0]));
  if (!to_double(args[0], &a) || !to_double(args[1], &b)) return 0;
  // b may be less than a: the difference is then negative and the result runs down from a.
  return float_new(a + (b - a) * random_double());
}

}  // namespace pyc

// Replaces the pad alone; n, d and dat keep their values, unlike in r_seed.
void pycore_random_set_pad(uint32_t pad) { pyc::g_ys.pad = pad; }
