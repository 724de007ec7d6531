/*
 * Searches a discrete inverse twice, for the Area and for the Area with its last digit lowered by
 * one, and records both answers when they differ.
 */
#include "firmware/statcalc/dist/dist_inv_recheck.h"

#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/dist/discrete/dist_discrete.h"
#include "firmware/statcalc/dist/dist_params.h"

DistInvRecheck dist_inv_recheck{};

uint16_t dist_inv_with_recheck(const BcdWork* area, DistInvSearch search, const void* ctx, BcdWork* result) {
  const uint16_t code = search(area, ctx, result);
  dist_inv_recheck.differs = 0;
  if (code) return code;
  // The Area is read again after the search has written *result, so the two must not be the same
  // object.
  BcdWork lowered = *area, step, low_answer;
  dist_area_step_down(&lowered, &step);
  // A failure here is dropped: the first answer stands, without a record.
  if (search(&lowered, ctx, &low_answer)) return 0;
  BcdWork a = *result, b = low_answer;
  num_work_to_plain(&a);
  num_work_to_plain(&b);
  if (num_work_cmp_reg(&a, &b) == kNumCmpEqual) return 0;
  dist_store_result(result, &dist_inv_recheck.x_inv);
  dist_store_result(&low_answer, &dist_inv_recheck.x_inv_low);
  dist_store_result(area, &dist_inv_recheck.area);
  dist_inv_recheck.differs = 1;
  return 0;
}
