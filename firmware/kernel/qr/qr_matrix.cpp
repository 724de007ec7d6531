// Module placement: finder, separator, timing and alignment patterns, the
// version and format information and the zigzag of the codewords.
#include "firmware/kernel/qr/qr.h"

namespace {
// Alignment centres of versions 1-9.
constexpr uint8_t kAlign[10][4] = {{0}, {0}, {6, 18}, {6, 22}, {6, 26}, {6, 30}, {6, 34},
                                   {6, 22, 38}, {6, 24, 42}, {6, 26, 46}};

uint8_t& at(uint8_t* m, int row, int col) { return m[row * kQrMatrixSide + col]; }
// The flag makes data placement and masking pass over this module.
void set_function(uint8_t* m, int row, int col, bool dark) {
  at(m, row, col) = static_cast<uint8_t>(kQrFunction | (dark ? kQrDark : 0));
}
// Remainder of `data` (shifted by the generator's degree) modulo `gen`.
uint32_t bch(uint32_t data, uint32_t gen, int degree) {
  uint32_t r = data << degree;
  // Binary long division from the top bit down. It needs gen's highest bit at position degree, as
  // with 0x1F25 at 12 and 0x537 at 10; the remainder is then below that bit.
  for (int k = 31; k >= degree; --k)
    if ((r >> k) & 1) r ^= gen << (k - degree);
  return r;
}
}  // namespace

int qr_size(int version) { return 17 + 4 * version; }

void qr_place_finder(uint8_t* m, int size, int row, int col) {
  // The 7 x 7 finder with its light separator ring, cut at the edge.
  for (int dr = -1; dr <= 7; ++dr)
    for (int dc = -1; dc <= 7; ++dc) {
      const int r = row + dr, c = col + dc;
      if (r < 0 || r >= size || c < 0 || c >= size) continue;
      // Ring 9 is the light separator, 0 the dark border, 1 the light ring and 2 the dark 3 x 3
      // core.
      const int ring = dr < 0 || dr > 6 || dc < 0 || dc > 6 ? 9
                       : dr == 0 || dr == 6 || dc == 0 || dc == 6 ? 0
                       : dr == 1 || dr == 5 || dc == 1 || dc == 5 ? 1
                                                                   : 2;
      set_function(m, r, c, ring == 0 || ring == 2);
    }
}

void qr_place_alignment(uint8_t* m, int row, int col) {
  for (int dr = -2; dr <= 2; ++dr)
    for (int dc = -2; dc <= 2; ++dc) {
      // The larger squared offset tells the rings apart: 0 is the centre, 1 the light ring, 4 the
      // dark border.
      const int d = dr * dr > dc * dc ? dr * dr : dc * dc;
      set_function(m, row + dr, col + dc, d != 1);
    }
}

void qr_place_version_info(uint8_t* m, int version) {
  // Symbols below version 7 carry no version information.
  if (version < 7) return;
  const int size = qr_size(version);
  // Six version bits above twelve check bits; version 8 gives 0x085BC.
  const uint32_t bits = static_cast<uint32_t>(version) << 12 | bch(static_cast<uint32_t>(version), 0x1F25, 12);
  for (int i = 0; i < 18; ++i) {
    const bool dark = (bits >> i) & 1;
    // Two mirrored 3 x 6 blocks beside the finders: at size 49, a runs over 38 to 40 and b over 0
    // to 5.
    const int a = size - 11 + i % 3, b = i / 3;
    set_function(m, b, a, dark);  // top right
    set_function(m, a, b, dark);  // bottom left
  }
}

void qr_place_format_info(uint8_t* m, int size, int level, int mask) {
  const uint32_t data = static_cast<uint32_t>(level & 3) << 3 | static_cast<uint32_t>(mask & 7);
  // Five data bits and ten check bits. Level L with mask 0 is data 8, remainder 0x3D6, and 0x77C4
  // after the XOR, which keeps the field from being all zero.
  const uint32_t bits = (data << 10 | bch(data, 0x537, 10)) ^ 0x5412;
  auto bit = [&](int i) { return ((bits >> i) & 1) != 0; };
  // The first copy bends round the top left finder and steps over row 6 and column 6, which belong
  // to the timing patterns.
  for (int i = 0; i <= 5; ++i) set_function(m, i, 8, bit(i));
  set_function(m, 7, 8, bit(6));
  set_function(m, 8, 8, bit(7));
  set_function(m, 8, 7, bit(8));
  for (int i = 9; i < 15; ++i) set_function(m, 8, 14 - i, bit(i));
  // The second copy is split: bits 0 to 7 run leftward from the right edge, bits 8 to 14 go down
  // to the bottom edge.
  for (int i = 0; i < 8; ++i) set_function(m, 8, size - 1 - i, bit(i));
  for (int i = 8; i < 15; ++i) set_function(m, size - 15 + i, 8, bit(i));
  set_function(m, size - 8, 8, true);  // the dark module
}

void qr_place_function_patterns(uint8_t* m, int version) {
  const int size = qr_size(version);
  // Timing runs the full length first; the finders then overwrite its ends, so this order matters.
  for (int i = 0; i < size; ++i) {
    set_function(m, 6, i, i % 2 == 0);
    set_function(m, i, 6, i % 2 == 0);
  }
  qr_place_finder(m, size, 0, 0);
  qr_place_finder(m, size, 0, size - 7);
  qr_place_finder(m, size, size - 7, 0);
  // A zero ends the list of centres. Version 8 has 6, 24 and 42: nine crossings less the three on
  // finders leave six patterns.
  const uint8_t* centres = kAlign[version];
  int count = 0;
  while (count < 4 && centres[count]) ++count;
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < count; ++j) {
      const bool on_finder = (i == 0 && j == 0) || (i == 0 && j == count - 1) || (i == count - 1 && j == 0);
      if (!on_finder) qr_place_alignment(m, centres[i], centres[j]);
    }
  qr_place_format_info(m, size, 0, 0);  // reserves the areas; written again at the end
  qr_place_version_info(m, version);
}

void qr_place_data(uint8_t* m, int size, const uint8_t* codewords, int count) {
  const int total = count * 8;
  int i = 0;
  for (int right = size - 1; right >= 1; right -= 2) {
    // Shifts the remaining pairs by one, to 5 and 4, 3 and 2, 1 and 0, so none straddles the
    // timing column.
    if (right == 6) right = 5;  // the vertical timing pattern
    // Directions alternate: at size 49, column 48 goes up, 46 down, 8 up and 5 down.
    const bool upward = ((right + 1) & 2) == 0;
    for (int v = 0; v < size; ++v)
      for (int j = 0; j < 2; ++j) {
        const int col = right - j, row = upward ? size - 1 - v : v;
        uint8_t& cell = at(m, row, col);
        // A reserved module uses up no data bit.
        if (cell & kQrFunction) continue;
        // Bits are taken highest first; modules left after the last codeword are set light.
        const bool dark = i < total && ((codewords[i >> 3] >> (7 - (i & 7))) & 1);
        cell = dark ? kQrDark : 0;
        ++i;
      }
  }
}
