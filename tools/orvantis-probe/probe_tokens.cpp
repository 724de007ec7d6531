// orvantis-probe tokens [--exam]: the display text of every token code, one
// line `<code hex> <text hex>` (`-` for an empty text) in page order: the
// one-byte codes, then the pages F9, 7F, F7, E5, E6, E7. --exam shows them
// as examination mode does.
#include <cstdio>
#include <cstring>

#include "firmware/kernel/kern_state.h"
#include "firmware/tokens/token_table.h"
#include "firmware/tokens/token_text.h"
#include "host/core/host_settings.h"
#include "tools/orvantis-probe/probe.h"

namespace {
int tokens(const ProbeArgs& args) {
  if (args.size() > 1 || (args.size() == 1 && args[0] != "--exam")) return probe_usage("tokens");
  // As while an application runs: the feature byte is set at its start.
  g_kern_feature_byte = 1;
  host_exam_state = args.empty() ? EXAM_NORMAL : EXAM_ON;
  for (int page = 0; page < kTokenPages; ++page) {
    for (unsigned low = 0; low < 256; ++low) {
      unsigned code = tok_page_lead(page) << 8 | low;
      char text[kTokenTextSize] = {};
      input_token_text(text, code);
      std::printf(page ? "%04x " : "%02x ", code);
      if (!text[0]) std::printf("-");
      for (const char* p = text; *p; ++p) std::printf("%02x", static_cast<uint8_t>(*p));
      std::printf("\n");
    }
  }
  return 0;
}
ProbeCommand reg("tokens", tokens, "[--exam]");
}  // namespace
