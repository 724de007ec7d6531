// A screen-capture file from outside: counted, read as an expected capture
// (a PNG of any kind or a raw capture file) and converted to a PNG.
#include "host/keylog/capturefile/capture_format.h"
#include "host/keylog/capturefile/capture_png.h"
#include "host/keylog/script_text_file.h"
#include "host/keylog/scriptfiles/script_files.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  capture_count_records(data, size);
  capture_is_png_bytes(data, size);
  fuzz_put("s.log", nullptr, 0);
  fuzz_put("s.cpi", data, size);
  const std::string base = fuzz_storage_root() + "/s";
  ScriptFiles files;
  if (files.open(keylog_utf16(base + ".log"), ScriptOpenKind::kListed)) files.close();
  fuzz_put("s.cpi", data, size);
  capture_to_png(base + ".cpi");
  CaptureImage image;
  capture_decode_png(base + ".cpi", &image);
  return 0;
}
