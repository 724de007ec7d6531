// str.format: literal text, {{ and }}, and replacement fields
// {name_or_index.attr[key]!conversion:spec} with nested fields in the spec.
#include "pycore/format_text.h"
#include <cstring>

namespace pyc {

namespace {

// Expands a str.format template into a string buffer. render copies literal text, finds the end of
// each replacement field and hands its inside to field, which splits off conversion and spec, has
// field_value fetch the object and appends the formatted result. A spec that contains fields goes
// back through render one level deeper with the same Ctx, so automatic numbering runs on: "{:{}}"
// takes argument 0 as the value and argument 1 as the spec. Failures travel up as 0 or false, and
// format_braces then drops the buffer.
struct Ctx {
  Value* args;
  int n;
  Value kw;
  int auto_next;   // next automatic index; -1 once manual numbering is used
  bool manual;
};

// Empty text is not a number, and neither is "-1", so the subscript in "{0[-1]}" is looked up as a
// string key.
bool is_digits(const char* s, uint32_t n) {
  if (!n) return false;
  for (uint32_t i = 0; i < n; i++)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Saturates at 0x7FFFFFFF so that long digit runs cannot overflow. An argument index that large
// fails the range check, since the argument count is an int.
int64_t to_index(const char* s, uint32_t n) {
  int64_t v = 0;
  for (uint32_t i = 0; i < n; i++) {
    v = v * 10 + (s[i] - '0');
    if (v > 0x7FFFFFFF) return 0x7FFFFFFF;
  }
  return v;
}

// The object a field name designates.
Value field_value(Ctx* c, const char* s, uint32_t n) {
  uint32_t i = 0;
  while (i < n && s[i] != '.' && s[i] != '[') i++;
  Value obj;
  if (i == 0) {
    if (c->manual) return raise(TYPE_V(ValueError), "cannot switch from manual field specification to automatic field numbering");
    c->auto_next = c->auto_next < 0 ? 0 : c->auto_next;
    int idx = c->auto_next++;
    if (idx >= c->n) return raise(TYPE_V(IndexError), "Replacement index %d out of range for positional args tuple", idx);
    obj = c->args[idx];
  } else if (is_digits(s, i)) {
    // auto_next starts at 0 and grows with each automatic field, so a positive value means
    // automatic numbering is in use. The manual flag guards the opposite switch.
    if (c->auto_next > 0) return raise(TYPE_V(ValueError), "cannot switch from automatic field numbering to manual field specification");
    c->manual = true;
    int64_t idx = to_index(s, i);
    if (idx >= c->n) return raise(TYPE_V(IndexError), "Replacement index %D out of range for positional args tuple", idx);
    obj = c->args[idx];
  } else {
    Value key = str_new(s, i);
    if (!key) return 0;
    bool found = false;
    obj = c->kw ? dict_lookup(c->kw, key, &found) : 0;
    if (!obj) {
      // An exception raised during the lookup is passed on; only a plain miss becomes a KeyError
      // carrying the key.
      if (g_rt.exc) return 0;
      Value t = tuple_from(&key, 1);
      Value e = t ? exc_new(TYPE_V(KeyError), t) : 0;
      return e ? raise_exc(e) : 0;
    }
  }
  while (i < n) {
    if (s[i] == '.') {
      uint32_t j = ++i;
      while (j < n && s[j] != '.' && s[j] != '[') j++;
      if (j == i) return raise(TYPE_V(ValueError), "Empty attribute in format string");
      Value name = str_new(s + i, j - i);
      if (!name) return 0;
      obj = obj_getattr(obj, name);
      if (!obj) return 0;
      i = j;
    } else if (s[i] == '[') {
      uint32_t j = ++i;
      while (j < n && s[j] != ']') j++;
      if (j >= n) return raise(TYPE_V(ValueError), "Missing ']' in format string");
      if (j == i) return raise(TYPE_V(ValueError), "Empty attribute in format string");
      // Subscripts carry no quotes: "[12]" is looked up with the int 12, "[ab]" with the string
      // "ab".
      Value key = is_digits(s + i, j - i) ? int_from_i64(to_index(s + i, j - i)) : str_new(s + i, j - i);
      if (!key) return 0;
      obj = obj_getitem(obj, key);
      if (!obj) return 0;
      i = j + 1;
      if (i < n && s[i] != '.' && s[i] != '[')
        return raise(TYPE_V(ValueError), "Only '.' or '[' may follow ']' in format field specifier");
    } else {
      return raise(TYPE_V(ValueError), "Only '.' or '[' may follow ']' in format field specifier");
    }
  }
  return obj;
}

bool render(StrBuf* sb, Ctx* c, const char* s, uint32_t n, int depth);

// One replacement field, the text between its braces.
bool field(StrBuf* sb, Ctx* c, const char* s, uint32_t n, int depth) {
  // the name runs to the first '!' or ':' outside brackets
  uint32_t i = 0;
  // Inside brackets '!' and ':' belong to the key: in "0[a:b]:>5" the name ends at the second
  // colon.
  bool in_br = false;
  while (i < n) {
    if (s[i] == '[') in_br = true;
    else if (s[i] == ']') in_br = false;
    else if (!in_br && (s[i] == '!' || s[i] == ':')) break;
    i++;
  }
  uint32_t name_end = i;
  char conv = 0;
  if (i < n && s[i] == '!') {
    if (i + 1 >= n) {
      // the closing brace was taken for the conversion character
      raise(TYPE_V(ValueError), "unmatched '{' in format spec");
      return false;
    }
    conv = s[i + 1];
    i += 2;
    if (i < n && s[i] != ':') {
      raise(TYPE_V(ValueError), "expected ':' after conversion specifier");
      return false;
    }
  }
  const char* spec = i < n ? s + i + 1 : s + n;
  uint32_t spec_n = i < n ? n - i - 1 : 0;
  // The value is fetched before the nested fields of the spec are expanded, so it takes the lower
  // automatic index.
  Value obj = field_value(c, s, name_end);
  if (!obj) return false;
  if (conv) {
    // After a conversion the spec applies to the resulting text, no longer to the original object.
    if (conv == 'r') obj = obj_repr(obj);
    else if (conv == 's') obj = obj_str(obj);
    else {
      raise(TYPE_V(ValueError), "Unknown conversion specifier %c", conv);
      return false;
    }
    if (!obj) return false;
  }
  // nested fields inside the spec are expanded first
  if (memchr(spec, '{', spec_n)) {
    // Only the template itself may have fields in its specs; a field found there, already at depth
    // 1, may not nest another.
    if (depth >= 1) {
      raise(TYPE_V(ValueError), "Max string recursion exceeded");
      return false;
    }
    StrBuf inner;
    sb_init(&inner);
    if (!render(&inner, c, spec, spec_n, depth + 1)) { sb_drop(&inner); return false; }
    Value expanded = sb_finish(&inner);
    if (!expanded) return false;
    return format_with_spec(sb, obj, str_data(expanded), str_len_bytes(expanded));
  }
  return format_with_spec(sb, obj, spec, spec_n);
}

bool render(StrBuf* sb, Ctx* c, const char* s, uint32_t n, int depth) {
  uint32_t i = 0;
  while (i < n) {
    char ch = s[i];
    if (ch == '}') {
      if (i + 1 < n && s[i + 1] == '}') { sb_add_char(sb, '}'); i += 2; continue; }
      raise(TYPE_V(ValueError), "Single '}' encountered in format string");
      return false;
    }
    if (ch != '{') {
      uint32_t j = i;
      while (j < n && s[j] != '{' && s[j] != '}') j++;
      if (!sb_add(sb, s + i, j - i)) return false;
      i = j;
      continue;
    }
    if (i + 1 < n && s[i + 1] == '{') { sb_add_char(sb, '{'); i += 2; continue; }
    if (i + 1 >= n) {
      raise(TYPE_V(ValueError), "Single '{' encountered in format string");
      return false;
    }
    // the matching brace, counting nested ones; brackets in the name may hold braces
    uint32_t j = i + 1;
    // For "{0:{1}}" the level rises to 2 at the inner brace, falls to 1 at the first '}' and
    // reaches 0 at the last, which ends the field.
    int level = 1;
    bool in_br = false, in_spec = false;
    while (j < n) {
      char d = s[j];
      // Once a ':' starts the spec, '[' is ordinary text. Otherwise a fill character as in
      // "{:[>5}" would hide the closing brace.
      if (!in_spec && d == '[') in_br = true;
      else if (in_br && d == ']') in_br = false;
      else if (!in_br) {
        if (d == ':' ) in_spec = true;
        if (d == '{') level++;
        else if (d == '}' && --level == 0) break;
      }
      j++;
    }
    if (j >= n) {
      raise(TYPE_V(ValueError), "expected '}' before end of string");
      return false;
    }
    // The braces themselves are left out, so "{}" passes zero characters, which field_value treats
    // as an automatic index.
    if (!field(sb, c, s + i + 1, j - i - 1, depth)) return false;
    i = j + 1;
  }
  return true;
}

}  // namespace

// kw may be 0 when there are no keyword arguments; a named field then ends in KeyError.
Value format_braces(Value fmt, Value* args, int n, Value kw) {
  Ctx c = {args, n, kw, 0, false};
  StrBuf sb;
  sb_init(&sb);
  if (!render(&sb, &c, str_data(fmt), str_len_bytes(fmt), 0)) {
    sb_drop(&sb);
    return 0;
  }
  return sb_finish(&sb);
}

}  // namespace pyc
