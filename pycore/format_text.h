// Text formatting shared by str % args and str.format: the format spec
// mini-language and the layout of signs, prefixes, digits and padding.
#pragma once
#include "pycore/runtime.h"

namespace pyc {

// str.format(*args, **kw) on the template fmt.
Value format_braces(Value fmt, Value* args, int n, Value kw);
// Appends v formatted by the spec text (what follows ':' in a field).
bool format_with_spec(StrBuf* sb, Value v, const char* spec, uint32_t n);

// Layout pieces used by both styles.
// Appends fill `count` times (fill is one UTF-8 character).
bool put_fill(StrBuf* sb, const char* fill, uint32_t fl, int64_t count);
// Appends digits with a separator every three, padded with '0' digits (and
// separators) to at least min_width characters.
bool put_grouped(StrBuf* sb, const char* digits, uint32_t nd, int64_t min_width, char sep);
// A width or precision the heap could never hold is refused at once.
bool field_size_ok(int64_t n);

}  // namespace pyc
