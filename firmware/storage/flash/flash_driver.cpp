/*
 * Reads, edits and rewrites 32-byte records and block trailers of a flash image in one host file.
 * A read fills two copies in g_flash: getters use the copy as read, setters change the working
 * copy, and a write compares both before it stores the working copy. A field index is resolved by
 * the record's first two bytes, so the order is read, select, then get or set.
 */
#include "firmware/storage/flash/flash_driver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "firmware/kernel/kern_screen_services.h"

int g_flash_image_fd = -1;
FlashState g_flash = {};
uint16_t g_flash_open_files[4] = {};

namespace {
// Field tables of the five known kinds: offset and size of fields 0..31.
struct Field {
  uint8_t offset, size;
};
using FieldTable = Field[32];

// Gives the indexes first to last one field, as an index is a byte position and leads to the field
// around it: in k100, 13 gives offset 12, size 2.
void fill(FieldTable& t, int first, int last, uint8_t offset, uint8_t size) {
  for (int k = first; k <= last; ++k) t[k] = {offset, size};
}

struct Tables {
  FieldTable k100{}, k110{}, k120{}, k130{}, k200{};
  Tables() {
    fill(k100, 0, 3, 0, 4), fill(k100, 4, 7, 4, 4), fill(k100, 8, 11, 8, 4), fill(k100, 12, 13, 12, 2);
    fill(k100, 14, 31, 14, 18);
    fill(k110, 0, 3, 0, 4), fill(k110, 4, 7, 4, 4), fill(k110, 8, 23, 8, 16), fill(k110, 24, 31, 24, 8);
    fill(k120, 0, 3, 0, 4), fill(k120, 4, 7, 4, 4), fill(k120, 8, 31, 8, 24);
    fill(k130, 0, 3, 0, 4), fill(k130, 4, 7, 4, 4);
    for (int k = 8; k <= 25; ++k) k130[k] = {static_cast<uint8_t>(8 + 2 * ((k - 8) / 2)), 2};
    fill(k130, 26, 31, 26, 6);
    fill(k200, 0, 3, 0, 4), fill(k200, 4, 7, 4, 4), fill(k200, 8, 11, 8, 4), fill(k200, 12, 15, 12, 4);
    fill(k200, 16, 19, 16, 4), fill(k200, 20, 21, 20, 2), fill(k200, 22, 31, 22, 10);
  }
};
const Tables& tables() {
  static const Tables t;
  return t;
}

// The field of index k of a record by its kind (byte 0 low bits, byte 1).
Field field_of(const uint8_t* record, uint32_t k) {
  uint8_t lo = record[0] & 0x0F, hi = record[1];
  const Tables& t = tables();
  const FieldTable* table = nullptr;
  if (lo == 1 && hi == 0x00) table = &t.k100;
  else if (lo == 1 && hi == 0x10) table = &t.k110;
  else if (lo == 1 && hi == 0x20) table = &t.k120;
  else if (lo == 1 && hi == 0x30) table = &t.k130;
  else if (lo == 2 && hi == 0x00) table = &t.k200;
  if (table) return (*table)[k];
  // In an unknown kind each index is a one-byte field.
  return {static_cast<uint8_t>(k), 1};
}

uint32_t be32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }

bool read_exact(uint32_t address, void* buffer, uint32_t n) {
  if (g_flash_image_fd < 0) return false;
  if (::lseek(g_flash_image_fd, static_cast<off_t>(address), SEEK_SET) < 0) return false;
  return ::read(g_flash_image_fd, buffer, n) == static_cast<ssize_t>(n);
}

// The flash address of record n (or of block `block`'s trailer when
// trailer is set): follows the table-block links from 0x270000.
int locate(uint32_t n, bool trailer, uint32_t* address) {
  uint32_t block = kFlashStorageStart;
  uint32_t blocks = 1;
  uint32_t limit = kFlashRecordsPerBlock;
  // A trailer is found through its block's first record: block 2 wants record 2047, which takes
  // one link.
  uint32_t want = trailer ? (n - 1) * kFlashRecordsPerBlock : n;
  while (want >= limit) {
    uint8_t link[4];
    // The link is the trailer's second word, 0xFFE0 + 4; erased flash there means no further
    // block.
    if (!read_exact(block + 0xFFE4, link, 4)) return FLASH_FAILED;
    uint32_t next = be32(link);
    if (next == 0xFFFFFFFFu) return FLASH_RANGE;
    // This limit also ends a chain whose links form a loop.
    if (++blocks > 2) return FLASH_BLOCKS;
    block = next;
    limit += kFlashRecordsPerBlock;
  }
  *address = trailer ? block + kFlashTrailer : block + (n % kFlashRecordsPerBlock) * 32;
  return FLASH_OK;
}

