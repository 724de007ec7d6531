/*
 * Tells calculator texts from code-page texts by their code page alone, and answers any selection
 * with an empty value text and not held.
 */
#include "firmware/geometry/ui/frame/geo_selection_texts.h"

#include "firmware/geometry/model/document/geo_selection.h"

bool geo_text_is_calculator(uint16_t code_page) { return code_page == 0 || code_page == 0xFFFF; }

void geo_selection_value_text(GeometrySelection* sel, int32_t kind, MsgText* out) {
  (void)sel, (void)kind;
  out->code_page = 0;
  out->text[0] = 0;
}

bool geo_selection_held(GeometrySelection* sel) {
  (void)sel;
  return false;
}
