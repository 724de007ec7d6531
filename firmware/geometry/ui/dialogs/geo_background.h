#pragma once
// The background picture of the Geometry view: read from the document's
// path into a buffer of the firmware heap and installed in the view; the
// fade the view shows it with.
#include <cstdint>

// The fade percent the picture is installed with (the view's fade value's
// 32-bit mirror).
extern uint32_t g_geo_background_fade;
// The fade (0..100) into the mirror and the view's fade value; the next
// repaint shows it.
void geo_background_set_fade(uint32_t percent);
// The picture's buffer, or null; it belongs to the heap generation it was
// taken in and is forgotten when the heap has been emptied since.
uint8_t* geo_background_buffer();
