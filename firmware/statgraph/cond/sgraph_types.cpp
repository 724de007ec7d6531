// The graph type table: names and settings groups, and the codes a stored
// record may hold.
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "registry/message_ids.h"

namespace {
// Types 5 and 6 share one message and group, so the name alone does not tell them apart. Type 25
// has no row although it counts as a regression.
constexpr StatGraphTypeInfo kTypes[] = {
    {0, MSG_SGRAPH_TYPE_NONE, 0},      {1, MSG_SGRAPH_TYPE_SCATTER, 1},  {2, MSG_SGRAPH_TYPE_XYLINE, 1},
    {3, MSG_SGRAPH_TYPE_NPPLOT, 2},    {4, MSG_SGRAPH_TYPE_HIST, 8},     {5, MSG_SGRAPH_TYPE_MEDBOX, 5},
    {6, MSG_SGRAPH_TYPE_MEDBOX, 5},    {7, MSG_SGRAPH_TYPE_N_DIST, 3},   {8, MSG_SGRAPH_TYPE_BROKEN, 3},
    {9, MSG_SGRAPH_TYPE_LINEAR, 4},    {10, MSG_SGRAPH_TYPE_MED_MED, 4}, {11, MSG_SGRAPH_TYPE_QUAD, 4},
    {12, MSG_SGRAPH_TYPE_CUBIC, 4},    {13, MSG_SGRAPH_TYPE_QUART, 4},   {14, MSG_SGRAPH_TYPE_LOG, 4},
    {15, MSG_SGRAPH_TYPE_AE_BX, 4},    {16, MSG_SGRAPH_TYPE_POWER, 4},   {17, MSG_SGRAPH_TYPE_SIN, 3},
    {18, MSG_SGRAPH_TYPE_LOGISTIC, 3}, {26, MSG_SGRAPH_TYPE_AB_X, 4},    {30, MSG_SGRAPH_TYPE_PIE, 6},
    {31, MSG_SGRAPH_TYPE_BAR, 7},
};
}  // namespace

// Callers have to handle nullptr, which even the regression type 25 gets.
const StatGraphTypeInfo* sgraph_type_info(uint16_t type) {
  for (const StatGraphTypeInfo& t : kTypes)
    if (t.code == type) return &t;
  return nullptr;
}

// The storage module decides which codes are valid, not kTypes, so a new row there does not make a
// type acceptable.
int sgraph_type_accepted(uint16_t type) { return var_gcnd_type_known(type) ? 1 : 0; }

// The gap from 19 to 24 is left out on purpose of the test: 18 and 25 pass, 19 does not.
int sgraph_type_is_regression(uint16_t type) { return (type >= 9 && type <= 18) || type == 25 || type == 26; }
