#pragma once
// Units of measured values: the document's length unit, angle unit and
// show-angle-unit flag, the suffix they give each kind of measurement, and
// the measurement text of the current selection with its unit.
#include <cstdint>

#include "firmware/screen/messages/msg_types.h"

class GeometryDocument;

// Length units: 0 none, 1 "mm", 2 "cm", 3 "m", 4 "km", 5 "in", 6 "ft",
// 7 "yd", 8 "mi".
constexpr uint32_t kGeoLengthUnits = 9;
// The calculator characters of the area and degree suffixes.
constexpr uint8_t kGeoSquaredChar = 0x8B;
constexpr uint8_t kGeoDegreeChar = 0x9C;
// Measurement kinds that take a unit.
enum GeoUnitKind : int32_t {
  kGeoUnitLength = 2,
  kGeoUnitRadius = 6,
  kGeoUnitArea = 7,
  kGeoUnitCircumference = 8,
  kGeoUnitAngle = 12,
  kGeoUnitOtherAngle = 22,
  kGeoUnitPerimeter = 27,
};

// The document's unit settings (0, 0 and 0 without a document).
uint32_t geo_doc_length_unit(const GeometryDocument* doc);
uint8_t geo_doc_angle_unit(const GeometryDocument* doc);  // 0 degrees, 1 radians
uint8_t geo_doc_shows_angle_unit(const GeometryDocument* doc);

// Appends to text (terminated; at most kMsgTextMax bytes kept) the current
// document's unit of measurement kind `kind`: kinds 2, 6, 8 and 27 the
// length unit, 7 the length unit and the squared character, 12 and 22 the
// angle unit while the document shows it (the degree character or "rad");
// other kinds, length unit 0 or no document nothing.
void geo_unit_suffix(int32_t kind, char* text);

// The current selection's value text with its unit into out (code page,
// then at most kMsgTextMax bytes of text); an empty text without a
// selection or for a kind that measures nothing. Returns 1 when the
// selection is an equation with a text of its own, else 0.
int32_t geo_measure_text(MsgText* out);
