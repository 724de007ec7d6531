#pragma once
// The numbers a selection is known by: its menu code (which measurement
// menu the editor opens, and the tag it is stored under) and its
// measurement kinds with the labels the classes give them. Data only.
#include <cstdint>

// Menu codes. No class has 9, 10, 11 or 20.
enum GeoMenuCode : int32_t {
  kMenuMultiple = 0,  // the base too
  kMenuSegment = 1,
  kMenuVector = 2,
  kMenuLine = 3,  // lines and rays
  kMenuCircle = 4,
  kMenuEllipse = 5,
  kMenuPolygon = 6,
  kMenuPoint = 7,
  kMenuFunction = 8,
  kMenuPointPlot = 12,
  kMenuPointAndLinear = 13,
  kMenuLineAndCircle = 14,
  kMenuCircleAndCircle = 15,
  kMenuLineAndLine = 16,
  kMenuSegmentAndSegment = 17,
  kMenuPointAndPoint = 18,
  kMenuPointAndCurve = 19,
  kMenuMultiPolygon = 21,
  kMenuMeasurement = 22,
  kMenuExpression = 23,
  kMenuAnnotation = 24,
  kMenuLineAndConic = 25,
  kMenuCodeLast = 25,
};

// Whether some class has the menu code.
constexpr bool geo_menu_code_known(uint32_t code) {
  return code <= kMenuCodeLast && code != 9 && code != 10 && code != 11 && code != 20;
}

// Measurement kinds (u16).
enum GeoMeasureKind : int32_t {
  kKindDescription = 0,    // the object's plain description
  kKindCoordinates = 1,    // a point's x,y
  kKindLength = 2,         // a length, or the distance of two objects
  kKindDirection = 3,      // direction angle of a line family object
  kKindEquation = 4,       // equation; a vector's components; a graph's "Y="
  kKindSlope = 5,          // slope of a line family object
  kKindRadius = 6,         // radius of a circle or arc
  kKindArea = 7,           // area of a circle (sector), ellipse or polygon
  kKindCircumference = 8,  // circumference, arc length, perimeter
  kKindTangency = 9,       // "Yes"/"No"
  kKindIncidence = 10,     // "Yes"/"No"
  kKindConcentric = 11,    // "Yes"/"No"
  kKindAngle = 12,         // angle of two lines
  kKindCongruence = 13,    // "Yes"/"No" of two segments
  kKindTransformAction = 14,
  kKindRotationAngle = 15,  // of the transform mapping one point on the other
  kKindDilationFactor = 16,
  kKindGraphEquation = 17,  // a function graph's "Y="
  kKindOtherAngle = 22,     // the supplement of kind 12
  kKindAnnotationText = 23,
  kKindExpressionValue = 24,
  kKindName = 25,  // the object's name
  kKindPerimeter = 27,
};

// The labels kind_label answers (none of this edition's screens draw them).
namespace geo_kind_label {
constexpr const char kNone[] = "";
constexpr const char kLength[] = "Length";
constexpr const char kDistance[] = "Distance";
constexpr const char kDirection[] = "Dir";
constexpr const char kEquation[] = "Equation";
constexpr const char kSlope[] = "Slope";
constexpr const char kRadius[] = "Radius";
constexpr const char kArea[] = "Area";
constexpr const char kCircumference[] = "Circum.";
constexpr const char kPerimeter[] = "Perimeter";
constexpr const char kAngle[] = "Angle";
constexpr const char kExpression[] = "EXPR";
}  // namespace geo_kind_label

// One row per kind: its number and the label most classes give it (the
// polygon classes say "Perimeter" for 8, the pair classes "Distance" for 2,
// expressions "EXPR" for every kind).
struct GeoKindRow {
  int32_t kind;
  const char* label;
};
constexpr GeoKindRow kGeoKindTable[] = {
    {kKindDescription, geo_kind_label::kNone},
    {kKindCoordinates, geo_kind_label::kNone},
    {kKindLength, geo_kind_label::kLength},
    {kKindDirection, geo_kind_label::kDirection},
    {kKindEquation, geo_kind_label::kEquation},
    {kKindSlope, geo_kind_label::kSlope},
    {kKindRadius, geo_kind_label::kRadius},
    {kKindArea, geo_kind_label::kArea},
    {kKindCircumference, geo_kind_label::kCircumference},
    {kKindTangency, geo_kind_label::kNone},
    {kKindIncidence, geo_kind_label::kNone},
    {kKindConcentric, geo_kind_label::kNone},
    {kKindAngle, geo_kind_label::kAngle},
    {kKindCongruence, geo_kind_label::kNone},
    {kKindTransformAction, geo_kind_label::kNone},
    {kKindRotationAngle, geo_kind_label::kNone},
    {kKindDilationFactor, geo_kind_label::kNone},
    {kKindGraphEquation, geo_kind_label::kNone},
    {kKindOtherAngle, geo_kind_label::kAngle},
    {kKindAnnotationText, geo_kind_label::kNone},
    {kKindExpressionValue, geo_kind_label::kEquation},
    {kKindName, geo_kind_label::kNone},
    {kKindPerimeter, geo_kind_label::kPerimeter},
};

// The kind a new selection of each class opens on until one of its kind is
// set (menu code -> kind); the group class keeps none.
struct GeoRememberedKindRow {
  int32_t menu_code;
  uint16_t kind;
};
constexpr GeoRememberedKindRow kGeoInitialKinds[] = {
    {kMenuLine, kKindEquation},
    {kMenuSegment, kKindLength},
    {kMenuVector, kKindEquation},
    {kMenuCircle, kKindRadius},
    {kMenuEllipse, kKindRadius},
    {kMenuMeasurement, kKindName},
    {kMenuExpression, kKindExpressionValue},
    {kMenuPolygon, kKindArea},
    {kMenuPoint, kKindCoordinates},
    {kMenuFunction, kKindGraphEquation},
    {kMenuAnnotation, kKindAnnotationText},
    {kMenuPointAndLinear, kKindLength},
    {kMenuLineAndCircle, kKindTangency},
    {kMenuCircleAndCircle, kKindTangency},
    {kMenuLineAndLine, kKindAngle},
    {kMenuSegmentAndSegment, kKindAngle},
    {kMenuPointAndPoint, kKindLength},
    {kMenuLineAndConic, kKindTangency},
    {kMenuPointAndCurve, kKindIncidence},
    {kMenuMultiPolygon, kKindArea},
    {kMenuPointPlot, kKindDescription},
};
