#pragma once
// The frame of the Geometry screen: the bottom bar under the drawing (the
// current tool or measurement, its value and two icons), the switch that
// makes room for it, and the exit sequence by which every Geometry
// sub-screen gives the screen back to the drawing. Firmware thread only.
#include <cstdint>

// Nonzero while the bottom bar is shown: the bar is drawn only then, and
// the view shows its background picture 14 rows higher.
extern uint32_t geo_bar_shown;

// Draws the bar from the current tool, selection and document when
// geo_bar_shown is set; otherwise nothing.
void geo_draw_bottom_bar();
// The drawing area's bottom: 163 (on nonzero) to leave the bar its rows, or
// 191; the view is rebuilt for the new size and the work area cleared.
void geo_view_set_bar(uint32_t on);
// The drawing painted again over its area (the drag words cleared), without
// the bar: what a dialog or the file browser left there gives way.
void geo_view_repaint();
// Gives the screen back to the drawing: the background picture's colour
// request, the busy frame, the pending list and every object drawn again,
// the bottom bar (under the editor's guard), and a whole-screen repaint
// when geo_host_repaint is set.
void geo_screen_restore();
