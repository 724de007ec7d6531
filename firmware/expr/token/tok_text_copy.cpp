#include "firmware/expr/token/tok_text_copy.h"

#include <cstring>

#include "firmware/expr/token/tok_cursor_stored.h"

TokTextCopy::TokTextCopy(const void* text) : source_(static_cast<const uint8_t*>(text)) {
  if (!source_) return;
  const TokCursor bounds = tok_cursor_stored(source_);
  take(bounds.end ? static_cast<size_t>(bounds.end - source_) : SIZE_MAX);
}

TokTextCopy::TokTextCopy(const TokCursor& from) : source_(from.at) {
  if (!source_) return;
  take(from.end ? static_cast<size_t>(from.end - source_) : SIZE_MAX);
}

void TokTextCopy::take(size_t limit) {
  // Token by token, so that Xmin's second byte 0 is no terminator; never at
  // or past `limit`. As the reader of a bounded string does, a lead byte
  // whose second byte would be the buffer's last (its terminator) ends it.
  size_t n = 0;
  while (n < limit && source_[n] != 0) {
    if (!tok_is_lead_byte(source_[n])) {
      ++n;
    } else if (limit - n > 2) {
      n += 2;
    } else {
      break;
    }
  }
  size_ = n + 1;
  uint8_t* copy = inline_;
  if (size_ > kInline) {
    heap_.resize(size_);
    copy = heap_.data();
  }
  std::memcpy(copy, source_, n);
  copy[n] = 0;
  text_ = copy;
}
