// Which graphs each command may work on.
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/select/graph_select.h"

namespace {
struct Row {
  uint32_t first, last;
  GscrCommandMask mask;
};
constexpr Row kMasks[] = {
    {30101, 30101, {0xFFFF, 0xA000}},   // FORMAT
    {345, 345, {0x100, 0x800}},         // the second graph of an intersection
    {30221, 30222, {0xFFFF, 0x200}},    // Tangent, Normal
    {30223, 30223, {0x100, 0xE080}},    // Inverse
    {30240, 30244, {0x100, 0x800}},     // ROOT, MAX, MIN, Y-ICEPT, INTSECT
    {30245, 30245, {0x500, 0x800}},     // Y-CAL
    {30246, 30246, {0x500, 0x801}},     // X-CAL
    {30247, 30247, {0x100, 0xA880}},    // the integrals
    {30262, 30264, {0x100, 0xA880}},    //
    {30259, 30259, {0x20703, 0xA880}},  // MODIFY
};
constexpr GscrCommandMask kAny = {0xFFFF, 0};
}  // namespace

GscrCommandMask gscr_command_masks(uint32_t command) {
  for (const Row& r : kMasks)
    if (command >= r.first && command <= r.last) return r.mask;
  return kAny;
}

bool gscr_entry_eligible(const GraphFuncTableEntry* e, uint32_t command) {
  const GscrCommandMask m = gscr_command_masks(command);
  if (!(e->type & m.accepted) || (e->type & m.excluded)) return false;
  const bool with_domain = (e->type & 0x300) && (e->type & GFT_DOMAIN);
  return !(with_domain && ((e->cell_tail >> 8) & GDOM_OUTSIDE));
}
