#pragma once
// The driver of the calculator's own flash storage: 32-byte directory
// records in 64-KiB sectors of a flat image (a flash address is a byte
// position in one host file). Nothing in the running system opens an image,
// so every read fails and the start-up scan finds no record; tools open one
// with flash_open_image. Firmware thread only.
#include <cstdint>

constexpr uint32_t kFlashStorageStart = 0x270000;
constexpr uint32_t kFlashSectorSize = 0x10000;
constexpr int kFlashSectors = 25;
constexpr uint32_t kFlashRecordsPerBlock = 2047;
constexpr uint32_t kFlashRecordMax = 4094;
constexpr uint32_t kFlashTrailer = 0xFFE0;
constexpr uint16_t kFlashNoRecord = 0xFFE;

enum FlashResult : int { FLASH_OK = 0, FLASH_RANGE = -2, FLASH_BLOCKS = -6, FLASH_FAILED = -31, FLASH_NOT_ERASED = -35 };

// The image descriptor (-1: no open file) and the tools' way to set it.
extern int g_flash_image_fd;
// Opens `path` read-only as the image (-1 when it cannot be opened); closes
// any earlier one. flash_close_image forgets it.
int flash_open_image(const char* path);
void flash_close_image();

// Driver state.
struct FlashState {
  uint32_t record;         // the current record number
  uint32_t field_offset;   // selected field in the record as read
  uint32_t work_offset;    // selected field in the working copy
  uint8_t read[32];        // the record as read
  uint8_t work[32];        // the working copy
  uint16_t fill;           // replaces 0xFFFF in wide fields
  uint16_t record_count;   // found by the start-up scan
  uint32_t field_size;
  uint32_t work_size;
};
extern FlashState g_flash;
// The four open-file records: each holds its record number.
extern uint16_t g_flash_open_files[4];

void flash_reset_open_files();
void flash_reset_buffers();
int flash_scan_records();
int flash_read_record(uint32_t n);
int flash_read_trailer(uint32_t block);
void flash_select_field(uint32_t k);
void flash_select_work_field(uint32_t k);
// Reads the selected field: size 2 or 4 gives one big-endian value in
// out[0] (out is u16 pairs for 4: use flash_get_field32); wider sizes an
// array of u16 with 0xFFFF replaced by the fill word.
void flash_get_field(uint32_t size, uint16_t* out);
uint32_t flash_get_field32();
void flash_set_field(uint32_t size, uint32_t value);
int flash_write_record();
int flash_write_trailer();
int flash_read_at(uint32_t address, void* buffer, uint32_t n);
int flash_write_at(uint32_t address, const void* buffer, uint32_t n);
// Bitmaps of u32 words: index 0 is the most significant bit.
void flash_bit_set(uint32_t* word, uint32_t index, uint32_t value);
uint32_t flash_bit_get(const uint32_t* word, uint32_t index);
uint32_t flash_bit_op(int operation, uint32_t* word, uint32_t index, uint32_t value);
