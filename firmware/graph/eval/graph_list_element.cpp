// The list element being drawn and the pick of one element of a list value.
#include "firmware/graph/eval/graph_list_element.h"

#include <cstring>

#include "firmware/graph/eval/graph_state.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "registry/error_codes.h"

// Picks one element out of a list value; the index of the element being drawn is kept in the
// shared g_graph_state.
uint16_t graph_list_element_index() { return g_graph_state.element; }
void graph_list_element_set(uint16_t k) { g_graph_state.element = k; }

uint32_t graph_list_element(CalcValue* result, uint32_t k, CalcValue* value) {
  if (val_kind(value->b) != ValKind::List) {
    if (result != value) *result = *value;
    return 0;
  }
  const uint32_t count = val_count(value);
  const uint8_t* block = val_block(value);
  CalcValue element = {};
  if (!block || k < 1 || k > count)
    val_set_error(element.b, ERR_OUT_OF_DOMAIN);
  else
    val_elem_get(value, block, k - 1, &element);
  // The block is released only after the element was read from it, and before the result is
  // written, since result may be value itself.
  val_free_temp(value);
  *result = element;
  return count;
}
