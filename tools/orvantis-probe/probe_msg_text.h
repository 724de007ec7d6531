#pragma once
// A looked-up message text for probe lines: UTF-8 through the charset map
// ({XX} notation for codes without a row) for code page 0, through iconv for
// code pages 932 and 936 (\{XX} for bytes it cannot take).
#include <cstddef>
#include <cstdint>
#include <string>

// `text` ends at its first 0 or after `max` bytes.
std::string probe_msg_text_utf8(const char* text, size_t max, uint16_t code_page);
