#include "firmware/screen/calcstring/calc_string.h"

namespace {
inline uint8_t byte_at(const char* p) { return static_cast<uint8_t>(*p); }
}  // namespace

int str_is_trail_byte(const char* p) {
  return !str_is_lead_byte(byte_at(p)) && str_is_lead_byte(byte_at(p - 1)) ? 1 : 0;
}
int str_is_trail_byte_b(const char* p) { return str_is_trail_byte(p); }

int str_byte_kind(const char* s, int index) {
  if (str_is_lead_byte(byte_at(s + index))) return 1;
  if (index > 0 && str_is_lead_byte(byte_at(s + index - 1))) return 2;
  return 0;
}

int str_length_unchecked(const char* s) {
  int n = 0;
  while (s[n]) n += str_is_lead_byte(byte_at(s + n)) ? 2 : 1;
  return n;
}
int str_length(const char* s) { return s ? str_length_unchecked(s) : 0; }

// `size` is the source's own extent (its buffer, or its length and
// terminator), never a destination's: over a shorter source a lead byte just
// before the terminator would take it as its second byte and read on. So
// str_copy_text copies a source shorter than its destination with the
// source's size.
int str_length_n(const char* s, int size) {
  if (!s) return 0;
  int n = 0;
  while (n < size && s[n]) {
    if (!str_is_lead_byte(byte_at(s + n))) {
      ++n;
    } else if (size - n > 2) {
      n += 2;
    } else {
      break;  // the second byte would be the terminator at the buffer's end
    }
  }
  return n;
}

int str_copy_text(char* dst, int size, const char* src) {
  int n = str_length_n(src, size);
  // Without a terminator inside the first `size` bytes the text ends before
  // the last byte, which is then a one-byte character (a lead byte there or
  // just before it would have ended the measure).
  if (n > size - 1) n = size - 1;
  str_mem_copy(dst, src, n);
  dst[n] = 0;
  return n;
}

int str_fit_length(const char* s, int length, int room) {
  int n = 0;
  while (n < length) {
    const int w = str_is_lead_byte(byte_at(s + n)) ? 2 : 1;
    if (n + w > length || n + w > room) break;
    n += w;
  }
  return n;
}

int str_char_count(const char* s) {
  int chars = 0;
  for (const char* p = s; *p; p += str_is_lead_byte(byte_at(p)) ? 2 : 1) ++chars;
  return chars;
}
int str_char_count_safe(const char* s) { return s ? str_char_count(s) : 0; }

char* str_copy_unchecked(char* dst, const char* src) {
  int n = str_length_unchecked(src);
  str_mem_copy(dst, src, n);
  dst[n] = 0;
  return dst;
}
char* str_copy(char* dst, const char* src) {
  if (!src) {
    dst[0] = 0;
    return dst;
  }
  return str_copy_unchecked(dst, src);
}

char* str_cat(char* dst, const char* src) {
  int at = str_length(dst), n = str_length(src);
  str_mem_copy(dst + at, src, n);
  dst[at + n] = 0;
  return dst;
}
char* str_cat_unchecked(char* dst, const char* src) {
  int at = str_length_unchecked(dst), n = str_length_unchecked(src);
  str_mem_copy(dst + at, src, n);
  dst[at + n] = 0;
  return dst;
}

char* str_copy_n(int limit, char* dst, const char* src) {
  if (!dst) return nullptr;
  if (!src) {
    if (limit > 0) dst[0] = 0;
    return nullptr;
  }
  char* out = dst;
  while (*src) {
    if (limit <= 0) return dst;  // no room left: no terminator
    if (str_is_lead_byte(byte_at(src))) {
      if (limit < 2) {
        *out = 0;  // the character does not fit whole
        return dst;
      }
      *out++ = *src++;
      *out++ = *src++;
      limit -= 2;
    } else {
      *out++ = *src++;
      --limit;
    }
  }
  if (limit > 0) *out = 0;
  return dst;
}

void str_mem_copy(void* dst, const void* src, int count) {
  // Forwards in the steps of the word-wise copy (each step reads its bytes
  // before writing them), so overlapping buffers come out the same way.
  auto* d = static_cast<uint8_t*>(dst);
  const auto* s = static_cast<const uint8_t*>(src);
  auto step = [&](int n) {
    uint8_t t[16];
    for (int i = 0; i < n; ++i) t[i] = s[i];
    for (int i = 0; i < n; ++i) d[i] = t[i];
    d += n, s += n, count -= n;
  };
  bool aligned = (reinterpret_cast<uintptr_t>(d) % 4 == 0) && (reinterpret_cast<uintptr_t>(s) % 4 == 0);
  if (aligned && count > 15) {
    while (count >= 16) step(16);
    while (count >= 4) step(4);
  }
  while (count > 0) step(1);
}

int str_compare(const char* a, const char* b) {
  int n = str_length(a), m = str_length(b);
  int len = (n < m ? n : m) + 1;
  return str_compare_n(len, a, b);
}

int str_compare_n(int count, const char* a, const char* b) {
  for (int i = 0; i < count; ++i) {
    uint8_t x = byte_at(a + i), y = byte_at(b + i);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

const char* str_next_char(const char* p) { return p + (str_is_lead_byte(byte_at(p)) ? 2 : 1); }

const char* str_prev_char(const char* p, const char* start) {
  if (p <= start) return nullptr;
  if (p - 1 == start) return p - 1;
  if (str_is_lead_byte(byte_at(p - 2))) return p - 2;
  return p - 1;
}

unsigned str_char_code(const char* p) {
  uint8_t b = byte_at(p);
  return str_is_lead_byte(b) ? (b << 8 | byte_at(p + 1)) : b;
}

const char* str_find_char(const char* s, unsigned code) {
  for (const char* p = s; *p; p = str_next_char(p)) {
    bool two = str_is_lead_byte(byte_at(p));
    if (two != (code >= 256)) continue;
    if (str_char_code(p) == code) return p;
  }
  return nullptr;
}

const char* str_find_byte_f6(const char* s) { return str_find_char(s, 0xF6); }

const char* str_find_last_dot(const char* s) {
  const char* last = nullptr;
  for (const char* p = s; *p; p = str_next_char(p))
    if (byte_at(p) == '.') last = p;
  return last;
}

int str_find_substring(const char* haystack, const char* needle) {
  if (!*haystack || !*needle) return 0;
  unsigned first = str_char_code(needle);
  int n = str_length(needle), needle_chars = str_char_count(needle);
  int remaining = str_char_count(haystack);
  int pos = 1;
  for (const char* p = haystack; *p; p = str_next_char(p), ++pos, --remaining) {
    if (remaining < needle_chars) return 0;
    // The haystack holds at least the needle's characters from here, and the
    // byte comparison stops at the first difference, so it stays inside it.
    if (str_char_code(p) == first && str_compare_n(n, p, needle) == 0) return pos;
  }
  return 0;
}

char* str_from_int(char* buf, int32_t value) {
  if (!buf) return nullptr;
  char* out = buf;
  uint32_t mag = static_cast<uint32_t>(value);
  if (value < 0) {
    *out++ = '-';
    mag = 0u - mag;  // exact for -2147483648 too
  }
  bool started = false;
  for (uint32_t div = 1000000000u; div >= 10; div /= 10) {
    uint32_t digit = mag / div;
    mag %= div;
    if (digit || started) {
      *out++ = static_cast<char>('0' + digit);
      started = true;
    }
  }
  *out++ = static_cast<char>('0' + mag);
  *out = 0;
  return buf;
}
