#pragma once
// A Noterra strip document: one main-memory item (little-endian)
//   0        i32 strip count n
//   4 + 4i   NotrStripWord of strip i: kind in bits 24-31, data offset in 0-23
//   4 + 4n   end word: 0 while edited, the item size while the packer works
//   8 + 4n   the strips' data, strip 0 first, each a multiple of 4 bytes
// and the primitives that read and change the open document (NotrState's
// doc_folder and doc_item), looked up by name at every call: a pointer they
// hand out is good until the next insertion or deletion.
#include <cstdint>

struct CalcValue;

constexpr uint32_t kNotrFileStripSize = 556;   // a file strip's record (kind 0x08)
constexpr uint32_t kNotrPathRecordSize = 532;  // the open document's path record
constexpr uint32_t kNotrStripKindFile = 0x08;
constexpr uint32_t kNotrStripKindApp = 0x06;

// Fields of a file strip's record.
constexpr uint32_t kFileStripPath = 0;       // 266 16-bit units
constexpr uint32_t kFileStripNewAt = 532;    // u32: offset of the data behind T in the file being written
constexpr uint32_t kFileStripOldAt = 536;    // u32: offset in the previously saved file
constexpr uint32_t kFileStripLength = 540;   // u32: the data's length
constexpr uint32_t kFileStripState = 544;    // u16: 0 never saved, 1 saved once, 2 more
constexpr uint32_t kFileStripPicture = 553;  // 1 when the strip's file is a picture of kind 1

// A directory word: kind byte in bits 24-31, data offset in bits 0-23.
using NotrStripWord = uint32_t;

// Strip kinds (the kind byte); text kinds have bit 7 set.
constexpr uint8_t kNotrKindLine = 0x81;                   // one-line text, measured by the wrap
constexpr uint8_t kNotrKind2D = 0x82;                     // text with 2-D elements: u16 width, u16 height, text
constexpr uint8_t kNotrKindCalc = 0x03;                   // calculation line: u16 width, u16 height, u32 reserved, text
constexpr uint8_t kNotrKindValue = 0x04;                  // 44-byte value header, element block
constexpr uint8_t kNotrKindSeparator = 0x05;              // the empty text
constexpr uint8_t kNotrKindApp = kNotrStripKindApp;       // 16-byte app header, text, payload
constexpr uint8_t kNotrKindTitle = 0x07;                  // text
constexpr uint8_t kNotrKindPicture = kNotrStripKindFile;  // 556-byte picture record
constexpr uint8_t kNotrMemoBit = 0x40;                    // the strip carries a memo behind its text

constexpr uint32_t kNotrTextBuffer = 256;  // a text of at most 255 bytes and its terminator
constexpr uint32_t kNotrAppHeaderSize = 16;
constexpr uint32_t kNotrValueHeaderSize = 44;
constexpr uint32_t kNotrAnswerRecordAt = 24;    // AnswerDisplayRecord inside a value header
constexpr uint32_t kNotrPictureWidthAt = 546;   // u16 in the picture record
constexpr uint32_t kNotrPictureHeightAt = 548;  // u16
constexpr uint8_t kNotrPlainColor = 0x70;       // black on white
constexpr uint8_t kNotrNoMemoColor = 0xFF;

// What insertion and measuring take: the kind byte in bits 24-31.
struct NotrStripDesc {
  uint32_t kind_word;
  uint16_t width;
  uint16_t height;
};
inline uint8_t notr_desc_kind(const NotrStripDesc& d) { return static_cast<uint8_t>(d.kind_word >> 24); }
inline NotrStripDesc notr_desc(uint8_t kind, uint16_t width, uint16_t height) {
  return {static_cast<uint32_t>(kind) << 24, width, height};
}

// A text strip's edit buffer: colours one byte per text byte.
struct NotrLineBuffer {
  uint8_t text[kNotrTextBuffer];
  uint8_t colors[kNotrTextBuffer];
  uint32_t has_colors;  // store the colour bytes
};
// A memo's edit buffer; flag: the memo changed and must be written.
struct NotrMemoBuffer {
  uint8_t text[kNotrTextBuffer];
  uint8_t color;
  uint32_t flag;
};

// Bytes a stored text takes: its length and terminator, rounded up to 4.
inline uint32_t notr_padded(uint32_t length) { return (length + 4) & ~3u; }
// 1 when the item's bytes make a sound document (every count, offset and
// text inside the item and each strip large enough for its kind).
int notr_doc_sound(const uint8_t* item, uint32_t size);

// Readers; a missing document or an index out of range gives null or 0.
uint8_t* notr_strip_address(int32_t n);
// As notr_strip_address; a list or matrix value gets the main-memory handle
// of its element block (data + 44) in its handle field (data + 8).
uint8_t* notr_value_strip_address(int32_t n);
// Value strip n's 24-byte value (as notr_value_strip_address fixes it)
// into out and its data, or null when it is missing or too short. A value
// whose element block the strip cannot hold, or a part of which says it
// is a list or matrix, becomes error 23: no element is read through it.
const uint8_t* notr_value_strip_read(int32_t n, CalcValue* out);
char* notr_strip_text(int32_t n);
// The kind byte without the memo bit; 0x81 and 0x82 decided again from the text.
uint32_t notr_strip_kind(int32_t n);
int32_t notr_strip_size(int32_t n);
int16_t notr_strip_height(int32_t n);
// Strip n's kind byte (memo bit kept), width and height into out; with
// recheck a text kind is decided again by its text. 0 when missing.
int notr_get_strip_extent(int recheck, NotrStripDesc* out, int32_t n);
// The extent of a text or calculation strip about to be stored; a text kind
// becomes 0x81 or 0x82 by its text (memo bit kept).
void notr_measure_strip(NotrStripDesc* desc, const char* text);

// Stores a new strip at n (0 <= n <= strip count): 1 stored, 0 refused with
// nothing changed. content: a NotrLineBuffer for text, title and calculation
// kinds; a text for 0x06; a 44-byte value header for 0x04 (its element
// block copied, then released); picture the 556-byte record of 0x08.
int notr_insert_strip(NotrStripDesc desc, const NotrMemoBuffer* memo, const void* content, int32_t n,
                      const uint8_t* picture, int update_view);
// Bytes of the data such a strip would take, or -1 when it cannot be stored
// (a text over 255 bytes, a missing element block, a kind without content).
int32_t notr_new_strip_size(NotrStripDesc desc, const NotrMemoBuffer* memo, const void* content,
                            const uint8_t* picture);
// Removes strip n, its directory word and its data (nothing for a bad n).
void notr_delete_strip(int32_t n);
// The end word: 0, or the item size (the packer's own insertions).
void notr_dir_clear_end();
void notr_dir_set_end();
// "NOTR1": offset in the item of app strip app_strip's payload, or -1.
int32_t notr_find_app_strip_data();
// "NOTR1": adds delta to the offsets behind strip app_strip.
void notr_shift_after_app_strip(int32_t delta);

// Points the browser's Memo key at the document-file probe.
void notr_install_services();
