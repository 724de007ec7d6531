#pragma once
// The relations that tie objects to a transformation: a pair of gimage
// relations links an object (direction 1, the source side) and its image
// (direction 0) to the transformation, each naming the other as its twin
// and standing in the other's relation list; a gtransform_definition ties
// a transformation to an object that defines it. Neither is duplicated.
#include "firmware/geometry/model/objects/relations/edge.h"

// Class tags 21-25: the transformation classes.
bool geo_is_transform_tag(int32_t tag);

class gimage : public edge {
 public:
  gimage() = default;
  gimage(gobject* transform, gobject* object, uint32_t dir) : edge(transform, object), direction(dir) {
    set_weight(kTraits_gimage.weight);
  }
  // The ends, the twin, then the direction as u32.
  void write(CPWriteFile& file) override;
  // Also puts the twin into this relation's list (the list made when
  // missing). Damage: a first end that is no transformation, a twin that is
  // not an image relation of the same transformation or that has another
  // twin.
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return kTraits_gimage.tag; }
  int32_t ce_type() const override { return kTraits_gimage.kind; }
  // A moving image relation moves its twin.
  void mark_inputs() override;
  void unmark_inputs() override {}
  // Both twin links are cleared; then out of the ends' lists.
  void detach() override;

  gimage* twin = nullptr;
  uint32_t direction = 0;
};

// Its weight is the one its record stores.
class gtransform_definition : public edge {
 public:
  using edge::edge;
  // A first end that is no transformation is damage.
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return 41; }
  int32_t ce_type() const override { return 26; }
};
