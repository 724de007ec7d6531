// A language file (.g3l): entries read through the storage memory and by the
// parser straight from memory, for entry numbers the file itself names and
// ones outside them.
#include <cstring>

#include "firmware/screen/messages/msg_addin_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
struct Bytes {
  const uint8_t* data;
  size_t size;
};

int64_t read_bytes(void* context, uint32_t position, void* buffer, uint32_t count) {
  auto* b = static_cast<Bytes*>(context);
  if (position >= b->size) return 0;
  size_t n = std::min<size_t>(count, b->size - position);
  std::memcpy(buffer, b->data + position, n);
  return static_cast<int64_t>(n);
}

int32_t be16(const uint8_t* data, size_t size, size_t at) {
  return at + 2 <= size ? (data[at] << 8 | data[at + 1]) : 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int32_t first = be16(data, size, 0x100A), last = be16(data, size, 0x100C);
  const int32_t numbers[] = {first, last, first + (last - first) / 2, last + 1, first - 1, 0, -1, 0x7FFFFFFF};
  Bytes bytes{data, size};
  MsgByteSource source{&bytes, read_bytes};
  uint8_t entry[kMsgAddinEntryBytes];
  uint16_t code_page = 0;
  for (int32_t n : numbers) msg_addin_parse_entry(source, n, entry, &code_page);

  fuzz_put("_chkFdr/x.g3l", data, size);
  static const auto path = fuzz_path("\\\\fls0\\_chkFdr\\x.g3l");
  for (int32_t n : numbers) {
    const char* text = msg_read_addin_text(path.data(), n, &code_page);
    if (text) (void)std::strlen(text);
  }
  return 0;
}
