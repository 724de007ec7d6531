// Edit Animations: a window of six rows over the row codes, the current one
// reversed, the F-key menu of the current row's kind, edits in place.
#include <cstring>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/screens/geo_anim_rows.h"
#include "firmware/geometry/ui/screens/geo_anim_settings.h"
#include "firmware/geometry/ui/screens/geo_screen_frame.h"
#include "firmware/geometry/ui/screens/geo_screens.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "registry/geometry_message_ids.h"
#include "registry/label_ids.h"

namespace {
constexpr int kWindowRows = 6;
constexpr int kCellWidth = 18;  // one character of the large font
// Values start at x 198 and the arrow at x 342, which leaves eight cells of 18 between them.
constexpr int kValueX = 11 * kCellWidth, kArrowX = 19 * kCellWidth, kRightEdge = 383;
constexpr uint16_t kBlack = 0x0000;
// Control codes of the row menus.
constexpr uint32_t kActTimes = 1, kActDelete = 2, kActSteps = 3;

constexpr FkeyMenu kNoMenu = {{{0, FKEY_END, 0}}};
constexpr FkeyMenu kTimesMenu = {{{LABEL_TIMES, FKEY_CTRL, kActTimes}, {0, FKEY_END, 0}}};
constexpr FkeyMenu kStepsMenu = {{{LABEL_STEPS, FKEY_CTRL, kActSteps}, {0, FKEY_END, 0}}};
constexpr FkeyMenu kDeleteMenu = {{{LABEL_DEL, FKEY_CTRL, kActDelete}, {0, FKEY_END, 0}}};
const FkeyMenu* const kMenus[4] = {&kNoMenu, &kTimesMenu, &kStepsMenu, &kDeleteMenu};

// True for codes 14..33, the t0 codes followed directly by the t1 codes. The test relies on the
// two ranges touching and on the traces' heading coming next at 34.
bool parameter_row(uint8_t code) { return code >= kRowT0First && code < kRowTraces; }

// Whatever is neither a setting nor a t0 or t1 row can be deleted: both headings, the animations'
// names and the traces.
const FkeyMenu* menu_of(uint8_t code) {
  if (code == kRowTimes) return &kTimesMenu;
  if (code == kRowSteps) return &kStepsMenu;
  return parameter_row(code) ? &kNoMenu : &kDeleteMenu;
}

// The row list with its cursor and six-row window. Between keys 1 <= current <= count and top <=
// current <= top + 5 hold. The list has at least four rows (Times, Steps and two headings), so
// code() has a row to read once rebuild() has run. rebuild() leaves top and current alone, so
// clamp() must follow it.
struct EditState {
  uint8_t codes[kGeoAnimRowMax];
  int32_t count;
  int32_t top = 1, current = 1;  // 1-based rows
  uint8_t code() const { return codes[current - 1]; }
  void rebuild(GeometryDocument* doc) { count = geo_anim_build_rows(doc, codes); }
  // After a deletion: the current row and the window kept inside the list.
  void clamp() {
    // The order matters: the current row first, then the window's top above it, then the window
    // pulled back so that it ends on the last row. With top 5, current 10 and a count fallen to 8,
    // current becomes 8 and top 3, showing rows 3..8.
    if (current > count) current = count;
    if (current < top) top = current;
    if (top > 1 && top + kWindowRows - 1 > count) top = count - kWindowRows + 1 < 1 ? 1 : count - kWindowRows + 1;
  }
  // From the first row the cursor wraps to the last, with the window on the final six: ten rows
  // give top 5. A list shorter than six keeps top at 1.
  void up() {
    if (current == 1) {
      current = count;
      top = count - kWindowRows + 1 < 1 ? 1 : count - kWindowRows + 1;
      return;
    }
    if (current == top) --top;
    --current;
  }
  void down() {
    if (current == count) {
      current = top = 1;
      return;
    }
    // The window moves first when the cursor is on its sixth row, so the row stepped to is already
    // inside it.
    if (current == top + kWindowRows - 1) ++top;
    ++current;
  }
};

// Slot 0 is drawn at y 24, under the title. A slot past the end of the list gets just the blank
// line, which wipes what a longer list left there.
void draw_row(GeometryDocument* doc, const EditState& s, int slot) {
  const int row = s.top + slot;
  const int y = 24 * (slot + 1);
  const bool reversed = row == s.current;
  const uint16_t paper = reversed ? kBlack : kWhite, ink = reversed ? kWhite : kBlack;
  // Up arrow on the first row of a scrolled list, down arrow on the sixth
  // when rows follow; a value beside one ends in the cell before it.
  const char* arrow = nullptr;
  if (slot == 0 && s.top > 1) arrow = "\xE6\x92";
  if (slot == kWindowRows - 1 && row < s.count) arrow = "\xE6\x93";
  char label[64], value[40];
  uint16_t code_page = 0;
  // Only a value beside an arrow is limited, to (342 - 198) / 18 = 8 cells; 0 means no limit.
  if (row <= s.count)
    geo_anim_row_texts(doc, s.codes[row - 1], label, sizeof label, value, sizeof value, &code_page,
                       arrow ? (kArrowX - kValueX) / kCellWidth : 0);
  disp_print_xy(0, y, " ", 0, kRightEdge, ink, paper, 1);
  if (row > s.count) return;
  {
    MsgCodePageFont font(code_page);
    disp_print_xy(0, y, label, 0, -1, ink, paper, 1);
  }
  if (value[0]) disp_print_xy(kValueX, y, value, 0, -1, ink, paper, 1);
  if (arrow) disp_print_xy(kArrowX, y, arrow, 0, -1, ink, paper, 1);
}

void draw(GeometryDocument* doc, const EditState& s) {
  MsgText title;
  geo_msg_text(GEO_MSG_EDIT_ANIMATIONS, &title);
  {
    MsgCodePageFont font(title.code_page);
    disp_print_xy(0, 0, title.text, 0, kRightEdge, kBlack, kWhite, 1);
  }
  for (int slot = 0; slot < kWindowRows; ++slot) draw_row(doc, s, slot);
  fkey_set_menu(0, menu_of(s.code()));
  fkey_draw_bar();
}

// The row's edit on EXE, RIGHT or a typed character (`typed`, 0 for none);
// true when the row moves down after it.
bool edit(GeometryDocument* doc, EditState& s, uint32_t typed) {
  // Times and Steps open their dialog and never move the cursor on; a typed character other than a
  // digit is ignored there. Headings and names have no edit.
  const uint8_t code = s.code();
  if (code == kRowTimes || code == kRowSteps) {
    if (typed && (typed < '0' || typed > '9')) return false;
    geo_anim_settings_dialog(doc, code, typed);
    return false;
  }
  if (!parameter_row(code)) return false;
  // The title takes text row 1, so the window's first slot is row 2. With top 3 and current 5 the
  // field opens on row 4, the line draw_row put at y 72.
  const int row = s.current - s.top + 2;
  return geo_anim_edit_parameter(doc, code, row, typed, typed ? 1 : 0);
}
}  // namespace

