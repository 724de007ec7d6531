#include "firmware/geometry/ui/frame/geo_units.h"

#include <cstring>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
const char* const kLengthTexts[kGeoLengthUnits] = {"", "mm", "cm", "m", "km", "in", "ft", "yd", "mi"};

// Appends the whole unit, or nothing when it would pass the text's limit
// (a cut unit such as "c" for "cm" would read as another unit). The text
// before it is a selection's value text, calculator text.
void append(char* text, const char* more) {
  const size_t used = static_cast<size_t>(str_length_n(text, kMsgTextMax + 1));
  const size_t add = std::strlen(more);  // ascii: a unit's name or its one-byte mark
  if (used + add <= static_cast<size_t>(kMsgTextMax)) std::memcpy(text + used, more, add + 1);
}
}  // namespace

// The document keeps the three settings in its two settings bytes and its
// settings word.
uint32_t geo_doc_length_unit(const GeometryDocument* doc) { return doc ? doc->settings_word : 0; }
uint8_t geo_doc_angle_unit(const GeometryDocument* doc) { return doc ? doc->settings_byte1 : 0; }
uint8_t geo_doc_shows_angle_unit(const GeometryDocument* doc) { return doc ? doc->settings_byte2 : 0; }

void geo_unit_suffix(int32_t kind, char* text) {
  const GeometryDocument* doc = geo_document;
  if (!doc || !text) return;
  const uint32_t length = geo_doc_length_unit(doc);
  const char* unit = length < kGeoLengthUnits ? kLengthTexts[length] : "";
  switch (kind) {
    case kGeoUnitLength:
    case kGeoUnitRadius:
    case kGeoUnitCircumference:
    case kGeoUnitPerimeter:
      append(text, unit);
      break;
    case kGeoUnitArea:
      if (*unit) {
        char squared[4] = {};
        std::strcat(squared, unit);                                          // ascii: a length unit
        squared[std::strlen(squared)] = static_cast<char>(kGeoSquaredChar);  // ascii
        append(text, squared);
      }
      break;
    case kGeoUnitAngle:
    case kGeoUnitOtherAngle:
      if (geo_doc_shows_angle_unit(doc)) {
        const char degree[2] = {static_cast<char>(kGeoDegreeChar), 0};
        append(text, geo_doc_angle_unit(doc) == 0 ? degree : "rad");
      }
      break;
    default:
      break;
  }
}
