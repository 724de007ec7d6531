// The data bit stream, most significant bit first, never past the data
// capacity of version 8 at level L.
#include "firmware/kernel/qr/qr.h"

int qr_put_bits(QrBitStream* s, uint32_t value, int n) {
  if (n < 0 || n > 32 || s->bits + static_cast<uint32_t>(n) > kQrDataBits) return -1;
  for (int k = n - 1; k >= 0; --k) {
    const uint32_t at = s->bits++;
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (at % 8));
    if ((value >> k) & 1)
      s->bytes[at / 8] |= bit;
    else
      s->bytes[at / 8] &= static_cast<uint8_t>(~bit);
  }
  return 0;
}
