/*
 * Turns selections into records and back, with the menu code as the type tag. Writing asks the
 * object for its code and then lets it write its own fields; reading takes the code first, builds
 * a fresh object of the matching class and has it read those fields. Each class's write and read
 * must therefore keep one order. A read object is handed out only after its record has been read
 * without error.
 */
#include "firmware/geometry/ui/selection/geo_selection_archive.h"

#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/ui/selection/geo_group_selections.h"
#include "firmware/geometry/ui/selection/geo_pair_selections.h"
#include "firmware/geometry/ui/selection/geo_selection_codes.h"
#include "firmware/geometry/ui/selection/geo_selection_common.h"
#include "firmware/geometry/ui/selection/geo_single_selections.h"

namespace {
template <class S>
GeometrySelection* fresh() {
  return new (std::nothrow) S;
}
}  // namespace

GeometrySelection* geo_selection_new(uint32_t menu_code) {
  switch (menu_code) {
    case kMenuMultiple:
      return fresh<MultipleEntityGeometrySelection>();
    case kMenuSegment:
      return fresh<SegmentGeometrySelection>();
    case kMenuVector:
      return fresh<VectorGeometrySelection>();
    case kMenuLine:
      return fresh<LineGeometrySelection>();
    case kMenuCircle:
      return fresh<CircleGeometrySelection>();
    case kMenuEllipse:
      return fresh<EllipseGeometrySelection>();
    case kMenuPolygon:
      return fresh<PolygonGeometrySelection>();
    case kMenuPoint:
      return fresh<PointGeometrySelection>();
    case kMenuFunction:
      return fresh<FunctionGeometrySelection>();
    case kMenuPointPlot:
      return fresh<PointPlotGeometrySelection>();
    case kMenuPointAndLinear:
      return fresh<PointAndLinearGeometrySelection>();
    case kMenuLineAndCircle:
      return fresh<LineAndCircleGeometrySelection>();
    case kMenuCircleAndCircle:
      return fresh<CircleAndCircleGeometrySelection>();
    case kMenuLineAndLine:
      return fresh<LineAndLineGeometrySelection>();
    case kMenuSegmentAndSegment:
      return fresh<SegmentAndSegmentGeometrySelection>();
    case kMenuPointAndPoint:
      return fresh<PointAndPointGeometrySelection>();
    case kMenuPointAndCurve:
      return fresh<PointAndCurveGeometrySelection>();
    case kMenuMultiPolygon:
      return fresh<MultiPolygonGeometrySelection>();
    case kMenuMeasurement:
      return fresh<MeasurementGeometrySelection>();
    case kMenuExpression:
      return fresh<ExpressionGeometrySelection>();
    case kMenuAnnotation:
      return fresh<AnnotationGeometrySelection>();
    case kMenuLineAndConic:
      return fresh<LineAndConicGeometrySelection>();
    // A new class needs its case here and its code let through by geo_menu_code_known, or its
    // records are refused as damaged.
    default:
      return nullptr;
  }
}

void geo_selection_write(CPWriteFile& file, GeometrySelection* s) {
  // Not even a code is written, so geo_selection_read at this place would take whatever follows
  // for one.
  if (!s) return;
  file.write_u32(static_cast<uint32_t>(s->menu_code()));
  s->write(file);
}

GeometrySelection* geo_selection_read(CPReadFile& file) {
  const uint32_t code = file.read_u32();
  // Tested before the code is used, so a failed read keeps its own error instead of being marked
  // damaged.
  if (file.error()) return nullptr;
  GeometrySelection* s = geo_menu_code_known(code) ? geo_selection_new(code) : nullptr;
  if (!s) {
    // Reading on would take the next record's bytes for this one's.
    file.set_error(kGeoReadDamaged);
    return nullptr;
  }
  s->read(file);
  if (file.error()) {
    // No reference has been taken yet, so the half-read object is deleted directly.
    delete s;
    return nullptr;
  }
  return geo_selection_take(s);
}
