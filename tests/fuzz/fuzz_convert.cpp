// Byte-order conversion of outside bytes: the first byte picks a walk (an
// item layout, a memory image, a Noterra document, the history, a sheet),
// the second the direction; each must stay inside the data it is given.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "firmware/storage/byteorder/byteorder.h"
#include "firmware/storage/docconvert/docconvert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // An exact-size copy, so that a sanitizer sees any step past its end.
  std::vector<uint8_t> bytes(data + 2, data + size);
  ConvertSpan span{bytes.data(), static_cast<uint32_t>(bytes.size())};
  int direction = data[1] & 1;
  ConvertContext context;
  context.layout_flag = data[1] >> 1 & 1;
  context.size_known = data[1] >> 2 & 1;
  context.item_size = static_cast<uint32_t>(bytes.size());
  switch (data[0] % 5) {
    case 0:
      sfile_convert_item(span, static_cast<ItemTypeId>(data[0] / 5 + (data[1] >> 3)), direction, &context);
      break;
    case 1:
      if (span.length >= kImageHeaderSize)
        sfile_image_convert(ConvertSpan{span.start + kImageHeaderSize, span.length - kImageHeaderSize},
                            ConvertSpan{span.start, kImageHeaderSize}, direction);
      break;
    case 2:
      sfile_convert_notr_document(span, direction, &context);
      break;
    case 3:
      sfile_convert_rovuv_history(span, direction, &context);
      break;
    default:
      sfile_convert_sheet(span, direction, &context);
      break;
  }
  return 0;
}
