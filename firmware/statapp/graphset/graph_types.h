#pragma once
// The statistical graph types as the SET screen knows them: each type's
// name message and kind (the kind decides the rows), the menu codes that
// choose a type, and how the Color Link mode follows a change of type.
#include <cstdint>

enum StatGraphKind : int {
  SGK_NONE = 0,   // a type without rows of its own: XList only
  SGK_XY = 1,     // Scatter, xyLine
  SGK_NPP = 2,    // NPPlot
  SGK_CURVE = 3,  // N-Dist, Broken, Sin, Logistic
  SGK_REG = 4,    // the regression lines
  SGK_BOX = 5,    // MedBox without and with outliers
  SGK_PIE = 6,
  SGK_BAR = 7,
  SGK_HIST = 8,
};

struct StatGraphType {
  uint16_t type;
  int32_t name;  // message number
  StatGraphKind kind;
};
// The type's entry; a type not in the table reads as None (kind 0).
const StatGraphType& stat_graph_type(uint16_t type);
// The rows the SET screen shows for a type (title and Graph Type included).
int stat_graph_row_count(uint16_t type);
// The type a menu code chooses, or 0 when the code chooses none.
uint16_t stat_graph_type_of_code(uint32_t code);

// The Color Link byte of an extension record: low half 1 linked, high half
// the link mode (1 X&Y or X&Freq, 2 OnlyX, 3 OnlyY).
constexpr int kStatLinkByte = 16;
// The link byte after the graph changes from type `from` to `to`: a linked
// graph's mode follows the new type, an unlinked byte stays.
uint8_t stat_graph_link_after_type_change(uint8_t link, uint16_t from, uint16_t to);

// Four-bit halves of an extension-record byte: half 0 low, 1 high.
inline uint8_t stat_nibble(const uint8_t* record, int byte, int half) {
  return static_cast<uint8_t>(half ? record[byte] >> 4 : record[byte] & 0x0F);
}
inline void stat_set_nibble(uint8_t* record, int byte, int half, uint8_t v) {
  const uint8_t keep = half ? 0x0F : 0xF0;
  record[byte] = static_cast<uint8_t>((record[byte] & keep) | (half ? (v & 0x0F) << 4 : v & 0x0F));
}
