// The gate of the ALPHA-lock EXE road into the test menu: graph function 13
// must hold the gate text exactly and carry flag bit 0x80.
#include <cstring>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/testmenu/entry/test_menu.h"

namespace {
constexpr int kGateFunction = 13;
}  // namespace

uint32_t test_mode_gate() {
  uint8_t text[260] = {};
  graph_func_read_text(kGateFunction, text);
  // The terminator is compared too: a longer text does not open the gate.
  if (std::memcmp(text, kTestGateText, sizeof kTestGateText) != 0) return 0;
  return graph_func_test_flags(kGateFunction, kTestGateFlag) ? 1 : 0;
}
