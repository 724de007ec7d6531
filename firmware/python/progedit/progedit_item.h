#pragma once
// The program item behind the editor.
#include <cstdint>
#include <string>

// The program's text and mode byte; false when the item is missing.
bool pedit_read(const char* name, std::string* text, uint8_t* mode);
// Replaces the text, resizing the item: 0, or the main-memory error.
int pedit_write(const char* name, const std::string& text);
// The item's size for a text of `text_length` bytes.
uint32_t pedit_item_size(uint32_t text_length);
