#pragma once
// The document commands around the open document: the confirmation
// questions, the save question before leaving, the storage-space warning,
// the size popups, optimising the storage memory and copying a strip's
// text to the clipboard. Popups are framed popups of message lines.
#include <cstdint>

// Question kinds of notr_confirm besides the overwrite question (any other).
constexpr uint32_t kNotrConfirmDeleteLine = 1;
constexpr uint32_t kNotrConfirmDeleteAll = 9;
constexpr uint32_t kNotrConfirmOverwrite = 0;
// The leaving keys (KEY_MENU, KEY_EXIT, KEY_QUIT) are kinds too; its answers
// are KEY_EXE yes, KEY_EXIT no, KEY_AC cancel.

// Codes of notr_save_document besides the leaving keys (30002, 30029).
constexpr uint32_t kNotrSave = 13;
constexpr uint32_t kNotrSaveAs = 14;

// The question of `kind`: 30004 for F1, 30002 for F6; for the leaving kinds
// (30002, 30029) EXIT, QUIT and AC cancel (30015); the MENU kind ignores
// them; the others give EXIT or QUIT back unchanged.
uint32_t notr_confirm(uint32_t kind);
// 1 when the modified document is to be saved (F1), 0 when it is not
// modified or the user declined (F6).
uint32_t notr_ask_save();
// 30004 when the storage of doc_path has at least 64,048 bytes free (or is
// a host drive), else 30002 after the warning or an error box.
uint32_t notr_check_storage_space();
// Saves "NOTR1" to doc_path: 1 saved or nothing to save, 0 not saved (the
// storage result reported; save as keeps the old name and title).
uint32_t notr_save_document(uint32_t code);
// The name dialog of save as: 30004 with doc_path the new name, or the key
// that left it.
uint32_t notr_ask_file_name();
// The free bytes of the storage memory (fls_free_space; tests replace it).
extern int (*g_notr_free_space)(uint32_t* out);
// Code 22: the current strip's size; code 20: the document's size and the
// free main memory. Both wait for EXIT or QUIT.
void notr_show_sizes(uint32_t code);
// The storage memory of doc_path optimised, the outcome shown.
void notr_optimize_storage();
// The current text or calculation strip's text into the clipboard.
void notr_copy_strip_text();
