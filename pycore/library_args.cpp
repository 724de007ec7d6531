// Argument checks with CPython's messages for each calling convention.
#include "pycore/library_args.h"
#include <cstring>

namespace pyc {

// Gives the part after the last dot, so "str.join" becomes "join"; a name without a dot is
// returned whole. The result points into qual and lives as long as it does.
static const char* bare(const char* qual) {
  const char* dot = strrchr(qual, '.');
  return dot ? dot + 1 : qual;
}

bool check_args_slow(const ArgSpec& s, int n, Value kw) {
  // An empty keyword dict is accepted as if none had been passed.
  if (kw && dict_len(kw)) {
    raise(TYPE_V(TypeError), "%s() takes no keyword arguments", s.style == AS_LOG || s.style == AS_TUPLE ? bare(s.qual) : s.qual);
    return false;
  }
  // A negative hi means there is no upper limit.
  if (n >= s.lo && (s.hi < 0 || n <= s.hi)) return true;
  switch (s.style) {
    case AS_ONE: raise(TYPE_V(TypeError), "%s() takes exactly one argument (%d given)", s.qual, n); break;
    case AS_NONE: raise(TYPE_V(TypeError), "%s() takes no arguments (%d given)", s.qual, n); break;
    case AS_LOG: raise(TYPE_V(TypeError), "%s requires %d to %d arguments", s.qual, (int)s.lo, (int)s.hi); break;
    case AS_POS: {
      // n is outside the limits here, so k is the bound that was broken. With lo 1 and hi 3, no
      // arguments give "at least 1 argument" and five give "at most 3 arguments".
      int k = n < s.lo ? s.lo : s.hi;
      const char* how = s.lo == s.hi ? "" : n < s.lo ? "at least " : "at most ";
      raise(TYPE_V(TypeError), "%s expected %s%d argument%s, got %d", bare(s.qual), how, k, k == 1 ? "" : "s", n);
      break;
    }
    case AS_TUPLE: {
      int k = n < s.lo ? s.lo : s.hi;
      const char* how = s.lo == s.hi ? "exactly" : n < s.lo ? "at least" : "at most";
      raise(TYPE_V(TypeError), "%s() takes %s %d argument%s (%d given)", bare(s.qual), how, k, k == 1 ? "" : "s", n);
      break;
    }
  }
  return false;
}

static Value quoted_list(const char* const* names, const int* idx, int n) {
  StrBuf sb;
  sb_init(&sb);
  for (int i = 0; i < n; i++) {
    // Two names are joined as 'a' and 'b', three as 'a', 'b', and 'c'.
    if (i) sb_add_c(&sb, n == 2 ? " and " : i == n - 1 ? ", and " : ", ");
    sb_add_char(&sb, '\'');
    sb_add_c(&sb, names[idx[i]]);
    sb_add_char(&sb, '\'');
  }
  return sb_finish(&sb);
}

// args leaves out self, which is why the messages add 1 to the counts. out needs room for count
// values; an optional parameter that was not given is left as 0 for the caller to handle, and out
// may be partly filled on failure.
bool bind_py_args(const char* qual, const char* const* names, int count, int required, Value* args, int n,
                  Value kw, Value* out) {
  if (n > count) {
    // self is counted, as for any Python method
    if (required == count)
      raise(TYPE_V(TypeError), "%s() takes %d positional arguments but %d were given", qual, count + 1, n + 1);
    else
      raise(TYPE_V(TypeError), "%s() takes from %d to %d positional arguments but %d were given", qual, required + 1,
            count + 1, n + 1);
    return false;
  }
  for (int i = 0; i < count; i++) out[i] = i < n ? args[i] : 0;
  if (kw) {
    uint32_t pos = 0;
    Value k, v;
    while (dict_next(kw, &pos, &k, &v)) {
      int i = 0;
      while (i < count && !str_eq_c(k, names[i])) i++;
      if (i == count) {
        raise(TYPE_V(TypeError), "%s() got an unexpected keyword argument '%S'", qual, k);
        return false;
      }
      // The search covers the positional names too, so a keyword repeating a positional argument
      // finds its slot already taken.
      if (out[i]) {
        raise(TYPE_V(TypeError), "%s() got multiple values for argument '%s'", qual, names[i]);
        return false;
      }
      out[i] = v;
    }
  }
  // Holds eight entries, so required must not exceed 8. The names are gathered first so that one
  // message can list them all.
  int missing[8], nm = 0;
  for (int i = 0; i < required; i++)
    if (!out[i]) missing[nm++] = i;
  if (nm) {
    Value l = quoted_list(names, missing, nm);
    if (l)
      raise(TYPE_V(TypeError), "%s() missing %d required positional argument%s: %S", qual, nm, nm == 1 ? "" : "s", l);
    return false;
  }
  return true;
}

bool bind_kw_args(const char* fname, const char* const* names, int count, int required, Value* args, int n,
                  Value kw, Value* out) {
  // Positional and keyword arguments are counted together, so too many are reported before any
  // name is looked at.
  int given = n + (kw ? (int)dict_len(kw) : 0);
  if (given > count) {
    raise(TYPE_V(TypeError), "%s() takes at most %d argument%s (%d given)", fname, count, count == 1 ? "" : "s", given);
    return false;
  }
  // Values are collected here and copied to out only after every check has passed, so out is
  // untouched on failure. count must not exceed 8.
  Value opt[8];
  if (kw) {
    // look the keywords up first; an unknown one is reported after the missing ones
    for (int i = 0; i < count; i++) {
      opt[i] = i < n ? args[i] : dict_lookup_str(kw, names[i]);
      if (i < n && dict_lookup_str(kw, names[i])) {
        raise(TYPE_V(TypeError), "argument for %s() given by name ('%s') and position (%d)", fname, names[i], i + 1);
        return false;
      }
    }
  } else {
    for (int i = 0; i < count; i++) opt[i] = i < n ? args[i] : 0;
  }
  for (int i = 0; i < required; i++)
    if (!opt[i]) {
      raise(TYPE_V(TypeError), "%s() missing required argument '%s' (pos %d)", fname, names[i], i + 1);
      return false;
    }
  if (kw) {
    uint32_t pos = 0;
    Value k, v;
    while (dict_next(kw, &pos, &k, &v)) {
      // Starts at n because the first loop has already refused keywords that name a positional
      // argument.
      int i = n;
      while (i < count && !str_eq_c(k, names[i])) i++;
      if (i == count) {
        raise(TYPE_V(TypeError), "'%S' is an invalid keyword argument for %s()", k, fname);
        return false;
      }
    }
  }
  for (int i = 0; i < count; i++) out[i] = opt[i];
  return true;
}

// On false a TypeError has been raised, so the caller only needs to return.
bool need_int(Value v) {
  if (is_int(v)) return true;
  raise(TYPE_V(TypeError), "'%s' object cannot be interpreted as an integer", type_name(v));
  return false;
}

}  // namespace pyc
