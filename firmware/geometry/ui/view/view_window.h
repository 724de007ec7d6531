#pragma once
// The holder of the Geometry drawing: the document's graph (the world
// window with its tick steps and axes flags), the drawing view that maps it
// onto the pixel rectangle of the work area, and that rectangle. Setting a
// window keeps one unit equally long on both axes and refuses a window the
// stored form could not hold; the editor state owns one holder.
#include <cstdint>

#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/kernel/cp_rect.h"
#include "firmware/geometry/numerics/memory/geo_heap.h"
#include "firmware/number/stored/bcd_real.h"

class SimpleGeometryView;

struct view_window : GeoHeapObject {
  SimpleGeometryView* view = nullptr;  // the graph (owned): x and y ranges, steps, display flags
  GeoDrawContext* context = nullptr;   // the drawing view (owned); null when memory ran out
  uint32_t axes_mode = 0;              // the document's axes-and-grid setting: 0, 1 or 2
  uint32_t reserved = 0;
  BcdWork zero{};
  BcdWork one{};
  uint32_t flag = 1;
  // Set when the pixel rectangle changed size; the next repaint refits the
  // view and clears it.
  uint8_t resized = 1;
  CPRect area{};  // the drawing area in work-area pixels, inclusive
  // The document's own window and the window shown for it. Showing a
  // window rounds its last digits; while the view still shows that window,
  // the document is saved with its own numbers.
  NumRect document_window{};
  NumRect shown_for_document{};
  bool showing_document = false;
};

// The drawing area of a new editor state: the whole work area.
constexpr CPRect kGeoFullArea = {0, 0, 383, 191};
// The bottom of the drawing area while the bottom bar is shown.
constexpr int32_t kGeoBarAreaBottom = 163;

// Fills a new holder for the area: no graph yet, a drawing view on the
// default window (-7.64..7.68 x -3.80..3.84), axes mode 0, resized 1.
void view_window_create(view_window* w, const CPRect& area);
// Deletes the drawing view and the graph.
void view_window_release(view_window* w);
// A new pixel rectangle: resized := 1 when its width or height (as 16-bit
// values) differs from the drawing view's; the drawing view rebuilt for it
// on its present world rectangle, the work area cleared to white and the
// graph refitted.
void view_window_set_area(view_window* w, const CPRect& area);
// Axes mode 0 clears display bits 0x01, 0x02 and 0x10; 1 sets 0x01 and
// clears 0x02 and 0x10; 2 sets 0x01 and 0x10 and clears 0x02; any other
// value changes nothing.
void view_window_apply_axes_mode(view_window* w);
// A new world window (left, right, top, bottom): its finite numbers tidied,
// the y range scaled about its centre to the drawing view's aspect, and the
// requested window checked in its stored form (geo_check_window). A refused
// window leaves the previous one in force; with show_error the refusal's
// code is shown in the error box. The graph is refitted in every case.
void view_window_set(view_window* w, const NumRect& window, int32_t show_error);
// view_window_set for the document's stored window (with the error box),
// its edges through geo_rect_round_off_edges first; the stored window and
// the window shown for it (the previous one when refused) are remembered.
void view_window_show_document(view_window* w, const NumRect& window);
// The window a document is saved with: its own stored window while the view
// still shows the window shown for it, else the window the view shows.
NumRect view_window_document_window(const view_window* w);
// 0 when view_window_set would take the window, else the code it would
// refuse it with.
uint16_t view_window_refusal(const NumRect& window);

// The three numbers a document stores for a window: x minimum, x maximum
// and the y centre ((top + bottom) / 2, tidied; 0 below 1E-10 or below
// 1E-10 times the width x maximum - x minimum). A value that
// is not a finite number is stored as an error value, which no check passes.
void geo_view_window_record(const NumRect& window, BcdReal out[3]);
// Whether a stored window record can be shown: 0, or 28 (Range ERROR) when
// x maximum is not above x minimum, the width (to 4 digits) lies outside
// 0.0001..2000000, or a nonzero y centre's decimal exponent is more than 9
// from that of either x end.
uint16_t geo_check_window(const BcdReal record[3]);
