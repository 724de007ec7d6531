#pragma once
// The examination mode's script list: the scripts of the main-memory folder
// "@PYTHON" shown six rows at a time, read on demand into a short chain of
// entries on the firmware heap, with NEW, OPEN, RUN, SHELL, DELETE and
// SEARCH. Firmware thread only.
#include <cstdint>

constexpr int kPyListRows = 6;
constexpr int kPyListChainMax = 8;
constexpr uint32_t kPyListNone = 0xFFFFFFFF;  // no entry (a heap slot number)

// Key codes of the list screen's menus and answers.
enum PyListCode : uint32_t {
  PYLIST_NEW = 390,
  PYLIST_SEARCH = 391,
  PYLIST_OPEN = 945,
  PYLIST_RUN = 947,
  PYLIST_SHELL = 948,
  PYLIST_DELETE = 56,
  PYLIST_QUIT_SEARCH = 80,
};

// One listed item. The links are heap slot numbers so that the record keeps
// its 32 bytes on every host.
struct PyListEntry {
  char name[9];
  char password[9];
  uint8_t flag;  // the item's variable kind (254 for scripts)
  uint8_t pad;
  uint32_t size;  // data size in bytes
  uint32_t prev;
  uint32_t next;
};
static_assert(sizeof(PyListEntry) == 32, "a list entry is 32 bytes");

struct PyListWindow {
  PyListEntry* first;
  PyListEntry* selected;
  PyListEntry* shown;  // row 1 of the screen
  PyListEntry* found;  // set only by a successful jump
  uint8_t flag;
};

// Program mode: the window lists the programs of "system" (kind 1, type
// 199) and entries carry their passwords; set by the window's loaders.
constexpr char kPyProgramFolder[] = "system";
constexpr uint8_t kPyProgramType = 199;
extern int g_pylist_program_mode;
// The folder of the mode's items.
const char* pylist_folder();

PyListEntry* pylist_next(const PyListEntry* e);
PyListEntry* pylist_prev(const PyListEntry* e);
int pylist_chain_length(const PyListWindow* w);

// Bytes of a name held in `size` bytes (8 for an item name, 9 for a
// password with its terminator): up to its terminator, a lead byte and its
// partner whole (Xmin's second byte 0 ends nothing); nothing past the
// `size` bytes is read.
int pylist_name_length(const char* name, int size = 8);
// 1 when two names held in `size` bytes are the same name.
bool pylist_same_name(const char* a, const char* b, int size = 8);

// 1 when an item of "@PYTHON" is a script: a general item whose name is
// longer than ".py" and ends with it.
bool pylist_is_script(const char* name, uint8_t type);

// The variable layer's current item: position on the first (1) or last
// item of the folder, or on the item of exactly `name`. 0 positioned, 1 not.
int pylist_seek(const char* folder, const char* name, int direction);
// Steps from the current item until it is a script: 1, or 0 at the end.
int pylist_skip_to_script(int direction);
// Steps one script in `direction` (0: stays) and builds an entry of the
// current item: 0, or -1 at the end or when the heap refuses.
int pylist_make_entry(int program_mode, PyListEntry** out, int direction);
// Script items of "@PYTHON"; with a name, those before that item (all of
// them when it is absent).
int pylist_count_scripts(const char* name);
void pylist_free(PyListWindow* w);

// Rebuilds the chain: direction 1 from the first script, -1 backwards from
// the last, 0 from `start`.
void pylist_load_window(const char* start, PyListWindow* w, int direction, int program_mode);
// Keeps one entry before the first shown one and fills up to eight.
void pylist_shift_window(PyListWindow* w, int program_mode);
// Positions the window on the first script beginning with `name` (".py"
// added when it fits): 0, or 1 after a break (error box 1 shown).
int pylist_jump_to_name(PyListWindow* w, const char* name, int program_mode);

// The screen and one row's 21-column text (`text` holds 64 bytes).
void pylist_draw(PyListWindow* w, int* row_out, int program_mode);
void pylist_format_row(const PyListEntry* e, char* text, int reverse);
void pylist_draw_icon(int y);

// The screen's moves: UP and DOWN from `row` (wrapping round), back to the
// first item, and the scroll bar of the whole folder.
void pylist_move_up(PyListWindow& w, int row, int program_mode);
void pylist_move_down(PyListWindow& w, int row, int program_mode);
void pylist_reload_from_first(PyListWindow& w, int program_mode);
void pylist_draw_scroll_bar(const PyListWindow& w);

// SEARCH: 0, or 80 after QUIT.
uint32_t pylist_search_dialog(PyListWindow* w, int program_mode);
// NEW's name prompt: 30004 with the name (and ".py") in `out` (9 bytes or
// more), 30002 or 30029 without one.
uint32_t pyapp_new_script_name(char* out);

// The list screen: returns 390, 945, 947, 948, 30004 (or 30029 in the
// "@D-LOG4" application) with `result` a copy of the window.
uint32_t pyapp_memory_script_list(PyListWindow* result);
// The examination mode's list loop; never returns.
[[noreturn]] void pyapp_memory_list_loop(char* name, int size);
// The list screen's window while it runs (for tools and tests).
extern PyListWindow g_pylist;

// When `shift` is ALPHA lock (132): the shift state goes back to ALPHA lock
// and the cursor kind follows it, the graphic-cursor word kept. Other values
// change nothing.
void pyapp_restore_alpha_lock(uint8_t shift);
