/*
 * Runs the recognition on a copy at the floor tolerance and stores it back only when it came out
 * as a fraction, surd or pi form; a failure or merely rounded decimal changes nothing.
 */
#include "firmware/number/exact/exact_work_to_exact.h"

#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/exact/exact_trig.h"

void num_work_to_exact(BcdWork* value) {
  if (!exact_results_on() || num_work_kind(value) != kBcdClassFinite) return;
  BcdWork recognised = *value;
  const BcdWork tolerance = num_exact_tolerance_floor();
  if (num_exact_recognize(&recognised, &tolerance) != 0) return;
  if (num_work_is_fraction_form(&recognised) || num_work_is_surd_form(&recognised) || num_work_is_pi_form(&recognised))
    *value = recognised;
}
