#pragma once
// The transformation objects of a Geometry document: a plane affine map
// (with its inverse) and the parameters it is rebuilt from. A rotation or
// a dilatation keeps a centre and a value (angle in radians, factor), a
// reflection its mirror line, a translation its vector; a plain transform
// (class tag 21) keeps only the map. Each keeps one saved copy for undo.
#include "firmware/geometry/model/objects/vertex.h"

class gtransform : public vertex {
 public:
  // Both maps the identity; the reader makes every transform with 0.
  explicit gtransform(uint8_t parametric_flag = 0);

  // The common part, then the matrix and its inverse row by row (18
  // numbers). Reading rebuilds the map from the first two rows of each; the
  // stored third rows are ignored.
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return 21; }
  // Moves with a defining object that moves.
  void mark_from_inputs() override;
  void save_for_undo() override;
  // Current and saved state exchanged; no change bit is set.
  int32_t swap_saved_state() override;
  void mark_self_input() override;
  // Free without constraints; with two, the recipe of the defining object
  // (definition_recipe); a reflection also with four.
  bool free_construction(construction** out, bool create) override;
  const GeoTransform* transformation() const override { return &current; }

  virtual bool is_parametric() const { return parametric != 0; }
  // The map from the parameters; sets the defined bits. Nothing here.
  virtual void rebuild() {}

  GeoTransform current;
  GeoTransform saved;
  uint8_t parametric = 0;

 protected:
  // The defined bit (flag word 1) and its copy (flag word 0).
  void set_defined();
  // The recipe a definition relation (kind 26) offers; none here.
  virtual bool definition_recipe(construction**, bool, gobject*) { return false; }
  // Exchange and save of the class parameters.
  virtual void save_params() {}
  virtual void swap_params() {}
};

// A rotation or dilatation: a centre and a value. The 32-bit word is only
// stored from document version 2 on.
class gcentral_transform : public gtransform {
 public:
  gcentral_transform();
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  // The fields after the matrix: centre, value and, above version 1, the
  // word.
  void read_params(CPReadFile& file);
  // The centre becomes the image of the saved centre; then rebuilt.
  void transform_params(const GeoTransform& xf) override;
  GeoPoint centre() const override { return centre_point; }
  bool definition_recipe(construction** out, bool create, gobject* relation) override;
  BcdWork value() const override { return amount; }

  GeoPoint centre_point;
  GeoPoint saved_centre;
  BcdWork amount;
  BcdWork saved_amount;
  uint32_t word = 0;

 protected:
  void save_params() override;
  void swap_params() override;
};

class grotation : public gcentral_transform {
 public:
  int32_t class_tag() const override { return 24; }
  int32_t ce_type() const override { return 7; }
  bool is_parametric() const override { return true; }
  void rebuild() override;
};

class gdilatation : public gcentral_transform {
 public:
  int32_t class_tag() const override { return 25; }
  int32_t ce_type() const override { return 6; }
  bool is_parametric() const override { return true; }
  void rebuild() override;
};

class greflection : public gtransform {
 public:
  // Both mirror lines (1, 0, 0).
  greflection();
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return 23; }
  bool is_parametric() const override { return true; }
  bool free_construction(construction** out, bool create) override;
  bool definition_recipe(construction** out, bool create, gobject* relation) override;
  void rebuild() override;
  GeoLine params() const override { return mirror; }

  GeoLine mirror;
  GeoLine saved_mirror;

 protected:
  void save_params() override;
  void swap_params() override;
};

class gtranslation : public gtransform {
 public:
  gtranslation();
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return 22; }
  bool is_parametric() const override { return true; }
  void rebuild() override;
  GeoPoint vector() const override { return shift; }
  bool definition_recipe(construction** out, bool create, gobject* relation) override;

  GeoPoint shift;
  GeoPoint saved_shift;

 protected:
  void save_params() override;
  void swap_params() override;
};
