#pragma once
// Lists of Geometry objects. Each element is a box (a small heap cell
// holding one object pointer); the list owns nodes and boxes, never the
// objects, so one object can stand in several lists. A list has one
// iteration of its own: first/next skip removed objects (state 1), begin
// sees them all, and every operation that walks the list starts a new
// iteration. Removing, clearing or copying into the list ends the running
// iteration: the next advance gives null.
#include <cstdint>
#include <vector>

#include "firmware/geometry/model/cp_list.h"
#include "firmware/geometry/numerics/kernel/geo_point.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"

class gobject;
class gob_list;
class CPWriteFile;
class CPReadFile;
class NameGenerator;
struct GeoDrawContext;

struct GobIteration {
  CPListNode* current;  // node of the object returned last; null once the last was returned
  gob_list* owner;
};

class gob_list : public CPList {
 public:
  gob_list() = default;
  // Frees the iteration record, then every node and box.
  ~gob_list() override;

  // Only while an iteration runs: before the object returned last (at the
  // end when the iteration is over).
  virtual void insert_at_iterator(gobject* object);
  virtual void append(gobject* object);
  virtual void prepend_object(gobject* object);

  // A new iteration: the first object, removed ones included.
  gobject* begin();
  // A new iteration: the first object not removed.
  gobject* first();
  gobject* next();
  // next, passing relations the planner already placed.
  gobject* next_unplaced();

  // Unlinks the first node holding the object (any state); the box is freed
  // unless keep_box.
  void remove(gobject* object, bool keep_box = false);
  bool contains(gobject* object) const;
  // The objects first/next give, in order, taken in one walk so that the
  // caller may walk lists (this one too) while going through them.
  std::vector<gobject*> members();
  // This list becomes a copy of the source (all states, in order).
  void copy_from(gob_list& source);
  // Frees every node and box; the iteration record stays (ended).
  void clear();

  // ---- whole-list operations over the visible objects -----------------------------
  // On: every object but polygons selected; off: every object unselected.
  void set_selected_all(bool on);
  // Input-marked objects take the move mark; move-marked ones are removed.
  void mark_removed();
  // Removed objects give their names back (when `names` is given), detach
  // and are unlinked; true when at least one was.
  bool purge_removed(NameGenerator* names);
  // Every object saves its state for undo and becomes ordinary.
  void commit();
  // Removed <-> added; every other object swaps its saved state. True when
  // some object changed between removed and added.
  bool undo_swap();
  void transform_params_all(const GeoTransform& xf);
  // The union of the objects' extents; false (out untouched) without one.
  bool bounding_rect(NumRect* out, const GeoDrawContext& view);
  void draw_all(GeoDrawContext& view);
  void draw_points(GeoDrawContext& view);
  void draw_highlights(GeoDrawContext& view);
  void draw_extras(GeoDrawContext& view);
  int32_t count_visible_polygons();

  // The list record: byte 3, a reference per visible object, reference 0.
  void write(CPWriteFile& file);
  // Reads references until a null one or an error (the object being read
  // then is not appended); attach hooks relations into their ends. accept
  // narrows the classes read (null: every object class).
  void read(CPReadFile& file, bool attach, bool (*accept)(int32_t tag) = nullptr);

  GobIteration* iteration = nullptr;

 protected:
  // Boxes the object and hands the box to `insert` (nothing when memory runs
  // out; the box is freed when no node took it).
  template <class Insert>
  void insert_boxed(gobject* object, Insert insert);
  // Boxes the object; null when memory runs out.
  static gobject** box(gobject* object);
  static gobject* unbox(const CPListNode* node);
  // Advances the iteration once (null at the end).
  gobject* advance();
  void end_iteration() {
    if (iteration) iteration->current = nullptr;
  }
};

// Keeps its objects ordered: a new object goes before the first b with
// in_order (new, b).
class sorted_gob_list : public gob_list {
 public:
  void append(gobject* object) override { insert_sorted(object); }
  void insert_sorted(gobject* object);
  virtual bool in_order(gobject* a, gobject* b) = 0;
};

// Ascending ce_type; an object comes first among equals. Every object's
// attached-relation list is one.
class sorted_by_ce_type_gob_list : public sorted_gob_list {
 public:
  bool in_order(gobject* a, gobject* b) override;
};
