#include "firmware/geometry/model/cp_list.h"

CPList::~CPList() { free_nodes(); }

CPListNode* CPList::link_after(CPListNode* after, void* element) {
  CPListNode* node = static_cast<CPListNode*>(geo_heap_alloc(sizeof(CPListNode)));
  if (!node) return nullptr;
  node->element = element;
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
    if (node == tail) tail = before;
  }
  geo_heap_free(node);
  --count;
}

void CPList::free_nodes() {
  if (tail) {
    CPListNode* node = tail->next;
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
  if (element) link_after(tail, element);
  return 0;
}

int32_t CPList::append(void* element) {
  if (!element) return 0;
  if (CPListNode* node = link_after(tail, element)) tail = node;
  return 0;
}

void CPList::remove(void* element) {
  if (!tail) return;
  CPListNode* before = tail;
  CPListNode* node = tail->next;
  do {
    if (node->element == element) {
      unlink(before, node);
      return;
    }
    before = node;
    node = node->next;
  } while (before != tail);
}

void CPList::insert_before(void* reference, void* element) {
  if (!element) return;
  if (!reference) {
    append(element);
    return;
  }
  if (tail) {
    CPListNode* before = tail;
    CPListNode* node = tail->next;
    do {
      if (node->element == reference) {
        link_after(before, element);
        return;
      }
      before = node;
      node = node->next;
    } while (before != tail);
  }
  prepend(element);
}
