// Whether a position of the line lies inside a 2-D element.
#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/expr/mathio/encoding/mathio_encoding.h"

int mathio_element_at(const uint8_t* at, int* index1, int* index2) {
  int a = 0, b = 0;
  const uint8_t* head = mathio_enclosing_template(at, &a, &b);
  if (index1) *index1 = a;
  if (index2) *index2 = b;
  return head ? 1 : 0;
}
