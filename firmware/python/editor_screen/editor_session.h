#pragma once
// The state the editor's files share while a script is open: the view,
// the search text, what was saved on entry, and one pass of drawing.
#include <cstdint>

#include "firmware/python/editor/pyedit.h"
#include "firmware/python/editor_dialogs/editor_dialogs.h"

extern PyeditState g_pyedit_state;
extern char g_pyedit_search[kPyeditSearchSize];

// Work area white, scroll bar, title and text (with a selection in clip mode).
void pyedit_draw_screen(const PyeditState& st, const PyeditCursor* selection);
// Drops the search text and the search-next menu it shows.
void pyedit_end_search();
