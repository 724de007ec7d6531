#include "firmware/geometry/ui/frame/geo_selection_texts.h"

#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/ui/geo_globals.h"

bool geo_text_is_calculator(uint16_t code_page) { return code_page == 0 || code_page == 0xFFFF; }

void geo_selection_value_text(GeometrySelection* sel, int32_t kind, MsgText* out) {
  out->code_page = 0;
  out->text[0] = 0;
  if (!sel) return;
  SelectionText text{};
  sel->value_text(&text, kind);
  out->code_page = text.code_page;
  geo_selection_text_copy(out->text, sizeof out->text, text);
}

bool geo_selection_held(GeometrySelection* sel) { return sel && geo_document && sel->exists(geo_document); }
