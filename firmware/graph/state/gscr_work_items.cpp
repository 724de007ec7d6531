// The small work items of the graph screen: the mode code, the last two
// Plot points, the pending box zoom, the coordinate stack and the point-list
// headers of a drawing run.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/state/gscr_state.h"
#include "registry/error_codes.h"

namespace {
// The item is four bytes long, but only byte 0 carries the mode.
constexpr uint32_t kGrpmodeSize = 4;
// The state byte follows the two 8-byte points: current at 0, previous at 8.
constexpr uint32_t kPlotStateAt = 16;
const char kGrpmode[] = "GRPMODE", kPlot[] = "PLOT", kBoxZoom[] = "BOXZOOM", kCoordval[] = "COORDVAL";

int store(const char* name, const void* data, uint32_t size) {
  return gitem_store(kGraphWorkFolder, name, kGraphTypeWork, data, size);
}
std::string grppnt_name(int i) { return "GRPPNT" + std::to_string(i); }
}  // namespace

int gscr_grpmode_write(uint8_t mode) {
  // The mode is passed both as byte 0 of a full record and as a one-byte patch at offset 0.
  const uint8_t record[kGrpmodeSize] = {mode, 0, 0, 0};
  return gitem_patch(kGraphWorkFolder, kGrpmode, kGraphTypeWork, kGrpmodeSize, record, 0, &mode, 1);
}
// A missing item and a stored mode 0 both read as 0.
uint8_t gscr_grpmode_read() {
  const uint8_t* item = gitem_data(kGraphWorkFolder, kGrpmode, kGrpmodeSize);
  return item ? item[0] : 0;
}
void gscr_grpmode_delete() { gitem_delete(kGraphWorkFolder, kGrpmode); }

// Pushing A, B, C gives A alone (state 1), then B with A behind it (state 2), then C with B; A is
// lost and the state stays 2.
int gscr_plot_push(const uint8_t* point) {
  uint8_t record[kGscrPlotSize] = {};
  if (const uint8_t* item = gitem_data(kGraphWorkFolder, kPlot, kGscrPlotSize)) {
    std::memcpy(record, item, kGscrPlotSize);
    // The old current point has to move to the previous slot before the new point overwrites bytes
    // 0 to 7.
    std::memcpy(record + 8, item, 8);
    if (record[kPlotStateAt] == 1) record[kPlotStateAt] = 2;
  } else {
    record[kPlotStateAt] = 1;
  }
  std::memcpy(record, point, 8);
  return store(kPlot, record, kGscrPlotSize);
}

// Steps back one point at most: from state 2 the previous point becomes current with state 1, and
// a further undo deletes the item.
int gscr_plot_undo() {
  uint8_t* item = gitem_data(kGraphWorkFolder, kPlot, kGscrPlotSize);
  if (!item) return ERR_MEMORY;
  if (item[kPlotStateAt] != 2) {
    gscr_plot_delete();
    return 0;
  }
  uint8_t record[kGscrPlotSize];
  std::memcpy(record, item + 8, 8);
  // The emptied previous slot is filled with 0xFF, whereas a first push leaves it zero; the state
  // byte tells whether it holds a point.
  std::memset(record + 8, 0xFF, 8);
  std::memcpy(record + 16, item + 16, 4);
  record[kPlotStateAt] = 1;
  return store(kPlot, record, kGscrPlotSize);
}

// When this returns 0, out is left untouched.
int gscr_plot_read(uint8_t* out) {
  const uint8_t* item = gitem_data(kGraphWorkFolder, kPlot, kGscrPlotSize);
  if (!item) return 0;
  std::memcpy(out, item, 16);
  return item[kPlotStateAt];
}
void gscr_plot_delete() { gitem_delete(kGraphWorkFolder, kPlot); }

int gscr_boxzoom_write(const uint8_t* data) { return store(kBoxZoom, data, kGscrBoxZoomSize); }
int gscr_boxzoom_read(uint8_t* out) {
  const uint8_t* item = gitem_data(kGraphWorkFolder, kBoxZoom, kGscrBoxZoomSize);
  if (!item) return ERR_MEMORY;
  std::memcpy(out, item, kGscrBoxZoomSize);
  return 0;
}
void gscr_boxzoom_delete() { gitem_delete(kGraphWorkFolder, kBoxZoom); }

// Integer division ignores an incomplete last record: 130 bytes count as 2.
int gscr_coordval_count() {
  uint32_t size = 0;
  return gitem_data(kGraphWorkFolder, kCoordval, 0, &size) ? static_cast<int>(size / kGscrCoordRecord) : 0;
}

// The newest record goes at the end. With two records stored, kept is 120, the new item has 180
// bytes and its mark lies at 168.
int gscr_coordval_push(const uint8_t* record) {
  const uint32_t kept = static_cast<uint32_t>(gscr_coordval_count()) * kGscrCoordRecord;
  std::vector<uint8_t> bytes(kept + kGscrCoordRecord);
  if (kept) std::memcpy(bytes.data(), gitem_data(kGraphWorkFolder, kCoordval, 0), kept);
  std::memcpy(bytes.data() + kept, record, kGscrCoordRecord);
  const uint32_t one = 1;
  // The mark replaces whatever the caller had in bytes 48 to 51 of the record.
  std::memcpy(bytes.data() + kept + kGscrCoordMarkAt, &one, 4);
  return store(kCoordval, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void gscr_coordval_pop() {
  const int count = gscr_coordval_count();
  // Popping the last record deletes the item, so an empty stack is a missing item and not one of
  // zero length.
  if (count <= 1) {
    gscr_coordval_delete();
    return;
  }
  const uint32_t kept = static_cast<uint32_t>(count - 1) * kGscrCoordRecord;
  const uint8_t* item = gitem_data(kGraphWorkFolder, kCoordval, 0);
  std::vector<uint8_t> bytes(item, item + kept);
  store(kCoordval, bytes.data(), kept);
}
void gscr_coordval_delete() { gitem_delete(kGraphWorkFolder, kCoordval); }

// i counts from 0 but the names count from 1: 0 writes "GRPPNT1" and 29 writes "GRPPNT30".
int gscr_grppnt_write(int i, const uint8_t* data) {
  if (i < 0 || i >= kGscrProgramGraphs) return ERR_RANGE;
  return store(grppnt_name(i + 1).c_str(), data, kGscrGrppntSize);
}
void gscr_grppnt_delete_all() {
  for (int i = 1; i <= kGscrProgramGraphs; ++i) gitem_delete(kGraphWorkFolder, grppnt_name(i).c_str());
}

void gscr_comobcd_delete() { gitem_delete(kGraphWorkFolder, "COMOBCD"); }
void gscr_tangent_delete() { gitem_delete(kGraphWorkFolder, "TANGENT"); }
void gscr_comclr_delete() { gitem_delete(kGraphWorkFolder, "COMCLR"); }
