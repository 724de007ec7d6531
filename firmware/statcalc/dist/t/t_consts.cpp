#include "firmware/statcalc/dist/t/t_consts.h"

#include "firmware/statcalc/dist/special/special_ops.h"

const TConsts& t_consts() {
  using special::num;
  static const TConsts k{{},
                         num("0.1"),
                         num("0.5"),
                         num("1"),
                         num("2"),
                         num("4"),
                         num("7"),
                         num("10"),
                         num("500"),
                         num("2E6"),
                         num("5E-13"),  // fixed: the Newton steps' end, a share of t
                         num("1E100"),
                         num("9.99E99"),
                         num("-9.99E99"),
                         num("1.41421356237310"),
                         num("3.14159265358980"),
                         num("1E-6"),    // fixed: a quantile's tail lands within this share of it
                         num("1E-14")};  // fixed: and within this of it, a probability of scale 1
  return k;
}
