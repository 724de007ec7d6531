#pragma once
// The base of every object of a Geometry document: the fields all of them
// share (constraint count, attached relations, three flag words, the name
// and their undo copies, the duplication link, the change bits) and the
// virtual interface the document, the recomputation, the drawing and the
// archive call on any object. The defaults here are what a class gets when
// it does not override an operation.
#include <cstddef>
#include <cstdint>

#include "firmware/geometry/model/archive/cp_sequenceable.h"
#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/numerics/kernel/geo_point.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"

class gob_list;
class sorted_by_ce_type_gob_list;
class construction;
class GeometryDocument;
struct GeoDrawContext;
struct GeoConicShape;

// Name: at most 14 bytes of calculator text and a terminator.
constexpr size_t kGeoNameSize = 15;
constexpr size_t kGeoNameMaxBytes = 14;
// Room for name_text and snap_text.
constexpr size_t kGeoNameTextSize = 32;

// Names are calculator text: a two-byte character is whole whatever its
// second byte (Xmin's is 0), so they are measured and compared as such.
// Both names lie in buffers of kGeoNameSize bytes or end earlier.
bool geo_same_name(const char* a, const char* b);
// `prefix` (fixed words of at most 17 bytes) and the name into a buffer of
// kGeoNameTextSize bytes; returns the buffer.
char* geo_prefixed_name(char* buffer, const char* prefix, const char* name);

class gobject : public CPSequenceableObject {
 public:
  gobject();
  gobject(const gobject&) = delete;
  gobject& operator=(const gobject&) = delete;
  // Destroys the relation list (its nodes and boxes, never the relations).
  ~gobject() override;

  // ---- the virtual interface ----------------------------------------------------
  void write(CPWriteFile& file) override;  // the common record part
  void read(CPReadFile& file) override;
  int32_t archive_tag() const override { return class_tag(); }
  virtual int32_t kind_code() const { return class_tag(); }
  virtual int32_t class_tag() const { return 0; }
  virtual int32_t is_defined() const { return (flags1 & gflag1::kDefined) ? 1 : 0; }
  virtual int32_t is_selected() const { return (flags1 & gflag1::kSelected) ? 1 : 0; }
  virtual int32_t ce_type() const { return 0; }
  virtual int32_t pick_kind() const { return ce_type(); }
  virtual int32_t is_measure_relation() const { return 0; }
  virtual void mark_from_inputs() {}
  virtual void select_from_ends() {}
  virtual void mark_inputs() {}
  virtual void unmark_inputs() {}
  virtual void save_for_undo() {}
  virtual void set_value(const BcdWork&) {}
  virtual int32_t swap_saved_state() { return 0; }
  virtual void detach() {}
  virtual void mark_self_input() {}
  virtual void unmark_implied_relations() {}
  virtual void adjust_to_input(gobject*) {}
  virtual void spare_hook(uint32_t) {}
  virtual gobject* transformed_copy(gobject*) { return nullptr; }
  virtual gobject* duplicate(gob_list*) { return nullptr; }
  virtual void add_implied_relations(GeometryDocument*) {}
  virtual void attach_to_ends() {}
  virtual bool free_construction(construction** out, bool create);
  // Clears the placed and queued marks and sums the weights of the attached
  // relations (removed ones skipped), plus 2 when pinned or held.
  virtual void count_constraints();
  virtual bool same_definition(gobject*) { return false; }
  virtual BcdWork radius() const;
  virtual BcdWork value() const;
  virtual GeoPoint vector() const;
  virtual GeoPoint point() const;
  virtual GeoLine params() const;
  virtual GeoCircle circle() const;
  virtual GeoPoint centre() const { return vector(); }
  virtual void transform_params(const GeoTransform&) {}
  virtual void make_image(GeometryDocument*, gobject*, gobject*, int32_t, int32_t, int32_t) {}
  virtual void transform_in_place(gobject*, const GeoTransform&, int32_t, int32_t) {}
  virtual bool bounding_rect(NumRect*, const GeoDrawContext&) { return false; }
  virtual void draw(GeoDrawContext&, int32_t) {}
  // draw_highlight (view, 1) when defined, visible and selected or highlighted.
  virtual void draw_highlight_if_selected(GeoDrawContext& view);
  // The object hit inside the world rectangle, or null.
  virtual gobject* hit_test(const NumRect&) { return nullptr; }
  virtual int32_t is_relation() const { return 0; }
  virtual void select_parts() {}
  virtual bool is_pickable() const { return true; }
  virtual void draw_highlight(GeoDrawContext&, int32_t) {}
  virtual void draw_extras(GeoDrawContext&) {}
  virtual void draw_selected(GeoDrawContext& view) { draw(view, 1); }
  // Write into a buffer of kGeoNameTextSize bytes and return it.
  virtual char* name_text(char* buffer) const;
  virtual char* snap_text(char* buffer) const;
  virtual bool same_geometry(gobject*) { return false; }
  virtual void copy_geometry(gobject*) {}
  // Same element type, and this object not pinned.
  virtual bool compatible_with(gobject* other);
  virtual bool is_defining_point(gobject*) { return false; }
  virtual void clear_link() { link = nullptr; }
  virtual GeoPoint point_at(const BcdWork&) const;
  virtual GeoPoint nearest_point(const GeoPoint&, BcdWork*) const { return point(); }
  virtual bool release_attachment() { return false; }
  virtual void get_attach_point(int32_t*, BcdWork*, int32_t) {}
  virtual bool set_attach_point(int32_t, const BcdWork&) { return false; }
  virtual void clear_attach_point() {}
  virtual bool is_floating() const { return false; }
  virtual void set_floating(GeoDrawContext&, int32_t) {}
  virtual void move_by(const BcdWork&, const BcdWork&) {}

