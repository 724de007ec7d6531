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

struct StatGraphTypeEntry {
  uint16_t type;
  int32_t name;  // message number
  StatGraphKind kind;
};
// The type's entry; a type not in the table reads as None (kind 0).
const StatGraphTypeEntry& stat_graph_type(uint16_t type);
// The type a menu code chooses, or 0 when the code chooses none.
uint16_t stat_graph_type_of_code(uint32_t code);

// The Color Link byte of an extension record: low half 1 linked, high half
// the link mode (1 X&Y or X&Freq, 2 OnlyX, 3 OnlyY).
constexpr int kStatLinkByte = 16;
// The link byte after the graph changes from type `from` to `to`: a linked
// graph's mode follows the new type, an unlinked byte stays.
uint8_t stat_graph_link_after_type_change(uint8_t link, uint16_t from, uint16_t to);

// The 16-bit words of a graph's 14-byte block and of its 84-byte extension
// record, little-endian as stored.
enum StatBlockWord : int {
  kBlockDraw = 0,
  kBlockType = 2,
  kBlockXList = 4,
  kBlockYList = 6,
  kBlockFreq = 8,
  kBlockMark = 10
};
enum StatExtField : int {
  kExtStick = 1,  // one byte: 0 Length, 1 Horiz
  kExtBarData1 = 2,
  kExtBarData2 = 4,
  kExtBarData3 = 6,
  kExtPieData = 8,
  kExtPieDisplay = 10,
  kExtPieStore = 12,
};
inline uint16_t stat_word(const uint8_t* record, int offset) {
  return static_cast<uint16_t>(record[offset] | record[offset + 1] << 8);
}
inline void stat_set_word(uint8_t* record, int offset, uint16_t v) {
  record[offset] = static_cast<uint8_t>(v);
  record[offset + 1] = static_cast<uint8_t>(v >> 8);
}
// A graph's Color Link byte says linked in its low half.
inline bool stat_graph_linked(const uint8_t* ext) { return (ext[kStatLinkByte] & 0x0F) != 0; }

// Four-bit halves of an extension-record byte: half 0 low, 1 high.
inline uint8_t stat_nibble(const uint8_t* record, int byte, int half) {
  return static_cast<uint8_t>(half ? record[byte] >> 4 : record[byte] & 0x0F);
}
inline void stat_set_nibble(uint8_t* record, int byte, int half, uint8_t v) {
  const uint8_t keep = half ? 0x0F : 0xF0;
  record[byte] = static_cast<uint8_t>((record[byte] & keep) | (half ? (v & 0x0F) << 4 : v & 0x0F));
}
