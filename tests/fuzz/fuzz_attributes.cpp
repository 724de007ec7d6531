// The hidden and archive table from outside (.orvantis-attributes in the
// storage root): read for every listed file, then rewritten by a change of
// bits, a rename and a delete.
#include <unistd.h>

#include <string>
#include <vector>

#include "firmware/storage/fls/fls_internal.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_root_in_memory();
  fuzz_put(fls::kAttributeTable, data, size);
  fuzz_put("a.txt", data, size > 8 ? 8 : size);
  fuzz_put("d/b.txt", data, 0);
  std::vector<StorageUnit> found(kStoragePathLimit + 1, 0);
  StorageFileInfo info{};
  int32_t search = -1;
  for (int r = fls_find_first(fuzz_path("\\\\fls0\\*").data(), &info, found.data(), &search); r == 0;
       r = fls_find_next(search, &info, found.data(), 1)) {
  }
  if (search >= 0) fls_find_close(search);
  fls_get_attributes(fuzz_path("\\\\fls0\\d\\b.txt").data());
  fls_set_attributes(fuzz_path("\\\\fls0\\a.txt").data(), 0x02);
  fls_rename(fuzz_path("\\\\fls0\\d").data(), fuzz_path("\\\\fls0\\e").data());
  fls_get_attributes(fuzz_path("\\\\fls0\\e\\b.txt").data());
  fls_delete(fuzz_path("\\\\fls0\\e\\b.txt").data());
  fls_delete(fuzz_path("\\\\fls0\\e").data());
  fls_delete(fuzz_path("\\\\fls0\\a.txt").data());
  // The next input makes the table anew rather than cutting back the one
  // written here (a file system may write a cut-back file out to its disk).
  ::unlink((fuzz_storage_root() + "/" + fls::kAttributeTable).c_str());
  return 0;
}
