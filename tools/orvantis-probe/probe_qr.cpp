// orvantis-probe qr TEXT: the help QR encoder on TEXT (bytes in the {XX}
// notation of the call table) at version 8, level L, mask chosen. Prints
// `qr -> N`, then `segments MODE:COUNT ...`, `mask M` and N rows of `#`
// (dark) and `.` (light); only `qr -> 0` when the text does not fit.
#include <cstdio>
#include <string>
#include <vector>

#include "firmware/kernel/qr/qr.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/probe.h"

namespace {
const char* mode_name(uint8_t mode) {
  switch (mode) {
    case QR_MODE_NUMERIC: return "numeric";
    case QR_MODE_ALNUM: return "alnum";
    case QR_MODE_KANJI: return "kanji";
    default: return "byte";
  }
}

int qr(const ProbeArgs& args) {
  if (args.size() != 1) return probe_usage("qr");
  std::vector<uint8_t> text;
  if (!call_parse_text("\"" + args[0] + "\"", text)) return probe_usage("qr");
  std::vector<uint8_t> matrix(kQrMatrixBytes);
  const uint32_t n = static_cast<uint32_t>(text.size());
  text.push_back(0);
  const char* t = reinterpret_cast<const char*>(text.data());
  const int side = n ? qr_encode(matrix.data(), t, QR_LEVEL_L, kQrVersion, -1, n, kQrNoStructuredAppend, 0, 0) : 0;
  std::printf("qr -> %d\n", side);
  if (side == 0) return 0;
  QrSegment segs[kQrMaxSegments];
  const int count = qr_encode_segments(text.data(), n, segs, kQrMaxSegments);
  std::printf("segments");
  for (int k = 0; k < count; ++k) std::printf(" %s:%u", mode_name(segs[k].mode), segs[k].count);
  std::printf("\nmask %d\n", g_qr_last_mask);
  for (int r = 0; r < side; ++r) {
    std::string row;
    for (int c = 0; c < side; ++c) row += (matrix[static_cast<size_t>(r * kQrMatrixSide + c)] & kQrDark) ? '#' : '.';
    std::printf("%s\n", row.c_str());
  }
  return 0;
}
ProbeCommand reg("qr", qr, "TEXT   (bytes as in call texts: {XX} for any other byte)");
}  // namespace
