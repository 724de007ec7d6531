#pragma once
// A graph's curve as functions of its parameter: its x, its y, and the
// distance of its point from a fixed point. Each reads a GeoGraph it does
// not own.
#include "firmware/geometry/numerics/functions/sc_function.h"
#include "firmware/geometry/numerics/graph/geo_graph.h"

class SCGraphX : public SCFunction {
 public:
  explicit SCGraphX(GeoGraph* graph) : graph(graph) {}
  BcdWork* evaluate(BcdWork* result, const BcdWork& t) override;
  SCFunction* clone() const override;
  GeoGraph* graph;
};

class SCGraphY : public SCFunction {
 public:
  explicit SCGraphY(GeoGraph* graph) : graph(graph) {}
  BcdWork* evaluate(BcdWork* result, const BcdWork& t) override;
  SCFunction* clone() const override;
  GeoGraph* graph;
};

// The square root of (x(t) - px)^2 + (y(t) - py)^2.
class SCGraphDist : public SCFunction {
 public:
  SCGraphDist(GeoGraph* graph, const GeoPoint& point);
  BcdWork* evaluate(BcdWork* result, const BcdWork& t) override;
  SCFunction* clone() const override;
  GeoGraph* graph;
  GeoPoint point;
};
