// The encoder's top level: segments, bit stream with terminator and pad
// codewords, the two Reed-Solomon blocks interleaved, then the matrix.
#include <cstring>

#include "firmware/kernel/qr/qr.h"

// Stays -1 until a first symbol is built; a rejected call leaves the earlier value.
int g_qr_last_mask = -1;

namespace {
// Takes 194 data bytes and writes 242: data 0, 97, 1, 98 and so on, then the two blocks' check
// bytes alternating the same way.
void with_ecc(const uint8_t* data, uint8_t* out) {
  uint8_t ecc[kQrBlocks][kQrBlockEcc];
  for (int b = 0; b < kQrBlocks; ++b) qr_rs_ecc(data + b * kQrBlockData, kQrBlockData, ecc[b], kQrBlockEcc);
  int k = 0;
  for (int i = 0; i < kQrBlockData; ++i)
    for (int b = 0; b < kQrBlocks; ++b) out[k++] = data[b * kQrBlockData + i];
  for (int i = 0; i < kQrBlockEcc; ++i)
    for (int b = 0; b < kQrBlocks; ++b) out[k++] = ecc[b][i];
}
}  // namespace

int qr_build_matrix(uint8_t* m, int version, int level, const uint8_t* codewords, int count, int mask) {
  const int size = qr_size(version);
  // Rows lie 177 bytes apart whatever the size, so the clearing goes row by row and leaves bytes
  // outside the symbol untouched.
  for (int r = 0; r < size; ++r) std::memset(m + r * kQrMatrixSide, 0, static_cast<size_t>(size));
  // Must come before the data, which fills just the modules not flagged as function patterns.
  qr_place_function_patterns(m, version);
  qr_place_data(m, size, codewords, count);
  if (mask < 0 || mask > 7) {
    int best = 0, best_score = 0;
    for (int k = 0; k < 8; ++k) {
      qr_apply_mask(m, size, k);
      // The format bits name the mask and count in the penalty, so they are written before each
      // score.
      qr_place_format_info(m, size, level, k);
      const int score = qr_mask_penalty(m, size);
      // The strict comparison lets the lowest-numbered mask win a tie.
      if (k == 0 || score < best_score) best = k, best_score = score;
      qr_apply_mask(m, size, k);  // a mask undoes itself
    }
    mask = best;
  }
  qr_apply_mask(m, size, mask);
  qr_place_format_info(m, size, level, mask);
  // Drops the function flags last, since masking needs them to spare the fixed patterns.
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) m[r * kQrMatrixSide + c] &= kQrDark;
  return mask;
}

int qr_encode(uint8_t* matrix, const char* text, int level, int version, int mask, uint32_t length,
              uint8_t sa_sequence, uint8_t sa_total, uint8_t sa_parity) {
  if (!matrix || !text || level != QR_LEVEL_L || version != kQrVersion) return 0;
  const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
  const uint32_t n = length ? length : static_cast<uint32_t>(std::strlen(text));  // ascii: the help address
  // Even digits take over 3 bits each, so a longer text could not fit; the bound also keeps
  // segment offsets within 16 bits.
  if (n == 0 || n > kQrDataBits) return 0;
  QrSegment segs[kQrMaxSegments];
  const int count = qr_encode_segments(t, n, segs, kQrMaxSegments);
  if (count <= 0) return 0;
  // The header is 4 + 4 + 4 + 8 = 20 bits: mode 3, sequence, total, parity.
  const uint32_t header = sa_sequence == kQrNoStructuredAppend ? 0 : 20;
  const int fit = qr_fit_version(header + qr_segments_bits(segs, count));
  // The fit can come out as version 9, which is refused here.
  if (fit == 0 || fit > version) return 0;

  QrBitStream s = {};
  if (header && (qr_put_bits(&s, 3, 4) || qr_put_bits(&s, sa_sequence, 4) || qr_put_bits(&s, sa_total, 4) ||
                 qr_put_bits(&s, sa_parity, 8)))
    return 0;
  if (qr_write_segments(&s, t, segs, count)) return 0;
  const uint32_t room = kQrDataBits - s.bits;
  qr_put_bits(&s, 0, room < 4 ? static_cast<int>(room) : 4);  // terminator
  // Zero bits up to the byte boundary, so that the pad codewords start on whole bytes and end
  // exactly at the capacity.
  if (s.bits % 8) qr_put_bits(&s, 0, 8 - static_cast<int>(s.bits % 8));
  // The XOR flips the pad between 0xEC and 0x11.
  for (uint8_t pad = 0xEC; s.bits < kQrDataBits; pad ^= 0xEC ^ 0x11) qr_put_bits(&s, pad, 8);

  uint8_t codewords[kQrTotalCodewords];
  with_ecc(s.bytes, codewords);
  g_qr_last_mask = qr_build_matrix(matrix, version, level, codewords, kQrTotalCodewords, mask);
  return qr_size(version);
}
