// A picture file shown in a Noterra picture strip: read through the strip's
// reader (headers, block-1 descriptor, the zlib stream) and drawn, from its
// own file and as the pixels of a packed document.
#include <cstdlib>
#include <cstring>

#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/picture/notr_picture.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "registry/key_codes.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
void put_path(uint8_t* record, const std::vector<StorageUnit>& path) {
  for (size_t k = 0; k < path.size() && k < 265; ++k) {
    record[2 * k] = static_cast<uint8_t>(path[k]);
    record[2 * k + 1] = static_cast<uint8_t>(path[k] >> 8);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_put("p.g3p", data, size);
  static const auto path = fuzz_path("\\\\fls0\\p.g3p");
  var_reset_all();
  mm_create_folder("@NOTR", nullptr);
  mm_create_folder("@ROVUV", nullptr);
  g_notr_state = {};
  if (notr_open_document("TEXT1") == KEY_EXIT) return 0;

  // The strip's own reader, then the whole drawing from the file.
  uint8_t record[kNotrFileStripSize] = {};
  NotrStripDesc desc = {};
  if (notr_build_picture_strip(384, 0, &desc, path.data(), 216, 0, 16, 1, record) != 0) std::abort();
  StorageHandle h = fls_open(path.data(), 1);
  if (h >= 0) {
    notr_read_picture_file(record, h, notr_picture_buffer(), 0);
    fls_close(h);
  }
  notr_draw_picture_strip(0, -50, 1);
  notr_draw_picture_strip(0, 100, 0);

  // The same bytes as a packed document holding the strip's pixels.
  std::memset(record, 0, sizeof record);
  put_path(record, path);
  record[544] = 1;  // packed
  record[546] = 384 & 0xFF, record[547] = 384 >> 8;
  record[548] = 192;
  record[552] = data && size ? data[0] & 1 : 1;
  record[553] = size > 1 ? data[1] & 1 : 0;
  std::memcpy(g_notr_state.doc_path, path.data(), path.size() * sizeof(StorageUnit));
  if (notr_insert_strip(notr_desc(kNotrKindPicture, 384, 192), nullptr, nullptr, 0, record, 0))
    notr_draw_picture_strip(0, 0, 0);
  return 0;
}
