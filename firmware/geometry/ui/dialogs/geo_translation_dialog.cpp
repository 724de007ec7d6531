// Translation: a column vector (x above y) typed as expressions; EXE or F1
// translates the selection by it when |x| + |y| is below 1E6.
#include <cstring>

#include "firmware/geometry/model/commands/geo_doc_commands.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/model/objects/transforms/gtransform.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/dialogs/geo_dialogs.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/screens/geo_screen_frame.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "registry/error_codes.h"
#include "registry/geometry_message_ids.h"
#include "registry/label_ids.h"

namespace {
constexpr uint16_t kPlainDecimal = 51;
// The code the F1 entry of kExeMenu carries; the key loop treats it like EXE.
constexpr uint32_t kActTranslate = 1;
// Text rows count from 1 and are 24 pixels high, so rows 3 and 5 start at y 48 and 96.
constexpr int kValueColumn = 9, kFieldRows[2] = {3, 5};
constexpr int kRightEdge = 383;

constexpr FkeyMenu kNoMenu = {{{0, FKEY_END, 0}}};
constexpr FkeyMenu kExeMenu = {{{LABEL_EXE, FKEY_CTRL, kActTranslate}, {0, FKEY_END, 0}}};
const FkeyMenu* const kMenus[2] = {&kNoMenu, &kExeMenu};

// The x component is v[0] and the y component v[1], the same index as the field being edited.
struct Vector {
  BcdWork v[2];
};

// Repaints the whole screen from the vector on every pass of the key loop, so whatever the
// expression editor or an error box drew is replaced. The current field is white on black.
void draw(const Vector& vec, int current) {
  disp_clear_work_area(7);
  MsgText title;
  geo_msg_text(GEO_MSG_TRANSLATION, &title);
  {
    MsgCodePageFont font(title.code_page);
    disp_print_xy(0, 0, title.text, 0, kRightEdge, 0x0000, kWhite, 1);
  }
  for (int i = 0; i < 2; ++i) {
    char text[kGeoNumTextSize];
    geo_num_to_text(text, sizeof text, vec.v[i]);
    const bool reversed = i == current;
    disp_print_xy(144, 24 * (kFieldRows[i] - 1), text, 0, 290, reversed ? kWhite : 0x0000, reversed ? 0x0000 : kWhite,
                  1);
  }
  // The bracket lines of the column vector.
  for (int side = 0; side < 2; ++side) {
    // The short ends point inwards: from 126 to 131 on the left, from 322 back to 317 on the
    // right.
    const int x = side ? 322 : 126;
    for (int y = 50; y <= 118; ++y) disp_set_pixel(x, y, 0);
    for (int dx = 0; dx < 6; ++dx) {
      disp_set_pixel(side ? x - dx : x + dx, 50, 0);
      disp_set_pixel(side ? x - dx : x + dx, 118, 0);
    }
  }
  fkey_set_menu(0, &kExeMenu);
  fkey_draw_bar();
}

// The field edited from the key; true when a value was taken.
bool edit(Vector& vec, int current, unsigned key) {
  // Carries the value both ways: it starts as the field's present number in stored form, and the
  // result is read back from its first bytes.
  uint8_t value[24] = {};
  BcdReal r;
  num_from_work(&vec.v[current], &r);
  std::memcpy(value, r.bytes, sizeof r.bytes);
  char buf[kExprBufferSize] = {};
  const unsigned no_keys[1] = {0};
  // The key that started the edit is handed on, so it is not lost as the first one typed. Any
  // result but acceptance leaves the vector as it was.
  if (input_edit_expression(nullptr, &key, buf, 1, kValueColumn, 24 * (kFieldRows[current] - 1), value, 2, no_keys,
                            1) != INPUT_ACCEPTED)
    return false;
  BcdReal typed, exact;
  std::memcpy(typed.bytes, value, sizeof typed.bytes);
  num_func_exact(kPlainDecimal, &typed, &exact);
  num_to_work(&exact, &vec.v[current]);
  return true;
}

// The limit is strict: 400000 and -500000 add up to 900000 and pass, while 600000 and -400000
// reach exactly 1000000 and are refused. The kind is tested first, so a sum that is not finite
// never reaches the comparison.
bool fits(const Vector& vec) {
  const BcdWork sum = geo_num_add(geo_num_abs(vec.v[0]), geo_num_abs(vec.v[1]));
  return geo_num_kind(sum) == kGeoFinite && geo_num_less(sum, geo_num_from_int(1000000));
}

// The translation becomes an object of the document first, and the selection is then transformed
// by it. Updating, redrawing and committing follow in that order, so the screen shows the updated
// figure.
void translate(GeometryDocument* doc, const Vector& vec) {
  geo_doc_rebuild_lists(doc);
  gtransform* t = new (std::nothrow) gtransform(1);
  // Without memory the selection stays where it is and nothing is committed; the dialog still
  // closes.
  if (!t) return;
  t->current = geo_xf_translation(GeoPoint{vec.v[0], vec.v[1]});
  t->saved = t->current;
  t->flags1 = static_cast<uint16_t>(t->flags1 | gflag1::kDefined);
  t->flags0 = static_cast<uint16_t>(t->flags0 | gflag0::kDefinedCopy);
  geo_doc_add_object(doc, t);
  geo_doc_transform_selection(doc, t);
  geo_doc_update(&doc->store);
  // Worked out again after the transform, before the redraw.
  geo_editor->selection_mode = geo_editor_selection_mode(geo_editor);
  geo_redraw(geo_editor);
  geo_commit();
}
}  // namespace

int32_t geo_translation_dialog() {
  GeometryDocument* doc = geo_editor ? geo_editor->document : nullptr;
  if (!doc) return 1;
  GeoScreenFrame frame(1, kMenus);
  Vector vec{{geo_num_zero(), geo_num_zero()}};
  int current = 0;
  for (;;) {
    draw(vec, current);
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    if (is_char || code == KEY_XTHETAT) {
      // A value taken for x moves on to y; one taken for y stays there, ready for EXE. The
      // variable key is not a character code, so it is passed on as 0x90.
      if (edit(vec, current, is_char ? code : 0x90) && current == 0) current = 1;
    } else if (code == KEY_UP || code == KEY_DOWN) {
      current ^= 1;
    } else if (code == KEY_EXE || code == kActTranslate) {
      if (!fits(vec)) {
        geo_error_box(ERR_OUT_OF_DOMAIN);
        // The typed vector is kept, so the user can correct it after the message.
        continue;
      }
      translate(doc, vec);
      break;
    } else if (code == KEY_EXIT || code == KEY_QUIT) {
      break;
    }
  }
  return 1;
}