// Judges an address by its low 24 bits; one below the storage start also shows error box 851,
// while an odd one is refused silently.
bool guarded(uint32_t address) {
  if (address & 1) return false;
  if ((address & 0xFFFFFF) < kFlashStorageStart) {
    kglue_error_box_saving(851);
    return false;
  }
  return true;
}

// Compares before it writes: a byte read as 0xF0 may become 0x30, but 0x0F would set cleared bits
// again and is refused with nothing written.
int rewrite(bool trailer, uint32_t n) {
  for (int i = 0; i < 32; ++i)
    if (g_flash.work[i] & ~g_flash.read[i]) return FLASH_NOT_ERASED;  // bits only go 1 -> 0
  uint32_t address = 0;
  int r = locate(n, trailer, &address);
  if (r) return r;
  if (!guarded(address)) return FLASH_FAILED;
  if (::lseek(g_flash_image_fd, static_cast<off_t>(address), SEEK_SET) < 0) return FLASH_FAILED;
  return ::write(g_flash_image_fd, g_flash.work, 32) == 32 ? FLASH_OK : FLASH_FAILED;
}
// The block last read by flash_read_trailer and the target of flash_write_trailer; 0 until a first
// read succeeds.
uint32_t g_trailer_block = 0;
}  // namespace

int flash_open_image(const char* path) {
  flash_close_image();
  g_flash_image_fd = path ? ::open(path, O_RDONLY) : -1;
  return g_flash_image_fd;
}

void flash_close_image() {
  if (g_flash_image_fd >= 0) ::close(g_flash_image_fd);
  g_flash_image_fd = -1;
}

void flash_reset_open_files() {
  // The mark is 4094, one past the last reachable record.
  for (uint16_t& f : g_flash_open_files) f = kFlashNoRecord;
}

// Restores the erased state, all bits 1. Each record or trailer read starts here, so a fill word
// has to be set after the read.
void flash_reset_buffers() {
  g_flash.record = 0;
  g_flash.field_offset = 0;
  g_flash.work_offset = 0;
  std::memset(g_flash.read, 0xFF, 32);
  std::memset(g_flash.work, 0xFF, 32);
  g_flash.fill = 0xFFFF;
}

int flash_read_record(uint32_t n) {
  flash_reset_buffers();
  if (n > kFlashRecordMax) return FLASH_RANGE;
  uint32_t address = 0;
  int r = locate(n, false, &address);
  if (r) return r;
  if (!read_exact(address, g_flash.read, 32)) return FLASH_FAILED;
  std::memcpy(g_flash.work, g_flash.read, 32);
  g_flash.record = n;
  return FLASH_OK;
}

int flash_read_trailer(uint32_t block) {
  flash_reset_buffers();
  if (block == 0 || block > 2) return FLASH_RANGE;
  uint32_t address = 0;
  int r = locate(block, true, &address);
  if (r) return r;
  if (!read_exact(address, g_flash.read, 32)) return FLASH_FAILED;
  std::memcpy(g_flash.work, g_flash.read, 32);
  g_trailer_block = block;
  return FLASH_OK;
}

// Counts up to the first record whose leading four bytes are erased: with 0 to 2 in use the count
// is 3. A failed read leaves it 0.
int flash_scan_records() {
  g_flash.record_count = 0;
  for (uint32_t n = 0;; ++n) {
    if (n >= kFlashRecordMax) {
      g_flash.record_count = static_cast<uint16_t>(kFlashRecordMax);
      return FLASH_OK;
    }
    // Checked before record 2047 is read: without a second block that read would give FLASH_RANGE
    // instead of a count of 2047.
    if (n > 0 && n % kFlashRecordsPerBlock == 0) {
      int r = flash_read_trailer((n - 1) / kFlashRecordsPerBlock + 1);
      if (r) return r;
      uint32_t link = be32(g_flash.read + 4);
      flash_reset_buffers();
      if (link == 0xFFFFFFFFu) {
        g_flash.record_count = static_cast<uint16_t>(n);
        return FLASH_OK;
      }
    }
    int r = flash_read_record(n);
    if (r) return r;
    uint32_t first = be32(g_flash.read);
    flash_reset_buffers();
    if (first == 0xFFFFFFFFu) {
      g_flash.record_count = static_cast<uint16_t>(n);
      return FLASH_OK;
    }
  }
}

