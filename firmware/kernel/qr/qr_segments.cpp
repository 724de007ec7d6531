// Segment choice by the bit-stream length rules for versions 1-9, read
// literally: a run is an unbroken run of one exclusive subset, so a short
// run of letters between bytes and digits does not open its own segment.
#include <cstring>

#include "firmware/kernel/qr/qr.h"

namespace {
// A character's position is its encoded value (0 is 0, A is 10, the colon is 44), so the order
// must not change.
constexpr char kAlnum[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
// Level-L data codewords of versions 1-9.
constexpr uint16_t kCapacityL[10] = {0, 19, 34, 55, 80, 108, 136, 156, 194, 232};

bool kanji_pair(uint8_t a, uint8_t b) {
  const uint16_t v = static_cast<uint16_t>(a << 8 | b);
  if (b < 0x40 || b > 0xFC || b == 0x7F) return false;
  return (v >= 0x8140 && v <= 0x9FFC) || (v >= 0xE040 && v <= 0xEBBF);
}

// The step in bytes to the next character.
uint32_t width(const uint8_t* t, uint32_t n, uint32_t i) {
  return qr_char_class(t, n, i) == QR_CLASS_KANJI ? 2 : 1;
}
}  // namespace

QrClass qr_char_class(const uint8_t* t, uint32_t n, uint32_t i) {
  const uint8_t c = t[i];
  if (c >= '0' && c <= '9') return QR_CLASS_DIGIT;
  // Digits are caught above although the set holds them too. Zero is excluded because strchr would
  // match the string's terminator.
  if (c != 0 && std::strchr(kAlnum, c)) return QR_CLASS_ALNUM_ONLY;  // ascii: the alphanumeric set
  // A lead byte at the very end of the text has no partner and falls through to byte.
  if (i + 1 < n && kanji_pair(c, t[i + 1])) return QR_CLASS_KANJI;
  return QR_CLASS_BYTE_ONLY;
}

uint32_t qr_run_length(const uint8_t* t, uint32_t n, uint32_t i, QrClass cls) {
  uint32_t count = 0;
  while (i < n && qr_char_class(t, n, i) == cls) {
    i += cls == QR_CLASS_KANJI ? 2 : 1;
    ++count;
  }
  return count;
}

// Needs i < n, since the class of byte i is read at once.
QrMode qr_initial_mode(const uint8_t* t, uint32_t n, uint32_t i) {
  const QrClass cls = qr_char_class(t, n, i);
  if (cls == QR_CLASS_BYTE_ONLY) return QR_MODE_BYTE;
  if (cls == QR_CLASS_KANJI) return QR_MODE_KANJI;
  const uint32_t run = qr_run_length(t, n, i, cls);
  const uint32_t after = i + run;  // digits and letters are one byte each
  const bool byte_next = after < n && qr_char_class(t, n, after) == QR_CLASS_BYTE_ONLY;
  // Five letters before a byte character join a byte segment, six open their own.
  if (cls == QR_CLASS_ALNUM_ONLY) return byte_next && run < 6 ? QR_MODE_BYTE : QR_MODE_ALNUM;
  // The digit limits apply when something else follows: three digits before a byte go to byte
  // mode, six before a letter to alphanumeric. Digits that end the text stay numeric.
  if (byte_next && run < 4) return QR_MODE_BYTE;
  const bool alnum_next = after < n && qr_char_class(t, n, after) == QR_CLASS_ALNUM_ONLY;
  if (alnum_next && run < 7) return QR_MODE_ALNUM;
  return QR_MODE_NUMERIC;
}

// Walks the text one character at a time with one open segment, described by mode, start and
// chars; a change of mode closes it at i and opens the next there.
int qr_encode_segments(const uint8_t* t, uint32_t n, QrSegment* out, int max) {
  if (n == 0) return 0;
  int count = 0;
  QrMode mode = qr_initial_mode(t, n, 0);
  uint32_t start = 0, chars = 0, i = 0;
  auto close = [&](QrMode next) {
    if (count >= max) return false;
    // The 16-bit casts rely on the caller's limit on n; qr_encode allows at most 1,552 bytes.
    out[count++] = {mode, static_cast<uint16_t>(start), static_cast<uint16_t>(chars)};
    mode = next;
    start = i;
    chars = 0;
    return true;
  };
  while (i < n) {
    const QrClass cls = qr_char_class(t, n, i);
    QrMode next = mode;
    switch (mode) {
      case QR_MODE_BYTE:
        // A short run is not worth two new headers. Six digits cost 48 bits as bytes, against 34
        // as a numeric segment plus 12 for a byte header after it; five cost 40 against 43.
        if (cls == QR_CLASS_KANJI && qr_run_length(t, n, i, cls) >= 9) next = QR_MODE_KANJI;
        if (cls == QR_CLASS_DIGIT && qr_run_length(t, n, i, cls) >= 6) next = QR_MODE_NUMERIC;
        if (cls == QR_CLASS_ALNUM_ONLY && qr_run_length(t, n, i, cls) >= 11) next = QR_MODE_ALNUM;
        break;
      case QR_MODE_ALNUM:
        if (cls == QR_CLASS_BYTE_ONLY) next = QR_MODE_BYTE;
        if (cls == QR_CLASS_KANJI) next = QR_MODE_KANJI;
        // Digits are valid alphanumeric characters too, so just a long run leaves this mode.
        if (cls == QR_CLASS_DIGIT && qr_run_length(t, n, i, cls) >= 13) next = QR_MODE_NUMERIC;
        break;
      case QR_MODE_NUMERIC:
        if (cls == QR_CLASS_BYTE_ONLY) next = QR_MODE_BYTE;
        if (cls == QR_CLASS_ALNUM_ONLY) next = QR_MODE_ALNUM;
        if (cls == QR_CLASS_KANJI) next = QR_MODE_KANJI;
        break;
      case QR_MODE_KANJI:
        // Past the Kanji the rest starts afresh.
        if (cls != QR_CLASS_KANJI) next = qr_initial_mode(t, n, i);
        break;
    }
    if (next != mode && chars > 0 && !close(next)) return -1;
    mode = next;
    // In byte mode a Kanji pair is two bytes.
    const uint32_t w = width(t, n, i);
    // Must agree with the count written to the stream: bytes in byte mode, characters otherwise.
    chars += mode == QR_MODE_BYTE ? w : 1;
    i += w;
  }
  // The last segment is still open when the text ends.
  if (!close(mode)) return -1;
  return count;
}

namespace {
// Widths of the count field for versions 1 to 9; byte and Kanji share 8.
int count_bits(uint8_t mode) {
  switch (mode) {
    case QR_MODE_NUMERIC: return 10;
    case QR_MODE_ALNUM: return 9;
    default: return 8;
  }
}
uint32_t data_bits(const QrSegment& s) {
  switch (s.mode) {
    // Three digits take 10 bits, a remaining two 7, a single one 4: eight digits make 20 + 7 = 27.
    case QR_MODE_NUMERIC: return s.count / 3 * 10 + (s.count % 3 == 2 ? 7 : s.count % 3 == 1 ? 4 : 0);
    // Pairs take 11 bits and an odd last character 6, so five characters make 28.
    case QR_MODE_ALNUM: return s.count / 2 * 11 + s.count % 2 * 6;
    case QR_MODE_KANJI: return s.count * 13u;
    default: return s.count * 8u;
  }
}
}  // namespace

uint32_t qr_segments_bits(const QrSegment* segs, int count) {
  uint32_t bits = 0;
  for (int k = 0; k < count; ++k) bits += 4 + count_bits(segs[k].mode) + data_bits(segs[k]);
  return bits;
}

int qr_fit_version(uint32_t bits) {
  // Tries the smallest first: 1,552 bits fit version 8, while 1,553 need version 9.
  for (int v = 1; v <= 9; ++v)
    if (bits <= kCapacityL[v] * 8u) return v;
  return 0;
}

// The bit sizes used here must match data_bits, on which the fit was decided. A failure part way
// leaves the bits already written in the stream.
int qr_write_segments(QrBitStream* s, const uint8_t* t, const QrSegment* segs, int count) {
  static const char* alnum = kAlnum;
  auto alnum_value = [&](uint8_t c) { return static_cast<uint32_t>(std::strchr(alnum, c) - alnum); };  // ascii
  for (int k = 0; k < count; ++k) {
    const QrSegment& g = segs[k];
    const int cb = count_bits(g.mode);
    // The count must fit its field, so a byte segment ends at 255.
    if (g.count >= (1u << cb)) return -1;
    if (qr_put_bits(s, g.mode, 4) || qr_put_bits(s, g.count, cb)) return -1;
    const uint8_t* p = t + g.start;
    uint32_t left = g.count;
    while (left > 0) {
      int r = 0;
      if (g.mode == QR_MODE_NUMERIC) {
        const uint32_t take = left >= 3 ? 3 : left;
        uint32_t v = 0;
        for (uint32_t j = 0; j < take; ++j) v = v * 10 + (p[j] - '0');
        r = qr_put_bits(s, v, take == 3 ? 10 : take == 2 ? 7 : 4);
        p += take;
        left -= take;
      } else if (g.mode == QR_MODE_ALNUM) {
        if (left >= 2) {
          // Two characters form one base-45 number: AC is 10 * 45 + 12 = 462.
          r = qr_put_bits(s, alnum_value(p[0]) * 45 + alnum_value(p[1]), 11);
          p += 2;
          left -= 2;
        } else {
          r = qr_put_bits(s, alnum_value(p[0]), 6);
          p += 1;
          left -= 1;
        }
      } else if (g.mode == QR_MODE_KANJI) {
        uint32_t v = static_cast<uint32_t>(p[0] << 8 | p[1]);
        // Closes the gap between the two Shift JIS ranges, then packs the pair into 13 bits:
        // 0x935F becomes 0x121F, and 0x12 * 0xC0 + 0x1F is 0xD9F.
        v -= v <= 0x9FFC ? 0x8140 : 0xC140;
        r = qr_put_bits(s, (v >> 8) * 0xC0 + (v & 0xFF), 13);
        p += 2;
        // The count is in pairs while the pointer moves by bytes.
        left -= 1;
      } else {
        r = qr_put_bits(s, *p++, 8);
        left -= 1;
      }
      if (r) return -1;
    }
  }
  return 0;
}
