#pragma once
// The full-screen script editor: seven coloured lines under a title with
// the script's name and the cursor line, a scroll bar, ten function-key
// menus, clip mode, saving, SAVE-AS and running the script in the shell.
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/python/editor/pyedit.h"

// Control codes of the editor's function-key menus.
enum PyeditScreenCodes : uint32_t {
  PYEDIT_CODE_RUN = 1, PYEDIT_CODE_CHAR = 2, PYEDIT_CODE_CASE = 3, PYEDIT_CODE_SEARCH = 4, PYEDIT_CODE_TOP = 5,
  PYEDIT_CODE_BOTTOM = 6, PYEDIT_CODE_LINE = 7, PYEDIT_CODE_SEARCH_NEXT = 8, PYEDIT_CODE_TEMPLATE_FIRST = 10,
  PYEDIT_CODE_TEMPLATE_LAST = 15, PYEDIT_CODE_SAVE = 20, PYEDIT_CODE_SAVE_AS = 21,
};
constexpr int kPyeditMenus = 10;
constexpr int32_t kPyeditSearchNextMenu = 6;
// The ten menus in id order (0 base ... 9 the second operator page).
extern const FkeyMenu kPyeditMenuTable[kPyeditMenus];

// Title flags: text hidden to the left (1) and to the right (2).
enum PyeditTitleFlags : uint32_t { PYEDIT_HIDDEN_LEFT = 1, PYEDIT_HIDDEN_RIGHT = 2 };
// Foreground of a colour attribute on white.
uint16_t pyedit_attr_colour(uint16_t attr);

// Runs the editor on the caller's name buffer (267 bytes; SAVE-AS rewrites
// it). Returns when left, when loading failed, or after QUIT in the shell.
void pyapp_editor(char* name);
// The editor's part of the application's exit hook: asks whether to save
// modified text, then frees the text block.
void pyedit_exit_save();
// For the window's close, on the firmware thread at a key wait: 1 when a
// script is open in the editor with changes not saved; their save through
// the editor's SAVE (1 saved or nothing to save, 0 failed: its error box
// shows and waits for a key).
int pyedit_unsaved_changes();
int pyedit_save_for_host();
// Puts the two above and the question's messages into the window's close
// services (host/core/host_close_services.h).
void pyedit_install_close_services();

// Drawing.
void pyedit_draw_text(int top_index, int first_index, const PyeditCursor* selection);
void pyedit_title(int line_count, int cursor_line, uint32_t flags);
// " name.py" cut to 8 characters before the "." (7 + "~" for longer ones)
// and padded with spaces to 150 pixels in the medium font.
void pyedit_display_name(const char* name, char* out, int capacity);
void pyedit_title_icon(uint32_t flags);
// The title flags of a view.
uint32_t pyedit_hidden_flags(const PyeditState& st);
// Clip mode: returns 30025 (deleted), 30051 (cut), 30035 (copied) or 30002.
uint32_t pyedit_clip_mode(PyeditState& st);
// The display name the title shows (set when the editor opens or renames).
extern char g_pyedit_display_name[64];
