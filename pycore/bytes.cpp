// bytes: immutable byte strings, their repr, indexing and the text codec.
#include "pycore/runtime.h"
#include <cstring>

namespace pyc {

// Copies n bytes out of the caller's buffer. With n == 0 data is not read and may be null. Returns
// 0 with MemoryError pending when the heap is full.
Value bytes_from_buf(const uint8_t* data, uint32_t n) {
  Value v = heap_alloc(K_BYTES, sizeof(Bytes) + n);
  if (!v) return raise_memory();
  as<Bytes>(v)->len = n;
  if (n) memcpy(as<Bytes>(v)->data, data, n);
  return v;
}

// Makes a bytes object of length n whose data the caller then fills in. n is 64-bit so that
// callers can pass sums and products of 32-bit lengths, and the limit is tested before the casts,
// which would otherwise cut off high bits and give a block of the wrong size. Returns 0 with an
// exception pending on failure.
static Value bytes_alloc(uint64_t n) {
  if (n > 0x7FFFFF00u) return raise_memory();
  Value v = heap_alloc(K_BYTES, (uint32_t)(sizeof(Bytes) + n));
  if (!v) return raise_memory();
  as<Bytes>(v)->len = (uint32_t)n;
  return v;
}

Value bytes_repeat(Value b, int64_t n) {
  uint32_t len = as<Bytes>(b)->len;
  if (n <= 0 || len == 0) return bytes_alloc(0);
  if ((uint64_t)n * len > 0x7FFFFF00u) return raise_memory();
  Value r = bytes_alloc((uint64_t)n * len);
  if (!r) return 0;
  for (int64_t i = 0; i < n; i++) memcpy(as<Bytes>(r)->data + i * len, as<Bytes>(b)->data, len);
  return r;
}

Value bytes_concat(Value a, Value b) {
  uint32_t na = as<Bytes>(a)->len, nb = as<Bytes>(b)->len;
  Value r = bytes_alloc((uint64_t)na + nb);
  if (!r) return 0;
  memcpy(as<Bytes>(r)->data, as<Bytes>(a)->data, na);
  memcpy(as<Bytes>(r)->data + na, as<Bytes>(b)->data, nb);
  return r;
}

Value bytes_repr(Value v) {
  Bytes* b = as<Bytes>(v);
  // Double quotes are used only when the data holds a single quote and no double one, so b"it's"
  // needs no escape. Data with both kinds gets single quotes, and the single quotes inside it are
  // escaped.
  bool sq = memchr(b->data, '\'', b->len) != nullptr, dq = memchr(b->data, '"', b->len) != nullptr;
  char q = sq && !dq ? '"' : '\'';
  StrBuf sb;
  sb_init(&sb);
  sb_add_char(&sb, 'b');
  sb_add_char(&sb, q);
  for (uint32_t i = 0; i < as<Bytes>(v)->len; i++) {
    uint8_t c = as<Bytes>(v)->data[i];
    char esc[4] = {'\\', 'x', 0, 0};
    // The quote and the backslash come first because both are printable and would otherwise reach
    // the last branch unescaped.
    if (c == (uint8_t)q || c == '\\') { esc[1] = (char)c; sb_add(&sb, esc, 2); }
    else if (c == '\t') sb_add(&sb, "\\t", 2);
    else if (c == '\n') sb_add(&sb, "\\n", 2);
    else if (c == '\r') sb_add(&sb, "\\r", 2);
    else if (c < 0x20 || c >= 0x7F) {
      esc[2] = "0123456789abcdef"[c >> 4];
      esc[3] = "0123456789abcdef"[c & 15];
      sb_add(&sb, esc, 4);
    } else {
      sb_add_char(&sb, (char)c);
    }
  }
  sb_add_char(&sb, q);
  return sb_finish(&sb);
}

Value bytes_getitem(Value b, Value k) {
  uint32_t len = as<Bytes>(b)->len;
  if (kind_of(k) == K_SLICE) {
    int64_t start, stop, step, count;
    if (!slice_indices(k, len, &start, &stop, &step, &count)) return 0;
    Value r = bytes_alloc((uint64_t)count);
    if (!r) return 0;
    // count fixes both the size of the result and the number of steps. With a negative step j
    // walks down from start: b'abcd'[::-1] reads offsets 3, 2, 1, 0.
    for (int64_t i = 0, j = start; i < count; i++, j += step) as<Bytes>(r)->data[i] = as<Bytes>(b)->data[j];
    return r;
  }
  if (!is_int(k)) return raise(TYPE_V(TypeError), "byte indices must be integers or slices, not %s", type_name(k));
  int64_t i = seq_index(b, k, len, "index");
  if (i < 0) return 0;
  return make_small(as<Bytes>(b)->data[i]);
}

// Returns the first offset at or after from where needle starts, or -1. An empty needle matches at
// from itself unless that is past the end: in b'abc' from 3 gives 3, and from 4 gives -1.
static int64_t find(Value hay, const uint8_t* needle, uint32_t nn, uint32_t from) {
  Bytes* h = as<Bytes>(hay);
  if (nn == 0) return from <= h->len ? from : -1;
  for (uint32_t i = from; i + nn <= h->len; i++)
    if (memcmp(h->data + i, needle, nn) == 0) return i;
  return -1;
}

// The needle of find/count/...: bytes or one byte value.
static bool needle_of(Value v, uint8_t* one, const uint8_t** p, uint32_t* n) {
  // Sets *p and *n to the bytes to look for. For a bytes object they point into the object itself.
  // For an int the value goes into *one and *p points there, so the caller's variable has to live
  // as long as the needle is in use.
  if (kind_of(v) == K_BYTES) { *p = as<Bytes>(v)->data; *n = as<Bytes>(v)->len; return true; }
  if (is_int(v)) {
    int64_t x;
    if (!int_to_i64(int_normalize(v), &x) || x < 0 || x > 255) {
      raise(TYPE_V(ValueError), "byte must be in range(0, 256)");
      return false;
    }
    *one = (uint8_t)x;
    *p = one;
    *n = 1;
    return true;
  }
  raise(TYPE_V(TypeError), "argument should be integer or bytes-like object, not '%s'", type_name(v));
  return false;
}

int bytes_contains(Value b, Value v) {
  uint8_t one;
  const uint8_t* p;
  uint32_t n;
  if (!needle_of(v, &one, &p, &n)) {
    // The TypeError is reworded for this operator, while the ValueError for an int outside the
    // byte range passes through as needle_of raised it.
    if (exc_pending_is(TYPE_V(TypeError))) {
      exc_clear();
      raise(TYPE_V(TypeError), "a bytes-like object is required, not '%s'", type_name(v));
    }
    return -1;
  }
  return find(b, p, n, 0) >= 0;
}

// Orders by the first differing byte, compared unsigned, then by length when one is a prefix of
// the other: b'ab' < b'abc' < b'b'. memcmp promises no more than a sign, so its result is brought
// down to -1 or 1.
int bytes_cmp(Value a, Value b) {
  Bytes* x = as<Bytes>(a);
  Bytes* y = as<Bytes>(b);
  uint32_t n = x->len < y->len ? x->len : y->len;
  int c = memcmp(x->data, y->data, n);
  if (c) return c < 0 ? -1 : 1;
  return x->len < y->len ? -1 : x->len > y->len ? 1 : 0;
}

// XOR comes before the multiply, which wraps modulo 2^64, so the order of the bytes matters. The
// shift leaves the sign bit clear. Equal contents give equal hashes, as dict keys need.
int64_t bytes_hash(Value v) {
  Bytes* b = as<Bytes>(v);
  uint64_t h = 1469598103934665603ull;
  for (uint32_t i = 0; i < b->len; i++) h = (h ^ b->data[i]) * 1099511628211ull;
  int64_t r = (int64_t)(h >> 1);
  return r == -1 ? -2 : r;
}

// The first argument decides the meaning: text needs an encoding, an int is a length, a bytes
// object is returned as it is since it cannot change, and anything else is iterated for byte
// values. Text is tested first because the later cases reject a second argument.
Value make_bytes(Value* args, int n) {
  if (n == 0) return bytes_alloc(0);
  if (n > 3) return raise(TYPE_V(TypeError), "bytes() takes at most 3 arguments (%d given)", n);
  Value x = args[0];
  if (kind_of(x) == K_STR) {
    if (n < 2) return raise(TYPE_V(TypeError), "string argument without an encoding");
    Value enc = args[1];
    if (kind_of(enc) != K_STR) return raise(TYPE_V(TypeError), "bytes() argument 'encoding' must be str, not %s", type_name(enc));
    if (!str_eq_c(enc, "utf-8") && !str_eq_c(enc, "utf8") && !str_eq_c(enc, "UTF-8"))
      return raise(TYPE_V(LookupError), "unknown encoding: %S", enc);
    return bytes_from_buf((const uint8_t*)str_data(x), str_len_bytes(x));
  }
  if (n > 1) return raise(TYPE_V(TypeError), "encoding without a string argument");
  if (is_int(x)) {
    int64_t len;
    if (!int_to_i64(int_normalize(x), &len)) return raise(TYPE_V(OverflowError), "cannot fit 'int' into an index-sized integer");
    if (len < 0) return raise(TYPE_V(ValueError), "negative count");
    return bytes_alloc((uint64_t)len);
  }
  if (kind_of(x) == K_BYTES) return x;
  // A list gives the length before the result is allocated, even for a generator that can be run
  // through just once.
  Value l = list_from_iter(x);
  if (!l) {
    if (exc_pending_is(TYPE_V(TypeError))) {
      exc_clear();
      raise(TYPE_V(TypeError), "cannot convert '%s' object to bytes", type_name(x));
    }
    return 0;
  }
  Value r = bytes_alloc(list_len(l));
  if (!r) return 0;
  for (uint32_t i = 0; i < list_len(l); i++) {
    Value item = list_items(l)[i];
    if (!is_int(item)) return raise(TYPE_V(TypeError), "'%s' object cannot be interpreted as an integer", type_name(item));
    int64_t b;
    // Checked before the cast below, which would turn 256 into 0.
    if (!int_to_i64(int_normalize(item), &b) || b < 0 || b > 255) return raise(TYPE_V(ValueError), "bytes must be in range(0, 256)");
    as<Bytes>(r)->data[i] = (uint8_t)b;
  }
  return r;
}

static bool utf8_codec(Value enc) {
  return !enc || str_eq_c(enc, "utf-8") || str_eq_c(enc, "utf8") || str_eq_c(enc, "UTF-8");
}

Value bytes_decode_m(Value* a, int n, Value) {
  if (n > 1 && (kind_of(a[1]) != K_STR || !utf8_codec(a[1]))) {
    if (kind_of(a[1]) != K_STR) return raise(TYPE_V(TypeError), "decode() argument 'encoding' must be str, not %s", type_name(a[1]));
    return raise(TYPE_V(LookupError), "unknown encoding: %S", a[1]);
  }
  Bytes* b = as<Bytes>(a[0]);
  if (!utf8_valid(b->data, b->len)) {
    // locate the first bad byte for the message
    uint32_t i = 0;
    // Steps over whole sequences that are valid by themselves and stops at the first that is not.
    // The lead byte gives the length to test: 0xC3 means 2 bytes, 0xE2 means 3, 0xF0 means 4,
    // while 0x80 to 0xBF cannot lead and gives 0. For b'a\xff' i moves from 0 to 1, where 4 bytes
    // do not fit, so the message tells byte 0xff in position 1.
    while (i < b->len) {
      uint32_t step = 1;
      uint8_t c = b->data[i];
      if (c >= 0x80) {
        uint32_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        // The length is tested before utf8_valid runs, so a sequence cut off at the end is not
        // read past the data.
        if (!need || i + need > b->len || !utf8_valid(b->data + i, need)) break;
        step = need;
      }
      i += step;
    }
    // i is below len here: the whole failed the check, so some sequence stopped the loop. The
    // position is that of the sequence's first byte.
    char hex[3] = {"0123456789abcdef"[b->data[i] >> 4], "0123456789abcdef"[b->data[i] & 15], 0};
    bool start = b->data[i] < 0xC0 || b->data[i] > 0xF4;
    return raise(TYPE_V(UnicodeError), "'utf-8' codec can't decode byte 0x%s in position %d: %s", hex, (int)i,
                 start ? "invalid start byte" : "invalid continuation byte");
  }
  return str_new((const char*)b->data, b->len);
}

Value str_encode_m(Value* a, int n, Value) {
  if (n > 1 && (kind_of(a[1]) != K_STR || !utf8_codec(a[1]))) {
    if (kind_of(a[1]) != K_STR) return raise(TYPE_V(TypeError), "encode() argument 'encoding' must be str, not %s", type_name(a[1]));
    return raise(TYPE_V(LookupError), "unknown encoding: %S", a[1]);
  }
  return bytes_from_buf((const uint8_t*)str_data(a[0]), str_len_bytes(a[0]));
}

// The optional start and end of find/index/count, as slice bounds: [*from, *to).
// *from > *to when nothing can match (a start past the end).
static bool span_of(Value* a, int n, uint32_t* from, uint32_t* to) {
  int64_t len = as<Bytes>(a[0])->len;
  int64_t se[2] = {0, len};
  for (int k = 0; k < 2; k++) {
    if (2 + k >= n || a[2 + k] == V_NONE) continue;
    int64_t x;
    if (!is_int(a[2 + k])) {
      raise(TYPE_V(TypeError), "slice indices must be integers or None or have an __index__ method");
      return false;
    }
    // An int beyond 64 bits acts like one just outside the data: the next two lines turn -len - 1
    // into 0 and clamp len + 1 as usual.
    if (!int_to_i64(int_normalize(a[2 + k]), &x)) x = int_sign(a[2 + k]) < 0 ? -len - 1 : len + 1;
    if (x < 0) { x += len; if (x < 0) x = 0; }
    // A start past the end stays at len + 1, because a start of exactly len still lets an empty
    // needle match there and a later one must not.
    if (x > len) x = k == 0 ? len + 1 : len;
    se[k] = x;
  }
  *from = (uint32_t)se[0];
  *to = se[1] < se[0] ? 0 : (uint32_t)se[1];
  // The pair 1, 0 marks an impossible span. Start 6 on 5 bytes leaves 6 and 5 in se, and find_span
  // then sees from > to and finds nothing, not even an empty needle.
  if (se[1] < se[0]) *from = 1;
  return true;
}

// The first match of the needle inside the span, or -1; -2 after an error.
static int64_t find_span(Value* a, int n, int64_t* count) {
  uint8_t one;
  const uint8_t* p;
  uint32_t nn, from, to;
  if (!needle_of(a[1], &one, &p, &nn) || !span_of(a, n, &from, &to)) return -2;
  // from > to is tested first, since to - from is unsigned and would wrap.
  if (from > to || to - from < nn) { if (count) *count = 0; return -1; }
  const uint8_t* h = as<Bytes>(a[0])->data;
  int64_t first = -1;
  int64_t c = 0;
  // With count null the loop ends at the first match. Otherwise it jumps over a match by its whole
  // length, so matches do not overlap: b'aa' is counted twice in b'aaaa'.
  for (uint32_t i = from; i + nn <= to;) {
    if (memcmp(h + i, p, nn) == 0) {
      if (first < 0) first = i;
      if (!count) break;
      c++;
      i += nn ? nn : 1;
    } else {
      i++;
    }
  }
  // An empty needle fits before each byte of the span and at its end: 4 times in b'abc'.
  if (count) *count = nn ? c : (int64_t)(to - from) + 1;
  return first;
}

Value bytes_find_m(Value* a, int n, Value) {
  int64_t i = find_span(a, n, nullptr);
  return i == -2 ? 0 : int_from_i64(i);
}

Value bytes_index_m(Value* a, int n, Value) {
  int64_t i = find_span(a, n, nullptr);
  if (i == -2) return 0;
  if (i < 0) return raise(TYPE_V(ValueError), "subsection not found");
  return int_from_i64(i);
}

Value bytes_count_m(Value* a, int n, Value) {
  int64_t c;
  return find_span(a, n, &c) == -2 ? 0 : int_from_i64(c);
}

static Value edge(Value* a, bool at_end) {
  if (kind_of(a[1]) != K_BYTES)
    return raise(TYPE_V(TypeError), "%s first arg must be bytes or a tuple of bytes, not %s", at_end ? "endswith" : "startswith",
                 type_name(a[1]));
  Bytes* h = as<Bytes>(a[0]);
  Bytes* x = as<Bytes>(a[1]);
  if (x->len > h->len) return V_FALSE;
  return make_bool(memcmp(h->data + (at_end ? h->len - x->len : 0), x->data, x->len) == 0);
}

Value bytes_startswith_m(Value* a, int, Value) { return edge(a, false); }
Value bytes_endswith_m(Value* a, int, Value) { return edge(a, true); }

Value bytes_replace_m(Value* a, int n, Value) {
  if (kind_of(a[1]) != K_BYTES || kind_of(a[2]) != K_BYTES)
    return raise(TYPE_V(TypeError), "a bytes-like object is required, not '%s'", type_name(kind_of(a[1]) != K_BYTES ? a[1] : a[2]));
  // -1 means no limit. An int too big for 64 bits becomes -1 when negative and INT64_MAX when
  // positive, which is then cut down to the number of matches.
  int64_t limit = -1;
  if (n == 4) {
    if (!is_int(a[3])) return raise(TYPE_V(TypeError), "'%s' object cannot be interpreted as an integer", type_name(a[3]));
    if (!int_to_i64(int_normalize(a[3]), &limit)) limit = int_sign(a[3]) < 0 ? -1 : INT64_MAX;
  }
  Value src = a[0], old = a[1], rep = a[2];
  uint32_t no = as<Bytes>(old)->len, nr = as<Bytes>(rep)->len, ns = as<Bytes>(src)->len;
  // count, then build
  uint64_t count = 0;
  if (no == 0) count = (uint64_t)ns + 1;
  else for (int64_t i = find(src, as<Bytes>(old)->data, no, 0); i >= 0; i = find(src, as<Bytes>(old)->data, no, (uint32_t)i + no)) count++;
  if (limit >= 0 && (uint64_t)limit < count) count = (uint64_t)limit;
  // The exact size of the result: b'aXbX'.replace(b'X', b'--') takes 4 + 2 * 2 - 2 * 1 = 6 bytes.
  // The loops below write without checking for room, so they must make exactly the replacements
  // counted here.
  uint64_t total = ns + count * nr - (no ? count * no : 0);
  Value r = bytes_alloc(total);
  if (!r) return 0;
  uint8_t* out = as<Bytes>(r)->data;
  const uint8_t* s = as<Bytes>(src)->data;
  uint32_t i = 0;
  if (no == 0) {
    for (uint32_t k = 0; k <= ns; k++) {
      if (k < count) {
        memcpy(out, as<Bytes>(rep)->data, nr);
        out += nr;
      }
      if (k < ns) *out++ = s[k];
    }
    return r;
  }
  while (i < ns) {
    // Going from the left and skipping whole matches finds the same ones as the counting pass.
    // Once count is 0 the rest is copied byte by byte.
    if (count && i + no <= ns && memcmp(s + i, as<Bytes>(old)->data, no) == 0) {
      count--;
      memcpy(out, as<Bytes>(rep)->data, nr);
      out += nr;
      i += no;
    } else {
      *out++ = s[i++];
    }
  }
  return r;
}

Value bytes_join_m(Value* a, int, Value) {
  // The items are walked twice, for the total and for the copy, so an iterator has to become a
  // list first.
  Value l = list_from_iter(a[1]);
  if (!l) return 0;
  uint64_t total = 0;
  uint32_t sep = as<Bytes>(a[0])->len;
  for (uint32_t i = 0; i < list_len(l); i++) {
    Value x = list_items(l)[i];
    if (kind_of(x) != K_BYTES)
      return raise(TYPE_V(TypeError), "sequence item %d: expected a bytes-like object, %s found", (int)i, type_name(x));
    total += as<Bytes>(x)->len + (i ? sep : 0);
  }
  Value r = bytes_alloc(total);
  if (!r) return 0;
  uint8_t* out = as<Bytes>(r)->data;
  for (uint32_t i = 0; i < list_len(l); i++) {
    if (i) { memcpy(out, as<Bytes>(a[0])->data, sep); out += sep; }
    Value x = list_items(l)[i];
    memcpy(out, as<Bytes>(x)->data, as<Bytes>(x)->len);
    out += as<Bytes>(x)->len;
  }
  return r;
}

// ---- slice objects

Value make_slice(Value* args, int n) {
  if (n < 1 || n > 3) return raise(TYPE_V(TypeError), n < 1 ? "slice expected at least 1 argument, got 0" : "slice expected at most 3 arguments, got %d", n);
  // One argument is the stop, not the start: slice(5) is slice(None, 5, None).
  if (n == 1) return slice_new(V_NONE, args[0], V_NONE);
  return slice_new(args[0], args[1], n == 3 ? args[2] : V_NONE);
}

Value slice_indices_m(Value* a, int, Value) {
  if (!is_int(a[1])) return raise(TYPE_V(TypeError), "'%s' object cannot be interpreted as an integer", type_name(a[1]));
  int64_t len;
  if (!int_to_i64(int_normalize(a[1]), &len)) return raise(TYPE_V(OverflowError), "Python int too large to convert to C ssize_t");
  if (len < 0) return raise(TYPE_V(ValueError), "length should not be negative");
  int64_t start, stop, step, count;
  if (!slice_indices(a[0], len, &start, &stop, &step, &count)) return 0;
  Value t = tuple_new(3);
  if (!t) return 0;
  Value s0 = int_from_i64(start), s1 = int_from_i64(stop), s2 = int_from_i64(step);
  if (!s0 || !s1 || !s2) return 0;
  tuple_items(t)[0] = s0;
  tuple_items(t)[1] = s1;
  tuple_items(t)[2] = s2;
  return t;
}

}  // namespace pyc
