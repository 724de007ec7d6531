/*
 * Puts a graph's x, its y and its distance from a point behind the one-argument function
 * interface, so that searches and derivatives can run on a curve. Each evaluation asks the graph
 * anew, and a clone refers to the same graph, which must therefore outlive it.
 */
#include "firmware/geometry/numerics/functions/sc_graph_functions.h"

#include "firmware/geometry/numerics/number/geo_number.h"

BcdWork* SCGraphX::evaluate(BcdWork* result, const BcdWork& t) {
  *result = graph->x_at(t);
  return result;
}

SCFunction* SCGraphX::clone() const { return new (std::nothrow) SCGraphX(graph); }

BcdWork* SCGraphY::evaluate(BcdWork* result, const BcdWork& t) {
  *result = graph->y_at(t);
  return result;
}

SCFunction* SCGraphY::clone() const { return new (std::nothrow) SCGraphY(graph); }

SCGraphDist::SCGraphDist(GeoGraph* g, const GeoPoint& p) : graph(g), point{geo_num_zero(), geo_num_zero()} {
  point = p;
}

BcdWork* SCGraphDist::evaluate(BcdWork* result, const BcdWork& t) {
  const BcdWork dx = geo_num_sub(graph->x_at(t), point.x);
  const BcdWork dy = geo_num_sub(graph->y_at(t), point.y);
  *result = geo_num_sqrt(geo_num_add(geo_num_mul(dx, dx), geo_num_mul(dy, dy)));
  return result;
}

SCFunction* SCGraphDist::clone() const { return new (std::nothrow) SCGraphDist(graph, point); }
