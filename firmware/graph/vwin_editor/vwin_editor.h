#pragma once
// The V-Window screen: the ten values of a view window edited in place,
// the presets INITIAL, TRIG and STD, SQUARE, the six V-Window memories, the
// window stored with the background picture and the switch between the
// left and right windows of a split graph; and the zoom factor dialog.
// Screens: 0 the full window, 1 the left window, 2 the right window
// ("VWINR"), 17 the window of the dual-screen graph.
#include <cstdint>

#include "firmware/storage/fls/fls.h"

// Result flags of one editor run.
enum VwinEditorFlag : int {
  VWED_UNCHANGED = 1,  // no preset, recall, SQUARE, picture or stored value
  VWED_SWITCH = 2,     // switch the window
  VWED_TO_LEFT = 4,    // with VWED_SWITCH: to the left window
};

// 0 when a run changed the window (the graph screen's state items were then
// discarded), 1 otherwise.
int vwin_editor_open(int screen);
// The list editor's name for the same screen.
int popup_vwin_memory(int screen);
int vwin_editor(int screen);
// The six visible rows from value row `top` (1..5), `current` (1..10)
// highlighted.
void vwin_editor_rows(int top, int current, int screen);
// The same rows of the window record `window` (kViewWindowSize bytes).
void vwin_editor_rows_of(const uint8_t* window, int top, int current, int screen);
// Edits value row `current`; 1 when a value was stored (then the window
// record is read again and VWED_UNCHANGED cleared in *flags).
int vwin_edit_value(int screen, int start, uint32_t key, int top, int current, uint8_t* window, int* flags);
// The memory popups: 1 when the window was rewritten.
int vwin_memory_store_popup();
int vwin_memory_recall_popup(int screen, uint8_t* window);
// The window stored with the background picture into the record and
// "VWIN": 0, or -1 when the picture has none (the window then stays).
int vwin_from_picture(uint8_t* window);
// Xmin..Yscl (84 bytes) of a picture file's state block into the record:
// 0, or -1 for a file without a whole block (nothing read beyond it).
int vwin_read_picture_window(StoragePath path, uint8_t* window);

// The zoom factor dialog: -1 after QUIT, otherwise 0 or more.
int popup_zoom_factor();
void zoom_factor_rows(int current, const uint8_t* xfact, const uint8_t* yfact);
// 1 when the factor was stored.
int zoom_factor_edit(int row, int start, uint32_t key, uint8_t* factor);
