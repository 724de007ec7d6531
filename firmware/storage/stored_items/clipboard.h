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

// Length of the clipboard text (of its linear form for math text); 0 when
// there is no clipboard.
uint32_t var_clip_length();
// Stores n bytes of text with its kind. 48 when "@REV2" has no room for it.
int var_clip_store(const char* text, uint32_t n, uint8_t kind);
// The clipboard text for pasting (linear text prepared for evaluation), or
// null when there is no clipboard. A text of 256 bytes or more comes cut to
// 255 bytes at a character boundary.
const char* var_clip_load();
// The text, math text turned into its linear form; null without clipboard.
const char* var_clip_load_converted();
// In place, without growing the item: appends a carriage return and the
// text, or writes the text from byte 1. 48 when it does not fit the item.
int var_clip_append(const char* text);
int var_clip_overwrite(const char* text);
// The stored text as it stands (nothing prepared or converted), bounded by
// its item: at most `capacity` bytes copied to out (null: none), a lead byte
// at its end dropped. Its length, or -1 when there is no clipboard.
int32_t var_clip_raw_text(uint8_t* out, uint32_t capacity);
