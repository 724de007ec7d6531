// Listing one folder: folders first, then the files of the mode's patterns,
// each group given short names and sorted; hidden, unprintable, too long
// and duplicate names are left out.
#include <algorithm>
#include <cstring>
#include <vector>

#include "firmware/browser/browse_internal.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/dialogs/progress/progress.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "host/core/heap.h"

namespace {
// Compares without regard to ASCII case. A shorter name fails at its terminator, so nothing behind
// it is read.
bool is_main_mem(const StorageUnit* name) {
  static const char kName[] = "@mainmem";
  int i = 0;
  for (; kName[i]; ++i) {
    StorageUnit u = name[i];
    if (u >= 'A' && u <= 'Z') u = static_cast<StorageUnit>(u + 32);
    if (u != static_cast<StorageUnit>(kName[i])) return false;
  }
  return name[i] == 0 || name[i] == 0xFFFF;
}

// One `Pass` goes through the folder search and then every pattern search, so the limit applies to
// their sum.
struct Pass {
  BrowseList* list;
  int first;    // where this pass's entries begin
  int limit;    // entries the list may hold in all
  bool cut;     // an entry was left out for want of room
};

// One search of the folder with a pattern; `folders` picks the kind taken.
void search(Pass& pass, const char* pattern, bool folders) {
  StorageUnit pat[kStoragePathLimit + 16] = {};
  int n = browse_path_units(g_browse.path);
  int plen = static_cast<int>(std::strlen(pattern));  // ascii: the mode's pattern
  // A pattern that does not fit behind the path adds nothing; it is never searched in shortened
  // form.
  if (n + plen >= static_cast<int>(kStoragePathLimit)) return;
  fls_wcopy(g_browse.path, pat);
  for (int i = 0; i < plen; ++i) pat[n + i] = static_cast<uint8_t>(pattern[i]);
  pat[n + plen] = 0;
  StorageFileInfo info;
  StorageUnit name[kStoragePathLimit + 2] = {};
  int32_t handle = -1;
  int r = fls_host_find_first(pat, &info, name, &handle);
  for (; r == 0; r = fls_find_next(handle, &info, name, 0)) {
    uint16_t type = info.type & 0x0F;
    if (info.type & FLS_FLAG_HIDDEN) continue;
    if (folders ? type != FLS_TYPE_FOLDER
                : (type == FLS_TYPE_FOLDER || type == FLS_TYPE_DOT || type == FLS_TYPE_DOTDOT ||
                   type == FLS_TYPE_VOLUME))
      continue;
    int len = fls_wlen(name);
    // The length bound is the one `browse_compose` applies when the entry is chosen.
    if (!browse_name_printable(name) || n + len >= static_cast<int>(kStoragePathLimit)) continue;
    if (folders && is_main_mem(name)) continue;
    BrowseEntry* entries = pass.list->entries;
    bool duplicate = false;
    // Entries of earlier patterns are compared too, so a file matching two patterns appears once.
    // This comes before the limit test, so a duplicate in a full list does not count as a cut.
    for (int i = 0; i < pass.list->count && !duplicate; ++i) duplicate = browse_listed_as(name, entries[i].full_name);
    if (duplicate) continue;
    if (pass.list->count >= pass.limit) {
      pass.cut = true;
      break;
    }
    BrowseEntry& e = entries[pass.list->count++];
    // The block is reused by each listing, so the old entry must be wiped.
    std::memset(&e, 0, sizeof e);
    fls_wide_to_narrow(kBrowseNameBytes, e.full_name, name);
    e.full_name[kBrowseNameBytes - 1] = 0;
    if (folders) {
      e.packed = BROWSE_FOLDER | 0x00FFFFFFu;
      // At most 12 bytes go into the zeroed fields, which leaves a terminator behind a long name.
      std::memcpy(e.folder_label, e.full_name, strnlen(e.full_name, 12));  // path
      std::memcpy(e.short_name, e.full_name, strnlen(e.full_name, 12));    // path
    } else {
      e.packed = browse_pack_size(info.file_size);
    }
  }
  // Both the normal end and the break for a full list arrive here, so an opened search is closed
  // either way.
  if (handle >= 0) fls_find_close(handle);
}

// Short names for entries first..count-1, then those entries sorted.
void name_and_sort(BrowseList* list, int first) {
  // All names of the group are cleared before the first is made, so `browse_short_name`, which
  // receives the whole array, finds no leftovers in entries still waiting.
  for (int i = first; i < list->count; ++i) std::memset(list->entries[i].short_name, 0, 13);
  for (int i = first; i < list->count; ++i) browse_short_name(list->entries, list->count, i);
  // Sorting from `first` leaves earlier groups in place: the header stays on top and folders stay
  // ahead of files. Equal short names keep the order in which they were found.
  std::stable_sort(list->entries + first, list->entries + list->count,
                   [](const BrowseEntry& a, const BrowseEntry& b) {
                     return fls_name_compare(a.short_name, b.short_name) < 0;
                   });
}

// The last component of the current path, for the header of the save modes.
void header_name(char* out) {
  int n = browse_path_units(g_browse.path);
  // The root path `\\fls0\` is exactly 7 units long and has no folder name to show.
  if (n <= 7) {
    std::strcpy(out, "ROOT");  // ascii
    return;
  }
  int end = n - 1;  // the closing "\"
  int begin = end;
  while (begin > 0 && g_browse.path[begin - 1] != '\\') --begin;
  // For `\\fls0\Pict\` (12 units) `end` is 11 and `begin` 7, giving the 4 letters of `Pict`. The
  // cap of 12 plus the terminator needs 13 bytes in `out`.
  int len = std::min(end - begin, 12);
  for (int i = 0; i < len; ++i) out[i] = static_cast<char>(g_browse.path[begin + i]);
  out[len] = 0;
}
}  // namespace

