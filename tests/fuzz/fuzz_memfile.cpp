// Memory files: the fuzzer's bytes are the file, imported into a fresh main
// memory without questions. Whatever the file, main memory stays sound: a
// group undone part way is put back whole.
#include <cstdlib>

#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/memimport/memimport.h"
#include "firmware/storage/vars/vars.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  var_reset_all();
  fuzz_put("m.g3m", data, size);
  auto path = fuzz_path("\\\\fls0\\m.g3m");
  sfile_import_memory_file(path.data(), 0, nullptr);
  uint32_t where = 0;
  if (mm_check(&where) != 0) std::abort();
  return 0;
}
