#pragma once
// The status line of the Geometry screen: the title (and icon) that says
// what the current tool is doing or what the selection measures.
#include <cstddef>
#include <cstdint>

struct GeoToolState;

// Sets the status-line title and icon for the tool's mode: the selection's
// measurement in modes 1 and 2, the expression-entry icon in mode 16, the
// prompt of the pending command in modes 12, 13 and 17. A mode without a
// text leaves only the status state at 19.
void geo_status_for_tool(const GeoToolState* state);

// Copies text into out (capacity bytes, always terminated, never half an
// escape) for the code-page printer: each byte of a two-byte calculator
// character and each one-byte code the printer would take for its own is
// preceded by a backslash. Returns out.
char* geo_status_escape(const char* text, char* out, size_t capacity);
