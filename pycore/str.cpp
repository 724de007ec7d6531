// str: immutable code-point strings stored as UTF-8; ASCII strings index in O(1).
#include "pycore/runtime.h"
#include <cstring>

namespace pyc {

// Creates, compares, slices and escapes strings held as UTF-8 bytes with a character count.
// str_alloc marks a string as ASCII when both counts agree, and byte_offset then uses a character
// index directly as a byte offset; otherwise it scans for lead bytes. Text of unknown length is
// gathered in a StrBuf, whose failure flag sticks until sb_finish turns the bytes into a str or
// returns 0. Str pointers are read again from their Value after an allocation.
static uint32_t count_chars(const char* s, uint32_t n) {
  uint32_t c = 0;
  for (uint32_t i = 0; i < n; i++) c += ((uint8_t)s[i] & 0xC0) != 0x80;
  return c;
}

// A str of n bytes holding nchars characters; the caller writes the text.
static Value str_alloc(uint32_t n, uint32_t nchars) {
  if (n > 0x7FFFFF00u) return raise_memory();
  bool ascii = nchars == n;
  // An ASCII text gets one spare byte. Other texts are padded to a multiple of 4 with at least one
  // spare byte, then get 4 more for the character count: 5 bytes take 8 + 4 = 12.
  Value v = heap_alloc(K_STR, sizeof(Str) + (ascii ? n + 1 : ((n + 4) & ~3u) + 4));
  if (!v) return raise_memory();
  Str* p = as<Str>(v);
  p->nbytes = n;
  p->h.extra = ascii;
  if (!ascii) *str_chars_slot(p) = nchars;
  return v;
}

Value str_new(const char* s, uint32_t n) {
  if (n == 0 && g_rt.empty_str) return g_rt.empty_str;
  // With a null s the text is left for the caller to write, and it must be ASCII because n is also
  // taken as the character count.
  Value v = str_alloc(n, s ? count_chars(s, n) : n);
  if (!v) return 0;
  if (s) memcpy(as<Str>(v)->data, s, n);
  return v;
}

Value str_from_c(const char* s) { return str_new(s, (uint32_t)strlen(s)); }

uint32_t str_hash(Value v) {
  Str* p = as<Str>(v);
  if (p->hash) return p->hash;
  uint32_t h = 2166136261u;
  for (uint32_t i = 0; i < p->nbytes; i++) h = (h ^ (uint8_t)p->data[i]) * 16777619u;
  // Zero in the hash field means not computed yet, so a real hash of 0 is stored as 1.
  if (!h) h = 1;
  p->hash = h;
  return h;
}

bool str_eq(Value a, Value b) {
  if (a == b) return true;
  Str *x = as<Str>(a), *y = as<Str>(b);
  if (x->nbytes != y->nbytes) return false;
  // Hashes are compared only if both are already cached; none is computed just for this test.
  if (x->hash && y->hash && x->hash != y->hash) return false;
  return memcmp(x->data, y->data, x->nbytes) == 0;
}

bool str_eq_c(Value a, const char* c) {
  uint32_t n = (uint32_t)strlen(c);
  return as<Str>(a)->nbytes == n && memcmp(as<Str>(a)->data, c, n) == 0;
}

int str_cmp(Value a, Value b) {
  Str *x = as<Str>(a), *y = as<Str>(b);
  uint32_t n = x->nbytes < y->nbytes ? x->nbytes : y->nbytes;
  // Byte order of UTF-8 is also code-point order, so no decoding is needed. If one text is a
  // prefix of the other, the shorter sorts first.
  int c = memcmp(x->data, y->data, n);
  if (c) return c < 0 ? -1 : 1;
  return x->nbytes < y->nbytes ? -1 : x->nbytes > y->nbytes;
}

Value str_concat(Value a, Value b) {
  Str *x = as<Str>(a), *y = as<Str>(b);
  if (!y->nbytes) return a;
  if (!x->nbytes) return b;
  uint64_t n = (uint64_t)x->nbytes + y->nbytes;
  if (n > 0x7FFFFF00u) return raise_memory();
  Value v = str_alloc((uint32_t)n, str_chars(x) + str_chars(y));
  if (!v) return 0;
  x = as<Str>(a);
  y = as<Str>(b);
  Str* r = as<Str>(v);
  memcpy(r->data, x->data, x->nbytes);
  memcpy(r->data + x->nbytes, y->data, y->nbytes);
  return v;
}

Value str_repeat(Value s, int64_t n) {
  Str* x = as<Str>(s);
  if (n <= 0 || !x->nbytes) return str_new("", 0);
  if (n == 1) return s;
  if ((uint64_t)n * x->nbytes > 0x7FFFFF00u) return raise_memory();
  uint32_t total = (uint32_t)(n * x->nbytes);
  Value v = str_alloc(total, (uint32_t)(str_chars(x) * n));
  if (!v) return 0;
  x = as<Str>(s);
  Str* r = as<Str>(v);
  for (int64_t i = 0; i < n; i++) memcpy(r->data + i * x->nbytes, x->data, x->nbytes);
  return v;
}

// An index at or past the end gives nbytes, which slices use as their end. In "aéb" the characters
// start at bytes 0, 1 and 3, so index 2 gives 3 and index 3 gives 4.
static uint32_t byte_offset(Str* s, uint32_t ci) {
  if (s->h.extra) return ci;
  uint32_t i = 0, c = 0;
  while (i < s->nbytes) {
    if (((uint8_t)s->data[i] & 0xC0) != 0x80) {
      if (c == ci) return i;
      c++;
    }
    i++;
  }
  return s->nbytes;
}

static uint32_t char_len_at(const char* p) {
  uint8_t b = (uint8_t)*p;
  return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

Value str_char_at(Value s, uint32_t i) {
  Str* p = as<Str>(s);
  uint32_t off = byte_offset(p, i);
  uint32_t len = char_len_at(p->data + off);
  return str_new(p->data + off, len);
}

Value str_getitem(Value s, Value index) {
  Str* p = as<Str>(s);
  if (!is_small(index) && hdr(index)->kind == K_SLICE) {
    int64_t start, stop, step, count;
    if (!slice_indices(index, str_chars(p), &start, &stop, &step, &count)) return 0;
    // A contiguous slice is one copy between two byte offsets: "aéb"[1:3] runs from byte 1 to byte
    // 4. Other steps collect character by character, with a scan from the start for each one if
    // the text is not ASCII.
    if (step == 1) {
      uint32_t a = byte_offset(p, (uint32_t)start);
      uint32_t b = byte_offset(p, (uint32_t)(start + count));
      return str_new(p->data + a, b - a);
    }
    StrBuf sb;
    sb_init(&sb);
    for (int64_t k = 0, i = start; k < count; k++, i += step) {
      p = as<Str>(s);
      uint32_t off = byte_offset(p, (uint32_t)i);
      if (!sb_add(&sb, p->data + off, char_len_at(p->data + off))) return 0;
    }
    return sb_finish(&sb);
  }
  int64_t i = seq_index(s, index, str_chars(p), "string");
  if (i < 0) return 0;
  return str_char_at(s, (uint32_t)i);
}

int str_contains(Value hay, Value needle) {
  Str *h = as<Str>(hay), *n = as<Str>(needle);
  if (!n->nbytes) return 1;
  if (n->nbytes > h->nbytes) return 0;
  // A byte match is a character match, since a UTF-8 lead byte never equals a continuation byte.
  for (uint32_t i = 0; i + n->nbytes <= h->nbytes; i++)
    if (h->data[i] == n->data[0] && memcmp(h->data + i, n->data, n->nbytes) == 0) return 1;
  return 0;
}

// Checks nothing: s must point at a lead byte with its whole sequence present. E2 82 AC gives
// 0x2000 | 0x80 | 0x2C = 0x20AC.
uint32_t utf8_decode(const uint8_t* s, uint32_t* cp) {
  uint8_t b = s[0];
  if (b < 0x80) { *cp = b; return 1; }
  if (b < 0xE0) { *cp = ((b & 0x1F) << 6) | (s[1] & 0x3F); return 2; }
  if (b < 0xF0) { *cp = ((b & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F); return 3; }
  *cp = ((b & 0x07) << 18) | ((s[1] & 0x3F) << 12) | ((s[2] & 0x3F) << 6) | (s[3] & 0x3F);
  return 4;
}

uint32_t utf8_encode(uint32_t cp, char* out) {
  if (cp < 0x80) { out[0] = (char)cp; return 1; }
  if (cp < 0x800) { out[0] = (char)(0xC0 | (cp >> 6)); out[1] = (char)(0x80 | (cp & 0x3F)); return 2; }
  if (cp < 0x10000) {
    out[0] = (char)(0xE0 | (cp >> 12)); out[1] = (char)(0x80 | ((cp >> 6) & 0x3F)); out[2] = (char)(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = (char)(0xF0 | (cp >> 18)); out[1] = (char)(0x80 | ((cp >> 12) & 0x3F));
  out[2] = (char)(0x80 | ((cp >> 6) & 0x3F)); out[3] = (char)(0x80 | (cp & 0x3F));
  return 4;
}

bool utf8_valid(const uint8_t* s, uint32_t n) {
  uint32_t i = 0;
  while (i < n) {
    uint8_t b = s[i];
    if (b < 0x80) { i++; continue; }
    uint32_t len, min;
    if (b >= 0xC2 && b <= 0xDF) { len = 2; min = 0x80; }
    else if (b >= 0xE0 && b <= 0xEF) { len = 3; min = 0x800; }
    else if (b >= 0xF0 && b <= 0xF4) { len = 4; min = 0x10000; }
    else return false;
    // The length is tested before the continuation bytes are read, so a sequence cut off at the
    // end is rejected without reading past n.
    if (i + len > n) return false;
    for (uint32_t k = 1; k < len; k++) if ((s[i + k] & 0xC0) != 0x80) return false;
    uint32_t cp;
    utf8_decode(s + i, &cp);
    // Rejects overlong forms, surrogates and values beyond Unicode: E0 80 80 decodes to 0, below
    // its minimum 0x800, and ED A0 80 to 0xD800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// Separators, format controls and private-use code points repr escapes.
static bool unprintable(uint32_t cp) {
  // Control characters and the others below 0x1680 that need escaping are handled by str_repr
  // before it calls this.
  if (cp < 0x1680) return cp == 0x61C;
  return cp == 0x1680 || cp == 0x180E || (cp >= 0x2000 && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202F) ||
         (cp >= 0x205F && cp <= 0x206F) || cp == 0x3000 || (cp >= 0xD800 && cp <= 0xF8FF) || cp == 0xFEFF ||
         (cp >= 0xFFF0 && cp <= 0xFFFB) || cp == 0xFFFE || cp == 0xFFFF || (cp >= 0xE0000 && cp <= 0xE0FFF) ||
         cp >= 0xF0000;
}

Value str_repr(Value s) {
  Str* p = as<Str>(s);
  bool has_sq = memchr(p->data, '\'', p->nbytes) != nullptr;
  bool has_dq = memchr(p->data, '"', p->nbytes) != nullptr;
  // Double quotes are used only when they avoid escaping: it's is put in double quotes, while a
  // text with both kinds gets single quotes and escapes its own.
  char q = (has_sq && !has_dq) ? '"' : '\'';
  StrBuf sb;
  sb_init(&sb);
  sb_add_char(&sb, q);
  uint32_t i = 0;
  while (i < as<Str>(s)->nbytes) {
    p = as<Str>(s);
    uint32_t cp;
    uint32_t len = utf8_decode((const uint8_t*)p->data + i, &cp);
    char esc[8];
    if (cp == (uint32_t)q || cp == '\\') { esc[0] = '\\'; esc[1] = (char)cp; sb_add(&sb, esc, 2); }
    else if (cp == '\n') sb_add(&sb, "\\n", 2);
    else if (cp == '\r') sb_add(&sb, "\\r", 2);
    else if (cp == '\t') sb_add(&sb, "\\t", 2);
    else if (cp < 0x20 || (cp >= 0x7F && cp <= 0xA0) || cp == 0xAD) {
      esc[0] = '\\'; esc[1] = 'x';
      esc[2] = "0123456789abcdef"[cp >> 4];
      esc[3] = "0123456789abcdef"[cp & 15];
      sb_add(&sb, esc, 4);
    } else if (unprintable(cp)) {
      int digits = cp > 0xFFFF ? 8 : 4;
      esc[0] = '\\'; esc[1] = digits == 8 ? 'U' : 'u';
      sb_add(&sb, esc, 2);
      for (int d = digits - 1; d >= 0; d--) sb_add_char(&sb, "0123456789abcdef"[(cp >> (4 * d)) & 15]);
    } else {
      sb_add(&sb, p->data + i, len);
    }
    i += len;
  }
  sb_add_char(&sb, q);
  return sb_finish(&sb);
}

// ---- StrBuf

void sb_init(StrBuf* b) { b->raw = 0; b->len = 0; b->failed = false; }

// After one failure each later call returns false at once, so callers may add many pieces and test
// only sb_finish.
bool sb_add(StrBuf* b, const char* s, uint32_t n) {
  if (b->failed) return false;
  uint64_t need = (uint64_t)b->len + n;
  if (need > 0x7FFFFF00u) { b->failed = true; raise_memory(); return false; }
  uint32_t cap = b->raw ? raw_capacity(b->raw) : 0;
  if (need > cap) {
    // Doubling from at least 64 keeps repeated small additions cheap: a capacity of 64 with 200
    // bytes needed goes to 128, then 256. Near the limit the exact need is used instead.
    uint64_t ncap = cap < 64 ? 64 : (uint64_t)cap * 2;
    while (ncap < need) ncap *= 2;
    if (ncap > 0x7FFFFF00u) ncap = need;
    Value nr = raw_grow(b->raw, (uint32_t)ncap);
    if (!nr) { b->failed = true; return false; }
    b->raw = nr;
  }
  memcpy(raw_data(b->raw) + b->len, s, n);
  b->len += n;
  return true;
}

bool sb_add_c(StrBuf* b, const char* s) { return sb_add(b, s, (uint32_t)strlen(s)); }
bool sb_add_char(StrBuf* b, char c) { return sb_add(b, &c, 1); }
bool sb_add_str(StrBuf* b, Value str) {
  // copy first: the source may move only if it is our own buffer, which it never is
  return sb_add(b, as<Str>(str)->data, as<Str>(str)->nbytes);
}

// Releases the buffer on success and on failure, so no sb_drop is needed afterwards.
Value sb_finish(StrBuf* b) {
  if (b->failed) { sb_drop(b); return 0; }
  Value v = str_new(b->raw ? (const char*)raw_data(b->raw) : "", b->len);
  sb_drop(b);
  return v;
}

void sb_drop(StrBuf* b) {
  if (b->raw) heap_free(b->raw);
  b->raw = 0;
  b->len = 0;
}

}  // namespace pyc
