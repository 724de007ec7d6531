#pragma once
// The clipboard: item "CLIP" (kind 10) in folder "@REV2". Byte 0 is the text
// kind (bit 0: linear text, bit 1: two-dimensional math text), then the
// text, a 0 byte and padding to a multiple of 4.
#include <cstdint>

constexpr uint8_t kClipLinear = 1;
constexpr uint8_t kClipMath = 2;
// The paste buffer the loaders fill: at most 255 bytes of text and its 0.
constexpr int kPasteBufferSize = 256;
extern char g_paste_buffer[kPasteBufferSize];

// The stored text's kind byte and (stored_length, may be null) its length,
// or -1 when there is no clipboard.
int var_clip_kind(uint32_t* stored_length);
// Copies the clipboard text into the paste buffer (at most 255 bytes, cut
// before a character that would not fit whole): its kind byte, or -1 when
// there is no clipboard.
int var_clip_fill_paste_buffer();
// Stores n bytes of text with its kind, in whole characters: a lead byte
// at the end is left out. 48 when "@REV2" or main memory has no room for
// it; a refused store leaves the clipboard as it was.
int var_clip_store(const char* text, uint32_t n, uint8_t kind);
// Counts the stores, appends and overwrites that changed the item (a
// refused one changes nothing): whoever keeps something beside the
// clipboard's text knows by it whether the text is still the one it kept it
// for, however equal a later one reads.
uint32_t var_clip_store_count();
// The loaders that prepare or convert the text for pasting are the
// expression language's (firmware/expr/clipboard/clip_load.h).
// In place, without growing the item: appends a carriage return and the
// text, or writes the text from byte 1. 48 when it does not fit the item.
int var_clip_append(const char* text);
int var_clip_overwrite(const char* text);
// The stored text as it stands (nothing prepared or converted), bounded by
// its item: at most `capacity` bytes copied to out (null: none), whole
// characters (a lead byte before the item's 0 is half a character, left out
// unless it is Xmin's or If's). Its length, or -1 when there is no clipboard.
int32_t var_clip_raw_text(uint8_t* out, uint32_t capacity);
