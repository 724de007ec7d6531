#pragma once
// The heap's map from a live block's start to its slot: open addressing in
// one array, so that recording a block allocates nothing of its own (a
// node per block would double the C allocator's calls of every firmware
// allocation and free).
#include <cstddef>
#include <cstdint>
#include <vector>

class HeapBlockIndex {
 public:
  // The slot of `block`, or -1.
  int32_t find(const void* block) const;
  // Records `block` in `slot` (it must not be recorded yet).
  void insert(const void* block, uint32_t slot);
  // Forgets `block`; nothing when it is not recorded.
  void erase(const void* block);
  void clear();
  // Calls f(block, slot) for every recorded block.
  template <typename F>
  void for_each(F f) const {
    for (const Entry& e : table_)
      if (e.block) f(e.block, e.slot);
  }

 private:
  struct Entry {
    const void* block = nullptr;  // null: empty
    uint32_t slot = 0;
  };
  std::vector<Entry> table_ = std::vector<Entry>(1024);
  size_t count_ = 0;

  size_t home(const void* block) const;
  size_t position(const void* block) const;  // where it is, or the empty entry that ends its run
  void grow();
};
