#pragma once
// The one list design of the Geometry model: a singly linked circular list
// that knows its tail (whose next is the head). The list owns its nodes,
// never what the elements point to. A failed allocation inserts nothing.
#include <cstdint>

#include "firmware/geometry/numerics/memory/geo_heap.h"

// A node's flag byte belongs to its list: the table of measured values
// marks columns for removal with bit 0. New nodes start with 0. Nodes live
// in memory only; no record stores them.
struct CPListNode {
  CPListNode* next;
  void* element;
  uint8_t flags;
};

class CPList : public GeoHeapObject {
 public:
  CPList() = default;
  CPList(const CPList&) = delete;
  CPList& operator=(const CPList&) = delete;
  // Frees every node, not the elements.
  virtual ~CPList();

  // A null element is ignored; otherwise it becomes the head. Always 0.
  virtual int32_t prepend(void* element);
  // A null element is ignored; otherwise it becomes the tail. Always 0.
  int32_t append(void* element);
  // Unlinks the first node (from the head) holding the element.
  void remove(void* element);
  // Before the first node holding `reference`; a null reference appends,
  // one that is not in the list prepends.
  void insert_before(void* reference, void* element);

  CPListNode* head() const { return tail ? tail->next : nullptr; }

  CPListNode* tail = nullptr;
  int32_t count = 0;

 protected:
  // A node linked after `after` (into an empty list when it is null), or
  // null when memory runs out.
  CPListNode* link_after(CPListNode* after, void* element);
  // The first node (from the head) that `match` accepts for `key`, and its
  // predecessor in *before; null when there is none.
  using NodeMatch = bool (*)(const CPListNode* node, const void* key);
  CPListNode* find_node(NodeMatch match, const void* key, CPListNode** before) const;
  // Unlinks `node` whose predecessor is `before`, and frees it.
  void unlink(CPListNode* before, CPListNode* node);
  void free_nodes();
};
