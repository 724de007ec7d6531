#pragma once
// The boxes that ask for a picture's number: the picture-memory number and
// the fade slider of background pictures with its direct entry. Their
// numbers are read with the edit line.
#include <cstdint>

// 1..20, or 0 when the user leaves with EXIT or QUIT.
int popup_picture_number();

// Lets the user set a fade percentage 0..100: -12 changed (redraw and call
// again), 0 done (EXE, or at once outside full colour), -2 left or a
// percentage outside 0..100.
int popup_fade_slider(int32_t* percent);
void popup_fade_slider_draw(int32_t percent);
// Direct entry from a typed digit: the new percentage (old on EXIT).
int popup_fade_number(int32_t old, uint32_t first_digit);
