#pragma once
// Picture strips: a 556-byte record naming a picture file (or, once the
// document is packed, where the pixels lie in the document file), built from
// a picture file and drawn by reading, inflating and copying its pixels into
// the document view inside a frame.
#include <cstdint>

#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/storage/fls/fls.h"

// Fields of the picture record behind those of the packer (little-endian).
constexpr uint32_t kNotrPicPackedAt = 532;     // u32: pixels behind T in the packed document
constexpr uint32_t kNotrPicOldAt = 536;        // u32
constexpr uint32_t kNotrPicBlockWord = 540;    // u32: the block-1 descriptor's word at 4
constexpr uint32_t kNotrPicPackState = 544;    // u16: 0 read from the picture's own file
constexpr uint32_t kNotrPicFrameKind = 550;    // u8
constexpr uint32_t kNotrPicFrameColour = 551;  // u8; 0xFE no frame
constexpr uint32_t kNotrPicFullColour = 552;   // u8: 1 RGB565, 0 four bits a pixel
constexpr uint32_t kNotrPicScrambled = 553;    // u8: packed pixels are scrambled

constexpr uint32_t kNotrPicReadChunk = 53248;    // bytes of one file read while inflating
constexpr uint32_t kNotrPicBufferSize = 165888;  // one whole screen of RGB565

// Results of the readers.
enum NotrPictureResult : int32_t {
  NOTR_PIC_OK = 0,
  NOTR_PIC_NO_BLOCK = 1,
  NOTR_PIC_NO_BUFFER = -1,
  NOTR_PIC_BAD = -2,  // not a picture, or a short read
  NOTR_PIC_NO_INFLATE = -3,
  NOTR_PIC_REFUSED = -5,  // the picture layer refuses the file
};
// Results of the builder.
constexpr int32_t kNotrPicBuilt = 0;
constexpr int32_t kNotrPicNoMemory = 4;
constexpr int32_t kNotrPicWrongSize = 43;

// The buffer pictures are inflated into (its own, so that a popup's saved
// screen is never touched).
uint8_t* notr_picture_buffer();

// Draws picture strip n with its top at view row `top` (may be negative);
// 1 when a 16-bit picture was read from its own file, else 0.
uint8_t notr_draw_picture_strip(int32_t n, int top, int selected);
// Reads the picture of an open picture file into the buffer and refreshes
// strip n's record from the file's block-1 descriptor.
int32_t notr_read_picture_file(uint8_t* record, StorageHandle handle, uint8_t* buffer, int32_t n);
// Inflates one zlib stream from the file at *offset (advanced by the bytes
// read) into `expected` bytes of the buffer: 0, -2 no buffer, -3 bad data,
// or a storage zlib code.
int32_t notr_inflate_picture(StorageHandle handle, int32_t* offset, uint32_t expected, uint8_t* buffer, int scrambled);
// Builds strip n's record: from a file, a new strip at n; otherwise the
// record (in/out) with new values stored again at n. 0, 4 or 43.
int32_t notr_build_picture_strip(uint16_t width, int32_t n, NotrStripDesc* desc, const StorageUnit* path,
                                 uint16_t height, uint32_t data_word, uint16_t colour_mode, int from_file,
                                 uint8_t* record);

// One row of 4-bit palette pixels (high nibble first, none transparent) at
// x 0 of view row `row`.
void notr_blit_nibble_row(const uint8_t* pixels, int width, int row);

// Outlines into the video memory in palette colour (colour & 15), work-area
// coordinates.
void notr_frame_line(int x1, int y1, int x2, int y2, int colour);
void notr_frame_rect(int x1, int y1, int x2, int y2, int colour);
// Frames: outline count and palette colour by the record's frame bytes
// (count 0: none).
int notr_frame_count(uint8_t kind, int selected);
int notr_frame_colour(uint8_t kind, uint8_t colour, int selected);
