// printf-style formatting: str % args with conversions s r d i u o x X e E f F
// g G c %, flags '-', '+', ' ', '#', '0', width, precision, '*' and %(key).
#include "pycore/format_text.h"
#include "pycore/float_text.h"
#include <cmath>
#include <cstring>

namespace pyc {

namespace {

// Expands a printf-style template against its arguments. str_percent copies literal text, reads
// the key, flags, width and precision of each conversion, fetches the value and picks a conv_
// function by the final letter. Those turn the value into text and finish in pad_text or
// pad_number, which apply the width. Positional values and '*' sizes are drawn from the same Args
// cursor, so they must be read in template order: width, precision, value. A failing step raises
// the exception and returns false or 0, which ends the formatting.
struct Args {
  Value single;     // a lone non-tuple argument (0 when args is a tuple)
  Value tuple;
  uint32_t count, next;
  Value dict;       // the mapping for %(key), or 0
};

Value next_arg(Args* a) {
  if (a->next >= a->count) return raise(TYPE_V(TypeError), "not enough arguments for format string");
  // A lone argument acts as a list of one: the first call returns it and moves next to 1, so a
  // second call finds nothing left.
  return a->single ? (a->next++, a->single) : tuple_items(a->tuple)[a->next++];
}

bool star(Args* a, int64_t* out) {
  Value v = next_arg(a);
  if (!v) return false;
  if (!is_int(v)) {
    raise(TYPE_V(TypeError), "* wants int");
    return false;
  }
  if (!int_to_i64(int_normalize(v), out)) {
    raise(TYPE_V(OverflowError), "Python int too large to convert to C int");
    return false;
  }
  return true;
}

// A width or precision of -1 means it was not given. Precision 0 is a real setting, and a width of
// -1 never leads to padding.
struct Flags {
  bool left, plus, space, alt, zero;
  int64_t width, prec;
};

// n is the size in bytes and chars the length in characters. The width counts characters, so a
// two-byte letter in width 3 gets two spaces.
bool pad_text(StrBuf* sb, const Flags* f, const char* s, uint32_t n, uint32_t chars) {
  int64_t padn = f->width - chars;
  if (padn > 0 && !f->left && !put_fill(sb, " ", 1, padn)) return false;
  if (!sb_add(sb, s, n)) return false;
  return padn <= 0 || !f->left || put_fill(sb, " ", 1, padn);
}

// [sign][prefix][digits]: zeros go after the prefix when '0' is given.
bool pad_number(StrBuf* sb, const Flags* f, bool neg, const char* prefix, const char* body, uint32_t bn) {
  // Room for one sign and a two-character prefix such as "0x".
  char head[4];
  uint32_t hn = 0;
  // A minus wins over the '+' flag, and '+' wins over the space flag.
  if (neg) head[hn++] = '-';
  else if (f->plus) head[hn++] = '+';
  else if (f->space) head[hn++] = ' ';
  for (const char* p = prefix; *p; p++) head[hn++] = *p;
  int64_t padn = f->width - (int64_t)(hn + bn);
  if (padn > 0 && !f->left && !f->zero && !put_fill(sb, " ", 1, padn)) return false;
  if (!sb_add(sb, head, hn)) return false;
  // For "%#06x" with 255 the head is "0x" and the body "ff", so two zeros go between them:
  // "0x00ff".
  if (padn > 0 && !f->left && f->zero && !put_fill(sb, "0", 1, padn)) return false;
  if (!sb_add(sb, body, bn)) return false;
  return padn <= 0 || !f->left || put_fill(sb, " ", 1, padn);
}

bool conv_int(StrBuf* sb, const Flags* f, Value v, char c) {
  Value x;
  // The decimal conversions also take floats; o, x and X demand an integer.
  bool real = c == 'd' || c == 'i' || c == 'u';
  if (is_int(v)) {
    x = int_normalize(v);
  } else if (real && kind_of(v) == K_FLOAT) {
    double d = float_val(v);
    if (std::isinf(d)) { raise(TYPE_V(OverflowError), "cannot convert float infinity to integer"); return false; }
    if (std::isnan(d)) { raise(TYPE_V(ValueError), "cannot convert float NaN to integer"); return false; }
    x = int_from_double(d);
    if (!x) return false;
  } else if (!(x = number_special_int(v, !real))) {
    // An exception already set is kept; the TypeError below covers values for which the conversion
    // gave nothing and raised nothing.
    if (g_rt.exc) return false;
    if (real) raise(TYPE_V(TypeError), "%%%c format: a real number is required, not %s", c, type_name(v));
    else raise(TYPE_V(TypeError), "%%%c format: an integer is required, not %s", c, type_name(v));
    return false;
  }
  bool neg = int_sign(x) < 0;
  // Only the magnitude is turned into digits. pad_number writes the sign, so it lands before
  // prefix and zeros: "%#x" of -255 gives "-0xff".
  Value a = neg ? int_neg(x) : x;
  if (!a) return false;
  Value digits = int_to_str(a, c == 'o' ? 8 : (c == 'x' || c == 'X') ? 16 : 10);
  if (!digits) return false;
  if (c == 'X') {
    Str* p = as<Str>(digits);
    for (uint32_t i = 0; i < p->nbytes; i++)
      if (p->data[i] >= 'a' && p->data[i] <= 'f') p->data[i] = (char)(p->data[i] - 32);
  }
  const char* prefix = !f->alt ? "" : c == 'o' ? "0o" : c == 'x' ? "0x" : c == 'X' ? "0X" : "";
  uint32_t nd = str_len_bytes(digits);
  // "%.5d" of 42 becomes "00042". Neither the sign nor the prefix counts towards the precision.
  if (f->prec > (int64_t)nd) {
    // precision: at least that many digits
    StrBuf b;
    sb_init(&b);
    if (!put_fill(&b, "0", 1, f->prec - nd) || !sb_add_str(&b, digits)) { sb_drop(&b); return false; }
    Value padded = sb_finish(&b);
    if (!padded) return false;
    digits = padded;
    nd = str_len_bytes(digits);
  }
  return pad_number(sb, f, neg, prefix, str_data(digits), nd);
}

bool conv_float(StrBuf* sb, const Flags* f, Value v, char c) {
  double d;
  int got = real_value(v, &d);
  if (got <= 0) {
    // A negative result from real_value returns without raising here; zero means the value is not
    // a real number and gets the TypeError.
    if (!got) raise(TYPE_V(TypeError), "must be real number, not %s", type_name(v));
    return false;
  }
  bool upper = c == 'E' || c == 'F' || c == 'G';
  StrBuf txt;
  sb_init(&txt);
  // float_text expects a lower-case type letter and an int precision, hence the shift by 32 and
  // the cap.
  if (!float_text(&txt, d, upper ? (char)(c + 32) : c, f->prec < 0 ? 6 : (int)(f->prec > 0x7FFFFFF ? 0x7FFFFFF : f->prec),
                  f->alt, upper)) {
    sb_drop(&txt);
    return false;
  }
  // float_text writes the absolute value, so the sign is passed separately. The sign bit also
  // catches -0.0, while a NaN is never shown with a minus.
  bool ok = pad_number(sb, f, std::signbit(d) && !std::isnan(d), "", (const char*)raw_data(txt.raw), txt.len);
  sb_drop(&txt);
  return ok;
}

bool conv_char(StrBuf* sb, const Flags* f, Value v) {
  char b[4];
  uint32_t n;
  if (kind_of(v) == K_STR) {
    if (str_len_chars(v) != 1) {
      raise(TYPE_V(TypeError), "%%c requires int or char");
      return false;
    }
    // One character takes at most four bytes in UTF-8, which is what b holds; the length check
    // above guarantees there is just one.
    n = str_len_bytes(v);
    memcpy(b, str_data(v), n);
  } else if (is_int(v)) {
    int64_t c;
    if (!int_to_i64(int_normalize(v), &c) || c < 0 || c > 0x10FFFF) {
      raise(TYPE_V(OverflowError), "%%c arg not in range(0x110000)");
      return false;
    }
    n = utf8_encode((uint32_t)c, b);
  } else {
    raise(TYPE_V(TypeError), "%%c requires int or char");
    return false;
  }
  return pad_text(sb, f, b, n, 1);
}

bool conv_text(StrBuf* sb, const Flags* f, Value v, char c) {
  Value s = c == 'r' ? obj_repr(v) : obj_str(v);
  if (!s) return false;
  const char* d = str_data(s);
  uint32_t nb = str_len_bytes(s), nc = str_len_chars(s);
  // Precision limits characters, not bytes.
  if (f->prec >= 0 && f->prec < nc) {
    uint32_t b = 0, k = 0;
    // Each round takes a lead byte and its continuation bytes (10xxxxxx), so the cut cannot split
    // a character.
    while (b < nb && k < (uint32_t)f->prec) {
      b++;
      while (b < nb && ((uint8_t)d[b] & 0xC0) == 0x80) b++;
      k++;
    }
    nb = b;
    nc = (uint32_t)f->prec;
  }
  return pad_text(sb, f, d, nb, nc);
}

}  // namespace

Value str_percent(Value fmt, Value argv) {
  // Starts out as a single argument, count 1 and next 0; a tuple replaces the count with its own
  // length, which may be 0.
  Args a = {0, 0, 1, 0, 0};
  Kind ak = kind_of(argv);
  if (ak == K_TUPLE) {
    a.tuple = argv;
    a.count = tuple_len(argv);
  } else {
    a.single = argv;
  }
  // anything subscriptable but a tuple or str may feed %(key) conversions
  if (ak == K_DICT || ak == K_LIST || ak == K_RANGE || ak == K_BYTES) a.dict = argv;
  const char* s = str_data(fmt);
  uint32_t n = str_len_bytes(fmt);
  StrBuf sb;
  sb_init(&sb);
  uint32_t i = 0;
  bool used_key = false;
  while (i < n) {
    if (s[i] != '%') {
      uint32_t j = i;
      while (j < n && s[j] != '%') j++;
      if (!sb_add(&sb, s + i, j - i)) return 0;
      i = j;
      continue;
    }
    uint32_t start = i++;
    // "%%" consumes no argument and is recognised only when the two signs are adjacent.
    if (i < n && s[i] == '%') { sb_add_char(&sb, '%'); i++; continue; }
    Value keyed = 0;
    if (i < n && s[i] == '(') {
      if (!a.dict) { sb_drop(&sb); return raise(TYPE_V(TypeError), "format requires a mapping"); }
      // Parentheses inside a key must balance: "%(a(b))s" looks up "a(b)". The loop stops one past
      // the closing one, hence the i - 1 in the key length.
      int depth = 1;
      uint32_t k0 = ++i;
      while (i < n && depth) {
        if (s[i] == '(') depth++;
        else if (s[i] == ')') depth--;
        i++;
      }
      if (depth) { sb_drop(&sb); return raise(TYPE_V(ValueError), "incomplete format key"); }
      Value key = str_new(s + k0, i - 1 - k0);
      if (!key) { sb_drop(&sb); return 0; }
      keyed = obj_getitem(a.dict, key);
      if (!keyed) { sb_drop(&sb); return 0; }
      used_key = true;
      // A '*' after a key therefore fails with "not enough arguments".
      a.next = a.count;  // as Python's: no positional argument is left after a key
    }
    Flags f = {false, false, false, false, false, -1, -1};
    // Flags may come in any order and repeat. A leading 0 is taken here, so "%05d" reads as the
    // zero flag and width 5.
    for (; i < n; i++) {
      char c = s[i];
      if (c == '-') f.left = true;
      else if (c == '+') f.plus = true;
      else if (c == ' ') f.space = true;
      else if (c == '#') f.alt = true;
      else if (c == '0') f.zero = true;
      else break;
    }
    if (i < n && s[i] == '*') {
      i++;
      if (!star(&a, &f.width)) { sb_drop(&sb); return 0; }
      // A negative '*' width means left alignment: "%*d" with (-5, 42) gives "42" and three
      // spaces.
      if (f.width < 0) { f.left = true; f.width = -f.width; }
    } else if (i < n && s[i] >= '0' && s[i] <= '9') {
      f.width = 0;
      while (i < n && s[i] >= '0' && s[i] <= '9') {
        // Once the width reaches 2^40, further digits are read but no longer added, so it cannot
        // overflow.
        if (f.width < ((int64_t)1 << 40)) f.width = f.width * 10 + (s[i] - '0');
        i++;
      }
    }
    if (i < n && s[i] == '.') {
      i++;
      // A point without digits means precision 0, as in "%.f".
      f.prec = 0;
      if (i < n && s[i] == '*') {
        i++;
        if (!star(&a, &f.prec)) { sb_drop(&sb); return 0; }
        if (f.prec < 0) f.prec = 0;
      } else {
        while (i < n && s[i] >= '0' && s[i] <= '9') {
          if (f.prec < ((int64_t)1 << 40)) f.prec = f.prec * 10 + (s[i] - '0');
          i++;
        }
      }
    }
    while (i < n && (s[i] == 'h' || s[i] == 'l' || s[i] == 'L')) i++;
    if (i >= n) { sb_drop(&sb); return raise(TYPE_V(ValueError), "incomplete format"); }
    // Left alignment cancels zero padding, since zeros on the right would change the number.
    if (f.left) f.zero = false;
    char c = s[i++];
    // a width, or the digits a number's precision asks for, the heap could never hold
    bool numeric = c != 's' && c != 'r' && c != 'c';
    // For s and r a precision can only shorten the text, and c does not use it, so it is checked
    // for the other conversions only.
    if ((f.width > 0 && !field_size_ok(f.width)) || (numeric && f.prec > 0 && !field_size_ok(f.prec))) {
      sb_drop(&sb);
      return 0;
    }
    Value v = keyed ? keyed : next_arg(&a);
    if (!v) { sb_drop(&sb); return 0; }
    bool ok;
    switch (c) {
      case 's': case 'r': ok = conv_text(&sb, &f, v, c); break;
      case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': ok = conv_int(&sb, &f, v, c); break;
      case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': ok = conv_float(&sb, &f, v, c); break;
      case 'c': ok = conv_char(&sb, &f, v); break;
      default: {
        uint32_t cp = (uint8_t)c;
        // i is already past the conversion letter, so i - 1 is its first byte. A non-ASCII letter
        // is decoded whole for the message.
        if (cp >= 0x80) utf8_decode((const uint8_t*)s + i - 1, &cp);
        char hex[12];
        int hn = 0;
        const char* digits = "0123456789abcdef";
        uint32_t t = cp;
        // Hex digits come out lowest first and are reversed into rev.
        do { hex[hn++] = digits[t & 15]; t >>= 4; } while (t);
        char rev[12];
        for (int k = 0; k < hn; k++) rev[k] = hex[hn - 1 - k];
        rev[hn] = 0;
        sb_drop(&sb);
        return raise(TYPE_V(ValueError), "unsupported format character '%c' (0x%s) at index %d", (int)cp, rev,
                     (int)str_len_chars(str_new(s, i - 1)));
      }
    }
    (void)start;
    if (!ok) { sb_drop(&sb); return 0; }
  }
  // "%d" with (1, 2) fails here. An argument accepted as a mapping may go unused, so "abc" % {}
  // simply gives "abc".
  if (a.next < a.count && !a.dict) {
    sb_drop(&sb);
    return raise(TYPE_V(TypeError), "not all arguments converted during string formatting");
  }
  (void)used_key;
  return sb_finish(&sb);
}

}  // namespace pyc
