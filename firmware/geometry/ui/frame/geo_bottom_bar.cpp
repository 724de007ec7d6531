// The bottom bar of the Geometry screen (work-area rows 164-191 under the
// drawing): the mode icon, two arrows, the value field and the state mark.
#include <cstring>

#include "bitmap/bitmap.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/geometry/ui/frame/geo_mode_icons.h"
#include "firmware/geometry/ui/frame/geo_selection_texts.h"
#include "firmware/geometry/ui/frame/geo_units.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/screen/bitmap_blit.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/draw_shape.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/tokens/token_text.h"

uint32_t geo_bar_shown = 0;

namespace {
constexpr int kInk = 0;  // palette black
constexpr int32_t kBarTop = 164;
constexpr int32_t kBarBottom = 191;
constexpr int32_t kFieldLeft = 71, kFieldRight = 333;
constexpr int32_t kTextX = 72, kTextY = 168, kTextClip = 323;
constexpr int kFieldColumns = 18;
// A selection with this menu code gets the blank icon and an empty value field.
constexpr int32_t kNoMeasurement = 21;

// Draws one 4-bit picture with no transparent colour, so it replaces whatever was under it.
void blit(const uint8_t* data, int32_t x, int32_t y, int32_t width, int32_t height) {
  BitmapDesc d{};
  d.x = x;
  d.y = y;
  d.width = width;
  d.height = height;
  d.format = BITMAP_NIBBLES;
  d.data = data;
  d.transparent = kNoTransparency;
  d.op = 1;
  disp_blit_bitmap_area(&d);
}

// Expression entry takes precedence over the selection. A kind missing from the icon table falls
// back to the blank picture, so the result is never null.
const uint8_t* mode_icon(GeometrySelection* sel) {
  const uint8_t* icon = nullptr;
  if (geo_tool.mode == kGeoToolExpression)
    icon = geo_mode_icon(kGeoExpressionIconCode);
  else if (sel && sel->menu_code() != kNoMeasurement && sel->kind != 0)
    icon = geo_mode_icon(sel->kind);
  return icon ? icon : kGeoBlankModeIcon;
}

// What the value field shows: the expression being typed, or the
// selection's value with its unit.
void field_text(GeometrySelection* sel, MsgText* out) {
  // Emptied first, so that with nothing to show the caller finds an empty string and draws no
  // text.
  out->code_page = 0;
  out->text[0] = 0;
  if (geo_tool.mode == kGeoToolExpression) {
    const char* typed = geo_editor ? geo_editor_text_buffer(geo_editor) : nullptr;
    // Appending to the empty text acts as a bounded copy that is always terminated.
    if (typed) std::strncat(out->text, typed, kMsgTextMax);
    return;
  }
  if (sel && sel->menu_code() != kNoMeasurement) {
    // The value must come first, since the unit is added to the end of the same text.
    geo_selection_value_text(sel, sel->kind, out);
    geo_unit_suffix(sel->kind, out->text);
  };
}

void draw_field(GeometrySelection* sel) {
  // Cleared even when there is no text, so a shorter or empty value leaves nothing of the last
  // one.
  disp_fill_rect_area(kFieldLeft, kBarTop + 1, kFieldRight, kBarBottom, 1, 7);
  MsgText text;
  field_text(sel, &text);
  if (!text.text[0]) return;
  // Calculator text is held as tokens and has to be converted to characters before printing; other
  // text is drawn through its message code page.
  if (geo_text_is_calculator(text.code_page)) {
    // Eighteen columns of up to two bytes and the terminator make 37 bytes.
    char shown[kFieldColumns * 2 + 1];
    input_tokens_to_text(shown, text.text, kFieldColumns);
    disp_print_xy(kTextX, kTextY, shown, 0, -1, palette_colour(kInk), kWhite, 1);
  } else {
    msg_draw_text_clipped(kTextX, kTextY, kTextClip, &text, 0, kInk, -1);
  }
}
}  // namespace

void geo_draw_bottom_bar() {
  if (!geo_bar_shown) return;
  // Without a document or selection the bar is still drawn, with the open state mark and, outside
  // expression entry, a blank icon and empty field.
  GeometrySelection* sel = geo_document ? geo_document->selection : nullptr;
  disp_draw_line(48, kBarTop, 383, kBarTop, kInk);
  for (int32_t x : {70, 334, 362}) disp_draw_line(x, kBarTop, x, kBarBottom, kInk);
  // The icon is 42 rows high and fills rows 150 to 191, so it rises 14 rows above the bar; the
  // next two lines frame that part.
  blit(mode_icon(sel), 0, 150, kGeoModeIconWidth, kGeoModeIconHeight);
  disp_draw_line(48, 150, 48, 192, kInk);
  disp_draw_line(-1, 149, 48, 149, kInk);
  blit(kGeoArrowLeft, 49, 165, kGeoArrowWidth, kGeoArrowHeight);
  draw_field(sel);
  const bool held = sel && geo_selection_held(sel);
  blit(held ? kGeoStateHeld : kGeoStateOpen, 335, 165, kGeoStateIconSize, kGeoStateIconSize);
  blit(kGeoArrowRight, 363, 165, kGeoArrowWidth, kGeoArrowHeight);
}
