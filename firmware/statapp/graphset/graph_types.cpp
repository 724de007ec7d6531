// The graph type table and the selection codes as data.
#include "firmware/statapp/graphset/graph_types.h"

#include <iterator>

#include "registry/message_ids.h"

namespace {
// Answers three questions from constant data: which entry a type has, which type a menu code
// picks, and what a link byte becomes when the type changes. The entry lookup goes through an
// index built at compile time, the code lookup walks its short table, and the link rule works on
// the two type numbers alone. Nothing here changes at run time, so the functions need no set-up
// and can be called in any order.
constexpr StatGraphTypeEntry kTypes[] = {
    {1, MSG_SGRAPH_TYPE_SCATTER, SGK_XY},   {2, MSG_SGRAPH_TYPE_XYLINE, SGK_XY},
    {3, MSG_SGRAPH_TYPE_NPPLOT, SGK_NPP},   {4, MSG_SGRAPH_TYPE_HIST, SGK_HIST},
    {5, MSG_SGRAPH_TYPE_MEDBOX, SGK_BOX},   {6, MSG_SGRAPH_TYPE_MEDBOX, SGK_BOX},
    {7, MSG_SGRAPH_TYPE_N_DIST, SGK_CURVE}, {8, MSG_SGRAPH_TYPE_BROKEN, SGK_CURVE},
    {9, MSG_SGRAPH_TYPE_LINEAR, SGK_REG},   {10, MSG_SGRAPH_TYPE_MED_MED, SGK_REG},
    {11, MSG_SGRAPH_TYPE_QUAD, SGK_REG},    {12, MSG_SGRAPH_TYPE_CUBIC, SGK_REG},
    {13, MSG_SGRAPH_TYPE_QUART, SGK_REG},   {14, MSG_SGRAPH_TYPE_LOG, SGK_REG},
    {15, MSG_SGRAPH_TYPE_AE_BX, SGK_REG},   {16, MSG_SGRAPH_TYPE_POWER, SGK_REG},
    {17, MSG_SGRAPH_TYPE_SIN, SGK_CURVE},   {18, MSG_SGRAPH_TYPE_LOGISTIC, SGK_CURVE},
    {26, MSG_SGRAPH_TYPE_AB_X, SGK_REG},    {30, MSG_SGRAPH_TYPE_PIE, SGK_PIE},
    {31, MSG_SGRAPH_TYPE_BAR, SGK_BAR},
};
constexpr StatGraphTypeEntry kNone = {0, MSG_SGRAPH_TYPE_NONE, SGK_NONE};

// Each type's place in kTypes (-1: none), so a type is found without a walk.
constexpr int kTypeLimit = 32;
struct TypePlaces {
  int of[kTypeLimit];
};
constexpr TypePlaces type_places() {
  TypePlaces places{};
  // Place 0 is a real entry (type 1), so empty places need -1 and not the zero fill.
  for (int& p : places.of) p = -1;
  for (int k = 0; k < static_cast<int>(std::size(kTypes)); ++k)
    if (places.of[kTypes[k].type] < 0) places.of[kTypes[k].type] = k;
  return places;
}
constexpr TypePlaces kPlaces = type_places();

struct CodeType {
  uint32_t code;
  uint16_t type;
};
constexpr CodeType kCodes[] = {
    {4, 1},   {5, 2},   {6, 3},   {8, 4},   {9, 5},   {11, 7},  {12, 8},  {14, 9},  {15, 10}, {16, 11},
    {17, 12}, {18, 13}, {20, 14}, {21, 15}, {22, 16}, {23, 17}, {24, 18}, {60, 30}, {61, 31}, {67, 26},
};

constexpr uint16_t kBroken = 8;

bool xy(uint16_t t) { return t == 1 || t == 2; }
bool pie_or_bar(uint16_t t) { return t == 30 || t == 31; }
}  // namespace

const StatGraphTypeEntry& stat_graph_type(uint16_t type) {
  // The limit is tested first because the type comes from a stored word and may be far beyond the
  // array. Type 20 is inside the limit but has place -1 and gives kNone; type 26 has place 18.
  if (type >= kTypeLimit || kPlaces.of[type] < 0) return kNone;
  return kTypes[kPlaces.of[type]];
}

uint16_t stat_graph_type_of_code(uint32_t code) {
  for (const CodeType& c : kCodes)
    if (c.code == code) return c.type;
  return 0;
}

uint8_t stat_graph_link_after_type_change(uint8_t link, uint16_t from, uint16_t to) {
  if ((link & 0x0F) == 0) return link;
  const uint8_t mode = static_cast<uint8_t>(link >> 4);
  uint8_t next = mode;
  // Types 3, 4 and 8 have no YList row, so OnlyY falls back to mode 1: 0x31 going from type 1 to 4
  // becomes 0x11, while 0x21 keeps its mode. Pie and bar force mode 2, and leaving them for one of
  // the types named below gives mode 1 again.
  if (xy(from) && (to == 3 || to == 4 || to == kBroken) && mode == 3)
    next = 1;
  else if (xy(from) && pie_or_bar(to))
    next = 2;
  else if (pie_or_bar(from) && (xy(to) || to == 4 || to == kBroken))
    next = 1;
  return static_cast<uint8_t>((link & 0x0F) | next << 4);
}