int browse_path_units(const StorageUnit* path) { return fls_wlen(path); }

// Units are compared by their low byte, so `listed` should first pass `browse_name_printable`, as
// it does in `search`. The last test rejects a `name` that goes on after `listed` ends.
bool browse_listed_as(const StorageUnit* listed, const char* name) {
  int i = 0;
  for (; listed[i] != 0 && listed[i] != 0xFFFF; ++i)
    if (name[i] != static_cast<char>(listed[i])) return false;
  return name[i] == 0;
}

bool browse_name_printable(const StorageUnit* name) {
  for (int i = 0; name[i] != 0 && name[i] != 0xFFFF; ++i) {
    const StorageUnit u = name[i];
    if (u > 0xFF || u < 0x20 || u == '\\') return false;
    if (!str_is_lead_byte(static_cast<uint8_t>(u))) continue;
    if (name[i + 1] == 0 || name[i + 1] == 0xFFFF || name[i + 1] > 0xFF) return false;
    // The partner byte is stepped over unjudged, so one with the value of `\` does not reject the
    // name.
    ++i;
  }
  return true;
}

bool browse_name_stands_in(const char* name) {
  for (int i = 0; i < kBrowseNameBytes && name[i]; ++i) {
    const auto b = static_cast<uint8_t>(name[i]);
    if (b == '?') return true;
    if (str_is_lead_byte(b) && i + 1 < kBrowseNameBytes && name[i + 1]) ++i;
  }
  return false;
}

// Does not release an earlier block: the caller must have freed it or, as a nested call does, kept
// its pointer in the saved state.
void browse_alloc_entries() {
  g_browse.list.entries = nullptr;
  g_browse.capacity = 0;
  for (int n = kBrowseEntries; n >= 1; n -= 2) {
    void* block = host_heap_alloc(static_cast<uint32_t>(n) * sizeof(BrowseEntry));
    if (block) {
      g_browse.list.entries = static_cast<BrowseEntry*>(block);
      g_browse.capacity = static_cast<uint16_t>(n);
      return;
    }
  }
}

// Clearing pointer, capacity and count makes a second call harmless and lets `browse_current`
// return null.
void browse_free_entries() {
  if (g_browse.list.entries) host_heap_free(g_browse.list.entries);
  g_browse.list.entries = nullptr;
  g_browse.capacity = 0;
  g_browse.list.count = 0;
}

// Fills `list` from the folder in `g_browse.path`, which must end with `\`, and returns -1 if
// entries were left out, else 0. Mode and capacity also come from `g_browse`, so
// `browse_alloc_entries` has to run first. The cursor is not touched; `list_again` places it
// afterwards.
int browse_list_folder(BrowseList* list, int show_progress) {
  setup_set_shift_state(SHIFT_ALPHA_LOCK);
  list->rows_per_page = kBrowseRows;
  if (show_progress) popup_progress(0, nullptr, 1, 0, nullptr);
  list->count = 0;
  int capacity = list->entries ? g_browse.capacity : 0;
  if (capacity == 0) {
    // No entry array: every listing is empty ("No Data"), never "cut".
    g_browse.overflow = 0;
    if (show_progress) popup_close();
    return 0;
  }
  // One slot stays free: a block of 201 lists at most 200 entries.
  Pass pass{list, 0, capacity > 0 ? capacity - 1 : 0, false};
  bool save = browse_save_mode();
  if (save && capacity > 0) {
    // The header takes slot 0 and may use the last slot as well.
    BrowseEntry& h = list->entries[0];
    std::memset(&h, 0, sizeof h);
    // The header also carries the folder bit, so code that enters or renames folders has to test
    // `BROWSE_HEADER` as well.
    h.packed = BROWSE_HEADER | BROWSE_FOLDER | 0x00FFFFFFu;
    header_name(h.short_name);
    list->count = 1;
    pass.limit = capacity;
  }
  // Starts behind the header, if there is one, so that it is neither renamed nor sorted.
  int folders_first = list->count;
  search(pass, "*.*", true);
  name_and_sort(list, folders_first);
  if (!save) {
    int files_first = list->count;
    const BrowseMode& m = kBrowseModes[g_browse.mode];
    // A list already cut by its folders gets no files. The files of all patterns are then sorted
    // as one group.
    for (int p = 0; p < 3 && m.patterns[p] && !pass.cut; ++p) search(pass, m.patterns[p], false);
    name_and_sort(list, files_first);
  }
  g_browse.overflow = pass.cut ? 1 : 0;
  uint32_t free_bytes = 0;
  int device = fls_device_of_path(g_browse.path);
  // The host device gets a fixed figure, which the status line shows as `262144K`.
  if (device == FLS_DEVICE_HOST)
    free_bytes = 268435456u;
  else
    fls_free_space(&free_bytes);
  list->free_space = free_bytes;
  if (show_progress) {
    popup_progress(1, nullptr, 1, 0, nullptr);
    popup_close();
  }
  return pass.cut ? -1 : 0;
}
