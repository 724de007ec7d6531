#pragma once
// The statistics result each result token reads (generated from
// tools/expr/stat_result_index.tsv): searched linearly by token code.
#include <cstdint>

struct StatResultIndex {
  uint16_t token;
  int16_t index;
};
extern const StatResultIndex StatResultIndexTable[];
extern const int kStatResultIndexCount;
// The index of a token, or -1 when it has none.
int stat_result_index_of(uint16_t token);
