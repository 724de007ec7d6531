// Conic shapes and matrices, their classification, constructions, points
// on conics, the conic equation text and the conic tests against
// rectangles as `orvantis-probe geo` calls (forms in geo_probe_conics.h).
#include <vector>

#include "firmware/geometry/numerics/kernel/geo_conic.h"
#include "firmware/geometry/numerics/kernel/geo_conic_classify.h"
#include "firmware/geometry/numerics/kernel/geo_conic_constructions.h"
#include "firmware/geometry/numerics/kernel/geo_conic_points.h"
#include "firmware/geometry/numerics/kernel/geo_equation_text.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_visibility.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "tools/orvantis-probe/geo_probe_conics.h"
#include "tools/orvantis-probe/geo_probe_records.h"

// Reads conic shapes and matrices from arguments, calls the conic kernel and prints the answers.
// The geo_probe_ functions at the top are visible to other files and fix the text forms: a shape
// is seven numbers, three points and a kind, and a matrix is six coefficients. The handlers below
// parse all arguments before calling the kernel, store one main result, then add named outputs
// such as `flag=`. Records that a kernel function may leave untouched are preset first, so that
// the printed values are defined.
bool geo_probe_shape(GeoArgs& a, GeoConicShape& out) {
  std::vector<BcdWork> v;
  if (!a.numbers(v, 7)) return false;
  // The kind comes seventh and is tested while still signed: -1 cast to uint32_t would become
  // 4294967295 and pass as a large kind.
  const int32_t kind = geo_num_to_int(v[6]);
  if (kind < 0) return false;
  out = geo_conic_shape_make({v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, static_cast<uint32_t>(kind));
  return true;
}

// The six coefficients go through geo_conic_matrix_make rather than into the fields, so the layout
// of the matrix stays the kernel's business. geo_conic_matrix_coeffs is the way back when
// printing.
bool geo_probe_matrix(GeoArgs& a, GeoConicMatrix& out) {
  std::vector<BcdWork> v;
  if (!a.numbers(v, 6)) return false;
  out = geo_conic_matrix_make(v[0], v[1], v[2], v[3], v[4], v[5]);
  return true;
}

// Gives the six coordinates in brackets, then the kind as a plain integer after `kind=`.
std::string geo_probe_shape_text(const GeoArgs& a, const GeoConicShape& s) {
  // Pointers put the six coordinates in print order without copying the numbers.
  const BcdWork* v[6] = {&s.p0.x, &s.p0.y, &s.p1.x, &s.p1.y, &s.p2.x, &s.p2.y};
  std::string t = "(";
  // The comma goes in front of each number but the first: k = 0 adds none, k = 1 to 5 add one
  // each.
  for (int k = 0; k < 6; ++k) t += (k ? "," : "") + a.number_text(*v[k]);
  return t + ") kind=" + std::to_string(s.kind);
}

// The same bracketed form as for shapes, but with the six coefficients and no kind.
std::string geo_probe_matrix_text(const GeoArgs& a, const GeoConicMatrix& m) {
  BcdWork c[6];
  geo_conic_matrix_coeffs(m, c);
  std::string t = "(";
  for (int k = 0; k < 6; ++k) t += (k ? "," : "") + a.number_text(c[k]);
  return t + ")";
}

// Stores the printed text together with seven numbers. The kind is turned back into a number and
// put last, which is the order geo_probe_shape reads.
void geo_probe_result_shape(GeoArgs& a, const GeoConicShape& s) {
  a.result_list(geo_probe_shape_text(a, s),
                {s.p0.x, s.p0.y, s.p1.x, s.p1.y, s.p2.x, s.p2.y, geo_num_from_int(static_cast<int32_t>(s.kind))});
}

void geo_probe_result_matrix(GeoArgs& a, const GeoConicMatrix& m) {
  // The vector needs its six elements beforehand, because the coefficients are written through a
  // bare pointer.
  std::vector<BcdWork> c(6);
  geo_conic_matrix_coeffs(m, c.data());
  a.result_list(geo_probe_matrix_text(a, m), std::move(c));
}

namespace {

// Presets for results that the kernel may not write; an undefined number left in place shows that
// it did not.
GeoPoint unset_point() { return {geo_num_undefined(), geo_num_undefined()}; }
GeoLine unset_line() { return {geo_num_undefined(), geo_num_undefined(), geo_num_undefined()}; }

// ---- shapes and matrices ----

bool shape_default(GeoArgs& a) {
  // A call without arguments still refuses any that are given.
  if (!a.end()) return false;
  GeoConicShape s;
  geo_conic_shape_default(&s);
  geo_probe_result_shape(a, s);
  return true;
}

// The focus is read before the directrix.
bool parabola_shape(GeoArgs& a) {
  GeoPoint f;
  GeoLine l;
  if (!geo_probe_point(a, f) || !geo_probe_line(a, l) || !a.end()) return false;
  geo_probe_result_shape(a, geo_conic_parabola_shape(f, l));
  return true;
}

// The reverse of the handler above: the directrix is the main result and the focus a named output.
bool parabola_directrix(GeoArgs& a) {
  GeoConicShape s;
  if (!geo_probe_shape(a, s) || !a.end()) return false;
  GeoPoint focus;
  GeoLine directrix;
  geo_conic_parabola_directrix(s, &focus, &directrix);
  a.result_line(directrix);
  geo_probe_out_point(a, "focus", focus);
  return true;
}

bool semi_axes(GeoArgs& a) {
  GeoConicShape s;
  if (!geo_probe_shape(a, s) || !a.end()) return false;
  // A GeoPoint serves merely as a pair here, so the two semi-axes print as (a,b).
  GeoPoint ab;
  geo_conic_semi_axes(s, &ab.x, &ab.y);
  a.result_point(ab);
  // The minor semi-axis comes from a kernel function of its own, so it can be compared with the
  // pair.
  a.out_number("minor", geo_conic_minor_semi_axis(s));
  return true;
}

// The first vector is the main result, the second a named output.
bool axis_vectors(GeoArgs& a) {
  GeoConicShape s;
  if (!geo_probe_shape(a, s) || !a.end()) return false;
  GeoPoint u, v;
  geo_conic_axis_vectors(s, &u, &v);
  a.result_point(u);
  geo_probe_out_point(a, "second", v);
  return true;
}

// The result is a transform, so it is stored as one and not as a list of numbers.
bool shape_transform(GeoArgs& a) {
  GeoConicShape s;
  if (!geo_probe_shape(a, s) || !a.end()) return false;
  a.result_transform(geo_conic_shape_transform(s));
  return true;
}

// The matrix a shape gives; MATRIX, when given, is what *m held before
// (the unit circle's otherwise).
bool shape_to_matrix(GeoArgs& a) {
  GeoConicShape s;
  GeoConicMatrix m;
  if (!geo_probe_shape(a, s)) return false;
  // The default must be in place before the optional argument is read, so that a typed matrix
  // replaces it.
  geo_conic_unit_circle_matrix(&m);
  // With nothing left, end() is true and the default stands. Otherwise the rest must parse as a
  // matrix and be the last argument, or the call fails.
  if (!a.end() && (!geo_probe_matrix(a, m) || !a.end())) return false;
  geo_conic_shape_to_matrix(s, &m);
  geo_probe_result_matrix(a, m);
  return true;
}

// The shape is read before the line; the answer is printed as an integer.
bool line_is_tangent(GeoArgs& a) {
  GeoConicShape s;
  GeoLine l;
  if (!geo_probe_shape(a, s) || !geo_probe_line(a, l) || !a.end()) return false;
  a.result_int(geo_conic_line_is_tangent(s, l));
  return true;
}

bool matrix_equal(GeoArgs& a) {
  GeoConicMatrix m1, m2;
  // t is the third argument and is handed to the comparison as typed, without a sign or range
  // check.
  BcdWork t;
  if (!geo_probe_matrix(a, m1) || !geo_probe_matrix(a, m2) || !a.number(t) || !a.end()) return false;
  a.result_int(geo_conic_matrix_equal(m1, m2, t));
  return true;
}

// Prints 1 or 0 and `inverse=`: the destination, the unit circle's matrix
// unless DEST is given.
bool matrix_inverse(GeoArgs& a) {
  GeoConicMatrix m, dst;
  if (!geo_probe_matrix(a, m)) return false;
  // The destination is filled before the call, so that `inverse=` prints a known matrix even if
  // the inversion leaves it alone.
  geo_conic_unit_circle_matrix(&dst);
  if (!a.end() && (!geo_probe_matrix(a, dst) || !a.end())) return false;
  // The return value is printed first and the destination after it, whatever that value is.
  a.result_int(geo_conic_matrix_inverse(m, &dst));
  a.out_text("inverse", geo_probe_matrix_text(a, dst));
  return true;
}

bool matrix_transform(GeoArgs& a) {
  GeoConicMatrix m;
  // The transform is reached through a pointer set by the parser, not copied into a local.
  GeoTransform* xf = nullptr;
  if (!geo_probe_matrix(a, m) || !a.transform(xf) || !a.end()) return false;
  // The matrix is changed in place, so the local copy read above is both the input and the printed
  // result.
  geo_conic_matrix_transform(&m, *xf);
  geo_probe_result_matrix(a, m);
  return true;
}

// Evaluates the matrix at a point given by two coordinates.
bool matrix_eval(GeoArgs& a) {
  GeoConicMatrix m;
  GeoPoint p;
  if (!geo_probe_matrix(a, m) || !geo_probe_point(a, p) || !a.end()) return false;
  a.result_number(geo_conic_matrix_eval(m, p));
  return true;
}

bool matrix_eval_h(GeoArgs& a) {
  GeoConicMatrix m;
  // Three numbers are read here, so the point's third coordinate can be chosen, 0 included.
  BcdWork v[3];
  if (!geo_probe_matrix(a, m) || !a.triple(v) || !a.end()) return false;
  a.result_number(geo_conic_matrix_eval_h(m, v[0], v[1], v[2]));
  return true;
}

// ---- classification ----

// Prints the answer and `shape=`, the shape as far as it was written (its
// points zeroed first).
template <int32_t (*fn)(const BcdWork*, GeoConicShape*)>
bool classify(GeoArgs& a) {
  // The six coefficients pass to fn as a plain array, so their number must be checked here.
  std::vector<BcdWork> c;
  if (!a.numbers(c, 6) || !a.end()) return false;
  GeoConicShape s;
  geo_pt_zero(&s.p0);
  geo_pt_zero(&s.p1);
  geo_pt_zero(&s.p2);
  // The points and the kind are preset because fn may answer without writing the whole shape.
  s.kind = kGeoConicNone;
  a.result_int(fn(c.data(), &s));
  a.out_text("shape", geo_probe_shape_text(a, s));
  return true;
}

// Unlike classify, this prints no answer code, just the shape.
bool shape_from_coeffs(GeoArgs& a) {
  std::vector<BcdWork> c;
  if (!a.numbers(c, 6) || !a.end()) return false;
  GeoConicShape s;
  geo_conic_shape_from_coeffs(c.data(), &s);
  geo_probe_result_shape(a, s);
  return true;
}

// The same result as above, but starting from a matrix record and not from loose coefficients.
bool shape_from_matrix(GeoArgs& a) {
  GeoConicMatrix m;
  if (!geo_probe_matrix(a, m) || !a.end()) return false;
  GeoConicShape s;
  geo_conic_shape_from_matrix(m, &s);
  geo_probe_result_shape(a, s);
  return true;
}

// The image of SHAPE; OUT, when given, is what the result record held
// before (zeros and kind 0 otherwise).
bool shape_transformed(GeoArgs& a) {
  GeoConicShape s, out;
  GeoTransform* xf = nullptr;
  if (!geo_probe_shape(a, s) || !a.transform(xf)) return false;
  // The preset comes before the optional OUT is read; a typed OUT then overwrites all of it.
  geo_pt_zero(&out.p0);
  geo_pt_zero(&out.p1);
  geo_pt_zero(&out.p2);
  out.kind = 0;
  // OUT may be missing, but if present it must be a whole shape and the last argument.
  if (!a.end() && (!geo_probe_shape(a, out) || !a.end())) return false;
  // The earlier contents of out matter where the kernel leaves fields unwritten, since the whole
  // record is printed.
  geo_conic_shape_transformed(s, *xf, &out);
  geo_probe_result_shape(a, out);
  return true;
}

// ---- constructions ----

bool from_foci(GeoArgs& a) {
  GeoPoint f1, f2;
  BcdWork b;
  int32_t kind = 0;
  // The kind must not be negative, because the call below casts it to unsigned.
  if (!geo_probe_point(a, f1) || !geo_probe_point(a, f2) || !a.number(b) || !a.integer(kind) || kind < 0 || !a.end())
    return false;
  geo_probe_result_shape(a, geo_conic_from_foci(f1, f2, b, static_cast<uint32_t>(kind)));
  return true;
}

// As from_foci, but a point q takes the place of the number b. The same sign test guards the cast
// of the kind.
bool from_foci_point(GeoArgs& a) {
  GeoPoint f1, f2, q;
  int32_t kind = 0;
  if (!geo_probe_point(a, f1) || !geo_probe_point(a, f2) || !geo_probe_point(a, q) || !a.integer(kind) || kind < 0 ||
      !a.end())
    return false;
  geo_probe_result_shape(a, geo_conic_from_foci_point(f1, f2, q, static_cast<uint32_t>(kind)));
  return true;
}

// The circle x,y,r is read as a GeoLine, which simply holds three numbers.
bool circle_conic_shape(GeoArgs& a) {
  GeoLine c;
  if (!geo_probe_line(a, c) || !a.end()) return false;
  geo_probe_result_shape(a, geo_circle_conic_shape(c));
  return true;
}

// Points and lines not written print UNDEF.
bool line_points(GeoArgs& a) {
  GeoConicMatrix m;
  GeoLine l;
  if (!geo_probe_matrix(a, m) || !geo_probe_line(a, l) || !a.end()) return false;
  // Both points start undefined: if the kernel writes just one, the other prints UNDEF.
  GeoPoint x1 = unset_point(), x2 = unset_point();
  int32_t flag = 0;
  // The line's coefficients are passed one by one, and the count it returns becomes the main
  // result.
  a.result_int(geo_conic_line_points(m, l.a, l.b, l.c, &flag, &x1, &x2));
  geo_probe_out_point(a, "p1", x1);
  geo_probe_out_point(a, "p2", x2);
  a.out_int("flag", flag);
  return true;
}

// The shared output of the two tangent handlers: the count, both lines and the flag. Both lines
// are printed whatever the count.
void out_lines(GeoArgs& a, int32_t count, const GeoLine& l1, const GeoLine& l2, int32_t flag) {
  a.result_int(count);
  geo_probe_out_line(a, "l1", l1);
  geo_probe_out_line(a, "l2", l2);
  a.out_int("flag", flag);
}

bool tangents_through(GeoArgs& a) {
  GeoConicMatrix m;
  BcdWork p[3];
  if (!geo_probe_matrix(a, m) || !a.triple(p) || !a.end()) return false;
  GeoLine l1 = unset_line(), l2 = unset_line();
  int32_t flag = 0;
  // The count is taken in a statement of its own. Had the call been written inside the argument
  // list of out_lines, flag could have been copied before the kernel set it.
  const int32_t n = geo_conic_tangents_through(m, p[0], p[1], p[2], &flag, &l1, &l2);
  out_lines(a, n, l1, l2, flag);
  return true;
}

// Each triple is followed by its own number, so the order is r1, h, r2, k.
bool tangents_2lin(GeoArgs& a) {
  GeoConicMatrix m;
  BcdWork r1[3], r2[3], h, k;
  if (!geo_probe_matrix(a, m) || !a.triple(r1) || !a.number(h) || !a.triple(r2) || !a.number(k) || !a.end())
    return false;
  GeoLine l1 = unset_line(), l2 = unset_line();
  int32_t flag = 0;
  // As in tangents_through, the call must finish before flag is passed by value.
  const int32_t n = geo_conic_tangents_2lin(m, r1, h, r2, k, &flag, &l1, &l2);
  out_lines(a, n, l1, l2, flag);
  return true;
}

// ---- points on conics ----

bool param_of_point(GeoArgs& a) {
  GeoConicShape s;
  GeoPoint p;
  // The shape comes first, then the point whose parameter is wanted.
  if (!geo_probe_shape(a, s) || !geo_probe_point(a, p) || !a.end()) return false;
  a.result_number(geo_conic_param_of_point(s, p));
  return true;
}

bool point_at_param(GeoArgs& a) {
  GeoConicShape s;
  BcdWork t;
  if (!geo_probe_shape(a, s) || !a.number(t) || !a.end()) return false;
  // The preset of -1 makes it visible if the kernel leaves status unwritten.
  int32_t status = -1;
  // The point is printed whatever the status, so the two must be read together.
  a.result_point(geo_conic_point_at_param(s, t, &status));
  a.out_int("status", status);
  return true;
}

// Takes the same arguments as param_of_point, but the answer is a point.
bool snap_point(GeoArgs& a) {
  GeoConicShape s;
  GeoPoint p;
  if (!geo_probe_shape(a, s) || !geo_probe_point(a, p) || !a.end()) return false;
  a.result_point(geo_conic_snap_point(s, p));
  return true;
}

// The first focus is the main result, the second a named output.
bool foci(GeoArgs& a) {
  GeoConicShape s;
  if (!geo_probe_shape(a, s) || !a.end()) return false;
  GeoPoint f1, f2;
  geo_conic_foci(s, &f1, &f2);
  a.result_point(f1);
  geo_probe_out_point(a, "f2", f2);
  return true;
}

// An optional capacity, at most kGeoEquationTextSize.
bool equation_text(GeoArgs& a) {
  GeoConicShape s;
  // Without a second argument the whole buffer size is used.
  int32_t capacity = static_cast<int32_t>(kGeoEquationTextSize);
  if (!geo_probe_shape(a, s)) return false;
  // A typed capacity must lie from 1 to the buffer size; 0, or one more than the size, fails
  // before the kernel can write anything.
  if (!a.end() &&
      (!a.integer(capacity) || capacity < 1 || capacity > static_cast<int32_t>(kGeoEquationTextSize) || !a.end()))
    return false;
  // The buffer keeps its full size even for a small capacity and starts as zeros.
  char buffer[kGeoEquationTextSize] = {};
  a.result_text(geo_conic_equation_text(s, buffer, static_cast<size_t>(capacity)));
  return true;
}

// ---- tests against rectangles ----

template <int32_t (*fn)(const GeoConicShape&, const NumRect&)>
bool shape_meets_rect(GeoArgs& a) {
  GeoConicShape s;
  NumRect r;
  if (!geo_probe_shape(a, s) || !a.world_rect(r) || !a.end()) return false;
  // The function is a template argument, so the parabola and the general test share this parsing.
  a.result_int(fn(s, r));
  return true;
}

// The end points come before the matrix; the intersection points start undefined and print as
// UNDEF unless written.
bool segment_conic_points(GeoArgs& a) {
  GeoPoint p1, p2;
  GeoConicMatrix m;
  if (!geo_probe_point(a, p1) || !geo_probe_point(a, p2) || !geo_probe_matrix(a, m) || !a.end()) return false;
  GeoPoint x1 = unset_point(), x2 = unset_point();
  a.result_int(geo_segment_conic_points(p1, p2, m, &x1, &x2));
  geo_probe_out_point(a, "x1", x1);
  geo_probe_out_point(a, "x2", x2);
  return true;
}

// The table of names. Square brackets in a usage string mark an argument that may be left out, and
// `prints` lists the named outputs.
GeoCallRegister c1("geo_conic_shape_default", shape_default, "");
GeoCallRegister c2("geo_conic_parabola_shape", parabola_shape, "FX,FY A,B,C");
GeoCallRegister c3("geo_conic_parabola_directrix", parabola_directrix, "SHAPE (prints focus=)");
GeoCallRegister c4("geo_conic_semi_axes", semi_axes, "SHAPE (prints (a,b) minor=)");
GeoCallRegister c5("geo_conic_axis_vectors", axis_vectors, "SHAPE (prints second=)");
GeoCallRegister c6("geo_conic_shape_transform", shape_transform, "SHAPE");
GeoCallRegister c7("geo_conic_shape_to_matrix", shape_to_matrix, "SHAPE [MATRIX]");
GeoCallRegister c8("geo_conic_line_is_tangent", line_is_tangent, "SHAPE A,B,C");
GeoCallRegister c9("geo_conic_matrix_equal", matrix_equal, "MATRIX MATRIX T");
GeoCallRegister c10("geo_conic_matrix_inverse", matrix_inverse, "MATRIX [DEST] (prints inverse=)");
GeoCallRegister c11("geo_conic_matrix_transform", matrix_transform, "MATRIX @T");
GeoCallRegister c12("geo_conic_matrix_eval", matrix_eval, "MATRIX X,Y");
GeoCallRegister c13("geo_conic_matrix_eval_h", matrix_eval_h, "MATRIX X,Y,W");
// One template serves this entry and the next; they differ just in the kernel function.
GeoCallRegister c14("geo_conic_classify", classify<geo_conic_classify>, "A,B,C,D,E,F (prints shape=)");
GeoCallRegister c15("geo_conic_classify_parabola", classify<geo_conic_classify_parabola>,
                    "A,B,C,D,E,F (prints shape=)");
GeoCallRegister c16("geo_conic_shape_from_coeffs", shape_from_coeffs, "A,B,C,D,E,F");
GeoCallRegister c17("geo_conic_shape_from_matrix", shape_from_matrix, "MATRIX");
GeoCallRegister c18("geo_conic_shape_transformed", shape_transformed, "SHAPE @T [OUT]");
GeoCallRegister c19("geo_conic_from_foci", from_foci, "F1 F2 B KIND");
GeoCallRegister c20("geo_conic_from_foci_point", from_foci_point, "F1 F2 Q KIND");
GeoCallRegister c21("geo_circle_conic_shape", circle_conic_shape, "X,Y,R");
GeoCallRegister c22("geo_conic_line_points", line_points, "MATRIX A,B,C (prints p1= p2= flag=)");
GeoCallRegister c23("geo_conic_tangents_through", tangents_through, "DUAL P1,P2,P3 (prints l1= l2= flag=)");
GeoCallRegister c24("geo_conic_tangents_2lin", tangents_2lin, "DUAL Q1,Q2,Q3 H Q4,Q5,Q6 K (prints l1= l2= flag=)");
GeoCallRegister c25("geo_conic_param_of_point", param_of_point, "SHAPE X,Y");
GeoCallRegister c26("geo_conic_point_at_param", point_at_param, "SHAPE T (prints status=)");
GeoCallRegister c27("geo_conic_snap_point", snap_point, "SHAPE X,Y");
GeoCallRegister c28("geo_conic_foci", foci, "SHAPE (prints f2=)");
GeoCallRegister c29("geo_conic_equation_text", equation_text, "SHAPE [CAPACITY]");
GeoCallRegister c30("geo_parabola_meets_rect", shape_meets_rect<geo_parabola_meets_rect>, "SHAPE L,R,T,B");
GeoCallRegister c31("geo_conic_meets_rect", shape_meets_rect<geo_conic_meets_rect>, "SHAPE L,R,T,B");
GeoCallRegister c32("geo_segment_conic_points", segment_conic_points, "P1 P2 MATRIX (prints x1= x2=)");

}  // namespace
