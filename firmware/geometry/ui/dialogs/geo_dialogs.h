#pragma once
// The Geometry dialogs of the Option, Transform and Properties menus: the
// text dialog, the translation dialog, Store Picture and Fade I/O, and the
// reload of the document's background picture. Each works on geo_document
// and geo_editor. Firmware thread only.
#include <cstdint>

// A typed text placed as an annotation at the cursor; 1.
int32_t geo_text_dialog();
// The selection translated by a typed vector (|x| + |y| below 1E6); 1.
int32_t geo_translation_dialog();
// The Geometry screen written as a picture file; 1.
int32_t geo_store_picture();
// The fade of the background picture; 1.
int32_t geo_fade_dialog();
// The background picture loaded again (refit nonzero: the view refitted):
// 1 loaded, 0 none or failed (a failure has been reported). May rebuild the
// whole workspace from "@GEOM": every pointer into the document or the
// editor held across it is stale.
int32_t geo_background_reload(int32_t refit);
