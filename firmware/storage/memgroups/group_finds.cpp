// The finds and deletes of the 24 groups: each tries its candidate items in
// order and takes the first that exists.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/memgroups/group_names.h"
#include "firmware/storage/memgroups/memgroups.h"
#include "firmware/storage/vars/vars.h"

namespace {
using Names = std::vector<std::string>;

// Maps the entry names of each memory group to real items. MemGroupTable at the end ties a group
// name to its handler; a handler checks the entry, turns it into folder and item names, and fills
// a MemGroupEntry from the first candidate that exists, giving 0, or -1 when nothing fits. Mode 1
// asks for a delete, which only the handlers that name their mode parameter carry out; the others
// do a find whatever the mode.
bool try_item(const char* folder, const char* item, MemGroupEntry* out) {
  MmItemInfo info;
  if (mm_find_item(folder, item, &info) != MM_OK) return false;
  group_name_copy(out->folder, folder);
  group_name_copy(out->item, item);
  // The info holds an offset into the main memory area, so the entry points at the item itself and
  // not at a copy.
  out->data = mm_area() + info.data;
  out->size = info.size;
  return true;
}

// The order of the list is the priority: the search stops at the first item found, and later ones
// are not reported.
int first_of(const char* folder, const Names& items, MemGroupEntry* out) {
  for (const auto& n : items)
    if (try_item(folder, n.c_str(), out)) return 0;
  return -1;
}

// Both ends are included, so 0 to 20 gives 21 names.
Names numbered(const char* prefix, int from, int to) {
  Names out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// n when `entry` is exactly `prefix` and n in decimal without leading
// zeros within lo..hi, else -1.
int entry_number(const char* entry, const char* prefix, int lo, int hi) {
  if (!group_name_starts(entry, prefix)) return -1;
  const char* d = entry + str_length(prefix);
  // "CAPT 7" passes and "CAPT 07" does not, so each number has one spelling. A lone "0" gets
  // through here and is left to the range check at the end.
  if (!*d || (d[0] == '0' && d[1])) return -1;
  // Digits only, at most three: a lead byte is no digit, so the walk never
  // takes a second byte.
  int n = 0, digits = 0;
  for (; *d; ++d, ++digits) {
    if (*d < '0' || *d > '9' || digits == 3) return -1;
    n = n * 10 + (*d - '0');
  }
  return n >= lo && n <= hi ? n : -1;
}

bool is(const char* a, const char* b) { return group_name_is(a, b); }

// An entry as an item name: its first 8 bytes in whole characters.
std::string first8(const char* e) {
  char name[9];
  group_name_copy(name, e);
  return std::string(name, static_cast<size_t>(str_length_n(name, sizeof name)));
}

// These records lie in fixed buffers and not in main memory items, so no look-up is made and the
// result is 0 each time.
int fixed_record(MemGroupEntry* out, const char* item, uint8_t* data, uint32_t size) {
  group_name_copy(out->folder, "$GLOBAL");
  group_name_copy(out->item, item);
  out->data = data;
  out->size = size;
  return 0;
}

// The entry name is not looked at: any entry of this group gives the same record.
int alpha_mem(const char*, MemGroupEntry* out, int) {
  return fixed_record(out, "ALPHAMEM", &g_letter_vars[0][0], 696);
}
int setup(const char* e, MemGroupEntry* out, int) {
  return is(e, "SETUP") ? fixed_record(out, "SETUP", g_setup_record, kSetupSize) : -1;
}
int capture(const char* e, MemGroupEntry* out, int) {
  int n = entry_number(e, "CAPT ", 1, 20);
  // The blank of the entry name is dropped: "CAPT 3" is the item "CAPT3".
  return n < 0 ? -1 : first_of("@REV2", {"CAPT" + std::to_string(n)}, out);
}
int conics(const char* e, MemGroupEntry* out, int) {
  if (!is(e, "CONICS")) return -1;
  return first_of("@CONICS", {"conicmem"}, out) == 0 ? 0 : first_of("main", {"GCONICS"}, out);
}
int dyna_mem(const char* e, MemGroupEntry* out, int mode) {
  if (!is(e, "DYNA MEM")) return -1;
  // The comma drops the result of the delete, so mode 1 answers 0 whatever mm_delete_item returns.
  // g_mem and mat_vct do the same.
  if (mode == 1) return mm_delete_item("@DYNA", "D_MEM"), 0;
  return first_of("@DYNA", {"D_MEM", "COND"}, out);
}
int dlog4(const char* e, MemGroupEntry* out, int) {
  // "DLOG4_3" becomes "Dlog4C3". An entry that matches none of the patterns below is used as the
  // item name itself, cut to 8 bytes.
  std::string name = first8(e);
  if (is(e, "DLOG2")) name = "Dlog2Now";
  else if (is(e, "DLOG3")) name = "Dlog3Now";
  else if (group_name_starts(e, "DLOG4_") && e[6] >= '1' && e[6] <= '8' && !e[7])
    name = std::string("Dlog4C") + e[6];
  return first_of("@D-LOG4", {name}, out);
}
int equation(const char* e, MemGroupEntry* out, int) {
  if (!is(e, "EQUATION")) return -1;
  // The items in "main" come first; "@EQUA" is tried only when none of them exists.
  if (first_of("main", {"EQU_SOLV", "POLYCOEF", "POLYRSLT", "SIMLCOEF", "SIMLRSLT", "POLYMULT"}, out) == 0) return 0;
  return first_of("@EQUA", {"EQSLVLMT"}, out);
}
int f_mem(const char* e, MemGroupEntry* out, int) {
  int n = entry_number(e, "F-MEM ", 1, 20);
  // The number is appended as a single byte of that value, not as digits: "F-MEM 5" is "FMEM"
  // followed by byte 5. The lower limit of 1 matters, since a byte 0 would end the name early.
  return n < 0 ? -1 : first_of("main", {std::string("FMEM") + static_cast<char>(n)}, out);
}
int finance(const char* e, MemGroupEntry* out, int) {
  return is(e, "FINANCE") ? first_of("@FINANCE", {"fina_mem"}, out) : -1;
}
int g_mem(const char* e, MemGroupEntry* out, int mode) {
  int n = entry_number(e, "G-MEM ", 1, 20);
  // A bad number is refused before the mode is looked at, so it cannot lead to a delete.
  if (n < 0) return -1;
  std::string item = "GMEM" + std::to_string(n);
  if (mode == 1) return mm_delete_item("@GRAPH", item.c_str()), 0;
  return first_of("@GRAPH", {item}, out);
}

std::string list_name(int file, int number) {
  char name[9] = {};
  var_list_item_name(static_cast<uint8_t>(file), static_cast<uint8_t>(number), name);
  return name;
}
// Gives an empty string when the list has no companion name; listfile skips such names in both
// modes.
std::string companion(const std::string& list) {
  char c[10] = {};
  return var_companion_name(list.c_str(), c) == 0 ? std::string(c) : std::string();  // ascii: a list's name
}
// The lists and companions of an entry of "LISTFILE", in the order tried.
Names listfile_items(const char* e) {
  // This must come before the "LIST " branch, where "ANS" would be read as number 0 and refused.
  if (is(e, "LIST ANS")) return {list_name(0, 0)};
  if (group_name_starts(e, "LISTFILE ")) {
    int file = std::atoi(e + 9);
    // atoi gives 0 for text without a number, which is refused here. The upper limit keeps the
    // file number within the one byte list_name passes on.
    if (file < 1 || file > 255) return {};
    Names lists, companions;
    for (int i = 1; i <= 26; ++i) {
      lists.push_back(list_name(file, i));
      companions.push_back(companion(lists.back()));
    }
    // All 26 lists go before all companions, so a find reports a companion only when the file has
    // no list at all.
    lists.insert(lists.end(), companions.begin(), companions.end());
    return lists;
  }
  if (group_name_starts(e, "LIST ")) {
    int n = std::atoi(e + 5);
    if (n < 1 || n > 255) return {};
    std::string l = list_name(0, n);
    return {l, companion(l)};
  }
  return {};
}
int listfile(const char* e, MemGroupEntry* out, int mode) {
  Names items = listfile_items(e);
  if (items.empty()) return -1;
  if (mode == 1) {
    // A delete goes through every name, while the find below stops at the first item that exists.
    for (const auto& n : items)
      if (!n.empty()) mm_delete_item("main", n.c_str());
    return 0;
  }
  for (const auto& n : items)
    if (!n.empty() && try_item("main", n.c_str(), out)) return 0;
  return -1;
}
std::string mat_vct_item(const char* e) {
  for (const char* kind : {"MAT", "VCT"}) {
    if (!group_name_starts(e, kind) || e[3] != ' ') continue;
    if (is(e + 4, "ANS")) return std::string(kind) + "_ANS";                         // ascii
    // Exactly one capital letter is accepted: "MAT A" gives "MAT_A", and "MAT AB" falls through to
    // the empty string, which mat_vct refuses.
    if (e[4] >= 'A' && e[4] <= 'Z' && !e[5]) return std::string(kind) + "_" + e[4];  // ascii
  }
  return {};
}
int mat_vct(const char* e, MemGroupEntry* out, int mode) {
  std::string item = mat_vct_item(e);
  if (item.empty()) return -1;
  if (mode == 1) return mm_delete_item("main", item.c_str()), 0;
  return first_of("main", {item}, out);
}
int picture(const char* e, MemGroupEntry* out, int) {
  int n = entry_number(e, "PICTURE ", 1, 20);
  return n < 0 ? -1 : first_of("main", {"PICT" + std::to_string(n)}, out);
}
int pictplot(const char* e, MemGroupEntry* out, int) {
  if (!is(e, "PICTPLOT")) return -1;
  // Tries "PGRAPH0" to "PGRAPH20" first and the folder's own items only when none of those exists.
  if (first_of("main", numbered("PGRAPH", 0, 20), out) == 0) return 0;
  return first_of("@PICTPLT", {"PATH", "@SC_CND", "@SG_CND", "@SG_CDX", "SETUP"}, out);
}
// Any entry is taken as an item name in "system", cut to 8 bytes.
int program(const char* e, MemGroupEntry* out, int) { return first_of("system", {first8(e)}, out); }
int recursion(const char* e, MemGroupEntry* out, int) {
  if (!is(e, "RECURSION")) return -1;
  if (first_of("main", {"AN", "BN", "CN", "RECURTBL", "GRECUR"}, out) == 0) return 0;
  return first_of("@RECUR", {"RECRG"}, out);
}
int sheet(const char* e, MemGroupEntry* out, int) {
  // "_SETTING" covers the settings items of the folder; any other entry is itself the name of an
  // item there.
  if (is(e, "_SETTING")) return first_of("@SSHEET", {"@SG_CND", "@SC_CND", "@SNAME", "@SG_CDX"}, out);
  return first_of("@SSHEET", {first8(e)}, out);
}
int stat(const char* e, MemGroupEntry* out, int) {
  if (!is(e, "STAT")) return -1;
  if (first_of("main", {"STATV0", "STATV1", "STAT0", "STAT1", "STAT2", "STAT3"}, out) == 0) return 0;
  if (first_of("@STAT", {"G_CND", "C_CND", "STATap", "G_CNDEX", "STATapX"}, out) == 0) return 0;
  // The 78 numbered names are tried last, after the fixed names in both folders.
  return first_of("main", numbered("DCLIST", 0, 77), out);
}
int string_mem(const char* e, MemGroupEntry* out, int) {
  int n = entry_number(e, "STRING ", 1, 20);
  return n < 0 ? -1 : first_of("main", {"STR" + std::to_string(n)}, out);
}
int system_group(const char* e, MemGroupEntry* out, int) {
  if (!is(e, "SYSTEM")) return -1;
  if (first_of("@REV2", {"CLIP", "COL_CLIP"}, out) == 0) return 0;
  return first_of("@ROVUV", {"REPLAY", "RUN2D1"}, out);
}
int table(const char* e, MemGroupEntry* out, int) {
  if (!is(e, "TABLE")) return -1;
  return first_of("main", {"GRAPHTBL"}, out) == 0 ? 0 : first_of("@TABLE", {"RANGE"}, out);
}
int v_win(const char* e, MemGroupEntry* out, int) {
  int n = entry_number(e, "V-WIN ", 1, 6);
  return n < 0 ? -1 : first_of("main", {"VMEM" + std::to_string(n)}, out);
}
int y_data(const char* e, MemGroupEntry* out, int) {
  if (!is(e, "Y=DATA")) return -1;
  // The empty prefix makes the item names plain numbers, "1" to "20".
  if (first_of("main", numbered("", 1, 20), out) == 0) return 0;
  return first_of("main", {"VWIN", "VWINR", "FACTOR", "GCOLOR", "MDFYSTEP"}, out);
}
int graph3d(const char* e, MemGroupEntry* out, int) {
  if (is(e, "3DGRAPH"))
    return first_of("@3DGRAPH",
                    {"AREACOL", "LINECOL", "SELECT", "TEMPLATE", "SETUP", "TYPE", "VWIN", "VWIN2", "Z1", "Z2", "Z3"},
                    out);
  return first_of("@3DGRAPH", {first8(e)}, out);
}
}  // namespace

// mm_group_find_record walks this table and takes the first match. A new group needs
// kMemGroupCount raised with it: too many rows do not compile, and too few would leave a null name
// for the walk to measure.
const MemGroupRecord MemGroupTable[kMemGroupCount] = {
    {"ALPHA MEM", alpha_mem}, {"CAPTURE", capture},   {"CONICS", conics},      {"DYNA MEM", dyna_mem},
    {"D-LOG4", dlog4},        {"EQUATION", equation}, {"F-MEM", f_mem},        {"FINANCE", finance},
    {"G-MEM", g_mem},         {"LISTFILE", listfile}, {"MAT_VCT", mat_vct},    {"PICTURE", picture},
    {"@PICTPLT", pictplot},   {"PROGRAM", program},   {"RECURSION", recursion}, {"S-SHEET", sheet},
    {"SETUP", setup},         {"STAT", stat},         {"STRING", string_mem},  {"SYSTEM", system_group},
    {"TABLE", table},         {"V-WIN", v_win},       {"Y=DATA", y_data},      {"@3DGRAPH", graph3d},
};
