#pragma once
// "Add Table": every step of the document's animations run at once, the
// selection's value (one column) or position (columns "X" and "Y") taken
// at each step into new columns of the editor's table.
#include <cstdint>

class GeometryDocument;
class GeoEditorState;

enum GeoAnimTableResult : int32_t {
  kGeoTableNoAnimation = -4,
  kGeoTableNoSelection = -3,  // none, or one that measures nothing (codes 0, 12, 19, 21, 22, 24)
  kGeoTableNothingToMeasure = -2,
  kGeoTableFull = -1,  // more than 25 columns (a value), at least 25 (a position)
  kGeoTableOneColumn = 1,
  kGeoTableTwoColumns = 2,
};

// Playback stops first; the columns hold steps + 1 values each. -1 also
// when no editor holds a table or the columns cannot be made.
GeoAnimTableResult geo_anim_add_table(GeometryDocument* doc, GeoEditorState* editor);