// Returns 1 whether or not there was a document. Each pass rebuilds and clamps the list before
// drawing, because the edit or deletion of the pass before may have changed it.
int32_t geo_anim_edit_screen() {
  GeometryDocument* doc = geo_editor ? geo_editor->document : nullptr;
  if (!doc) return 1;
  GeoScreenFrame frame(3, kMenus);
  EditState s;
  s.rebuild(doc);
  for (;;) {
    s.rebuild(doc);
    s.clamp();
    draw(doc, s);
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    bool moved_down = false;
    // Characters are handled first, since the menu's control codes 1..3 are compared only with
    // codes that are not characters.
    if (is_char) {
      moved_down = edit(doc, s, code);
    } else if (code == KEY_XTHETAT && parameter_row(s.code())) {
      moved_down = edit(doc, s, 'X');
    } else if (code == KEY_EXE || code == KEY_RIGHT) {
      moved_down = edit(doc, s, 0);
    } else if (code == kActTimes) {
      geo_anim_settings_dialog(doc, kRowTimes, 0);
    } else if (code == kActSteps) {
      geo_anim_settings_dialog(doc, kRowSteps, 0);
    } else if (code == kActDelete || code == KEY_DEL) {
      // DEL also arrives on rows whose menu does not offer it; geo_anim_delete_row returns false
      // for those and nothing changes.
      if (geo_anim_delete_row(doc, s.code())) {
        s.rebuild(doc);
        s.clamp();
      }
    } else if (code == KEY_UP) {
      s.up();
    } else if (code == KEY_DOWN) {
      s.down();
    } else if (code == KEY_EXIT || code == KEY_QUIT) {
      break;
    }
    // The test against count keeps down() from wrapping to the first row after an edit.
    if (moved_down && s.current < s.count) s.down();
  }
  return 1;
}
