// Changes to a picture file in place (its view window or its fade), made
// as a whole new file that replaces the old one only when complete.
#include <cstring>
#include <vector>

#include "firmware/graph/picture/graph_picture.h"
#include "firmware/kernel/sysstate/state_table.h"
#include "firmware/picture/pict.h"
#include "firmware/picture/pict_bytes.h"
#include "firmware/storage/fls/fls_replace.h"
#include "firmware/storage/sfile/sfile_header.h"
#include "firmware/storage/sfile/sfile_zlib.h"
#include "registry/error_codes.h"

namespace {
constexpr int kBad = -2;
constexpr uint32_t kMaxFile = 4u << 20;

// The whole file, its picture header checked (memory order in `header`).
int read_whole(StoragePath path, std::vector<uint8_t>* bytes, PictureHeader* header) {
  const StorageHandle h = fls_open(path, 1);
  if (h < 0) return h;
  int r = 0;
  const int size = fls_file_size(h);
  uint8_t storage[32];
  // The size is tested first, so neither header is parsed in a file too short for them or over the
  // limit.
  if (size < kPictFirstBlock || static_cast<uint32_t>(size) > kMaxFile || sfile_read_header(h, storage, 1) != 0 ||
      pict_check_header(h, header) != 0) {
    r = kBad;
  } else {
    bytes->resize(static_cast<size_t>(size));
    if (fls_read(h, 0, bytes->data(), size) != size) r = kBad;
  }
  fls_close(h);
  if (r) return r;
  // The picture's own length past the file's end is a damaged file: adding
  // a block to it would grow the new file to that length.
  if (uint64_t{header->length} + 32u > static_cast<uint64_t>(size)) return kBad;
  // The lengths come from the file and later serve as offsets into `bytes`, so each flagged block
  // must end inside it; one ending exactly at `size` passes.
  for (int k = 0; k < kPictBlockKinds; ++k)
    if ((header->flags & (1u << k)) && pict_block_offset(k, header) + header->block_length[k] > size) return kBad;
  return 0;
}

void put_be32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

// The two headers written anew over the first 184 bytes.
void rewrite_headers(std::vector<uint8_t>& bytes, const PictureHeader& header, uint32_t file_size) {
  StorageFileHeader s;
  pict_make_storage_header(file_size, s.bytes);
  sfile_header_set_checks(&s);
  sfile_header_invert(&s);
  std::memcpy(bytes.data(), s.bytes, kSfileHeaderSize);
  // The swap works in place, so it gets a copy: graph_pict_store_vwin still needs the header in
  // memory order for the offset it computes afterwards.
  PictureHeader h = header;
  pict::header_swap(&h);
  std::memcpy(bytes.data() + 32, &h, kPictHeaderSize);
}
}  // namespace

int64_t pict_block_offset(int n, const PictureHeader* header) { return pict::block_offset(header, n); }

int fls_path_equal(StoragePath a, StoragePath b) {
  if (!a || !b) return 0;
  auto end = [](StorageUnit u) { return u == 0 || u == 0xFFFF; };
  auto fold = [](StorageUnit u) { return u >= 'a' && u <= 'z' ? static_cast<StorageUnit>(u - 32) : u; };
  for (uint32_t i = 0; i < kStoragePathLimit; ++i) {
    // 0 and 0xFFFF end a path alike, and a path that is only the start of the other is different.
    if (end(a[i]) || end(b[i])) return end(a[i]) && end(b[i]) ? 1 : 0;
    if (fold(a[i]) != fold(b[i])) return 0;
  }
  // Without an end within kStoragePathLimit units the paths count as different, even if those
  // units match.
  return 0;
}

int graph_pict_store_vwin(StoragePath path, const uint8_t* window) {
  if (!path || !window) return -1;
  std::vector<uint8_t> bytes;
  PictureHeader header;
  if (const int r = read_whole(path, &bytes, &header)) return r;
  if (!(header.flags & (PICT_VIEW_8 | PICT_VIEW_16))) {
    // No state block yet: one of 140 bytes is added at its place.
    const int64_t at = pict_block_offset(3, &header);
    // Flag and lengths change before rewrite_headers writes them out. With a 1000 byte stream
    // block 3 goes in at 184 + 1024 = 1208, and the header length grows from 1176 to 1316, for a
    // file of 1316 + 32 = 1348 bytes.
    header.flags |= PICT_VIEW_8;
    header.block_length[3] = kPictViewBlockSize;
    header.length += kPictViewBlockSize;
    if (at > static_cast<int64_t>(bytes.size())) return kBad;
    bytes.insert(bytes.begin() + at, kPictViewBlockSize, 0);
    if (header.length + 32u > bytes.size()) bytes.resize(header.length + 32u);
    rewrite_headers(bytes, header, header.length + 32u);
  }
  const int64_t at = pict_block_offset(3, &header);
  if (at + kPictViewBlockSize > static_cast<int64_t>(bytes.size())) return kBad;
  uint8_t* p = bytes.data() + at;
  std::memcpy(p, "0100", 4);
  put_be32(p + 4, 132);
  // Eleven values of 12 bytes make the 132 announced; after 8 bytes of version and length the last
  // one ends at 140, the block's size.
  for (int k = 0; k < 11; ++k) sfile_value_order(window + 12 * k, p + 8 + 12 * k);
  return fls_replace_file(path, bytes.data(), static_cast<int32_t>(bytes.size()));
}

int graph_pict_store_fade(StoragePath path, int fade) {
  if (!path) return ERR_DATA;
  // The result must be above 0 before bit 0 is tested, because a negative error code can have that
  // bit set. A protected file keeps its fade and still gives 0.
  if (fls_get_attributes(path) > 0 && (fls_get_attributes(path) & 1)) return 0;
  std::vector<uint8_t> bytes;
  PictureHeader header;
  if (read_whole(path, &bytes, &header)) return ERR_DATA;
  // The same order of preference as in graph_pict_load_file, so the fade lands in the block that
  // is read back.
  const int bit = (header.flags & PICT_IMAGE)     ? 0
                  : (header.flags & PICT_SERIES)  ? 1
                  : (header.flags & PICT_IMAGE_4) ? 2
                                                  : -1;
  if (bit < 0) return ERR_DATA;
  const int64_t at = pict_block_offset(bit, &header);
  if (at + kPictBlockHeaderSize > static_cast<int64_t>(bytes.size())) return ERR_DATA;
  // Only this byte changes, a fade of 130 being stored as 100; lengths and offsets stay the same,
  // so the file's headers are not rewritten.
  bytes[static_cast<size_t>(at) + 17] = static_cast<uint8_t>(fade < 0 ? 0 : fade > 100 ? 100 : fade);
  return fls_replace_file(path, bytes.data(), static_cast<int32_t>(bytes.size())) == 0 ? 0 : ERR_DATA;
}