  // ---- what relations ask of the line family ---------------------------------------
  // A line's base point: the foot of the perpendicular from the origin on
  // params (segments answer their midpoint).
  virtual GeoPoint base_point() const;
  // A segment's two defining points; null for other objects.
  virtual gobject* segment_start() const { return nullptr; }
  virtual gobject* segment_end() const { return nullptr; }
  // A segment's congruence group number (0: none); others keep none.
  virtual int32_t congruence_group() const { return 0; }
  virtual void set_congruence_group(int32_t) {}
  // A segment's switch for its tick marks (set before every drawing).
  virtual void set_congruence_mark(uint8_t) {}
  // The map of a transformation object; null for every other object.
  virtual const GeoTransform* transformation() const { return nullptr; }
  // A conic's shape into *out; false (nothing written) for other objects.
  virtual bool conic_shape(GeoConicShape*) const { return false; }

  // ---- non-virtual ------------------------------------------------------------------
  // Copies up to 14 bytes (never half a two-byte character) and terminates.
  void set_name(const char* text);
  // Saved flag words := flag words 1 and 2; saved name := name.
  void save_state();
  // Exchanges flag words 1 and 2 and the name with their saved copies.
  void swap_state();
  // Label, line style, visibility, fill and colours of another object.
  void copy_style(const gobject& other);
  // The other object's name with "'" appended (when it leaves room); an
  // empty name changes nothing.
  void set_primed_name(const gobject& other);
  // What is drawn before the object itself: the parallel chevrons of its
  // angle relations and, for a segment in a shown congruence, its ticks.
  void draw_marks(GeoDrawContext& view);
  // The first attached relation, in order, that is neither removed nor
  // placed; null without one.
  gobject* first_unplaced_relation();
  // The last steps of every duplicate: this object's flag words on the copy,
  // the copy appended to `list` (when given) and kept as this object's link.
  // Answers the copy (null stays null).
  gobject* adopt_duplicate(gobject* copy, gob_list* list);

  // ---- flag-word fields ---------------------------------------------------------------
  int32_t state() const { return (flags0 & gflag0::kStateMask) >> gflag0::kStateShift; }
  void set_state(int32_t s) {
    flags0 = static_cast<uint16_t>((flags0 & ~gflag0::kStateMask) | ((s & 7) << gflag0::kStateShift));
  }
  int32_t weight() const { return (flags0 & gflag0::kWeightMask) >> gflag0::kWeightShift; }
  bool visible() const { return flags1 & gflag1::kVisible; }
  // Line style bits; 0 counts as 1.
  int32_t line_style() const;
  int32_t label_colour() const { return (flags2 >> gflag2::kLabelColourShift) & gflag2::kColourMask; }
  int32_t line_colour() const { return (flags2 >> gflag2::kLineColourShift) & gflag2::kColourMask; }
  // Sets or clears both defined bits (flag word 1 bit 2 and flag word 0 bit 0).
  void set_defined(bool on);

  int32_t constraint_count = 0;
  sorted_by_ce_type_gob_list* relations = nullptr;  // owned; null until a relation attaches
  uint16_t flags0 = kGeoFlag0Initial;
  uint16_t flags1 = kGeoFlag1Initial;
  uint16_t flags2 = kGeoFlag2Initial;
  uint16_t saved_flags1 = 0;
  uint16_t saved_flags2 = 0;
  char name[kGeoNameSize] = {};
  char saved_name[kGeoNameSize] = {};
  gobject* link = nullptr;
  uint8_t change = 0;
};

// The colour drawn for stored colour c with alternate colours: 6 for 0,
// else 7 - c.
inline int32_t geo_alternate_colour(int32_t c) { return c == 0 ? 6 : c ^ 7; }

// One pixel in world units: 1 / the view's scale (near 0: an infinity).
BcdWork geo_view_pixel_size(const GeoDrawContext& view);
// The world rectangle the view shows.
void geo_rect_copy_from_obj(const GeoDrawContext& view, NumRect* out);
