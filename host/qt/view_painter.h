#pragma once
// The screen painter the view uses: the host core's, or until that is in
// the tree a small stand-in with the same calls (no blinking cursor).
#if __has_include("host/core/screen_painter.h")
#include "host/core/screen_painter.h"
#else
#include "host/qt/screen_painter_standin.h"
#endif
