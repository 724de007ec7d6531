#pragma once
// What every statistical plotter shares: the slot's work lists, the fields
// of the extended record they read, the mark codes, the colour lists by
// type and slot with their automatic cycles, the clamped conversions, and
// the error box shown when a colour list cannot be made.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "registry/error_codes.h"

struct GraphScreen;

constexpr int kSgBreak = ERR_BREAK;
constexpr int kSgNegative = ERR_MATH;  // a negative frequency in the point data
constexpr int kSgNoMemory = ERR_MEMORY;
constexpr int kSgDomain = 16;
constexpr int kSgRange = 28;
constexpr int kSgNoData = 77;
constexpr int kSgComplex = 25;
constexpr int kSgCondition = 30;
constexpr int kSgInvalidSetting = 69;

// Plot modes of the marks.
constexpr uint8_t kMarkModeScatter = 32;
constexpr uint8_t kMarkModeBroken = 64;
// The mark of a point whose colours disagree.
constexpr int kMarkMixed = 3;

// STAT(10s + k).
inline uint8_t sgraph_stat(int slot, int k) { return static_cast<uint8_t>(10 * slot + k); }

// Extended-record fields.
constexpr int kCondExLink = 16;  // low 4 bits on/off, high 4 bits the link mode
constexpr uint8_t kLinkBoth = 1, kLinkOnlyX = 2, kLinkOnlyY = 3;
constexpr uint8_t kAutoColourBit = 0x20;  // of byte 17
inline bool sgraph_link_on(const uint8_t* ex) { return ex && (ex[kCondExLink] & 0x0F) == 1; }
inline uint8_t sgraph_link_mode(const uint8_t* ex) { return ex ? ex[kCondExLink] >> 4 : 0; }
inline uint8_t sgraph_graph_colour(const uint8_t* ex) { return ex ? ex[kCondExGraphColour] & 0x0F : 0; }
inline bool sgraph_auto_colours(const uint8_t* ex) { return ex && (ex[kCondExGraphColour] & kAutoColourBit); }

// The condition record's lists.
struct SgraphLists {
  uint8_t x, y, freq;
};
SgraphLists sgraph_lists_of(const uint8_t* cond);

// Mark Type 0, 1, 2 as the graph layer's mark codes 0, 4, 2.
int sgraph_mark_code(uint16_t mark_type);

// The colour lists by graph and slot.
enum SgraphColourList : int {
  kClScatter,
  kClXyLine,
  kClNpPlot,
  kClBroken,
  kClHistArea,
  kClHistPattern,
  kClHistBorder,
  kClHistNoBorder,
};
uint8_t sgraph_dclist_number(SgraphColourList list, int slot);

// The automatic colour cycles: points and broken lines, and histograms.
constexpr int kPointCycleLength = 5;
constexpr int kHistCycleLength = 6;
uint8_t sgraph_point_cycle_colour(uint32_t position);
uint8_t sgraph_hist_cycle_colour(uint32_t position);

// The wide conversions with an outside value clamped to the wide range's
// nearest end; the conversion's flag word (0 inside).
uint16_t sgraph_x_to_col_clamped(GraphScreen* screen, const BcdReal* x, int32_t* column);
uint16_t sgraph_y_to_row_clamped(GraphScreen* screen, const BcdReal* y, int32_t* row);

// Element `index` of list (code, number) as a real: 0, 4 unreadable, 25
// complex.
int sgraph_read_real(uint8_t code, uint8_t number, uint32_t index, BcdReal* out);
// Stores a real as element `index` (the list grows by one at its end).
int sgraph_store_real(uint8_t code, uint8_t number, uint32_t index, const BcdReal& value);

// An error in the error box; the stack's own error (95) goes to the
// stack guard's notice instead.
void sgraph_report_error(int code);
// The error box for a colour list or companion that could not be made
// (creation code 48: Memory ERROR 4; any other: 22); answers that code.
int sgraph_report_colour_failure(int creation_code);
// The companion of list (code, number), made with one entry per element
// when absent: 0 or the creation's code.
int sgraph_ensure_companion(uint8_t code, uint8_t number);
// 1 when the companion exists, 0 when not; -code for a failed lookup.
int sgraph_companion_exists(uint8_t code, uint8_t number);
// DCLIST(number) made with n entries and filled by `entry` (1..n) when
// absent: 0 or the error box's code.
int sgraph_ensure_dclist(uint8_t number, uint32_t n, uint8_t (*entry)(uint32_t i, const void* context),
                         const void* context);

// The common colour of a run of entries: the first value while all agree.
struct SgraphCommonColour {
  bool any = false, mixed = false;
  uint8_t colour = 0;
  void take(uint8_t c);
  void fail() { mixed = true, colour = 0; }
};
