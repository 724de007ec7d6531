#pragma once
// The 2-D editor's state: the buffer being edited and where it starts. Every
// backward scan over 2-D text stops at `buffer_start`, and forward scans stay
// within its 256 bytes. Firmware thread only.
#include <cstdint>

constexpr int kMathBufferSize = 256;   // 255 token bytes and the terminator
constexpr int kMathMaxNesting = 13;    // templates inside one another

struct MathEditState {
  const uint8_t* buffer_start;  // first byte of the buffer that scans stay in
  uint8_t* buffer;              // the current buffer
  uint16_t cursor;              // offset of the cursor in the buffer
};
extern MathEditState g_math_edit;

// Makes `text` the buffer that scans are bounded by.
void mathio_set_buffer(const uint8_t* text);
// Makes a text the bounding buffer for a scope and then restores the
// editor's own.
class MathBufferScope {
 public:
  explicit MathBufferScope(const uint8_t* text) : saved_(g_math_edit) { mathio_set_buffer(text); }
  ~MathBufferScope() { g_math_edit = saved_; }
  MathBufferScope(const MathBufferScope&) = delete;
  MathBufferScope& operator=(const MathBufferScope&) = delete;

 private:
  MathEditState saved_;
};
// Whether a 2-D text can be laid out: at most 255 bytes and at most
// kMathMaxNesting templates inside one another.
bool mathio_fits(const uint8_t* text);
