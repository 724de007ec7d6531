#pragma once
// Noterra's function keys: the six menus of the notes editor and the 25
// records of document mode, from which three app menus are picked by the
// kind of the current strip. Labels are label-image ids; codes are the main
// loop's command codes, key codes and tokens.
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"

constexpr int kNotrNotesMenus = 6;
constexpr int kNotrDocMenus = 25;

// Both tables, the document records directly behind the notes menus.
struct NotrFkeyTables {
  FkeyMenu notes[kNotrNotesMenus];
  FkeyMenu doc[kNotrDocMenus];
};
extern const NotrFkeyTables kNotrFkeyTables;
inline const FkeyMenu* notr_notes_fkey_menus() { return kNotrFkeyTables.notes; }
inline const FkeyMenu* notr_doc_fkey_menus() { return kNotrFkeyTables.doc; }

// The CLIP family set to `kind` (1: COPY and CUT, 2: the resting strip's
// records) through its builder, so the bar's records follow the kind.
void notr_set_clip_kind(int16_t kind);
// Installs the notes editor's menus as app menus 0 to 5.
void notr_install_notes_fkeys();
// Adapts the families and, while "NOTR1" is open, app menus 0 to 2 (taken
// from `menus`, the 25 document records) to the strip kind in the top byte
// of `kind_word`.
void notr_strip_fkeys(uint32_t kind_word, const FkeyMenu* menus);
