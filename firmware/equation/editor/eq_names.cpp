// The texts that name things on the editor and solution screens: the form
// line, the column headings and the unknowns.
#include <cstdio>
#include <cstring>

#include "firmware/equation/editor/eq_editor.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
constexpr char kUnknowns[] = "XYZTUV";
constexpr char kSubscript[] = "\xE5\xDE";
constexpr char kEllipsis[] = "\xE6\xAA\xE6\xAA\xE6\xAA";

// Appends k in subscript digits (0xA0 + digit, tens first). 0xA9 is the
// multiplication sign: a subscript 9 is the two-byte 0xE5D9.
void put_subscript(char*& p, uint32_t k) {
  char digits[12];
  std::snprintf(digits, sizeof digits, "%u", k);
  for (const char* d = digits; *d; ++d) {
    if (*d == '9') {
      *p++ = '\xE5';
      *p++ = '\xD9';
    } else {
      *p++ = static_cast<char>(0xA0 + (*d - '0'));
    }
  }
}

void put(char*& p, const char* text) {
  const size_t n = static_cast<size_t>(str_length(text));
  std::memcpy(p, text, n);
  p += n;
}

// "a" followed by the subscript mark, then the unknown.
void put_term(char*& p, char letter, char unknown) {
  *p++ = letter;
  put(p, kSubscript);
  *p++ = unknown;
}
}  // namespace

int eq_form_line(uint32_t n, char* out) {
  char* p = out;
  // The coefficient letters; the third is the capital C.
  static constexpr char kLetters[] = "abCdefg";
  if (n >= 2 && n <= kEqMaxNamed) {
    for (uint32_t i = 0; i < n; ++i) {
      if (i == 2 && n >= 5) {
        put(p, kEllipsis);
        *p++ = '+';
        i = n - 1;
      }
      put_term(p, kLetters[i], kUnknowns[i]);
      *p++ = i + 1 < n ? '+' : '=';
    }
    *p++ = kLetters[n];
    put(p, kSubscript);
  } else {
    put(p, "an\xA1X\xA1+\xF7\x85\xF7\x85\xF7\x85+a\xD4");
    put_subscript(p, n);
    *p++ = 'X';
    put_subscript(p, n);
    put(p, "=b\xD4");
  }
  *p = 0;
  return static_cast<int>(p - out);
}

void eq_column_heading(uint32_t n, uint32_t column, char* out) {
  if (n <= kEqMaxNamed) {
    out[0] = static_cast<char>('a' + column - 1);
    out[1] = 0;
  } else if (column > n) {
    str_copy(out, " b\xD4 ");
  } else {
    std::snprintf(out, 12, column < 10 ? "a\xD4%u " : "a\xD4%u", column);
  }
}

void eq_unknown_name(uint32_t n, uint32_t index, char* out) {
  if (n <= kEqMaxNamed) {
    out[0] = kUnknowns[index - 1];
    out[1] = 0;
  } else {
    std::snprintf(out, 12, "X%u", index);
  }
}

uint32_t eq_room_needed(uint32_t n) { return ((n + 1) * n * 3 + 9) * 4; }
