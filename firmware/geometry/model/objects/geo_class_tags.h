/*
 * Gives names to class tag numbers as compile-time constants. The circle, line, point and vector
 * tags (5, 6, 7, 13) equal the kind words of GeoParamsKind, so the two sets must change together.
 */
#pragma once
// Class tags the document's walks test by number (the full table is
// tools/geometry/classes.tsv).
#include <cstdint>

constexpr int32_t kGeoTagArc = 1;
constexpr int32_t kGeoTagCircle = 5;
constexpr int32_t kGeoTagLine = 6;
constexpr int32_t kGeoTagPoint = 7;
constexpr int32_t kGeoTagPolygon = 8;
constexpr int32_t kGeoTagSegment = 10;
constexpr int32_t kGeoTagRay = 11;
constexpr int32_t kGeoTagVector = 13;
constexpr int32_t kGeoTagIncidence = 27;
constexpr int32_t kGeoTagTangency = 28;
// Not the pick_kind() number: gcirc.cpp tests a distance relation as kind 21.
constexpr int32_t kGeoTagDistance = 29;
constexpr int32_t kGeoTagCongruence3 = 31;
constexpr int32_t kGeoTagCongruence4 = 32;
constexpr int32_t kGeoTagMidpoint = 44;
constexpr int32_t kGeoTagDependency = 46;
constexpr int32_t kGeoTagVectorDifference = 48;
constexpr int32_t kGeoTagCurveTangent = 51;
constexpr int32_t kGeoTagAnimation = 53;
