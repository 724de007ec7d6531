#pragma once
// A growable array of pointers: the object table of both archives (entry n
// is the object of reference n). Entries are not owned.
#include <cstdint>

class CPArray {
 public:
  CPArray() = default;
  CPArray(const CPArray&) = delete;
  CPArray& operator=(const CPArray&) = delete;
  virtual ~CPArray();

  int32_t size() const { return size_; }
  int32_t capacity() const { return capacity_; }
  // The entry, or null outside the array.
  void* at(int32_t index) const;
  // Stores into an existing entry; an index outside the array is ignored.
  void set_at(int32_t index, void* element);
  // 0 frees everything; growing zeroes the new entries and grows the
  // capacity by grow_by (0: size / 8, at least 4 and at most 1024) or to n
  // when that is larger. False, and nothing changed, when memory runs out.
  bool set_size(int32_t n);

 private:
  void** data_ = nullptr;
  int32_t size_ = 0;
  int32_t capacity_ = 0;
  int32_t grow_by_ = 0;
};
