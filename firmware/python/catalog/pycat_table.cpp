// The catalog's 135 entries: display names in catalog order; text, suffix
// and categories follow from each name by a few rules and a list of
// templates.
#include <cstring>

#include "firmware/python/catalog/pycat.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
// "\xE6\xAA" is the calculator's middle dot.
constexpr const char* kNames[kPycatEntries] = {
    "abs()", "acos()", "and", "as", "asin()", "atan()", "atan2(,)", "bin()", "break", "ceil()", "choice()",
    "class", "complex(,)", "continue", "cos()", "cosh()", "def", "def:", "def:return", "del", "divmod(,)", "e",
    "elif", "else", "except", "exp()", "fabs()", "False", "finally", "float()", "floor()", "fmod(,)", "for",
    "for:", "for:range()", "for:range(,)", "for:range(,,)", "frexp()", "from", "from math import *",
    "from random import *", "getrandbits()", "global", "hex()", "if", "if:", "if:else", "if:elif",
    "if\xE6\xAA" "and:else", "if\xE6\xAA" "or:else", "import", "import math", "import random", "in", "input()",
    "int()", "is", "lambda", "ldexp(,)", "len()", "log()", "log10()", "math.", "math.e", "math.pi", "max()",
    "min()", "modf()", "None", "nonlocal", "not", "oct()", "or", "pass", "pow(,)", "print()", "raise",
    "randint(,)", "random()", "random.", "randrange()", "range()", "return", "round()", "seed()", "sin()",
    "sinh()", "sorted()", "sqrt()", "str()", "sum()", "tan()", "tanh()", "True", "try", "uniform(,)", "while",
    "while:", "with", "yield", "().imag", "().real", "+", "-", "*", "**", "/", "%", "&", "|", "^", "~", "<",
    ">", "<=", ">=", "==", "!=", "(", ")", "[", "]", "{", "}", ",", ":", ".", ";", "=", "'", "\"", "#", "\\",
    "!", "_",
};

// Names must be spelled exactly as in kNames, because build() compares whole strings. One that
// matches nothing there has no effect, and its entry ends up under built-in.
constexpr const char* kMath[] = {
    "acos()", "asin()", "atan()", "atan2(,)", "ceil()", "cos()", "cosh()", "exp()", "fabs()",
    "floor()", "fmod(,)", "frexp()", "from math import *", "import math", "ldexp(,)", "log()", "log10()", "math.",
    "math.e", "math.pi", "modf()", "pow(,)", "sin()", "sinh()", "sqrt()", "tan()", "tanh()",
};
constexpr const char* kRandom[] = {
    "choice()", "from random import *", "getrandbits()", "import random", "randint(,)",
    "random()", "random.", "randrange()", "seed()", "uniform(,)",
};
// Words typed with a blank after them, words with a colon, and operators
// put after the cursor with a blank on each side.
constexpr const char* kSpaced[] = {"class", "def",    "del",      "for",   "from", "global", "if",   "import",
                                   "lambda", "nonlocal", "not", "raise", "while", "with", "yield"};
// The colon goes into the text, not the suffix, so the cursor ends up behind it.
constexpr const char* kColon[] = {"elif", "else", "except", "finally", "try"};
constexpr const char* kInfix[] = {"and", "as", "in", "is", "or"};

// An entry whose inserted text can't be derived from its name. The cursor ends between text and
// suffix; in the suffix "\r" opens a line and "\b" deletes backwards, which takes back
// indentation.
struct Template {
  const char* name;
  const char* text;
  const char* suffix;
};
constexpr Template kTemplates[] = {
    {"def:", "def ", ":"},
    {"def:return", "def ", ":\r\r\b\breturn"},
    {"for:", "for i in ", ":\r"},
    {"for:range()", "for i in range(", "):\r"},
    {"for:range(,)", "for i in range(", ",):\r"},
    {"for:range(,,)", "for i in range(", ",,):\r"},
    {"if:", "if ", ":\r"},
    {"if:else", "if ", ":\r\r\b\belse:\r"},
    {"if:elif", "if ", ":\r\r\b\belif:\r\r\b\belse:\r"},
    {"if\xE6\xAA" "and:else", "if ", " and :\r\r\b\belse:\r"},
    {"if\xE6\xAA" "or:else", "if ", " or :\r\r\b\belse:\r"},
    {"while:", "while ", ":\r"},
    {"().imag", "(", ").imag"},
    {"().real", "(", ").real"},
};

