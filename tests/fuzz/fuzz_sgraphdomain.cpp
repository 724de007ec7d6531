// The domain behind a graph function's text as the value calculation of
// the statistical graph screen reads it: any token bytes, as an imported
// file may bring them. The reading must stay inside the text and end; a
// domain it reports has bounds that compare.
#include <cstring>
#include <vector>

#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/statapp/sgraph_valuecalc/sgraph_valuecalc.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"
#include "platform/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A bound may wait (Getkey sleeps 50 ms an evaluation, a search makes
  // thousands): the virtual clock lets the waits pass at once.
  static const bool virtual_clock = (plat_clock_set_mode(ClockMode::Virtual), true);
  (void)virtual_clock;
  host_heap_free_all();
  var_reset_all();
  for (int16_t i = 0; i < static_cast<int16_t>(kSetupSize); ++i) g_setup_record[i] = setup_default_byte(i);
  std::memcpy(g_kern_app_folder, "@STAT\0\0\0", 9);
  // At most a stored function's text, ended by zeros (a final lead byte
  // takes the byte after the 0).
  std::vector<uint8_t> text(data, data + (size < 256 ? size : 256));
  text.insert(text.end(), 4, 0);
  const uint32_t flags = size && (data[0] & 1) ? 0x440D : 0x4108;
  BcdReal low{}, high{};
  if (sgraph_func_domain(text.data(), flags, &low, &high) == 0) (void)sgraph_in_domain(reg::parse("1"), low, high);
  return 0;
}
