// The residuals of LinearReg tTest and the room they and the other result
// lists need.
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statapp/store/stat_store.h"
#include "firmware/storage/mainmem/mainmem.h"

namespace {
constexpr uint16_t kOpAdd = 0, kOpSub = 1, kOpMul = 2;
constexpr uint16_t kFuncTidy = 44;  // the trailing-digit rounding of stored results

// Bytes list n needs to hold `points` elements.
uint32_t list_room(int32_t n, uint32_t points) {
  // A length of 0 counts as no list, so the full size of a new one is charged; an existing list is
  // charged just for its growth. From 10 to 15 elements that is 12 * 5 = 60 bytes, while a new
  // list of 15 takes 216.
  const uint32_t m = stat_list_length(n);
  if (m == 0) return stat_new_list_bytes(points);
  // The comparison keeps the unsigned subtraction from wrapping when the list is already long
  // enough.
  return points > m ? 12 * (points - m) : 0;
}

int32_t resid_list() { return g_setup_record[SETUP_RESID_LIST]; }
}  // namespace

// Twelve bytes an element and 36 fixed: 10 elements take 156 bytes.
uint32_t stat_new_list_bytes(uint32_t count) { return 4 * (3 * count + 9); }

int stat_resid_room(uint32_t points, int32_t n2) {
  uint64_t need = 0;
  if (points > 1) need += list_room(0, points);
  if (n2 != 0) need += list_room(n2, points);
  if (resid_list() != 0) need += list_room(resid_list(), points);
  return mm_free_space() >= need ? 1 : 0;
}

uint16_t stat_store_residuals(int32_t xlist, int32_t ylist, const BcdReal* a, const BcdReal* b, uint32_t points) {
  const int32_t n = resid_list();
  // No residual list chosen in SETUP counts as success.
  if (n == 0) return 0;
  if (stat_make_list(n, points) != 0) {
    stat_delete_list(n);
    return stat_store_fail(kStatStoreMemory);
  }
  // List elements are numbered from 1.
  for (uint32_t i = 1; i <= points; ++i) {
    BcdReal x, y, bx, fit, r;
    if (stat_get_list_element(xlist, i, &x) != 0 || stat_get_list_element(ylist, i, &y) != 0) {
      stat_delete_list(n);
      return stat_store_fail(kStatStoreMemory);
    }
    // The product and the fitted value are each rounded before they are used further; the
    // difference is stored unrounded. With a = 1, b = 2, x = 3 and y = 8 the fit is 7 and the
    // residual 1.
    num_func(kFuncTidy, num_binop(b, &x, kOpMul, &bx), &bx);
    num_func(kFuncTidy, num_binop(a, &bx, kOpAdd, &fit), &fit);
    num_binop(&y, &fit, kOpSub, &r);
    if (stat_put_list_element(n, i, &r) != 0) {
      stat_delete_list(n);
      return stat_store_fail(kStatStoreMemory);
    }
  }
  return 0;
}