// Has to hold the longest text or suffix with its terminator. The if:elif suffix and "from random
// import *" are 20 characters each, so they take 21 bytes.
constexpr int kTextSize = 24;
struct Built {
  char text[kTextSize];
  char suffix[kTextSize];
};
// Static storage starts zeroed, and build() relies on it: the branches that use memcpy write no
// terminator and leave unused halves untouched.
Built g_built[kPycatEntries];
PycatEntry g_entries[kPycatEntries];
bool g_ready = false;

template <size_t N>
bool listed(const char* const (&list)[N], const char* name) {
  for (const char* s : list)
    if (str_compare(s, name) == 0) return true;
  return false;
}

// The length test comes first so that s + n - m can't point before the start of s.
bool ends_with(const char* s, const char* tail) {
  const int n = str_length(s), m = str_length(tail);
  return n >= m && str_compare(s + n - m, tail) == 0;
}

void set(Built& b, const char* text, const char* suffix) {
  str_copy_text(b.text, kTextSize, text);
  str_copy_text(b.suffix, kTextSize, suffix);
}

void build(int i) {
  const char* name = kNames[i];
  Built& b = g_built[i];
  const int n = str_length(name);
  bool special = false;
  // Templates are tried before the bracket rules because names such as "for:range(,)" also end in
  // "(,)" and would otherwise be inserted as "for:range(".
  for (const Template& t : kTemplates)
    if (str_compare(t.name, name) == 0) {
      set(b, t.text, t.suffix);
      special = true;
    }
  if (special) {
  } else if (ends_with(name, "(,)")) {
    // For "atan2(,)" n is 8, so six bytes give "atan2(" and the suffix ",)" stays behind the
    // cursor, ready for the first argument.
    std::memcpy(b.text, name, n - 2);  // up to and including "("
    str_copy(b.suffix, ",)");
  } else if (ends_with(name, "()")) {
    // "abs()" has five characters; four are copied as "abs(" and the closing bracket becomes the
    // suffix.
    std::memcpy(b.text, name, n - 1);
    str_copy(b.suffix, ")");
  } else if (listed(kSpaced, name)) {
    std::memcpy(b.text, name, n);
    b.text[n] = ' ';
  } else if (listed(kColon, name)) {
    std::memcpy(b.text, name, n);
    b.text[n] = ':';
  } else if (listed(kInfix, name)) {
    // The text stays empty and the whole word goes into the suffix: "and" becomes " and ", with
    // the second blank at index 4.
    b.suffix[0] = ' ';
    std::memcpy(b.suffix + 1, name, n);
    b.suffix[n + 1] = ' ';
  } else {
    set(b, name, "");
  }

  uint32_t mask = 0;
  if (listed(kMath, name)) mask |= PYCAT_MATH;
  if (listed(kRandom, name)) mask |= PYCAT_RANDOM;
  // The symbols are the last 33 names, from "+" at index 102 to "_" at 134. Adding or moving names
  // at the end of kNames means adjusting this number. The constant e is far from them and is
  // picked by name.
  if (i >= kPycatEntries - 33 || str_compare(name, "e") == 0) mask |= PYCAT_SYMBOL;
  // Built-in is the category of whatever the tests above left without one, so this has to come
  // last. pow(,) exists both in the math module and as a built-in, hence the exception.
  if (mask == 0 || str_compare(name, "pow(,)") == 0) mask |= PYCAT_BUILTIN;
  g_entries[i] = {b.text, b.suffix, mask, name};
}
}  // namespace

const PycatEntry& pycat_entry(int index) {
  // The whole table is built on the first request, so no separate start-up call is needed. build()
  // must not call pycat_entry itself, as g_ready is set only after the loop.
  if (!g_ready) {
    for (int i = 0; i < kPycatEntries; ++i) build(i);
    g_ready = true;
  }
  // An index out of range yields entry 0, "abs()", so the reference is valid for any argument.
  // Callers have to test for the -1 of pycat_entry_index themselves, or they would get "abs()".
  if (index < 0 || index >= kPycatEntries) index = 0;
  return g_entries[index];
}
