#pragma once
// The program list: the list screen of the examination-mode script list run
// over the token-language programs of "system", its ten commands (open,
// edit, new, delete one or all, search, rename, save as text, load text,
// password), the text transfers to "\\fls0\@MainMem\PROGRAM\NAME.txt" and
// the outcome and deletion boxes that other transfers share.
// Firmware thread only.
#include <cstdint>

#include "firmware/dialogs/progress/transfer_box.h"  // g_transfer_name: the file or program in transfer
#include "firmware/python/exam_list/pylist.h"
#include "firmware/storage/fls/fls.h"

// Command codes of the program list's menus.
enum ProgListCode : uint32_t {
  PROG_CMD_EXE = 1,
  PROG_CMD_EDIT = 2,
  PROG_CMD_NEW = 3,
  PROG_CMD_DELETE = 4,
  PROG_CMD_DEL_ALL = 5,
  PROG_CMD_SEARCH = 6,
  PROG_CMD_RENAME = 7,
  PROG_CMD_SAVE_AS = 8,
  PROG_CMD_LOAD = 9,
  PROG_CMD_PASSWORD = 10,
};

// A program item's data: password, mode byte, a zero, then the text.
constexpr uint32_t kProgHeader = 10;
constexpr int kProgNameMax = 8;

// The list screen in program mode: returns 1 (EXE) or QUIT with `result` a
// copy of the window.
uint32_t pyapp_program_list(PyListWindow* result);

// The outcome box of text and CSV transfers. Case 0 and 1 "Complete!", 2
// "Remove password protection", 3 "Change file name?" (0 yes, 1 no), 4 and
// 5 "Already Exists / Overwrite OK?" (1 yes, 0 no); `text` the name,
// `extra` case 3's new name.
int pyapp_transfer_result_box(int kase, const char* text, const char* extra, int kind);
// "Delete Program?" (kind 1) or "Delete All Programs?": 30004 on F1, else
// 30002.
uint32_t pyapp_confirm_program_delete(int kind);
// Maps a converter's result code to its error box (nothing for 0).
void pyapp_transfer_error(int code);

// True for the bytes a program name may hold.
bool pyapp_program_name_char(uint32_t code);
// True when every byte of `name` (at most 8) is one of them.
bool pyapp_program_name_valid(const char* name);

// NEW: the name screen; the key that ended it (30002, 30029, 80 or EXE).
uint32_t pyapp_program_new(PyListWindow* w);
// SEARCH of the program list: 0, or 80 after QUIT.
uint32_t pyapp_program_search_dialog(PyListWindow* w);
// Creates (or re-heads) a program: 0, or 1 when main memory refuses.
int pyapp_program_create(const char* name, const char* password, uint8_t mode, PyListWindow* w);
void pyapp_program_rename(PyListWindow* w);
// EDIT: asks for the password when there is one, then runs the editor:
// EXE after editing, or the key that left the question.
uint32_t pyapp_program_edit(PyListWindow* w);
// The name dialog of RENAME (rename 1) and LOAD (rename 0, `path` the
// chosen text file): 0, 23 or 80.
uint32_t pyapp_program_name_dialog(char* result, PyListWindow* w, int rename, int may_leave, const char* name,
                                   StorageUnit* path);
// Asks for a password (kind 0 "Password?", 1 "Set Password", 2 "Unlock
// Password"); with `entry` it must match the entry's: 0, 30002 or 30029.
uint32_t pyapp_program_password_dialog(char* buffer, const PyListEntry* entry, int kind);
// Sets or removes the selected program's password.
uint32_t pyapp_program_password(PyListWindow* w);
void pyapp_program_delete(const char* name);
// The program's text (data byte 10) and its length plus 11; null (error
// box 4 shown, size 4) for a missing program.
uint8_t* pyapp_program_data(const char* name, uint32_t* size);
// Each of the name's 8 bytes as its display character, in place.
void pyapp_program_display_name(char* name);

// SAVE-AS and LOAD.
void pyapp_program_save_text(PyListWindow* w);
int pyapp_program_load_text(PyListWindow* w);
// Makes "\\fls0\@MainMem\PROGRAM" and appends "\NAME.txt": 0 new file, 1
// overwrite agreed, 2 stop (folders made undone, the reason shown).
int pyapp_text_destination(int* flags, StorageUnit* path, const uint8_t* file_name);
// Removes the folders that `flags` say the transfer made.
void pyapp_undo_folders(int flags, StorageUnit* path);
// LOAD's rename of its text file to `new_name`.txt: 0, 1, 2, 4 or -14.
int pyapp_rename_text_file(const char* new_name, StorageUnit* path, char* name_out);
