// Calls of the memory-file import and the Memory-manager groups for the
// probe's call table. Paths are texts widened to 16-bit units; the import's
// questions wait for keys, so it runs under `scene popup`.
#include <string>

#include "firmware/storage/memgroups/memgroups.h"
#include "firmware/storage/memimport/memimport.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
CallRegister r_import("sfile_import_memory_file", [](CallArgs& a) {
  char* path;
  int32_t ask;
  int32_t* flag;
  if (!a.text(path) || !path || !a.i32(ask) || !a.inout_i32(flag) || !a.end()) return false;
  // The widened path is a temporary that lives until the whole statement ends, so the pointer from
  // data() stays valid during the import. It must not be kept for use afterwards.
  a.result_int(sfile_import_memory_file(fls_path_from_text(path).data(), ask, flag));
  return true;
}, "\"PATH\" ASK &N");
CallRegister r_find("mmgroup_find", [](CallArgs& a) {
  char *group, *entry;
  if (!a.text(group) || !group || !a.text(entry) || !entry || !a.end()) return false;
  MemGroupEntry e;
  // The lookup takes the entry before the group, the reverse of the typed order. A negative result
  // means failure, and e is read only when r is zero or more.
  int r = mm_group_lookup(entry, group, &e);
  if (r < 0) {
    a.result_int(r);
  } else {
    a.result(std::to_string(r) + " folder=" + e.folder + " item=" + e.item + " size=" + std::to_string(e.size));
  }
  return true;
}, "GROUP ENTRY");
CallRegister r_oldsize("mmgroup_oldsize", [](CallArgs& a) {
  char *group, *entry;
  if (!a.text(group) || !group || !a.text(entry) || !entry || !a.end()) return false;
  MemGroupEntry e;
  // The size is computed only after the lookup has succeeded and filled e. The cast to a signed
  // 64-bit value lets -1 stand for failure beside real sizes.
  a.result_int(mm_group_lookup(entry, group, &e) < 0 ? -1 : static_cast<int64_t>(mm_entry_old_format_size(&e)));
  return true;
}, "GROUP ENTRY");
CallRegister r_path("mmgroup_path", [](CallArgs& a) {
  char *base, *group, *entry;
  if (!a.text(base) || !a.text(group) || !a.text(entry) || !a.end()) return false;
  StorageUnit out[kStoragePathLimit] = {};
  // BASE may be null and is then passed on as a null pointer. The widened copy has a name so that
  // it outlives the call.
  auto wide = base ? fls_path_from_text(base) : std::vector<StorageUnit>();
  int r = mm_entry_storage_path(base ? wide.data() : nullptr, out, group, entry);
  std::string text;
  // Text is built only on success and ends at a zero or 0xFFFF unit. Each unit keeps just its low
  // byte, so 0x0141 would print as "A".
  for (int i = 0; r == 0 && out[i] && out[i] != 0xFFFF; ++i) text += static_cast<char>(out[i]);
  a.result(std::to_string(r) + (r == 0 ? " path=\"" + text + "\"" : std::string()));
  return true;
}, "BASE GROUP ENTRY");
CallRegister r_delete("mmgroup_delete", [](CallArgs& a) {
  char *group, *entry;
  if (!a.text(group) || !group || !a.text(entry) || !entry || !a.end()) return false;
  // Unlike mm_group_lookup, the handler takes the group first.
  a.result_int(mm_group_handler(group, entry, nullptr, 1));
  return true;
}, "GROUP ENTRY");
}  // namespace
