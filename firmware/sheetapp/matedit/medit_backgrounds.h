#pragma once
// The two background pictures of the matrix editor's list (0 the matrix
// list, 1 the vector list): 384 x 168, RGB565, compressed. Made at build
// time by tools/picture-art/make_medit_backgrounds.py.
#include "firmware/picture/pict.h"

extern const PictImage kMeditBackgrounds[2];
