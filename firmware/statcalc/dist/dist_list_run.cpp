// The four shapes of the distribution list loops.
#include <cstring>

#include "firmware/number/poll/num_poll.h"
#include "firmware/number/work/num_work.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "registry/error_codes.h"

namespace {

// Shared by the loops here and, through dist_poll(), by the cores' long computations. It is never
// null, since dist_list_set_poll replaces null by num_poll_break.
int (*g_poll)() = num_poll_break;

// One run: the working copy as bytes and the result lists it writes.
struct Run {
  const DistListLoop* loop;
  DistCoreFn core;
  uint8_t* work;
  ResultList outs[3];
  int outs_count;

  BcdWork* field(uint16_t offset) const { return reinterpret_cast<BcdWork*>(work + offset); }
  // Copied bytewise, so the offset needs no alignment.
  int32_t word(uint16_t offset) const {
    int32_t v;
    std::memcpy(&v, work + offset, sizeof v);
    return v;
  }

  // Reads element i of a data list into a field, as a plain decimal.
  uint16_t read(int32_t list, uint32_t i, uint16_t offset, BcdReal* raw = nullptr) const {
    BcdReal v;
    if (uint16_t code = stat_get_list_element(list, i, &v)) return code;
    num_to_work(&v, field(offset));
    // raw hands back the stored form as read, so the Area can be copied to its result list without
    // passing through the working form.
    if (raw) *raw = v;
    return 0;
  }

  uint16_t write(int k, uint32_t i, const BcdReal& v) const {
    return stat_result_list_put(outs[k].file, outs[k].number, i, &v);
  }
  uint16_t write_result(int k, uint32_t i, uint16_t offset) const {
    BcdReal stored;
    dist_store_result(field(offset), &stored);
    return write(k, i, stored);
  }

  uint16_t poll() const { return g_poll() ? ERR_BREAK : 0; }

  // The list numbers are taken from the working copy anew for each element, so the core must leave
  // those words alone. list2 is read even for the shapes that do not use it, so its offset must
  // lie inside the copy.
  uint16_t element(uint32_t i) const {
    const DistListLoop& l = *loop;
    const int32_t list1 = word(l.list1), list2 = word(l.list2);
    uint16_t code = 0;
    switch (l.shape) {
      case DistLoopShape::OneList:
        // Mode 0 makes the core compute once; mode 1 would start the list loop again from inside
        // it.
        if ((code = read(list1, i, l.data[0])) || (code = core(0, work)) || (code = write_result(0, i, l.results[0])))
          return code;
        // The poll follows the write, so a break after the last element still fails the run and
        // deletes its lists.
        return poll();
      case DistLoopShape::TwoList:
      case DistLoopShape::ThreeResults:
        if ((code = read(list1, i, l.data[0])) || (code = read(list2, i, l.data[1])) || (code = core(0, work)))
          return code;
        for (int k = 0; k < outs_count; ++k)
          if ((code = write_result(k, i, l.results[k]))) return code;
        return poll();
      case DistLoopShape::InverseNormal: {
        if ((code = poll())) return code;
        BcdReal area;
        if ((code = read(list1, i, l.data[0], &area)) || (code = write(0, i, area)) || (code = core(0, work)))
          return code;
        const int32_t tail = word(static_cast<uint16_t>(l.tail));
        // outs counts from 0, so index 1 is ResultList 2. Tail Central therefore puts x1 in
        // ResultList 3 and x2 in ResultList 2.
        if ((code = write_result(tail == kDistTailRight ? 1 : 2, i, l.results[0]))) return code;
        return tail == kDistTailCentral ? write_result(1, i, l.results[1]) : 0;
      }
    }
    return 0;
  }
};

}  // namespace

void dist_list_set_poll(int (*poll)()) { g_poll = poll ? poll : num_poll_break; }

int dist_poll() { return g_poll(); }

uint16_t dist_list_run(const DistListLoop* loop, DistCoreFn core, void* work) {
  Run run{loop, core ? core : loop->core, static_cast<uint8_t*>(work), {}, 0};
  const uint32_t n = stat_list_length(run.word(loop->list1));
  if (n < 1) return ERR_NO_DATA;
  const bool two_lists = loop->shape == DistLoopShape::TwoList || loop->shape == DistLoopShape::ThreeResults;
  if (two_lists && stat_list_length(run.word(loop->list2)) != n) return ERR_DIMENSION;

  if (loop->result_lists == kDistNoResultLists) {
    run.outs[0] = {0, 0};
    run.outs_count = 1;
  } else {
    std::memcpy(run.outs, run.work + loop->result_lists, sizeof run.outs);
    run.outs_count = 3;
  }
  uint16_t code = 0;
  // Making stops at the first failure, yet the clean-up below goes over all outs_count lists,
  // including those not made.
  for (int k = 0; k < run.outs_count && !code; ++k)
    code = stat_result_list_make(run.outs[k].file, run.outs[k].number, n);
  // List elements count from 1, so n itself is the last index.
  for (uint32_t i = 1; i <= n && !code; ++i) code = run.element(i);
  if (code)  // nothing of a failed run is kept
    for (int k = 0; k < run.outs_count; ++k) stat_result_list_delete(run.outs[k].file, run.outs[k].number);
  return code;
}
