/*
 * Walks a parameter from start towards end as a triple of evenly spaced points, adapting the step
 * as it goes. Each step() moves the triple on, asks classify() about it, and then halves the step
 * on -1 or doubles it on 1 until the answer changes or a limit is met. The state is saved before
 * each change so that a doubling too far can be undone. Points move through copy_point and
 * set_point, and FunctionWalker has its own versions of these, so the function's values travel
 * with their points.
 */
#include "firmware/geometry/numerics/walker/geo_walker.h"

#include <cstring>

#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

VariableStepWalker::VariableStepWalker(const BcdWork& first, const BcdWork& last, const BcdWork& step, bool restart)
    : step_size(step),
      saved_step_size(geo_num_zero()),
      start(first),
      end(last),
      mode(kRestart),
      saved_mode(0),
      min_step(geo_num_mul(step, kGeoMinWalkFraction)),
      max_step(geo_num_mul(step, kGeoFive)),
      restart_after_slide(restart ? 1 : 0) {
  // Only the last point matters at first: the mode is kRestart, so the first advance copies it to
  // the front. Start 0 and step 1 then give 0, 1, 2.
  for (int k = 0; k < 3; ++k) saved_points[k] = points[k] = geo_num_zero();
  points[2] = start;
}

void VariableStepWalker::copy_point(int i, int j) { points[j] = points[i]; }
void VariableStepWalker::set_point(int i, const BcdWork& t) { points[i] = t; }

void VariableStepWalker::save() {
  saved_step_size = step_size;
  saved_mode = mode;
  saved_work = work;
  for (int k = 0; k < 3; ++k) saved_points[k] = points[k];
}

void VariableStepWalker::restore() {
  step_size = saved_step_size;
  mode = saved_mode;
  work = saved_work;
  for (int k = 0; k < 3; ++k) points[k] = saved_points[k];
}

// A restart begins the next triple at the last point, a slide moves on by one point: after 0, 1, 2
// come 2, 3, 4 or 1, 2, 3.
int32_t VariableStepWalker::advance() {
  if (mode == kRestart) {
    copy_point(2, 0);
    set_point(1, geo_num_add(points[0], step_size));
    set_point(2, geo_num_add(points[1], step_size));
  } else {
    copy_point(1, 0);
    copy_point(2, 1);
    set_point(2, geo_num_add(points[1], step_size));
    if (restart_after_slide) mode = kRestart;
  }
  work = 0;
  return 1;
}

int32_t VariableStepWalker::halve_step() {
  // The old middle point becomes the last one and must be copied before it is replaced: 0, 1, 2
  // turns into 0, 0.5, 1 with one new point.
  copy_point(1, 2);
  step_size = geo_num_mul(step_size, kGeoHalf);
  set_point(1, geo_num_add(points[0], step_size));
  work = 0;
  return 1;
}

int32_t VariableStepWalker::double_step() {
  // The first point is parked in the middle so that the slide in advance() moves it back to the
  // front: 0, 1, 2 turns into 0, 2, 4, again with one new point.
  copy_point(0, 1);
  step_size = geo_num_mul(step_size, kGeoTwo);
  mode = kSlide;
  return advance();
}

// The first point decides, so the other two may already lie beyond the end.
bool VariableStepWalker::at_end() const { return geo_num_less(geo_num_sub(end, kGeoZeroTolerance), points[0]) != 0; }

namespace {
// The same number to 15 digits: the digits and the exponent word.
bool same_digits(const BcdWork& a, const BcdWork& b) {
  return std::memcmp(a.bytes, b.bytes, 8) == 0 && a.bytes[10] == b.bytes[10] && a.bytes[11] == b.bytes[11];
}
}  // namespace

int32_t VariableStepWalker::step() {
  const BcdWork t0 = points[0], t2 = points[2];
  advance();
  // A step too small to change the digits would repeat the same triple for ever, so the walk ends
  // here.
  if (same_digits(points[0], t0) && same_digits(points[2], t2)) return 0;
  const int32_t first = classify();
  if (first != 0) {
    // A step too fine falls back to the last triple that still answered 1;
    // one too coarse keeps the first triple that no longer answers -1.
    for (int32_t r = first;;) {
      // The answer has turned. After doublings the last one is undone; after halvings the finer
      // triple is kept.
      if (r != first) {
        if (first == 1) restore();
        break;
      }
      if (r == -1) {
        if (!geo_num_less(min_step, step_size)) break;
        save();
        halve_step();
      } else {
        // Doubling needs room for the new middle point, two present steps from the first: with end
        // 10 and step 1 the first point must be below 8.
        const BcdWork room = geo_num_sub(end, geo_num_mul(kGeoTwo, step_size));
        if (!geo_num_less(step_size, max_step) || !geo_num_less(points[0], room)) break;
        save();
        double_step();
      }
      r = classify();
    }
  }
  return at_end() ? 0 : 1;
}

FunctionWalker::FunctionWalker(const BcdWork& first, const BcdWork& last, SCFunction* f, const BcdWork& step,
                               bool restart)
    : VariableStepWalker(first, last, step, restart), function(f) {
  for (int k = 0; k < 3; ++k) values[k] = saved_values[k] = geo_num_zero();
  points[2] = start;
  // The first advance copies the start point together with its value, so the value must be ready
  // by then.
  values[2] = function->at(start);
}

void FunctionWalker::copy_point(int i, int j) {
  points[j] = points[i];
  values[j] = values[i];
}

void FunctionWalker::set_point(int i, const BcdWork& t) {
  points[i] = t;
  values[i] = function->at(t);
}

void FunctionWalker::save() {
  VariableStepWalker::save();
  for (int k = 0; k < 3; ++k) saved_values[k] = values[k];
}

// The values come back from the saved copies, so undoing a step evaluates nothing.
void FunctionWalker::restore() {
  VariableStepWalker::restore();
  for (int k = 0; k < 3; ++k) values[k] = saved_values[k];
}
