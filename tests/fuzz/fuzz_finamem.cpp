// "fina_mem" as a memory file may bring it: any size, any bytes. The item is
// put into a fresh main memory; the load, the replacement of a stale item
// and the calculations on the loaded record must stay inside it and end.
#include <algorithm>
#include <cstring>
#include <vector>

#include "firmware/finance/cashflow/fina_cashflow.h"
#include "firmware/finance/memory/fina_memory.h"
#include "firmware/finance/tvm/fina_work.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = calc_memory_create();
  if (!ready || var_reset_all() != 0) return 0;
  std::vector<uint8_t> item(data, data + std::min<size_t>(size, 4096));
  if (!item.empty()) var_create_in_folder(kFinaFolder, kFinaItem, static_cast<uint32_t>(item.size()), item.data());

  FinaMemory m;
  fina_mem_load(&m);
  // the record as the stored bytes give it, whatever they hold
  if (item.size() >= kFinaMemSize) fina_mem_from_bytes(item.data(), &m);
  BcdReal r;
  for (uint32_t target = FINA_T_N; target <= FINA_T_FV; ++target) {
    FinaWork w{};
    w.context = FINA_CTX_TVM;
    w.target = target;
    fina_tvm_prepare(m, &w);
    if (target == FINA_T_RATE) {
      fina_tvm_rate(m, &w, &r);
      continue;
    }
    w.sign_flag = fina_sign_flag(w);
    switch (target) {
      case FINA_T_N:
        fina_tvm_n(&w, &r);
        break;
      case FINA_T_PV:
        fina_tvm_pv(&w, &r);
        break;
      case FINA_T_PMT:
        fina_tvm_pmt(&w, &r);
        break;
      default:
        fina_tvm_fv(&w, &r);
        break;
    }
  }
  for (uint32_t target : {FINA_T_BAL, FINA_T_SUM_INT}) {
    FinaWork w{};
    w.target = target;
    fina_amortize(m, &w, &r);
  }
  if (fina_mem_ensure() == 0) fina_mem_store(m);
  return 0;
}
