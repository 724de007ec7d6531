#pragma once
// The Finance screens' pictures, built from tools/art/finance by
// tools/art/make_finance_art.py: the status-bar icons (4-bit palette
// indexes, high nibble first, index 15 transparent) and the coupon-period
// diagram (384 x 192 big-endian RGB565 rows, zlib-compressed).
#include <cstdint>

constexpr int kFinaIconWidth = 36;
constexpr int kFinaIconHeight = 22;
constexpr int kFinaIconBytes = kFinaIconWidth / 2 * kFinaIconHeight;  // 396

// The icons in the order of kFinaIconArt.
enum FinaIcon : int {
  FINA_ICON_DAYS_365,
  FINA_ICON_DAYS_360,
  FINA_ICON_PAY_BEGIN,
  FINA_ICON_PAY_END,
  FINA_ICON_COUPON_ANNUAL,
  FINA_ICON_COUPON_SEMIANNUAL,
};
constexpr int kFinaIconCount = 6;
extern const uint8_t kFinaIconArt[kFinaIconCount][kFinaIconBytes];

constexpr int kFinaDiagramWidth = 384;
constexpr int kFinaDiagramHeight = 192;
extern const uint8_t kFinaCouponDiagram[];
extern const uint32_t kFinaCouponDiagramSize;
