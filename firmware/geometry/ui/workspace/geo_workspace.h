#pragma once
// The Geometry workspace: the document, the editor state and its view made
// from the "@GEOM" item named by geo_item_name, saved after every command
// that changes the document, and torn down again. Firmware thread only.
#include <cstdint>

// The drawing area the editor state's view covers.
constexpr int32_t kGeoDrawingRight = 383;
constexpr int32_t kGeoDrawingBottom = 191;

// Old editor state and document freed, a new document made current and a
// new editor state that loads the item geo_item_name into it. A failed
// allocation leaves the pointer null.
void geo_workspace_open();
// The status line cleared and the editor's pending work cancelled, the
// document saved (a refused or failed save is not reported), then both
// freed and their pointers cleared.
void geo_workspace_close();
// Saves the document as geo_item_name of "@GEOM". A refusal because the
// item's last load failed shows the error box with the load's code; any
// other failure the error box 4. The document stays as it is either way.
void geo_commit();
// The status-line title and the five status icon records cleared; the
// status bar marked dirty.
void geo_status_clear();
// geo_redraw of the current editor state; nothing without one.
void geo_workspace_redraw();
// The bottom bar taken away (the drawing area at full height), a redraw,
// and the whole screen repainted by the host when geo_host_repaint is set.
void geo_workspace_full_view();
// The pick filter of the document (which kinds the next pick may take);
// nothing without a document.
void geo_set_pick_filter(uint32_t mask);
// The key loop hands every key here first. Key 31 (the animation timer's)
// is taken: while playback runs and a tick is pending, the animations step
// once, the figure is recomputed and redrawn, and after the last step
// playback stops; a stale 31 is dropped. Any other key: false, untouched.
bool geo_workspace_tick_key(uint32_t key);
