#pragma once
// Equations as calculator text: a line as "Y=mX+k" or "X=v", a circle as
// X²+Y²+DX+EY+F=0, a conic term by term with the term writer.
// Coefficients show rounded to 3 digits, the sign in front (0x87 negative
// sign, 0x89 plus, 0x99 minus). Each writes into the caller's buffer of
// `capacity` bytes and stops before a character that would not fit; the
// text is always terminated.
#include <cstddef>
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_conic.h"
#include "firmware/geometry/numerics/kernel/geo_point.h"

// Room for the longest equation text.
constexpr size_t kGeoEquationTextSize = 128;

char* geo_line_equation_text(const GeoLine& l, char* buffer, size_t capacity);
// The circle (x0, y0, r).
char* geo_circle_equation_text(const GeoLine& circle, char* buffer, size_t capacity);
// Appends one signed term "v variable" (a coefficient of magnitude 1 shows
// only the variable; an empty variable the number); nothing when v shows
// as 0. *first is set by the caller before the first term, which carries a
// sign only when negative, and cleared here.
char* geo_text_append_term(const BcdWork& v, char* buffer, size_t capacity, const char* variable, uint8_t* first);
// Appends the conic's equation: the terms x^2, y^2, XY, X, Y and the
// constant, all scaled by (ab)^2 from the semi-axes when that is not zero
// (an ellipse shows as b²x² + a²y² - a²b² = 0), then "=0".
char* geo_conic_equation_text(const GeoConicShape& shape, char* buffer, size_t capacity);
