#pragma once
// The commands with a graph, one row each: where the curve entry's pieces
// lie in the command's result record (byte offsets).
#include <cstdint>

#include "firmware/statapp/graph/stat_curve.h"

constexpr uint8_t kStatNoField = 0xFF;

struct StatCurveRow {
  uint16_t code;
  uint8_t number;              // StatGraphNumber
  uint8_t kind;                // StatCurveKind (ANOVA: none used)
  uint8_t lower_at, upper_at;  // the shading bounds (a test's statistic twice)
  uint8_t param_at[2];         // the parameters as typed (Variable)
  uint8_t list_param_at[2];    // where List data keep them instead, or none
  bool sizes;                  // the parameters are sample sizes: less one
  uint8_t alt_at;              // the alternative word, or none
  uint8_t region;              // the region when there is no alternative
  uint8_t value_at;            // what P shows: p-value, density or probability
};

// The row of a command code, or null.
const StatCurveRow* stat_curve_row(uint32_t code);