void flash_select_field(uint32_t k) {
  Field f = k < 32 ? field_of(g_flash.read, k) : Field{0, 4};
  g_flash.field_offset = f.offset;
  g_flash.field_size = f.size;
}

// Goes by the kind in the working copy, so changing its first two bytes can change what an index
// selects. Index 33 wraps to 1.
void flash_select_work_field(uint32_t k) {
  Field f = field_of(g_flash.work, k & 31);
  g_flash.work_offset = f.offset;
  g_flash.work_size = f.size;
}

uint32_t flash_get_field32() { return be32(g_flash.read + g_flash.field_offset); }

void flash_get_field(uint32_t size, uint16_t* out) {
  const uint8_t* p = g_flash.read + g_flash.field_offset;
  if (!out || g_flash.field_offset + size > 32) return;
  if (size == 4) {
    out[0] = static_cast<uint16_t>(p[0] << 8 | p[1]);
    out[1] = static_cast<uint16_t>(p[2] << 8 | p[3]);
    return;
  }
  for (uint32_t i = 0; i + 1 < size + 1 && i < size; i += 2) {
    uint16_t v = static_cast<uint16_t>(p[i] << 8 | p[i + 1]);
    // Sizes 2 and 4 give 0xFFFF as stored; the fill word is for wider fields.
    out[i / 2] = (size > 2 && v == 0xFFFF) ? g_flash.fill : v;
  }
}

void flash_set_field(uint32_t size, uint32_t value) {
  // A size other than the selected field's changes nothing, so flash_select_work_field comes
  // first.
  if (size != g_flash.work_size) return;
  uint8_t* p = g_flash.work + g_flash.work_offset;
  if (size == 2) {
    p[0] = static_cast<uint8_t>(value >> 8), p[1] = static_cast<uint8_t>(value);
  } else if (size == 4) {
    p[0] = value >> 24, p[1] = value >> 16, p[2] = value >> 8, p[3] = static_cast<uint8_t>(value);
  }
}

int flash_write_record() { return rewrite(false, g_flash.record); }
int flash_write_trailer() { return g_trailer_block ? rewrite(true, g_trailer_block) : FLASH_RANGE; }

int flash_read_at(uint32_t address, void* buffer, uint32_t n) {
  if (g_flash_image_fd < 0 || ::lseek(g_flash_image_fd, static_cast<off_t>(address), SEEK_SET) < 0) return -1;
  ssize_t got = ::read(g_flash_image_fd, buffer, n);
  return got < 0 ? -1 : static_cast<int>(got);
}

int flash_write_at(uint32_t address, const void* buffer, uint32_t n) {
  // Raw writes pass the address guard but not the comparison that rewrite makes with the bytes
  // read.
  if (!guarded(address)) return -1;
  if (g_flash_image_fd < 0 || ::lseek(g_flash_image_fd, static_cast<off_t>(address), SEEK_SET) < 0) return -1;
  ssize_t put = ::write(g_flash_image_fd, buffer, n);
  return put < 0 ? -1 : static_cast<int>(put);
}

void flash_bit_set(uint32_t* word, uint32_t index, uint32_t value) {
  // The index counts within one word, so the caller picks the word: 33 wraps to 1, mask
  // 0x40000000.
  uint32_t bit = 0x80000000u >> (index & 31);
  *word = value ? (*word | bit) : (*word & ~bit);
}

uint32_t flash_bit_get(const uint32_t* word, uint32_t index) { return (*word >> (31 - (index & 31))) & 1; }

// Returns the bit's state afterwards; 4 and 5 act on the whole word.
uint32_t flash_bit_op(int operation, uint32_t* word, uint32_t index, uint32_t value) {
  switch (operation) {
    case 0: flash_bit_set(word, index, 1); return 1;
    case 1: flash_bit_set(word, index, 0); return 0;
    case 2: return flash_bit_get(word, index);
    case 3: flash_bit_set(word, index, value); return value ? 1 : 0;
    case 4: *word = 0; return 0;
    case 5: *word = 0xFFFFFFFFu; return 1;
    default: return 0;
  }
}
