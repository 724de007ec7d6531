// Program text files: measured, then imported into a buffer that is mostly
// too small, so the capacity stop is reached as well as the end.
#include <vector>

#include "firmware/expr/format/progtext/progtext_text.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_storage_root();
  fuzz_put("p.txt", data, size);
  auto path = fuzz_path("\\\\fls0\\p.txt");
  ProgTextMeasure measure;
  prog_text_measure(path.data(), &measure);
  std::vector<uint8_t> out(size / 4 + 2);
  uint32_t length = 0;
  int mode = 0;
  prog_text_import(path.data(), out.data(), static_cast<uint32_t>(out.size()), &length, &mode);
  return 0;
}
