#pragma once
// Picture files (".g3p", and ".g3b" image series): the storage-file header
// marked as a picture, the 152-byte picture header and up to five blocks
// (images compressed with zlib or plain, view windows). Numbers are
// big-endian in the file; the records below hold them in memory order.
// Routines take handles the caller opened and closes, unless they say so.
// Results: 0 success, 1 block absent (readers), -1 null argument, -2 bad
// header or block, -3 inflation failed, -4 short write, -6 no memory.
#include <cstdint>

#include "firmware/storage/fls/fls.h"
#include "firmware/storage/sfile/sfile_picture.h"

constexpr int kPictHeaderSize = 152;
constexpr int kPictBlockHeaderSize = 20;
constexpr int kPictViewBlockSize = 140;
constexpr int32_t kPictFirstBlock = 32 + kPictHeaderSize;  // 184
constexpr int kPictBlockKinds = 5;
// The largest image the readers take: a whole screen.
constexpr int kPictMaxWidth = 384;
constexpr int kPictMaxHeight = 216;
constexpr uint32_t kPictScreenBytes = 384u * 216u * 2u;  // 165,888
// The destination of pict_draw: the work area, 384 x 192 pixels.
constexpr uint32_t kPictDrawBytes = 384u * 192u * 2u;    // 147,456

// Block flag bits of the picture header.
enum PictBlockFlags : uint16_t {
  PICT_IMAGE = 1,         // bit 0: image block
  PICT_SERIES = 2,        // bit 1: image-series block
  PICT_IMAGE_4 = 4,       // bit 2: second image block
  PICT_VIEW_8 = 8,        // bit 3: view-window block
  PICT_VIEW_16 = 16,      // bit 4: second view-window block
};

struct PictureHeader {
  char magic[2];        // "CP"
  char version[4];      // "0100"
  char model[10];       // "KV318", zero padded
  uint32_t length;      // 152 plus the lengths of all blocks
  uint16_t reserved;    // kept as read
  uint16_t flags;       // PictBlockFlags
  uint32_t block_length[kPictBlockKinds];  // each with its 20-byte header; 0 when absent
  uint32_t reserved_words[27];
};
static_assert(sizeof(PictureHeader) == kPictHeaderSize, "picture header is 152 bytes");

// The first 20 bytes of an image block. The image block (bit 0) holds
// kind, width, height at 8/10/12; the series and second image blocks hold
// width, height, image count there. Depth and the compressed flag are common.
struct PictBlockHeader {
  char version[4];   // "0100"
  uint32_t length;   // bytes after this header
  uint16_t word8;
  uint16_t word10;
  uint16_t word12;
  uint16_t depth;    // 16 RGB565, 3 three-bit codes, else one bit a pixel
  uint8_t compressed;
  uint8_t pad[3];
};
static_assert(sizeof(PictBlockHeader) == kPictBlockHeaderSize, "block header is 20 bytes");

struct PictViewBlock {
  char version[4];   // "0100"
  uint32_t length;   // 132
  uint8_t values[132];  // eleven 12-byte stored values
};
static_assert(sizeof(PictViewBlock) == kPictViewBlockSize, "view block is 140 bytes");

// An image in memory: the built-in screen images and pictures to draw.
struct PictImage {
  uint16_t width;
  uint16_t height;
  uint16_t depth;
  uint8_t compressed;
  uint32_t data_size;
  const uint8_t* data;  // a zlib stream when compressed
};

// Where the next block byte will be written (pict_write_header sets 184).
extern int32_t g_pict_write_offset;

// Width and height of a block header by the block's flag bit (0, 1 or 2).
int pict_block_width(const PictBlockHeader* block, int bit);
int pict_block_height(const PictBlockHeader* block, int bit);
// Raw image bytes of width x height at a depth.
uint32_t pict_raw_size(uint32_t width, uint32_t height, uint32_t depth);

// Headers.
int sfile_write_header(StorageHandle handle, const uint8_t* header32);
int sfile_read_header(StorageHandle handle, uint8_t* header32, int picture);
int pict_init_header(PictureHeader* header);
int pict_write_header(const PictureHeader* header, StorageHandle handle);
int pict_check_header(StorageHandle handle, PictureHeader* header);

// Writers.
int pict_write_block_20(const PictBlockHeader* block, StorageHandle handle);
int pict_write_pixels(PictBlockHeader* block, StorageHandle handle, const uint8_t* image);
int pict_write_view_block(StorageHandle handle, const PictViewBlock* block);
int pict_init_state_block(PictViewBlock* block);

// Readers: the block headers, the images (into a screen-sized buffer of
// kPictScreenBytes) and the view windows.
int pict_read_block_1(StorageHandle handle, PictBlockHeader* block);
int pict_read_block_2(StorageHandle handle, PictBlockHeader* block);
int pict_read_block_4(StorageHandle handle, PictBlockHeader* block);
int pict_read_pixels_1(StorageHandle handle, uint8_t* destination);
int pict_read_pixels_2(StorageHandle handle, uint8_t* destination);
int pict_read_pixels_4(StorageHandle handle, uint8_t* destination);
int pict_read_view_8(StorageHandle handle, PictViewBlock* block);
int pict_read_view_16(StorageHandle handle, PictViewBlock* block);

// Opening and probing.
int pict_open_checked(StorageHandle handle, int close);
int pict_stream_transform_flag(StorageHandle handle);
int pict_open_recall(StorageHandle handle);
int pict_list_index(StoragePath path);

// The part of a picture file up to the end of one compressed image block:
// the storage-file header for `file_size` bytes, the picture header, the
// block header, the stream's length word and the stream (`length` bytes).
// 0, or the first write's failure.
int pict_write_compressed_image(StorageHandle handle, uint32_t file_size, const PictureHeader* header,
                                const PictBlockHeader* block, const uint8_t* stream, uint32_t length);

// Writes a whole picture file of one image block (kind word `kind`) in the
// order above: 0, or the first failure (the partial file is removed and an
// existing file of that name is kept until the new one is complete).
int pict_write_image_file(StoragePath path, uint16_t width, uint16_t height, uint16_t depth, int compressed,
                          uint16_t kind, const uint8_t* image);

// Drawing: into a 384 x 192 destination (768 bytes a row); option bit 0
// whitens the rows below a short image. 0, 28 (too large) or 43.
int pict_draw(const PictImage* image, uint8_t* destination, uint32_t options);
// One of the 27 built-in screen images into the work area.
int pict_draw_builtin(int number);
// An image into the work area, rows below it white; a 16-bit image switches
// the screen to full colour.
int pict_draw_work_area(const PictImage* image);
// The same for a compressed 16-bit image given by its parts, as the modules
// below the picture layer hand theirs over.
int pict_draw_work_area_z16(uint16_t width, uint16_t height, const uint8_t* data, uint32_t size);
