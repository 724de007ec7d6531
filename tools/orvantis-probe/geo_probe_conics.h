#pragma once
// The argument and result forms of the conic calls of `orvantis-probe geo`:
// a shape `x0,y0,x1,y1,x2,y2,kind`, printed `(x0,y0,x1,y1,x2,y2) kind=K`;
// a matrix by its coefficients `A,B,C,D,E,F`, printed the same way.
#include <string>

#include "firmware/geometry/numerics/kernel/geo_conic.h"
#include "tools/orvantis-probe/geo_calls.h"

bool geo_probe_shape(GeoArgs& a, GeoConicShape& out);
bool geo_probe_matrix(GeoArgs& a, GeoConicMatrix& out);
std::string geo_probe_shape_text(const GeoArgs& a, const GeoConicShape& s);
std::string geo_probe_matrix_text(const GeoArgs& a, const GeoConicMatrix& m);
// The result of a call that makes a shape or a matrix: printed as above and
// kept as the numbers an argument of that form takes.
void geo_probe_result_shape(GeoArgs& a, const GeoConicShape& s);
void geo_probe_result_matrix(GeoArgs& a, const GeoConicMatrix& m);
