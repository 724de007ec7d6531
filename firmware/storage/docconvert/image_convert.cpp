// Memory images and memory packages: walks of folder blocks.
#include "firmware/storage/byteorder/span_fields.h"
#include "firmware/storage/docconvert/docconvert.h"

using namespace byteorder;

namespace {

// Converts every item of one folder block; `block` spans the block.
ConvertResult convert_block_items(const ConvertSpan& block, uint32_t count, int direction, bool in_package,
                                  ConvertContext* context) {
  // The stored name may use all 8 bytes without an ending 0; the ninth byte supplies it.
  char folder[9] = {};
  for (int i = 0; i < 8; ++i) folder[i] = static_cast<char>(block.start[i]);
  const uint64_t table = kFolderBlockHeaderSize;
  // The caller has checked that the block holds its 16-byte header, so the subtraction cannot
  // wrap. An item offset of 40 means byte 56 of the block.
  ConvertSpan items = sub(block, table, block.length - table);  // offsets count from the table
  for (uint32_t k = 0; k < count; ++k) {
    uint64_t entry = uint64_t{k} * kImageItemEntrySize;
    // Covers the whole 20-byte entry, so the reads and swaps of its fields below need no check of
    // their own.
    if (!fits(items, entry, kImageItemEntrySize)) return kConvertStopped;
    uint32_t offset = 0, size = 0;
    read32(items, entry + 8, direction, &offset);
    read32(items, entry + 12, direction, &size);
    if (direction == 0) swap32(items, entry + 8), swap32(items, entry + 12);
    ConvertResult result = kConvertStopped;
    if (fits(items, offset, size)) {
      char name[9] = {};
      for (int i = 0; i < 8; ++i) name[i] = static_cast<char>(items.start[entry + i]);
      ItemTypeId id = sfile_classify_item(folder, name, items.start[entry + 16]);
      // A copy per item, so the size set here, or a change made during the item's conversion, does
      // not carry over to the next item.
      ConvertContext item_context = *context;
      item_context.size_known = in_package;
      // Only a package passes the entry's size on as known; in an image the size just bounds the
      // span.
      item_context.item_size = in_package ? size : 0;
      result = sfile_convert_item(sub(items, offset, size), id, direction, &item_context);
    }
    // Done before the result is tested, so the entry ends in file order even when its item
    // stopped.
    if (direction == 1) swap32(items, entry + 8), swap32(items, entry + 12);
    if (result != kConvertComplete) return result;
  }
  return kConvertComplete;
}

// Walks blocks laid end to end, handing each to the item walk. Of a block header only the item
// count at 10 and the length at 12 change order. A block count of 0 completes without touching
// anything.
ConvertResult walk_blocks(const ConvertSpan& blocks, uint32_t block_count, int direction, bool in_package,
                          ConvertContext* context) {
  uint64_t at = 0;
  for (uint32_t b = 0; b < block_count; ++b) {
    if (!fits(blocks, at, kFolderBlockHeaderSize)) return kConvertStopped;
    uint32_t count = 0, length = 0;
    read16(blocks, at + 10, direction, &count);
    read32(blocks, at + 12, direction, &length);
    if (direction == 0) swap16(blocks, at + 10), swap32(blocks, at + 12);
    ConvertResult result = kConvertStopped;
    // The stored length leaves out the block's own header, so 16 is added for the span and for the
    // step to the next block: with length 100 the next one starts at 116.
    if (fits(blocks, at + kFolderBlockHeaderSize, length))
      result = convert_block_items(sub(blocks, at, kFolderBlockHeaderSize + uint64_t{length}), count, direction,
                                   in_package, context);
    if (direction == 1) swap16(blocks, at + 10), swap32(blocks, at + 12);
    if (result != kConvertComplete) return result;
    at += kFolderBlockHeaderSize + uint64_t{length};
  }
  return kConvertComplete;
}

}  // namespace

// Bytes 12 and 13 keep their order. The single check covers all the swaps, so the header is
// converted whole or not at all.
ConvertResult sfile_convert_image_header(ConvertSpan header) {
  if (!fits(header, 0, kImageHeaderSize)) return kConvertStopped;
  swap32(header, 0);
  swap32(header, 4);
  swap16(header, 8);
  swap16(header, 10);
  swap16(header, 14);
  return kConvertComplete;
}

ConvertResult sfile_image_convert(ConvertSpan blocks, ConvertSpan header, int direction) {
  if (!fits(header, 0, kImageHeaderSize)) return kConvertStopped;
  // The header is in memory order whichever the direction (see the contract).
  uint32_t block_count = le16(header.start + 8);
  ConvertContext context;
  context.layout_flag = 1;
  return walk_blocks(blocks, block_count, direction, false, &context);
}

ConvertResult sfile_convert_package(ConvertSpan p, int direction, ConvertContext* context, uint32_t* length_out) {
  if (length_out) *length_out = 0;
  if (!fits(p, 0, 4)) return kConvertStopped;
  // Four zero bytes mark an empty package, which needs no further header. They read the same in
  // either order, so this works in both directions.
  if (p.start[0] == 0 && p.start[1] == 0 && p.start[2] == 0 && p.start[3] == 0) {
    if (length_out) *length_out = 4;
    return kConvertComplete;
  }
  if (!fits(p, 0, 20)) return kConvertStopped;
  // All four values are taken before any swap, while the header still has the order that
  // `direction` names.
  uint32_t length = 0, state = 0, blocks = 0, version = 0;
  read32(p, 4, direction, &length);
  read32(p, 8, direction, &state);
  read16(p, 12, direction, &blocks);
  read16(p, 14, direction, &version);
  // Tests the version already read rather than the bytes, so the choice about the word at 18 is
  // the same in both directions.
  auto swap_header = [&] {
    swap32(p, 4);
    swap32(p, 8);
    swap16(p, 12);
    if (version >= 0x200) swap16(p, 18);
    swap16(p, 14);
  };
  if (direction == 0) swap_header();
  swap32(p, 0);
  ConvertResult result = kConvertStopped;
  // The stored length counts from byte 4. With length 116 and state 20, the total is 120 and the
  // blocks fill the 80 bytes from 40 on.
  uint64_t total = uint64_t{length} + 4;
  // The test for 20 comes first because total - 20 would wrap for a smaller total. The last test
  // keeps the state bytes, which are skipped unconverted, inside the package.
  if (total >= 20 && fits(p, 0, total) && state <= total - 20) {
    ConvertSpan body = sub(p, 20 + uint64_t{state}, total - 20 - state);
    result = walk_blocks(body, blocks, direction, true, context);
  }
  if (direction == 1) swap_header();
  // Set only on success; after a stop the caller sees 0 and cannot step to what follows the
  // package.
  if (length_out && result == kConvertComplete) *length_out = static_cast<uint32_t>(total);
  return result;
}
