#pragma once
// Walkers along an interval with three sample points t0 < t1 < t2 and a
// step that adapts to the shape of what they sample: classify answers 1
// when the step may grow, -1 when it must shrink, 0 when it is right.
// A walker lives on its user's stack for one walk.
#include <cstdint>

#include "firmware/geometry/numerics/functions/sc_function.h"

class VariableStepWalker {
 public:
  // Mode 2 restarts each triple at the previous last point; mode 1 slides
  // it on by one point.
  static constexpr uint32_t kSlide = 1;
  static constexpr uint32_t kRestart = 2;

  VariableStepWalker(const BcdWork& start, const BcdWork& end, const BcdWork& step, bool restart_after_slide);
  virtual int32_t classify() = 0;
  virtual void copy_point(int i, int j);
  virtual void set_point(int i, const BcdWork& t);
  virtual void save();
  virtual void restore();
  virtual ~VariableStepWalker() = default;

  // One walking step: the next triple, its step settled by classify; 1
  // while t0 is still before the end, 0 when the walk is over. A step whose
  // advance leaves t0 and t2 where they were (a step lost in the 15 digits
  // of a large t0) also ends the walk: it would never move again.
  int32_t step();
  int32_t advance();
  int32_t halve_step();
  int32_t double_step();
  bool at_end() const;

  BcdWork step_size, saved_step_size;
  BcdWork start, end;
  uint32_t mode, saved_mode;
  uint32_t work = 0, saved_work = 0;
  BcdWork min_step, max_step;
  uint8_t restart_after_slide;
  BcdWork saved_points[3];
  BcdWork points[3];
};

// A walker over a function: every point carries the function's value there.
class FunctionWalker : public VariableStepWalker {
 public:
  FunctionWalker(const BcdWork& start, const BcdWork& end, SCFunction* function, const BcdWork& step,
                 bool restart_after_slide);
  int32_t classify() override { return 0; }
  void copy_point(int i, int j) override;
  void set_point(int i, const BcdWork& t) override;
  // The values go back with their points, so that a restored triple never
  // carries the values of the one that was given up.
  void save() override;
  void restore() override;

  SCFunction* function;
  BcdWork values[3];
  BcdWork saved_values[3];
};
