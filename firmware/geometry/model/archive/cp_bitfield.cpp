/*
 * Packs bit fields into bytes and unpacks them again, with writer and reader computing the same
 * free space so that both skip to a new block at the same field. The writer sends a byte on once
 * it is full; the reader fetches one only when a bit is needed. Block positions count only bytes
 * that pass through these buffers.
 */
#include "firmware/geometry/model/archive/cp_bitfield.h"

namespace {
constexpr int32_t kFirstMask = 0x80;
// (position + 1) AND (size - 1): with size 0 the position just counts up.
int32_t advance(int32_t position, int32_t size) { return (position + 1) & (size - 1); }
}  // namespace

void CPBitFieldWriteBuffer::put_byte(uint8_t byte) {
  underlying_->put_byte(byte);
  block_position_ = advance(block_position_, block_size_);
}

void CPBitFieldWriteBuffer::reset() {
  current_ = 0;
  mask_ = kFirstMask;
  bits_left_ = 8;
  block_size_ = 0;
  block_position_ = 0;
}

void CPBitFieldWriteBuffer::begin_block(int32_t size) {
  block_size_ = size;
  align();
}

void CPBitFieldWriteBuffer::write_bits(int32_t n, uint32_t value) {
  if (n < 1 || n > 32) return;
  uint32_t value_mask = 1u << (n - 1);
  for (int32_t i = 0; i < n; ++i) {
    if (value & value_mask) current_ = static_cast<uint8_t>(current_ | mask_);
    mask_ >>= 1;
    --bits_left_;
    if (mask_ == 0) {
      put_byte(current_);
      current_ = 0;
      mask_ = kFirstMask;
      bits_left_ = 8;
    }
    value_mask >>= 1;
  }
}

void CPBitFieldWriteBuffer::write_field(int32_t n, uint32_t value) {
  if (blocked()) {
    // bits_left_ covers the current byte and the rest counts whole bytes after it: at the start of
    // a 2-byte block 8 + 16 - 8 = 16, with 3 bits left in the first byte 3 + 16 - 8 = 11.
    const int32_t free_bits = bits_left_ + (block_size_ - block_position_) * 8 - 8;
    if (n > free_bits) align();
  }
  write_bits(n, value);
}

void CPBitFieldWriteBuffer::align() {
  if (mask_ != kFirstMask) {
    put_byte(current_);
    current_ = 0;
    mask_ = kFirstMask;
    bits_left_ = 8;
  }
  // Without a block size there is no boundary to pad to.
  if (!blocked()) return;
  while (block_position_ != 0) put_byte(0);
}

uint8_t CPBitFieldReadBuffer::get_byte() {
  const uint8_t byte = underlying_->get_byte();
  block_position_ = advance(block_position_, block_size_);
  return byte;
}

void CPBitFieldReadBuffer::reset() {
  current_ = 0;
  mask_ = 0;
  bits_left_ = 0;
  block_size_ = 0;
  block_position_ = 0;
}

uint32_t CPBitFieldReadBuffer::read_bits(int32_t n) {
  if (n < 1 || n > 32) return 0;
  uint32_t result = 0;
  uint32_t value_mask = 1u << (n - 1);
  for (int32_t i = 0; i < n; ++i) {
    if (mask_ == 0) {
      current_ = get_byte();
      mask_ = kFirstMask;
      bits_left_ = 8;
    }
    if (current_ & mask_) result |= value_mask;
    mask_ >>= 1;
    --bits_left_;
    value_mask >>= 1;
  }
  return result;
}

uint32_t CPBitFieldReadBuffer::read_field(int32_t n) {
  if (blocked()) {
    const int32_t bits = bits_left_ ? bits_left_ : 8;
    // Fetching a byte has already advanced the position, so a partly read byte lies one back. With
    // 3 bits left in the second of two bytes the position has wrapped to 0 and becomes -1; the
    // mask then gives 0 further bytes, so 3 bits are free.
    const int32_t position = bits != 8 ? block_position_ - 1 : block_position_;
    const int32_t free_bits = bits + ((block_size_ - position - 1) & (block_size_ - 1)) * 8;
    if (n > free_bits) align();
  }
  return read_bits(n);
}

void CPBitFieldReadBuffer::align() {
  // A zero mask makes the next read_bits fetch a new byte.
  mask_ = 0;
  bits_left_ = 0;
  if (!blocked()) return;
  while (block_position_ != 0) get_byte();
}
