// Which graphs each command may work on.
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/select/graph_select.h"
#include "registry/key_codes.h"

namespace {
// A row covers the command codes from first to last, both included; a single command has the two
// equal. gscr_command_masks takes the first row that fits, so if two ranges overlap, their order
// in the table decides.
struct Row {
  uint32_t first, last;
  GscrCommandMask mask;
};
constexpr Row kMasks[] = {
    {KEY_FORMAT, KEY_FORMAT, {0xFFFF, 0xA000}},                   // FORMAT
    {345, 345, {0x100, 0x800}},                                   // the second graph of an intersection
    {KEY_SKETCH_TANGENT, KEY_SKETCH_NORMAL, {0xFFFF, 0x200}},     // Tangent, Normal
    {KEY_SKETCH_INVERSE, KEY_SKETCH_INVERSE, {0x100, 0xE080}},    // Inverse
    {KEY_GSOLVE_ROOT, KEY_GSOLVE_INTSECT, {0x100, 0x800}},        // ROOT, MAX, MIN, Y-ICEPT, INTSECT
    {KEY_GSOLVE_Y_CAL, KEY_GSOLVE_Y_CAL, {0x500, 0x800}},         // Y-CAL
    {KEY_GSOLVE_X_CAL, KEY_GSOLVE_X_CAL, {0x500, 0x801}},         // X-CAL
    {KEY_GSOLVE_INTEGRAL, KEY_GSOLVE_INTEGRAL, {0x100, 0xA880}},  // the integrals
    {KEY_INTEGRAL_ROOT, KEY_INTEGRAL_MIXED, {0x100, 0xA880}},     //
    {KEY_MODIFY, KEY_MODIFY, {0x20703, 0xA880}},                  // MODIFY
};
constexpr GscrCommandMask kAny = {0xFFFF, 0};
}  // namespace

GscrCommandMask gscr_command_masks(uint32_t command) {
  for (const Row& r : kMasks)
    if (command >= r.first && command <= r.last) return r.mask;
  return kAny;
}

// One accepted bit is enough, and one excluded bit refuses the entry. Under {0x100, 0xE080} a type
// of 0x100 passes, while 0x2100 fails on its 0x2000 bit.
bool gscr_entry_eligible(const GraphFuncTableEntry* e, uint32_t command) {
  const GscrCommandMask m = gscr_command_masks(command);
  if (!(e->type & m.accepted) || (e->type & m.excluded)) return false;
  // The domain test concerns only types with a 0x300 bit that also carry a domain; its flag sits
  // in the second byte of cell_tail.
  const bool with_domain = (e->type & 0x300) && (e->type & GFT_DOMAIN);
  return !(with_domain && ((e->cell_tail >> 8) & GDOM_OUTSIDE));
}
