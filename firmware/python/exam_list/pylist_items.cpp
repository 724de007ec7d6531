// The items behind the list: which items of "@PYTHON" are scripts, the
// walk through them with the variable layer's current item, and the heap
// entries built from them.
#include <cstring>

#include "firmware/python/exam_list/pylist.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"

// Turns items of a main-memory folder into heap entries and moves along the chain they form.
// pylist_seek places the variable layer's current item, pylist_skip_to_script moves it on to one
// that qualifies, and pylist_make_entry copies that item, leaving it current for the next call.
// Entries link by heap slot number, not by pointer, with kPyListNone at both ends.
// g_pylist_program_mode selects the folder and kind, so it must be set before seeking or counting.
PyListEntry* pylist_next(const PyListEntry* e) {
  return e && e->next != kPyListNone ? static_cast<PyListEntry*>(host_heap_block_at(e->next)) : nullptr;
}

PyListEntry* pylist_prev(const PyListEntry* e) {
  return e && e->prev != kPyListNone ? static_cast<PyListEntry*>(host_heap_block_at(e->prev)) : nullptr;
}

// Stops at kPyListChainMax + 1, so a chain linked in a circle still ends the count.
int pylist_chain_length(const PyListWindow* w) {
  int n = 0;
  for (PyListEntry* e = w->first; e && n <= kPyListChainMax; e = pylist_next(e)) ++n;
  return n;
}

int pylist_name_length(const char* name, int size) {
  int n = 0;
  while (n < size && name[n]) n += str_is_lead_byte(static_cast<uint8_t>(name[n])) && n + 1 < size ? 2 : 1;
  return n < size ? n : size;
}

bool pylist_same_name(const char* a, const char* b, int size) {
  const int n = pylist_name_length(a, size);
  return n == pylist_name_length(b, size) && std::memcmp(a, b, n) == 0;
}

// Something must stand before the suffix: "a.py" has length 4 and passes, ".py" alone does not.
bool pylist_is_script(const char* name, uint8_t type) {
  const int n = pylist_name_length(name);
  return var_kind_of_type(type) == kVarKindNamed && n > 3 && std::memcmp(name + n - 3, ".py", 3) == 0;
}

int g_pylist_program_mode = 0;

const char* pylist_folder() { return g_pylist_program_mode ? kPyProgramFolder : kPyScriptFolder; }

namespace {
bool listed(const char* name, uint8_t type) {
  return g_pylist_program_mode ? type == kPyProgramType : pylist_is_script(name, type);
}

bool current_is_script() {
  MmItemInfo info;
  const char* name = reinterpret_cast<const char*>(g_var_current.name);
  if (mm_find_item(g_var_current.folder, name, &info) != MM_OK) return false;
  return listed(name, info.type);
}
}  // namespace

// With a name, direction is ignored; without one, a negative direction starts from the last item
// and any other from the first. Gives 0 on success, 1 on failure.
int pylist_seek(const char* folder, const char* name, int direction) {
  if (!folder) folder = pylist_folder();
  // Programs are walked as programs: the steps then keep to their kind.
  if (g_pylist_program_mode && std::strcmp(folder, kPyProgramFolder) == 0) {  // ascii: folder names
    if (name) return var_find_by_kind(kVarKindProgram, name, nullptr) == VAR_OK ? 0 : 1;
    return var_find_kind_by_prefix(kVarKindProgram, nullptr, direction < 0 ? -1 : 1) == VAR_OK ? 0 : 1;
  }
  if (name) return var_find_named(folder, name, nullptr) == VAR_OK ? 0 : 1;
  return var_find_by_prefix(folder, nullptr, direction < 0 ? -1 : 1) == VAR_OK ? 0 : 1;
}

int pylist_skip_to_script(int direction) {
  // Every step visits a new item, so the walk ends with the folder.
  while (!current_is_script())
    if (var_step_current(direction < 0 ? -1 : 1) != VAR_OK) return 0;
  return 1;
}

// Direction 0 takes the current item if it qualifies, or the next that does; otherwise the walk
// steps first, so repeated calls move on. The caller owns the unlinked entry; on failure *out is
// null.
int pylist_make_entry(int program_mode, PyListEntry** out, int direction) {
  *out = nullptr;
  g_pylist_program_mode = program_mode;
  if (direction != 0 && var_step_current(direction) != VAR_OK) return -1;
  if (!pylist_skip_to_script(direction == 0 ? 1 : direction)) return -1;
  MmItemInfo info;
  const char* name = reinterpret_cast<const char*>(g_var_current.name);
  if (mm_find_item(g_var_current.folder, name, &info) != MM_OK) return -1;
  auto* e = static_cast<PyListEntry*>(host_heap_alloc(sizeof(PyListEntry)));
  if (!e) return -1;
  std::memset(e, 0, sizeof *e);
  std::memcpy(e->name, name, 8);
  e->flag = var_kind_of_type(info.type);
  e->size = info.size;
  // A program's data opens with eight password bytes and a flag byte, hence the minimum of 9;
  // otherwise the password stays zero and the row gets no star.
  if (program_mode && info.size >= 9) {
    std::memcpy(e->password, mm_area() + info.data, 8);
    e->flag = mm_area()[info.data + 8];
  }
  e->prev = e->next = kPyListNone;
  *out = e;
  return 0;
}

// With a name, counts the listed items ahead of it in folder order: the third script gives 2. A
// null or unmatched name counts them all.
int pylist_count_scripts(const char* name) {
  uint32_t f = 0;
  if (mm_find_folder(pylist_folder(), &f) != MM_OK || !mm_image_sound()) return 0;
  int count = 0;
  uint32_t n = mm_folder_count(f);
  for (uint32_t k = 0; k < n; ++k) {
    const uint8_t* entry = mm_area() + mm_folder_table(f) + k * kMmItemEntrySize;
    char item[9] = {};
    std::memcpy(item, entry, 8);
    if (name && pylist_same_name(item, name)) break;
    if (listed(item, entry[16])) ++count;
  }
  return count;
}

void pylist_free(PyListWindow* w) {
  PyListEntry* e = w->first;
  // The guard ends the loop even if the links form a circle.
  for (int guard = 0; e && guard < 64; ++guard) {
    PyListEntry* next = pylist_next(e);
    host_heap_free(e);
    e = next;
  }
  w->first = w->selected = w->shown = w->found = nullptr;
}
