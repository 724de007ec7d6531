// Fraction fields: "=n/d", "=w+n/d" and their negatives "=-n/d", "=-w-n/d",
// made proper and reduced, and stored as the number library's fraction form
// (sign nibble 1 or 6, the mark 0xA, the count of digit and separator
// nibbles less one, then w:n:d or n:d with 0xA as the separator).
#include <cstring>

#include "firmware/sheet/csv/csv.h"
#include "firmware/sheet/csv/csv_internal.h"

namespace {
constexpr int kMaxPartDigits = 10;
constexpr int kMaxFormNibbles = 10;
constexpr uint8_t kFractionMark = 0xA;

struct Fraction {
  int sign = 1;
  uint64_t whole = 0, numerator = 0, denominator = 1;
};

// Digits at text[*i..] into *value: false when there are none or more than
// ten once the leading zeros are dropped (cutting digits would change the
// value without a word).
bool read_part(const char* text, uint32_t length, uint32_t* i, uint64_t* value) {
  uint32_t start = *i;
  int significant = 0;
  *value = 0;
  while (*i < length && text[*i] >= '0' && text[*i] <= '9') {
    if (*value != 0 || text[*i] != '0') {
      if (++significant > kMaxPartDigits) return false;
      *value = *value * 10 + static_cast<uint64_t>(text[*i] - '0');
    }
    ++*i;
  }
  return *i > start;
}

// Euclid's remainder steps: at most about a hundred for ten-digit numbers.
uint64_t gcd(uint64_t a, uint64_t b) {
  while (b != 0) {
    uint64_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

void csv_normalise_fraction(Fraction* f) {
  if (f->numerator >= f->denominator) {
    f->whole += f->numerator / f->denominator;
    f->numerator %= f->denominator;
  }
  if (f->numerator > 0) {
    uint64_t g = gcd(f->numerator, f->denominator);
    f->numerator /= g;
    f->denominator /= g;
  }
}

int push_digits(uint64_t value, uint8_t* nibbles, int n) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>(value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) {
    if (n < 32) nibbles[n] = static_cast<uint8_t>(digits[count - 1]);
    ++n;
    --count;
  }
  return n;
}

bool csv_store_fraction(const Fraction& f, BcdReal* out) {
  if (f.numerator == 0) {
    // Nothing left of the fraction: a plain integer (0 stays positive).
    if (f.whole == 0) {
      std::memset(out->bytes, 0, sizeof out->bytes);
      return true;
    }
    uint8_t digits[32] = {};
    int n = push_digits(f.whole, digits, 0);
    return n <= 15 && csv_store_decimal(f.sign, n - 1, digits, out);
  }
  uint8_t nibbles[32] = {};
  int n = 0;
  if (f.whole != 0) {
    n = push_digits(f.whole, nibbles, n);
    nibbles[n++] = kFractionMark;
  }
  n = push_digits(f.numerator, nibbles, n);
  if (n < 32) nibbles[n] = kFractionMark;
  ++n;
  n = push_digits(f.denominator, nibbles, n);
  if (n > kMaxFormNibbles) return false;
  uint8_t all[24] = {};
  all[0] = f.sign < 0 ? 6 : 1;
  all[1] = kFractionMark;
  all[2] = static_cast<uint8_t>(n - 1);
  for (int k = 0; k < n; ++k) all[3 + k] = nibbles[k];
  std::memset(out->bytes, 0, sizeof out->bytes);
  for (int k = 0; k < 24; k += 2) out->bytes[k / 2] = static_cast<uint8_t>(all[k] << 4 | all[k + 1]);
  return true;
}
}  // namespace

int csv_parse_fraction(const char* text, uint32_t length, BcdReal* out) {
  Fraction f;
  uint32_t i = 0;
  char sign = '+';
  if (i < length && (text[i] == '+' || text[i] == '-')) sign = text[i++];
  f.sign = sign == '-' ? -1 : 1;
  uint64_t first = 0;
  if (!read_part(text, length, &i, &first)) return 0;
  if (i < length && text[i] == '/') {
    f.numerator = first;
  } else {
    // "w+n/d": the sign between must repeat the leading one.
    if (i >= length || text[i] != sign) return 0;
    ++i;
    f.whole = first;
    if (!read_part(text, length, &i, &f.numerator)) return 0;
    if (i >= length || text[i] != '/') return 0;
  }
  ++i;  // the '/'
  if (!read_part(text, length, &i, &f.denominator) || i != length || f.denominator == 0) return 0;
  csv_normalise_fraction(&f);
  return csv_store_fraction(f, out) ? 1 : 0;
}
