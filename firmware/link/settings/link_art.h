#pragma once
// The backgrounds of the three link selection screens: 384 x 168 RGB565,
// compressed picture records built from data/art/link.
#include "firmware/picture/pict.h"

extern const PictImage kLinkCableBackground;
extern const PictImage kLinkWakeupBackground;
extern const PictImage kLinkCaptureBackground;
