// The format spec mini-language: [[fill]align][sign][#][0][width][,][.precision][type]
// for str, int, bool and float, with CPython's checks and messages.
#include "pycore/format_text.h"
#include "pycore/float_text.h"
#include <cmath>
#include <cstring>

namespace pyc {

// Turns a value and its format spec into text appended to a StrBuf. format_with_spec chooses the
// route by the value's kind; parse_spec first reads the spec text into a Spec, which the formatter
// for that kind then checks further. Numbers are built in a scratch NumText, with sign and base
// prefix apart from the body, so that finish_number and put_aligned can place padding before,
// between or after them. Failure travels as a false return from every step, so callers must stop
// at the first one.
bool put_fill(StrBuf* sb, const char* fill, uint32_t fl, int64_t count) {
  if (count <= 0) return true;
  if ((uint64_t)count * fl > 0x7FFFFF00u) { raise_memory(); return false; }
  if (fl == 1) {
    char block[64];
    memset(block, fill[0], sizeof block);
    while (count > 0) {
      uint32_t k = count > 64 ? 64 : (uint32_t)count;
      if (!sb_add(sb, block, k)) return false;
      count -= k;
    }
    return true;
  }
  // A fill of several bytes goes in one whole character at a time, so count is in characters, not
  // bytes.
  for (int64_t i = 0; i < count; i++)
    if (!sb_add(sb, fill, fl)) return false;
  return true;
}

bool field_size_ok(int64_t n) {
  if (n <= (int64_t)heap_free_bytes()) return true;
  raise_memory();
  return false;
}

// Makes two passes with the same arithmetic, the first to find the length, the second to write, so
// a change to one must be made in the other. Digits "1234" with min_width 8 give "0,001,234":
// eight characters would start with a separator, so the result is one wider.
bool put_grouped(StrBuf* sb, const char* digits, uint32_t nd, int64_t min_width, char sep) {
  // Built right to left, as the digits group from the right.
  int64_t remaining = nd, mw = min_width;
  uint64_t total = 0;
  // first pass: the length
  {
    int64_t r = remaining, m = mw;
    bool use_sep = false;
    for (;;) {
      int64_t l = r > m ? r : m;
      // A group has at least one digit, so the text never begins with a separator, and empty
      // digits still yield "0".
      if (l < 1) l = 1;
      if (l > 3) l = 3;
      int64_t nz = l - r > 0 ? l - r : 0, nc = r < l ? r : l;
      if (nc < 0) nc = 0;
      total += (use_sep ? 1 : 0) + nz + nc;
      m -= l;
      r -= nc;
      use_sep = true;
      if (r <= 0 && m <= 0) break;
      // The separator before the next group uses up one character of the minimum width.
      m -= 1;
    }
  }
  if (total > 0x7FFFFF00u) { raise_memory(); return false; }
  uint32_t start = sb->len;
  // Appending zeros reserves the room. The pointer is taken only afterwards, because growing the
  // buffer may move it.
  if (!put_fill(sb, "0", 1, (int64_t)total)) return false;
  char* out = (char*)raw_data(sb->raw) + start;
  int64_t pos = (int64_t)total;  // write backwards
  const char* d = digits + nd;
  bool use_sep = false;
  for (;;) {
    int64_t l = remaining > mw ? remaining : mw;
    if (l < 1) l = 1;
    if (l > 3) l = 3;
    int64_t nz = l - remaining > 0 ? l - remaining : 0, nc = remaining < l ? remaining : l;
    if (nc < 0) nc = 0;
    if (use_sep) out[--pos] = sep;
    for (int64_t i = 0; i < nc; i++) out[--pos] = *--d;
    for (int64_t i = 0; i < nz; i++) out[--pos] = '0';
    mw -= l;
    remaining -= nc;
    use_sep = true;
    if (remaining <= 0 && mw <= 0) break;
    mw -= 1;
  }
  return true;
}

namespace {

// The parsed spec. A width or precision of -1 differs from an explicit 0: precision 0 cuts a str
// to nothing, while -1 leaves it whole.
struct Spec {
  char fill[4];
  uint32_t fill_len;
  char align;     // 0 = the type's default
  char sign;      // 0, '+', '-', ' '
  bool alt;
  int64_t width;  // -1 = none
  char group;     // 0 or ','
  int64_t prec;   // -1 = none
  char type;      // 0 = none
};

// Leaves -1 in out when there are no digits, which callers use to tell an absent number from 0.
bool read_number(const char* s, uint32_t n, uint32_t* pos, int64_t* out) {
  int64_t v = 0;
  uint32_t start = *pos;
  while (*pos < n && s[*pos] >= '0' && s[*pos] <= '9') {
    // Digits past this bound are still consumed but no longer added, so a very long number cannot
    // overflow and stays large enough to be refused by the later size checks.
    if (v < ((int64_t)1 << 40)) v = v * 10 + (s[*pos] - '0');
    (*pos)++;
  }
  *out = *pos > start ? v : -1;
  return true;
}

// A type character as the messages show it: printable ASCII as is, else \xNN.
Value code_text(uint32_t c) {
  if (c > 32 && c < 127) return str_fmt("%c", (int)c);
  char hex[12];
  int k = 0;
  // Produces the hex digits lowest first, and the loop below reverses them: 0xE9 becomes \xe9. As
  // a do-while it gives one digit even for 0.
  do { hex[k++] = "0123456789abcdef"[c & 15]; c >>= 4; } while (c);
  char out[16] = {'\\', 'x'};
  for (int i = 0; i < k; i++) out[2 + i] = hex[k - 1 - i];
  return str_new(out, (uint32_t)(2 + k));
}

// Always returns false, so that a caller can raise and leave in one statement; bad_spec works the
// same way.
bool unknown_code(uint32_t c, const char* tname) {
  Value t = code_text(c);
  if (t) raise(TYPE_V(ValueError), "Unknown format code '%S' for object of type '%s'", t, tname);
  return false;
}

inline bool is_align(char c) { return c == '<' || c == '>' || c == '=' || c == '^'; }

bool bad_spec(const char* s, uint32_t n, const char* tname) {
  Value text = str_new(s, n);
  if (text) raise(TYPE_V(ValueError), "Invalid format specifier '%S' for object of type '%s'", text, tname);
  return false;
}

// Reads the parts strictly in their order, each optional, so whatever is left at the end must be a
// single type character. The defaults come from the caller, since str aligns left and numbers
// align right.
bool parse_spec(const char* s, uint32_t n, char default_type, char default_align, const char* tname, Spec* sp) {
  sp->fill[0] = ' ';
  sp->fill_len = 1;
  sp->align = 0;
  sp->sign = 0;
  sp->alt = false;
  sp->width = -1;
  sp->group = 0;
  sp->prec = -1;
  sp->type = default_type;
  uint32_t pos = 0;
  bool fill_given = false, align_given = false;
  uint32_t cl = 1;
  if (n && ((uint8_t)s[0] & 0x80)) {
    while (cl < n && ((uint8_t)s[cl] & 0xC0) == 0x80) cl++;
  }
  // Fill plus align is tried before align alone, so an align character can itself be the fill:
  // "<<5" fills with '<'. cl is the byte length of the first character, which lets the fill be
  // non-ASCII.
  if (n > cl && is_align(s[cl])) {
    memcpy(sp->fill, s, cl);
    sp->fill_len = cl;
    sp->align = s[cl];
    fill_given = align_given = true;
    pos = cl + 1;
  } else if (n && is_align(s[0])) {
    sp->align = s[0];
    align_given = true;
    pos = 1;
  }
  if (pos < n && (s[pos] == '+' || s[pos] == '-' || s[pos] == ' ')) sp->sign = s[pos++];
  if (pos < n && s[pos] == '#') { sp->alt = true; pos++; }
  // "05" means zero fill, and for types aligned right by default it also puts the zeros after the
  // sign. An explicit align is kept, as in "<05". When a fill was given, as in "*<05", the 0 is
  // simply read as part of the width.
  if (!fill_given && pos < n && s[pos] == '0') {
    sp->fill[0] = '0';
    sp->fill_len = 1;
    if (!align_given && default_align == '>') sp->align = '=';
    pos++;
  }
  read_number(s, n, &pos, &sp->width);
  if (pos < n && s[pos] == ',') { sp->group = ','; pos++; }
  if (pos < n && s[pos] == '_') return bad_spec(s, n, tname);  // no '_' grouping here
  if (pos < n && s[pos] == '.') {
    pos++;
    read_number(s, n, &pos, &sp->prec);
    if (sp->prec < 0) {
      raise(TYPE_V(ValueError), "Format specifier missing precision");
      return false;
    }
  }
  // More than one byte left is either one non-ASCII character, reported as an unknown type code,
  // or surplus text, reported as an invalid specifier.
  if (n - pos > 1) {
    uint32_t cp;
    if ((uint8_t)s[pos] >= 0x80 && pos + utf8_decode((const uint8_t*)s + pos, &cp) == n) {
      if (!sp->group) return unknown_code(cp, tname);
      Value t = code_text(cp);
      if (t) raise(TYPE_V(ValueError), "Cannot specify ',' with '%S'.", t);
      return false;
    }
    return bad_spec(s, n, tname);
  }
  if (n - pos == 1) sp->type = s[pos];
  if (sp->group) {
    // The ',' is refused for types without decimal digit groups, such as 's', 'x' and 'c'. Type 0
    // passes because the formatter picks its own default later.
    switch (sp->type) {
      case 'd': case 'e': case 'f': case 'g': case 'E': case 'G': case '%': case 'F': case 0: break;
      default: {
        Value t = code_text((uint8_t)sp->type);
        if (t) raise(TYPE_V(ValueError), "Cannot specify ',' with '%S'.", t);
        return false;
      }
    }
  }
  if (sp->prec > 0x7FFFFFFF) {
    raise(TYPE_V(ValueError), "precision too big");
    return false;
  }
  // Checked before anything is written, so a huge width fails here rather than after filling much
  // of the heap.
  if (sp->width >= 0 && !field_size_ok(sp->width)) return false;
  return true;
}

// Pads [sign+prefix][body] to the width by the alignment.
bool put_aligned(StrBuf* sb, const Spec* sp, const char* head, uint32_t hn, const char* body, uint32_t bn,
                 uint32_t body_chars, char default_align) {
  // Width counts characters, hence body_chars rather than bn. With no width (-1) this is negative
  // and nothing is padded.
  int64_t padn = sp->width - (int64_t)(hn + body_chars);
  char align = sp->align ? sp->align : default_align;
  if (padn <= 0) return sb_add(sb, head, hn) && sb_add(sb, body, bn);
  int64_t left = 0, right = 0;
  if (align == '<') right = padn;
  else if (align == '>') left = padn;
  else if (align == '^') { left = padn / 2; right = padn - left; }
  // Padding goes between head and body, so -42 with spec "06" becomes "-00042".
  if (align == '=') {
    return sb_add(sb, head, hn) && put_fill(sb, sp->fill, sp->fill_len, padn) && sb_add(sb, body, bn);
  }
  return put_fill(sb, sp->fill, sp->fill_len, left) && sb_add(sb, head, hn) && sb_add(sb, body, bn) &&
         put_fill(sb, sp->fill, sp->fill_len, right);
}

// Counts the bytes that are not UTF-8 continuation bytes, which gives the number of code points.
uint32_t count_chars(const char* s, uint32_t n) {
  uint32_t c = 0;
  for (uint32_t i = 0; i < n; i++) c += ((uint8_t)s[i] & 0xC0) != 0x80;
  return c;
}

bool format_str(StrBuf* sb, Value s, const Spec* sp) {
  if (sp->type != 's') return unknown_code((uint8_t)sp->type, "str");
  if (sp->sign) {
    raise(TYPE_V(ValueError), sp->sign == ' ' ? "Space not allowed in string format specifier"
                                             : "Sign not allowed in string format specifier");
    return false;
  }
  if (sp->alt) {
    raise(TYPE_V(ValueError), "Alternate form (#) not allowed in string format specifier");
    return false;
  }
  if (sp->align == '=') {
    raise(TYPE_V(ValueError), "'=' alignment not allowed in string format specifier");
    return false;
  }
  const char* d = str_data(s);
  uint32_t nb = str_len_bytes(s), nc = str_len_chars(s);
  if (sp->prec >= 0 && sp->prec < nc) {
    // cut to prec code points
    uint32_t b = 0, c = 0;
    // Each round takes a lead byte and then its continuation bytes, so the cut never splits a
    // character.
    while (b < nb && c < (uint32_t)sp->prec) {
      b++;
      while (b < nb && ((uint8_t)d[b] & 0xC0) == 0x80) b++;
      c++;
    }
    nb = b;
    nc = (uint32_t)sp->prec;
  }
  // the text may move when sb grows only if it were sb's own buffer: it never is
  return put_aligned(sb, sp, "", 0, d, nb, nc, '<');
}

// A number's text assembled in a scratch buffer: sign and prefix, then body.
struct NumText {
  StrBuf body;
  char head[8];
  uint32_t hn;
};

// Aligns the assembled number into sb and frees the scratch body, so t must not be used
// afterwards.
bool finish_number(StrBuf* sb, const Spec* sp, NumText* t) {
  if (t->body.failed) return false;
  const char* b = t->body.raw ? (const char*)raw_data(t->body.raw) : "";
  bool ok = put_aligned(sb, sp, t->head, t->hn, b, t->body.len, count_chars(b, t->body.len), '>');
  sb_drop(&t->body);
  return ok;
}

void put_sign(NumText* t, bool neg, char sign) {
  t->hn = 0;
  if (neg) t->head[t->hn++] = '-';
  else if (sign == '+') t->head[t->hn++] = '+';
  else if (sign == ' ') t->head[t->hn++] = ' ';
}

// digits with grouping and zero padding of a zero-filled '=' field
bool put_digits(NumText* t, const Spec* sp, const char* d, uint32_t nd, int64_t after) {
  // With grouping, the padding zeros need separators too, so they are made here and not by
  // put_aligned. "after" is the length of what follows the digits: 1234.5 with "010,.2f" leaves 10
  // - 3 = 7 for the digits, giving "001,234.50".
  bool zero_pad = sp->fill_len == 1 && sp->fill[0] == '0' && sp->align == '=';
  if (!sp->group) return sb_add(&t->body, d, nd);
  int64_t mw = zero_pad && sp->width > 0 ? sp->width - t->hn - after : 0;
  return put_grouped(&t->body, d, nd, mw, sp->group);
}

bool format_float_value(StrBuf* sb, double x, Spec sp, bool from_int);

// Float types are converted to double and handed over; the rest are written from the absolute
// value in the chosen base, with the sign and any 0b, 0o, 0x or 0X prefix kept in the head.
bool format_int(StrBuf* sb, Value v, Spec sp) {
  char type = sp.type ? sp.type : 'd';
  switch (type) {
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case '%': {
      double x;
      if (!to_double(v, &x)) return false;
      return format_float_value(sb, x, sp, true);
    }
    case 'b': case 'o': case 'x': case 'X': case 'd': case 'c': break;
    default: return unknown_code((uint8_t)type, type_name(v));
  }
  if (sp.prec >= 0) {
    raise(TYPE_V(ValueError), "Precision not allowed in integer format specifier");
    return false;
  }
  Value x = int_normalize(v);
  NumText t;
  sb_init(&t.body);
  if (type == 'c') {
    if (sp.sign) {
      raise(TYPE_V(ValueError), "Sign not allowed with integer format specifier 'c'");
      return false;
    }
    if (sp.alt) {
      raise(TYPE_V(ValueError), "Alternate form (#) not allowed with integer format specifier 'c'");
      return false;
    }
    int64_t c;
    if (!int_to_i64(x, &c)) {
      raise(TYPE_V(OverflowError), "Python int too large to convert to C long");
      return false;
    }
    if (c < 0 || c > 0x10FFFF) {
      raise(TYPE_V(OverflowError), "%%c arg not in range(0x110000)");
      return false;
    }
    char b[4];
    t.hn = 0;
    // The result is not tested here; finish_number looks at the body's failed flag.
    sb_add(&t.body, b, utf8_encode((uint32_t)c, b));
    return finish_number(sb, &sp, &t);
  }
  bool neg = int_sign(x) < 0;
  Value a = neg ? int_neg(x) : x;
  if (!a) return false;
  int base = type == 'b' ? 2 : type == 'o' ? 8 : (type == 'x' || type == 'X') ? 16 : 10;
  Value digits = int_to_str(a, base);
  if (!digits) return false;
  put_sign(&t, neg, sp.sign);
  if (sp.alt && base != 10) {
    t.head[t.hn++] = '0';
    t.head[t.hn++] = type == 'b' ? 'b' : type == 'o' ? 'o' : type;
  }
  // Changes the digits in place, which requires that no one else holds this string. The prefix is
  // not touched, as it is already in the head.
  if (type == 'X') {
    Str* p = as<Str>(digits);
    for (uint32_t i = 0; i < p->nbytes; i++)
      if (p->data[i] >= 'a' && p->data[i] <= 'f') p->data[i] = (char)(p->data[i] - 32);
  }
  if (!put_digits(&t, &sp, str_data(digits), str_len_bytes(digits), 0)) { sb_drop(&t.body); return false; }
  return finish_number(sb, &sp, &t);
}

// Gets the text of the number first, then takes it apart: the sign goes to the head, the leading
// digits through put_digits, and the point, decimals, exponent or '%' are copied unchanged.
bool format_float_value(StrBuf* sb, double x, Spec sp, bool from_int) {
  char type = sp.type;
  bool pct = false;
  switch (type) {
    case 0: case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': break;
    // Scaled here and then treated as 'f', with '%' added to the text, so 0.25 with ".0%" gives
    // "25%".
    case '%': pct = true; type = 'f'; x *= 100; break;
    default: return unknown_code((uint8_t)type, from_int ? "int" : "float");
  }
  if (sp.prec > 0 && !field_size_ok(sp.prec)) return false;
  bool upper = type == 'E' || type == 'F' || type == 'G';
  char lt = upper ? (char)(type + 32) : type;
  StrBuf txt;
  sb_init(&txt);
  bool ok;
  if (lt == 0) {
    // With neither type nor precision the text is the repr. The absolute value is passed because
    // put_sign adds the sign later.
    if (sp.prec < 0) {
      // repr digits; the '#' flag keeps them
      char buf[40];
      uint32_t n = float_repr_buf(fabs(x), buf);
      if (sp.alt && std::isfinite(x) && !memchr(buf, '.', n)) {
        // '#' keeps a point: 1e+16 -> 1.e+16
        char* e = (char*)memchr(buf, 'e', n);
        uint32_t at = e ? (uint32_t)(e - buf) : n;
        memmove(buf + at + 1, buf + at, n - at);
        buf[at] = '.';
        n++;
      }
      ok = sb_add(&txt, buf, n);
    } else {
      ok = float_text(&txt, x, 'r', (int)sp.prec, sp.alt, false);
    }
  } else {
    // The precision defaults to 6, and larger values are capped so that the cast to int is exact.
    ok = float_text(&txt, x, lt, sp.prec < 0 ? 6 : (int)(sp.prec > 0x7FFFFFF ? 0x7FFFFFF : sp.prec), sp.alt, upper);
  }
  if (!ok || (pct && !sb_add_char(&txt, '%'))) { sb_drop(&txt); return false; }
  const char* s = (const char*)raw_data(txt.raw);
  // Only s moves past the sign; txt.raw still points to the block, so sb_drop works as before.
  if (s[0] == '-') { s++; txt.len--; }  // the repr of a negative number
  NumText t;
  sb_init(&t.body);
  // signbit rather than x < 0 keeps the minus of -0.0, while a nan never gets one.
  put_sign(&t, std::signbit(x) && !std::isnan(x), sp.sign);
  // grouping applies to the integer digits only
  uint32_t nd = 0;
  while (nd < txt.len && s[nd] >= '0' && s[nd] <= '9') nd++;
  // For inf and nan nd is 0 and put_digits is skipped, since grouping no digits would write a "0".
  if ((nd && !put_digits(&t, &sp, s, nd, txt.len - nd)) || !sb_add(&t.body, s + nd, txt.len - nd)) {
    sb_drop(&txt);
    sb_drop(&t.body);
    return false;
  }
  sb_drop(&txt);
  return finish_number(sb, &sp, &t);
}

// One part of a complex number: sign, digits grouped, the rest.
bool complex_part(StrBuf* out, double x, char type, int prec, const Spec& sp, char sign) {
  StrBuf txt;
  sb_init(&txt);
  bool upper = type == 'E' || type == 'F' || type == 'G';
  bool ok;
  if (type == 'r') {
    char buf[40];
    uint32_t n = float_repr_buf(fabs(x), buf);
    // without the ".0" of an integral value, as complex repr writes it
    if (n >= 2 && buf[n - 2] == '.' && buf[n - 1] == '0') n -= sp.alt ? 1 : 2;
    else if (sp.alt && std::isfinite(x) && !memchr(buf, '.', n)) {
      char* e = (char*)memchr(buf, 'e', n);
      uint32_t at = e ? (uint32_t)(e - buf) : n;
      memmove(buf + at + 1, buf + at, n - at);
      buf[at] = '.';
      n++;
    }
    ok = sb_add(&txt, buf, n);
  } else {
    ok = float_text(&txt, x, upper ? (char)(type + 32) : type, prec, sp.alt, upper);
  }
  if (!ok) { sb_drop(&txt); return false; }
  const char* s = (const char*)raw_data(txt.raw);
  bool neg = std::signbit(x) && !std::isnan(x);
  if (neg) sb_add_char(out, '-');
  else if (sign == '+' || sign == ' ') sb_add_char(out, sign);
  uint32_t nd = 0;
  while (nd < txt.len && s[nd] >= '0' && s[nd] <= '9') nd++;
  // The minimum width is 0 because format_complex refuses zero padding, so only separators are
  // added.
  ok = (nd && sp.group ? put_grouped(out, s, nd, 0, sp.group) : sb_add(out, s, nd)) && sb_add(out, s + nd, txt.len - nd);
  sb_drop(&txt);
  return ok;
}

bool format_complex(StrBuf* sb, Value v, Spec sp) {
  double re = as<Complex>(v)->re, im = as<Complex>(v)->im;
  char type = sp.type;
  switch (type) {
    case 0: case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': break;
    default: return unknown_code((uint8_t)type, "complex");
  }
  if (sp.fill_len == 1 && sp.fill[0] == '0') {
    raise(TYPE_V(ValueError), "Zero padding is not allowed in complex format specifier");
    return false;
  }
  if (sp.align == '=') {
    raise(TYPE_V(ValueError), "'=' alignment flag is not allowed in complex format specifier");
    return false;
  }
  bool skip_re = false, parens = false;
  int prec = sp.prec < 0 ? -1 : (int)(sp.prec > 0x7FFFFFF ? 0x7FFFFFF : sp.prec);
  // Without a type, a real part of +0.0 is left out and anything else is put in parentheses: "2j"
  // but "(1+2j)". A real part of -0.0 is kept, so its sign is not lost.
  if (type == 0) {
    type = prec < 0 ? 'r' : 'g';
    if (re == 0.0 && !std::signbit(re)) skip_re = true;
    else parens = true;
  }
  if (prec > 0 && !field_size_ok(prec)) return false;
  NumText t;
  sb_init(&t.body);
  // The head stays empty: each part writes its own sign into the body, and the '=' alignment that
  // would need a separate head was refused above.
  t.hn = 0;
  if (parens) sb_add_char(&t.body, '(');
  // The spec's sign applies to the first part written. After a real part, the imaginary one gets
  // '+' so that the two are joined.
  bool ok = (skip_re || complex_part(&t.body, re, type, prec, sp, sp.sign)) &&
            complex_part(&t.body, im, type, prec, sp, skip_re ? sp.sign : '+') && sb_add_char(&t.body, 'j') &&
            (!parens || sb_add_char(&t.body, ')'));
  if (!ok) { sb_drop(&t.body); return false; }
  return finish_number(sb, &sp, &t);
}

}  // namespace

// An instance whose type has __format__ is handled entirely by that method, which receives the
// spec unparsed, even when it is empty.
bool format_with_spec(StrBuf* sb, Value v, const char* spec, uint32_t n) {
  Kind k = kind_of(v);
  if (k == K_INSTANCE) {
    // a class's own __format__ decides
    Value fm = type_lookup(type_of(v), "__format__");
    if (fm) {
      Value args[2] = {v, str_new(spec, n)};
      if (!args[1]) return false;
      Value r = call_object(fm, args, 2, 0);
      if (!r) return false;
      if (kind_of(r) != K_STR) {
        raise(TYPE_V(TypeError), "__format__ must return a str, not %s", type_name(r));
        return false;
      }
      return sb_add_str(sb, r);
    }
  }
  // An empty spec means str(v), so True gives "True", while with "d" it is formatted as an int and
  // gives "1". Plain ints and floats go on with the defaults instead.
  if (n == 0 && k != K_FLOAT && k != K_INT) {
    Value s = obj_str(v);
    return s && sb_add_str(sb, s);
  }
  Spec sp;
  switch (k) {
    case K_STR:
      if (!parse_spec(spec, n, 's', '<', "str", &sp)) return false;
      return format_str(sb, v, &sp);
    case K_INT: case K_BOOL:
      if (!parse_spec(spec, n, 0, '>', type_name(v), &sp)) return false;
      return format_int(sb, v, sp);
    case K_FLOAT:
      if (!parse_spec(spec, n, 0, '>', "float", &sp)) return false;
      return format_float_value(sb, float_val(v), sp, false);
    case K_COMPLEX:
      if (!parse_spec(spec, n, 0, '>', "complex", &sp)) return false;
      return format_complex(sb, v, sp);
    default:
      raise(TYPE_V(TypeError), "unsupported format string passed to %s.__format__", type_name(v));
      return false;
  }
}

}  // namespace pyc
