#pragma once
// The progress popup of long operations.
#include <cstdint>

// current 0 starts the popup (messages, a text, or "One Moment Please"),
// above 0 fills the bar to current * 252 / total (current is first reduced
// to total). The caller ends the popup with popup_close.
void popup_progress(int32_t current, const char* text, int32_t total, int use_messages, const uint32_t* messages);
// The popup with the display name of a UTF-16 storage path.
void popup_progress_file(int32_t current, int32_t total, const uint16_t* path);
// The bar's frame and fill (work-area coordinates).
void popup_progress_frame();
void popup_progress_bar(int32_t current, int32_t total);
