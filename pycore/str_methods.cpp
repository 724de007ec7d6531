// The methods of str. Case conversions and the is-tests see ASCII only:
// other characters are uncased and in no class. Positions are code points;
// ASCII strings (the common case) index their bytes directly.
#include "pycore/library_args.h"
#include "pycore/format_text.h"
#include <cstring>

namespace pyc {

namespace {

// Implements the str methods over UTF-8 bytes, with self in a[0] and n counting it; a result of 0
// means an error is pending. Searches turn code point bounds into byte offsets with range_args,
// scan with find_in and turn the hit back with index_of. Comparing bytes is enough there, because
// in UTF-8 one character's encoding cannot start inside another's. Strip, split and partition cut
// byte ranges out of self, while padding, join and replace gather their output in a StrBuf.
// Several methods hand back self itself when nothing changes.
inline bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
inline bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool is_alpha(char c) { return is_lower(c) || is_upper(c); }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Callers cast to uint8_t first. Bytes from 0x80 up fail all three tests, so a non-ASCII character
// does not count as blank.
inline bool is_space(uint8_t c) { return c == ' ' || (c >= 9 && c <= 13) || (c >= 0x1C && c <= 0x1F); }
// Bytes outside A-Z come back unchanged, which lets map_ascii run this over the bytes of
// multi-byte characters. 'A' is 65 and becomes 97, 'a'.
inline char to_lower(char c) { return is_upper(c) ? (char)(c + 32) : c; }
inline char to_upper(char c) { return is_lower(c) ? (char)(c - 32) : c; }

// False means a TypeError has been raised, so callers just return 0. Without `what` the message
// names the type of v.
bool need_str(Value v, const char* what = nullptr) {
  if (kind_of(v) == K_STR) return true;
  if (what) raise(TYPE_V(TypeError), "%s", what);
  else raise(TYPE_V(TypeError), "must be str, not %s", type_name(v));
  return false;
}

// Byte offset of code point i (i <= nchars).
uint32_t offset_of(Value s, uint32_t i) {
  // A nonzero h.extra marks an ASCII string, where index and offset are the same number. Otherwise
  // this walks from the start, so the cost grows with i.
  Str* p = as<Str>(s);
  if (p->h.extra) return i;
  uint32_t b = 0, c = 0;
  while (b < p->nbytes && c < i) {
    // Step over the lead byte, then over its continuation bytes (10xxxxxx), so b rests on a
    // character boundary after each round.
    b++;
    while (b < p->nbytes && ((uint8_t)p->data[b] & 0xC0) == 0x80) b++;
    c++;
  }
  return b;
}

// Code point index of byte offset b.
uint32_t index_of(Value s, uint32_t b) {
  Str* p = as<Str>(s);
  if (p->h.extra) return b;
  uint32_t c = 0;
  // Counts the bytes before b that are not continuation bytes, one for each character that starts
  // there. b must be a character boundary within the string.
  for (uint32_t i = 0; i < b; i++) c += ((uint8_t)p->data[i] & 0xC0) != 0x80;
  return c;
}

// start/end arguments as a slice would clip them, as byte offsets.
bool range_args(Value s, Value* args, int n, int first, uint32_t* bs, uint32_t* be) {
  // Bounds are clipped in code points first and turned into bytes last. The result bs > be (1, 0)
  // marks a range where even an empty needle must not match; bs == be is an empty range where an
  // empty needle does match. Callers have to test for bs > be before subtracting the unsigned
  // offsets.
  int64_t len = str_len_chars(s);
  int64_t se[2] = {0, len};
  for (int k = 0; k < 2; k++) {
    // A missing argument and None both keep the default, 0 for start and the length for end.
    if (first + k >= n || args[first + k] == V_NONE) continue;
    Value v = args[first + k];
    if (!is_int(v)) {
      raise(TYPE_V(TypeError), "slice indices must be integers or None or have an __index__ method");
      return false;
    }
    int64_t x;
    // Integers beyond 64 bits become a far value of the same sign, which the clipping below brings
    // to the nearest bound, so they raise no error.
    if (!int_to_i64(int_normalize(v), &x)) x = int_sign(v) < 0 ? INT64_MIN / 2 : INT64_MAX / 2;
    // Negative positions count from the end: with length 5, -2 becomes 3, and -9 becomes -4 and
    // then 0.
    if (x < 0) { x += len; if (x < 0) x = 0; }
    if (x > len) x = k == 0 ? len + 1 : len;  // a start past the end matches nothing
    se[k] = x;
  }
  // For "abc", a start of 3 gives an empty range at the end, where find("") returns 3; a start of
  // 4 becomes len + 1 and ends here, so find("") returns -1.
  if (se[0] > len) { *bs = 1; *be = 0; return true; }
  *bs = offset_of(s, (uint32_t)se[0]);
  *be = se[1] < se[0] ? *bs : offset_of(s, (uint32_t)se[1]);
  if (se[1] < se[0]) { *bs = 1; *be = 0; }  // empty and never matching
  return true;
}

// Returns the byte offset of the first match inside [hs, he), or of the last one with rev, and -1
// if there is none. An empty needle matches at hs, or at he with rev. The length test comes first
// because he - nn would wrap if the needle were longer than the range.
int64_t find_in(const char* h, uint32_t hs, uint32_t he, const char* nd, uint32_t nn, bool rev) {
  if (he < hs || he - hs < nn) return -1;
  if (!rev) {
    for (uint32_t i = hs; i + nn <= he; i++)
      if (memcmp(h + i, nd, nn) == 0) return i;
  } else {
    // The test compares before it decrements, so the unsigned i can reach hs = 0 without wrapping.
    // With hs 0, he 5 and nn 2, i starts at 4 and offsets 3, 2, 1, 0 are tried.
    for (uint32_t i = he - nn + 1; i-- > hs;)
      if (memcmp(h + i, nd, nn) == 0) return i;
  }
  return -1;
}

// Shared by find, rfind, index and rindex, which differ in direction and in whether a miss gives
// -1 or a ValueError. The hit is a byte offset and has to pass through index_of before it reaches
// the caller.
Value find_common(Value* a, int n, bool rev, bool raise_missing) {
  if (!need_str(a[1])) return 0;
  uint32_t bs, be;
  if (!range_args(a[0], a, n, 2, &bs, &be)) return 0;
  int64_t at = bs > be ? -1 : find_in(str_data(a[0]), bs, be, str_data(a[1]), str_len_bytes(a[1]), rev);
  if (at < 0) {
    if (raise_missing) return raise(TYPE_V(ValueError), "substring not found");
    return make_small(-1);
  }
  return int_from_i64(index_of(a[0], (uint32_t)at));
}

// Makes a string from the bytes of s and rewrites it in place. fn must map one byte to one byte
// and leave non-ASCII bytes alone, or the byte count and the UTF-8 would no longer fit. The bool
// passed to fn carries over from one byte to the next.
Value map_ascii(Value s, char (*fn)(char, bool*)) {
  Value r = str_new(str_data(s), str_len_bytes(s));
  if (!r) return 0;
  Str* p = as<Str>(r);
  bool state = false;  // previous character cased (title, capitalize)
  for (uint32_t i = 0; i < p->nbytes; i++) p->data[i] = fn(p->data[i], &state);
  return r;
}

// An empty string gives False. Bytes of non-ASCII characters fail the predicates used here, so one
// such character makes the whole test False.
Value is_test(Value s, bool (*fn)(char)) {
  Str* p = as<Str>(s);
  if (!p->nbytes) return V_FALSE;
  for (uint32_t i = 0; i < p->nbytes; i++)
    if (!fn(p->data[i])) return V_FALSE;
  return V_TRUE;
}

// A letter of the wrong case ends the test with False, and at least one letter is required: "a1"
// passes islower, while "12" and "" do not. Non-ASCII characters are ignored rather than rejected.
Value case_test(Value s, bool want_lower) {
  Str* p = as<Str>(s);
  bool cased = false;
  for (uint32_t i = 0; i < p->nbytes; i++) {
    char c = p->data[i];
    if (want_lower ? is_upper(c) : is_lower(c)) return V_FALSE;
    if (is_alpha(c)) cased = true;
  }
  return make_bool(cased);
}

// Writes the padding character as UTF-8 into fill, a space if the argument is absent. The caller's
// buffer needs 4 bytes, the longest encoding of one code point, and fill_len is in bytes, not
// characters.
bool fill_arg(Value* a, int n, int at, char* fill, uint32_t* fill_len) {
  fill[0] = ' ';
  *fill_len = 1;
  if (n <= at) return true;
  Value f = a[at];
  if (kind_of(f) != K_STR) {
    raise(TYPE_V(TypeError), "The fill character must be a unicode character, not %s", type_name(f));
    return false;
  }
  // This check also bounds the memcpy below, since one code point takes at most 4 bytes.
  if (str_len_chars(f) != 1) {
    raise(TYPE_V(TypeError), "The fill character must be exactly one character long");
    return false;
  }
  *fill_len = str_len_bytes(f);
  memcpy(fill, str_data(f), *fill_len);
  return true;
}

bool width_arg(Value v, int64_t* w) {
  if (!is_int(v)) {
    raise(TYPE_V(TypeError), "'%s' object cannot be interpreted as an integer", type_name(v));
    return false;
  }
  if (!int_to_i64(int_normalize(v), w)) {
    // A hugely negative width is smaller than any length, so 0 does the same job: callers then
    // return the string unpadded. A hugely positive one raises.
    if (int_sign(v) < 0) { *w = 0; return true; }
    raise(TYPE_V(OverflowError), "Python int too large to convert to C ssize_t");
    return false;
  }
  return true;
}

// left and right padding around s to `width` code points.
Value pad(Value s, int64_t left, int64_t right, const char* fill, uint32_t fl) {
  // left and right count fill characters, not bytes. With nothing to add, s itself is returned, so
  // a caller may edit the result in place only after making sure that padding is needed.
  if (left <= 0 && right <= 0) return s;
  if ((uint64_t)(left + right) * fl + str_len_bytes(s) > 0x7FFFFF00u) return raise_memory();
  StrBuf sb;
  sb_init(&sb);
  for (int64_t i = 0; i < left; i++) sb_add(&sb, fill, fl);
  sb_add_str(&sb, s);
  for (int64_t i = 0; i < right; i++) sb_add(&sb, fill, fl);
  return sb_finish(&sb);
}

// how picks the side of the text: negative for left, positive for right, 0 for centre. Widths are
// compared in code points, and a string that is already wide enough is returned as it is.
Value justify(Value* a, int n, int how) {
  int64_t w;
  if (!width_arg(a[1], &w)) return 0;
  char fill[4];
  uint32_t fl;
  if (!fill_arg(a, n, 2, fill, &fl)) return 0;
  int64_t len = str_len_chars(a[0]);
  if (w <= len) return a[0];
  int64_t marg = w - len;
  // When centring, an odd margin puts its extra character on the left if the width is odd, else on
  // the right. "ab" in 5 has margin 3 and gets 2 left, 1 right; "a" in 4 also has margin 3 but
  // gets 1 left, 2 right.
  int64_t left = how < 0 ? 0 : how > 0 ? marg : marg / 2 + (marg & w & 1);
  return pad(a[0], left, marg - left, fill, fl);
}

// Code points of `chars` (UTF-8) contain the one at p?
bool in_chars(Value chars, const char* p, uint32_t len) {
  const char* c = str_data(chars);
  uint32_t n = str_len_bytes(chars);
  // Steps through chars one whole character at a time and compares full encodings. Comparing
  // single bytes would report a hit for different characters that share a lead byte.
  for (uint32_t i = 0; i < n;) {
    uint32_t cl = 1;
    while (i + cl < n && ((uint8_t)c[i + cl] & 0xC0) == 0x80) cl++;
    if (cl == len && memcmp(c + i, p, len) == 0) return true;
    i += cl;
  }
  return false;
}

// Byte length of the character at `at`, which must be on a lead byte and below n. The bound n
// stops the scan at the end of the string.
uint32_t char_len(const char* s, uint32_t at, uint32_t n) {
  uint32_t l = 1;
  while (at + l < n && ((uint8_t)s[at + l] & 0xC0) == 0x80) l++;
  return l;
}

// Offset of the character that ends just before `end`. `end` must be above 0, or end - 1 would
// wrap.
uint32_t prev_char(const char* s, uint32_t end) {
  uint32_t b = end - 1;
  while (b > 0 && ((uint8_t)s[b] & 0xC0) == 0x80) b--;
  return b;
}

// Narrows [i, j) from the chosen sides, a whole character at a time. chars == 0 selects blanks,
// for a missing argument or None; an empty str is a real set that contains nothing, so it strips
// nothing.
Value strip(Value* a, int n, bool left, bool right, const char* fname) {
  Value chars = n > 1 && a[1] != V_NONE ? a[1] : 0;
  if (chars && kind_of(chars) != K_STR) return raise(TYPE_V(TypeError), "%s arg must be None or str", fname);
  const char* s = str_data(a[0]);
  uint32_t nb = str_len_bytes(a[0]);
  uint32_t i = 0, j = nb;
  if (left) {
    while (i < j) {
      uint32_t cl = char_len(s, i, nb);
      bool hit = chars ? in_chars(chars, s + i, cl) : (cl == 1 && is_space((uint8_t)s[i]));
      if (!hit) break;
      i += cl;
    }
  }
  if (right) {
    // j stops at i, so a string of nothing but stripped characters leaves i == j and yields an
    // empty result instead of crossing over.
    while (j > i) {
      uint32_t b = prev_char(s, j);
      bool hit = chars ? in_chars(chars, s + b, j - b) : (j - b == 1 && is_space((uint8_t)s[b]));
      if (!hit) break;
      j = b;
    }
  }
  if (i == 0 && j == nb) return a[0];
  return str_new(str_data(a[0]) + i, j - i);
}

// Accepts 0 for any part and passes the failure on, so partition can hand over its new strings
// unchecked.
Value triple(Value a, Value b, Value c) {
  if (!a || !b || !c) return 0;
  Value t = tuple_new(3);
  if (!t) return 0;
  tuple_items(t)[0] = a;
  tuple_items(t)[1] = b;
  tuple_items(t)[2] = c;
  return t;
}

// Splits around the first separator, or the last with rev. For "a=b=c" and "=", partition finds
// offset 1 and gives ("a", "=", "b=c"); rpartition finds offset 3 and gives ("a=b", "=", "c").
Value partition(Value* a, bool rev) {
  if (!need_str(a[1])) return 0;
  uint32_t sn = str_len_bytes(a[1]);
  if (!sn) return raise(TYPE_V(ValueError), "empty separator");
  Value s = a[0];
  uint32_t nb = str_len_bytes(s);
  int64_t at = find_in(str_data(s), 0, nb, str_data(a[1]), sn, rev);
  Value e = g_rt.empty_str;
  // On a miss the whole string goes where the unsearched rest would be: first for partition, last
  // for rpartition.
  if (at < 0) return rev ? triple(e, e, s) : triple(s, e, e);
  Value head = str_new(str_data(s), (uint32_t)at);
  Value tail = head ? str_new(str_data(s) + at + sn, nb - (uint32_t)at - sn) : 0;
  return triple(head, a[1], tail);
}

// Shared by split and rsplit; a + 1 and n - 1 leave out self. On success sep is 0 for splitting on
// blanks, else a non-empty str, and maxsplit is never negative, so the callers can count it down.
bool split_args(Value* a, int n, Value kw, const char* fname, Value* sep, int64_t* maxsplit) {
  static const char* const names[] = {"sep", "maxsplit"};
  Value opt[2];
  if (!bind_kw_args(fname, names, 2, 0, a + 1, n - 1, kw, opt)) return false;
  *sep = opt[0] && opt[0] != V_NONE ? opt[0] : 0;
  *maxsplit = -1;
  if (*sep && kind_of(*sep) != K_STR) {
    raise(TYPE_V(TypeError), "must be str or None, not %s", type_name(*sep));
    return false;
  }
  if (*sep && !str_len_bytes(*sep)) {
    raise(TYPE_V(ValueError), "empty separator");
    return false;
  }
  if (opt[1]) {
    if (!is_int(opt[1])) {
      raise(TYPE_V(TypeError), "'%s' object cannot be interpreted as an integer", type_name(opt[1]));
      return false;
    }
    // An integer that does not fit 64 bits means no limit whichever its sign: negative becomes -1,
    // which the next step turns into INT64_MAX.
    if (!int_to_i64(int_normalize(opt[1]), maxsplit)) *maxsplit = int_sign(opt[1]) < 0 ? -1 : INT64_MAX;
  }
  if (*maxsplit < 0) *maxsplit = INT64_MAX;
  return true;
}

// Appends bytes [from, to) of s to l. Both ends must be character boundaries and from must not
// exceed to; from == to appends an empty string.
bool push_piece(Value l, Value s, uint32_t from, uint32_t to) {
  Value p = str_new(str_data(s) + from, to - from);
  return p && list_push(l, p);
}

bool list_reverse_in_place(Value l) {
  Value* it = list_items(l);
  // j is one past the right partner. For 4 items it swaps 0 with 3 and 1 with 2, then stops at i =
  // j = 2; an empty list stops at once because i + 1 < j avoids computing j - 1 from 0.
  for (uint32_t i = 0, j = list_len(l); i + 1 < j; i++, j--) {
    Value t = it[i];
    it[i] = it[j - 1];
    it[j - 1] = t;
  }
  return true;
}

bool ws_at(const char* s, uint32_t i) { return is_space((uint8_t)s[i]); }

}  // namespace

Value str_capitalize(Value* a, int n, Value kw) {
  ARGS_SELF("str.capitalize", AS_NONE, 0, 0);
  // The state turns true after the first byte whatever it was, so at most that byte is raised:
  // "1aB" becomes "1ab".
  return map_ascii(a[0], [](char c, bool* st) { char r = *st ? to_lower(c) : to_upper(c); *st = true; return r; });
}
Value str_lower(Value* a, int n, Value kw) {
  ARGS_SELF("str.lower", AS_NONE, 0, 0);
  return map_ascii(a[0], [](char c, bool*) { return to_lower(c); });
}
Value str_upper(Value* a, int n, Value kw) {
  ARGS_SELF("str.upper", AS_NONE, 0, 0);
  return map_ascii(a[0], [](char c, bool*) { return to_upper(c); });
}
Value str_swapcase(Value* a, int n, Value kw) {
  ARGS_SELF("str.swapcase", AS_NONE, 0, 0);
  return map_ascii(a[0], [](char c, bool*) { return is_upper(c) ? to_lower(c) : to_upper(c); });
}
Value str_title(Value* a, int n, Value kw) {
  ARGS_SELF("str.title", AS_NONE, 0, 0);
  // The state follows whether the last byte was an ASCII letter, so any other byte starts a new
  // word: "1ab" becomes "1Ab", and a letter after a non-ASCII character is raised too.
  return map_ascii(a[0], [](char c, bool* prev_cased) {
    char r = *prev_cased ? to_lower(c) : to_upper(c);
    *prev_cased = is_alpha(c);
    return r;
  });
}

Value str_center(Value* a, int n, Value kw) {
  ARGS_SELF("str.center", AS_POS, 1, 2);
  return justify(a, n, 0);
}
Value str_ljust(Value* a, int n, Value kw) {
  ARGS_SELF("str.ljust", AS_POS, 1, 2);
  return justify(a, n, -1);
}
Value str_rjust(Value* a, int n, Value kw) {
  ARGS_SELF("str.rjust", AS_POS, 1, 2);
  return justify(a, n, 1);
}

Value str_zfill(Value* a, int n, Value kw) {
  ARGS_SELF("str.zfill", AS_ONE, 1, 1);
  int64_t w;
  if (!width_arg(a[1], &w)) return 0;
  Value s = a[0];
  int64_t len = str_len_chars(s);
  if (w <= len) return s;
  Value r = pad(s, w - len, 0, "0", 1);
  if (!r) return 0;
  Str* p = as<Str>(r);
  // Padding went in front of the sign, so the sign moves to the front and a zero takes its place.
  // "-5" at width 5 is first "000-5"; index w - len = 3 holds '-', and the swap gives "-0005". The
  // index works as a byte offset because each padding zero is one byte.
  char c = p->data[w - len];
  if (c == '+' || c == '-') {
    p->data[0] = c;
    p->data[w - len] = '0';
  }
  return r;
}

Value str_count(Value* a, int n, Value kw) {
  ARGS_SELF("str.count", AS_TUPLE, 1, 3);
  if (!need_str(a[1])) return 0;
  uint32_t bs, be;
  if (!range_args(a[0], a, n, 2, &bs, &be)) return 0;
  // Has to precede the empty-needle case, which would otherwise report matches for an impossible
  // range.
  if (bs > be) return make_small(0);
  uint32_t nn = str_len_bytes(a[1]);
  // An empty needle matches before each character in the range and once at its end, so "abc" gives
  // 3 - 0 + 1 = 4.
  if (!nn) return int_from_i64((int64_t)index_of(a[0], be) - index_of(a[0], bs) + 1);
  const char* h = str_data(a[0]);
  const char* nd = str_data(a[1]);
  int64_t c = 0;
  for (uint32_t i = bs; i + nn <= be;) {
    // Skipping the whole match keeps counts free of overlap: "aaaa" holds "aa" 2 times, not 3.
    if (memcmp(h + i, nd, nn) == 0) { c++; i += nn; }
    else i++;
  }
  return int_from_i64(c);
}

// Treats a single str as a list of one candidate and returns True at the first that fits. An empty
// tuple gives False, and candidates after a hit are not type-checked.
static Value starts_ends(Value* a, int n, bool ends) {
  const char* fname = ends ? "endswith" : "startswith";
  uint32_t bs, be;
  if (!range_args(a[0], a, n, 2, &bs, &be)) return 0;
  Value pre = a[1];
  uint32_t count = 1;
  bool tuple = kind_of(pre) == K_TUPLE;
  if (tuple) count = tuple_len(pre);
  else if (kind_of(pre) != K_STR)
    return raise(TYPE_V(TypeError), "%s first arg must be str or a tuple of str, not %s", fname, type_name(pre));
  for (uint32_t i = 0; i < count; i++) {
    Value p = tuple ? tuple_items(pre)[i] : pre;
    if (kind_of(p) != K_STR)
      return raise(TYPE_V(TypeError), "tuple for %s must only contain str, not %s", fname, type_name(p));
    // Goes on instead of returning False, so that a wrong type later in the tuple still raises
    // when the range cannot match.
    if (bs > be) continue;
    uint32_t pn = str_len_bytes(p);
    // Keeps be - pn from falling below bs, so endswith cannot match text in front of the start
    // bound.
    if (be - bs < pn) continue;
    const char* at = str_data(a[0]) + (ends ? be - pn : bs);
    if (memcmp(at, str_data(p), pn) == 0) return V_TRUE;
  }
  return V_FALSE;
}

Value str_startswith(Value* a, int n, Value kw) {
  ARGS_SELF("str.startswith", AS_TUPLE, 1, 3);
  return starts_ends(a, n, false);
}
Value str_endswith(Value* a, int n, Value kw) {
  ARGS_SELF("str.endswith", AS_TUPLE, 1, 3);
  return starts_ends(a, n, true);
}
Value str_find(Value* a, int n, Value kw) {
  ARGS_SELF("str.find", AS_TUPLE, 1, 3);
  return find_common(a, n, false, false);
}
Value str_rfind(Value* a, int n, Value kw) {
  ARGS_SELF("str.rfind", AS_TUPLE, 1, 3);
  return find_common(a, n, true, false);
}
Value str_index(Value* a, int n, Value kw) {
  ARGS_SELF("str.index", AS_TUPLE, 1, 3);
  return find_common(a, n, false, true);
}
Value str_rindex(Value* a, int n, Value kw) {
  ARGS_SELF("str.rindex", AS_TUPLE, 1, 3);
  return find_common(a, n, true, true);
}

Value str_isalnum(Value* a, int n, Value kw) {
  ARGS_SELF("str.isalnum", AS_NONE, 0, 0);
  return is_test(a[0], [](char c) { return is_alpha(c) || is_digit(c); });
}
Value str_isalpha(Value* a, int n, Value kw) {
  ARGS_SELF("str.isalpha", AS_NONE, 0, 0);
  return is_test(a[0], [](char c) { return is_alpha(c); });
}
Value str_isdigit(Value* a, int n, Value kw) {
  ARGS_SELF("str.isdigit", AS_NONE, 0, 0);
  return is_test(a[0], [](char c) { return is_digit(c); });
}
Value str_isspace(Value* a, int n, Value kw) {
  ARGS_SELF("str.isspace", AS_NONE, 0, 0);
  return is_test(a[0], [](char c) { return is_space((uint8_t)c); });
}
Value str_islower(Value* a, int n, Value kw) {
  ARGS_SELF("str.islower", AS_NONE, 0, 0);
  return case_test(a[0], true);
}
Value str_isupper(Value* a, int n, Value kw) {
  ARGS_SELF("str.isupper", AS_NONE, 0, 0);
  return case_test(a[0], false);
}

Value str_join(Value* a, int n, Value kw) {
  ARGS_SELF("str.join", AS_ONE, 1, 1);
  Value it = get_iter(a[1]);
  if (!it) return 0;
  StrBuf sb;
  sb_init(&sb);
  for (uint32_t i = 0;; i++) {
    Value x = iter_next(it);
    if (!x) {
      // iter_next gives 0 both at the end and on an error, and the pending exception tells them
      // apart.
      if (g_rt.exc) { sb_drop(&sb); return 0; }
      break;
    }
    if (kind_of(x) != K_STR) {
      sb_drop(&sb);
      return raise(TYPE_V(TypeError), "sequence item %d: expected str instance, %s found", (int)i, type_name(x));
    }
    // The separator goes in front of each item except the first, so no lookahead is needed and a
    // single item is joined without one.
    if (i) sb_add_str(&sb, a[0]);
    if (!sb_add_str(&sb, x)) return 0;
    // Polls after items 101, 203 and so on, so that a long or endless iterator can be interrupted
    // without paying for a poll per item.
    if (i % 102 == 101 && poll_break("vm")) { sb_drop(&sb); return raise_interrupt(); }
  }
  return sb_finish(&sb);
}

Value str_lstrip(Value* a, int n, Value kw) {
  ARGS_SELF("str.lstrip", AS_POS, 0, 1);
  return strip(a, n, true, false, "lstrip");
}
Value str_rstrip(Value* a, int n, Value kw) {
  ARGS_SELF("str.rstrip", AS_POS, 0, 1);
  return strip(a, n, false, true, "rstrip");
}
Value str_strip(Value* a, int n, Value kw) {
  ARGS_SELF("str.strip", AS_POS, 0, 1);
  return strip(a, n, true, true, "strip");
}
Value str_partition(Value* a, int n, Value kw) {
  ARGS_SELF("str.partition", AS_ONE, 1, 1);
  return partition(a, false);
}
Value str_rpartition(Value* a, int n, Value kw) {
  ARGS_SELF("str.rpartition", AS_ONE, 1, 1);
  return partition(a, true);
}

Value str_replace(Value* a, int n, Value kw) {
  ARGS_SELF("str.replace", AS_POS, 2, 3);
  for (int i = 1; i < 3; i++)
    if (kind_of(a[i]) != K_STR)
      return raise(TYPE_V(TypeError), "replace() argument %d must be str, not %s", i, type_name(a[i]));
  int64_t count = -1;
  if (n > 3) {
    if (!is_int(a[3])) return raise(TYPE_V(TypeError), "'%s' object cannot be interpreted as an integer", type_name(a[3]));
    if (!int_to_i64(int_normalize(a[3]), &count)) count = int_sign(a[3]) < 0 ? -1 : INT64_MAX;
  }
  // Negative means no limit, so both loops below need just one comparison with done.
  if (count < 0) count = INT64_MAX;
  Value s = a[0];
  uint32_t nb = str_len_bytes(s), on = str_len_bytes(a[1]);
  StrBuf sb;
  sb_init(&sb);
  uint32_t i = 0;
  int64_t done = 0;
  // An empty old text needs its own loop, since find_in would match it at i again and again
  // without moving on. "ab" with "-" becomes "-a-b-"; with a count of 2 it becomes "-a-b".
  if (!on) {
    // the new text before every character and at the end
    while (done < count) {
      if (!sb_add_str(&sb, a[2])) return 0;
      done++;
      if (i >= nb) break;
      uint32_t cl = char_len(str_data(s), i, nb);
      sb_add(&sb, str_data(s) + i, cl);
      i += cl;
    }
    sb_add(&sb, str_data(s) + i, nb - i);
    return sb_finish(&sb);
  }
  while (done < count) {
    int64_t at = find_in(str_data(s), i, nb, str_data(a[1]), on, false);
    if (at < 0) break;
    sb_add(&sb, str_data(s) + i, (uint32_t)at - i);
    if (!sb_add_str(&sb, a[2])) return 0;
    // Continues behind the match in the source, so matches do not overlap and inserted text is not
    // searched again.
    i = (uint32_t)at + on;
    done++;
  }
  if (!done) { sb_drop(&sb); return s; }
  sb_add(&sb, str_data(s) + i, nb - i);
  return sb_finish(&sb);
}

Value str_split(Value* a, int n, Value kw) {
  Value sep;
  int64_t maxsplit;
  if (!split_args(a, n, kw, "split", &sep, &maxsplit)) return 0;
  Value s = a[0];
  uint32_t nb = str_len_bytes(s);
  Value l = list_new(0);
  if (!l) return 0;
  // Without a separator, runs of blanks count as one and blanks at the ends yield no pieces, so ""
  // and "  " both give an empty list.
  if (!sep) {
    uint32_t i = 0;
    const char* d = str_data(s);
    while (true) {
      while (i < nb && ws_at(d, i)) i++;
      if (i >= nb) break;
      // Tested after the blanks are skipped, so the remainder starts at a word. " a b c " with
      // maxsplit 1 gives "a" and then "b c ".
      if (maxsplit-- == 0) {
        if (!push_piece(l, s, i, nb)) return 0;  // the rest keeps its trailing blanks
        break;
      }
      uint32_t j = i;
      while (j < nb && !ws_at(d, j)) j++;
      if (!push_piece(l, s, i, j)) return 0;
      i = j;
    }
    return l;
  }
  // With a separator each occurrence cuts, and empty pieces stay: ",a," gives "", "a", "". The
  // last piece is pushed even if empty, so "" gives one empty string.
  uint32_t sn = str_len_bytes(sep), i = 0;
  while (maxsplit-- > 0) {
    int64_t at = find_in(str_data(s), i, nb, str_data(sep), sn, false);
    if (at < 0) break;
    if (!push_piece(l, s, i, (uint32_t)at)) return 0;
    i = (uint32_t)at + sn;
  }
  return push_piece(l, s, i, nb) ? l : 0;
}

Value str_rsplit(Value* a, int n, Value kw) {
  Value sep;
  int64_t maxsplit;
  if (!split_args(a, n, kw, "rsplit", &sep, &maxsplit)) return 0;
  Value s = a[0];
  uint32_t nb = str_len_bytes(s);
  Value l = list_new(0);
  if (!l) return 0;
  if (!sep) {
    // Words are taken from the end backwards, so the list is built in reverse and must be turned
    // round before it is returned.
    uint32_t j = nb;
    const char* d = str_data(s);
    while (true) {
      while (j > 0 && ws_at(d, j - 1)) j--;
      if (j == 0) break;
      // The remainder keeps its leading blanks, as only those before j were dropped: " a b c "
      // with maxsplit 1 gives " a b" and "c".
      if (maxsplit-- == 0) {
        if (!push_piece(l, s, 0, j)) return 0;
        break;
      }
      uint32_t i = j;
      while (i > 0 && !ws_at(d, i - 1)) i--;
      if (!push_piece(l, s, i, j)) return 0;
      j = i;
    }
    return list_reverse_in_place(l) ? l : 0;
  }
  uint32_t sn = str_len_bytes(sep), j = nb;
  while (maxsplit-- > 0) {
    // Searching just [0, j) keeps a match from overlapping the piece already taken. "a,b,c" with
    // maxsplit 1 cuts at 3 and gives "a,b" and "c".
    int64_t at = find_in(str_data(s), 0, j, str_data(sep), sn, true);
    if (at < 0) break;
    if (!push_piece(l, s, (uint32_t)at + sn, j)) return 0;
    j = (uint32_t)at;
  }
  if (!push_piece(l, s, 0, j)) return 0;
  return list_reverse_in_place(l) ? l : 0;
}

Value str_splitlines(Value* a, int n, Value kw) {
  static const char* const names[] = {"keepends"};
  Value ke;
  if (!bind_kw_args("splitlines", names, 1, 0, a + 1, n - 1, kw, &ke)) return 0;
  if (ke && !is_int(ke)) return raise(TYPE_V(TypeError), "'%s' object cannot be interpreted as an integer", type_name(ke));
  int keep = ke ? obj_truth(ke) : 0;
  if (keep < 0) return 0;
  Value s = a[0];
  const char* d = str_data(s);
  uint32_t nb = str_len_bytes(s), i = 0, start = 0;
  Value l = list_new(0);
  if (!l) return 0;
  while (i < nb) {
    uint8_t c = (uint8_t)d[i];
    uint32_t brk = 0;  // length of the line break here
    // "\r\n" is one break of 2 bytes; taken singly it would add an empty line. The longer
    // sequences check that their bytes exist before reading them.
    if (c == '\r') brk = (i + 1 < nb && d[i + 1] == '\n') ? 2 : 1;
    else if (c == '\n' || c == 0x0B || c == 0x0C || (c >= 0x1C && c <= 0x1E)) brk = 1;
    else if (c == 0xC2 && i + 1 < nb && (uint8_t)d[i + 1] == 0x85) brk = 2;
    else if (c == 0xE2 && i + 2 < nb && (uint8_t)d[i + 1] == 0x80 && ((uint8_t)d[i + 2] == 0xA8 || (uint8_t)d[i + 2] == 0xA9)) brk = 3;
    if (!brk) { i++; continue; }
    if (!push_piece(l, s, start, keep ? i + brk : i)) return 0;
    i += brk;
    start = i;
  }
  // Text after the last break forms a line, but a break at the very end adds none: "a\n" gives
  // just "a", and "" gives an empty list.
  if (start < nb && !push_piece(l, s, start, nb)) return 0;
  return l;
}

// self is the format text; the arguments passed on start after it, so field 0 is a[1].
Value str_format(Value* a, int n, Value kw) { return format_braces(a[0], a + 1, n - 1, kw); }

}  // namespace pyc
