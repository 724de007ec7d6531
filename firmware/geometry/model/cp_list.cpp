/*
 * Keeps a ring of nodes through its tail alone, so both ends are reached without a walk.
 * Insertions go through link_after, which sets the tail only for an empty list; append moves it
 * otherwise. Removal relies on find_node for the predecessor that unlink needs.
 */
#include "firmware/geometry/model/cp_list.h"

CPList::~CPList() { free_nodes(); }

CPListNode* CPList::link_after(CPListNode* after, void* element) {
  CPListNode* node = static_cast<CPListNode*>(geo_heap_alloc(sizeof(CPListNode)));
  if (!node) return nullptr;
  node->element = element;
  node->flags = 0;
  if (!after) {
    node->next = node;
    tail = node;
  } else {
    node->next = after->next;
    after->next = node;
  }
  ++count;
  return node;
}

void CPList::unlink(CPListNode* before, CPListNode* node) {
  if (node->next == node) {
    tail = nullptr;
  } else {
    before->next = node->next;
    // With A, B, C and tail C, removing C makes B the tail, and B->next is already A.
    if (node == tail) tail = before;
  }
  geo_heap_free(node);
  --count;
}

void CPList::free_nodes() {
  if (tail) {
    CPListNode* node = tail->next;
    // Cutting the ring here gives the walk below a null to stop at.
    tail->next = nullptr;
    while (node) {
      CPListNode* next = node->next;
      geo_heap_free(node);
      node = next;
    }
  }
  tail = nullptr;
  count = 0;
}

int32_t CPList::prepend(void* element) {
  // The tail's successor is the head, so linking there without moving the tail makes a new head.
  if (element) link_after(tail, element);
  return 0;
}

int32_t CPList::append(void* element) {
  if (!element) return 0;
  if (CPListNode* node = link_after(tail, element)) tail = node;
  return 0;
}

namespace {
bool holds(const CPListNode* node, const void* element) { return node->element == element; }
}  // namespace

CPListNode* CPList::find_node(NodeMatch match, const void* key, CPListNode** before) const {
  if (!tail) return nullptr;
  CPListNode* previous = tail;
  CPListNode* node = tail->next;
  do {
    if (match(node, key)) {
      *before = previous;
      return node;
    }
    previous = node;
    // previous equals the tail only after the tail itself was tested, so a single node is visited
    // once.
    node = node->next;
  } while (previous != tail);
  return nullptr;
}

void CPList::remove(void* element) {
  CPListNode* before = nullptr;
  if (CPListNode* node = find_node(holds, element, &before)) unlink(before, node);
}

void CPList::insert_before(void* reference, void* element) {
  if (!element) return;
  if (!reference) {
    append(element);
    return;
  }
  CPListNode* before = nullptr;
  if (find_node(holds, reference, &before))
    link_after(before, element);
  else
    prepend(element);
}
