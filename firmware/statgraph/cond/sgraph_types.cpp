// The graph type table: names and settings groups, and the codes a stored
// record may hold.
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/storage/graphcond/graphcond.h"

namespace {
constexpr StatGraphTypeInfo kTypes[] = {
    {0, 2220, 0},  {1, 2199, 1},  {2, 2201, 1},  {3, 2200, 2},  {4, 2202, 8},  {5, 2203, 5},
    {6, 2203, 5},  {7, 2205, 3},  {8, 2206, 3},  {9, 2207, 4},  {10, 2208, 4}, {11, 2209, 4},
    {12, 2210, 4}, {13, 2211, 4}, {14, 2212, 4}, {15, 2213, 4}, {16, 2214, 4}, {17, 2215, 3},
    {18, 2216, 3}, {26, 2217, 4}, {30, 2218, 6}, {31, 2219, 7},
};
}  // namespace

const StatGraphTypeInfo* sgraph_type_info(uint16_t type) {
  for (const StatGraphTypeInfo& t : kTypes)
    if (t.code == type) return &t;
  return nullptr;
}

int sgraph_type_accepted(uint16_t type) { return var_gcnd_type_known(type) ? 1 : 0; }

int sgraph_type_is_regression(uint16_t type) { return (type >= 9 && type <= 18) || type == 25 || type == 26; }
