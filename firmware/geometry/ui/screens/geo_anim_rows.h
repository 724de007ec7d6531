#pragma once
// The rows of the Edit Animations screen: one code a row (1 Times, 2 Steps,
// 3 the animations' heading, 4+i the first object of animation i, 14+i its
// t0, 24+i its t1, 34 the traces' heading, 35+j trace j), at most ten
// animations and ten traces.
#include <cstddef>
#include <cstdint>

class GeometryDocument;
class ganimation;
struct GeoTraceEntry;

constexpr int32_t kGeoAnimRowMax = 44;
enum GeoAnimRowCode : uint8_t {
  kRowTimes = 1,
  kRowSteps = 2,
  kRowAnimations = 3,
  kRowAnimFirst = 4,
  kRowT0First = 14,
  kRowT1First = 24,
  kRowTraces = 34,
  kRowTraceFirst = 35,
};

// The codes into `codes` (kGeoAnimRowMax bytes, the rest zero); the count.
int32_t geo_anim_build_rows(GeometryDocument* doc, uint8_t* codes);
// Animation i (from 0) of those listed: live ones in list order; null past
// the last.
ganimation* geo_anim_listed(GeometryDocument* doc, int32_t i);
// Trace j (from 0) of those listed: neither the entry nor its object
// removed; null past the last.
GeoTraceEntry* geo_trace_listed(GeometryDocument* doc, int32_t j);
// The row's label (a Geometry message's code page in *code_page) and its
// value text (empty for headings and names). With value_cells above 0 a t0
// or t1 value is rounded to fewer digits until it fits in that many cells.
void geo_anim_row_texts(GeometryDocument* doc, uint8_t code, char* label, size_t label_size, char* value,
                        size_t value_size, uint16_t* code_page, int value_cells = 0);
