#pragma once
// The condition records of the five graph slots: StatGraphCond (seven
// little-endian words) and StatGraphCondEx (84 bytes), with the graph types
// and their names. Slot 0 is the regression graph, 1-3 StatGraph1-3 (Plot1-3
// in Picture Plot), 4 the graph functions drawn with them.
#include <cstdint>

constexpr int kStatGraphSlotCount = 5;
constexpr int kCondSize = 14;
constexpr int kCondExSize = 84;

// Byte offsets of StatGraphCond's words.
enum CondWord : int {
  kCondDraw = 0,  // 1 drawn, anything else not
  kCondType = 2,
  kCondXList = 4,
  kCondYList = 6,  // 0 none
  kCondFreq = 8,   // 0 every frequency 1
  kCondMark = 10,
  kCondSpare = 12,
};

// Byte offsets in StatGraphCondEx.
enum CondExField : int {
  kCondExSource = 0,        // 0 lists, other the spreadsheet
  kCondExBarDirection = 1,  // 0 vertical
  kCondExBarData1 = 2,      // words: Data1, Data2, Data3 (0 none)
  kCondExBarData2 = 4,
  kCondExBarData3 = 6,
  kCondExPieList = 8,
  kCondExPieDisplay = 10,
  kCondExPieTarget = 12,
  kCondExGraphColour = 17,
  kCondExBoxColours = 18,      // low box, high whisker
  kCondExOutlierColours = 19,  // low outlier, high inside
  kCondExPieStyle = 22,
};

enum StatGraphType : uint16_t {
  kSgNone = 0,
  kSgScatter = 1,
  kSgXyLine = 2,
  kSgNpPlot = 3,
  kSgHist = 4,
  kSgMedBox = 5,
  kSgMedBoxOutliers = 6,
  kSgNDist = 7,
  kSgBroken = 8,
  kSgSin = 17,
  kSgLogistic = 18,
  kSgPie = 30,
  kSgBar = 31,
};

inline uint16_t sgraph_rec_word(const uint8_t* record, int offset) {
  return static_cast<uint16_t>(record[offset] | record[offset + 1] << 8);
}
inline const uint8_t* sgraph_cond_of(const uint8_t* records, int slot) { return records + kCondSize * slot; }
inline const uint8_t* sgraph_condex_of(const uint8_t* extended, int slot) {
  return extended ? extended + kCondExSize * slot : nullptr;
}
// A record's graph type, and whether it is drawn (draw word 1).
inline uint16_t sgraph_cond_type(const uint8_t* cond) { return sgraph_rec_word(cond, kCondType); }
inline bool sgraph_cond_drawn(const uint8_t* cond) { return sgraph_rec_word(cond, kCondDraw) == 1; }
// The same for a slot of the records.
inline uint16_t sgraph_slot_type(const uint8_t* records, int slot) {
  return sgraph_cond_type(sgraph_cond_of(records, slot));
}
inline bool sgraph_slot_drawn(const uint8_t* records, int slot) {
  return sgraph_cond_drawn(sgraph_cond_of(records, slot));
}

// One row of the type table: the message that names the type and the group
// the settings screen keeps beside it.
struct StatGraphTypeInfo {
  uint16_t code, message, group;
};
// The named types, in code order; nullptr for another code.
const StatGraphTypeInfo* sgraph_type_info(uint16_t type);
// 1 for the types a stored record may hold (others read as Scatter).
int sgraph_type_accepted(uint16_t type);
// 1 for the regression kinds 9-18, 25 and 26.
int sgraph_type_is_regression(uint16_t type);
