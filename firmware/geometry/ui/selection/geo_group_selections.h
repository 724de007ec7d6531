#pragma once
// The selections of a function graph, a point plot or a polygon, and the
// two that stand for the whole document: all polygons (nothing selected)
// and any selection no other class fits. The annotation selections are in
// geo_annotation_selections.h.
#include "firmware/geometry/ui/selection/geo_annotation_selections.h"
#include "firmware/geometry/ui/selection/geo_single_selections.h"

class gob_list;
class gpolygon;

class FunctionGeometrySelection : public SingleEntityGeometrySelection {
 public:
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  // "Y=" and the graph's expression.
  void value_text(SelectionText* out, int32_t kind) override;
  int32_t store_measurement(GeometryDocument* doc, const char* text) override;
  int32_t menu_code() const override { return kMenuFunction; }
  bool takes(int32_t tag) const override { return tag == 17; }
};

class PointPlotGeometrySelection : public SingleEntityGeometrySelection {
 public:
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  void value_text(SelectionText* out, int32_t kind) override;
  int32_t menu_code() const override { return kMenuPointPlot; }
  bool takes(int32_t tag) const override { return tag == 18; }
};

// A polygon. One the selector closed from the selected sides or points
// belongs to the selection (it is in no document).
class PolygonGeometrySelection : public SingleEntityGeometrySelection {
 public:
  PolygonGeometrySelection(gobject* polygon = nullptr, uint8_t with_others = 0, bool owns = false)
      : SingleEntityGeometrySelection(polygon), combined(with_others), owns_polygon(owns) {}
  ~PolygonGeometrySelection() override;
  void value(BcdWork* out, int32_t kind) override;
  void value_text(SelectionText* out, int32_t kind) override;
  const char* kind_label(int32_t kind) override;
  bool kind_is_numeric() override;
  bool entity_marked() override;
  int32_t menu_code() const override { return kMenuPolygon; }
  bool takes(int32_t tag) const override { return tag == 8; }

  uint8_t combined = 0;
  bool owns_polygon = false;
};

// The document's polygon with the same vertices as the selection's, or
// null.
gpolygon* geo_polygon_find_same(GeometrySelection* selection, gob_list* objects);

// Every defined, visible polygon of the document's list.
class MultiPolygonGeometrySelection : public GeometrySelection {
 public:
  explicit MultiPolygonGeometrySelection(gob_list* list = nullptr) : objects(list) {}
  void value(BcdWork* out, int32_t kind) override;
  void value_text(SelectionText* out, int32_t kind) override;
  const char* kind_label(int32_t kind) override;
  bool kind_is_numeric() override;
  void on_kind_changed() override;
  uint16_t remembered_kind() override;
  int32_t menu_code() const override { return kMenuMultiPolygon; }
  // The kind alone; a selection read back has no list.
  void read(CPReadFile& file) override;

  gob_list* objects;
};

// Any other choice of objects: measures nothing.
class MultipleEntityGeometrySelection : public GeometrySelection {
 public:
  explicit MultipleEntityGeometrySelection(gob_list* list = nullptr) : objects(list) {}
  int32_t menu_code() const override { return kMenuMultiple; }
  void read(CPReadFile& file) override;

  gob_list* objects;
};
