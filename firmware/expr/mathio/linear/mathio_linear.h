#pragma once
// 2-D text back to linear tokens with ordinary brackets, for the graph
// functions, the clipboard and string operands of the linear input pass.
#include <cstddef>
#include <cstdint>

// The linear form of src into dest (0-terminated). False, with dest
// untouched, when it would not fit `capacity` bytes with its terminator or
// when src's structure is damaged (a separator no template owns). src
// becomes the buffer that scans are bounded by.
bool mathio_linear_text(uint8_t* dest, size_t capacity, const uint8_t* src);
// Whether the text holds any 2-D structure (a template or a structure byte).
bool mathio_has_structure(const uint8_t* text);
