#pragma once
// Bit fields packed into blocks of 1 or 2 bytes, high bit first, over a
// one-byte interface. A group of fields starts on a block boundary
// (begin_block) and ends with align; a field never straddles two blocks,
// so a field that does not fit into the rest of its block starts the next
// one, and the reader skips exactly the padding the writer wrote.
#include <cstdint>

class CPFlagWriter {
 public:
  virtual ~CPFlagWriter() = default;
  virtual void put_byte(uint8_t byte) = 0;
};

class CPFlagReader {
 public:
  virtual ~CPFlagReader() = default;
  virtual uint8_t get_byte() = 0;
};

class CPBitFieldWriteBuffer : public CPFlagWriter {
 public:
  explicit CPBitFieldWriteBuffer(CPFlagWriter* underlying) : underlying_(underlying) {}
  // Forwards one byte and advances the block position.
  void put_byte(uint8_t byte) override;
  // Block size 1 or 2, then align. Another size leaves fields unblocked.
  void begin_block(int32_t size);
  // An unsigned field of n bits (1-32); starts the next block when it does
  // not fit into the rest of this one.
  void write_field(int32_t n, uint32_t value);
  // n bits at the current position, no block check.
  void write_bits(int32_t n, uint32_t value);
  // Flushes a partly filled byte and pads with zero bytes to the block end.
  void align();
  // A fresh buffer: nothing pending, block size unset.
  void reset();

 private:
  bool blocked() const { return block_size_ == 1 || block_size_ == 2; }
  uint8_t current_ = 0;
  int32_t mask_ = 0x80;
  int32_t bits_left_ = 8;
  CPFlagWriter* underlying_;
  int32_t block_size_ = 0;
  int32_t block_position_ = 0;
};

class CPBitFieldReadBuffer : public CPFlagReader {
 public:
  explicit CPBitFieldReadBuffer(CPFlagReader* underlying) : underlying_(underlying) {}
  uint8_t get_byte() override;
  // Block size 1 or 2, set directly before a group (the caller then aligns).
  void set_block_size(int32_t size) { block_size_ = size; }
  uint32_t read_field(int32_t n);
  uint32_t read_bits(int32_t n);
  // Drops the rest of the current byte and skips to the next block start.
  void align();
  void reset();

 private:
  bool blocked() const { return block_size_ == 1 || block_size_ == 2; }
  uint8_t current_ = 0;
  int32_t mask_ = 0;
  int32_t bits_left_ = 0;
  CPFlagReader* underlying_;
  int32_t block_size_ = 0;
  int32_t block_position_ = 0;
};
