#pragma once
// A private copy of a stored token string for a reader that evaluates it.
// An evaluation may make items (the V-Window, the Dyna range and the table
// range are made by their readers when missing) or store into them; making
// an item moves the bytes of every item above it, so a string read in place
// would change under its cursor. The copy stays where it is and as it was.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "firmware/expr/token/token.h"

class TokTextCopy {
 public:
  // Copies the string up to its terminator, read as tok_cursor_stored reads
  // it (never past the end of the item or buffer that holds it). Null gives
  // an empty copy whose text() is null.
  explicit TokTextCopy(const void* text);
  // The string at a cursor, up to the cursor's end when it has one.
  explicit TokTextCopy(const TokCursor& from);
  TokTextCopy(const TokTextCopy&) = delete;
  TokTextCopy& operator=(const TokTextCopy&) = delete;

  const uint8_t* text() const { return text_; }
  // A cursor over the copy, its terminator included.
  TokCursor cursor() const { return tok_cursor_n(text_, size_); }
  // The position in the original string that `at` (inside the copy) stands
  // for, for a reader that hands the original's position back.
  const uint8_t* original(const uint8_t* at) const { return source_ + (at - text_); }

 private:
  void take(size_t limit);

  static constexpr size_t kInline = 320;  // a graph function's text and more
  uint8_t inline_[kInline];
  std::vector<uint8_t> heap_;
  const uint8_t* source_ = nullptr;
  const uint8_t* text_ = nullptr;
  size_t size_ = 0;
};
