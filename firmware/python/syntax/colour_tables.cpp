// The word table of the colouring: 64 buckets by first character holding the
// keywords and built-in names, "class" and "def", and the string openers.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/python/syntax/pyedit_colour.h"

namespace {
// Keywords and built-in names in bucket order.
const char* const kKeywords[] = {
    "abs", "all", "and", "any", "ArithmeticError", "as", "AssertionError", "AttributeError", "BaseException", "bin",
    "bool", "break", "bytearray", "bytes", "callable", "chr", "classmethod", "compile", "complex", "continue", "del",
    "delattr", "dict", "dir", "divmod", "elif", "Ellipsis", "else", "enumerate", "EOFError", "eval", "except",
    "Exception", "exec", "exit", "False", "filter", "finally", "float", "for", "format", "from", "frozenset",
    "GeneratorExit", "getattr", "global", "globals", "hasattr", "hash", "hex", "id", "if", "import", "ImportError",
    "in", "IndentationError", "IndexError", "input", "int", "is", "isinstance", "issubclass", "iter",
    "KeyboardInterrupt", "KeyError", "lambda", "len", "list", "locals", "LookupError", "map", "max", "MemoryError",
    "memoryview", "min", "NameError", "next", "None", "nonlocal", "not", "NotImplemented", "NotImplementedError",
    "object", "oct", "open", "or", "ord", "OSError", "OverflowError", "pass", "pow", "print", "property", "raise",
    "range", "repr", "return", "reversed", "round", "RuntimeError", "set", "setattr", "slice", "sorted",
    "staticmethod", "StopIteration", "str", "sum", "super", "SyntaxError", "SystemExit", "True", "try", "tuple",
    "type", "TypeError", "UnicodeError", "ValueError", "while", "with", "yield", "ZeroDivisionError", "zip",
    "__build_class__", "__import__", "__name__",
};
// Stops the build when a word is added or removed without changing this number.
static_assert(sizeof(kKeywords) / sizeof(kKeywords[0]) == 126);

// The empty prefix stands for a plain quote. Each mix of upper and lower case is listed, because
// the scan compares characters exactly.
const char* const kPrefixes[] = {"",   "b",  "B",  "r",  "R",  "u",  "U",  "br",
                                 "bR", "Br", "BR", "rb", "rB", "Rb", "RB"};

// The word is stored without a terminator and length alone marks its end. The array holds 20
// characters; the longest word, "NotImplementedError", has 19.
PyeditWord make(const char* text, PyeditColourMatch match) {
  PyeditWord w{};
  int n = static_cast<int>(std::strlen(text));  // ascii: fixed keywords and openers
  for (int i = 0; i < n; ++i) w.word[i] = static_cast<uint8_t>(text[i]);
  w.length = static_cast<int16_t>(n);
  w.match = match;
  return w;
}

// Filled once by the constructor and only read afterwards, so the record pointers handed out stay
// valid.
struct Tables {
  std::array<std::vector<PyeditWord>, kPyeditBuckets> buckets;
  std::vector<PyeditWord> prefixed[3];  // b, r, u

  void add(const char* text, PyeditColourMatch match) {
    // The text must start with a letter, an underscore or a quote; for other characters the bucket
    // is -1, which is no index.
    buckets[pyedit_colour_bucket(static_cast<uint8_t>(text[0]))].push_back(make(text, match));
  }
  // The four openers of a prefix, each single opener before its triple form.
  void add_openers(const char* prefix) {
    static const char* const kQuotes[] = {"'", "'''", "\"", "\"\"\""};
    for (const char* q : kQuotes) {
      std::string s = std::string(prefix) + q;  // ascii: a string prefix
      PyeditColourMatch m = std::strlen(q) == 1 ? pyedit_colour_string : pyedit_colour_long_string;  // ascii
      add(s.c_str(), m);
      // Prefixed openers are stored twice: in the buckets for the main scan, and in these lists
      // for pyedit_colour_prefixed_string, which tries nothing but string openers.
      if (*prefix) {
        // The first letter decides, with bit 0x20 folding its case, so "Rb" goes into the r list.
        int list = (prefix[0] | 0x20) == 'b' ? 0 : (prefix[0] | 0x20) == 'r' ? 1 : 2;
        prefixed[list].push_back(make(s.c_str(), m));
      }
    }
  }

  Tables() {
    // Keywords first in every bucket; "class" ahead of "classmethod", "def" first of d.
    for (const char* k : kKeywords) {
      if (std::strcmp(k, "classmethod") == 0) add("class", pyedit_colour_definition);  // ascii: keywords
      if (std::strcmp(k, "del") == 0) add("def", pyedit_colour_definition);            // ascii: keywords
      add(k, pyedit_colour_keyword);
    }
    for (const char* p : kPrefixes) add_openers(p);
    // The zeroed record has length 0 and ends the loops over a bucket. It must come last, and an
    // empty bucket gets one too, so its data can be read.
    for (auto& b : buckets) b.push_back(PyeditWord{});
    for (auto& l : prefixed) l.push_back(PyeditWord{});
  }
};

const Tables& tables() {
  // Built on the first call and kept for the rest of the run.
  static const Tables t;
  return t;
}
}  // namespace

int pyedit_colour_bucket(uint16_t ch) {
  // Upper and lower case share a bucket: "A" is 0x41 - 0x20 = 33 and "a" is 0x61 - 0x40 = 33. The
  // results run from 2 for the double quote to 63 for the underscore, within the 64 buckets.
  if ((ch >= 'A' && ch <= 'Z') || ch == '_' || ch == '"' || ch == '\'') return ch - 0x20;
  if (ch >= 'a' && ch <= 'z') return ch - 0x40;
  return -1;
}

const PyeditWord* pyedit_colour_bucket_records(int bucket) {
  if (bucket < 0 || bucket >= kPyeditBuckets) return nullptr;
  return tables().buckets[bucket].data();
}

const PyeditWord* pyedit_colour_prefixed_list(uint16_t ch) {
  // Setting bit 0x20 folds upper case to lower, so "B" and "b" find the same list.
  switch (ch | 0x20) {
    case 'b': return tables().prefixed[0].data();
    case 'r': return tables().prefixed[1].data();
    case 'u': return tables().prefixed[2].data();
    default: return nullptr;
  }
}

int pyedit_colour_count(PyeditColourMatch match) {
  int n = 0;
  for (const auto& b : tables().buckets)
    for (const auto& w : b)
      if (w.length && w.match == match) ++n;
  return n;
}
