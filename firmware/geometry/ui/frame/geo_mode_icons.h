#pragma once
// The pictures of the Geometry screen's frame, 4-bit palette data (a
// palette index a pixel, the first pixel of a byte in the high nibble, rows
// of an even number of pixels). Built from the PNG sources in
// tools/geometry/icons/ at build time.
#include <cstdint>

// The bar's mode icons: one per measurement kind, and the expression-entry
// icon (code 24, also the kind of an expression's value).
constexpr int32_t kGeoModeIconWidth = 48;
constexpr int32_t kGeoModeIconHeight = 42;
constexpr int32_t kGeoExpressionIconCode = 24;
struct GeoModeIcon {
  uint16_t code;
  uint16_t zero;
  const uint8_t* bitmap;
};
extern const GeoModeIcon kGeoModeIcons[];
extern const int32_t kGeoModeIconCount;
// The icon of a code; null for a code the table does not hold.
const uint8_t* geo_mode_icon(int32_t code);
// Drawn in place of a mode icon when there is none.
extern const uint8_t kGeoBlankModeIcon[];

// The bar's two arrows and its two state marks (the measurement is not yet
// held by the figure, or it is).
constexpr int32_t kGeoArrowWidth = 21;
constexpr int32_t kGeoArrowHeight = 27;
constexpr int32_t kGeoStateIconSize = 27;
extern const uint8_t kGeoArrowLeft[];
extern const uint8_t kGeoArrowRight[];
extern const uint8_t kGeoStateOpen[];
extern const uint8_t kGeoStateHeld[];

// Status-line icons, 22 rows, colour 15 transparent.
constexpr int16_t kGeoEquationIconWidth = 29;
constexpr int16_t kGeoExpressionStatusWidth = 36;
extern const uint8_t kGeoEquationStatusIcon[];
extern const uint8_t kGeoExpressionStatusIcon[];
