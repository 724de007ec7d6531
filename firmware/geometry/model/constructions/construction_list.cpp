/*
 * Owns a document's recipes and walks them in list order. There is one cursor per list, so a walk
 * started inside another replaces the outer one.
 */
#include "firmware/geometry/model/constructions/construction_list.h"

#include <new>

#include "firmware/geometry/model/constructions/construction.h"

construction_list::~construction_list() {
  delete_all();
  delete cursor_;
}

void construction_list::delete_all() {
  while (CPListNode* node = head()) {
    // The construction leaves the list before it is deleted, so the list never holds a dangling
    // element, and the head is read afresh each round.
    construction* c = static_cast<construction*>(node->element);
    remove(c);
    delete c;
  }
  if (cursor_) cursor_->current = nullptr;
}

construction* construction_list::first() {
  // The old cursor goes first. If the new one can't be allocated the walk is empty, even on a
  // filled list.
  delete cursor_;
  cursor_ = new (std::nothrow) ConstructionCursor{nullptr, this};
  CPListNode* node = head();
  if (!cursor_ || !node) return nullptr;
  // The tail's construction ends the walk.
  cursor_->current = node == tail ? nullptr : node;
  return static_cast<construction*>(node->element);
}

construction* construction_list::next() {
  if (!cursor_ || !cursor_->current) return nullptr;
  CPListNode* node = cursor_->current->next;
  cursor_->current = node == tail ? nullptr : node;
  return static_cast<construction*>(node->element);
}

void construction_list::style_all() {
  for (construction* c = first(); c; c = next()) c->set_result_style();
}

void construction_list::attach_all() {
  for (construction* c = first(); c; c = next()) c->attach_to_relation_end();
}
