#pragma once
// The function memories f1..f20 in the line editors: the dialog that
// stores the edit text as a memory, recalls one into it or lists them, its
// number popups, and the graph-memory store popup. The memories are the
// items "FMEM" + n of "main" (firmware/storage/stored_items).
#include <cstdint>

// Dialog modes; the menu codes 31001, 31007 and 31000 stand for 1, 2, 3.
enum FmemMode : int { FMEM_NONE = 0, FMEM_STORE = 1, FMEM_RECALL = 2, FMEM_LIST = 3 };
// Results of the list screen.
enum FmemListResult : int { FMEM_QUIT = -1, FMEM_EXIT = -2, FMEM_DO_STORE = -3, FMEM_DO_RECALL = -4, FMEM_PUT_FN = -5 };
constexpr uint16_t kFmemToken = 0xF91B;  // fn: the memory reference token
constexpr int kFmemListLast = 15;        // the last first row of the list

// Runs the dialog on an edit buffer (a token text, its cursor, its
// capacity): the last popup or list result.
int popup_func_memory(int mode, char* text, int* cursor, int capacity);
// The same with the text cursor saved before and restored after it.
int popup_func_memory_cursor(int mode, char* text, int* cursor, int capacity);
// The "== Function Memory ==" list from memory `position` (1..15) on the
// first row: -2 EXIT, -1 QUIT, -3 store, -4 recall, -5 fn.
int popup_func_memory_list(int position);
int popup_func_memory_list_keep(int position);
// The six rows of the list.
void popup_func_memory_rows(int position);
// "Store In" / "Recall From": 0 with *n in 1..20, or the negative result of
// the cancelled input.
int popup_ask_memory_number(int* n);
int popup_ask_recall_number(int* n);
// "Store In Graph Memory": the input result; a number stores the graph
// memory (a failure shows "Memory ERROR").
int graph_memory_store_popup();

// For the input lines of the table editors. The dialog in the mode of a
// menu code (31000 list, 31001 store, 31007 recall): -5 when the screen
// behind must be redrawn, -2..0 when only the line must be.
int fmem_popup_input(uint32_t key, char* buffer, int* cursor, int capacity);
// The list over the current screen: -5 when fn was chosen (the caller
// starts its line with it), -1 QUIT, other values otherwise.
int fmem_recall_popup();
