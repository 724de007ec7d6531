#pragma once
// The main-memory fill tool: a service tool that fills main memory with one
// zero-filled item so that only a chosen number of bytes stays free, to try
// applications under low memory.
#include <cstdint>

constexpr int kFillFieldChars = 8;
constexpr uint8_t kFillItemType = 212;  // a general item

// Asks for the folder, the item and the bytes to leave free, then creates
// the folder and the item.
void mm_fill_tool_run();
// The dialog. `folder` (10 bytes) comes back with its '@', `item` (9 bytes);
// 1 when accepted with a number of unused bytes in `unused`, else 0.
int mm_fill_tool_dialog(char* folder, char* item, int32_t* unused);
// Edits field 1-3 in place (`text` holds up to 8 characters and a 0). `key`
// is the key that started the edit: RIGHT keeps the text, a character
// (by_char 1) starts an empty line with it.
void mm_fill_tool_edit_field(uint32_t key, int field, char* text, int by_char);
// The text that field 3 stores for a typed text: the number rounded up to a
// multiple of 4, or "-1" when it starts with a minus sign.
void mm_fill_unused_text(const char* typed, char* out);
