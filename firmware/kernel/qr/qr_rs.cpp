// Reed-Solomon error correction codewords over GF(256) with the field
// polynomial 0x11D; the generator's roots are a^0 .. a^(ecc_n - 1).
#include "firmware/kernel/qr/qr.h"

namespace {
uint8_t gf_mul(uint8_t a, uint8_t b) {
  uint32_t r = 0;
  for (int k = 7; k >= 0; --k) {
    r = (r << 1) ^ ((r >> 7) * 0x11D);
    r ^= ((b >> k) & 1) * a;
  }
  return static_cast<uint8_t>(r);
}
}  // namespace

void qr_rs_ecc(const uint8_t* data, int n, uint8_t* ecc, int ecc_n) {
  // Generator coefficients, highest power first (the leading 1 left out).
  uint8_t gen[64] = {};
  if (ecc_n < 1 || ecc_n > 64) return;
  gen[ecc_n - 1] = 1;
  uint8_t root = 1;
  for (int i = 0; i < ecc_n; ++i) {
    for (int j = 0; j < ecc_n; ++j) {
      gen[j] = gf_mul(gen[j], root);
      if (j + 1 < ecc_n) gen[j] ^= gen[j + 1];
    }
    root = gf_mul(root, 0x02);
  }
  for (int i = 0; i < ecc_n; ++i) ecc[i] = 0;
  for (int i = 0; i < n; ++i) {
    const uint8_t factor = data[i] ^ ecc[0];
    for (int j = 0; j + 1 < ecc_n; ++j) ecc[j] = ecc[j + 1];
    ecc[ecc_n - 1] = 0;
    for (int j = 0; j < ecc_n; ++j) ecc[j] ^= gf_mul(gen[j], factor);
  }
}
