/*
 * Decides the colour and paint of each sector and draws its swatch. With Color Link on the colour
 * is read from a list's companion entry; otherwise it comes from two stores per graph slot, which
 * sgraph_pie_ensure_stores fills from the graph's record. That call has to come before
 * sgraph_pie_look if the stored looks are to be used, as a missing entry falls back to the record.
 */
#include "firmware/statgraph/pie/sgraph_pie_parts.h"

#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/pie/sgraph_pie.h"
#include "firmware/statgraph/pie/sgraph_pie_fill.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/storage/lists/lists.h"

namespace {
// The bases are three apart, so slots 0 to 2 get separate stores; slot 3's area store would be
// slot 0's paint store.
constexpr int kAreaStore = 62, kPaintStore = 65;
constexpr uint8_t kAutoArea = 2;
constexpr int32_t kRowPitch = 21, kSwatchTop = 5, kSwatchBottom = 15;
constexpr int32_t kSwatchLeft = 3, kSwatchRight = 12, kFrameRight = 13;
constexpr uint8_t kCurrentFile = 0;

uint8_t area_nibble(const uint8_t* ex) { return ex[kPieArea] >> 4; }
int paint_bit(const uint8_t* ex) { return ex[kPieStyle] & 1; }

// Default for entry i, called back by sgraph_ensure_dclist with the extended record as context.
// With the automatic bit set each sector takes its colour from the cycle, counted from 0;
// otherwise all share the area nibble.
uint8_t area_entry(uint32_t i, const void* context) {
  const auto* ex = static_cast<const uint8_t*>(context);
  return (ex[kPieStyle] & kAutoArea) ? sgraph_hist_cycle_colour(i - 1) : area_nibble(ex);
}
uint8_t paint_entry(uint32_t, const void* context) {
  return static_cast<uint8_t>(paint_bit(static_cast<const uint8_t*>(context)));
}
}  // namespace

uint8_t sgraph_pie_area_store(int slot) { return static_cast<uint8_t>(slot + kAreaStore); }
uint8_t sgraph_pie_paint_store(int slot) { return static_cast<uint8_t>(slot + kPaintStore); }

int sgraph_pie_ensure_stores(const uint8_t* extended, int slot, uint32_t n) {
  if (int c = sgraph_ensure_dclist(sgraph_pie_area_store(slot), n, area_entry, extended)) return c;
  return sgraph_ensure_dclist(sgraph_pie_paint_store(slot), n, paint_entry, extended);
}

// Sectors count from 1. Only the linked branch can fail, because an unreadable store entry is
// replaced by the record's value.
int sgraph_pie_look(const uint8_t* extended, int slot, uint32_t i, PieLook* look) {
  if (sgraph_link_on(extended)) {
    uint8_t c = 0;
    // A sheet graph linked in mode 2 keeps its colours with the list after the data.
    uint8_t list = static_cast<uint8_t>(sgraph_rec_word(extended, kPieData));
    if (extended[kPieSource] == 1 && sgraph_link_mode(extended) == kLinkOnlyX) ++list;
    if (var_list_companion_get(kCurrentFile, list, i, &c)) return kSgNoMemory;
    *look = {c, kPiePaintLighter};
    return 0;
  }
  uint8_t area = 0, paint = 0;
  if (var_dclist_get(sgraph_pie_area_store(slot), i, &area)) area = area_nibble(extended);
  if (var_dclist_get(sgraph_pie_paint_store(slot), i, &paint)) paint = static_cast<uint8_t>(paint_bit(extended));
  *look = {area, paint ? kPiePaintLighter : kPiePaintNormal};
  return 0;
}

// The style byte holds three settings: the border colour in the high nibble, the automatic area
// bit (2) and the paint bit (1). A byte of 0x13 means border 1, automatic colours and the lighter
// paint.
uint8_t sgraph_pie_border(const uint8_t* extended) { return extended[kPieStyle] >> 4; }
bool sgraph_pie_clear(const uint8_t* extended) { return (extended[kPieClear] & 0x0F) != 0; }

// k counts screen rows from 0, not sectors: k = 2 covers pixel rows 47 to 57.
void sgraph_pie_swatch(uint32_t k, const PieLook& look, const uint8_t* extended, bool framed, GraphScreen* screen) {
  const auto top = static_cast<int32_t>(kRowPitch * k + kSwatchTop),
             bottom = static_cast<int32_t>(kRowPitch * k + kSwatchBottom);
  for (int32_t r = top; r <= bottom; ++r)
    sgraph_pie_span(kSwatchLeft, kSwatchRight, r, look.colour, look.paint, screen);
  // The frame follows the fill because its top, bottom and left lines lie on filled pixels; only
  // the right line, at column 13, is outside.
  if (!framed || sgraph_pie_clear(extended)) return;
  const uint8_t b = sgraph_pie_border(extended);
  sgraph_draw_line(screen, kSwatchLeft, top, kFrameRight, top, b);
  sgraph_draw_line(screen, kSwatchLeft, bottom, kFrameRight, bottom, b);
  sgraph_draw_line(screen, kSwatchLeft, top, kSwatchLeft, bottom, b);
  sgraph_draw_line(screen, kFrameRight, top, kFrameRight, bottom, b);
}

int sgraph_pie_percent(uint32_t i, BcdReal* out) { return sgraph_read_real(kStatListFileStat, kPieList, i, out); }
