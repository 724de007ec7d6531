#pragma once
// Archives over bytes in memory, for the `orvantis-probe geo` calls that
// write and read stored records.
#include <cstring>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"

// Bytes in memory as an archive's item: reads past the end set error 25.
class BufferFileSystem : public CPFileSystem {
 public:
  explicit BufferFileSystem(std::vector<uint8_t> bytes = {}) : bytes_(std::move(bytes)) {}
  void open(int32_t, uint32_t) override { flags |= 1u; }
  uint32_t size() override { return static_cast<uint32_t>(bytes_.size()); }
  int32_t read_bytes(void* buffer, uint32_t n) override {
    const size_t left = bytes_.size() - at_;
    const size_t take = n < left ? n : left;
    if (take) std::memcpy(buffer, bytes_.data() + at_, take);
    at_ += take;
    if (take < n) error = kCPErrorReadPastEnd;
    return error == 0;
  }
  int32_t write_bytes(const void* buffer, uint32_t n) override {
    const auto* p = static_cast<const uint8_t*>(buffer);
    bytes_.insert(bytes_.end(), p, p + n);
    return 1;
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t at_ = 0;
};

// A writer whose writing pass starts on request (after the counting pass).
class BufferWriteFile : public CPWriteFile {
 public:
  explicit BufferWriteFile(BufferFileSystem* fs) : CPWriteFile(fs) {}
  void begin_writing() { writing_ = 1; }
};
