#pragma once
// The points the user keeps on a graph ("[EXE]:Show coordinates"): stored
// as 60-byte records of "COORDVAL", shown as red markers with a value label
// placed where it hides the fewest drawn pixels, and drawn again on every
// refresh. Positions are work-area columns and rows. Firmware thread only.
#include <cstdint>

#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/graph/trace/trace_record.h"
#include "firmware/number/stored/bcd_real.h"

// One kept point: X, Y, r and the parameter (T or theta) as BcdReal, u32
// flags (bit 0 shown), the display kind, the marker kind (1 solid, 0
// hollow), two zero bytes, u32 the label place (candidate 0-5).
enum KeptPointField : uint32_t {
  KEPT_X = 0,
  KEPT_Y = 12,
  KEPT_R = 24,
  KEPT_PARAM = 36,
  KEPT_FLAGS = 48,
  KEPT_KIND = 52,
  KEPT_MARKER = 53,
  KEPT_PLACE = 56,
};

// The marker: 9 x 9 palette indexes centred on the point, 15 transparent.
constexpr int kMarkerSize = 9;
constexpr int kMarkerCells = kMarkerSize * kMarkerSize;
extern const uint8_t kMarkerSolid[kMarkerCells];
extern const uint8_t kMarkerHollow[kMarkerCells];

// The pixels under the newest marker and where it stands: the screen's
// RGB565 (0 off the screen) and a layer's nibbles (255 off the layer).
struct KeptMarkerSave {
  int32_t x, y;
  uint8_t shown;
  uint8_t has_layer;
  uint16_t screen[kMarkerCells];
  uint8_t layer[kMarkerCells];
};
extern KeptMarkerSave g_kept_marker;

// Saves the screen pixels under a marker at (x, y) and marks it shown.
void gscr_save_under_marker(int32_t x, int32_t y);
// Saves a layer's nibbles under a marker at (x, y) (null: none saved).
void gscr_layer_under_marker(const uint8_t* layer, int32_t x, int32_t y);
// Writes the saved screen pixels back inside the graph area; clears the mark.
void gscr_restore_under_marker();
// Marker kind 1 (solid) or 0 (hollow) centred at (x, y), into the layer or
// onto the screen (null).
void gscr_draw_marker(uint8_t* target, int32_t x, int32_t y, int kind);

// "(X,Y)" with both values in six characters: nonzero when built; a value
// that prints as "ERROR" gives no label. text holds 64 bytes.
int gsolv_point_label_text(const BcdReal* x, const BcdReal* y, char* text);
// The pixels of a layer in the 10-row box of width w at (x, y) that are
// not empty; kLabelForbidden for a box that leaves the area (columns 3-381,
// 3-189 on a half-width graph; rows 3-189).
constexpr int kLabelForbidden = 0x12000;
int gscr_label_cost(const uint8_t* layer, int32_t x, int32_t y, int w, const GraphScreen* screen);
// The label of a point at (x, y): with keep_place at the record's stored
// place, otherwise at the cheapest of six places around the point, which
// is then stored in the record. Returns the candidate drawn at.
int gsolv_place_label(const GraphScreen* screen, int32_t x, int32_t y, uint8_t* record, const char* text,
                      int keep_place);
// 1 solid, 0 hollow (a strict inequality). For INTSECT with another graph
// (other >= 0) by SETUP byte 93: intersection drawing hollow when either
// is strict, union drawing solid when either is not.
int gscr_point_marker_kind(const GraphScreen* screen, int entry, int other, uint32_t command);
// Keeps the traced point at pos (nothing when it lies off the area): its
// marker drawn once over saved pixels, its label placed, its record
// appended. 0, or 4 after the "Memory ERROR" box.
int gsolv_keep_point(GraphScreen* screen, const GscrTraceRecord* record, const GraphCursor* pos, int entry);
// The label of the point under the trace cursor at (x + 9, y + 2).
void gsolv_redraw_point_label(const GraphScreen* screen, const GscrTraceRecord* record, const GraphCursor* pos);
// After a refresh: the markers (and guide lines) of every shown record
// inside the area; then their labels at the places stored.
void gsolv_redraw_kept_points(GraphScreen* screen);
void gsolv_redraw_kept_points_labels(GraphScreen* screen);
