// Lookup and writes of the "@PICTPLT" items.
#include "firmware/statgraph/pictplot/items/pplot_item_io.h"

#include "firmware/statgraph/pictplot/items/pplot_items.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"

const uint8_t* pplot_find_item(const char* name, uint32_t size, int* code) {
  uint32_t n = 0, handle = 0;
  int c = var_find_named_ex(kPplotFolder, name, &n, &handle);
  // A short item (from a memory file) is never read past its end.
  if (c == VAR_OK && n < size) c = VAR_NO_ITEM;
  if (code) *code = c;
  return c == VAR_OK ? static_cast<const uint8_t*>(hnd_to_ptr(handle)) : nullptr;
}

int pplot_write_item(const char* name, const void* bytes, uint32_t offset, uint32_t n) {
  const int code = var_write_named_bytes(kPplotFolder, name, bytes, offset, n);
  return code <= VAR_GREW ? 0 : code;
}

int pplot_make_item(const char* name, uint32_t size, const void* source) {
  // Picture Plot's folder is not one that every reset makes.
  mm_create_folder(kPplotFolder, nullptr);
  var_delete_named(kPplotFolder, name);
  return var_create_in_folder(kPplotFolder, name, size, source);
}
