#pragma once
// Writes the calculator screen as an RGB PNG file.
#include <cstdint>
#include <string>

// `video` is 384 x 216 RGB565 pixels, high byte first. Returns false on
// error, with errno the system's error of the step that failed.
bool write_screen_png(const std::string& path, const uint8_t* video);
